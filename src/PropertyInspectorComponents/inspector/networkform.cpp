#include "networkform.h"

#include "ovactioncanvaslabel.h"
#include "ovtextedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
const QString addressPattern = QStringLiteral(
    "\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b");
// 0 to 65535: a larger number cannot be typed.
const QString portPattern =
    QStringLiteral("6553[0-5]|655[0-2][0-9]|65[0-4][0-9]{2}|6[0-4][0-9]{3}|[1-5][0-9]{4}|[0-9]{1,4}");

QLineEdit *networkField(QWidget *parent, const QString &name, const QString &placeholder)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedHeight(24);
    edit->setPlaceholderText(placeholder);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}
}

NetworkForm::NetworkForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_address(networkField(this, QStringLiteral("networkAddress"), text("IPPlaceholderText", "请输入IP")))
    , m_port(networkField(this, QStringLiteral("networkPort"), text("PortPlaceholderText", "请输入端口号")))
    , m_packet(new OVTextEdit(this))
    , m_counter(new QLabel(QStringLiteral("0 / %1").arg(packetLengthLimit), this))
{
    setObjectName(QStringLiteral("networkForm"));
    m_address->setValidator(new QRegularExpressionValidator(QRegularExpression(addressPattern), m_address));
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(portPattern), m_port));
    m_packet->setObjectName(QStringLiteral("networkPacket"));
    m_packet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_packet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_packet->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_packet->setPlaceholderText(text("DataPlaceholderText", "请输入需要发送的数据"));
    addRow(caption("IPAddress_", "IP地址："))->addWidget(m_address, 1);
    addRow(caption("Port_", "端口号："))->addWidget(m_port, 1);
    addRow(caption("Data_", "数据："))->addWidget(m_packet, 1);
    auto *counterRow = new QHBoxLayout;
    counterRow->setContentsMargins(0, 0, 0, 0);
    counterRow->addStretch();
    m_counter->setObjectName(QStringLiteral("networkCounter"));
    m_counter->setFixedSize(80, 15);
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setFocusPolicy(Qt::NoFocus);
    counterRow->addWidget(m_counter);
    static_cast<QVBoxLayout *>(layout())->addLayout(counterRow);

    connect(m_address, &QLineEdit::textEdited, this, &NetworkForm::networkIPChanged);
    connect(m_port, &QLineEdit::textEdited, this, &NetworkForm::networkPortChanged);
    connect(m_packet, &QTextEdit::textChanged, this, &NetworkForm::networkPacketChanged);
}


void NetworkForm::fill(OVActionCanvasLabel *key)
{
    const QJsonObject settings = key->getSettings(-2);
    m_address->setText(settings.value(QStringLiteral("networkIP")).toString());
    m_port->setText(settings.value(QStringLiteral("networkPort")).toString());
    m_packet->setPlainText(settings.value(QStringLiteral("networkPacket")).toString());
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_packet->toPlainText().size()).arg(packetLengthLimit));
}

// A half-typed address ("10.0.0") is not an address the key could send to: only an empty or whole
// one is stored.
void NetworkForm::networkIPChanged(const QString &ip)
{
    int position = 0;
    QString candidate = ip;
    if (!ip.isEmpty() && m_address->validator()->validate(candidate, position) != QValidator::Acceptable)
        return;
    writeSettings({{QStringLiteral("networkIP"), ip}});
}

void NetworkForm::networkPortChanged(const QString &port)
{
    writeSettings({{QStringLiteral("networkPort"), port}});
}

void NetworkForm::networkPacketChanged()
{
    if (!editedKey())
        return;
    const QString packet = m_packet->toPlainText().left(packetLengthLimit);
    m_counter->setText(QStringLiteral("%1 / %2").arg(packet.size()).arg(packetLengthLimit));
    writeSettings({{QStringLiteral("networkPacket"), packet}});
}
