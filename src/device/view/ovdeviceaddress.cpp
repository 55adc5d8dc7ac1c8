/*
 * Shows four editable address rows, filled from a JSON file and written back to it on each edit.
 * An edit goes from the field's textEdited signal to its slot, which judges the text and hands it
 * to store(); that rewrites the file and switches the row's icon. A validator limits what can be
 * typed but lets unfinished text through, while a separate whole-text pattern decides the icon.
 * getMAC() and getIP() stand apart and read this computer's own network interfaces.
 */
#include "ovdeviceaddress.h"

#include "languageutilities.h"
#include "utilities.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {
const QString okIcon = QStringLiteral(":/images/check_ok_icon.png");
const QString errorIcon = QStringLiteral(":/images/check_error_icon.png");

QString addressFile() { return Utilities::getOrvaneConfigPath() + QStringLiteral("/OrvaneDeviceAddress.json"); }

bool wholeMatch(const QRegularExpression &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern.pattern())).match(text).hasMatch();
}

QString translated(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}
}

OVDeviceAddress::OVDeviceAddress(QWidget *parent)
    : QWidget(parent)
    , m_macColons(QStringLiteral("([0-9A-F]{2}:[0-9A-F]{2}:[0-9A-F]{2}:[0-9A-F]{2}:[0-9A-F]{2}:[0-9A-F]{2})"))
    , m_macHyphens(QStringLiteral("([0-9A-F]{2}-[0-9A-F]{2}-[0-9A-F]{2}-[0-9A-F]{2}-[0-9A-F]{2}-[0-9A-F]{2})"))
    , m_ipv4(QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)"))
{
    // With no file yet, or one that is not JSON, the object is empty and the four rows start blank
    // with the error icon.
    const QJsonObject stored = getDeviceAddress().object();
    const QString mac = stored.value("MAC").toString();
    const QString ip = stored.value("IP Address").toString();
    const QString mask = stored.value("Mask").toString();
    const QString gateway = stored.value("Gateway").toString();
    // Looser than the patterns behind the icon: a group may have one digit, so A:B:C:D:E:F can be
    // typed in full yet keeps the error icon. Lower-case letters are refused as they are typed.
    const QRegularExpression macInput(QStringLiteral(
        "\\b(?:(?:[0-9A-F][0-9A-F]?)\\:){5}(?:(?:[0-9A-F][0-9A-F]?))|(?:(?:[0-9A-F][0-9A-F]?)\\-){5}"
        "(?:(?:[0-9A-F][0-9A-F]?))\\b"));
    const QRegularExpression ipInput(QStringLiteral(
        "\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b"));

    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    // Must come before the first addRow(), which fetches this layout back through layout().
    setLayout(rows);
    QLineEdit *edit = addRow(QStringLiteral("MAC") + LanguageUtilities::instance()->colon(), translated("MACPlaceholderText", "请输入MAC，注意A-F为大写"),
                             macInput, "CheckMACAction", mac, wholeMatch(m_macColons, mac) || wholeMatch(m_macHyphens, mac));
    // textEdited fires for the user's edits but not for setText(), so filling a field from code
    // does not write the file.
    connect(edit, &QLineEdit::textEdited, this, &OVDeviceAddress::macChanged);
    edit = addRow(QStringLiteral("IP") + LanguageUtilities::instance()->colon(), translated("IPPlaceholderText", "请输入IP"), ipInput, "CheckIPAction", ip,
                  wholeMatch(m_ipv4, ip));
    connect(edit, &QLineEdit::textEdited, this, &OVDeviceAddress::ipChanged);
    edit = addRow(translated("Mask_", "掩码："), translated("MaskPlaceholderText", "请输入掩码"), ipInput,
                  "CheckMaskAction", mask, wholeMatch(m_ipv4, mask));
    connect(edit, &QLineEdit::textEdited, this, &OVDeviceAddress::maskChanged);
    edit = addRow(translated("Gateway_", "网关："), translated("GatewayPlaceholderText", "请输入网关"), ipInput,
                  "CheckGatewayAction", gateway, wholeMatch(m_ipv4, gateway));
    connect(edit, &QLineEdit::textEdited, this, &OVDeviceAddress::gatewayChanged);
    rows->addStretch(1);
    setStyleSheet("QWidget { background-color: rgb(48, 48, 48); }QLabel { color: rgb(255, 255, 255); "
                  "background-color: rgb(48, 48, 48); border: none; }QLineEdit { color: rgb(255, 255, 255); "
                  "background-color: rgb(48, 48, 48); border: 1px solid rgb(122, 122, 122);; }");
}

