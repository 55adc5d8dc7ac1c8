/*
 * Keeps a colour swatch, the stored colour and the strip in step. A click on the swatch asks for a
 * colour and emits changeLightSpripColor, whose handler sends and stores it; the reset button
 * stores a marker instead of a colour and sends the reset packet. Update() goes the other way,
 * from the store to the swatch and the strip, and picks colour or reset by whether the stored text
 * parses as a colour. The device and the prompts are references to the caller's pointers, so both
 * must outlive the row.
 */
#include "lightspripcolor.h"

#include "configfile.h"
#include "devicecommandpacket.h"
#include "lightstriprows.h"
#include "lightstriptable.h"
#include "ovdevice.h"
#include "settingtext.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr qint64 resetPauseMs = 1000;
// Stored in place of a colour after a reset, and also the default for a missing entry. It parses
// to an invalid QColor, so a strip that was reset and one that never had a colour load alike.
const QString resetMode = QStringLiteral("RGBMODE");

// Each pair of model and serial number has its own entry. The device must not be null.
QString colorKey(OVDevice *device)
{
    return QStringLiteral("DeviceColor/") + device->getCurrentDeviceUUID() + device->getSerialNumber();
}

// The open check comes first because it also rejects null, which the model lookup could not take.
bool takesColor(OVDevice *device)
{
    return LightStripRows::isOpen(device) && LightStripTable::colorSupported(device->getCurrentDeviceUUID());
}
}

