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

    QString baseName;
    QString fileName;
    QString filePath;
    QString sourcePath;
    QString targetPath;
    QString directory;
    QPixmap icon;
};
