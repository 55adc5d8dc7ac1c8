#pragma once

#include "actiondata.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A plugin's manifest read into a record: identity, code paths, profile offer, requirements, actions.
struct PluginData
{
    struct ProfilesInfo
    {
        QString Name;
        QString DeviceType;
        bool Readonly = false;
        bool DontAutoSwitchWhenInstalled = false;
    };
    struct WindowSize
    {
        int width = 500;
        int height = 560;
    };
    struct OSInfo
    {
        QString Platform;
        QString MinimumVersion;
    };
    struct SoftwareInfo
    {
        QString MinimumVersion;
    };
    struct MonitoredApplications
    {
        QStringList mac;
        QStringList windows;
    };

    PluginData() = default;
    // Never fails: a missing or malformed key leaves the default of its field.
    explicit PluginData(const QJsonObject &manifest);

    QList<ActionData> Actions;
    QString Author;
    QString Category;
    QString CategoryIcon;
    QString CodePath;
    QString CodePathMac;
    QString CodePathWin;
    QString Description;
    QString Icon;
    QString Name;
    ProfilesInfo Profiles;
    QString PropertyInspectorPath;
    WindowSize DefaultWindowSize;
    QString URL;
    QString Version;
    int SDKVersion = 2;
    QList<OSInfo> OS;
    SoftwareInfo Software;
    MonitoredApplications ApplicationsToMonitor;
    bool PrivateAPI = false;
    // Set by the caller, never read from the manifest.
    QString pluginFolderName;
    QString pluginDirPath;
};
