#include "viewkeyboardweb.h"

#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profileinformation.h"
#include "sibrowprowebwidget.h"
#include "utilities.h"
#include "viewkeyboard.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {
constexpr int webKeyboardFamily = 9;
constexpr int webKeyboardGroupFamily = 14;
constexpr int webModeFollowUpMs = 100;
constexpr int webModeOffPauseMs = 50;
constexpr int keyboardPagePacketSize = 128;
constexpr int keyboardConnectPacketSize = 129;
// Where the keys' panel stands over a keyboard page: from the view's top right corner.
constexpr int keyPanelRightMargin = 24;
constexpr int keyPanelTop = 64;
// Help, Home, Page Up, Forward Delete, End and Page Down, in the order of the skin keys.
constexpr int navigationKeyCodes[] = {114, 115, 116, 117, 119, 121};

// The device's own web pages, by the index the page and the device take.
const QStringList &groupWebPages()
{
    static const QStringList pages{QStringLiteral("TimeTheme"),      QStringLiteral("Typing Effect"),
                                   QStringLiteral("Mini Game"),      QStringLiteral("Onboard Macros"),
                                   QStringLiteral("Editable Macro"), QStringLiteral("Keyboard")};
    return pages;
}

QByteArray webModePacket(bool on)
{
    QByteArray packet = DeviceCommandPacket::make("WEB", 11);
    packet[10] = char(on ? 1 : 0);
    return packet;
}

QByteArray layerPacket(int size, int page)
{
    QByteArray packet = DeviceCommandPacket::make("LAYER", size);
    packet[10] = char(page);
    return packet;
}

// Whether the profile's manifest marks it as a keyboard page.
bool isKeyboardProfile(const QString &profilePath)
{
    return !profilePath.isEmpty() && Utilities::hasIsKeyBoardField(profilePath + QStringLiteral("/manifest.json"), nullptr);
}

bool reportStartsWith(const QByteArray &data, const char *prefix, int size)
{
    return data.startsWith(QByteArray::fromRawData(prefix, size));
}

// Reports still to be passed on as part of a sized transfer; one count for every view.
int &webFollowUpCount()
{
    static int count = 0;
    return count;
}

std::function<QWebSocket *(OVDeviceDisplayWidget *)> &webPageLookup()
{
    static std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup;
    return lookup;
}

std::function<OVDeviceDisplayWidget *()> &currentViewLookup()
{
    static std::function<OVDeviceDisplayWidget *()> lookup;
    return lookup;
}

std::function<QStringList()> &keycapSkinPictures()
{
    static std::function<QStringList()> pictures;
    return pictures;
}

std::function<void(bool)> &inspectorShown()
{
    static std::function<void(bool)> shown;
    return shown;
}

void showInspector(bool shown)
{
    if (inspectorShown())
        inspectorShown()(shown);
}

// Whether the view is the canvas's current one and drives a live device of the keyboard families:
// the keyboard page of a view not on screen leaves the inspector of the one on screen alone.
bool isShownKeyboardView(const OVDeviceDisplayWidget &keyboardView)
{
    const OVDeviceDisplayWidget *view = currentViewLookup() ? currentViewLookup()() : nullptr;
    if (view != &keyboardView)
        return false;
    const QPointer<OVDevice> device = view->getCurrentDevice();
    const int family = device ? DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) : 0;
    return family == webKeyboardFamily || family == webKeyboardGroupFamily;
}
}

ViewKeyboardWeb::ViewKeyboardWeb(OVDeviceDisplayWidget &view, ViewKeyboard &keyboard)
    : m_view(view)
    , m_keyboard(keyboard)
{
}

void ViewKeyboardWeb::setWebPageLookup(std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup)
{
    webPageLookup() = std::move(lookup);
}

void ViewKeyboardWeb::setCurrentViewLookup(std::function<OVDeviceDisplayWidget *()> lookup)
{
    currentViewLookup() = std::move(lookup);
}

void ViewKeyboardWeb::setKeycapSkinPictures(std::function<QStringList()> pictures)
{
    keycapSkinPictures() = std::move(pictures);
}

void ViewKeyboardWeb::setInspectorShown(std::function<void(bool)> shown)
{
    inspectorShown() = std::move(shown);
}

bool ViewKeyboardWeb::isWebModeActive() const { return m_webModeActive; }

