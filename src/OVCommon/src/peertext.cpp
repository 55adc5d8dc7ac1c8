#include "peertext.h"

namespace PeerText {

QString cut(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    return text.left(length) + QStringLiteral("…(%1 more)").arg(text.size() - length);
}
}
