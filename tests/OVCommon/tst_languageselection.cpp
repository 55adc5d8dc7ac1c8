/*
 * Checks how an edition name, a system locale and a stored index lead to a language.
 * LanguageTables maps edition and locale to a default index, and edition, device and index to a
 * code; Utilities keeps the chosen index in the settings file and for the run; LanguageUtilities
 * turns the code into texts. An index has a meaning only together with its edition, since the
 * lists differ in order and length. Utilities keeps its choice between tests, so those that depend
 * on it reset or overwrite it first.
 */
#include "languagetables.h"
#include "languageutilities.h"
#include "settingsfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QSettings>

#include <cstdlib>

// The whole process runs with a Taiwanese system locale and no stored language.
static const bool taiwaneseLocale = [] {
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    ::setenv("LANG", "zh_TW.UTF-8", 1);
    // The lambda runs while statics are initialised, before main, so the variables are in place
    // before Qt first asks for the system locale. LC_ALL takes precedence over LANG and the other
    // LC_ variables. The value itself just gives the static something to hold.
    return true;
}();

class TestLanguageSelection : public QObject
{
    Q_OBJECT

private:
    static void forgetLanguage()
    {
        // Saving -1 clears the choice kept for the run; deleting the file alone would leave it in
        // force. The deletion comes second because saving writes the file.
        Utilities::saveLanguage(-1);
        QFile::remove(Utilities::getOrvaneConfigFilePath());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(taiwaneseLocale);
        QCOMPARE(QLocale::system().name(), QString("zh_TW"));
    }

    void cleanup()
    {
        // The next instance() call then builds a new object, so tables and current language don't
        // pass from one data row to the next. Deleting a null pointer does nothing, which covers
        // tests that never made an instance.
        delete LanguageUtilities::instancePointer;
    }

