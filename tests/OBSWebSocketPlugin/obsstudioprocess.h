#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real OBS Studio for the tests: its own Xvfb display and HOME, its WebSocket server enabled on a
// free port of 127.0.0.1 with a password; stopped with SIGTERM.
class OBSStudioProcess
{
public:
    OBSStudioProcess();
    ~OBSStudioProcess();

    // Starts Xvfb (once) and OBS, and waits until OBS listens; on failure returns false and sets error().
    bool start();
    void stop();
    QString error() const;

    quint16 port() const;
    QString password() const;
    QString home() const;
    // Runs the second client (obsrequests.js on Node.js) with the requests; its answers, one per line.
    QList<QJsonObject> runSecondClient(const QJsonArray &requests) const;

private:
    bool startDisplay();
    bool waitUntilListening(int milliseconds);

    QTemporaryDir m_home;
    QProcess m_display;
    QProcess m_obs;
    QString m_displayName;
    quint16 m_port = 0;
    QString m_error;
};
