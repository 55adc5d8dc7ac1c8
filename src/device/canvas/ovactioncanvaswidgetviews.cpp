/*
 * Finds, shows and refreshes the device views that the canvas keeps in m_views. Questions about a
 * device are answered through its view, so a device without a view counts as absent. The entries
 * are guarded pointers that can turn null, which is why the loops test each one. Switching the
 * shown view and rebuilding a page by model and serial number take the same lock, so they do not
 * overlap.
 */
#include "ovactioncanvaswidget.h"

#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"

#include <QMutexLocker>

QPointer<OVActionCanvasWidget> OVActionCanvasWidget::thisWidgetIntaface;

QPointer<OVDevice> OVActionCanvasWidget::getDevice(const QString &model, const QString &serialNumber) const
{
    const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(model, serialNumber);
    return view ? view->getCurrentDevice() : QPointer<OVDevice>();
}

// Connected means an open HID device here; a missing view and a closed device both give false, and
// a TCP client is not looked at.
bool OVActionCanvasWidget::isDeviceConnected(const QString &model, const QString &serialNumber) const
{
    const QPointer<OVDevice> device = getDevice(model, serialNumber);
    return device && device->isHidDeviceOpen();
}

bool OVActionCanvasWidget::isDeviceConnected(int vid, int pid, const QString &serialNumber) const
{
    return isDeviceConnected(OVCoreConfiguration::getDeviceByVidPid(vid, pid), serialNumber);
}

QList<OVActionCanvasLabel *> OVActionCanvasWidget::getCurrentDisplayActionCanvasLabel() const
{
    return m_currentView ? m_currentView->getActionCanvasLabelList() : QList<OVActionCanvasLabel *>();
}

void OVActionCanvasWidget::updateCurrentWidgetDisplay(const QString &model, const QString &serialNumber,
                                                      bool initPage, QString marker)
{
    Q_UNUSED(marker)
    QMutexLocker locker(&m_viewSwitchLock);
    OVDeviceDisplayWidget *shown = nullptr;
    // The loop runs on after a match because the remaining views still have to be hidden.
    for (const auto &view : std::as_const(m_views)) {
        if (!view)
            continue;
        if (view->getCurrentDeviceUUID() == model && view->getCurrentDeviceSerialNumber() == serialNumber)
            shown = view;
        else
            view->hide();
    }
    if (!shown) {
        shown = createDeviceWidget(model, serialNumber);
        // The other views are hidden by now, so when no view can be made, nothing stays on show
        // and the page set-up below is skipped.
        if (!shown)
            m_currentView = nullptr;
    }
    if (shown) {
        setCurrentDisplayWidget(shown);
        shown->show();
    }
    if (initPage && m_currentView)
        m_currentView->initPageWidget();
}

void OVActionCanvasWidget::updateDisplayWidgetData(const QString &model, const QString &serialNumber)
{
    QMutexLocker locker(&m_viewSwitchLock);
    // Works on a view whether or not it is the current one, and does nothing if the device has
    // none.
    if (const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(model, serialNumber))
        view->initPageWidget();
}

void OVActionCanvasWidget::refreshAllDisplay()
{
    for (const auto &view : std::as_const(m_views)) {
        if (view)
            view->refreshDisplay();
    }
}

void OVActionCanvasWidget::updatecurrentDisplayWidget()
{
    if (m_currentView) {
        m_currentView->updateLabelShow();
        m_currentView->refreshDisplay();
    }
}

// Goes by the selected device instead of m_currentView. There is no early exit, so if several
// views hold that device, they are all refreshed.
void OVActionCanvasWidget::updateAllAndDeviceDisplayWidget()
{
    const QString model = Utilities::getCurrentDevice();
    const QString serialNumber = Utilities::getCurrentSerialNumber();
    for (const auto &view : std::as_const(m_views)) {
        const QPointer<OVDevice> device = view ? view->getCurrentDevice() : QPointer<OVDevice>();
        if (!device || device->getCurrentDeviceUUID() != model || device->getSerialNumber() != serialNumber)
            continue;
        view->updateLabelShow();
        view->refreshDisplay();
    }
}

void OVActionCanvasWidget::displayParentWidget(OVDevice *device, ActionData data)
{
    if (const QPointer<OVDeviceDisplayWidget> view = viewOfDeviceObject(device))
        view->displayParentWidget(data, false);
}

void OVActionCanvasWidget::displayChildWidget(OVDevice *device, ActionData data)
{
    if (const QPointer<OVDeviceDisplayWidget> view = viewOfDeviceObject(device))
        view->displayChildWidget(data, false);
}

// Compares object addresses, so two devices of the same model are kept apart.
QPointer<OVDeviceDisplayWidget> OVActionCanvasWidget::viewOfDeviceObject(const OVDevice *device) const
{
    for (const auto &view : std::as_const(m_views)) {
        if (view && view->getCurrentDevice().data() == device)
            return view;
    }
    return nullptr;
}

QPixmap OVActionCanvasWidget::getCurrShowImage()
{
    const QPointer<OVActionCanvasWidget> canvas = thisWidgetIntaface;
    // Without a canvas or a current view the result is a null pixmap, which callers can test with
    // isNull.
    if (!canvas || !canvas->m_currentView)
        return {};
    return canvas->m_currentView->grab();
}
