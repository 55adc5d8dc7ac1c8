/*
 * Replaces characters one by one and numbers a name until its lower-case form is new to the batch.
 */
#include "archivefilename.h"

QString ArchiveFileName::component(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe.append(c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control ? QLatin1Char('_') : c);
    if (safe.trimmed().isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QStringLiteral("Scene");
    return safe;
}

QString ArchiveFileName::unique(const QString &name)
{
    const QString base = component(name);
    QString candidate = base;
    // Case is ignored: after "Game", "game" becomes "game (2)", and a following "GAME" becomes
    // "GAME (3)".
    for (int n = 2; m_used.contains(candidate.toLower()); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
    m_used.insert(candidate.toLower());
    return candidate;
}
