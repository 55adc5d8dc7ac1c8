#include "obsconnectinfowindow.h"

#include "centredlayout.h"
#include "obsconnection.h"
#include "obstext.h"
#include "ovcoreconfiguration.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char *const windowStyle =
        "QWidget { background-color: rgb(45, 45, 45); }QLineEdit { color: rgb(255, 255, 255); border: 1px solid "
        "rgb(122, 122, 122); }QPushButton { background-color: rgb(45, 45, 45); color: rgb(255, 255, 255); border: "
        "1px solid rgb(122, 122, 122); border-radius: 5px; padding: 5px; }QPushButton:hover { background-color: "
        "rgb(60, 60, 60); }QPushButton:focus { outline: none; }QLabel { color: rgb(255, 255, 255); }";
const char *const hostPattern = "\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}"
                                "(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b";
const char *const portPattern = "^([1-9][0-9]|[1-9][0-9]{2}|[1-9][0-9]{3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}"
                                "|655[0-2][0-9]|6553[0-5])$";
const char *const passwordPattern = "[^\\x{4e00}-\\x{9fa5}]{32}";

QHBoxLayout *fieldRow(QLabel *label, QLineEdit *edit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(label, 0);
    row->addWidget(edit, 1);
    return row;
}
}

OBSConnectInfoWindow::OBSConnectInfoWindow(OBSConnection *connection)
    : QWidget(nullptr, Qt::WindowCloseButtonHint)
    , m_connection(connection)
    , serverHostLabel(caption("ServerIP", "服务器IP"))
    , serverHostEdit(field(QLatin1String(hostPattern)))
    , serverPortLabel(caption("ServerPort", "服务器端口"))
    , serverPortEdit(field(QLatin1String(portPattern)))
    , serverPasswordLabel(caption("ServerPassword", "服务器密码"))
    , serverPasswordEdit(field(QString::fromUtf8(passwordPattern)))
    , serverTipsLabel(new QLabel(obsText("ServerToolTips", "请输入正确的服务器信息"), this))
    , passwordNotKeptLabel(new QLabel(obsText("OBSPasswordNotKept", "无法访问系统密钥环，密码只保留到程序退出。"), this))
    , connectButton(new QPushButton(obsText("ConnectToOBS", "连接"), this))
    , resetConnectButton(new QPushButton(obsText("ResetConnect", "重置连接"), this))
{
    setObjectName(QStringLiteral("obsConnectInfoWindow"));
    setMinimumSize(400, 160);
    setMaximumSize(400, 260);
    setWindowTitle(QStringLiteral("OBS Studio Plugin"));
    setStyleSheet(QLatin1String(windowStyle));

    OBSWebSocketClient *client = connection->client();
    serverHostEdit->setObjectName(QStringLiteral("obsServerHost"));
    serverHostEdit->setText(client->getWebSocketServerHost());
    serverPortEdit->setObjectName(QStringLiteral("obsServerPort"));
    const unsigned short port = client->getWebSocketServerPort();
    serverPortEdit->setText(port != 0 ? QString::number(port) : QString());
    serverPasswordEdit->setObjectName(QStringLiteral("obsServerPassword"));
    serverPasswordEdit->setEchoMode(QLineEdit::Password);
    serverPasswordEdit->setText(client->getWebSocketServerPassword());

    serverTipsLabel->setObjectName(QStringLiteral("obsServerTips"));
    serverTipsLabel->setAlignment(Qt::AlignCenter);
    serverTipsLabel->setWordWrap(true);
    serverTipsLabel->setMinimumHeight(24);
    serverTipsLabel->hide();
    passwordNotKeptLabel->setObjectName(QStringLiteral("obsPasswordNotKept"));
    passwordNotKeptLabel->setAlignment(Qt::AlignCenter);
    passwordNotKeptLabel->setWordWrap(true);
    passwordNotKeptLabel->hide();
    connectButton->setObjectName(QStringLiteral("obsConnectButton"));
    connectButton->setMinimumHeight(28);
    connectButton->setToolTip(obsText("ConnectWithOBSToolTips", "与 OBS Studio 建立连接"));
    resetConnectButton->setObjectName(QStringLiteral("obsResetButton"));
    resetConnectButton->setMinimumHeight(28);
    resetConnectButton->setToolTip(
            obsText("ResetConnectToolTips", "插件将不再与 OBS Studio 通信，并将要求新的配置"));

    // The captions share the width the longest one needs on one line (at least their designed
    // width): a translation longer than that would wrap out of their 24 pixels and be cut.
    ensurePolished();
    int captionWidth = serverHostLabel->width();
    for (const QLabel *label : {serverHostLabel, serverPortLabel, serverPasswordLabel})
        captionWidth = qMax(captionWidth, label->fontMetrics().horizontalAdvance(label->text()) + 4);
    for (QLabel *label : {serverHostLabel, serverPortLabel, serverPasswordLabel})
        label->setFixedWidth(captionWidth);

    auto *rows = new QVBoxLayout(this);
    rows->addLayout(fieldRow(serverHostLabel, serverHostEdit));
    rows->addLayout(fieldRow(serverPortLabel, serverPortEdit));
    rows->addLayout(fieldRow(serverPasswordLabel, serverPasswordEdit));
    rows->addLayout(CentredLayout::row(connectButton));
    rows->addLayout(CentredLayout::row(resetConnectButton));
    rows->addWidget(serverTipsLabel);
    rows->addWidget(passwordNotKeptLabel);
    rows->addStretch();
    hide();

    connect(serverHostEdit, &QLineEdit::textEdited, client, &OBSWebSocketClient::setWebSocketServerHost);
    connect(serverPortEdit, &QLineEdit::textEdited, client,
            [client](const QString &text) { client->setWebSocketServerPort(portFromText(text)); });
    connect(serverPasswordEdit, &QLineEdit::textEdited, client, &OBSWebSocketClient::setWebSocketServerPassword);
    connect(connectButton, &QPushButton::clicked, this, &OBSConnectInfoWindow::onConnectClicked);
    connect(resetConnectButton, &QPushButton::clicked, this, &OBSConnectInfoWindow::onResetClicked);
    connect(client, &OBSWebSocketClient::sigConnectStateChanged, this, &OBSConnectInfoWindow::onConnectStateChanged);
    connect(client, &OBSWebSocketClient::sigHelloFinished, this, &OBSConnectInfoWindow::onHelloFinished);
    connect(client, &OBSWebSocketClient::sigError, this, &OBSConnectInfoWindow::onError);
    onConnectStateChanged(client->isConnected());
}