void ViewKeyboardWeb::updateWebMode(const ProfileInformation &info)
{
    const int family = DeviceDatasheet::getOriginType(m_view.getCurrentDeviceUUID());
    if (family == webKeyboardFamily)
        applyKeyboardWebMode(info);
    else if (family == webKeyboardGroupFamily)
        applyKeyboardGroupPage(info);
}

void ViewKeyboardWeb::applyKeyboardWebMode(const ProfileInformation &info)
{
    OVPages *pages = m_view.getPageWidget();
    if (!info.Name.isEmpty()) {
        m_webModeActive = info.Name == QLatin1String("Keyboard") && isKeyboardProfile(info.profilePath);
    } else if (pages && !pages->getCurrentMainProfilePath().isEmpty()) {
        m_webModeActive = isKeyboardProfile(pages->getCurrentMainProfilePath());
    }
    if (m_webModeActive) {
        // The keyboard draws its own layout: the keys' pictures stay on screen.
        for (OVActionCanvasLabel *key : std::as_const(m_view.getActionCanvasLabelListRef()))
            key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
        QTimer::singleShot(webModeFollowUpMs, &m_view, [this] {
            m_keyboard.sendCommand(webModePacket(true), true);
            m_keyboard.sendCommand(layerPacket(12, 0), false);
        });
        return;
    }
    for (OVActionCanvasLabel *key : std::as_const(m_view.getActionCanvasLabelListRef())) {
        if (key->getController() == QLatin1String("Keypad"))
            key->setSendImageState(OVActionCanvasLabel::SendToDevice);
    }
    m_keyboard.sendCommand(webModePacket(false), true);
    // The keyboard leaves its web layout before the next packet arrives.
    QThread::msleep(webModeOffPauseMs);
}

void ViewKeyboardWeb::applyKeyboardGroupPage(const ProfileInformation &info)
{
    QString name = info.profileName;
    QString path = info.profilePath;
    if (OVPages *pages = m_view.getPageWidget(); name.isEmpty() && pages) {
        name = pages->getCurrentMainProfileName();
        path = pages->getCurrentMainProfilePath();
    }
    const QJsonObject manifest = OVProfileManager::instance()->getProfileData(name, path).manifest.object();
    const QString nameTag = info.NameTag.isEmpty() ? manifest.value(QStringLiteral("NameTag")).toString() : info.NameTag;
    if (manifest.contains(QStringLiteral("IsKeyBoard"))) {
        qsizetype index = groupWebPages().indexOf(nameTag);
        if (index < 0)
            index = groupWebPages().size() - 1;
        QWebSocket *page = webPageLookup() ? webPageLookup()(&m_view) : nullptr;
        OVPluginServer::instance()->sendChangeWebPage(page, int(index));
        m_keyboard.sendCommand(layerPacket(keyboardPagePacketSize, int(index)), true);
    } else {
        m_keyboard.sendCommand(DeviceCommandPacket::make("DIS", keyboardConnectPacketSize), true);
    }
}

bool ViewKeyboardWeb::isSendWeb(const QByteArray &data)
{
    int &count = webFollowUpCount();
    if (count > 0) {
        --count;
        return true;
    }
    count = 0;
    if (reportStartsWith(data, "{\n\t\"size\"", 9)) {
        // "size":<tab><digits>: the transfer's byte count announces the reports that follow.
        const qsizetype colon = data.indexOf(':', 9);
        if (colon < 0 || colon + 2 >= data.size() || data.at(colon + 1) != '\t')
            return false;
        qsizetype end = colon + 2;
        while (end < data.size() && data.at(end) >= '0' && data.at(end) <= '9')
            ++end;
        if (end == colon + 2)
            return false;
        bool fits = false;
        const qint64 bytes = data.mid(colon + 2, end - colon - 2).toInt(&fits);
        const qint64 length = data.size();
        count = int(((fits ? bytes : 0) + length - 1) / length);
        return true;
    }
    return reportStartsWith(data, "rc:", 3) || reportStartsWith(data, "DEVCFG", 6);
}

SibrowproWebWidget *ViewKeyboardWeb::webPage() const { return m_webPage.data(); }
void ViewKeyboardWeb::setWebPage(SibrowproWebWidget *page) { m_webPage = page; }

