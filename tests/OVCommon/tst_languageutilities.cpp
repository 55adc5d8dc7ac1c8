/*
 * Checks how LanguageUtilities loads its JSON tables and looks up texts in them. The object is a
 * single shared instance: initLanguage picks a folder by edition and loads it, setLanguageString
 * chooses the current table, and getTranslation reads from it or returns the caller's default.
 * Utilities' scene name functions work on the same instance, so it must be loaded before they are
 * asked. Each test starts without an instance, because cleanup deletes the one the test before it
 * used.
 */
#include "languageutilities.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QRegularExpression>

class TestLanguageUtilities : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_fixtures;

    // Replaces the shared instance, so that no tables or current language are left from earlier
    // use. Pointers taken before this call are dangling afterwards.
    static LanguageUtilities *fresh()
    {
        delete LanguageUtilities::instancePointer;
        return LanguageUtilities::instance();
    }

private slots:
    void cleanup()
    {
        delete LanguageUtilities::instancePointer;
        // Deleting the object also clears instancePointer; without that, the next instance() would
        // hand out a deleted object.
        QVERIFY(!LanguageUtilities::instancePointer);
    }

    void instanceIsSingleAndStartsInEnglish()
    {
        LanguageUtilities *languages = LanguageUtilities::instance();
        // Once the instance exists, a call with another parent returns the same object.
        QCOMPARE(LanguageUtilities::instance(new QObject(this)), languages);
        QCOMPARE(languages->languageString, QString("en"));
        QVERIFY(languages->languageList().isEmpty());
        QCOMPARE(languages->getTranslation("DefaultScene", "fallback"), QString("fallback"));
    }

    void commonTablesFollowTheCurrentLanguage()
    {
        LanguageUtilities *languages = fresh();
        languages->initLanguage("HEMBRAST");
        QCOMPARE(languages->languageList(),
                 QStringList({"ar", "de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt", "ru", "tr", "zh_CN", "zh_HK"}));
        QCOMPARE(languages->getTranslation("DefaultScene", "x"), QString("Default Scene"));
        languages->setLanguageString("zh_CN");
        QCOMPARE(languages->getTranslation("DefaultScene", "x"), QString("默认场景"));
        // The third argument chooses the table for this one call; the current language remains
        // zh_CN.
        QCOMPARE(languages->getTranslation("DefaultScene", "x", "ja"), QString("デフォルトシーン"));
        QCOMPARE(languages->getTranslation("NoSuchKey", "默认"), QString("默认"));
        QCOMPARE(languages->getTranslation("NoSuchKey", QString()), QString());

        // A code that is not in the list is ignored and the current language stays. The match is
        // exact, so EN is not taken for en.
        for (const QString &code : {QString("EN"), QString(), QString("xx")}) {
            languages->setLanguageString(code);
            QCOMPARE(languages->languageString, QString("zh_CN"));
        }
    }

    void sceneNamesOfEveryLanguageAreRecognised()
    {
        // The instance is not kept in a variable, as the static functions of Utilities find it
        // themselves.
        fresh()->initLanguage("HEMBRAST");
        QVERIFY(Utilities::isSceneNameExist("DefaultScene", "Default Scene"));
        QVERIFY(Utilities::isSceneNameExist("DefaultScene", "預設場景"));
        // The current language is en, yet the German name is found: the check covers the tables of
        // other languages too. Letter case and key both have to fit, as the refusals below show.
        QVERIFY(Utilities::isSceneNameExist("DefaultScene", "Standardszene"));
        QVERIFY(!Utilities::isSceneNameExist("DefaultScene", "default scene"));
        QVERIFY(!Utilities::isSceneNameExist("DefaultScene", ""));
        QVERIFY(!Utilities::isSceneNameExist("Toolbox", "Default Scene"));
        QCOMPARE(Utilities::getCurrentLanguageSceneName("DefaultScene", "d"), QString("Default Scene"));
    }

    void editionWithFewFilesLogsEachMissingOne()
    {
        LanguageUtilities *languages = fresh();
        const QRegularExpression missing("^Unable to open file :/dock/JsonLanguage/KALVETTI/(ar|de|es|fr|it|ko|pl|pt|ru|tr|zh_CN|zh_HK)\\.json, error info: ");
        // The list has 14 languages and this edition has files for en and ja, which leaves 12
        // messages. They are announced before the load, and an announced message that does not
        // arrive fails the test.
        for (int i = 0; i < 12; ++i)
            QTest::ignoreMessage(QtCriticalMsg, missing);
        languages->initLanguage("KALVETTI");
        QCOMPARE(languages->languageList().size(), 14);
        QCOMPARE(languages->getTranslation("DefaultScene", "x", "ja"), QString("デフォルトシーン"));
        // A language without a file is still listed and can be chosen. Its lookups give the
        // caller's default, not the English text.
        languages->setLanguageString("de");
        QCOMPARE(languages->languageString, QString("de"));
        QCOMPARE(languages->getTranslation("DefaultScene", "Vorgabe"), QString("Vorgabe"));
    }

    void editionFolders_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("folder");
        QTest::newRow("common") << "HEMBRAST" << ":/dock/JsonLanguage/Common/";
        QTest::newRow("empty") << "" << ":/dock/JsonLanguage/Common/";
        QTest::newRow("jorvesta uses common") << "jorvesta" << ":/dock/JsonLanguage/Common/";
        // Folder names are matched with their case; an edition that does not match exactly reads
        // the common folder.
        QTest::newRow("case differs") << "kalvetti" << ":/dock/JsonLanguage/Common/";
        QTest::newRow("Zorbel-ONE") << "Zorbel-ONE" << ":/dock/JsonLanguage/Zorbel-ONE/";
        QTest::newRow("TindrowCR") << "TindrowCR" << ":/dock/JsonLanguage/TindrowCR/";
    }

    void editionFolders()
    {
        QFETCH(QString, edition);
        QFETCH(QString, folder);
        QCOMPARE(LanguageUtilities::languageFolder(edition), folder);
        QVERIFY(QFile::exists(folder + "en.json"));
    }

    // Files on disk: a byte-order mark, empty and non-text members, a file that is not an object.
    void fileContentRules()
    {
        const QString folder = m_fixtures.path() + "/lang/";
        QDir().mkpath(folder);
        // The first three bytes are the UTF-8 byte-order mark, which must not keep the object from
        // being read. The brace also ends the last hex escape, which would take in a following hex
        // digit.
        writeFile(folder + "en.json", "\xEF\xBB\xBF{\"A\":\"Alpha\",\"Empty\":\"\",\"Number\":5}");
        writeFile(folder + "de.json", "[\"not an object\"]");
        writeFile(folder + "fr.json", "{\"A\":\"Alpha fr\"}");

        LanguageUtilities *languages = fresh();
        // One message here and ten in the loop make 11: 14 languages less the three files written.
        // de.json opens, so it is not reported here although it holds an array.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Unable to open file "));
        for (int i = 0; i < 10; ++i)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Unable to open file "));
        languages->loadLanguages(folder);
        QCOMPARE(languages->getTranslation("A", "d"), QString("Alpha"));
        QCOMPARE(languages->getTranslation("Empty", "d"), QString("d"));
        QCOMPARE(languages->getTranslation("Number", "d"), QString("d"));
        QCOMPARE(languages->getTranslation("A", "d", "de"), QString("d"));
        QCOMPARE(languages->getTranslation("A", "d", "ja"), QString("d"));
        // Alpha fr is found while en is current, since this check looks through the tables of the
        // other languages as well.
        QVERIFY(languages->isTranslationExist("A", "Alpha fr"));

        // A second load keeps one list and replaces the tables that load again.
        writeFile(folder + "en.json", "{\"A\":\"Again\"}");
        QFile::remove(folder + "fr.json");
        // fr.json is gone now, so 12 of the 14 files can't be opened.
        for (int i = 0; i < 12; ++i)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Unable to open file "));
        languages->loadLanguages(folder);
        QCOMPARE(languages->languageList().size(), 14);
        QCOMPARE(languages->getTranslation("A", "d"), QString("Again"));
        // A file that can't be opened leaves the table from the earlier load in place, so the
        // French text is still there, while en, which did load, reads Again.
        QCOMPARE(languages->getTranslation("A", "d", "fr"), QString("Alpha fr"));
    }
};

ORVANE_TEST_MAIN(TestLanguageUtilities)
#include "tst_languageutilities.moc"
