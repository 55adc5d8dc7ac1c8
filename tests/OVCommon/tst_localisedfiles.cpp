#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>

// Localisation files in plugin folders: which file the user's language picks, and texts read from it.
class TestLocalisedFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;

    QString folderWith(const QString &name, const QMap<QString, QByteArray> &files)
    {
        const QString folder = m_root.path() + "/" + name;
        QDir().mkpath(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeFile(folder + "/" + it.key(), it.value());
        return folder;
    }

private slots:
    void chosenFile_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("chosen");
        const QStringList all = {"en.json", "de.json", "ar.json", "ja.json", "ru.json", "pl.json", "ko.json"};
        QTest::newRow("language file present") << "Verrow" << 5 << all << "de.json";
        QTest::newRow("only en.json") << "Verrow" << 5 << QStringList{"en.json"} << "en.json";
        QTest::newRow("no file at all") << "Verrow" << 5 << QStringList{} << "en.json";
        QTest::newRow("Threndol index 1") << "Threndol" << 1 << all << "en.json";
        QTest::newRow("Threndol index 0") << "Threndol" << 0 << all << "ar.json";
        QTest::newRow("KRELVISH index 0") << "KRELVISH" << 0 << all << "pl.json";
        QTest::newRow("VENDROSK_DECK index 3") << "VENDROSK_DECK" << 3 << all << "en.json";
        QTest::newRow("orvaneMoskiv index 2") << "orvaneMoskiv" << 2 << all << "ja.json";
        QTest::newRow("KELVORN_ru any index") << "KELVORN_ru" << 4 << all << "ru.json";
        QTest::newRow("Dramvel-551") << "Dramvel-551" << 0 << all << "ru.json";
        QTest::newRow("Quistor index 9") << "Quistor" << 9 << all << "ar.json";
        QTest::newRow("Quistor index 8") << "Quistor" << 8 << all << "ru.json";
        QTest::newRow("KALVETTI outside its list") << "KALVETTI" << 5 << all << "";
        QTest::newRow("KALVETTI index 0") << "KALVETTI" << 0 << all << "ja.json";
    }

    void chosenFile()
    {
        QFETCH(QString, edition);
        QFETCH(int, index);
        QFETCH(QStringList, present);
        QFETCH(QString, chosen);
        QMap<QString, QByteArray> files;
        for (const QString &name : present)
            files.insert(name, "{}");
        const QString folder = folderWith(QString(QTest::currentDataTag()) + ".ovPlugin", files);
        Utilities::saveLanguage(index);
        QCOMPARE(Utilities::getTranslatedFilePath(edition, folder), folder + "/" + chosen);
        QCOMPARE(Utilities::getTranslatedFilePath(edition, m_root.path(), QString(QTest::currentDataTag()) + ".ovPlugin"),
                 folder + "/" + chosen);
    }

    void texts()
    {
        const QString folder = folderWith("texts.ovPlugin", {
            {"de.json", R"({"Name":"Zähler","Category":"Werkzeuge","com.example.counter.action":{"Name":"Zählen","Tooltip":"Zählt"},"asText":"x"})"},
            {"en.json", "[1, 2]"},
        });
        Utilities::saveLanguage(5);
        const QString path = Utilities::getTranslatedFilePath("Verrow", folder);
        QCOMPARE(Utilities::getPluginOrLocalizationTranslatedText(path, "Name"), QString("Zähler"));
        QCOMPARE(Utilities::getPluginOrLocalizationTranslatedText(path, "Category"), QString("Werkzeuge"));
        QCOMPARE(Utilities::getPluginOrLocalizationTranslatedText(path, "Description"), QString());
        QCOMPARE(Utilities::getActionTranslatedText(path, "com.example.counter.action", "Tooltip"), QString("Zählt"));
        QCOMPARE(Utilities::getActionTranslatedText(path, "com.example.counter.action", "Icon"), QString());
        QCOMPARE(Utilities::getActionTranslatedText(path, "asText", "Name"), QString());
        QCOMPARE(Utilities::getActionTranslatedText(path, "missing", "Name"), QString());

        const QString arrayFile = folder + "/en.json";
        QCOMPARE(Utilities::getPluginOrLocalizationTranslatedText(arrayFile, "Name"), QString());
        QCOMPARE(Utilities::getActionTranslatedText(arrayFile, "0", "Name"), QString());
        QCOMPARE(Utilities::getPluginOrLocalizationTranslatedText(folder + "/none.json", "Name"), QString());
        QCOMPARE(Utilities::getPluginOrLocalizationTranslatedText(folder, "Name"), QString());
    }

    void defaultFontFamily()
    {
        QFont font = QApplication::font();
        font.setFamily("DejaVu Sans");
        QApplication::setFont(font);
        QCOMPARE(Utilities::getSoftwareDefaultFontFamily(), QApplication::font().family());
        QCOMPARE(Utilities::getSoftwareDefaultFontFamily(), QString("DejaVu Sans"));
    }
};

ORVANE_TEST_MAIN(TestLocalisedFiles)
#include "tst_localisedfiles.moc"