void ViewKeyboardWeb::showWebPage()
{
    OVPages *pages = m_view.getPageWidget();
    const int family = DeviceDatasheet::getOriginType(m_view.getCurrentDeviceUUID());
    if (!pages || (family != webKeyboardFamily && family != webKeyboardGroupFamily))
        return;
    const QString mainProfile = pages->getCurrentMainProfilePath();
    if (mainProfile.isEmpty())
        return;
    if (!isKeyboardProfile(mainProfile)) {
        showPicture();
        return;
    }
    if (isShownKeyboardView(m_view))
        showInspector(false);
    m_keyboard.setPictureWidened(true);
    if (m_webPage)
        m_webPage->show();
    pages->hide();
    if (auto *keyboard = m_view.findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture")))
        keyboard->hide();
    placeKeyPanel(true);
    updateSkinKeys();
}

void ViewKeyboardWeb::showPicture()
{
    showInspector(true);
    if (OVPages *pages = m_view.getPageWidget())
        pages->setVisible(!Utilities::getUnsupportedPagesDevices().contains(m_view.getCurrentDeviceUUID()));
    if (auto *keyboard = m_view.findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture")))
        keyboard->show();
    placeKeyPanel(false);
    m_keyboard.setPictureWidened(false);
    if (m_webPage)
        m_webPage->hideWidget();
}

void ViewKeyboardWeb::placeKeyPanel(bool onPage)
{
    auto *keyboard = m_view.findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
    auto *panel = m_view.findChild<QWidget *>(QStringLiteral("SibrowKeyPanel"));
    if (!keyboard || !panel)
        return;
    const bool visible = !panel->isHidden();
    QWidget *parent = onPage ? static_cast<QWidget *>(&m_view) : keyboard;
    if (panel->parentWidget() != parent) {
        panel->setParent(parent);
        panel->setVisible(visible);
    }
    if (!onPage) {
        panel->move(keyboard->width() - 198, 40);
        return;
    }
    const auto place = [this, panel] {
        if (panel->parentWidget() == &m_view)
            panel->move(m_view.width() - panel->width() - keyPanelRightMargin, keyPanelTop);
    };
    place();
    panel->raise();
    if (!m_keyPanelFollowsView) {
        QObject::connect(&m_view, &OVDeviceDisplayWidget::sizeChanged, panel, place);
        m_keyPanelFollowsView = true;
    }
}

void ViewKeyboardWeb::updateSkinKeys()
{
    OVPages *pages = m_view.getPageWidget();
    if (!pages)
        return;
    const QString pageFolder = pages->getPages_FilePath();
    if (pageFolder.isEmpty())
        return;
    m_keyboard.rereadKeycapStyle();
    if (!isKeyboardProfile(pages->getCurrentMainProfilePath()))
        return;
    const QList<OVActionCanvasLabel *> keys = m_view.getActionCanvasLabelList();
    const QStringList pictures = keycapSkinPictures() ? keycapSkinPictures()() : QStringList();
    int next = 0;
    for (int i = 0; i < keys.size() && next < int(std::size(navigationKeyCodes)); ++i) {
        OVActionCanvasLabel *key = keys.at(i);
        if (key->objectName() != QLatin1String("SibrowUKnow") || key->getController() != QLatin1String("Keypad"))
            continue;
        key->deleteAction();
        // The n-th skin key shows the style's picture n (none when the style has fewer), copied into
        // the page, where key pictures are read from.
        key->AddActionFromJson(QString(), pageFolder, pictures.value(next), QString(), navigationKeyCodes[next], false);
        key->tryToStopMotionGraphMovie();
        ++next;
    }
}

void ViewKeyboardWeb::keycapStyleChanged()
{
    // The keycap style changed: the keyboard page's skin keys take its pictures.
    if (DeviceDatasheet::getOriginType(m_view.getCurrentDeviceUUID()) == webKeyboardFamily)
        updateSkinKeys();
}

void ViewKeyboardWeb::updateAddPageControl()
{
    OVPages *pages = m_view.getPageWidget();
    if (!pages || !pages->newPageButton)
        return;
    const QString mainProfile = pages->getCurrentMainProfilePath();
    if (!mainProfile.isEmpty())
        pages->newPageButton->setVisible(!isKeyboardProfile(mainProfile));
}

bool ViewKeyboardWeb::addWebRequiredCommand(const QByteArray &command)
{
    if (m_webRequiredCommands.contains(command))
        return true;
    if (m_webRequiredCommands.size() >= OVDeviceDisplayWidget::maxWebRequiredCommands)
        return false;
    m_webRequiredCommands.append(command);
    return true;
}

QList<QByteArray> ViewKeyboardWeb::webRequiredCommands() const { return m_webRequiredCommands; }
