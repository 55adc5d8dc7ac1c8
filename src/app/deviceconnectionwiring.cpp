/*
 * Links the device connection to the system events, the debugger and the main window, and is meant
 * to run once per set of objects, since a second call would double every delivery.
 */
#include "deviceconnectionwiring.h"

#include "deviceconnection.h"
#include "orvane.h"
#include "ovdebugger.h"
#include "ovdevice.h"
#include "ovpluginserver.h"
#include "systemeventresponder.h"

namespace DeviceConnectionWiring {

void connect(DeviceConnection *connection, SystemEventResponder *events, OVDebugger *debugger, Orvane *window)
{
    using D = DeviceConnection;
    QObject::connect(events, &SystemEventResponder::screenLockChanged, connection, &D::setScreenLockState);
    QObject::connect(events, &SystemEventResponder::computerSleepChanged, connection, &D::setComputerSleepState);
    QObject::connect(connection, &D::sigDebugLog, debugger, &OVDebugger::onPrintLog);
    // The window serves as context object, so this stops when the window is destroyed, although
    // the call itself goes to the plugin server.
    QObject::connect(connection, &D::sigUnLockScreen, window, [](const QString &model, const QString &serialNumber) {
        OVPluginServer::instance()->unLockScreen(model, serialNumber);
    });
    QObject::connect(connection, &D::sigUpdateTitleDisplay, window,
                     [window](QPointer<OVDevice> device) { window->updateTitleDisplay(device); });
    QObject::connect(connection, &D::sigReloadPlugins, events, &SystemEventResponder::reloadHtmlPluginsRequested);
    // The flag picks between two ways out: true restarts the program, false ends it.
    QObject::connect(connection, &D::sigQuit, window, [window](bool restart) {
        if (restart)
            window->restartApp();
        else
            window->quitApp();
    });
}
}
