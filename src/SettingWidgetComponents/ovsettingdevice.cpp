/*
 * Builds the settings page of the current device and carries changes made in its rows to storage,
 * to the open device or to both. buildDevicePage creates the page, and the row builders then
 * append to one shared column and wire the controls to slots. The slots use m_currentModel and
 * m_currentSerial as storage keys and m_currentDevice, which may be null, as the live device. The
 * general page has to be built first, since it supplies the style sheet and loads those two keys.
 */
#include "ovsetting.h"

#include "configfile.h"
#include "devicedatasheet.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "specialbrightnessprocess.h"
#include "utilities.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Stored in place of a duration for the last screen-off entry. Being negative, it cannot collide
// with a real number of milliseconds.
constexpr qint64 followSystem = -10087;
// Milliseconds of the screen-off indexes; index 6 never turns the screen off.
const qint64 screenOffTimes[] = {60000, 300000, 900000, 1800000, 3600000, 7200000, 0, followSystem};

bool isKeyboard(const QString &model)
{
    return DeviceDatasheet::getOriginType(model) == OVSetting::keyboardFamily;
}

QLabel *rowLabel(QWidget *row, const QString &text)
{
    auto *label = new QLabel(text, row);
    label->setFixedHeight(30);
    return label;
}

QLabel *valueLabel(QWidget *row)
{
    auto *label = new QLabel(row);
    label->setFixedHeight(30);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QStringList angleItems(const QString &defaultText)
{
    // Position times 90 gives the angle: item 0 is 0 and item 3 is 270. The rotation slots compute
    // with this order.
    return {defaultText, QString::fromUtf8("90°"), QString::fromUtf8("180°"), QString::fromUtf8("270°")};
}
}

void OVSetting::buildDevicePage()
{
    // The copied style sheet includes the general page's button rules, so plain buttons here look
    // the same without styling of their own.
    QWidget *page = makePage(m_pages[General]->styleSheet());
    // Stored before the builders run, because they fetch the page from this entry to parent their
    // rows.
    m_pages[Device] = page;
    QVBoxLayout *column = centredColumn(page);
    buildDeviceIdentityRows(column);
    buildDeviceOptionRows(column);
    buildVirtualDeviceRows(column);
    column->addStretch();
}

