/*
 * Checks how OVCoreConfiguration remembers display devices in an SQLite table named after the
 * edition, and which pairs of model and serial number it derives from them. Before each test, init
 * sets up a new database, a known current device and an empty list of HID devices. A test then
 * calls OVCoreConfiguration and reads the file back through a connection of its own, so it sees
 * what was really written. The pairs are cached apart from the table, so tests of them clear that
 * cache before they ask.
 */
#include "hidenumeration.h"
#include "ovcoreconfiguration.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <string>
#include <vector>

namespace {
// One HID interface as hidapi lists it.
struct ListedInterface
{
    unsigned short vendorId;
    unsigned short productId;
    // Owns the text that the hid_device_info built in pluggedInKeyPadsAreNamed points to, so the
    // list has to live as long as that listing is in use.
    std::wstring serialNumber;
    unsigned short usagePage;
    unsigned short usage;
};
}
// Makes the list usable as a column type in QTest::addColumn and QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(QList<ListedInterface>)

// The remembered display devices of an edition, in <AppData>/config/DataCache.db.
// Editions: "HEMBRAST" (table "HEMBRAST"), and "Fennoral" whose edition identifier is SQL text.
class TestDisplayDevices : public QObject
{
    Q_OBJECT

private:
    static const QString injectedEdition;

    static QString databasePath() { return Utilities::getOrvaneConfigPath() + "/DataCache.db"; }

    // Runs one statement on the database file directly; rows as "Device|serialNumber", null as <null>.
    static QStringList sql(const QString &statement)
    {
        QStringList rows;
        {
            // The inner block destroys the query and the database object before removeDatabase is
            // called; Qt requires that none of them is still in use when a connection is removed.
            // The name "check" is then free for the next call.
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "check");
            database.setDatabaseName(databasePath());
            if (!database.open())
                qFatal("cannot open %s", qPrintable(databasePath()));
            QSqlQuery query(database);
            // A failed statement becomes a row of its own, so the comparison in the test fails and
            // shows the SQL error. The loop below then finds no rows.
            if (!query.exec(statement))
                rows.append("error: " + query.lastError().text());
            while (query.next()) {
                QStringList cells;
                // NULL and empty text are kept apart because both occur: the seeded row has a NULL
                // serial number, while the rows of removing hold both kinds.
                for (int i = 0; i < query.record().count(); ++i)
                    cells.append(query.value(i).isNull() ? QString("<null>") : query.value(i).toString());
                rows.append(cells.join('|'));
            }
        }
        QSqlDatabase::removeDatabase("check");
        return rows;
    }

    // Ordering by rowid gives the order of insertion, which the tests rely on when they compare
    // whole lists or take last(). The serialNumber column must exist by then; the table that init
    // creates does not have it yet.
    static QStringList hembrastRows() { return sql("SELECT Device, serialNumber FROM \"HEMBRAST\" ORDER BY rowid"); }

    // Removing empties the cached pairs even if no row matches, so asking for a device that does
    // not exist clears the cache and leaves the table alone. It returns true because the statement
    // itself succeeded.
    static void clearPairCache() { QVERIFY(OVCoreConfiguration::removeDisplayDevice("no such device", "")); }

