#pragma once

#include <QPointer>

class KeyboardAreaView;
class OVDeviceDisplayWidget;
class QByteArray;
class QPointF;
class TouchGestureRecognizer;
class Tovrin75ShowWidget;

// The keyboard view and the touches of its card strip: samples to the recogniser, gestures to the strip.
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

private:
    // type and direction as the recogniser numbers them.
    void onGesture(int type, int direction, const QPointF &position, qint64 durationMs);

    OVDeviceDisplayWidget &m_view;
    KeyboardAreaView *m_keyboardView = nullptr;
    QPointer<Tovrin75ShowWidget> m_tovrin75View;
    bool m_keyboardViewIsCardStrip = false;
    TouchGestureRecognizer *m_gestureRecognizer = nullptr; // a child of the view
    quint32 m_touchPressTime = 0;
    bool m_touchPressed = false;
    bool m_touchTapRecognised = false;
};
