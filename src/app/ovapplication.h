#pragma once

#include <QApplication>

class QLocalServer;

// The application object: single-instance guard and user-activity notice.
class OVApplication : public QApplication
{
    Q_OBJECT
public:
    OVApplication(int &argc, char **argv);
    ~OVApplication() override;

    // 0: this process now listens on the name; 1: another instance answered and got our
    // arguments; 2: listening failed.
    int initLocalServer(const QString &serverName);

    bool notify(QObject *receiver, QEvent *event) override;

signals:
    void receivedMessage(const QByteArray &message);
    void pressedWindow();

private:
    void onNewConnection();

    QLocalServer *m_server = nullptr;
};
