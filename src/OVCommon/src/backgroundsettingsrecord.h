#pragma once

#include "vediofloatpair.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The background record of one device in the main settings file: group <model><serial>, files in
// <AppData>/images named by absolute path. A value naming anything else is treated as absent.
class BackgroundSettingsRecord
{
public:
    BackgroundSettingsRecord(const QString &model, const QString &serialNumber);

    // The file keys of the three areas, in the order the resets take them.
    static const QStringList &upperFileKeys();
    static const QStringList &lowerFileKeys();
    static const QStringList &wholeFileKeys();

    QString text(const QString &key) const;
    int number(const QString &key) const;
    // A recorded file that may be opened: a regular file of the images folder, else empty.
    QString file(const QString &key) const;
    // Each key's recorded file deleted (inside the images folder only) and the key removed.
    void removeFiles(const QStringList &keys) const;
    // area "Top", "Bottom" or "Full": with source and sourceName, the video copied in as
    // <sourceName>_VEDIO_<AREA>_DEV.<suffix> and recorded (its path returned, empty on failure, when
    // nothing is recorded); the ten placement values are written in every case.
    QString writeVideo(const QString &area, const VedioFloatPair &layout, const QString &source,
                       const QString &sourceName) const;
    // The UI and DEV JPEGs of the upper (true) or lower area and the DEV position; a picture that
    // could not be saved is not recorded (false then).
    bool writePicture(bool upper, const QImage &ui, const QImage &device, const VedioFloatPair_IMAGE &position,
                      const QString &sourceName) const;

private:
    QString m_group;
};
