/*
 * Answers from one table shared by all callers under a mutex, and reads the stored preferences
 * only for a device not yet in it.
 */
#include "keyorientation.h"

#include "datafolders.h"
#include "folderwatch.h"
#include "utilities.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace {
QMutex mutex;
QHash<std::pair<QString, QString>, KeyImagePreferences> known; // by model and serial number
quint64 knownGeneration = 0;
}

KeyImagePreferences KeyOrientation::of(const QString &model, const QString &serialNumber)
{
    static FolderWatch watch;
    // The generation is taken before the preferences are read, so a change that lands during the
    // read shows as a new number on the next call, which empties the table.
    const quint64 generation = watch.generationInDataFolder(&DataFolders::config);
    const std::pair<QString, QString> device(model, serialNumber);
    QMutexLocker locker(&mutex);
    if (generation != knownGeneration) {
        known.clear();
        knownGeneration = generation;
    }
    const auto found = known.constFind(device);
    if (found != known.constEnd())
        return *found;
    const KeyImagePreferences preferences = Utilities::keyImagePreferences(model, serialNumber);
    known.insert(device, preferences);
    return preferences;
}

qint64 KeyOrientation::packed(const KeyImagePreferences &preferences)
{
    // Going through quint16 keeps a negative angle from setting the bits above its field: -90 is
    // stored as 65446. Angles 90 and 180 with only direction set give 90 << 32 | 180 << 16 | 2.
    return (qint64(quint16(preferences.rotationAngle)) << 32) | (qint64(quint16(preferences.deviceAngle)) << 16)
           | (preferences.direction ? 2 : 0) | (preferences.newVizezoFirmware ? 1 : 0);
}