QLineEdit *OVDeviceAddress::addRow(const QString &label, const QString &placeholder, const QRegularExpression &input,
                                   const QString &actionName, const QString &value, bool valid)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLabel(label, this);
    name->setFixedSize(80, 30);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *edit = new QLineEdit(value, this);
    edit->setFixedHeight(30);
    edit->setPlaceholderText(placeholder);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setValidator(new QRegularExpressionValidator(input, edit));
    auto *status = new QAction(this);
    // store() finds the icon again by this name among the field's actions.
    status->setObjectName(actionName);
    status->setIcon(QIcon(valid ? okIcon : errorIcon));
    edit->addAction(status, QLineEdit::TrailingPosition);
    row->addWidget(name);
    row->addWidget(edit, 1);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    return edit;
}

// The text is stored whether valid or not, so a half-typed address comes back when the widget is
// next built; valid only picks the icon. Call it from a slot run by a field's signal, since
// sender() tells whose icon to change.
void OVDeviceAddress::store(const QString &key, const QString &text, const QString &actionName, bool valid)
{
    // The file is read again so that the other keys survive the rewrite.
    QJsonObject object = getDeviceAddress().object();
    object.insert(key, text);
    saveDeviceAddress(object);
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    for (QAction *action : edit->actions()) {
        if (action->objectName() == actionName) {
            action->setIcon(QIcon(valid ? okIcon : errorIcon));
            break;
        }
    }
}

void OVDeviceAddress::macChanged(const QString &macString)
{
    store("MAC", macString, "CheckMACAction",
          wholeMatch(m_macColons, macString) || wholeMatch(m_macHyphens, macString));
}

void OVDeviceAddress::ipChanged(const QString &ipString)
{
    store("IP Address", ipString, "CheckIPAction", wholeMatch(m_ipv4, ipString));
}

void OVDeviceAddress::maskChanged(const QString &maskString)
{
    store("Mask", maskString, "CheckMaskAction", wholeMatch(m_ipv4, maskString));
}

void OVDeviceAddress::gatewayChanged(const QString &gatewayString)
{
    store("Gateway", gatewayString, "CheckGatewayAction", wholeMatch(m_ipv4, gatewayString));
}

QJsonDocument OVDeviceAddress::getDeviceAddress()
{
    QFile file(addressFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll());
}

bool OVDeviceAddress::saveDeviceAddress(QJsonObject &object)
{
    QJsonDocument document(object);
    return saveDeviceAddress(document);
}

bool OVDeviceAddress::saveDeviceAddress(QJsonDocument &document)
{
    // QSaveFile writes to a temporary file that replaces the old one in commit(), so a failed
    // write leaves the stored addresses as they were. commit() also returns false after an earlier
    // write error.
    QSaveFile file(addressFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(document.toJson(QJsonDocument::Compact));
    return file.commit();
}

QString OVDeviceAddress::getMAC()
{
    // The first match in the system's order wins; with no match the result is empty.
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (interface.isValid() && !interface.flags().testFlag(QNetworkInterface::IsLoopBack)
            && !interface.hardwareAddress().isEmpty())
            return interface.hardwareAddress();
    }
    return QString();
}

QString OVDeviceAddress::getIP()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        // toIPv4Address() gives 0 for an ordinary IPv6 address, which passes it over.
        if (address != QHostAddress(QHostAddress::LocalHost) && address.toIPv4Address() != 0)
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}
