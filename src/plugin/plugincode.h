#pragma once

#include "qtcefviewwidget.h"

#include <QPointer>
#include <QProcess>
#include <QString>
#include <QWebSocket>

// One entry of the plugin table: a started plugin (keyed by its plugin UUID) or a connected
// property inspector (keyed by its inspector UUID). A plain value, copied in and out of the table.
struct PluginCode
{
    QString pluginUUID;
    QString fileName; // folder name, "<id>.ovPlugin"
    QString pluginPath; // the plugin folder as the launch was given it
    QString codePath; // the code file that was started, native separators
    QPointer<QtCefViewWidget> view; // hidden page of an HTML plugin
    QPointer<QProcess> process; // process of a script or native plugin
    int index = -1;
    QPointer<QWebSocket> socket; // the registered connection
    bool registered = false;
    bool isPropertyInspector = false;
    bool pendingWakeUp = false; // send "systemDidWakeUp" at the next registration
    int restartCount = 0;
    bool stopped = false; // the process ended or the page failed to load
};