QLabel *OBSConnectInfoWindow::caption(const char *key, const char *fallback)
{
    auto *label = new QLabel(obsText(key, fallback), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("KALVETTI"))
        label->setFixedSize(85, 24);
    else
        label->setFixedSize(80, 24);
    return label;
}

QLineEdit *OBSConnectInfoWindow::field(const QString &pattern)
{
    auto *edit = new QLineEdit(this);
    edit->setFixedHeight(24);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

unsigned short OBSConnectInfoWindow::portFromText(const QString &text)
{
    return text.toUShort();
}

void OBSConnectInfoWindow::showConnectInformation()
{
    show();
    activateWindow();
    raise();
    QTimer::singleShot(100, this, [this]() {
        activateWindow();
        raise();
    });
}

void OBSConnectInfoWindow::showTip(const QString &text)
{
    serverTipsLabel->setText(text);
    serverTipsLabel->show();
}

void OBSConnectInfoWindow::onConnectClicked()
{
    if (serverHostEdit->text().isEmpty()) {
        showTip(obsText("ServerIPToolTips", "WebSocket服务器地址不能为空！"));
    } else if (serverPortEdit->text().isEmpty()) {
        showTip(obsText("ServerPortToolTips", "WebSocket服务器端口不能为空！"));
    } else {
        serverTipsLabel->hide();
        if (m_connection->client()->isConnected())
            m_connection->disconnectFromServer();
        else
            m_connection->connectTo(serverHostEdit->text(), portFromText(serverPortEdit->text()),
                                    serverPasswordEdit->text());
    }
    adjustSize();
}

void OBSConnectInfoWindow::onResetClicked()
{
    serverHostEdit->setText(QStringLiteral("127.0.0.1"));
    serverPortEdit->setText(QStringLiteral("4455"));
    serverPasswordEdit->clear();
    m_connection->reset();
    serverTipsLabel->hide();
    passwordNotKeptLabel->hide();
    adjustSize();
}

void OBSConnectInfoWindow::onConnectStateChanged(bool isConnected)
{
    if (isConnected) {
        connectButton->setText(obsText("DisconnectFromOBS", "断开连接"));
        connectButton->setToolTip(obsText("DisconnectFromOBSToolTips", "断开与 OBS Studio 的连接"));
    } else {
        connectButton->setText(obsText("ConnectToOBS", "连接"));
        connectButton->setToolTip(obsText("ConnectWithOBSToolTips", "与 OBS Studio 建立连接"));
    }
}

void OBSConnectInfoWindow::onHelloFinished()
{
    serverTipsLabel->hide();
    // The connection saved the server before this slot runs.
    passwordNotKeptLabel->setVisible(!m_connection->store().passwordKept());
    adjustSize();
}

void OBSConnectInfoWindow::onError(const QString &errorString)
{
    showTip(errorString);
    adjustSize();
}
