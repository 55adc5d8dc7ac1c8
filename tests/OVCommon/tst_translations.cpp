#include "languageutilities.h"
#include "testenvironment.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

// Every key that the program's code looks up with a literal must have a text in the shipped files.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    static QString sourceRoot() { return QStringLiteral(ORVANE_TEST_SOURCE_DIR "/.."); }

    // Literal keys passed as the first argument of a translation look-up.
    static QSet<QString> literalKeys(const QString &code)
    {
        static const QRegularExpression call(
            "\\b(?:getTranslation|getCurrentLanguageSceneName|translation)\\s*\\(\\s*"
            "(?:(?:QStringLiteral|QString|QLatin1String|QLatin1StringView)\\s*\\(\\s*)?"
            "(?:u8|u)?\"((?:[^\"\\\\\\n]|\\\\.)*)\"\\s*\\)?\\s*,");
        QSet<QString> keys;
        for (auto it = call.globalMatch(code); it.hasNext();) {
            QString key = it.next().captured(1);
            key.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
            keys.insert(key);
        }
        return keys;
    }

    // Literal keys written next to a Chinese default text, whatever helper or table row takes them
    // ("Key", "默认"): each is a text the user sees through the translation tables.
    static QSet<QString> keysWithChineseDefaults(const QString &code)
    {
        static const QRegularExpression pair(
            "[(,{]\\s*(?:(?:QStringLiteral|QString|QLatin1String|QString::fromLatin1)\\s*\\(\\s*)?"
            "\"([A-Za-z0-9_ +&'-]+)\"\\s*\\)?\\s*,\\s*"
            "(?:(?:QStringLiteral|QString|QString::fromUtf8)\\s*\\(\\s*)?(?:u8|u)?\"[^\"\\n]*\\p{Han}");
        QSet<QString> keys;
        for (auto it = pair.globalMatch(code); it.hasNext();)
            keys.insert(it.next().captured(1));
        return keys;
    }

    static QSet<QString> keysUsedInSources(int *filesRead, QSet<QString> (*scan)(const QString &) = &literalKeys)
    {
        QSet<QString> keys;
        QDirIterator it(sourceRoot() + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // The language list names each language in its own script, untranslated.
            if (scan != &literalKeys && file.fileName().endsWith("/settinglanguagelist.cpp"))
                continue;
            if (!file.open(QIODevice::ReadOnly))
                continue;
            keys.unite(scan(QString::fromUtf8(file.readAll())));
            ++*filesRead;
        }
        return keys;
    }

private slots:
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
    }

    void scannerFindsLiteralKeys_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("plain") << "x = lu->getTranslation(\"Toolbox\", \"tools\");" << QStringList{"Toolbox"};
        QTest::newRow("wrapped") << "getTranslation(QStringLiteral(\"A\"), d); getTranslation( QString(\"B\") ,d)"
                                 << QStringList{"A", "B"};
        QTest::newRow("over lines") << "getTranslation(\n    \"Split\",\n    \"x\")" << QStringList{"Split"};
        QTest::newRow("escaped quote") << "getTranslation(\"Say \\\"hi\\\"\", d)" << QStringList{"Say \"hi\""};
        QTest::newRow("computed key skipped") << "getTranslation(\"Prefix\" + name, d); getTranslation(key, d)"
                                              << QStringList{};
        QTest::newRow("category helper") << "return translation(\"AudioPlayer\", QStringLiteral(\"x\"));"
                                         << QStringList{"AudioPlayer"};
        QTest::newRow("helper name inside another word") << "retranslation(\"A\", d)" << QStringList{};
        QTest::newRow("scene wrapper") << "Utilities::getCurrentLanguageSceneName(\"DefaultScene\", d)"
                                       << QStringList{"DefaultScene"};
        QTest::newRow("declaration") << "QString getTranslation(const QString &key, QString defaultText);"
                                     << QStringList{};
    }

    void scannerFindsLiteralKeys()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, keys);
        QCOMPARE(literalKeys(code), QSet<QString>(keys.begin(), keys.end()));
    }

    void scannerFindsKeysBesideChineseDefaults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("helper") << "caption(\"Page_\", \"页码：\")" << QStringList{"Page_"};
        QTest::newRow("table row") << "{Panel::X, \"ControlSpace\", \"⌃空格键\"}" << QStringList{"ControlSpace"};
        QTest::newRow("wrapped") << "text(QStringLiteral(\"Delete\"), QStringLiteral(\"删除\"))" << QStringList{"Delete"};
        QTest::newRow("English default") << "text(\"Theme\", \"Theme\")" << QStringList{};
        QTest::newRow("file name, not a key") << "{\"KeyBoard.orvaneProfile\", \"键盘\"}" << QStringList{};
    }

    void scannerFindsKeysBesideChineseDefaults()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, keys);
        QCOMPARE(keysWithChineseDefaults(code), QSet<QString>(keys.begin(), keys.end()));
    }

    // A text with a Chinese default and no English one would show Chinese in the English window.
    void everyChineseDefaultHasAnEnglishText()
    {
        int filesRead = 0;
        const QSet<QString> keys = keysUsedInSources(&filesRead, &keysWithChineseDefaults);
        QVERIFY2(keys.size() > 100, qPrintable(QString::number(keys.size())));
        const QString missingMark = QStringLiteral("\x01missing");
        QStringList missing;
        for (const QString &key : keys) {
            if (LanguageUtilities::instance()->getTranslation(key, missingMark, QStringLiteral("en")) == missingMark)
                missing << key;
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("en.json lacks: " + missing.join(", ")));
    }

    void languageFilesAreJsonObjects()
    {
        const QDir folder(sourceRoot() + "/resources/JsonLanguage/Common");
        const QStringList files = folder.entryList({"*.json"}, QDir::Files);
        QCOMPARE(files.size(), 14);
        for (const QString &name : files) {
            QFile file(folder.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError,
                     qPrintable(QString("%1: %2 at offset %3").arg(name, error.errorString()).arg(error.offset)));
            QVERIFY2(document.isObject(), qPrintable(name));
        }
    }

    // Lists, per language, the keys a file lacks; English and Simplified Chinese must have them all.
    void everyKeyUsedHasAText()
    {
        int filesRead = 0;
        const QSet<QString> keys = keysUsedInSources(&filesRead);
        QVERIFY2(filesRead > 0, "no source file found under src/");
        const QString missingMark = QStringLiteral("\x01missing");
        LanguageUtilities *languages = LanguageUtilities::instance();
        QStringList failures;
        for (const QString &code : languages->languageList()) {
            QStringList missing;
            for (const QString &key : keys) {
                if (languages->getTranslation(key, missingMark, code) == missingMark)
                    missing << key;
            }
            if (missing.isEmpty())
                continue;
            missing.sort();
            const QString report = QString("%1.json lacks %2 key(s): %3").arg(code).arg(missing.size()).arg(missing.join(", "));
            qWarning().noquote() << report;
            if (code == QLatin1String("en") || code == QLatin1String("zh_CN"))
                failures << report;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }
};

ORVANE_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