private slots:
    void init()
    {
        // No key-pad is plugged in unless a test lists one.
        HidEnumeration::setFunctions([](unsigned short, unsigned short) { return nullptr; }, [](hid_device_info *) {});
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QDir().mkpath(Utilities::getOrvaneConfigPath());
        // The folder must exist before SQLite can create its file there. Deleting the database and
        // the settings file keeps rows and the current device of one test out of the next.
        QFile::remove(databasePath());
        QFile::remove(Utilities::getOrvaneConfigFilePath());
        // The table starts with the Device column alone. Tests that insert serial numbers
        // themselves add the second column first; the others leave that to OVCoreConfiguration.
        sql("CREATE TABLE IF NOT EXISTS \"HEMBRAST\"(Device TEXT)");
        Utilities::saveCurrentDevice("Orvane[TavrikSV3]");
        // The last four characters, "AB12", are what the expected name "Ketterin HEMBRAST_AB12"
        // ends in.
        Utilities::saveCurrentSerialNumber("SN-0042AB12");
    }

    // The listing function of pluggedInKeyPadsAreNamed refers to a local vector of that test, so
    // it must not stay installed once the test has returned.
    void cleanup() { HidEnumeration::setFunctions({}, {}); }

    void firstReadSeedsAndAddsTheCurrentDevice()
    {
        // The result is two lists of equal length, names first and serial numbers second, matched
        // by position. The seeded device has an empty serial number here but NULL in the table.
        const QList<QStringList> expected = {{"Ketterin HEMBRAST", "Ketterin HEMBRAST_AB12"}, {"", "SN-0042AB12"}};
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);
        QCOMPARE(hembrastRows(), (QStringList{"Ketterin HEMBRAST|<null>", "Ketterin HEMBRAST_AB12|SN-0042AB12"}));

        // A second read must find both rows and add nothing; otherwise the table would grow with
        // every call.
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);
        QCOMPARE(hembrastRows().size(), 2);
    }

    void currentDeviceWithoutSerialNumber()
    {
        Utilities::saveCurrentSerialNumber("");
        // Without a serial number the current device gets no suffix. Its name then equals the
        // seeded one, so a single row stands for both.
        const QList<QStringList> expected = {{"Ketterin HEMBRAST"}, {""}};
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);
        QCOMPARE(hembrastRows(), QStringList{"Ketterin HEMBRAST|<null>"});
    }

    void shortSerialNumber()
    {
        Utilities::saveCurrentSerialNumber("7F");
        // With fewer than four characters the whole serial number becomes the suffix, here "_7F".
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList().at(0).last(), QString("Ketterin HEMBRAST_7F"));
    }

    void unknownCurrentDevice()
    {
        // The settings file holds the current device that init saved. Without it only the seeded
        // name remains.
        QFile::remove(Utilities::getOrvaneConfigFilePath());
        const QList<QStringList> expected = {{"Ketterin HEMBRAST"}, {""}};
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);
        QCOMPARE(hembrastRows(), QStringList{"Ketterin HEMBRAST|<null>"});
    }

    void legacyTableGainsSerialNumberColumn()
    {
        // The table is not empty, so the plain "Ketterin HEMBRAST" is not seeded; only the current
        // device is added. The old row keeps its place and gets NULL in the new column.
        sql("INSERT INTO \"HEMBRAST\" (Device) VALUES ('Ketterin HEMBRAST_1111')");
        const QList<QStringList> expected = {{"Ketterin HEMBRAST_1111", "Ketterin HEMBRAST_AB12"},
                                             {"", "SN-0042AB12"}};
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);
        QCOMPARE(sql("SELECT name FROM pragma_table_info('HEMBRAST')"), (QStringList{"Device", "serialNumber"}));
        QCOMPARE(hembrastRows(),
                 (QStringList{"Ketterin HEMBRAST_1111|<null>", "Ketterin HEMBRAST_AB12|SN-0042AB12"}));
    }

    void unsupportedDevicesArePruned()
    {
        sql("ALTER TABLE \"HEMBRAST\" ADD COLUMN serialNumber TEXT");
        // Orvane Tavrik is not a device of this edition, so both of its rows go, whatever their
        // serial numbers. The other two are kept as they were, and the current device, already
        // among them, is not added again.
        sql("INSERT INTO \"HEMBRAST\" VALUES ('Orvane Tavrik_1234', 'A'), ('Ketterin HEMBRAST', NULL), "
            "('Orvane Tavrik_1234', 'B'), ('Ketterin HEMBRAST_AB12', 'SN-0042AB12')");
        const QList<QStringList> expected = {{"Ketterin HEMBRAST", "Ketterin HEMBRAST_AB12"}, {"", "SN-0042AB12"}};
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);
        QCOMPARE(hembrastRows(), (QStringList{"Ketterin HEMBRAST|<null>", "Ketterin HEMBRAST_AB12|SN-0042AB12"}));
        QVERIFY(QFile::exists(Utilities::getOrvaneConfigPath() + "/OrvaneSupportDevice.txt"));
    }

    void adding()
    {
        OVCoreConfiguration::getDisplayDeviceList();
        // The first read has stored this very pair, so adding it again is refused, as is an empty
        // name in the next line.
        QVERIFY(!OVCoreConfiguration::updateDisplayDeviceList("Ketterin HEMBRAST_AB12", "SN-0042AB12"));
        QVERIFY(!OVCoreConfiguration::updateDisplayDeviceList("", "SN-1"));
        QCOMPARE(hembrastRows().size(), 2);

        // Name and serial number together identify a device. SN-0042AB12 and SN-9999AB12 end in
        // the same four characters and so share one display name, and only the full serial number
        // tells them apart.
        QVERIFY(OVCoreConfiguration::updateDisplayDeviceList("Ketterin HEMBRAST_AB12", "SN-9999AB12"));
        QCOMPARE(hembrastRows().last(), QString("Ketterin HEMBRAST_AB12|SN-9999AB12"));
        QVERIFY(!OVCoreConfiguration::updateDisplayDeviceList("Ketterin HEMBRAST_AB12", "SN-9999AB12"));
        QCOMPARE(hembrastRows().size(), 3);
    }

    void addingReportsAFailedWrite()
    {
        // Without the table, nothing can be written.
        sql("DROP TABLE \"HEMBRAST\"");
        // None of the calls creates the table again; each reports the failure by returning false.
        QVERIFY(!OVCoreConfiguration::updateDisplayDeviceList("Ketterin HEMBRAST_0001", "X-0001"));
        QVERIFY(!OVCoreConfiguration::changeDisplayDevice("Ketterin HEMBRAST_0001", "Ketterin HEMBRAST"));
        QVERIFY(!OVCoreConfiguration::removeDisplayDevice("Ketterin HEMBRAST_0001", "X-0001"));
        QVERIFY(!OVCoreConfiguration::isSoftwareRunning());
    }

    void missingTableStillListsWhatIsKnown()
    {
        sql("DROP TABLE \"HEMBRAST\"");
        // The same answer as from an empty table: the seeded name and the current device come from
        // the settings, not from stored rows, so the list is complete even if nothing can be
        // saved.
        const QList<QStringList> expected = {{"Ketterin HEMBRAST", "Ketterin HEMBRAST_AB12"}, {"", "SN-0042AB12"}};
        QCOMPARE(OVCoreConfiguration::getDisplayDeviceList(), expected);
    }

    void removing()
    {
        sql("ALTER TABLE \"HEMBRAST\" ADD COLUMN serialNumber TEXT");
        sql("INSERT INTO \"HEMBRAST\" VALUES ('Ketterin HEMBRAST', NULL), ('Ketterin HEMBRAST', ''), "
            "('Ketterin HEMBRAST', 'S1'), ('Ketterin HEMBRAST_AB12', '')");
        // An empty name is refused and deletes nothing, although one of the rows holds an empty
        // serial number.
        QVERIFY(!OVCoreConfiguration::removeDisplayDevice("", ""));
        QCOMPARE(hembrastRows().size(), 4);
        // An empty serial number matches both NULL and empty text, so the first two rows go. The
        // row with S1 has another serial number and the last one another name, so two of four
        // stay.
        QVERIFY(OVCoreConfiguration::removeDisplayDevice("Ketterin HEMBRAST", ""));
        QCOMPARE(hembrastRows(), (QStringList{"Ketterin HEMBRAST|S1", "Ketterin HEMBRAST_AB12|"}));
    }

    void renaming()
    {
        OVCoreConfiguration::getDisplayDeviceList();
        // An empty old or new name is refused before anything is written, which the unchanged rows
        // below confirm.
        QVERIFY(!OVCoreConfiguration::changeDisplayDevice("", "Ketterin HEMBRAST_X"));
        QVERIFY(!OVCoreConfiguration::changeDisplayDevice("Ketterin HEMBRAST", ""));
        QCOMPARE(hembrastRows(), (QStringList{"Ketterin HEMBRAST|<null>", "Ketterin HEMBRAST_AB12|SN-0042AB12"}));
        // Only the whole name matches: "Ketterin HEMBRAST_AB12" begins with the old name and stays
        // as it is. The renamed row keeps its serial number and its place.
        QVERIFY(OVCoreConfiguration::changeDisplayDevice("Ketterin HEMBRAST", "Ketterin HEMBRAST_0000"));
        QCOMPARE(hembrastRows(),
                 (QStringList{"Ketterin HEMBRAST_0000|<null>", "Ketterin HEMBRAST_AB12|SN-0042AB12"}));
    }

    void quotesAreStoredAndMatchedAsTheyAre()
    {
        // Both values contain the quote characters of SQL, and the serial number also text that
        // would end the statement and drop the table if it were pasted in. They have to come back
        // from the table character for character.
        const QString device = "Ketterin HEMBRAST_O'\"1";
        const QString serialNumber = "a'b\"c); DROP TABLE \"HEMBRAST\"; --";
        QVERIFY(OVCoreConfiguration::updateDisplayDeviceList(device, serialNumber));
        // Refused only if the lookup compares the same unchanged text that was stored.
        QVERIFY(!OVCoreConfiguration::updateDisplayDeviceList(device, serialNumber));
        QVERIFY(hembrastRows().contains(device + "|" + serialNumber));
        QVERIFY(OVCoreConfiguration::removeDisplayDevice(device, serialNumber));
        QVERIFY(!hembrastRows().contains(device + "|" + serialNumber));
        // The two rows left are the seeded one and the current device. This test never calls
        // getDisplayDeviceList, so adding or removing a device fills the table as well.
        QCOMPARE(hembrastRows().size(), 2);
    }

    void tableNamedByAnEditionIdentifierWithQuotes()
    {
        OVCoreConfiguration::setBuildEdition("Fennoral");
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), injectedEdition);
        // The answer depends on the table of the edition: false while it is missing, true as soon
        // as it has been created below.
        QVERIFY(!OVCoreConfiguration::isSoftwareRunning());
        QString quoted = injectedEdition;
        // Inside a quoted SQL identifier a double quote is written twice, so Fen"noral becomes
        // Fen""noral. Without this the name would end at its own quote.
        quoted.replace("\"", "\"\"");
        sql("CREATE TABLE \"" + quoted + "\"(Device TEXT)");
        QVERIFY(OVCoreConfiguration::isSoftwareRunning());

        OVCoreConfiguration::getDisplayDeviceList();
        QCOMPARE(sql("SELECT Device, serialNumber FROM \"" + quoted + "\" ORDER BY rowid"),
                 (QStringList{"Ketterin HEMBRAST|<null>", "Ketterin HEMBRAST_AB12|SN-0042AB12"}));
        // The table named in the DROP TABLE text still exists, so the identifier was used as a
        // name and never run as a statement.
        QCOMPARE(sql("SELECT count(*) FROM sqlite_master WHERE name = 'HEMBRAST'"), QStringList{"1"});
    }

    // The seeded row without serial number names no device once the model has been met with one:
    // plugins are told of the device under its serial number only.
    void modelsAndSerialNumbersAreCached()
    {
        // Reading the list first puts the rows in place; clearing the cache afterwards makes the
        // next request build the pairs from them.
        OVCoreConfiguration::getDisplayDeviceList();
        clearPairCache();
        const QList<QPair<QString, QString>> first = {{"Orvane[TavrikSV3]", "SN-0042AB12"}};
        QCOMPARE(OVCoreConfiguration::getDeviceUUIDandSerialNumber(), first);

        // Adding a device stores its row but leaves the cached pairs as they are, so the new
        // serial number does not show yet.
        QVERIFY(OVCoreConfiguration::updateDisplayDeviceList("Ketterin HEMBRAST_9999", "SN-9999"));
        QCOMPARE(OVCoreConfiguration::getDeviceUUIDandSerialNumber(), first);

        // Removing a row discards the cache. The next request reads the table again and now finds
        // SN-9999 too.
        QVERIFY(OVCoreConfiguration::removeDisplayDevice("Ketterin HEMBRAST", ""));
        const QList<QPair<QString, QString>> after = {{"Orvane[TavrikSV3]", "SN-0042AB12"},
                                                      {"Orvane[TavrikSV3]", "SN-9999"}};
        QCOMPARE(OVCoreConfiguration::getDeviceUUIDandSerialNumber(), after);
    }

    // A model never met with a serial number is still told of by its row without one.
    void modelNotMetYetKeepsItsRow()
    {
        // With no serial number saved, the table holds just the seeded row, and its pair has an
        // empty second part.
        Utilities::saveCurrentSerialNumber("");
        OVCoreConfiguration::getDisplayDeviceList();
        clearPairCache();
        const QList<QPair<QString, QString>> pairs = {{"Orvane[TavrikSV3]", ""}};
        QCOMPARE(OVCoreConfiguration::getDeviceUUIDandSerialNumber(), pairs);
    }

    // The key-pads plugged in when the pairs are first asked for (a first start asks before it opens
    // them) are named by their serial numbers, as their events will name them.
    void pluggedInKeyPadsAreNamed_data()
    {
        QTest::addColumn<QString>("currentSerialNumber");
        QTest::addColumn<QList<ListedInterface>>("listed");
        QTest::addColumn<QStringList>("serialNumbers");
        // The interface that counts for a key-pad has usage page 0xFFA0 and usage 1. Page 0x01
        // with usage 6, used in rows below, is the standard HID keyboard, which does not make a
        // pad known by itself.
        const ListedInterface pad{0x6603, 0x1014, L"SN-NEW", 0xFFA0, 1};
        QTest::newRow("model not met yet, its pad plugged in") << "" << QList<ListedInterface>{pad} << QStringList{"SN-NEW"};
        // The remembered serial number comes before the one found by listing, and the comparison
        // at the end checks that order.
        QTest::newRow("model met, another pad plugged in")
            << "SN-0042AB12" << QList<ListedInterface>{pad} << QStringList{"SN-0042AB12", "SN-NEW"};
        QTest::newRow("the pad met before plugged in")
            << "SN-0042AB12" << QList<ListedInterface>{{0x6603, 0x1014, L"SN-0042AB12", 0xFFA0, 1}}
            << QStringList{"SN-0042AB12"};
        // Three interfaces carry the same serial number, two of them with the right usage, and
        // they still give one pair.
        QTest::newRow("two interfaces of one pad")
            << "" << QList<ListedInterface>{{0x6603, 0x1014, L"SN-NEW", 0x01, 6}, pad, pad} << QStringList{"SN-NEW"};
        QTest::newRow("only the pad's keyboard interface")
            << "" << QList<ListedInterface>{{0x6603, 0x1014, L"SN-NEW", 0x01, 6}} << QStringList{""};
        QTest::newRow("a device the edition does not show")
            << "" << QList<ListedInterface>{{0x046d, 0xc52b, L"SN-MOUSE", 0xFFA0, 1}} << QStringList{""};
        // A pad without a serial number adds nothing, so the model keeps the pair with the empty
        // one from its row.
        QTest::newRow("a pad without serial number")
            << "" << QList<ListedInterface>{{0x6603, 0x1014, L"", 0xFFA0, 1}} << QStringList{""};
    }

    void pluggedInKeyPadsAreNamed()
    {
        QFETCH(QString, currentSerialNumber);
        QFETCH(QList<ListedInterface>, listed);
        QFETCH(QStringList, serialNumbers);
        // Created at full length and never grown, because the next pointers refer to its elements
        // and growing could move them. The braces set all fields to zero, so those not filled in
        // below are null.
        std::vector<hid_device_info> listing(listed.size(), hid_device_info{});
        for (qsizetype i = 0; i < listed.size(); ++i) {
            hid_device_info &info = listing[size_t(i)];
            info.vendor_id = listed.at(i).vendorId;
            info.product_id = listed.at(i).productId;
            // hidapi declares the field as a pointer to writable text, hence the cast. The text
            // still belongs to listed, which outlives the calls below.
            info.serial_number = const_cast<wchar_t *>(listed.at(i).serialNumber.c_str());
            info.usage_page = listed.at(i).usagePage;
            info.usage = listed.at(i).usage;
            // The entries form a chain as hidapi returns it, ended by a null pointer in the last
            // one.
            info.next = i + 1 < listed.size() ? &listing[size_t(i + 1)] : nullptr;
        }
        // Whatever ids are asked for, the head of the chain is returned, so a data row has to list
        // at least one interface. The release function does nothing because the vector owns the
        // entries.
        HidEnumeration::setFunctions([&](unsigned short, unsigned short) { return &listing[0]; },
                                     [](hid_device_info *) {});
        Utilities::saveCurrentSerialNumber(currentSerialNumber);
        // The rows are written first and the cache is cleared next, so the pairs come from the
        // table and the listing together.
        OVCoreConfiguration::getDisplayDeviceList();
        clearPairCache();
        QList<QPair<QString, QString>> expected;
        for (const QString &serialNumber : serialNumbers)
            expected.append({"Orvane[TavrikSV3]", serialNumber});
        QCOMPARE(OVCoreConfiguration::getDeviceUUIDandSerialNumber(), expected);
    }
};

// Must be the same text as the identifier configured for Fennoral; the test compares the two
// before it builds a table name from this one.
const QString TestDisplayDevices::injectedEdition = "Fen\"noral; DROP TABLE HEMBRAST; --";

ORVANE_TEST_MAIN(TestDisplayDevices)
#include "tst_displaydevices.moc"