    void firstRunTakesTheSystemLanguage_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Verrow") << "Verrow" << 10 << "zh_HK" << "預設場景";
        QTest::newRow("KELVORN") << "KELVORN" << 1 << "zh_HK" << "預設場景";
        // No separate index for traditional script here: the Taiwanese locale gets 0, whose code
        // is zh_CN, and so simplified text.
        QTest::newRow("Selvarn: any Chinese is 0") << "Selvarn" << 0 << "zh_CN" << "默认场景";
        QTest::newRow("PlaskirWistel") << "PlaskirWistel" << 8 << "zh_HK" << "預設場景";
        // The default index is not limited to the edition's list. An edition without rules of its
        // own gets 10 for Taiwan, but the common list ends at 7, so the code falls back to en
        // while 10 is still what gets stored.
        QTest::newRow("common list alone: past the list") << "SomeEdition" << 10 << "en" << "Default Scene";
        QTest::newRow("HEMBRAST: always 0") << "HEMBRAST" << 0 << "en" << "Default Scene";
    }

    void firstRunTakesTheSystemLanguage()
    {
        QFETCH(QString, edition);
        QFETCH(int, index);
        QFETCH(QString, language);
        QFETCH(QString, text);
        forgetLanguage();

        QCOMPARE(Utilities::getLanguage(edition), index);
        const QString ini = SettingsFixture::iniText();
        // Asking for the language is enough to store it: getLanguage above wrote the default index
        // to the file.
        QVERIFY2(ini.contains(QString("[OrvaneLanguage]\nlanguage=%1\n").arg(index)), qPrintable(ini));
        QCOMPARE(Utilities::getLanguageString(edition), language);

        LanguageUtilities *languages = LanguageUtilities::instance();
        // The tables are loaded before the code is set, because setLanguageString ignores a code
        // it does not know.
        languages->initLanguage(edition);
        languages->setLanguageString(Utilities::getLanguageString(edition));
        QCOMPARE(languages->getTranslation("DefaultScene", "default"), text);
        QCOMPARE(languages->getTranslation("KeyNobodyUses", "default"), QString("default"));
    }

    // The first choice is kept for the run and later runs, whatever the edition asks next.
    void storedIndexWins()
    {
        forgetLanguage();
        QCOMPARE(Utilities::getLanguage("KELVORN"), 1);
        // Verrow alone would have taken 10 for this locale. It gets the 1 that KELVORN stored, and
        // in its own list 1 is en, not KELVORN's zh_HK: the index is kept, not the language.
        QCOMPARE(Utilities::getLanguage("Verrow"), 1);
        QCOMPARE(Utilities::getLanguageString("Verrow"), QString("en"));
        {
            // The inner block matters: the destructor of QSettings writes the 4 to the file before
            // the next check. The running process still answers 1, as it keeps its choice in
            // memory; saveLanguage changes both.
            QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
            settings.setValue("OrvaneLanguage/language", 4);
        }
        QCOMPARE(Utilities::getLanguage("Verrow"), 1);
        Utilities::saveLanguage(5);
        QCOMPARE(Utilities::getLanguage("Verrow"), 5);
        QVERIFY(SettingsFixture::iniText().contains("language=5"));
    }

    void defaultIndex_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("index");
        const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
        const QLocale china(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
        const QLocale chinaLatin(QLocale::Chinese, QLocale::LatinScript, QLocale::China);
        // The name zh_CN decides here, not the script, so this locale still gets the simplified
        // index 0.
        QTest::newRow("KELVORN zh_CN name, other script") << "KELVORN" << chinaLatin << 0;
        QTest::newRow("KELVORN Taiwan") << "KELVORN" << taiwan << 1;
        QTest::newRow("KELVORN English") << "KELVORN" << QLocale(QLocale::English) << 2;
        QTest::newRow("KELVORN Korean") << "KELVORN" << QLocale(QLocale::Korean) << 10;
        QTest::newRow("Selvarn Taiwan") << "Selvarn" << taiwan << 0;
        QTest::newRow("Selvarn Korean") << "Selvarn" << QLocale(QLocale::Korean) << 8;
        QTest::newRow("common Korean") << "Verrow" << QLocale(QLocale::Korean) << 9;
        // Hungarian and Russian share index 8, so a default index can't be turned back into the
        // locale it came from.
        QTest::newRow("common Hungarian") << "Verrow" << QLocale(QLocale::Hungarian) << 8;
        QTest::newRow("common Russian") << "Verrow" << QLocale(QLocale::Russian) << 8;
        QTest::newRow("common China") << "Verrow" << china << 0;
        // A language without an index of its own gets 1, which is en in this edition's list.
        QTest::newRow("common Dutch") << "Verrow" << QLocale(QLocale::Dutch) << 1;
        QTest::newRow("Zorbel-ONE German") << "Zorbel-ONE" << QLocale(QLocale::German) << 5;
        QTest::newRow("Zorbel-ONE Dutch") << "Zorbel-ONE" << QLocale(QLocale::Dutch) << 0;
        QTest::newRow("orvaneMoskiv Taiwan") << "orvaneMoskiv" << taiwan << 0;
        QTest::newRow("orvaneMoskiv Japanese") << "orvaneMoskiv" << QLocale(QLocale::Japanese) << 2;
        QTest::newRow("orvaneMoskiv French") << "orvaneMoskiv" << QLocale(QLocale::French) << 1;
        QTest::newRow("PlaskirWistel Korean") << "PlaskirWistel" << QLocale(QLocale::Korean) << 9;
        // The locale has no say in this row: even a Chinese one gets 8.
        QTest::newRow("RUSMENDA") << "RUSMENDA" << china << 8;
        QTest::newRow("Oskarven") << "Oskarven" << QLocale(QLocale::German) << 8;
        QTest::newRow("skarnol") << "skarnol" << QLocale(QLocale::German) << 0;
        QTest::newRow("TindrowCR") << "TindrowCR" << taiwan << 0;
    }

    void defaultIndex()
    {
        QFETCH(QString, edition);
        QFETCH(QLocale, locale);
        QFETCH(int, index);
        QCOMPARE(LanguageTables::defaultIndex(edition, locale), index);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("localeCode");
        QTest::addColumn<QString>("fileCode");
        QTest::newRow("common 7") << "Anything" << "" << 7 << "ja" << "ja";
        QTest::newRow("common past list") << "Anything" << "" << 8 << "en" << "en";
        // A negative index, such as the -1 that stands for no choice, is accepted and reads as en.
        QTest::newRow("common negative") << "Anything" << "" << -3 << "en" << "en";
        QTest::newRow("Verrow 10") << "Verrow" << "" << 10 << "zh_HK" << "zh_HK";
        QTest::newRow("FIRE_GREVANTH 9") << "FIRE_GREVANTH" << "" << 9 << "ko" << "ko";
        QTest::newRow("Voskelm 9") << "Voskelm" << "" << 9 << "ar" << "ar";
        QTest::newRow("jorvesta 8") << "jorvesta" << "" << 8 << "ru" << "ru";
        // Neighbouring indexes need not follow the common order: 9 is en in this list and 10 is
        // ko.
        QTest::newRow("Quistor 9") << "Quistor" << "" << 9 << "en" << "en";
        QTest::newRow("Quistor 10") << "Quistor" << "" << 10 << "ko" << "ko";
        // The fallback past the end belongs to the edition: ko here, ar for Threndol below, en for
        // the common list.
        QTest::newRow("RUSMENDA past list") << "RUSMENDA" << "" << 12 << "ko" << "ko";
        QTest::newRow("KELVORN 10") << "KELVORN" << "" << 10 << "ko" << "ko";
        QTest::newRow("Zorbel-ONE 4") << "Zorbel-ONE" << "" << 4 << "fr" << "fr";
        QTest::newRow("skarnol 3") << "skarnol" << "" << 3 << "ja" << "ja";
        QTest::newRow("orvaneMoskiv 2") << "orvaneMoskiv" << "" << 2 << "ja" << "ja";
        QTest::newRow("orvaneMoskiv past list") << "orvaneMoskiv" << "" << 3 << "" << "en";
        QTest::newRow("KALVETTI 5") << "KALVETTI" << "" << 5 << "" << "en";
        QTest::newRow("Gilvane 0") << "Gilvane" << "" << 0 << "ru" << "ru";
        QTest::newRow("QeltraMoskivTC 0") << "QeltraMoskivTC" << "" << 0 << "zh_HK" << "zh_HK";
        QTest::newRow("KELVORN_zh_CN 1") << "KELVORN_zh_CN" << "" << 1 << "zh_HK" << "zh_HK";
        // For this edition the device picks the list. Index 0 is ko with a device the tables don't
        // know and en with OV12LuntraV25.
        QTest::newRow("TindrowCR no device") << "TindrowCR" << "UnknownDevice" << 0 << "ko" << "ko";
        QTest::newRow("TindrowCR OV12LuntraV25") << "TindrowCR" << "OV12LuntraV25" << 0 << "en" << "en";
        QTest::newRow("TindrowCR OV14YabbetV25 1") << "TindrowCR" << "OV14YabbetV25" << 1 << "" << "en";
        QTest::newRow("Threndol past list") << "Threndol" << "" << 2 << "ar" << "ar";
        QTest::newRow("KRELVISH 1") << "KRELVISH" << "" << 1 << "en" << "en";
        QTest::newRow("VENDROSK_DECK 0") << "VENDROSK_DECK" << "" << 0 << "ko" << "ko";
        QTest::newRow("KELVORN_ru") << "KELVORN_ru" << "" << 1 << "ru" << "ru";
        QTest::newRow("NIMBREL_TM_GRID") << "NIMBREL_TM_GRID" << "" << 0 << "en" << "en";
        QTest::newRow("HEMBRAST") << "HEMBRAST" << "" << 4 << "en" << "en";
        // Locale code and file code are separate answers: index 2 is tr as a locale, but the texts
        // are read from the en file.
        QTest::newRow("YENTRODeck") << "YENTRODeck" << "" << 2 << "tr" << "en";
        // Edition names are matched with their case. KELVORN has zh_HK at 1; kelvorn is unknown,
        // gets the common list and so en.
        QTest::newRow("case differs") << "kelvorn" << "" << 1 << "en" << "en";
    }

    void codes()
    {
        QFETCH(QString, edition);
        QFETCH(QString, device);
        QFETCH(int, index);
        QFETCH(QString, localeCode);
        QFETCH(QString, fileCode);
        QCOMPARE(LanguageTables::localeCode(edition, device, index), localeCode);
        QCOMPARE(LanguageTables::fileCode(edition, device, index), fileCode);
    }

    // Where an edition finds a language another edition stored by its code.
    void indexOfCode_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::newRow("common list: German") << "VEMLOST" << "de" << 5;
        // -1 means that the edition's list lacks the language. There is no fallback to English
        // here, so a caller has to test for it before using the result as an index.
        QTest::newRow("common list: Korean is not there") << "VEMLOST" << "ko" << -1;
        QTest::newRow("HEMBRAST: English, its only entry") << "HEMBRAST" << "en" << 0;
        QTest::newRow("HEMBRAST: German is not there") << "HEMBRAST" << "de" << -1;
        QTest::newRow("KELVORN_ru: Russian") << "KELVORN_ru" << "ru" << 0;
        QTest::newRow("no code") << "HEMBRAST" << "" << -1;
    }

    void indexOfCode()
    {
        QFETCH(QString, edition);
        QFETCH(QString, code);
        QFETCH(int, index);
        QCOMPARE(LanguageTables::indexOfCode(edition, QString(), code), index);
    }

    // TindrowCR's list depends on the device the user works on.
    void currentDeviceChoosesTheTindrowList()
    {
        forgetLanguage();
        Utilities::saveLanguage(0);
        QCOMPARE(Utilities::getLanguageString("TindrowCR"), QString("ko"));
        // The stored index stays 0; the device alone turns ko into en, for the locale code and the
        // file name alike.
        Utilities::saveCurrentDevice("OV12LuntraV25");
        QCOMPARE(Utilities::getLanguageString("TindrowCR"), QString("en"));
        QCOMPARE(Utilities::getTranslatedFileName("TindrowCR"), QString("en"));
    }

    void storedLanguageText()
    {
        forgetLanguage();
        Utilities::saveLanguage(3);
        // Until a text is stored the name follows from the index, 3 being es in this list. A
        // stored text then wins over the index, which is still 3 when fr comes back.
        QCOMPARE(Utilities::getLanguageStringName("Verrow"), QString("es"));
        Utilities::saveLanguageStringName("fr");
        QCOMPARE(Utilities::getLanguageStringName("Verrow"), QString("fr"));
        QVERIFY(SettingsFixture::iniText().contains("languageString=fr"));
    }

    void regionalIndexes()
    {
        QCOMPARE(Utilities::getEnglishCode("KELVORN"), 2);
        // -1 does not mean that the edition lacks the language: index 1 of Verrow is en, and
        // KELVORN_ru has ru at 0, yet both get -1 from these functions.
        // LanguageTables::indexOfCode is the one that searches the list.
        QCOMPARE(Utilities::getEnglishCode("Verrow"), -1);
        QCOMPARE(Utilities::getSimplifiedChineseCode("Verrow"), 0);
        QCOMPARE(Utilities::getSimplifiedChineseCode("KELVORN"), 0);
        QCOMPARE(Utilities::getSimplifiedChineseCode("KELVORN_zh_CN"), -1);
        QCOMPARE(Utilities::getTraditionalChinesesCode("KELVORN"), 1);
        QCOMPARE(Utilities::getRussianCode("KELVORN"), 9);
        QCOMPARE(Utilities::getRussianCode("KELVORN_ru"), -1);
    }
};

ORVANE_TEST_MAIN(TestLanguageSelection)
#include "tst_languageselection.moc"
