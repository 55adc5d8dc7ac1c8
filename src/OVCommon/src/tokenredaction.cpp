/*
 * Masks token values and returns text without one unchanged.
 */
#include "tokenredaction.h"

#include <QRegularExpression>

QString TokenRedaction::redacted(const QString &text)
{
    if (!text.contains(QLatin1String("token="), Qt::CaseInsensitive))
        return text;
    // The value ends at &, ; or white space: "token=ab&x=1" becomes "token=***&x=1".
    static const QRegularExpression token(QStringLiteral("(token=)[^&;\\s]*"), QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    return result.replace(token, QStringLiteral("\\1***"));
}
