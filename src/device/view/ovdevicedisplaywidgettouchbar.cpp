#include "ovdevicedisplaywidget.h"

#include "imagestruct.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QAbstractButton>
#include <QButtonGroup>

// The touch strip of the Yabbet Pro models: its picture paced to the device, the strip cleared when
// the mode goes back to knobs, and a mode change the device itself asks for.

namespace {
constexpr int knobModeId = 0;
constexpr int controlBarModeId = 1;
}

OVActionTouchBarWidget *OVDeviceDisplayWidget::getTouchBarWidget() const { return m_touchBarWidget; }

void OVDeviceDisplayWidget::setTouchBarWidget(OVActionTouchBarWidget *strip) { m_touchBarWidget = strip; }

void OVDeviceDisplayWidget::setKnobModeGroup(QButtonGroup *group) { m_knobModeGroup = group; }

QButtonGroup *OVDeviceDisplayWidget::getKnobModeGroup() const { return m_knobModeGroup; }

void OVDeviceDisplayWidget::setPageSwitcher(QWidget *switcher) { m_pageSwitcher = switcher; }

void OVDeviceDisplayWidget::setSwitchLeftRightWidgetHidden(bool hidden)
{
    if (m_pageSwitcher)
        m_pageSwitcher->setHidden(hidden);
}

void OVDeviceDisplayWidget::scheduleYabbetProTouchBarImageSend()
{
    const bool ready = m_touchBarWidget && m_touchBarWidget->isSendImage() && m_currentDevice
                       && m_currentDevice->isHidDeviceOpen();
    if (!ready) {
        m_touchBarSendPending = false;
        m_touchBarSendTimer.stop();
        return;
    }
    m_touchBarSendPending = true;
    if (m_touchBarSendClock.isValid() && m_touchBarSendClock.elapsed() < m_touchBarSendInterval) {
        if (m_touchBarSendTimer.isActive())
            return;
        m_touchBarSendTimer.start(qMax<int>(1, m_touchBarSendInterval - int(m_touchBarSendClock.elapsed())));
        return;
    }
    m_touchBarSendTimer.stop();
    sendYabbetProTouchBarImageNow();
}

void OVDeviceDisplayWidget::sendYabbetProTouchBarImageNow()
{
    const bool ready = m_touchBarWidget && m_touchBarWidget->isSendImage() && m_currentDevice
                       && m_currentDevice->isHidDeviceOpen();
    if (!m_touchBarSendPending || !ready) {
        m_touchBarSendPending = false;
        return;
    }
    m_touchBarSendPending = false;
    QImage picture = m_touchBarWidget->getTouchBarImage().transformed(QTransform().rotate(180), Qt::FastTransformation);
    SendTouchbarData(picture, 0, 0, false, m_currentDevice);
    m_touchBarSendClock.start();
}

void OVDeviceDisplayWidget::changeYabbetProTouchbarMode(bool on)
{
    if (!m_knobModeGroup)
        return;
    Utilities::setTouchBarMode(m_modelIdentifier, m_serialNumber, on);
    if (m_touchBarWidget)
        m_touchBarWidget->setSendImage(on);
    if (on) {
        if (QAbstractButton *button = m_knobModeGroup->button(controlBarModeId)) {
            button->setChecked(true);
            button->click();
        }
        return;
    }
    QTimer::singleShot(10, this, [this] {
        sendClearTouchData(m_currentDevice);
        if (QAbstractButton *button = m_knobModeGroup ? m_knobModeGroup->button(knobModeId) : nullptr) {
            button->setChecked(true);
            button->click();
        }
    });
}

void OVDeviceDisplayWidget::sendClearTouchData(OVDevice *device)
{
    if (!device || !device->isHidDeviceOpen())
        return;
    QMutexLocker locker(&deviceSendLock());
    ImageStruct record = ImageStruct::command(QByteArray::fromHex("43525400004247434C4500FF"));
    device->sendSingleData(record, false);
}
