/*
 * Paces the touch strip's picture to the device and switches the strip's mode. scheduleSend sends
 * at once or arms a one-shot timer, and the picture is read only at the moment of sending, so
 * requests made in between collapse into one. The pending flag links the two: sendNow does nothing
 * unless scheduleSend has set it. The strip, the button group and the switcher are not owned and
 * may be gone at any call.
 */
#include "viewtouchstrip.h"

#include "imagestruct.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {
constexpr int knobModeId = 0;
constexpr int controlBarModeId = 1;
}

ViewTouchStrip::ViewTouchStrip(OVDeviceDisplayWidget &view) : m_view(view)
{
    m_touchBarSendTimer.setSingleShot(true);
    m_touchBarSendTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_touchBarSendTimer, &QTimer::timeout, &m_view,
                     &OVDeviceDisplayWidget::sendYabbetProTouchBarImageNow, Qt::UniqueConnection);
}

OVActionTouchBarWidget *ViewTouchStrip::strip() const { return m_touchBarWidget; }

void ViewTouchStrip::setStrip(OVActionTouchBarWidget *strip) { m_touchBarWidget = strip; }

void ViewTouchStrip::setKnobModeGroup(QButtonGroup *group) { m_knobModeGroup = group; }

QButtonGroup *ViewTouchStrip::knobModeGroup() const { return m_knobModeGroup; }

void ViewTouchStrip::setPageSwitcher(QWidget *switcher) { m_pageSwitcher = switcher; }

void ViewTouchStrip::setPageSwitcherHidden(bool hidden)
{
    if (m_pageSwitcher)
        m_pageSwitcher->setHidden(hidden);
}

bool ViewTouchStrip::readyToSend() const
{
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    return m_touchBarWidget && m_touchBarWidget->isSendImage() && device && device->isHidDeviceOpen();
}

void ViewTouchStrip::scheduleSend()
{
    // A request that cannot be sent now is dropped, not kept: once the device is open, a new
    // request is needed.
    if (!readyToSend()) {
        m_touchBarSendPending = false;
        m_touchBarSendTimer.stop();
        return;
    }
    m_touchBarSendPending = true;
    if (m_touchBarSendClock.isValid() && m_touchBarSendClock.elapsed() < m_touchBarSendInterval) {
        // A running timer is left alone; restarting it for each request would put the send off for
        // as long as requests keep coming.
        if (m_touchBarSendTimer.isActive())
            return;
        // With the last send 10 ms ago the timer gets 33 - 10 = 23 ms. The clock is read a second
        // time here and may have passed the interval by now, hence the minimum of 1.
        m_touchBarSendTimer.start(qMax<int>(1, m_touchBarSendInterval - int(m_touchBarSendClock.elapsed())));
        return;
    }
    m_touchBarSendTimer.stop();
    sendNow();
}

void ViewTouchStrip::sendNow()
{
    if (!m_touchBarSendPending || !readyToSend()) {
        m_touchBarSendPending = false;
        return;
    }
    m_touchBarSendPending = false;
    QImage picture = m_touchBarWidget->getTouchBarImage().transformed(QTransform().rotate(180), Qt::FastTransformation);
    m_view.SendTouchbarData(picture, 0, 0, false, m_view.getCurrentDevice());
    // Started after the send call returns, so the time that call takes does not count towards the
    // interval.
    m_touchBarSendClock.start();
}

void ViewTouchStrip::changeMode(bool on)
{
    if (!m_knobModeGroup)
        return;
    Utilities::setTouchBarMode(m_view.getCurrentDeviceUUID(), m_view.getCurrentDeviceSerialNumber(), on);
    if (m_touchBarWidget)
        m_touchBarWidget->setSendImage(on);
    if (on) {
        if (QAbstractButton *button = m_knobModeGroup->button(controlBarModeId)) {
            button->setChecked(true);
            button->click();
        }
        return;
    }
    // The view as context drops the call if the view is destroyed first. The button group is
    // checked again inside because it can vanish during the wait.
    QTimer::singleShot(10, &m_view, [this] {
        sendClear(m_view.getCurrentDevice());
        if (QAbstractButton *button = m_knobModeGroup ? m_knobModeGroup->button(knobModeId) : nullptr) {
            button->setChecked(true);
            button->click();
        }
    });
}

void ViewTouchStrip::showLater()
{
    QTimer::singleShot(40, &m_view, [this] {
        if (m_touchBarWidget)
            m_touchBarWidget->showTouchBarWidget();
    });
}

void ViewTouchStrip::sendClear(OVDevice *device)
{
    if (!device || !device->isHidDeviceOpen())
        return;
    // Held until the function returns, so the command cannot land in the middle of a send made
    // under the same lock.
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    ImageStruct record = ImageStruct::command(QByteArray::fromHex("43525400004247434C4500FF"));
    device->sendSingleData(record, false);
}
