/*
 * Builds the option rows of the device page, among them light, sensitivity, calibration, action
 * ring and vibration, and handles what the user does in them. Slots that talk to the hardware
 * check m_currentDevice, send a command packet and then store the value. Light mode and vibration
 * are stored without a device key and are sent only to devices of the light family. Rotary
 * sensitivity and ring position first travel through the class's own signals, which other objects
 * can listen to as well. m_pages[Device] has to be set before the rows are built.
 */
#include "ovsetting.h"

#include "coordinatesinfowidget.h"
#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// False for a null device, so the slots that call it need no null check of their own.
bool isLightFamily(OVDevice *device)
{
    return device && DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) == OVSetting::lightFamily;
}

QLabel *optionLabel(QWidget *row, const QString &text)
{
    auto *label = new QLabel(text, row);
    label->setFixedHeight(30);
    return label;
}

// The state is set before a caller can connect to the box, so the initial value runs no slot.
QCheckBox *smallCheckBox(QWidget *parent, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, parent);
    QFont font = box->font();
    font.setPointSize(9);
    box->setFont(font);
    box->setStyleSheet("QCheckBox { color: white; spacing: 6px;  }");
    box->setChecked(checked);
    return box;
}

// The control gets stretch factor 1 and the label 0, so spare width goes to the control. The row
// must hold a QHBoxLayout, as the cast does not check it.
void addToRow(QWidget *row, QWidget *label, QWidget *control)
{
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    layout->addWidget(label);
    layout->addWidget(control, 1);
}
}