LightSpripColor::LightSpripColor(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
    , m_prompts(prompts)
{
    // Without a parent nothing is built or connected and m_colorBox stays null, so showColor()
    // must not be reached on such a row.
    if (!parent)
        return;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    m_colorBox = new QPushButton(this);
    m_colorBox->setObjectName(QStringLiteral("lightStripColorBox"));
    m_colorBox->setFixedSize(36, 26);
    const QString rgb = QString::fromUtf8("RGB：");
    first->addWidget(LightStripRows::rowLabel(this, settingText(rgb, rgb), Qt::AlignLeft));
    first->addWidget(m_colorBox);
    first->addStretch();
    auto *second = new QHBoxLayout;
    const QString resetRgb = QString::fromUtf8("Reset RGB：");
    second->addWidget(LightStripRows::rowLabel(this, settingText(resetRgb, resetRgb), Qt::AlignLeft));
    m_resetButton = new QPushButton(settingText("Restore Default", "Restore Default"), this);
    m_resetButton->setObjectName(QStringLiteral("lightStripResetButton"));
    m_resetButton->setFixedHeight(26);
    m_resetButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_resetButton->setStyleSheet("QPushButton { background-color: rgb(55, 55, 55); border: 1px solid #2980b9;"
                                 " color: white; border-radius: 5px; }"
                                 "QPushButton:hover { background-color: rgb(80, 80, 80); border: 2px solid #1c6691; }"
                                 "QPushButton:pressed { background-color: #1f77b4; border: 2px solid #1c6691; }");
    second->addWidget(m_resetButton, 1);
    column->addLayout(first);
    column->addLayout(second);
    registerColorSelected(m_colorBox);
    registerChangeLightSpripColor();
    registerResetLightSpripColor(m_resetButton);
    Update();
}

bool LightSpripColor::lightSpripColorSupported(const QString &model)
{
    return LightStripTable::colorSupported(model);
}

bool LightSpripColor::lightSpripColorSupported(unsigned vid, unsigned pid)
{
    return LightStripTable::colorSupported(vid, pid);
}

unsigned LightSpripColor::lightSpripLedCounts(const QString &model)
{
    return LightStripTable::ledCount(model);
}

unsigned LightSpripColor::lightSpripLedCounts(unsigned vid, unsigned pid)
{
    return LightStripTable::ledCount(vid, pid);
}

void LightSpripColor::sendDeviceColorMode(OVDevice *device, quint8 mode)
{
    // The statics take the device as an argument and need no row; a null or closed device, or a
    // model without colour support, is passed over silently.
    if (mode == 0 || !takesColor(device))
        return;
    LightStripRows::send(device, DeviceCommandPacket::lightStripMode(mode));
}

void LightSpripColor::setLightSpripFollowSystem(OVDevice *device)
{
    sendDeviceColorMode(device, FollowSystem);
}

void LightSpripColor::setLigthSpripOnAlltime(OVDevice *device)
{
    sendDeviceColorMode(device, OnAlltime);
}

void LightSpripColor::setLightSpripOffAlltime(OVDevice *device)
{
    sendDeviceColorMode(device, OffAlltime);
}

void LightSpripColor::sendDeviceColorChange(const QColor &color)
{
    OVDevice *device = m_device;
    if (!takesColor(device))
        return;
    LightStripRows::send(device,
                            DeviceCommandPacket::lightStripColor(color, lightSpripLedCounts(device->getCurrentDeviceUUID())));
}

void LightSpripColor::sendResetDeviceColor()
{
    OVDevice *device = m_device;
    if (!takesColor(device))
        return;
    LightStripRows::send(device, DeviceCommandPacket::lightStripReset());
}

QColor LightSpripColor::loadCurrnetDeviceColor() const
{
    if (!m_device)
        return QColor(255, 170, 255);
    // A stored "#ffaaff" gives rgb(255, 170, 255); the reset marker gives an invalid colour, which
    // callers have to test for.
    return QColor::fromString(ConfigFile::value(colorKey(m_device), resetMode).toString());
}

void LightSpripColor::saveCurrentDeviceColor(const QColor &color)
{
    // Written as #rrggbb, so alpha is dropped; fromString() reads this form back. Without a device
    // there is no key and nothing is stored.
    if (m_device)
        ConfigFile::setValue(colorKey(m_device), color.name(QColor::HexRgb));
}

void LightSpripColor::saveResetDeviceColor()
{
    if (m_device)
        ConfigFile::setValue(colorKey(m_device), resetMode);
}

void LightSpripColor::showColor(const QColor &color, bool bordered)
{
    // After a reset the loaded colour is invalid, and the swatch then shows black.
    const QColor shown = color.isValid() ? color : QColor(0, 0, 0);
    const QString rgb = QStringLiteral("%1, %2, %3").arg(shown.red()).arg(shown.green()).arg(shown.blue());
    // With bordered true the rule is scoped to QPushButton and sets border: none; with false only
    // the background is set.
    m_colorBox->setStyleSheet(bordered ? "QPushButton { background-color: rgb(" + rgb + "); border: none; }"
                                       : "background-color: rgb(" + rgb + ");");
}

void LightSpripColor::setColorBoxValue()
{
    const QSignalBlocker blocker(m_colorBox);
    m_color = loadCurrnetDeviceColor();
    // Worked out afresh from the store at each load, just before Update() reads it; choosing a
    // colour or clicking reset does not touch it.
    m_reset = !m_color.isValid();
    showColor(m_color, true);
}

void LightSpripColor::registerColorSelected(QPushButton *box)
{
    // m_prompts is read at click time, so the caller's pointer must be filled by then, not yet at
    // construction.
    connect(box, &QPushButton::clicked, this, [this] {
        // The dialog opens at the colour the swatch shows (black while none is stored); a cancelled
        // dialog keeps it.
        const QColor shown = m_color.isValid() ? m_color : QColor(Qt::black);
        const QColor chosen = m_prompts->color(nullptr, settingText("SelectColor", QString::fromUtf8("选择颜色")), shown);
        if (!chosen.isValid())
            return;
        m_color = chosen;
        showColor(chosen, false);
        // Sending and storing hang on this signal, so without registerChangeLightSpripColor() a
        // choice would change only the swatch.
        emit changeLightSpripColor(chosen);
    });
}

void LightSpripColor::registerChangeLightSpripColor()
{
    connect(this, &LightSpripColor::changeLightSpripColor, this, [this](const QColor &color) {
        // The colour is stored even when a closed device got no packet; the next Update() with the
        // device open sends it.
        sendDeviceColorChange(color);
        saveCurrentDeviceColor(color);
    });
}

void LightSpripColor::registerResetLightSpripColor(QPushButton *reset)
{
    if (!reset)
        return;
    connect(reset, &QPushButton::clicked, this, [this] {
        // One clock for every colour row of the program.
        static QElapsedTimer lastReset;
        // With clicks at 0, 600 and 1100 ms the first resets, the second is ignored and the third
        // resets again, because an ignored click does not restart the clock.
        if (lastReset.isValid() && lastReset.elapsed() < resetPauseMs)
            return;
        lastReset.start();
        // Black is only what the swatch shows. The store gets the marker, so a later Update()
        // resets the strip again and does not paint it black.
        m_color = QColor(0, 0, 0);
        showColor(m_color, true);
        saveResetDeviceColor();
        sendResetDeviceColor();
    });
}

void LightSpripColor::Update()
{
    OVDevice *device = m_device;
    if (!LightStripRows::shows(device, device && lightSpripColorSupported(device->getCurrentDeviceUUID()))) {
        hide();
        return;
    }
    show();
    setColorBoxValue();
    // An invalid m_color must not reach the colour packet, so the reset is sent in its place.
    if (m_reset)
        sendResetDeviceColor();
    else
        sendDeviceColorChange(m_color);
}
