#include "viewmodes.h"

#include "configfile.h"
#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "devicepicturebuilder.h"
#include "devicepictures.h"
#include "deviceviewmodels.h"
#include "firmwareflag.h"
#include "imagestruct.h"
#include "mediauploadrules.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "utilities.h"

#include <QAbstractButton>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int keyDisplayMode = 170;
constexpr int boardFamily = 5;

std::function<void(bool)> &boardPictureShown()
{
    static std::function<void(bool)> shown;
    return shown;
}

// Tells the inspector, for a selected device of the board family.
void showBoardPicture(bool board)
{
    if (boardPictureShown() && DeviceDatasheet::getOriginType(Utilities::getCurrentDevice()) == boardFamily)
        boardPictureShown()(board);
}
constexpr int skinDisplayMode = 187;
constexpr int digitDisplayMode = 204;

// The settings key that keeps a Gorvat model's display mode; empty for other models.
QString displayModeKey(const QString &model)
{
    static const QHash<QString, QString> keys{
        {"Vandrel", "Vandrel"},
        {"OV16GorvatV25", "OV16"},
        {"Qeltra-Gorvat", "Gorvat"},
        {"Tavrik Noltic", "Noltic"},
        {"Dramvel-553", "Dramvel553Gorvat"},
        {"kelvornGorvat", "kelvornGorvat"},
        {"HalbrennS1", "HalbrennS1"},
        {"Qeltra-GorvatE", "GorvatE"},
        {"NIMBREL_TM_CPGorvat", "NIMBREL_TM_CPGorvat"},
        {"kelvornGorvatR", "kelvornGorvatR"},
        {"kelvornGorvatE", "kelvornGorvatE"},
        {"ZorbelNEO", "ZorbelNEO"},
        {"Brennic2", "Brennic2"},
        {"PlaskirGorvat", "Plaskir"},
    };
    const auto found = keys.constFind(model);
    return found == keys.constEnd() ? QString() : *found + QStringLiteral("/actionLocation");
}

// The models whose animated keys stop while the screensaver or animated-picture mode is shown.
bool animatesKeys(const QString &model)
{
    static const QStringList named{QStringLiteral("QuandrelD3"), QStringLiteral("Dasvin"), QStringLiteral("PLENVARDevice"),
                                   QStringLiteral("FellorinPlayDeck")};
    if (named.contains(model))
        return true;
    return hasNewVizezoFirmware() && DeviceDatasheet::getCustomUUIDsForType(3).contains(model);
}

// The device's code for a display mode: '3' keys, '1' skin pictures, '2' digit pictures, else the low byte.
char displayModeCode(int mode)
{
    switch (mode) {
    case keyDisplayMode:
        return '3';
    case skinDisplayMode:
        return '1';
    case digitDisplayMode:
        return '2';
    default:
        return char(mode & 0xff);
    }
}
}

ViewModes::ViewModes(OVDeviceDisplayWidget &view) : m_view(view) {}

void ViewModes::setModeButtons(QAbstractButton *screensaver, QAbstractButton *keys, QAbstractButton *gif)
{
    m_screensaverModeButton = screensaver;
    m_keyModeButton = keys;
    m_gifModeButton = gif;
    for (QAbstractButton *button : {screensaver, keys, gif}) {
        if (button)
            QObject::connect(button, &QAbstractButton::toggled, &m_view, &OVDeviceDisplayWidget::onModeChanged);
    }
}

void ViewModes::changeMode(int code)
{
    QAbstractButton *button = code == '1' ? m_screensaverModeButton.data()
                            : code == '2' ? m_keyModeButton.data()
                            : code == '3' ? m_gifModeButton.data()
                                          : nullptr;
    // The device chose the mode: its toggle switches the picture without telling the device. A button
    // already checked toggles nothing, and the next choice of the user is sent as usual; the key mode
    // still gets every key again.
    if (!button)
        return;
    if (button->isChecked()) {
        if (code == '2')
            QTimer::singleShot(0, &m_view, &OVDeviceDisplayWidget::refreshDisplay);
        return;
    }
    m_modeFlag = false;
    button->setChecked(true);
}

