/*
 * Runs the splash program as a child process that lives no longer than the launcher: start()
 * replaces a running one, and both close() and the destructor end it.
 */
#include "splashscreenlauncher.h"

#include "applog.h"
#include "ovcoreconfiguration.h"
#include "programfolders.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
constexpr int startTimeoutMs = 3000;
}

SplashScreenLauncher::~SplashScreenLauncher()
{
    close();
}

QStringList SplashScreenLauncher::arguments(const QString &edition)
{
    const bool withoutName = edition.startsWith(QStringLiteral("Tiburno"));
    // The program takes its arguments by position, so editions starting with "Tiburno" pass empty
    // strings for name and version instead of leaving them out.
    return {
        OVCoreConfiguration::getSplashImage_Mac(),
        QString::number(OVCoreConfiguration::getSplashDrawTextEnableFlags() ? 1 : 0),
        withoutName ? QString() : OVCoreConfiguration::getSoftwareName(),
        withoutName ? QString() : QStringLiteral("Version: ") + Utilities::getSoftwareVersion(),
        OVCoreConfiguration::getSplashCentreText(),
        QString(),
    };
}

void SplashScreenLauncher::start(const QString &edition)
{
    close();
    m_process = new QProcess;
    m_process->setWorkingDirectory(QCoreApplication::applicationDirPath());
    m_process->start(ProgramFolders::helpers() + "/SplashScreen", arguments(edition),
                     QIODevice::ReadWrite);
    // Blocks the caller until the process runs, fails or the time is up.
    if (!m_process->waitForStarted(startTimeoutMs))
        qCWarning(lcApp) << "Splash screen did not start:" << m_process->errorString();
}

void SplashScreenLauncher::close()
{
    if (!m_process)
        return;
    m_process->close();
    // Deleting the process also nulls the QPointer, so a second close() returns at once.
    delete m_process;
}
