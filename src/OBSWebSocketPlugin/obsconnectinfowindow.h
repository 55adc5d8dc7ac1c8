#pragma once

#include <QWidget>

class OBSConnection;
class QLabel;
class QLineEdit;
class QPushButton;

// The window in which the user types the OBS server's address, port and password and connects,
// disconnects or forgets the server. The password field is masked and its text goes only to the
// connection (which keeps it in the secret store).
class OBSConnectInfoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit OBSConnectInfoWindow(OBSConnection *connection);

    // Shown, activated and raised, and once more 100 ms later (a window manager may steal it back).
    void showConnectInformation();
    // The port text as OBS's port: 0 when it is no number or above 65535.
    static unsigned short portFromText(const QString &text);

private slots:
    void onConnectClicked();
    void onResetClicked();
    void onConnectStateChanged(bool isConnected);
    void onHelloFinished();
    void onError(const QString &errorString);

private:
    QLabel *caption(const char *key, const char *fallback);
    QLineEdit *field(const QString &pattern);
    void showTip(const QString &text);

    OBSConnection *m_connection;
    QLabel *serverHostLabel;
    QLineEdit *serverHostEdit;
    QLabel *serverPortLabel;
    QLineEdit *serverPortEdit;
    QLabel *serverPasswordLabel;
    QLineEdit *serverPasswordEdit;
    QLabel *serverTipsLabel;
    QLabel *passwordNotKeptLabel;
    QPushButton *connectButton;
    QPushButton *resetConnectButton;
};
