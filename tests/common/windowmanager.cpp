#include "windowmanager.h"

#include "testtime.h"

#include <QTest>

namespace {
// The manager's list of clients on the root window: set last, once it has taken the screen and the
// windows already there, so a window mapped after it is managed.
bool screenIsManaged()
{
    QProcess xprop;
    xprop.start("xprop", {"-root", "_NET_CLIENT_LIST"});
    return xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("(WINDOW)");
}
}

WindowManager::~WindowManager() { stop(); }

bool WindowManager::start()
{
    m_process.start("openbox", {"--sm-disable"});
    if (!m_process.waitForStarted())
        return false;
    return QTest::qWaitFor([this] { return m_process.state() == QProcess::Running && screenIsManaged(); },
                           testTime(10000));
}

void WindowManager::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    m_process.waitForFinished(5000);
}