void ViewModes::onModeChanged(QObject *button, bool clicked)
{
    const bool keyMode = button && button == m_keyModeButton;
    const bool screensaverMode = button && button == m_screensaverModeButton;
    const bool gifMode = button && button == m_gifModeButton;
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    const QString model = device ? device->getCurrentDeviceUUID() : QString();
    if (animatesKeys(model)) {
        if (keyMode) {
            m_view.StartPlayActionCanvasLabelDT();
            m_view.StartActionCanvasLabelLB();
        } else {
            m_view.StopActionCanvasLabelDT();
            m_view.StopActionCanvasLabelLB();
        }
    }
    QMutexLocker locker(&m_modeMutex);
    if (!clicked)
        return;
    const bool plenvar = DeviceDatasheet::getOriginType(m_view.getCurrentDeviceUUID()) == MediaUploadRules::plenvarFamily;
    QWidget *keys = m_view.findChild<QWidget *>(QLatin1String(DevicePictureBuilder::keyPanelName));
    QWidget *saver = m_view.findChild<QWidget *>(QLatin1String(DevicePictureBuilder::screensaverAreaName));
    QWidget *gif = plenvar ? nullptr : m_view.findChild<QWidget *>(QLatin1String(DevicePictureBuilder::gifAreaName));
    const auto setVisible = [](QWidget *part, bool visible) {
        if (part)
            part->setVisible(visible);
    };
    // The area shown instead of the keys keeps the picture at least as large as they are, and never
    // smaller than what it holds: a smaller minimum lets the row squeeze its parts over each other.
    const auto takeKeysPlace = [keys](QWidget *area) {
        if (!keys || !area)
            return;
        const QSize place = keys->size().expandedTo(area->minimumSizeHint());
        if (area->minimumSize() != place)
            area->setMinimumSize(place);
    };
    const auto leaveKeyMode = [&](char code, int mode) {
        m_view.resetActionCanvasLabelClickState();
        m_sendingEnabled = false;
        emit m_view.sigStopAudioPlay();
        if (device)
            device->leaveKeyMode();
        if (m_modeFlag) {
            if (device)
                device->addModeChangedCommand(quint8(code));
        } else {
            m_modeFlag = true;
        }
        m_displayMode = mode;
    };
    if (screensaverMode && m_displayMode != 2) {
        leaveKeyMode('1', 2);
        takeKeysPlace(saver);
        setVisible(keys, false);
        setVisible(gif, false);
        setVisible(saver, true);
    } else if (gifMode && m_displayMode != 1) {
        leaveKeyMode('3', 1);
        takeKeysPlace(gif);
        setVisible(keys, false);
        setVisible(saver, false);
        setVisible(gif, true);
    } else if (keyMode && m_displayMode != 3) {
        const bool told = m_modeFlag;
        if (m_modeFlag) {
            if (device)
                device->addModeChangedCommand('2');
        } else {
            m_modeFlag = true;
        }
        m_displayMode = 3;
        m_sendingEnabled = true;
        setVisible(saver, false);
        setVisible(gif, false);
        setVisible(keys, true);
        // A mode the device reported is answered with the key mode all the same, then every key.
        if (device && !told)
            device->addModeChangedCommand('2');
        QTimer::singleShot(0, &m_view, &OVDeviceDisplayWidget::refreshDisplay);
    }
}

bool ViewModes::enterKeyModeForRefresh(QMutexLocker<QRecursiveMutex> &locker)
{
    // Keys show in key mode only: checking its button tells the device, and refreshes then.
    if (m_keyModeButton && !m_keyModeButton->isChecked()) {
        m_modeFlag = true;
        locker.unlock();
        m_keyModeButton->setChecked(true);
        return false;
    }
    if (const QPointer<OVDevice> device = m_view.getCurrentDevice(); device && m_displayMode != 3) {
        device->addModeChangedCommand('2');
        m_displayMode = 3;
    }
    m_sendingEnabled = true;
    return true;
}

bool ViewModes::canSendData() const { return m_displayMode == 3 && m_sendingEnabled; }

bool ViewModes::showsKeys() const { return m_displayMode == 3; }

bool ViewModes::isPlenvarKeyMode() const
{
    return DeviceDatasheet::getOriginType(m_view.getCurrentDeviceUUID()) == MediaUploadRules::plenvarFamily
           && showsKeys();
}

void ViewModes::showKeyPanel()
{
    if (!DeviceViewModels::isModeCheck(m_view.getCurrentDeviceUUID()))
        return;
    if (auto *keys = m_view.findChild<QWidget *>(QLatin1String(DevicePictureBuilder::keyPanelName)))
        keys->show();
    if (auto *saver = m_view.findChild<QWidget *>(QLatin1String(DevicePictureBuilder::screensaverAreaName)))
        saver->hide();
    // The PLENVAR family has no animated-picture area.
    if (DeviceDatasheet::getOriginType(m_view.getCurrentDeviceUUID()) == 13)
        return;
    if (auto *gif = m_view.findChild<QWidget *>(QLatin1String(DevicePictureBuilder::gifAreaName)))
        gif->hide();
}

void ViewModes::setBoardPictureShown(std::function<void(bool)> shown)
{
    boardPictureShown() = std::move(shown);
}

