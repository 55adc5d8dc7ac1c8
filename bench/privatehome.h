#pragma once

#include "ovpluginmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QString>

#include <cstdlib>

// A benchmark's data kept out of the user's home: HOME and the XDG folders point into home (a
// temporary folder), before the application object exists. The runtime folder too, so that a
// program started from the benchmark is not taken for another one already running.
inline void usePrivateHome(const QString &home)
{
    ::setenv("HOME", QFile::encodeName(home).constData(), 1);
    ::setenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share").constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config").constData(), 1);
    const QString runtime = home + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime).constData(), 1);
}

// The program's names, and the built-in hotkey plugin filed from the source tree as start-up does.
inline void nameAppAndLoadHotkeys(const QString &sourceDir)
{
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const QString plugin = QStringLiteral("com.verrow.orvane.system.hotkey.ovPlugin");
    QFile manifest(sourceDir + "/resources/plugins/" + plugin + "/manifest.json");
    if (manifest.open(QIODevice::ReadOnly))
        OVPluginManager::instance()->addPrivatePlugin(plugin, QJsonDocument::fromJson(manifest.readAll()).object());
}
