#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The MCP server's row of the settings window: its switch, the address clients use, the token
// (hidden, with copy and renew) and what became of the last start.
class McpSettingRow : public QWidget
{
    Q_OBJECT
public:
    explicit McpSettingRow(QWidget *parent = nullptr);

    // Sets the switch without telling anybody.
    void setSwitchedOn(bool on);
    bool isSwitchedOn() const;
    void showListening(const QString &address);
    void showFailure(const QString &error);
    void showOff();
    // kept is false when the token lasts for this run only.
    void setToken(const QString &token, bool kept);

    // What the row shows below the switch, for the window's tests.
    QString statusText() const;

signals:
    void sigEnabledChanged(bool on);
    void sigRenewTokenRequested();

private:
    void copyToken();

    QCheckBox *m_switch = nullptr;
    QLabel *m_address = nullptr;
    QLineEdit *m_token = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_renew = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_tokenNote = nullptr;
};
