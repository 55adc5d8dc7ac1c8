#pragma once

#include <QElapsedTimer>
#include <QPointer>

class KeyboardAreaView;
class OVDeviceDisplayWidget;
class QByteArray;
class QPointF;
class QPushButton;
class TouchGestureRecognizer;
class Tovrin75ShowWidget;

// The keyboard view with its card strip and the touches of the screens: the strip's touch samples as gestures, the reported touch coordinates and the direction buttons.
class ViewCardStrip
{
public:
    explicit ViewCardStrip(OVDeviceDisplayWidget &view);

    // The keyboard view, owned by the widget that shows it; null when the model has none. Its owner
    // clears it before it goes.
    KeyboardAreaView *keyboardView() const;
    void setKeyboardView(KeyboardAreaView *view);
    // The card strip of the keyboard with touch screens; null on other models or once it is gone.
    Tovrin75ShowWidget *cardStrip() const;
    TouchGestureRecognizer *gestureRecognizer() const;
    // The strip's touch samples ("TP") to the recogniser, and its gestures to the card strip.
    void onTouchSample(const QByteArray &data);

    // Touch coordinates of the screens that report them: the header "ACK" 0 "ARX" wholly within the
    // first maxBytes bytes; whether the second pair of a report lies in the corner the stored direction
    // selects; whether the stored direction is left (not 1).
    static bool hasCoordinateHeader(const QByteArray &data, int maxBytes);
    static bool isInsideCorner(const QByteArray &data);
    static bool isTurnedLeft();
    // A coordinate report to the view's sigTouchCoordinates.
    void onCoordinateReport(const QByteArray &data);
    // The direction buttons of the picture: the stored direction highlighted (or, on a first
    // connection, sent and stored as left); clicks within 150 ms of the last change, or of now, are
    // not taken.
    void setDirectionButtons(QPushButton *left, QPushButton *right);

private:
    // type and direction as the recogniser numbers them.
    void onGesture(int type, int direction, const QPointF &position, qint64 durationMs);
    void onDirectionClicked(bool right);

    OVDeviceDisplayWidget &m_view;
    KeyboardAreaView *m_keyboardView = nullptr;
    QPointer<Tovrin75ShowWidget> m_tovrin75View;
    bool m_keyboardViewIsCardStrip = false;
    TouchGestureRecognizer *m_gestureRecognizer = nullptr; // a child of the view
    quint32 m_touchPressTime = 0;
    bool m_touchPressed = false;
    bool m_touchTapRecognised = false;
    QPointer<QPushButton> m_leftDirectionButton;
    QPointer<QPushButton> m_rightDirectionButton;
    QElapsedTimer m_directionClock;
};
