/*
 * Builds one settings row for a local server's switch, address, access token and status, and turns
 * what the user does into signals. No server logic lives here: a click leaves as
 * sigEnabledChanged, sigRenewTokenRequested or sigPortChosen, and the owner answers through the
 * show methods. showFailure, showPortTaken and showWaitingForKeyring start from showOff, which
 * wipes the address, token and note, and then write their own status over it. A token given to
 * setToken therefore has to come after the last of these calls. showListening leaves the token
 * text alone and just re-enables its widgets.
 */
#include "mcpsettingrow.h"

#include "languageutilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString rowText(const QString &key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(key, fallback);
}

QPushButton *smallButton(const QString &label, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setFixedHeight(26);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *noteLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet("QLabel { color: rgb(170, 170, 170); }");
    QFont font = label->font();
    font.setPointSize(9);
    label->setFont(font);
    return label;
}
}

McpSettingRow::McpSettingRow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("mcpSettingRow");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    m_switch = new QCheckBox(rowText("McpServerEnabled", "Let AI assistants on this computer use the keys (MCP)"), this);
    m_switch->setObjectName("mcpEnabledBox");
    m_switch->setFixedHeight(30);
    m_switch->setStyleSheet("QCheckBox { color: white; spacing: 6px; }");
    // toggled fires for changes made in code as well as by the user, which is why setSwitchedOn
    // has to block it.
    connect(m_switch, &QCheckBox::toggled, this, &McpSettingRow::sigEnabledChanged);
    column->addWidget(m_switch);

    m_address = noteLabel("mcpAddressLabel", this);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_address);

    auto *tokenRow = new QHBoxLayout;
    tokenRow->setContentsMargins(0, 0, 0, 0);
    auto *tokenLabel = new QLabel(rowText("McpServerToken", "Token:"), this);
    tokenLabel->setStyleSheet("QLabel { color: white; }");
    m_token = new QLineEdit(this);
    m_token->setObjectName("mcpTokenEdit");
    m_token->setReadOnly(true);
    m_token->setEchoMode(QLineEdit::Password);
    m_token->setFixedHeight(26);
    m_token->setStyleSheet("QLineEdit { color: white; background-color: rgb(61, 61, 61); border: none; padding: 0 6px; }");
    m_copy = smallButton(rowText("McpServerCopyToken", "Copy"), "mcpCopyTokenButton", this);
    m_renew = smallButton(rowText("McpServerRenewToken", "Renew"), "mcpRenewTokenButton", this);
    connect(m_copy, &QPushButton::clicked, this, &McpSettingRow::copyToken);
    connect(m_renew, &QPushButton::clicked, this, &McpSettingRow::sigRenewTokenRequested);
    tokenRow->addWidget(tokenLabel);
    tokenRow->addWidget(m_token, 1);
    tokenRow->addWidget(m_copy);
    tokenRow->addWidget(m_renew);
    column->addLayout(tokenRow);

    m_tokenNote = noteLabel("mcpTokenNote", this);
    column->addWidget(m_tokenNote);
    m_status = noteLabel("mcpStatusLabel", this);
    column->addWidget(m_status);
    // The button has no caption yet; showPortTaken sets it together with the port on offer.
    m_otherPort = smallButton(QString(), "mcpOtherPortButton", this);
    connect(m_otherPort, &QPushButton::clicked, this, [this] {
        if (m_offeredPort != 0)
            emit sigPortChosen(m_offeredPort);
    });
    column->addWidget(m_otherPort, 0, Qt::AlignLeft);
    // Comes last because showOff touches the labels, the token field and the buttons, which must
    // all exist by now.
    showOff();
}

void McpSettingRow::setSwitchedOn(bool on)
{
    // Blocks the checkbox's signals until the function returns, so a state set by the owner does
    // not come back as sigEnabledChanged and pass for a user's request.
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(on);
}

bool McpSettingRow::isSwitchedOn() const
{
    return m_switch->isChecked();
}

// Brings back what showOff switched off, except for the token and its note, which setToken fills.
// "/mcp" is appended directly, so the address should come without a trailing slash.
void McpSettingRow::showListening(const QString &address)
{
    m_otherPort->hide();
    m_address->setText(rowText("McpServerAddress", "Address: %1/mcp (SSE: /sse)").arg(address));
    m_status->setText(rowText("McpServerListening", "The server is running."));
    // Resets the colour, since a failed start before this one may have left the status red.
    m_status->setStyleSheet("QLabel { color: rgb(170, 170, 170); }");
    for (QWidget *widget : {static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_token),
                            static_cast<QWidget *>(m_copy), static_cast<QWidget *>(m_renew)})
        widget->setEnabled(true);
    showWhole();
}

