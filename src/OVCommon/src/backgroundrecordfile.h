#pragma once

#include <QString>

// The files a background record names: which recorded values may be opened or deleted (a file of
// the images folder, a plain name inside a profile's "Images"), and the replacement of a recorded
// file by a new copy that survives a source which is the recorded file itself.
class BackgroundRecordFile
{
public:
    // A value of the settings-file form as a path: a regular file inside <AppData>/images, else empty.
    static QString imagesFile(const QString &value);
    // A manifest value: a name without slash or backslash that is not "." or "..".
    static bool isPlainName(const QString &value);
    // <profileFolder>/Images/<value> for a plain name, else empty.
    static QString profileImagesFile(const QString &profileFolder, const QString &value);
    // Puts a copy of source in place of any file at destination in one step, then removes recorded
    // (a path already checked, or empty) unless it is the destination. False, with every file as it
    // was, when nothing was written at destination.
    static bool replaceWith(const QString &recorded, const QString &source, const QString &destination);
    // Whether two paths name the same existing file.
    static bool sameFile(const QString &a, const QString &b);
};
