#include "ovdevicedisplaywidget.h"

#include "deviceviewmodels.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "viewpages.h"

#include <QTimer>

// Pages and folders: the work is the pages part's. The selection of keys a page switch ends.

namespace {
std::function<bool()> &multiSelectHeld()
{
    static std::function<bool()> held;
    return held;
}
}

OVPages *OVDeviceDisplayWidget::getPageWidget() const { return m_pages->pageBar(); }

void OVDeviceDisplayWidget::initPageWidget() { m_pages->initPageBar(); }

void OVDeviceDisplayWidget::onPageChanged(const QString &pageId) { m_pages->onPageChanged(pageId); }

void OVDeviceDisplayWidget::gotoPreviousPage() { m_pages->previousPage(); }

void OVDeviceDisplayWidget::gotoNextPage() { m_pages->nextPage(); }

void OVDeviceDisplayWidget::gotoPage(int page) { m_pages->gotoPage(page); }

void OVDeviceDisplayWidget::displayChildWidget(const ActionData &action, bool isPlugin) { m_pages->openFolder(action, isPlugin); }

void OVDeviceDisplayWidget::displayParentWidget(const ActionData &action, bool isPlugin) { m_pages->closeFolder(action, isPlugin); }

void OVDeviceDisplayWidget::updateProfileInfo(const QString &profileName, const QString &profilePath,
                                              const QString &mainProfileName, const QString &mainProfilePath)
{
    m_pages->updateProfileInfo(profileName, profilePath, mainProfileName, mainProfilePath);
}

// Whether the main window holds its multi-select (Control) key: keys keep their selected look
// through a switch. The main window registers it; without one nothing is held.
void OVDeviceDisplayWidget::setMultiSelectHeld(std::function<bool()> held) { multiSelectHeld() = std::move(held); }

// Returns selected keys to their released look (unless multi-select is held).
void OVDeviceDisplayWidget::resetActionCanvasLabelClickState()
{
    const bool held = multiSelectHeld() && multiSelectHeld()();
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (!key->isOnClickStyles())
            continue;
        if (!held)
            key->changeToReleaseStyles();
        emit key->sigShowSelectActionTipsWidget();
    }
}

// Puts the view's own selected keys back to their released look (a strip item was clicked).
void OVDeviceDisplayWidget::ClearActionCanvasLabelClickState()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (!key->isOnClickStyles())
            continue;
        key->changeToReleaseStyles();
        emit key->sigShowSelectActionTipsWidget();
    }
}

// The device gets the new keys: waiting sends are dropped, the whole display follows on the next
// turn of the loop, unless a whole refresh was sent meanwhile or there was no device to send to.
void OVDeviceDisplayWidget::scheduleRefresh()
{
    if (DeviceViewModels::isModeCheck(m_modelIdentifier))
        return; // refreshed from updateActionData
    if (m_currentDevice)
        m_currentDevice->clearWaitingData();
    // A device opened or attached later gets its whole display from its attach, and a whole refresh
    // made before this one runs sent the same pictures: neither is sent twice.
    if (!hasDisplayTarget())
        return;
    const quint64 seen = m_wholeRefreshes;
    QTimer::singleShot(0, this, [this, seen] {
        if (m_wholeRefreshes == seen)
            refreshDisplay();
    });
}
