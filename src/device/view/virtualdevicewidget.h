#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class OVActionCanvasLabel;
class QGridLayout;
class VirtualDeviceLabel;

// The virtual device's deck: a frameless window above all others with one clickable key per
// virtual key, keys without action shown as transparent fillers when the deck hides them.
class VirtualDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    VirtualDeviceWidget();

    void setRows(int rows);
    void setColumns(int columns) { m_columns = columns; }
    int getRows() const { return m_rows; }
    int getColumns() const { return m_columns; }
    int RLabelWidth() const { return m_keySize; }
    QList<VirtualDeviceLabel *> &getVirtualDeviceLabelsV() { return m_labels; }
    void updateLabelVector(QList<OVActionCanvasLabel *> *keys) { m_keys = keys; }
    int getOpacity() const { return m_opacity; }
    bool nullLabelIsHidden() const { return m_hideNullLabels; }

public slots:
    void changedLabelSize(int size);
    // 101: fully opaque for now; -1: the stored opacity again; else stored and used.
    void setLabelTransparency(int percent);
    void setLabelBackgroundColor(const QColor &color);
    void setLabelBorderColor(const QColor &color);
    void setNullLabelisHide(bool hide);
    void setWidgetIsMove(bool movable);
    // Places every deck key, fillers with the corners their shown neighbours need.
    void UpdateShow();
    void onWidgetMove(const QPoint &delta);
    void handoverWidgetShowMode();

private:
    int m_rows = 0;
    int m_columns = 0;
    int m_keySize = -1;
    QList<VirtualDeviceLabel *> m_labels;
    QGridLayout *m_grid;
    QList<OVActionCanvasLabel *> *m_keys = nullptr;
    int m_opacity = 100;
    bool m_hideNullLabels = true;
};
