#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// Stores plugins' global settings, one value per plugin, in their own file in the user's config folder.
class OVGlobalSettingsManager : public QObject
{
    Q_OBJECT
public:
    explicit OVGlobalSettingsManager(QObject *parent = nullptr);

    // An invalid variant when the key is absent.
    static QVariant readData(QString key);
    // True when the value reached the file.
    static bool writeData(QString key, QVariant value);
    // True when the key is absent from the file afterwards.
    static bool removeData(QString key);
    static bool needToReadDataFromOldVersions(QString key);

    static QString storeFilePath();
};
