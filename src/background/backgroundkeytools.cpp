/*
 * Turns a key into the view that hosts its device and passes the key's background requests on to
 * BackgroundDoors. The methods that return bool give false when no host is found and true
 * otherwise, even if the door then opens no window. The motion library and the capture tool need
 * no host and are opened directly.
 */
#include "backgroundkeytools.h"

#include "backgrounddoors.h"
#include "backgroundhost.h"
#include "backgroundmodels.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovfrostelcaptool.h"
#include "ovmotiongraphlibrary.h"

#include <QPointer>

void BackgroundKeyTools::openMotionEffectsLibrary(OVActionCanvasLabel *key)
{
    auto *library = new OVMotionGraphLibrary(nullptr, 1);
    library->show();
    // The key may be destroyed while the library is open; a pick then does nothing.
    const QPointer<OVActionCanvasLabel> guarded(key);
    QObject::connect(library, &OVMotionGraphLibrary::sigSelectMotionGraphSet, library,
                     [guarded](const QString &path, int random, int allOrKey, bool useAllKey) {
                         if (guarded)
                             guarded->onMotionGraphSetSelected(path, random, allOrKey, useAllKey);
                     });
}

void BackgroundKeyTools::openCaptureTool(QWidget *deviceView, OVDevice *device, bool keyArea)
{
    auto *tool = new ovfrostelCapTool(deviceView, device);
    tool->setRectangleMode(false);
    tool->setKeyArea(keyArea);
    // A direct connection runs the slot inside the emit, before the emitter's next statement.
    QObject::connect(tool, &ovfrostelCapTool::selectionCompleted, tool, &ovfrostelCapTool::onSelectionCompleted,
                     Qt::DirectConnection);
    tool->show();
}

namespace {
BackgroundHost *keyHost(OVActionCanvasLabel *key)
{
    // Relies on the view being the device's QObject parent; with another parent the cast gives
    // null and the request is refused.
    OVDevice *device = key->getCurrentDevice();
    return device ? dynamic_cast<BackgroundHost *>(device->parent()) : nullptr;
}

// A negative area means that the editor keeps its own: -1 gives no value, 0 gives area 0.
std::optional<int> editorArea(int area) { return area < 0 ? std::nullopt : std::optional<int>(area); }
}

bool BackgroundKeyTools::openBackgroundLibrary(OVActionCanvasLabel *key, int area)
{
    BackgroundHost *host = keyHost(key);
    if (!host)
        return false;
    const QPointer<OVActionCanvasLabel> guarded(key);
    // The Pestow group's editor always starts on the key area.
    const bool pestow = BackgroundModels::isPestowGroup(host->getCurrentDeviceUUID());
    // For the Pestow group the caller's area is overridden: 2 becomes 0. The callback may hold the
    // raw host, because openLibrary checks that the view is alive before running it.
    BackgroundDoors::openLibrary(host, pestow ? std::optional<int>(0) : editorArea(area), [guarded, host] {
        if (guarded)
            guarded->ClearLoactionImage();
        host->deleteActionInteractiveBackgroundLabel();
    });
    return true;
}

bool BackgroundKeyTools::openBackgroundEditor(OVActionCanvasLabel *key, int area)
{
    BackgroundHost *host = keyHost(key);
    if (!host)
        return false;
    BackgroundDoors::openFileEditor(host, editorArea(area));
    return true;
}

bool BackgroundKeyTools::openScreenSelection(OVActionCanvasLabel *key, bool record, bool keyArea)
{
    BackgroundHost *host = keyHost(key);
    if (!host)
        return false;
    BackgroundDoors::openSelection(host, record, keyArea);
    return true;
}

bool BackgroundKeyTools::resetBackground(OVActionCanvasLabel *key, int clearDelayMs, bool removeInteractive)
{
    BackgroundHost *host = keyHost(key);
    if (!host)
        return false;
    BackgroundDoors::fullReset(host, clearDelayMs);
    if (removeInteractive && BackgroundModels::isPestowGroup(host->getCurrentDeviceUUID()))
        host->deleteActionInteractiveBackgroundLabel();
    if (QWidget *view = dynamic_cast<QWidget *>(host); view && removeInteractive)
        view->update();
    return true;
}