// The light control, touch and vibration rows are created and then hidden rather than left out, so
// their member pointers are valid while the rows are not on show.
void OVSetting::buildDeviceOptionRows(QVBoxLayout *column)
{
    QWidget *page = m_pages[Device];

    QWidget *light = row(page, column, "lightBrightness");
    QLabel *lightLabel = optionLabel(light, text("LightBrightness_", "灯光亮度："));
    lightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lightBrightnessSlider = makeSlider(light, 0, 60);
    // The limits are handed to makeSlider before this connect, so setting them sends nothing to a
    // device.
    connect(m_lightBrightnessSlider, &QSlider::valueChanged, this, &OVSetting::onLightBrightnessChanged);
    addToRow(light, lightLabel, m_lightBrightnessSlider);
    buildLightStripRows(column);

    QWidget *lightControl = row(page, column, "lightControl");
    m_lightControlBox = new QComboBox(lightControl);
    m_lightControlBox->addItems({text("LightOn", "常亮"), text("FollowSoftware", "跟随软件")});
    m_lightControlBox->setObjectName("lightControlBox");
    styleComboBox(m_lightControlBox, 10);
    connect(m_lightControlBox, &QComboBox::currentIndexChanged, this, &OVSetting::onLightControlChanged);
    // The slot is already connected, so a stored mode other than 0 runs onLightControlChanged
    // here. With a light device current, it sends the mode and stores the same value again;
    // otherwise it returns at once.
    m_lightControlBox->setCurrentIndex(Utilities::getLightControlMode());
    addToRow(lightControl, optionLabel(lightControl, text("lightControl", "灯光控制")), m_lightControlBox);
    lightControl->hide();

    QWidget *sensitivity = row(page, column, "sensitivity");
    m_sensitivityBox = new QComboBox(sensitivity);
    m_sensitivityBox->addItems({text("ExtremelyHigh", "极高"), text("High", "高"), text("Medium", "中"),
                                text("Low", "低"), text("ExtremelyLow", "极低")});
    m_sensitivityBox->setObjectName("sensitivityBox");
    styleComboBox(m_sensitivityBox, 10);
    // Only a starting position, chosen before the connect so that no sensitivity is sent or
    // stored.
    m_sensitivityBox->setCurrentIndex(0);
    connect(m_sensitivityBox, &QComboBox::currentIndexChanged, this, &OVSetting::onSensitivityChanged);
    // This text has no colon of its own, unlike the other captions with one in their text, so
    // LanguageUtilities supplies it.
    addToRow(sensitivity, optionLabel(sensitivity, text("KeySensitivity", "按键灵敏度") + LanguageUtilities::instance()->colon()),
             m_sensitivityBox);

    QWidget *calibrate = row(page, column, "calibrate");
    m_calibrateButton = new QPushButton(text("CalibrateButton", "按键磁场校准"), calibrate);
    m_calibrateButton->setFixedHeight(30);
    connect(m_calibrateButton, &QPushButton::clicked, this, &OVSetting::onCalibrateClicked);
    calibrate->layout()->addWidget(m_calibrateButton);

    QWidget *wheel = row(page, column, "wheelSensitivity", 11);
    m_wheelSlider = makeSlider(wheel, 15, 24);
    // The second argument tells the two sliders apart: 1 for the wheel, 2 for the dial. A wheel
    // moved to 20 emits (20, 1), and setDeviceRotaSensitivity stores 20 under kind 1.
    connect(m_wheelSlider, &QSlider::valueChanged, this, [this](int value) { emit sigDeviceRotaSensitivity(value, 1); });
    addToRow(wheel, optionLabel(wheel, text("RotarySensitivity_", "滚轮灵敏度: ")), m_wheelSlider);

    QWidget *dial = row(page, column, "dialSensitivity", 11);
    m_dialSlider = makeSlider(dial, 15, 40);
    connect(m_dialSlider, &QSlider::valueChanged, this, [this](int value) { emit sigDeviceRotaSensitivity(value, 2); });
    addToRow(dial, optionLabel(dial, text("RotarySensitivity_", "转盘灵敏度: ")), m_dialSlider);
    // One connection serves both sliders; repeating it for the wheel and the dial would store each
    // value twice.
    connect(this, &OVSetting::sigDeviceRotaSensitivity, this, &OVSetting::setDeviceRotaSensitivity);

    QWidget *ring = row(page, column, "actionRing", 11);
    // Radio buttons with the same parent exclude each other by default, so sharing the ring row
    // replaces a button group.
    m_followMouseRadio = new QRadioButton(text("FollowingTheMouse_", "跟随光标"), ring);
    m_fixedRadio = new QRadioButton(text("FixedCoordinates_", "固定坐标"), ring);
    for (QRadioButton *radio : {m_followMouseRadio, m_fixedRadio}) {
        radio->setStyleSheet("QRadioButton { color: white; }");
        ring->layout()->addWidget(radio);
    }
    // Placed in the column below the ring row rather than inside it, so it can be shown and hidden
    // by itself.
    m_coordinates = new CoordinatesInfoWidget(page);
    m_coordinates->hide();
    column->addWidget(m_coordinates);
    // clicked comes from the user or from click(), not from setChecked, so code can select a
    // button to show a state without storing a position.
    connect(m_followMouseRadio, &QRadioButton::clicked, this, [this](bool checked) {
        if (!checked)
            return;
        m_coordinates->hide();
        // (-1, -1) stands for following the mouse. It takes the same path as a real point and so
        // replaces the stored one.
        emit sigActionRingShowPos(QPoint(-1, -1));
    });
    connect(m_fixedRadio, &QRadioButton::clicked, this, [this](bool checked) {
        if (!checked) {
            m_coordinates->hide();
            return;
        }
        // The stored point is loaded before the widget appears. This handler emits no position
        // itself; that is left to the widget's sigPoint.
        m_coordinates->SetPoint(Utilities::getDevicePoint(m_currentModel, m_currentSerial));
        m_coordinates->show();
    });
    // A point from the widget leaves as sigActionRingShowPos, and the next connection hands it to
    // onActionRingPosition. Both radio choices are thus stored in one place.
    connect(m_coordinates, &CoordinatesInfoWidget::sigPoint, this, &OVSetting::sigActionRingShowPos);
    connect(this, &OVSetting::sigActionRingShowPos, this, &OVSetting::onActionRingPosition);

    QWidget *largeIcons = row(page, column, "largeIcons");
    m_largeIconBox = new QCheckBox(text("LargeIcons", "大图标"), largeIcons);
    m_largeIconBox->setToolTip(text("LargeIconsToolTips", "此设置是用于兼容旧版设备"));
    m_largeIconBox->setStyleSheet("QCheckBox { color: white; } QCheckBox::indicator { width: 18px; height: 18px; }"
                                  " QCheckBox:focus { outline: none; }");
    m_largeIconBox->setChecked(Utilities::useLargeIcon());
    // As with the radio buttons, a later setChecked would neither save the flag nor refresh the
    // device.
    connect(m_largeIconBox, &QCheckBox::clicked, this, &OVSetting::clickLargeIconCheckBox);
    largeIcons->layout()->addWidget(m_largeIconBox);

    QWidget *logo = row(page, column, "logo");
    m_logoButton = new QPushButton(text("ChangeLogo", "更换开机Logo"), logo);
    m_logoButton->setObjectName("logoButton");
    m_logoButton->setFixedHeight(30);
    connect(m_logoButton, &QPushButton::clicked, this, &OVSetting::changedLogo);
    logo->layout()->addWidget(m_logoButton);

    QWidget *touch = row(page, column, "touch");
    m_touchSlideBox = smallCheckBox(touch, text("TouchSlide", "触摸滑动"), Utilities::isTouchSlide());
    m_touchClickBox = smallCheckBox(touch, text("TouchClick", "触摸点击"), Utilities::isTouchClick());
    touch->layout()->addWidget(m_touchSlideBox);
    touch->layout()->addWidget(m_touchClickBox);
    touch->hide();

    QWidget *vibration = row(page, column, "vibration");
    m_vibrationBox = smallCheckBox(vibration, text("EnableVibration", "开启震动"), false);
    m_vibrationBox->setObjectName("vibrationBox");
    connect(m_vibrationBox, &QCheckBox::toggled, this, &OVSetting::onVibrationToggled);
    // The box starts unchecked, so a single click turns it on. toggled then runs
    // onVibrationToggled, which sends the stored choice if a light device is current.
    if (Utilities::getEnableVibration())
        m_vibrationBox->click();
    vibration->layout()->addWidget(m_vibrationBox);
    vibration->hide();
}

