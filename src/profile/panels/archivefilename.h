#pragma once

#include <QSet>
#include <QString>

// Archive file names made from scene names: one safe file-name component each, unique in one batch.
class ArchiveFileName
{
public:
    // "/", "\" and control characters become "_"; ".", ".." and empty names become "Scene".
    static QString component(const QString &name);
    // component(name), or "component (2)", "(3)"… when the batch already uses it.
    QString unique(const QString &name);

private:
    QSet<QString> m_used;
};
