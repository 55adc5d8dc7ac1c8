#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The MCP server's row of the settings window: its switch, the address clients use, the token
// (hidden, with copy and renew) and what became of the last start, with another port to take when
// its own is another program's.
class McpSettingRow : public QWidget
{
    Q_OBJECT
public:
    // What became of the token in the secret store.
    enum class TokenKeeping {
        Kept,
        Keeping,       // being stored
        NotKept,       // the store refused it
        KeyringSilent, // the store did not answer in time
    };

    explicit McpSettingRow(QWidget *parent = nullptr);

    // Sets the switch without telling anybody.
    void setSwitchedOn(bool on);
    bool isSwitchedOn() const;
    void showListening(const QString &address);
    void showFailure(const QString &error);
    // The port is another program's: says so and offers freePort (none when 0).
    void showPortTaken(quint16 port, quint16 freePort);
    void showOff();
    // The server waits for its token from the secret store, which may be asking to be unlocked.
    void showWaitingForKeyring();
    void setToken(const QString &token, TokenKeeping keeping);

    // What the row shows below the switch, for the window's tests.
    QString statusText() const;

signals:
    void sigEnabledChanged(bool on);
    void sigRenewTokenRequested();
    // The user took the other port the row offered.
    void sigPortChosen(quint16 port);

private:
    void copyToken();
    // What the row shows now is seen whole while the row is shown: a state the user's switch has
    // just brought lies below the window's edge as it may be.
    void showWhole();

    QCheckBox *m_switch = nullptr;
    QLabel *m_address = nullptr;
    QLineEdit *m_token = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_renew = nullptr;
    QPushButton *m_otherPort = nullptr;
    quint16 m_offeredPort = 0;
    QLabel *m_status = nullptr;
    QLabel *m_tokenNote = nullptr;
};
