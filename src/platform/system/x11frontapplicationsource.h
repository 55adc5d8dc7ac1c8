#pragma once

#include "frontapplicationsource.h"

#include <QByteArray>

class QSocketNotifier;
struct _XDisplay;

// Watches _NET_ACTIVE_WINDOW on the X root window through its own X connection; the window's
// _NET_WM_PID gives the process (its /proc executable), WM_CLASS the class names.
class X11FrontApplicationSource : public FrontApplicationSource
{
    Q_OBJECT
public:
    // An empty display name takes DISPLAY.
    explicit X11FrontApplicationSource(const QByteArray &displayName = {}, QObject *parent = nullptr);
    ~X11FrontApplicationSource() override;

    bool start() override;
    void stop() override;

private:
    void onReadable();
    // Takes the events waiting; true when the active window changed among them.
    bool takeActiveWindowChange();
    void reportActiveWindow();

    QByteArray m_displayName;
    _XDisplay *m_display = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    unsigned long m_activeWindowAtom = 0;
    unsigned long m_pidAtom = 0;
    unsigned long m_lastWindow = 0;
};
