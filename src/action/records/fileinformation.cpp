/*
 * Fills the record by copying the seven given values unchanged; this constructor resolves no path
 * and derives no value from another.
 */
#include "fileinformation.h"

FileInformation::FileInformation(const QString &baseName, const QString &fileName, const QString &filePath,
                                 const QString &sourcePath, const QString &targetPath, const QString &directory,
                                 const QPixmap &icon)
    : baseName(baseName)
    , fileName(fileName)
    , filePath(filePath)
    , sourcePath(sourcePath)
    , targetPath(targetPath)
    , directory(directory)
    , icon(icon)
{
}
