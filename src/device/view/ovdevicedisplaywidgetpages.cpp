#include "ovdevicedisplaywidget.h"

#include "viewdisplay.h"
#include "viewkeys.h"
#include "viewpages.h"

// Pages and folders (viewpages.h); the selection of keys a page switch ends (viewkeys.h).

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
void OVDeviceDisplayWidget::setMultiSelectHeld(std::function<bool()> held)
{
    ViewKeys::setMultiSelectHeld(std::move(held));
}

void OVDeviceDisplayWidget::resetActionCanvasLabelClickState() { m_keys->resetSelection(); }
// Puts the view's own selected keys back to their released look (a strip item was clicked).
void OVDeviceDisplayWidget::ClearActionCanvasLabelClickState() { m_keys->clearOwnSelection(); }
void OVDeviceDisplayWidget::scheduleRefresh() { m_display->schedule(); }
