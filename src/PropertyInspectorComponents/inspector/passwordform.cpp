/*
 * Edits a password that lives in SecretStore, while the two switches beside it are written to the
 * settings. Filling the form reads the password through the key and, if the settings still hold a
 * clear text, moves it to the store. Each edit by the user is written at once, with no confirming
 * step. Both ways go through storePassword, which also shows or hides the error line. The text is
 * masked except while the pointer is over the eye label.
 */
#include "passwordform.h"

#include "editedsettingsrecord.h"
#include "inspectortext.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "passwordsecrets.h"
#include "secretstore.h"
#include "textswitches.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// The settings entry that may still hold a clear text; its presence alone starts the move in fill,
// and storePassword removes it.
const QString clearTextKey = QStringLiteral("pastedText");
}

PasswordForm::PasswordForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_password(new QLineEdit(this))
    , m_eye(new QLabel(this))
    , m_enter(new QCheckBox(text("PasswordEnter", "自动输入“回车”键"), this))
    , m_copyAndPaste(new QCheckBox(text("UseCopyAndPaste", "使用复制粘贴的方式输入"), this))
    , m_storeError(new QLabel(this))
{
    setObjectName(QStringLiteral("passwordForm"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("passwordframe"));
    auto *inFrame = new QHBoxLayout(frame);
    inFrame->setContentsMargins(0, 0, 0, 0);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setFixedHeight(24);
    m_password->setPlaceholderText(text("PasswordPlaceholderText", "在此处输入密码。"));
    m_password->setContextMenuPolicy(Qt::NoContextMenu);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The pattern asks for exactly 32 characters outside the range 4e00 to 9fa5. A shorter text
    // counts as an intermediate state, so 5 characters can be typed and still reach textEdited; a
    // 33rd character, or one inside the range, is refused.
    m_password->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\x{4e00}-\\x{9fa5}]{32}")), m_password));
    m_eye->setObjectName(QStringLiteral("passwordEye"));
    m_eye->setFixedSize(24, 24);
    m_eye->setAlignment(Qt::AlignCenter);
    m_eye->setPixmap(QPixmap(QStringLiteral(":/images/password_show.png")));
    // If the image cannot be loaded, a character stands in, so the label can still be found and
    // hovered over.
    if (m_eye->pixmap().isNull())
        m_eye->setText(QStringLiteral("👁"));
    // A QLabel has no hover signal, so its Enter and Leave events are caught in eventFilter.
    m_eye->installEventFilter(this);
    inFrame->addWidget(m_password, 1);
    inFrame->addWidget(m_eye);
    addRow(caption("Password_", "密码："))->addWidget(frame, 1);

    QLabel *spacer = InspectorText::caption(QString(), this);
    auto *switches = new QVBoxLayout;
    m_enter->setObjectName(QStringLiteral("passwordEnter"));
    m_enter->setToolTip(m_enter->text());
    m_copyAndPaste->setObjectName(QStringLiteral("passwordCopyAndPaste"));
    m_copyAndPaste->setToolTip(m_copyAndPaste->text());
    switches->addWidget(m_enter);
    // The box is hidden and not destroyed, because TextSwitches::connect and TextSwitches::fill
    // are given it in either case.
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("KALVETTI"))
        m_copyAndPaste->hide();
    else
        switches->addWidget(m_copyAndPaste);
    addRow(spacer)->addLayout(switches, 1);

    m_storeError->setObjectName(QStringLiteral("passwordStoreError"));
    m_storeError->setStyleSheet(QStringLiteral("color: rgb(255, 96, 96);"));
    m_storeError->setWordWrap(true);
    m_storeError->hide();
    auto *tip = new QLabel(text("PasswordActionTip", "Password data is stored locally on this computer."), this);
    tip->setAlignment(Qt::AlignCenter);
    tip->setFixedHeight(64);
    tip->setContentsMargins(40, 0, 0, 0);
    // The cast relies on InspectorForm using a QVBoxLayout for its rows.
    auto *rows = static_cast<QVBoxLayout *>(layout());
    rows->addWidget(m_storeError);
    rows->addWidget(tip);

    // textEdited fires for the user's input but not for setText, so fill can load a password
    // without storing it again.
    connect(m_password, &QLineEdit::textEdited, this, &PasswordForm::passwordLineEditContentChanged);
    TextSwitches::connect(m_enter, m_copyAndPaste, [this](const QJsonObject &changes) { return writeSettings(changes); });
}


// Only the last part of the profile path enters the account name, together with the action's ID.
// The same profile folder under another parent therefore gives the same account.
QString PasswordForm::account(OVActionCanvasLabel *key)
{
    return SecretStore::actionAccount(QFileInfo(key->getCurrentProfilePath()).fileName(), actionIDOf(key));
}

void PasswordForm::fill(OVActionCanvasLabel *key)
{
    // The error line and the echo mode may still be set from the key shown before, so both are
    // reset before the new password is loaded.
    m_storeError->hide();
    m_password->setEchoMode(QLineEdit::Password);
    const QString password = key->getTextActionText();
    m_password->setText(password);
    // The password was read above, before storePassword removes the settings entry.
    if (key->getSettings(-2).contains(clearTextKey))
        storePassword(key, password);
    TextSwitches::fill(m_enter, m_copyAndPaste, key);
}

void PasswordForm::passwordLineEditContentChanged(const QString &newPassword)
{
    OVActionCanvasLabel *key = editedKey();
    // Text equal to the key's current password is not written again. An emptied field is passed on
    // like any other text.
    if (!key || newPassword == key->getTextActionText())
        return;
    storePassword(key, newPassword);
}

bool PasswordForm::storePassword(OVActionCanvasLabel *key, const QString &password)
{
    // The store is written before the clear text is removed. If the write fails, the settings keep
    // their entry, so the password is not lost and the next fill tries again.
    if (!SecretStore::write(account(key), password)) {
        m_storeError->setText(text("PasswordStoreUnreachable",
                                   "无法访问系统密钥环，密码未保存。"));
        m_storeError->show();
        return false;
    }
    m_storeError->hide();
    // This is a copy, so the removal takes effect only through setSettings; the same object is
    // then remembered.
    QJsonObject settings = key->getSettings(-2);
    if (settings.contains(clearTextKey)) {
        settings.remove(clearTextKey);
        key->setSettings(settings);
        EditedSettingsRecord::remember(key, settings);
    }
    return true;
}

// Only the echo mode changes here. The event is not consumed and goes on to the base class.
bool PasswordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_eye && event->type() == QEvent::Enter)
        m_password->setEchoMode(QLineEdit::Normal);
    else if (watched == m_eye && event->type() == QEvent::Leave)
        m_password->setEchoMode(QLineEdit::Password);
    return InspectorForm::eventFilter(watched, event);
}
