#include "viewkeyboard.h"

#include "devicecommandpacket.h"
#include "devicepictures.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"

#include <QComboBox>
#include <QDateTime>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {
const QLatin1String windowsMacAction("com.verrow.orvane.device.sibrowproWinqMac");
const QLatin1String windowsText("Windows");
const QLatin1String macText("Mac");

constexpr int lightStripPacketSize = 128;
constexpr int timePacketSize = 129;
constexpr int lightStripValuesOffset = 10;

// The keyboard family's picture: narrow, the keyboard with its corner of keys; widened, the layout of
// the keyboard for the chosen system beside it.
const QSize narrowPicture(450, 384);
const QSize widePicture(1024, 384);
const QSize narrowWindow(1200, 800);
const QSize wideWindow(1550, 800);

std::function<QComboBox *()> &systemChoiceLookup()
{
    static std::function<QComboBox *()> lookup;
    return lookup;
}

QComboBox *systemChoiceBox()
{
    return systemChoiceLookup() ? systemChoiceLookup()() : nullptr;
}

// The layout picture of the system and layout (0 US, 1 Japanese, 2 European).
QString layoutPicture(bool windows, int layout)
{
    static const char *const windowsPictures[] = {":/images/Sibrowpro/Sibrow22win.png", ":/images/sibrow_jap_win.png",
                                          ":/images/sibrow_eur_win.png"};
    static const char *const macPictures[] = {":/images/Sibrowpro/Sibrow22mac.png", ":/images/sibrow_jap_mac.png",
                                      ":/images/sibrow_eur_mac.png"};
    return QString::fromLatin1(windows ? windowsPictures[layout] : macPictures[layout]);
}
}

ViewKeyboard::ViewKeyboard(OVDeviceDisplayWidget &view)
    : m_view(view)
{
}

int ViewKeyboard::ledBrightness() const { return m_ledBrightness; }
void ViewKeyboard::setLedBrightness(int value) { m_ledBrightness = value; }
int ViewKeyboard::ledMode() const { return m_ledMode; }
void ViewKeyboard::setLedMode(int value) { m_ledMode = value; }
int ViewKeyboard::ledSpeed() const { return m_ledSpeed; }
void ViewKeyboard::setLedSpeed(int value) { m_ledSpeed = value; }

bool ViewKeyboard::hasHeader(const QByteArray &data, int)
{
    return data.startsWith("DEVCFG");
}

void ViewKeyboard::applyConfigurationReport(const QByteArray &report)
{
    QByteArray text = report.mid(7).trimmed();
    text.removeIf([](char byte) { return byte == '\0'; });
    // A text that does not parse reads as an empty configuration.
    const QJsonObject configuration = QJsonDocument::fromJson(text).object();
    const QJsonObject light = configuration.value(QLatin1String("led_info")).toObject();
    m_ledBrightness = light.value(QLatin1String("brightness")).toInt();
    m_ledMode = light.value(QLatin1String("mode")).toInt();
    m_ledSpeed = light.value(QLatin1String("speed")).toInt();
    const int style = configuration.value(QLatin1String("style")).toInt();
    const bool styleChanged = style != Utilities::getSkinCap();
    Utilities::saveSkinCap(style);
    emit m_view.sigUpdateKeycapSkinWidget();
    // The skin keys show the style the keyboard shows.
    if (styleChanged)
        m_view.UpDateKeyBoardSkinLabel();
    const QString os = configuration.value(QLatin1String("os")).toString();
    if (os == QLatin1String("Mac")) {
        showReportedSystem(false);
        m_hostIsWindows = false;
    } else if (os == QLatin1String("Windows")) {
        showReportedSystem(true);
        m_hostIsWindows = true;
    }
}

