#pragma once

#include <QString>
#include <QVariant>

// Raw access to the main settings file of the test's data folder, as tests check and prepare it.
class SettingsFixture
{
public:
    // <AppData>/config/OrvaneConfig.plist under the test's own HOME.
    static QString configFilePath();
    // The file's INI text; empty when there is no file.
    static QString iniText();
    // Stores one value through a settings object of its own, as another writer of the file would.
    static void writeRaw(const QString &key, const QVariant &value);
};
