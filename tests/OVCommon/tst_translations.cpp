#include "languagescripts.h"
#include "languageutilities.h"
#include "tabletranslator.h"
#include "testenvironment.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {
// One source file as the scanner reads it.
struct SourceFile
{
    QString name; // file name without its folder and suffix
    QString code;
};

// A C++ string literal, or adjacent ones that the compiler joins, optionally inside one of the usual
// text wrappers.
const QString literalPattern = QStringLiteral(
    "(?:(?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|QLatin1String|QString)\\s*\\(\\s*)?"
    "((?:(?:u8|u)?\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+)\\)?");

// The text of a literal sequence, with the escapes the sources use undone.
QString literalText(const QString &sequence)
{
    static const QRegularExpression piece(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QString joined;
    for (auto it = piece.globalMatch(sequence); it.hasNext();)
        joined += it.next().captured(1);
    QString text;
    for (int i = 0; i < joined.size(); ++i) {
        if (joined.at(i) != QLatin1Char('\\') || i + 1 == joined.size()) {
            text += joined.at(i);
            continue;
        }
        const QChar escaped = joined.at(++i);
        text += escaped == QLatin1Char('n') ? QChar('\n') : escaped == QLatin1Char('t') ? QChar('\t')
                : escaped == QLatin1Char('r')                                            ? QChar('\r')
                                                                                          : escaped;
    }
    return text;
}

// The names of the functions a file defines that pass their first argument on as the key of a
// look-up: "QString menuText(const char *key, ...) { return ...getTranslation(...key...); }".
QSet<QString> lookUpHelpers(const QString &code)
{
    static const QRegularExpression definition(
        QStringLiteral("QString\\s+(?:\\w+::)?(\\w+)\\s*\\(\\s*(?:const\\s+)?"
                       "(?:char\\s*\\*|QString\\s*&|QString|QLatin1String|QStringView)\\s*(\\w+)\\s*(?:,[^)]*)?\\)"
                       "\\s*(?:const\\s*)?\\{([^}]*)\\}"));
    QSet<QString> names;
    for (auto it = definition.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QRegularExpression passesKey(QStringLiteral("getTranslation\\(\\s*(?:\\w+(?:::\\w+)?\\(\\s*)?%1\\b")
                                               .arg(QRegularExpression::escape(match.captured(2))));
        if (match.captured(3).contains(passesKey))
            names.insert(match.captured(1));
    }
    return names;
}

// Literal keys passed first to a look-up or to one of the helpers the file can see.
QSet<QString> literalKeys(const QString &code, const QSet<QString> &helpers)
{
    QStringList names{QStringLiteral("getTranslation"), QStringLiteral("getCurrentLanguageSceneName")};
    for (const QString &helper : helpers)
        names << QRegularExpression::escape(helper);
    const QRegularExpression call(QStringLiteral("(?<![\\w])(?:\\w+(?:->|\\.|::))*(?:%1)\\s*\\(\\s*%2\\s*[,)]")
                                      .arg(names.join('|'), literalPattern));
    QSet<QString> keys;
    for (auto it = call.globalMatch(code); it.hasNext();)
        keys.insert(literalText(it.next().captured(1)));
    return keys;
}

// Literal keys written next to a Chinese default text, whatever helper or table row takes them
// ("Key", "默认"): each is a text the user sees through the translation tables.
QSet<QString> keysWithChineseDefaults(const QString &code)
{
    static const QRegularExpression pair(
        QStringLiteral("(?=[(,{]\\s*(?:(?:QStringLiteral|QString|QLatin1String|QString::fromLatin1)\\s*\\(\\s*)?"
                       "\"([A-Za-z0-9_ +&'-]+)\"\\s*\\)?\\s*,\\s*%1)")
            .arg(literalPattern));
    QSet<QString> keys;
    for (auto it = pair.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (literalText(match.captured(2)).contains(QRegularExpression(QStringLiteral("\\p{Han}"))))
            keys.insert(match.captured(1));
    }
    return keys;
}

// The English source texts of the program's tr() calls; a text without a letter needs no table.
QSet<QString> trSourceTexts(const QString &code)
{
    static const QRegularExpression call(
        QStringLiteral("(?<![\\w])tr\\(\\s*((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+)\\)"));
    QSet<QString> texts;
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const QString text = literalText(it.next().captured(1));
        if (text.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
            texts.insert(text);
    }
    return texts;
}

QString sourceRoot()
{
    return QStringLiteral(ORVANE_TEST_SOURCE_DIR "/..");
}

QList<SourceFile> programSources()
{
    QList<SourceFile> files;
    QDirIterator it(sourceRoot() + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({QFileInfo(file.fileName()).completeBaseName(), QString::fromUtf8(file.readAll())});
    }
    return files;
}

// Every key the program's code looks up with a literal, and every tr() text.
QSet<QString> keysUsedInSources(const QList<SourceFile> &files)
{
    // A helper defined in x.cpp or x.h serves that file and every file including "x.h".
    QHash<QString, QSet<QString>> helpersByName;
    for (const SourceFile &file : files)
        helpersByName[file.name].unite(lookUpHelpers(file.code));
    static const QRegularExpression include(QStringLiteral("#include\\s+\"([^\"/]+)\\.h\""));
    QSet<QString> keys;
    for (const SourceFile &file : files) {
        QSet<QString> helpers = helpersByName.value(file.name);
        for (auto it = include.globalMatch(file.code); it.hasNext();)
            helpers.unite(helpersByName.value(it.next().captured(1)));
        keys.unite(literalKeys(file.code, helpers));
        keys.unite(trSourceTexts(file.code));
        // The language list names each language in its own script, untranslated.
        if (file.name != QLatin1String("settinglanguagelist"))
            keys.unite(keysWithChineseDefaults(file.code));
    }
    return keys;
}

QJsonObject table(const QString &code)
{
    QFile file(sourceRoot() + "/resources/JsonLanguage/Common/" + code + ".json");
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}


// A text that reads as a program identifier: Latin words run together or joined by "_", such as a
// key shown as it is.
bool looksLikeIdentifier(const QString &text)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9]*(?:[a-z][A-Z]|_)[A-Za-z0-9_]*[:\\x{FF1A}]?$"));
    return text.trimmed().contains(identifier);
}

