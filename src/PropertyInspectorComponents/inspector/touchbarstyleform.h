#pragma once

#include "inspectorform.h"

#include <QColor>
#include <QList>
#include <QPointer>

class CustomSliderT;
class OVBackGroundStyle;
class QComboBox;
class QLabel;
class QPushButton;
class ScreenCaptureRun;

// The look of a touch-strip item: width, transparency, background colour and border. Showing an item
// writes nothing; each user change is stored, redrawn and told to the item's plugin.
class TouchbarStyleForm : public InspectorForm
{
    Q_OBJECT
public:
    TouchbarStyleForm(InspectorFormHost *host, QWidget *parent);

    // Shown by the control-bar button only, never for an action type.
    void fill(OVActionCanvasLabel *key) override;

private:
    void touchbarWidthChanged(int index);
    void touchbarTransparencyChanged(int value);
    void touchbarBackgroundColorClicked();
    void touchbarBorderColorClicked();
    // The item's background picture, fitted in the picture editor at twice its size on the screen,
    // from a file or from a screen capture (one at a time).
    void selectTouchbarBackgroundFile();
    void captureTouchbarBackground();
    void openBackgroundEditor(OVActionCanvasLabel *key, const QImage &picture);
    // Stores the editor's picture as a PNG in the profile's Images and makes it the item's background.
    static void saveTouchbarBackgroundImage(OVActionCanvasLabel *key, const QImage &image);
    // Stores one Settings value, redraws the item, tells its plugin and the strip.
    void writeItemSetting(const QString &name, const QJsonValue &value);
    QHBoxLayout *addStyleRow(const char *key, const char *fallback);
    void fitRowCaptions();
    static void showColour(QPushButton *button, const QColor &colour);

    QList<int> m_widths;
    QList<int> m_labelWidths;
    QList<QLabel *> m_rowCaptions; // the captions at the left of the rows, one column
    int m_defaultWidthIndex = 3;
    QColor m_backgroundColour{170, 0, 255};
    QColor m_borderColour{Qt::white};

    QWidget *m_widthRow;
    CustomSliderT *m_width;
    CustomSliderT *m_transparency;
    QPushButton *m_backgroundColourButton;
    QComboBox *m_borderStyle;
    QPushButton *m_borderColourButton;
    CustomSliderT *m_borderWidth;
    QPointer<ScreenCaptureRun> m_captureRun; // the capture under way, deleted when it ends
};