// Whether a box is restored before or after its connect matters throughout: set before, it writes
// nothing; set after, it runs its own slot.
void OVSetting::buildDeviceIdentityRows(QVBoxLayout *column)
{
    QWidget *page = m_pages[Device];

    QWidget *serial = row(page, column, "serial");
    // Created ahead of its caption but added after it; the order of addWidget, not of creation,
    // decides the place in the row.
    m_serialValue = valueLabel(serial);
    serial->layout()->addWidget(rowLabel(serial, text("SerialNumber_", "序列号：")));
    // The cast is unchecked, so row() has to supply a QHBoxLayout. It is needed because
    // QLayout::addWidget takes no stretch factor.
    static_cast<QHBoxLayout *>(serial->layout())->addWidget(m_serialValue, 1);

    QWidget *firmware = row(page, column, "firmware");
    auto *firmwareLayout = static_cast<QHBoxLayout *>(firmware->layout());
    m_firmwareValue = valueLabel(firmware);
    firmwareLayout->addWidget(rowLabel(firmware, text("FirmwareVersion_", "固件版本：")));
    firmwareLayout->addWidget(m_firmwareValue, 2);
    m_updateFirmwareButton = new QPushButton(text("UpdateFirmware", "更新固件"), firmware);
    m_updateFirmwareButton->setObjectName("updateFirmwareButton");
    m_updateFirmwareButton->setFixedHeight(30);
    firmwareLayout->addWidget(m_updateFirmwareButton, 1);
    auto *tutorial = new QPushButton(text("CheckOutTutorial", "查看教程"), firmware);
    tutorial->setFixedHeight(30);
    const QString forum = OVCoreConfiguration::getForumUrl();
    // Without a forum address the link would be a bare path, so the button stays hidden.
    tutorial->setVisible(!forum.isEmpty());
    // The lambda keeps its own copy of the address, because the local string is gone by the time
    // of a click.
    connect(tutorial, &QPushButton::clicked, this,
            [forum] { Utilities::openWebUrl(forum + "/forum.php?mod=viewthread&tid=22&extra="); });
    firmwareLayout->addWidget(tutorial, 1);

    QWidget *rotate = row(page, column, "rotate");
    m_rotateBox = new QComboBox(rotate);
    // Filling an empty combo box selects item 0 and emits the change, so the items go in before
    // the slot is connected.
    m_rotateBox->addItems(angleItems(text("Default", "默认")));
    m_rotateBox->setObjectName("rotateBox");
    styleComboBox(m_rotateBox, 10);
    const int angle = Utilities::getRotationAngle();
    // Inverse of onRotateAngleChanged: 270 gives item 3 and 90 gives item 1. An angle outside
    // these three steps, such as 45, shows as Default.
    m_rotateBox->setCurrentIndex(angle == 270 ? 3 : angle == 180 ? 2 : angle == 90 ? 1 : 0);
    connect(m_rotateBox, &QComboBox::currentIndexChanged, this, &OVSetting::onRotateAngleChanged);
    rotate->layout()->addWidget(rowLabel(rotate, text("Rotate", "旋转：")));
    static_cast<QHBoxLayout *>(rotate->layout())->addWidget(m_rotateBox, 1);

    QWidget *os = row(page, column, "os");
    m_osBox = new QComboBox(os);
    m_osBox->addItems({"Windows", "Mac"});
    styleComboBox(m_osBox, 10);
    // Set ahead of the connect, so showing the stored system neither saves it again nor emits
    // sigOSComboxIndexChanged.
    m_osBox->setCurrentIndex(keyboardOsIndex());
    connect(m_osBox, &QComboBox::currentIndexChanged, this, &OVSetting::onSibrowProOsComboChanged);
    os->layout()->addWidget(rowLabel(os, text("OSTips", "运行系统：")));
    static_cast<QHBoxLayout *>(os->layout())->addWidget(m_osBox, 1);

    QWidget *toggle = row(page, column, "toggleSwitch");
    m_toggleSwitchBox = new QComboBox(toggle);
    m_toggleSwitchBox->addItems({text("ToggleSwitch_0", "Left scene & right page"),
                                 text("ToggleSwitch_1", "Left page & right scene")});
    styleComboBox(m_toggleSwitchBox, 10);
    // Also runs during the restore below: a stored true moves the box from 0 to 1 and is written
    // back unchanged, while a stored false leaves it at 0 and emits nothing. The index test keeps
    // out -1.
    connect(m_toggleSwitchBox, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index == 0 || index == 1)
            Utilities::setTeskarToggleSwitch(index == 1);
    });
    m_toggleSwitchBox->setCurrentIndex(Utilities::getTeskarToggleSwitch() ? 1 : 0);
    toggle->layout()->addWidget(rowLabel(toggle, text("ToggleSwitchSettings_", "拨码设置切换：")));
    static_cast<QHBoxLayout *>(toggle->layout())->addWidget(m_toggleSwitchBox, 1);

    // Entry n labels screenOffTimes[n], so both lists have to keep the same order and length:
    // 1Hour sits at index 4, as does 3600000.
    const struct
    {
        const char *key;
        const char *fallback;
    } durations[] = {{"1Minute", "1分钟"},  {"5Minute", "5分钟"}, {"15Minute", "15分钟"}, {"30Minute", "30分钟"},
                     {"1Hour", "1小时"},    {"2Hour", "2小时"},   {"Never", "从不"},      {"FollowSystem", "跟随系统"}};
    QWidget *screenOff = row(page, column, "screenOff");
    m_screenOffBox = new QComboBox(screenOff);
    for (const auto &duration : durations)
        m_screenOffBox->addItem(text(duration.key, QString::fromUtf8(duration.fallback)));
    m_screenOffBox->setObjectName("screenOffBox");
    styleComboBox(m_screenOffBox, 10);
    screenOff->layout()->addWidget(rowLabel(screenOff, text("AutomaticScreenOff_", "自动熄屏：")));
    static_cast<QHBoxLayout *>(screenOff->layout())->addWidget(m_screenOffBox, 1);
    // The first index is chosen with signals blocked: opening the window writes nothing.
    {
        const QSignalBlocker blocker(m_screenOffBox);
        m_screenOffBox->setCurrentIndex(getDefaultScreenOffTimeIndex());
    }
    connect(m_screenOffBox, &QComboBox::currentIndexChanged, this, &OVSetting::onScreenOffIndexChanged);

    QWidget *screenOff2 = row(page, column, "screenOff2");
    m_screenOffBox2 = new QComboBox(screenOff2);
    m_screenOffBox2->addItems(
        {text("1Minute", "1分钟"), text("5Minute", "5分钟"), text("10Minute", "10分钟")});
    styleComboBox(m_screenOffBox2, 10);
    connect(m_screenOffBox2, &QComboBox::currentIndexChanged, this, &OVSetting::onScreenOffIndexChanged);
    screenOff2->layout()->addWidget(rowLabel(screenOff2, text("AutomaticScreenOff_", "自动熄屏：")));
    static_cast<QHBoxLayout *>(screenOff2->layout())->addWidget(m_screenOffBox2, 1);
    screenOff2->hide();

    QWidget *deviceRotate = row(page, column, "deviceRotate");
    m_deviceRotateBox = new QComboBox(deviceRotate);
    m_deviceRotateBox->addItems(angleItems(text("Default", "默认")));
    m_deviceRotateBox->setObjectName("deviceRotateBox");
    styleComboBox(m_deviceRotateBox, 10);
    // Clears the selection that addItems made. From -1, any pick counts as a change, Default
    // included, so the slot hears of it.
    m_deviceRotateBox->setCurrentIndex(-1);
    connect(m_deviceRotateBox, &QComboBox::currentIndexChanged, this, &OVSetting::onDeviceRotateChanged);
    deviceRotate->layout()->addWidget(rowLabel(deviceRotate, text("Rotate_", "旋转：")));
    static_cast<QHBoxLayout *>(deviceRotate->layout())->addWidget(m_deviceRotateBox, 1);

    QWidget *brightness = row(page, column, "brightness");
    QLabel *brightnessLabel = rowLabel(brightness, text("Brightness_", "亮度："));
    brightnessLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_brightnessSlider = makeSlider(brightness, 0, 100);
    m_brightnessSlider->setObjectName("brightnessSlider");
    // Fits the slider to the model before valueChanged is connected, so a value moved by the new
    // range is not taken for the user's choice.
    updateDeviceBrightDisplay(m_currentModel, m_currentSerial);
    connect(m_brightnessSlider, &QSlider::valueChanged, this, &OVSetting::onBrightnessChanged);
    brightness->layout()->addWidget(brightnessLabel);
    static_cast<QHBoxLayout *>(brightness->layout())->addWidget(m_brightnessSlider, 1);
}

