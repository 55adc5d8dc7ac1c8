#include "screenoffdisconnectoption.h"

#include "configfile.h"
#include "lightspripcolor.h"
#include "lightstriprows.h"
#include "lightstriptable.h"
#include "ovdevice.h"
#include "settingtext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
QString sleepFollowKey(const QString &model, const QString &serial)
{
    return QStringLiteral("DisconnectOnScreenOff/") + model + serial;
}
}

ScreenOffDisconnectOption::ScreenOffDisconnectOption(QPointer<OVDevice> &device, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
{
    if (!parent)
        return;
    QHBoxLayout *layout = LightStripRows::rowLayout(this);
    layout->addWidget(new QLabel(settingText(QString::fromUtf8("LED Sleep Follow："), QString::fromUtf8("LED Sleep Follow：")), this));
    m_box = new QCheckBox(this);
    m_box->setObjectName(QStringLiteral("sleepFollowBox"));
    layout->addWidget(m_box);
    layout->addStretch();
    loadState();
    registerToggle();
    Update();
}

bool ScreenOffDisconnectOption::screenOffCheckBoxSupported(const QString &model)
{
    return LightStripTable::sleepFollowSupported(model);
}

bool ScreenOffDisconnectOption::screenOffCheckBoxSupported(unsigned vid, unsigned pid)
{
    return LightStripTable::sleepFollowSupported(vid, pid);
}

bool ScreenOffDisconnectOption::currentChecked(const QString &model, const QString &serial)
{
    return screenOffCheckBoxSupported(model) && ConfigFile::value(sleepFollowKey(model, serial), false).toBool();
}

bool ScreenOffDisconnectOption::loadState()
{
    if (!m_device)
        return false;
    const bool checked =
        ConfigFile::value(sleepFollowKey(m_device->getCurrentDeviceUUID(), m_device->getSerialNumber()), true).toBool();
    m_box->setChecked(checked);
    return checked;
}

void ScreenOffDisconnectOption::saveState(bool checked)
{
    if (m_device)
        ConfigFile::setValue(sleepFollowKey(m_device->getCurrentDeviceUUID(), m_device->getSerialNumber()), checked);
}

void ScreenOffDisconnectOption::setChecked(bool checked)
{
    const QSignalBlocker blocker(m_box);
    m_box->setChecked(checked);
}

bool ScreenOffDisconnectOption::isChecked() const
{
    return m_box->isChecked();
}

void ScreenOffDisconnectOption::registerToggle()
{
    connect(m_box, &QCheckBox::toggled, this, [this](bool checked) {
        saveState(checked);
        if (checked)
            LightSpripColor::setLightSpripFollowSystem(m_device);
        else
            LightSpripColor::setLigthSpripOnAlltime(m_device);
        emit optionChanged(checked);
    });
}

void ScreenOffDisconnectOption::Update()
{
    OVDevice *device = m_device;
    if (!LightStripRows::shows(device, device && screenOffCheckBoxSupported(device->getCurrentDeviceUUID()))) {
        hide();
        return;
    }
    show();
    if (loadState())
        LightSpripColor::setLightSpripFollowSystem(device);
    else
        LightSpripColor::setLigthSpripOnAlltime(device);
}
