#include "ovdevicedisplaywidget.h"

#include "configfile.h"
#include "devicecommandpacket.h"
#include "devicepictures.h"
#include "imagestruct.h"
#include "keyboardareaview.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "touchstrip.h"
#include "utilities.h"

#include <QDir>
#include <QHash>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int keyDisplayMode = 170;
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

void OVDeviceDisplayWidget::changeMode(int code)
{
    if (code < '1' || code > '3')
        return;
    // The device reported the mode: only the key mode is sent back, and the device is refreshed.
    if (code == '2') {
        if (m_currentDevice && m_displayMode != 3)
            m_currentDevice->addModeChangedCommand('2');
        m_displayMode = 3;
        m_sendingEnabled = true;
        QTimer::singleShot(0, this, &OVDeviceDisplayWidget::refreshDisplay);
        return;
    }
    if (m_currentDevice)
        m_currentDevice->leaveKeyMode();
    m_displayMode = code == '1' ? 2 : 1;
    m_sendingEnabled = false;
}

void OVDeviceDisplayWidget::changeDisplayMode(int mode, int)
{
    const QString key = displayModeKey(m_modelIdentifier);
    if (!key.isEmpty())
        ConfigFile::setValue(key, mode);
    if (mode == keyDisplayMode) {
        refreshDisplay();
        showSkinArea(QPixmap());
        showAllWidgetsForLayout(m_mainRow);
        m_pageFlag = true;
        if (m_pageWidget)
            m_pageWidget->show();
        initPageWidget();
        StartPlayActionCanvasLabelDT();
    } else if (mode == skinDisplayMode || mode == digitDisplayMode) {
        if (m_skinTransferPanel)
            showSkinArea(skinPicture(mode));
        hideAllWidgetsForLayout(m_mainRow);
        m_pageFlag = false;
        if (m_pageWidget)
            m_pageWidget->hide();
        StopActionCanvasLabelDT();
    }
}

QPixmap OVDeviceDisplayWidget::skinPicture(int mode) const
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

void OVDeviceDisplayWidget::showSkinArea(const QPixmap &picture)
{
    const bool shown = !picture.isNull();
    if (m_skinPictureLabel) {
        m_skinPictureLabel->setPixmap(picture);
        m_skinPictureLabel->setVisible(shown);
    }
    if (m_skinTransferPanel)
        m_skinTransferPanel->setVisible(shown);
}

int OVDeviceDisplayWidget::storedDisplayMode() const
{
    return ConfigFile::value(displayModeKey(m_modelIdentifier), keyDisplayMode).toInt();
}

void OVDeviceDisplayWidget::instructModeAfterConnected(int mode)
{
    const QString key = displayModeKey(m_modelIdentifier);
    if (key.isEmpty() || !m_currentDevice)
        return;
    const int used = mode > 0 ? mode : storedDisplayMode();
    QByteArray packet = DeviceCommandPacket::make("MOD", 10);
    packet.append(displayModeCode(used));
    QList<ImageStruct> records{ImageStruct::command(packet)};
    m_currentDevice->sendDataList(records, false);
}

void OVDeviceDisplayWidget::changeYabbetProTouchbarMode(bool on)
{
    Utilities::setTouchBarMode(m_modelIdentifier, m_serialNumber, on);
    if (m_touchStrip)
        m_touchStrip->setImageSending(on);
    if (!on)
        QTimer::singleShot(10, this, [this] { sendClearTouchData(m_currentDevice); });
}

void OVDeviceDisplayWidget::sendClearTouchData(OVDevice *device)
{
    if (!device || !device->isHidDeviceOpen())
        return;
    QMutexLocker locker(&deviceSendLock());
    ImageStruct record = ImageStruct::command(QByteArray::fromHex("43525400004247434C4500FF"));
    device->sendSingleData(record, false);
}

TouchStrip *OVDeviceDisplayWidget::getTouchBarWidget() const { return m_touchStrip; }
void OVDeviceDisplayWidget::setTouchBarWidget(TouchStrip *strip) { m_touchStrip = strip; }
KeyboardAreaView *OVDeviceDisplayWidget::getTovrin75ShowWidget() const { return m_keyboardView; }
void OVDeviceDisplayWidget::setTovrin75ShowWidget(KeyboardAreaView *view) { m_keyboardView = view; }
