#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The codes of the text tables, in their load order.
inline const QStringList tableLanguages = {"ar", "de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt", "ru", "tr", "zh_CN", "zh_HK"};

// Letters of a script the language does not write: Han, kana and Hangul outside their own
// languages. Blocks, not script properties: the full-width punctuation the tables share counts as
// each of those scripts.
inline QRegularExpression foreignScript(const QString &code)
{
    const QString han = QStringLiteral("\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}");
    const QString kana = QStringLiteral("\\x{3041}-\\x{3096}\\x{30A1}-\\x{30FA}");
    const QString hangul = QStringLiteral("\\x{1100}-\\x{11FF}\\x{3131}-\\x{318E}\\x{AC00}-\\x{D7A3}");
    QString foreign = han + kana + hangul;
    if (code == QLatin1String("zh_CN") || code == QLatin1String("zh_HK"))
        foreign = kana + hangul;
    else if (code == QLatin1String("ja"))
        foreign = hangul;
    else if (code == QLatin1String("ko"))
        foreign = han + kana;
    return QRegularExpression('[' + foreign + ']');
}
