#pragma once

#include <QPointer>
#include <QProcess>
#include <QStringList>

// Starts the splash program beside the executable while the main window is built, and ends it.
class SplashScreenLauncher
{
public:
    ~SplashScreenLauncher();

    // The six arguments for the running edition: image, draw-text flag, name, version, centre text, empty.
    static QStringList arguments(const QString &edition);

    // Starts <AppFolder>/SplashScreen and waits up to 3000 ms for it; start-up goes on either way.
    void start(const QString &edition);
    // Kills the splash program, if any.
    void close();

private:
    QPointer<QProcess> m_process;
};
