#pragma once

#include <QProcess>

// The window manager a test runs the real program under (openbox on the test's X display).
class WindowManager
{
public:
    ~WindowManager();

    // Starts it and waits until it manages the screen; false when it did not come up.
    bool start();
    void stop();

private:
    QProcess m_process;
};
