/*
 * Keeps the tray menu's macro entry in step with the current device and turns a click on it into a
 * recorder window. The enabled state is worked out each time the menu is about to show, and the
 * device is looked up again on the click, because it can be closed or switched in between. Both go
 * through macroDevice(), so the entry and the window agree on which devices qualify.
 */
#include "macrorecorderwiring.h"

#include "devicedatasheet.h"
#include "macrorecorder.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovsystemtrayicon.h"
#include "utilities.h"

#include <QAction>
#include <QMenu>

namespace {
// The keyboard with a touch strip, whose scenes include on-board macros.
constexpr int kMacroFamily = 14;
}

MacroRecorderWiring::MacroRecorderWiring(OVSystemTrayIcon *tray, OVActionCanvasWidget *canvas, QWidget *window)
    : QObject(window)
    , m_tray(tray)
    , m_canvas(canvas)
    , m_window(window)
{
    connect(m_tray->menu(), &QMenu::aboutToShow, this, &MacroRecorderWiring::updateEntry);
    connect(m_tray, &OVSystemTrayIcon::sigShowMacroRecorder, this, &MacroRecorderWiring::openRecorder);
    updateEntry();
}

bool MacroRecorderWiring::storesMacros(const QString &model)
{
    return DeviceDatasheet::getOriginType(model) == kMacroFamily;
}

OVDevice *MacroRecorderWiring::macroDevice() const
{
    const QString model = Utilities::getCurrentDevice();
    if (!m_canvas || !storesMacros(model))
        return nullptr;
    // A key only serves to reach the device object, so the first one whose device is open decides;
    // keys without a device are passed over.
    for (OVActionCanvasLabel *key : m_canvas->getDeviceActionCanvasLabel(model, Utilities::getCurrentSerialNumber())) {
        OVDevice *device = key->getCurrentDevice();
        if (device && device->isHidDeviceOpen())
            return device;
    }
    return nullptr;
}

int MacroRecorderWiring::selectedKeyIndex() const
{
    // Needs a canvas: openRecorder() gets here only after macroDevice() found a device, which
    // implies one.
    for (OVActionCanvasLabel *key :
         m_canvas->getDeviceActionCanvasLabel(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber())) {
        if (key->isOnClickStyles() && key->getLocation() >= 0)
            return key->getLocation();
    }
    return 0;
}

void MacroRecorderWiring::updateEntry()
{
    m_tray->macroRecorderAction()->setEnabled(macroDevice() != nullptr);
}

void MacroRecorderWiring::openRecorder()
{
    OVDevice *device = macroDevice();
    if (!device)
        return;
    // One recorder at a time. The pointer clears itself when a closed recorder is deleted, so a
    // stale one is never closed again.
    if (m_recorder)
        m_recorder->close();
    m_recorder = new MacroRecorder(selectedKeyIndex(), QPointer<OVDevice>(device), true, m_window);
    m_recorder->setAttribute(Qt::WA_DeleteOnClose);
    m_recorder->show();
    m_recorder->raise();
    m_recorder->activateWindow();
}
