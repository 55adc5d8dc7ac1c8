#pragma once

#include <QProcess>
#include <QString>

// A file made append-only (chattr +a, root only) while the object lives: it opens for writing and
// its folder takes new files, so a save file is written beside it, but nothing can replace it.
class UnreplaceableFile
{
public:
    explicit UnreplaceableFile(const QString &path)
        : m_path(path)
        , m_held(QProcess::execute("chattr", {"+a", path}) == 0)
    {
    }
    ~UnreplaceableFile()
    {
        if (m_held)
            QProcess::execute("chattr", {"-a", m_path});
    }
    bool isHeld() const { return m_held; }

private:
    QString m_path;
    bool m_held;
};
