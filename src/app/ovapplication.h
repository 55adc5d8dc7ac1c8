#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>

class QLocalServer;
class QLocalSocket;

// The application object: single-instance guard and user-activity notice.
class OVApplication : public QApplication
{
    Q_OBJECT
public:
    OVApplication(int &argc, char **argv);
    ~OVApplication() override;

    // 0: this process now listens on the name; 1: another instance answered and was sent our
    // arguments (handedOver() says whether it took them); 2: listening failed (listenProblem() says
    // why). The name becomes a socket in the user's runtime folder (the data folder where there is
    // none), which only this user can reach.
    int initLocalServer(const QString &serverName);
    // Whether the running instance said it took the arguments, within the wait for its answer.
    bool handedOver() const { return m_handedOver; }
    // Why the last initLocalServer returned 2, for the user; empty otherwise.
    QString listenProblem() const { return m_listenProblem; }
    bool notify(QObject *receiver, QEvent *event) override;

signals:
    // One message per connection, whole: emitted at its end mark (answered first with a taken mark),
    // or when a sender that sends no end mark has disconnected.
    void receivedMessage(const QByteArray &message);
    // A mouse press, at most once a second.
    void pressedWindow();

private:
    void handleNewConnection();
    void handleClientDisconnected(QLocalSocket *client);
    void handleClientReadyRead(QLocalSocket *client);
    void deliver(const QByteArray &message);
    enum class HandOver { Taken, Unanswered, Gone };
    // Sends the arguments and waits up to the limit for the running instance's answer; Gone when it
    // went away without one (it was quitting).
    HandOver handOver(QLocalSocket &socket);

    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending;
    QElapsedTimer m_sincePress;
    bool m_handedOver = false;
    QString m_listenProblem;
};
