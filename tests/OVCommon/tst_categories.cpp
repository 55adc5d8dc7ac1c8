/*
 * Checks which category name an action or a plugin is listed under. Built-in ones are recognised
 * by their identifier, with results that depend on the edition and the current language; others
 * get theirs from files in the plugin's folder. The tests write small plugin folders into one
 * temporary directory and compare the lookup results with German texts, as the language is set to
 * "de" once at the start.
 */
#include "languageutilities.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
const QString edition = QStringLiteral("HEMBRAST");
}

class TestCategories : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_plugins;

private slots:
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage(edition);
        LanguageUtilities::instance()->setLanguageString("de");
    }

    void builtInActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("category");
        // Page actions take the default passed by the caller, here "Seiten". The next row passes
        // the same default with another edition and gets "Orvane".
        QTest::newRow("page is the default") << "com.verrow.orvane.page.next" << edition << "Seiten";
        QTest::newRow("default renamed") << "com.verrow.orvane.page.next" << "PlaskirWistel" << "Orvane";
        QTest::newRow("translated") << "com.verrow.orvane.system.hotkey" << edition << "Werkzeugkasten";
        QTest::newRow("audio player") << "com.verrow.orvane.soundboard.playaudio" << edition << "Audio-Player";
        QTest::newRow("fixed text") << "com.verrow.orvane.youtube.viewers" << edition << "YouTube";
        QTest::newRow("vMix") << "com.verrow.orvane.vmix.shortcut" << edition << "vMix";
        QTest::newRow("LED") << "com.verrow.orvane.device.sibrowproLEDSPEED+" << edition << "LED";
        QTest::newRow("touch strip") << "com.verrow.orvane.touchbar.screen.brightness" << edition << "Touchbar";
        QTest::newRow("OBS") << "com.verrow.orvane.obsstudio.shortcutdn" << edition << "OBS Studio";
        QTest::newRow("action ring") << "com.verrow.orvane.actionRing" << edition << "Aktionsring";
        // Identifiers are matched with their case: "Page" is not the built-in "page", so the
        // action lands in the custom category.
        QTest::newRow("case differs") << "com.verrow.orvane.Page.next" << edition << "Benutzerdefiniert";
    }
    void builtInActions()
    {
        QFETCH(QString, action);
        // Hides the file-level edition inside this function, so the lookup uses the row's value.
        QFETCH(QString, edition);
        QTEST(Utilities::getActionCategory(action, QString(), "Seiten", edition), "category");
    }

    void builtInPlugins()
    {
        QCOMPARE(Utilities::getPluginCategory("com.verrow.orvane.soundboard.ovPlugin", QString(), "d", edition),
                 QString("Audio-Player"));
        // As with page actions, the caller's default "d" comes back.
        QCOMPARE(Utilities::getPluginCategory("com.verrow.orvane.page.ovPlugin", QString(), "d", edition), QString("d"));
        QCOMPARE(Utilities::getPluginCategory("com.verrow.orvane.multiactions.ovPlugin", QString(), "d", edition),
                 QString("Multi-Aktion"));
        // An unknown plugin without a folder to look in gives an empty string, not the default and
        // not the custom category.
        QCOMPARE(Utilities::getPluginCategory("com.example.other.ovPlugin", QString(), "d", edition), QString());
    }

    // A plugin's own category comes from the localisation file of the chosen language, else from
    // "en.json", else from its manifest.
    void pluginsBringTheirOwn_data()
    {
        QTest::addColumn<QString>("languageEdition");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("category");
        // Language 5 selects de.json. Language 2 has no file here and falls back to en.json, and
        // so does 5 under the edition in the last row, although de.json exists.
        QTest::newRow("German") << "Verrow" << 5 << QString::fromUtf8("Aus der Übersetzung");
        QTest::newRow("English") << "Verrow" << 1 << "From localisation";
        QTest::newRow("no file for the language") << "Verrow" << 2 << "From localisation";
        QTest::newRow("edition with English only") << edition << 5 << "From localisation";
    }

    void pluginsBringTheirOwn()
    {
        QFETCH(QString, languageEdition);
        QFETCH(int, language);
        const QString root = m_plugins.path();
        // This plugin also has a category in its manifest, so a result from localisation proves
        // that the localisation files are asked first.
        writeFile(root + "/localised.ovPlugin/manifest.json", R"({"Category":"From manifest"})");
        writeFile(root + "/localised.ovPlugin/en.json", R"({"Category":"From localisation"})");
        writeFile(root + "/localised.ovPlugin/de.json", R"({"Category":"Aus der Übersetzung"})");
        writeFile(root + "/manifest.ovPlugin/manifest.json", R"({"Category":"From manifest"})");
        writeFile(root + "/bare.ovPlugin/manifest.json", R"({"Name":"no category"})");
        Utilities::saveLanguage(language);
        const QString localised = Utilities::getPluginCategory("localised.ovPlugin", root, "d", languageEdition);
        // Reset before the comparison, because a failing QTEST returns at once and would leave the
        // row's language stored for later tests.
        Utilities::saveLanguage(-1);
        QTEST(localised, "category");
        QCOMPARE(Utilities::getPluginCategory("manifest.ovPlugin", root, "d", edition), QString("From manifest"));
        // A manifest without a category leads to the custom category, not to the caller's default
        // "d".
        QCOMPARE(Utilities::getPluginCategory("bare.ovPlugin", root, "d", edition), QString("Benutzerdefiniert"));
        // The action lookup takes the plugin's own folder, while the plugin lookup takes the
        // parent folder and the plugin's name separately.
        QCOMPARE(Utilities::getActionCategory("com.example.bare.act", root + "/bare.ovPlugin", "d", edition),
                 QString("Benutzerdefiniert"));
        QCOMPARE(Utilities::getActionCategory("com.example.m.act", root + "/manifest.ovPlugin", "d", edition),
                 QString("From manifest"));
    }

    void encipheredManifestCategory()
    {
        const QString plugin = m_plugins.path() + "/sealed.ovPlugin";
        // No manifest.json is written for this plugin, so "Sealed" can only come from the file
        // made here.
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(QJsonObject{{"Category", "Sealed"}}),
                                                    plugin + "/manifest"));
        QCOMPARE(Utilities::getActionCategory("com.example.sealed.act", plugin, "d", edition), QString("Sealed"));
    }
};

ORVANE_TEST_MAIN(TestCategories)
#include "tst_categories.moc"
