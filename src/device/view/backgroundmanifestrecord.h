#pragma once

#include "profiledata.h"
#include "vediofloatpair.h"

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The background record of a whole-screen model: top-level keys of its main profile's manifest,
// files in the profile's "Images" folder named by plain file names (anything else is absent).
class BackgroundManifestRecord
{
public:
    // The profile of that name and folder; an unknown one is empty and stores nothing.
    BackgroundManifestRecord(const QString &profileName, const QString &profileFolder);
    // The main profile the device configuration names for the device.
    static BackgroundManifestRecord forDevice(const QString &model, const QString &serialNumber);

    bool isEmpty() const;
    bool contains(const QString &key) const;
    QString text(const QString &key) const;
    // A JSON number truncated to an integer; missing or not a number: 0.
    int number(const QString &key) const;
    // <folder>/Images/<value> for a plain name, else empty.
    QString file(const QString &key) const;
    // Each key's plain-named file deleted and the key removed (saved by save()).
    void removeFiles(const QStringList &keys);
    // As the settings-file form's writers, with bare names; each saves the profile.
    QString writeVideo(const QString &area, const VedioFloatPair &layout, const QString &source,
                       const QString &sourceName);
    bool writePicture(bool upper, const QImage &ui, const QImage &device, const VedioFloatPair_IMAGE &position,
                      const QString &sourceName, bool isVideo);
    bool save();

private:
    ProfileData m_profile;
    QJsonObject m_root;
};