void OVSetting::onLightBrightnessChanged(int value)
{
    emit sigPrintLog("666666666666666667  " + QString::number(value));
    // Without a device there is neither a receiver for the packet nor a key for the stored value.
    if (!m_currentDevice)
        return;
    DeviceCommandPacket::send(m_currentDevice, DeviceCommandPacket::lightBrightness(value));
    Utilities::saveDeviceLightBrightness(m_currentDevice->getCurrentDeviceUUID(), value,
                                         m_currentDevice->getSerialNumber());
}

void OVSetting::onSensitivityChanged(int index)
{
    if (!m_currentDevice || index < 0)
        return;
    // The packet counts from 1 and storage from 0: item 4, the lowest sensitivity, is sent as 5
    // and saved as 4.
    DeviceCommandPacket::send(m_currentDevice, DeviceCommandPacket::keySensitivity(index + 1));
    Utilities::setSensitivityValue(m_currentDevice->getCurrentDeviceUUID(), m_currentDevice->getSerialNumber(), index);
}

void OVSetting::onLightControlChanged(int index)
{
    if (!isLightFamily(m_currentDevice) || index < 0)
        return;
    // One packet holds both light mode and vibration, so the stored vibration flag has to go along
    // with the new mode.
    DeviceCommandPacket::send(m_currentDevice, DeviceCommandPacket::lightControl(index, Utilities::getEnableVibration()));
    Utilities::setLightControlMode(index);
}

void OVSetting::onVibrationToggled(bool on)
{
    if (!isLightFamily(m_currentDevice))
        return;
    // Here the mode comes from storage instead: with mode 1 stored, turning vibration on sends (1,
    // true).
    DeviceCommandPacket::send(m_currentDevice, DeviceCommandPacket::lightControl(Utilities::getLightControlMode(), on));
    Utilities::setEnableVibration(on);
}

void OVSetting::onCalibrateClicked()
{
    // The null test has to come first, as the second test calls through the pointer. A device that
    // is known but not open is left alone too.
    if (!m_currentDevice || !m_currentDevice->isHidDeviceOpen())
        return;
    // The device object belongs to its view, which leads the user through the calibration.
    if (auto *view = qobject_cast<OVDeviceDisplayWidget *>(m_currentDevice->parent()))
        view->checkPestowCalibrationDialog(true, nullptr);
    // Runs even when the parent is not a display widget and no dialog was asked for.
    calibrateFunction(m_currentDevice);
}

void OVSetting::calibrateFunction(OVDevice *device)
{
    if (device)
        device->calibrationReset();
}

void OVSetting::setDeviceRotaSensitivity(int value, int kind)
{
    // kind keeps the wheel and dial values of one device apart.
    if (m_currentDevice)
        Utilities::saveDeviceRotaSensitivity(m_currentDevice->getCurrentDeviceUUID(), value,
                                             m_currentDevice->getSerialNumber(), kind);
}

// Stored for the current device; nothing is stored while no device was ever chosen.
void OVSetting::onActionRingPosition(QPoint point)
{
    if (m_currentModel.isEmpty())
        return;
    // Filed by model and serial, so a position can be stored while no device is attached.
    Utilities::saveDevicePoint(m_currentModel, m_currentSerial, point);
}

void OVSetting::clickLargeIconCheckBox(bool on)
{
    // Saved ahead of the refresh, so code that asks Utilities::useLargeIcon while redrawing gets
    // the new choice. With no device, the flag is stored and nothing is redrawn.
    Utilities::saveUseLargeIconFlags(on);
    if (m_currentDevice) {
        m_currentDevice->refresh();
        emit m_currentDevice->sigRefreshDisplay();
    }
}
