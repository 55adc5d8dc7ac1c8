#pragma once

#include <QPixmap>
#include <QString>

// A file or application chosen for an action.
struct FileInformation
{
    FileInformation() = default;
    FileInformation(const QString &baseName, const QString &fileName, const QString &filePath,
                    const QString &sourcePath, const QString &targetPath, const QString &directory,
                    const QPixmap &icon);

    // Describes a chosen file or application; links, executables and application entries are
    // resolved to what is opened.
    static FileInformation getFileInformation(const QString &path);

    QString baseName;
    QString fileName;
    QString filePath;
    QString sourcePath;
    QString targetPath;
    QString directory;
    QPixmap icon;
};
