#pragma once

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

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

// The English texts written with the full-width stop, exclamation mark and comma, which keep them:
// each key with its text as the English table holds it. Other languages punctuate as they like.
inline const QList<QPair<QString, QString>> &fullWidthEnglishTexts()
{
    static const QList<QPair<QString, QString>> texts{
        {"SelectActionTips", QString::fromUtf8("Select The Key Whose Action You Want To Configure。")},
        {"AddActionTips", QString::fromUtf8("Drag An Action From The Right，Place It On The Empty Button Above。")},
        {"TextPlaceholderText", QString::fromUtf8("Add Text Here。")},
        {"DefaultSceneClashToolTips", QString::fromUtf8("%1st Scene Detected“%2” The Associated Application Conflicts With "
                                                        "This Scenario，The Former Has Been Disassociated From The Application。")},
        {"WorkingPrincipleTips", QString::fromUtf8("When The %1 Application Window Is Closed And The Following Application "
                                                   "Is In The Foreground，%2 Will Automatically Switch To This Scene。")},
        {"SetDefaultSceneTips", QString::fromUtf8("If You Haven't Set Up A Scenario For Your Pending Application，This Scene "
                                                  "Will Be Displayed。")},
        {"AlreadyIsLastVersion", QString::fromUtf8("The Version You Are Currently Using Is Already The Latest Version！\n%1 "
                                                   "%2 Is The Latest Version。")},
        {"StoreLoadingFailure", QString::fromUtf8("Store loading failure！")},
        {"ServerIPToolTips", QString::fromUtf8("WebSocket Server Address Cannot Be Empty！")},
        {"ServerPortToolTips", QString::fromUtf8("WebSocket Server Port Cannot Be Empty！")},
        {"YouTubeMessagePlaceholderText", QString::fromUtf8("Enter YouTube Chat Message Here。")},
        {"ChatMessageOperationResultToolTips", QString::fromUtf8("The Result Returned By The Last “Chat Message” Operation。")},
        {"NonExecutionChatMessageOperation", QString::fromUtf8("Least “Chat Message” Action Performed。")},
        {"ViewCountOperationResultToolTips",
         QString::fromUtf8("The Result Returned From The Last Execution Of The “Audience” Operation。")},
        {"NonExecutionViewCountOperation", QString::fromUtf8("No Execute “audience” Operation。")},
    };
    return texts;
}

// Whether a shown English text is one of those texts, its placeholders filled in.
inline bool isFullWidthEnglishText(const QString &shown)
{
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> made;
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        for (const auto &[key, text] : fullWidthEnglishTexts()) {
            QStringList parts = text.split(placeholder);
            for (QString &part : parts)
                part = QRegularExpression::escape(part);
            made.append(QRegularExpression(QStringLiteral("^") + parts.join(QStringLiteral(".*")) + QStringLiteral("$"),
                                           QRegularExpression::DotMatchesEverythingOption));
        }
        return made;
    }();
    return std::any_of(patterns.cbegin(), patterns.cend(), [&shown](const QRegularExpression &pattern) {
        return pattern.match(shown).hasMatch();
    });
}
