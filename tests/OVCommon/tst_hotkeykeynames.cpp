/*
 * Checks the text HotkeyKeyNames::shown gives for a stored key name and a language code. One test
 * compares chosen pairs. The other walks the whole table from HotkeyKeyValueHandler::rows() once
 * per language and looks for two stored names with the same text, so a new table row is covered
 * without a change here.
 */
#include "hotkeykeynames.h"
#include "hotkeykeyvaluehandler.h"
#include "testenvironment.h"

#include <QSet>

// The names a user reads for the hotkey table's keys, per language: this desktop's keys, German and
// French keyboards' words, English elsewhere; the stored names are never shown where they mislead.
class TestHotkeyKeyNames : public QObject
{
    Q_OBJECT

private slots:
    void shownNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English: the stored Tap is Tab") << "en" << "Tap" << "Tab";
        QTest::newRow("English: Help is the Insert key here") << "en" << "Help" << "Insert";
        QTest::newRow("English: Command is Super") << "en" << "L-Command" << "L-Super";
        QTest::newRow("English: right Option is right Alt") << "en" << "R-Option" << "R-Alt";
        QTest::newRow("English: a letter") << "en" << "A" << "A";
        QTest::newRow("German: Space") << "de" << "Space" << "Leertaste";
        QTest::newRow("German: Tab") << "de" << "Tap" << "Tab";
        QTest::newRow("German: left Control") << "de" << "L-Control" << "Strg links";
        QTest::newRow("German: right Shift") << "de" << "R-Shift" << "Umschalt rechts";
        QTest::newRow("German: Delete") << "de" << "Del" << "Entf";
        QTest::newRow("German: the numeric pad as its menu names it") << "de" << "NumPad 1" << "NumPad 1";
        QTest::newRow("French: Return") << "fr" << "Return" << "Entrée";
        QTest::newRow("French: right Shift") << "fr" << "R-Shift" << "Maj droite";
        // A code with a country gets the words of its language: fr_FR reads like fr.
        QTest::newRow("French with a country") << "fr_FR" << "Esc" << "Échap";
        QTest::newRow("French: F5") << "fr" << "F5" << "F5";
        QTest::newRow("Spanish reads English") << "es" << "Space" << "Space";
        // An unknown stored name comes back unchanged, so the user still sees something.
        QTest::newRow("a name the table lacks") << "de" << "Foo" << "Foo";
    }
    void shownNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(HotkeyKeyNames::shown(stored, language), shown);
    }

    // In each language every key of the table, and each side of a modifier, has a name of its own:
    // two keys never read the same.
    void everyKeyReadsApart_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "de", "fr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void everyKeyReadsApart()
    {
        QFETCH(QString, language);
        // Keyed by the shown text, so a clash can be reported with both stored names. It starts
        // empty for each language, as the same text may occur in two languages.
        QHash<QString, QString> storedByShown;
        for (const HotkeyKeyRow &row : HotkeyKeyValueHandler::rows()) {
            const QString name = QString::fromUtf8(row.name);
            QStringList names{name};
            // A modifier row without the R- prefix also stands for the left key, so a row named
            // Control would be tried as Control and as L-Control. Rows starting with R- are tried
            // as they are.
            if (row.modifierBit != 0 && !name.startsWith(QLatin1String("R-")))
                names << "L-" + name;
            for (const QString &stored : names) {
                const QString shown = HotkeyKeyNames::shown(stored, language);
                QVERIFY2(!shown.isEmpty(), qPrintable(stored));
                // Has to come before the insert, which would replace the earlier key and hide the
                // clash. In German, Tap is entered under Tab; a second key reading Tab would then
                // fail with both names in the message.
                QVERIFY2(!storedByShown.contains(shown),
                         qPrintable(QString("%1 and %2 both read %3").arg(storedByShown.value(shown), stored, shown)));
                storedByShown.insert(shown, stored);
            }
        }
    }
};

ORVANE_TEST_MAIN(TestHotkeyKeyNames)
#include "tst_hotkeykeynames.moc"
