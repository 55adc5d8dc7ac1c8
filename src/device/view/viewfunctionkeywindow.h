#pragma once

#include <QPointer>

class OVReplaceWidget;
class QEvent;
class QObject;
class QWidget;

// The function-key remapping window: a window of its own, kept hidden; the view filters its events
// and closes it on Escape or on a press outside it.
class ViewFunctionKeyWindow
{
public:
    // The window; the view filters its events.
    void setWindow(QWidget *window);
    // Null when none was made or it is not the "Pomdrel" keyboard's.
    OVReplaceWidget *replaceWidget() const;
    // Escape, or a press outside it, closes the shown window and commits its choice; the event goes
    // on to the window all the same.
    void watchEvent(QObject *watched, QEvent *event);
    void deleteWindow();

private:
    QPointer<QWidget> m_functionKeyWindow;
};
