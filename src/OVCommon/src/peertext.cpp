/*
 * Shortens foreign text; oneLine builds on cut, while shown keeps its own stricter limit.
 */
#include "peertext.h"

namespace PeerText {

QString cut(const QString &text, int length)
{
    // With a limit of 256, a text of 300 characters becomes its first 256 plus "…(44 more)", so
    // the result is longer than the limit.
    if (text.size() <= length)
        return text;
    return text.left(length) + QStringLiteral("…(%1 more)").arg(text.size() - length);
}

QString shown(const QString &text, int length)
{
    const QString line = text.simplified();
    if (line.size() <= length)
        return line;
    QString kept = line.left(length - 1);
    // A pair is not split.
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept + QStringLiteral("…");
}

QString oneLine(const QString &text)
{
    QString line = text;
    // The line feed goes first, so that a closing CR LF pair is dropped whole.
    if (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return cut(line).replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}
}
