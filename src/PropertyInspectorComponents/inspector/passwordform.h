#pragma once

#include "inspectorform.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The password action's form: the password, kept in the secret store under the profile folder and
// the action's ActionID and never in Settings, with the Enter and copy-and-paste switches. A clear
// text left in Settings by older profiles moves into the store when the key is shown.
class PasswordForm : public InspectorForm
{
    Q_OBJECT
public:
    PasswordForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void passwordLineEditContentChanged(const QString &newPassword);
    // Stores the password and drops a clear text from Settings; false, with the error shown, when the
    // store refused it.
    bool storePassword(OVActionCanvasLabel *key, const QString &password);
    static QString account(OVActionCanvasLabel *key);

    QLineEdit *m_password;
    QLabel *m_eye;
    QCheckBox *m_enter;
    QCheckBox *m_copyAndPaste;
    QLabel *m_storeError;
};