void ViewModes::changeDisplayMode(int mode)
{
    const QString key = displayModeKey(m_view.getCurrentDeviceUUID());
    if (!key.isEmpty())
        ConfigFile::setValue(key, mode);
    if (mode == keyDisplayMode || mode == skinDisplayMode || mode == digitDisplayMode)
        m_pictureMode = mode;
    if (mode == keyDisplayMode) {
        m_view.refreshDisplay();
        showSkinArea(QPixmap());
        OVDeviceDisplayWidget::showAllWidgetsForLayout(m_pictureRow);
        if (OVPages *pages = m_view.getPageWidget())
            pages->show();
        m_view.initPageWidget();
        showBoardPicture(false);
        m_view.StartPlayActionCanvasLabelDT();
    } else if (mode == skinDisplayMode || mode == digitDisplayMode) {
        if (m_skinTransferPanel)
            showSkinArea(skinPicture(mode));
        OVDeviceDisplayWidget::hideAllWidgetsForLayout(m_pictureRow);
        if (OVPages *pages = m_view.getPageWidget())
            pages->hide();
        showBoardPicture(true);
        m_view.StopActionCanvasLabelDT();
    }
}

bool ViewModes::showsPageBar() const { return m_pictureMode.load() == keyDisplayMode; }

void ViewModes::setPictureRow(QLayout *row) { m_pictureRow = row; }

void ViewModes::setSkinArea(QLabel *picture, QWidget *panel)
{
    m_skinPictureLabel = picture;
    m_skinTransferPanel = panel;
}

QWidget *ViewModes::skinTransferPanel() const { return m_skinTransferPanel; }

void ViewModes::deleteSkinTransferPanel()
{
    delete m_skinTransferPanel;
    m_skinTransferPanel = nullptr;
}

QPixmap ViewModes::skinPicture(int mode) const
{
    // The skin pack chosen in the transfer panel, else the built-in picture of the mode.
    const QString name = m_skinTransferPanel ? m_skinTransferPanel->property("skinPackName").toString() : QString();
    const int index = m_skinTransferPanel ? qMax(0, m_skinTransferPanel->property("skinIndex").toInt()) : 0;
    const QString folder = QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/keycap/" + name + "/Keycap Skin");
    const QSize size(288, 352);
    if (!name.isEmpty() && QDir(folder).exists())
        return DevicePictures::pixmap(folder + (mode == skinDisplayMode ? "/0.png" : "/0_0.png"), size);
    const QString builtIn = mode == skinDisplayMode ? QStringLiteral(":/images/Gorvat_vediv-ca/vediv%1.png")
                                                    : QStringLiteral(":/images/Gorvat_vediv-dig/vediv%1.png");
    return DevicePictures::pixmap(builtIn.arg(index + 1), size);
}

void ViewModes::showSkinArea(const QPixmap &picture)
{
    const bool shown = !picture.isNull();
    if (m_skinPictureLabel) {
        m_skinPictureLabel->setPixmap(picture);
        m_skinPictureLabel->setVisible(shown);
    }
    if (m_skinTransferPanel)
        m_skinTransferPanel->setVisible(shown);
}

int ViewModes::pictureMode() const
{
    return m_pictureMode.load();
}

void ViewModes::showSkinPreview(const QPixmap &picture)
{
    if (m_skinPictureLabel)
        m_skinPictureLabel->setPixmap(picture);
}

int ViewModes::storedDisplayMode() const
{
    return ConfigFile::value(displayModeKey(m_view.getCurrentDeviceUUID()), keyDisplayMode).toInt();
}

void ViewModes::instructModeAfterConnected(int mode)
{
    const QString key = displayModeKey(m_view.getCurrentDeviceUUID());
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    if (key.isEmpty() || !device)
        return;
    const int used = mode > 0 ? mode : storedDisplayMode();
    QByteArray packet = DeviceCommandPacket::make("MOD", 10);
    packet.append(displayModeCode(used));
    QList<ImageStruct> records{ImageStruct::command(packet)};
    device->sendDataList(records, false);
}

void ViewModes::onShowTransferMode(int mode)
{
    m_transferMode = mode;
    QByteArray packet = DeviceCommandPacket::make("fix", 11);
    if (mode != 0) {
        m_view.startPlayImages(true);
        packet[10] = 0;
        // A device just connected over USB gets its whole display first.
        if (OVDeviceDisplayWidget::usbConnected)
            return;
    } else {
        m_view.startPlayImages(false);
        packet[10] = 1;
    }
    DeviceCommandPacket::send(m_view.getCurrentDevice(), packet);
}

int ViewModes::transferMode() const { return m_transferMode; }