// setRange moves a value that lies outside the new limits and then emits valueChanged: a slider at
// 90 drops to 70 for Kestor6. Once the slot is connected, that value goes on to
// onBrightnessChanged, so a caller that only wants new limits has to block signals.
void OVSetting::updateDeviceBrightDisplay(const QString &model, const QString &)
{
    static const QStringList kestor = {"Kestor6", "Kestor6D", "Kestor6-Pro"};
    if (kestor.contains(model))
        m_brightnessSlider->setRange(15, 70);
    else
        m_brightnessSlider->setRange(0, SpecialBrightnessProcess::MaximumKeyBrightness(model));
}

qint64 OVSetting::getScreenOffTime(int index) const
{
    if (isKeyboard(m_currentModel))
        return 0;
    // The table has eight entries; an index outside it, such as the -1 of an empty selection,
    // counts as following the system.
    if (index < 0 || index > 7)
        return followSystem;
    return screenOffTimes[index];
}

int OVSetting::getDefaultScreenOffTimeIndex() const
{
    const qint64 stored = Utilities::getScreenOffTime(m_currentModel, m_currentSerial);
    if (isKeyboard(m_currentModel))
        return stored == 60000 ? 0 : stored == 300000 ? 1 : 2;
    // The search stops before index 7, because that is also the answer for a value that is not in
    // the table: 900000 gives 2, while -10087 and 600000 both give 7.
    for (int index = 0; index < 7; ++index) {
        if (screenOffTimes[index] == stored)
            return index;
    }
    return 7;
}

void OVSetting::onScreenOffIndexChanged(int index)
{
    // A combo box reports -1 when it loses its selection; nothing is stored for that.
    if (index < 0)
        return;
    const qint64 value = getScreenOffTime(index);
    // Saved by model and serial even with no device attached; the next call passes the value on to
    // the device if there is one.
    Utilities::saveScreenOffTime(m_currentModel, value, m_currentSerial);
    onScreenOffTimeChanged(value);
}

void OVSetting::onScreenOffTimeChanged(qint64 ms)
{
    // The narrowing to int loses nothing for the table's values: the greatest is 7200000, and the
    // negative marker fits too.
    if (m_currentDevice && !isKeyboard(m_currentDevice->getCurrentDeviceUUID()))
        m_currentDevice->setScreenOffTime(int(ms));
}

// Stores a single angle without a device key, unlike onDeviceRotateChanged. Item 2 gives 180; item
// 0 and an empty selection both give 0.
void OVSetting::onRotateAngleChanged(int index)
{
    Utilities::saveRotationAngle(index >= 1 && index <= 3 ? 90 * index : 0);
    emit sigDisplayAngleChanged(m_currentDevice);
}

void OVSetting::onDeviceRotateChanged(int index)
{
    // Without this test an empty selection would be stored as -90.
    if (index < 0)
        return;
    Utilities::saveRotationAngleDevice(m_currentModel, m_currentSerial, 90 * index);
    // The angle is saved by key, so no device need be attached, and a receiver has to expect a
    // null pointer here.
    emit sigDisplayAngleChanged(m_currentDevice);
}

int OVSetting::keyboardOsIndex()
{
    // The fallback 1 is the position of Mac in the box.
    return ConfigFile::value("sibrow/osCombox", 1).toInt();
}

void OVSetting::onSibrowProOsComboChanged(int index)
{
    // Saved before the signal, so a receiver that calls keyboardOsIndex gets the new index.
    ConfigFile::setValue("sibrow/osCombox", index);
    emit sigOSComboxIndexChanged(index, false);
}

void OVSetting::onBrightnessChanged(int value)
{
    emit sigPrintLog("666666666666666667  " + QString::number(value));
    // Device and storage are skipped while there is no device, but the display signal below goes
    // out either way.
    if (m_currentDevice) {
        m_currentDevice->setBrightness(value, false);
        Utilities::saveDeviceBrightness(m_currentDevice->getCurrentDeviceUUID(), value,
                                        m_currentDevice->getSerialNumber());
    }
    emit sigUpdateDeviceBrightnessDisplay();
}
