#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One interactive-background action of an installed plugin (its manifest's "InteractiveBackground"
// is true): what the dynamic and interactive library shows and hands to the device view's hidden
// key. A default record stands for no interactive action.
struct InteractivePluginActionBackgroundData
{
    QString iconPath;
    QString actionName;
    QJsonObject actionObject;
    QJsonObject pluginManifest;
    QString pluginDirectory;
    QString pluginFolderName;
    QString pluginName;
    bool spareFlag = false;
};
Q_DECLARE_METATYPE(InteractivePluginActionBackgroundData)
