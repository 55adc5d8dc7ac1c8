#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

#include <functional>

// The Node.js test plugin (tests/tools/pluginpeer.js) as a process: starts it against a port,
// collects the lines it prints and sends it commands. Every timeoutMs is stretched by testTime().
class PluginPeerProcess : public QObject
{
    Q_OBJECT
public:
    explicit PluginPeerProcess(QObject *parent = nullptr);
    ~PluginPeerProcess() override;

    // registerEvent "none" connects without registering; extra arguments follow.
    void start(quint16 port, const QString &uuid, const QString &registerEvent = "registerPlugin",
               const QStringList &extraArguments = {});
    bool waitForOpen(int timeoutMs = 10000);
    // The first output line with this member ("open", "refused", "close", "error"), or an empty object.
    QJsonObject waitForLine(const QString &member, int timeoutMs = 10000);
    void send(const QJsonObject &command);
    void sendLine(const QByteArray &line);

    // Messages received from the server, in order.
    QList<QJsonObject> received() const;
    QList<QJsonObject> receivedEvents(const QString &event) const;
    // The key and dial events received for the action, in order; a turn as "dialRotate <ticks>".
    QStringList inputEvents(const QString &actionUUID) const;
    bool waitForEvent(const QString &event, int count = 1, int timeoutMs = 10000);
    void clearReceived();
    QList<QJsonObject> lines() const;
    QProcess *process();

private:
    void readOutput();

    // On the heap: the host owns a started plugin's process and may destroy it.
    QPointer<QProcess> m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_lines;
};