void McpSettingRow::showFailure(const QString &error)
{
    // First, so that no address or token of an earlier run stays on show. It also sets the grey
    // status colour, so the red has to follow it.
    showOff();
    m_status->setText(rowText("McpServerFailed", "The server could not start: %1").arg(error));
    m_status->setStyleSheet("QLabel { color: rgb(255, 120, 100); }");
    showWhole();
}

// With port 5000 and freePort 5001 the status names 5000 and the button reads "Use port 5001".
// With freePort 0 the message stands alone, as showOff has already hidden the button.
void McpSettingRow::showPortTaken(quint16 port, quint16 freePort)
{
    showOff();
    m_status->setText(rowText("McpServerPortTaken", "Port %1 is used by another program, so the server cannot "
                                                    "listen on it.")
                          .arg(port));
    m_status->setStyleSheet("QLabel { color: rgb(255, 120, 100); }");
    // Stored even when 0, so that an earlier offer does not linger behind the button.
    m_offeredPort = freePort;
    if (freePort != 0) {
        m_otherPort->setText(rowText("McpServerUsePort", "Use port %1").arg(freePort));
        m_otherPort->show();
    }
    showWhole();
}

// The zero timer puts the scrolling off until control is back in the event loop. With the row as
// context object, the call is dropped if the row is destroyed first. Repeated calls queue repeated
// scrolls, each going by the state it finds when it runs.
void McpSettingRow::showWhole()
{
    // Once the row has its new height: the page it is on scrolls to show its last line whole.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        // isVisibleTo looks at whether the button itself is hidden within the row. The cast gives
        // both branches one pointer type.
        QWidget *last = m_otherPort->isVisibleTo(this) ? static_cast<QWidget *>(m_otherPort) : m_status;
        // The nearest enclosing scroll area does the work, keeping 10 pixels beyond the widget; a
        // row outside any scroll area is left as it is.
        for (QWidget *at = parentWidget(); at; at = at->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(at)) {
                area->ensureWidgetVisible(last, 0, 10);
                return;
            }
        }
    });
}

// The base state the other stopped states build on. It leaves the switch as it is and does not
// scroll; callers that need that call showWhole themselves.
void McpSettingRow::showOff()
{
    m_otherPort->hide();
    m_address->clear();
    m_status->setText(rowText("McpServerOff", "The server is off: nothing listens."));
    m_status->setStyleSheet("QLabel { color: rgb(170, 170, 170); }");
    m_token->clear();
    m_tokenNote->clear();
    for (QWidget *widget : {static_cast<QWidget *>(m_token), static_cast<QWidget *>(m_copy),
                            static_cast<QWidget *>(m_renew)})
        widget->setEnabled(false);
}

void McpSettingRow::showWaitingForKeyring()
{
    showOff();
    m_status->setText(rowText("McpServerWaitingForKeyring", "Starting: waiting for the keyring (it may ask to be unlocked)…"));
    showWhole();
}

// Changes the text and the note only; whether the field and its buttons respond is decided by
// showListening and showOff. The switch has no default, so a new TokenKeeping value without a case
// would leave the previous note standing.
void McpSettingRow::setToken(const QString &token, TokenKeeping keeping)
{
    m_token->setText(token);
    switch (keeping) {
    case TokenKeeping::Kept:
        m_tokenNote->setText(rowText("McpServerTokenUse", "Clients send it as \"Authorization: Bearer <token>\"."));
        break;
    case TokenKeeping::Keeping:
        m_tokenNote->setText(rowText("McpServerTokenKeeping", "Keeping the token in the keyring…"));
        break;
    case TokenKeeping::NotKept:
        m_tokenNote->setText(
            rowText("McpServerTokenNotKept", "No secret store is available: this token lasts until the program ends."));
        break;
    case TokenKeeping::KeyringSilent:
        m_tokenNote->setText(rowText("McpServerKeyringSilent",
                                     "The keyring did not answer: this token lasts until the program ends."));
        break;
    }
    showWhole();
}

QString McpSettingRow::statusText() const
{
    return m_status->text();
}

// text() gives the real token although the field draws it masked. An empty field, as after
// showOff, leaves the clipboard's content untouched.
void McpSettingRow::copyToken()
{
    if (!m_token->text().isEmpty())
        QApplication::clipboard()->setText(m_token->text());
}
