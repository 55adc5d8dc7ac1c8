/*
 * Builds one FileInformation from a path: the names come from the path itself, links are then
 * followed to find the target and its icon, and a desktop entry's own name replaces both names
 * last.
 */
#include "fileinformation.h"
#include "utilities.h"

#include "desktopentry.h"

#include <QFileInfo>

// Defined beside the shared utilities because the icon comes from their application-icon helper.
FileInformation FileInformation::getFileInformation(const QString &path)
{
    const QFileInfo chosen(path);
    FileInformation information;
    information.baseName = chosen.baseName();
    information.fileName = chosen.fileName();
    information.filePath = path;
    information.sourcePath = path;
    information.targetPath = path;
    information.directory = chosen.path();

    if (chosen.isExecutable() || chosen.isSymLink()) {
        const QString canonical = chosen.canonicalFilePath();
        // A dangling link has no canonical path, so the given path stays the target.
        information.targetPath = canonical.isEmpty() ? path : canonical;
        information.fileName = QFileInfo(information.targetPath).fileName();
    }
    information.icon = Utilities::getApplicationIcon(information.targetPath);
    if (DesktopEntry::isDesktopFile(path)) {
        information.baseName = Utilities::getApplicationFileName(path);
        information.fileName = information.baseName;
    }
    return information;
}