QStringList markup(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%\\d|<br>|<a href|</a>|<span|</span>"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    return found;
}
}

// Every text the code looks up is in every language's table, each table's text is in that
// language's script, keeps the English text's placeholders and markup, and no table holds keys
// the code no longer uses.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    QList<SourceFile> m_sources;
    QSet<QString> m_usedKeys;
    QJsonObject m_english;

private slots:
    void initTestCase()
    {
        m_sources = programSources();
        QVERIFY2(m_sources.size() > 100, "no source files found under src/");
        m_usedKeys = keysUsedInSources(m_sources);
        m_english = table(QStringLiteral("en"));
        QVERIFY(m_english.size() > 600);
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
        QTest::newRow("new line") << "getTranslation(\"One\\nTwo\", d)" << QStringList{"One\nTwo"};
        QTest::newRow("computed key skipped") << "getTranslation(\"Prefix\" + name, d); getTranslation(key, d)"
                                              << QStringList{};
        QTest::newRow("scene wrapper") << "Utilities::getCurrentLanguageSceneName(\"DefaultScene\", d)"
                                       << QStringList{"DefaultScene"};
        QTest::newRow("declaration") << "QString getTranslation(const QString &key, QString defaultText);"
                                     << QStringList{};
        QTest::newRow("file's helper") << "QString menuText(const char *key, const char *f)\n{\n"
                                          "    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), f);\n}\n"
                                          "a(menuText(\"Open\", \"打开\")); b(menuText(\"Shut\"));"
                                       << QStringList{"Open", "Shut"};
        QTest::newRow("helper name inside another word")
            << "QString text(const QString &key) { return l->getTranslation(key, key); }\ncontext(\"A\", d)"
            << QStringList{};
        QTest::newRow("function not passing its argument on")
            << "QString label(const QString &name) { return l->getTranslation(\"Fixed\", name); }\nlabel(\"Not a key\")"
            << QStringList{"Fixed"};
    }

    void scannerFindsLiteralKeys()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, keys);
        QCOMPARE(literalKeys(code, lookUpHelpers(code)), QSet<QString>(keys.begin(), keys.end()));
    }

    void scannerFindsKeysBesideChineseDefaults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("helper") << "caption(\"Page_\", \"页码：\")" << QStringList{"Page_"};
        QTest::newRow("table row") << "{Panel::X, \"ControlSpace\", \"⌃空格键\"}" << QStringList{"ControlSpace"};
        QTest::newRow("row after a name") << "{\"boldButton\", \"Bold\", \"加粗\"}" << QStringList{"Bold"};
        QTest::newRow("wrapped") << "text(QStringLiteral(\"Delete\"), QStringLiteral(\"删除\"))" << QStringList{"Delete"};
        QTest::newRow("markup before the Chinese")
            << "{\"Tips0\", \"<span style=\\\"font-weight:bold;\\\">您似乎</span>\"}" << QStringList{"Tips0"};
        QTest::newRow("English default") << "text(\"Theme\", \"Theme\")" << QStringList{};
        QTest::newRow("file name, not a key") << "{\"KeyBoard.orvaneProfile\", \"键盘\"}" << QStringList{};
    }

    void scannerFindsKeysBesideChineseDefaults()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, keys);
        QCOMPARE(keysWithChineseDefaults(code), QSet<QString>(keys.begin(), keys.end()));
    }

    void scannerFindsTrTexts()
    {
        const QString code = "setWindowTitle(tr(\"Macro Recorder\")); QObject::tr(\"Warning\"); "
                             "labels({tr(\"#\"), tr(\"Key %1\")}); str(\"x\"); tr(\"Key\", \"默认\");";
        QCOMPARE(trSourceTexts(code), QSet<QString>({"Macro Recorder", "Warning", "Key %1"}));
    }

    void languageFilesAreJsonObjects()
    {
        const QDir folder(sourceRoot() + "/resources/JsonLanguage/Common");
        QCOMPARE(folder.entryList({"*.json"}, QDir::Files).size(), tableLanguages.size());
        for (const QString &code : tableLanguages) {
            QFile file(folder.filePath(code + ".json"));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError,
                     qPrintable(QString("%1: %2 at offset %3").arg(code, error.errorString()).arg(error.offset)));
            QVERIFY2(document.isObject(), qPrintable(code));
        }
    }

    // A key looked up without an English text would show the caller's default, most often Chinese.
    void everyKeyUsedHasAnEnglishText()
    {
        QStringList missing;
        for (const QString &key : std::as_const(m_usedKeys)) {
            if (m_english.value(key).toString().isEmpty())
                missing << key;
        }
        missing.sort();
        QVERIFY2(m_usedKeys.size() > 600, qPrintable(QString::number(m_usedKeys.size())));
        QVERIFY2(missing.isEmpty(), qPrintable("en.json lacks: " + missing.join(" | ")));
    }

    // Keys of table rows with English defaults escape the scanner, so the English table is the list;
    // a key no source names any more is a left-over.
    void everyEnglishKeyIsNamedInTheSources()
    {
        static const QRegularExpression literal(QStringLiteral("(?:(?:u8|u)?\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+"));
        QSet<QString> literals;
        for (const SourceFile &file : std::as_const(m_sources)) {
            for (auto it = literal.globalMatch(file.code); it.hasNext();)
                literals.insert(literalText(it.next().captured(0)));
        }
        QStringList unused;
        for (const QString &key : m_english.keys()) {
            if (!literals.contains(key))
                unused << key;
        }
        QVERIFY2(unused.isEmpty(), qPrintable("unused keys: " + unused.join(" | ")));
    }

    // English texts written with the full-width stop, exclamation mark and comma keep them as
    // written; the other languages may punctuate as they like.
    void fullWidthPunctuationStays_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const auto &[key, text] : fullWidthEnglishTexts())
            QTest::newRow(qPrintable(key)) << key << text;
    }

    void fullWidthPunctuationStays()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        LanguageUtilities *languages = LanguageUtilities::instance();
        languages->initLanguage(QStringLiteral("HEMBRAST"));
        QCOMPARE(languages->getTranslation(key, QString(), QStringLiteral("en")), text);
        QVERIFY2(m_usedKeys.contains(key), qPrintable(key + " is asked for nowhere"));
    }

    void everyLanguageIsComplete_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : tableLanguages)
            QTest::newRow(qPrintable(code)) << code;
    }

    // Each language has every English key with a text of its own script, keeping the placeholders
    // and markup; none reads as a program identifier.
    void everyLanguageIsComplete()
    {
        QFETCH(QString, code);
        const QJsonObject texts = table(code);
        const QRegularExpression foreign = foreignScript(code);
        QStringList faults;
        for (auto it = m_english.constBegin(); it != m_english.constEnd(); ++it) {
            const QString text = texts.value(it.key()).toString();
            if (text.isEmpty())
                faults << "missing: " + it.key();
            else if (text.contains(foreign))
                faults << "other script: " + it.key() + " = " + text;
            else if (markup(text) != markup(it.value().toString()))
                faults << "placeholders or markup differ: " + it.key() + " = " + text;
            else if (looksLikeIdentifier(text))
                faults << "identifier shown: " + it.key() + " = " + text;
        }
        for (const QString &key : texts.keys()) {
            if (!m_english.contains(key))
                faults << "not in the English table: " + key;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1.json, %2 fault(s):\n").arg(code).arg(faults.size())
                                              + faults.join('\n')));
    }

    void builtInPluginsSpeakEveryLanguage_data() { everyLanguageIsComplete_data(); }

    // The built-in plugins' names reach the library through their language files: each plugin has
    // one per language, naming the plugin and each of its actions in that language's script.
    void builtInPluginsSpeakEveryLanguage()
    {
        QFETCH(QString, code);
        const QDir plugins(sourceRoot() + "/resources/plugins");
        const QStringList folders = plugins.entryList({"*.ovPlugin"}, QDir::Dirs);
        QVERIFY(folders.size() > 20);
        const QRegularExpression foreign = foreignScript(code);
        QStringList faults;
        for (const QString &folder : folders) {
            QFile manifestFile(plugins.filePath(folder + "/manifest.json"));
            QFile localised(plugins.filePath(folder + "/" + code + ".json"));
            QVERIFY(manifestFile.open(QIODevice::ReadOnly));
            if (!localised.open(QIODevice::ReadOnly)) {
                faults << folder + ": no " + code + ".json";
                continue;
            }
            const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
            const QJsonObject texts = QJsonDocument::fromJson(localised.readAll()).object();
            QStringList shown{texts.value("Name").toString()};
            for (const QJsonValue &action : manifest.value("Actions").toArray()) {
                const QJsonObject entry = texts.value(action.toObject().value("UUID").toString()).toObject();
                shown << entry.value("Name").toString() << entry.value("Tooltip").toString();
            }
            for (const QString &text : std::as_const(shown)) {
                if (text.isEmpty() || text.contains(foreign))
                    faults << folder + ": \"" + text + "\"";
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The program's tr() texts take the current language's table text, their English source being the
    // key; Qt's own classes and texts without a table text keep theirs.
    void trTextsComeFromTheTables()
    {
        LanguageUtilities *languages = LanguageUtilities::instance();
        languages->initLanguage(QStringLiteral("HEMBRAST"));
        languages->setLanguageString(QStringLiteral("de"));
        TableTranslator translator(languages, nullptr);
        QCoreApplication::installTranslator(&translator);
        QCOMPARE(QCoreApplication::translate("MacroRecorder", "Start Recording"), QString("Aufnahme starten"));
        QCOMPARE(QCoreApplication::translate("MacroRecorder", "Key %1").arg(3), QString("Taste 3"));
        QCOMPARE(QCoreApplication::translate("QObject", "Warning"), QString("Warnung"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
        QCOMPARE(QCoreApplication::translate("MacroRecorder", "Not in any table"), QString("Not in any table"));
        languages->setLanguageString(QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("MacroRecorder", "Start Recording"), QString("Start Recording"));
        QCoreApplication::removeTranslator(&translator);
    }

    // Qt's own dialogs and key names follow the interface; what Qt reports of files and sockets, which
    // goes to the log, stays English.
    void qtTranslatesItsInterfaceOnly()
    {
        const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
        if (!QFile::exists(qtGerman))
            QFAIL(qPrintable(qtGerman + " is missing (qt6-translations-l10n)"));
        LanguageUtilities *languages = LanguageUtilities::instance();
        languages->initLanguage(QStringLiteral("HEMBRAST"));
        languages->setLanguageString(QStringLiteral("de"));
        TableTranslator::installFor(languages);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
        QCOMPARE(QCoreApplication::translate("QShortcut", "Ctrl"), QString("Strg"));
        QCOMPARE(QCoreApplication::translate("QNativeSocketEngine", "The bound address is already in use"),
                 QString("The bound address is already in use"));
        QCOMPARE(QCoreApplication::translate("QIODevice", "No such file or directory"), QString("No such file or directory"));
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
        languages->setLanguageString(QStringLiteral("en"));
    }

    // The loader sees the same texts: a German look-up of a key the code uses gives the German text.
    void loadedTablesAnswerEveryLanguage()
    {
        LanguageUtilities *languages = LanguageUtilities::instance();
        languages->initLanguage(QStringLiteral("HEMBRAST"));
        const QString missingMark = QStringLiteral("\x01missing");
        for (const QString &code : tableLanguages) {
            for (const char *key : {"Toolbox", "DeviceNotDetected", "MotionEffectsLib", "Start Recording"})
                QVERIFY2(languages->getTranslation(QString::fromLatin1(key), missingMark, code) != missingMark,
                         qPrintable(code + ": " + key));
        }
        QCOMPARE(languages->getTranslation("MotionEffectsLib", QString(), "de"), QString("Bibliothek der Bewegungseffekte"));
    }
};

ORVANE_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
