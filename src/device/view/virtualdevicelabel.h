#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class VirtualDeviceBtn;

// One key of the virtual device's deck: a frame around the key's picture that also drags the deck,
// or, for a key without action, a transparent filler that rounds its neighbours' inner corners.
class VirtualDeviceLabel : public QWidget
{
    Q_OBJECT
public:
    explicit VirtualDeviceLabel(QWidget *parent);

    // False, changing nothing, for a size above 100 or below 0.
    bool changedLabelSize(int size);
    bool setLabelTransparency(int percent);
    bool setBackgroundColor(QColor color);
    bool setBorderColor(const QColor &color);
    void setIsTransparency(bool filler);
    // The button's picture side: 70 % while pressed, else the full size.
    void PixmapChanged(bool pressed);
    void setLocation(int location) { m_location = location; }
    int getLocation() const { return m_location; }
    void setActionStatus(bool status) { m_actionStatus = status; }
    bool getOnAction() const { return m_actionStatus; }
    // Byte 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; 0xFF rounds that corner off.
    void setArcs(unsigned int mask) { m_arcs = mask; }
    unsigned int getArcs() const { return m_arcs; }
    bool isFiller() const { return m_filler; }
    bool setThisIsMove(bool movable);
    int getLabelBorderWidth() const { return m_band; }
    int getCompleteLabelSize() const { return m_size + 2 * m_band; }
    VirtualDeviceBtn *button() const { return m_button; }

public slots:
    void onPixmapChanged(const QImage &picture, int location);

signals:
    void sigClicking(int location);
    void sigWidgetMove(QPoint delta);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateButtonColor();
    // Asks the deck to show every key opaque (101) or at its set opacity again (-1).
    void setDeckTransparency(int percent);

    int m_size = 100;
    int m_band = 25;
    VirtualDeviceBtn *m_button = nullptr;
    int m_location = 0;
    bool m_filler = false;
    unsigned int m_arcs = 0;
    bool m_actionStatus = false;
    QColor m_backgroundColor = QColor(0, 0, 255);
    QColor m_borderColor = QColor(255, 0, 0);
    bool m_dragging = false;
    QPoint m_lastGlobal = QPoint(-1, -1);
    bool m_movable = true;
};
