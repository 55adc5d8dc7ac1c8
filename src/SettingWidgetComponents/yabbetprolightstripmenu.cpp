#include "yabbetprolightstripmenu.h"

#include "customstyleitemdelegate.h"
#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "ovdevice.h"
#include "settingtext.h"
#include "utilities.h"
#include "yabbetprolightstripmenuimpl.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRecursiveMutex>

namespace {
constexpr int zoneLightFamily = 8;
constexpr int zoneMenuZones = 4;
constexpr int zoneMenuPacket = 64;
constexpr int zoneMenuHeight = 30;

QString zoneButtonStyle(const QColor &colour)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QRecursiveMutex &zoneLock()
{
    static QRecursiveMutex lock;
    return lock;
}
}

QByteArray YabbetProLightStripMenu::Impl::command(zoneMenuPacket, '\0');
QString YabbetProLightStripMenu::Impl::commandDevice;

YabbetProLightStripMenu::Impl::Impl(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts)
    : device(device)
    , prompts(prompts)
{
}

bool YabbetProLightStripMenu::Impl::isDeviceSupport() const
{
    return device && device->isHidDeviceOpen()
           && DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) == zoneLightFamily;
}

void YabbetProLightStripMenu::Impl::updateRgbSelectBtn()
{
    const int zone = zones->currentData().toInt();
    QColor colour(Utilities::getLightColor(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber(), zone));
    if (!colour.isValid() || zone == allZones)
        colour = Qt::black;
    colourButton->setStyleSheet(zoneButtonStyle(colour));
}

void YabbetProLightStripMenu::Impl::sendDeviceLightChange(int zone, const QColor &colour)
{
    if (!isDeviceSupport())
        return;
    OVDevice *target = device;
    const QString key = target->getCurrentDeviceUUID() + target->getSerialNumber();
    if (key != commandDevice) {
        commandDevice = key;
        for (int z = 0; z < zoneMenuZones; ++z) {
            QColor stored(Utilities::getLightColor(target->getCurrentDeviceUUID(), target->getSerialNumber(), z));
            DeviceCommandPacket::setZoneColor(command, z, stored.isValid() ? stored : QColor(Qt::black));
        }
    }
    DeviceCommandPacket::setZoneColor(command, zone, QColor());
    if (!colour.isValid())
        return;
    DeviceCommandPacket::setZoneColor(command, zone, colour);
    const QByteArray packet = command;
    QMutexLocker locker(&zoneLock());
    DeviceCommandPacket::send(target, packet);
}

// Stored under the device object's model and serial, which the packet reads back; the stored
// current device's without one.
void YabbetProLightStripMenu::Impl::applyZone(YabbetProLightStripMenu *menu, int zone, const QColor &colour)
{
    const QString model = device ? device->getCurrentDeviceUUID() : Utilities::getCurrentDevice();
    const QString serial = device ? device->getSerialNumber() : Utilities::getCurrentSerialNumber();
    Utilities::setLightColor(model, serial, colour.name(QColor::HexRgb), zone);
    sendDeviceLightChange(zone, colour);
    emit menu->colorChanged(zone, colour);
}

void YabbetProLightStripMenu::Impl::setupSignals(YabbetProLightStripMenu *menu)
{
    QObject::connect(zones, &QComboBox::currentIndexChanged, menu, [this] { updateRgbSelectBtn(); });
    QObject::connect(colourButton, &QPushButton::clicked, menu, [this, menu] {
        const QColor chosen = prompts->color(nullptr, settingText("SelectColor", QString::fromUtf8("选择颜色")), QColor());
        // A cancelled dialog changes nothing: no zone is turned black.
        if (!chosen.isValid())
            return;
        colourButton->setStyleSheet(zoneButtonStyle(chosen));
        if (!isDeviceSupport())
            return;
        const int zone = zones->currentData().toInt();
        if (zone == allZones) {
            for (int z = 0; z < zoneMenuZones; ++z)
                applyZone(menu, z, chosen);
        } else {
            applyZone(menu, zone, chosen);
        }
    });
    QObject::connect(resetButton, &QPushButton::clicked, menu, [this, menu] {
        colourButton->setStyleSheet(zoneButtonStyle(Qt::black));
        for (int z = 0; z < zoneMenuZones; ++z)
            applyZone(menu, z, Qt::black);
    });
}

YabbetProLightStripMenu::YabbetProLightStripMenu(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_impl(std::make_unique<Impl>(device, prompts))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(zoneMenuHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_impl->label = new QLabel(settingText(QString::fromUtf8("RGB："), QString::fromUtf8("RGB：")), this);
    m_impl->zones = new QComboBox(this);
    m_impl->zones->setObjectName(QStringLiteral("zoneBox"));
    for (int zone = 0; zone < zoneMenuZones; ++zone)
        m_impl->zones->addItem(QString::number(zone + 1), zone);
    m_impl->zones->addItem(QStringLiteral("all"), Impl::allZones);
    m_impl->zones->setItemDelegate(new CustomStyleItemDelegate(m_impl->zones));
    QFile style(QStringLiteral(":/qss/QComboBox.qss"));
    if (style.open(QIODevice::ReadOnly))
        m_impl->zones->setStyleSheet(QString::fromUtf8(style.readAll()));
    m_impl->zones->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_impl->colourButton = new QPushButton(this);
    m_impl->colourButton->setObjectName(QStringLiteral("zoneColourButton"));
    m_impl->resetButton = new QPushButton(settingText("Restore Default", "Restore Default"), this);
    m_impl->resetButton->setObjectName(QStringLiteral("zoneResetButton"));
    m_impl->resetButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_impl->resetButton->setStyleSheet(
        "QPushButton { background-color: rgb(55, 55, 55); border: 1px solid #2980b9; color: white; border-radius: 5px; }"
        "QPushButton:hover { background-color: rgb(80, 80, 80); border: 2px solid #1c6691; }"
        "QPushButton:pressed { background-color: #1f77b4; border: 2px solid #1c6691; }");
    for (QWidget *control : {static_cast<QWidget *>(m_impl->label), static_cast<QWidget *>(m_impl->zones),
                             static_cast<QWidget *>(m_impl->colourButton), static_cast<QWidget *>(m_impl->resetButton)}) {
        control->setFixedHeight(zoneMenuHeight);
        layout->addWidget(control);
    }
    m_impl->setupSignals(this);
}

YabbetProLightStripMenu::~YabbetProLightStripMenu() = default;

void YabbetProLightStripMenu::setVisible(bool)
{
    QWidget::setVisible(false);
}

void YabbetProLightStripMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    hide();
}