QMap<QString, QString> ViewKeyboard::parseSingleLineDevCfg(const QString &line)
{
    static const QStringList keys{QStringLiteral("version"), QStringLiteral("os"),       QStringLiteral("scr"),
                                  QStringLiteral("style"),   QStringLiteral("led_info"), QStringLiteral("mode"),
                                  QStringLiteral("speed"),   QStringLiteral("brightness")};
    QString text = line;
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    text.remove(QRegularExpression(QStringLiteral("^\\.DEVCFG\\s*")));
    const QString alternatives = keys.join(QLatin1Char('|'));
    static const QRegularExpression outerQuote(QStringLiteral("^['\"]|['\"]$"));
    static const QRegularExpression anyQuote(QStringLiteral("['\"]"));
    QMap<QString, QString> values;
    for (const QString &key : keys) {
        // A key, quoted or not, an optional colon, and its value up to the next known key with a colon.
        const QRegularExpression pattern(
            QStringLiteral("([\"']?)%1\\1\\s*:?\\s*(.*?)(?=\\s*([\"']?)(%2)\\3\\s*:|$)").arg(key, alternatives),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = pattern.match(text);
        QString value;
        if (match.hasMatch()) {
            value = match.captured(2).trimmed();
            value.remove(outerQuote);
            value.remove(anyQuote);
        }
        values.insert(key, value);
    }
    return values;
}

void ViewKeyboard::setSystemChoiceBox(std::function<QComboBox *()> box)
{
    systemChoiceLookup() = std::move(box);
}

void ViewKeyboard::setKeyboardIndices(int layout, int system)
{
    m_keyboardLayout = layout;
    m_systemChoice = system;
}

void ViewKeyboard::chooseSystem(int index)
{
    m_systemChoice = index;
    for (OVActionCanvasLabel *key : m_view.getActionCanvasLabelList()) {
        if (key->getActionUUID() != windowsMacAction)
            continue;
        key->setState(index);
        key->updateThisPixmap();
        key->sendThisPixmap();
    }
    // A widened keyboard picture shows the layout of the system chosen.
    if (m_pictureWidened)
        showLayout(index == 0);
    sendChosenSystem(false);
}

bool ViewKeyboard::widenedShowsWindows() const
{
    const QComboBox *box = systemChoiceBox();
    const QString chosen = box ? box->currentText() : QString();
    if (chosen == windowsText || chosen == macText)
        return chosen == windowsText;
    return m_systemChoice == 0;
}

void ViewKeyboard::showReportedSystem(bool windows)
{
    // The settings window takes the new text as the user's choice.
    if (QComboBox *box = systemChoiceBox())
        box->setCurrentText(windows ? windowsText : macText);
    for (OVActionCanvasLabel *key : m_view.getActionCanvasLabelList()) {
        if (key->getActionUUID() != windowsMacAction)
            continue;
        key->setState(windows ? 0 : 1);
        key->updateThisPixmap();
    }
}

void ViewKeyboard::applySystemReport(const QList<int> &values, bool windows)
{
    m_systemReportValues = values;
    m_keycapStyle = Utilities::getSkinCap();
    showReportedSystem(windows);
    m_hostIsWindows = windows;
}

QList<int> ViewKeyboard::systemReportValues() const { return m_systemReportValues; }
bool ViewKeyboard::isHostWindows() const { return m_hostIsWindows; }

void ViewKeyboard::sendChosenSystem(bool noFallback)
{
    QComboBox *box = systemChoiceBox();
    const QString chosen = box ? box->currentText() : QString();
    if (chosen != windowsText && chosen != macText)
        return;
    const bool windows = chosen == windowsText;
    const auto showChoice = [box, &chosen] {
        const QSignalBlocker blocker(box);
        box->setCurrentText(chosen);
    };
    const QList<OVActionCanvasLabel *> keys = m_view.getActionCanvasLabelList();
    bool found = false;
    for (OVActionCanvasLabel *key : keys) {
        if (key->getActionUUID() != windowsMacAction)
            continue;
        found = true;
        showChoice();
        key->setState(windows ? 0 : 1);
        key->updateThisPixmap();
        key->SendChangeWincMacMode(windows);
    }
    // Without a Windows/Mac key on the page, the first key tells the device.
    if (!found && !keys.isEmpty() && !noFallback) {
        showChoice();
        keys.first()->SendChangeWincMacMode(windows);
    }
}

void ViewKeyboard::rereadKeycapStyle() { m_keycapStyle = Utilities::getSkinCap(); }

void ViewKeyboard::setSideButton(QPushButton *button) { m_sideButton = button; }

bool ViewKeyboard::isPictureWidened() const { return m_pictureWidened; }

void ViewKeyboard::setPictureWidened(bool widened)
{
    if (m_pictureWidened != widened && m_sideButton)
        m_sideButton->click();
}

void ViewKeyboard::switchPicture()
{
    QWidget *mainWindow = m_view.window();
    auto *keyboard = m_view.findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
    if (mainWindow == &m_view || !keyboard)
        return;
    if (m_pictureWidened) {
        m_pictureWidened = false;
        if (m_sideButton)
            m_sideButton->setIcon(QIcon(QStringLiteral(":/images/Fendra_btn1.png")));
        keyboard->setFixedSize(narrowPicture);
        keyboard->setPixmap(DevicePictures::pixmap(QStringLiteral(":/images/Sibrowpro/Sibrowxxx.png"), narrowPicture));
        mainWindow->setMinimumSize(narrowWindow);
        mainWindow->setMaximumSize(narrowWindow);
        mainWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        m_pictureWidened = true;
        if (m_sideButton)
            m_sideButton->setIcon(QIcon(QStringLiteral(":/images/Fendra_btn2.png")));
        keyboard->setFixedSize(widePicture);
        if (m_keyboardLayout >= 0 && m_keyboardLayout <= 2) {
            const QString current = Utilities::getCurrentDevice();
            if (current == QLatin1String("SibrowProUS") || current == QLatin1String("Wrenfall-X85 PRO")
                || current == QLatin1String("SibrowProWUS"))
                m_keyboardLayout = 0;
            else if (current == QLatin1String("SibrowProEU"))
                m_keyboardLayout = 2;
        }
        showLayout(widenedShowsWindows());
        mainWindow->setMinimumSize(wideWindow);
    }
    if (auto *panel = keyboard->findChild<QWidget *>(QStringLiteral("SibrowKeyPanel")))
        panel->move(keyboard->width() - 198, 40);
}

void ViewKeyboard::showLayout(bool windows)
{
    auto *keyboard = m_view.findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
    if (keyboard && m_keyboardLayout >= 0 && m_keyboardLayout <= 2)
        keyboard->setPixmap(DevicePictures::pixmap(layoutPicture(windows, m_keyboardLayout), widePicture));
}

void ViewKeyboard::sendLightStripCommand(const QList<unsigned char> &values)
{
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    if (!device || !device->isHidDeviceOpen())
        return;
    QByteArray packet = DeviceCommandPacket::make("SETLB", lightStripPacketSize);
    for (int i = 0; i < values.size() && lightStripValuesOffset + i < lightStripPacketSize; ++i)
        packet[lightStripValuesOffset + i] = char(values.at(i));
    ImageStruct record = ImageStruct::command(packet);
    device->sendSingleData(record, false);
}

void ViewKeyboard::sendCommand(const QByteArray &packet, bool whenOpen)
{
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    if (!device || (whenOpen && !device->isHidDeviceOpen()))
        return;
    ImageStruct record = ImageStruct::command(packet);
    device->sendSingleData(record, false);
}

void ViewKeyboard::sendClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray packet = DeviceCommandPacket::make("RTCT", timePacketSize);
    const int year = now.date().year();
    packet[10] = char((year >> 8) & 0xFF);
    packet[11] = char(year & 0xFF);
    packet[12] = char(now.date().month());
    packet[13] = char(now.date().day());
    packet[14] = char(now.time().hour());
    packet[15] = char(now.time().minute());
    packet[16] = char(now.time().second());
    sendCommand(packet, true);
}
