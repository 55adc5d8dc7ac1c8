/*
 * Checks the report at two levels: single table rows as strings, and the whole file after two
 * detections. Each case starts with a fixed run stamp and no report folder, so the file holds just
 * what that case wrote. Board names come from a temporary folder tree in place of the machine's
 * own, which makes those lines comparable.
 */
#include "inspectionreport.h"
#include "machineinfo.h"
#include "testenvironment.h"
#include "utilities.h"

#include "../OVCommon/readonlyfolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSysInfo>
#include <QTemporaryDir>

// The inspection report: its fixed-width table and the lines each detection appends to the run's file.
class TestInspectionReport : public QObject
{
    Q_OBJECT

private:
    // Removes one final newline before splitting, as it would otherwise add an empty last entry
    // and upset the line counts. A file that can't be opened gives an empty list.
    static QStringList fileLines()
    {
        QFile file(InspectionReport::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith('\n'))
            text.chop(1);
        return text.split('\n');
    }

private slots:
    void init()
    {
        InspectionReport::setRunStamp("2026-01-02-03-04-05");
        QDir(InspectionReport::folder()).removeRecursively();
    }

    void headerAndSeparator()
    {
        const QString header = InspectionReport::headerRow();
        QCOMPARE(header, QString("index|     VID|     PID|        SerialNumber| UsagePage|   Usage|                       "
                                 "Product| Interface|   Manufacturer"));
        // The columns are 5, 8, 8, 20, 10, 8, 30, 10 and 15 wide, which is 114, and the eight bars
        // between them make 122.
        QCOMPARE(header.size(), 122);
        QCOMPARE(InspectionReport::separatorRow(), QString("-----|--------|--------|--------------------|----------|"
                                                           "--------|------------------------------|----------|"
                                                           "---------------"));
    }

    void deviceRow_data()
    {
        QTest::addColumn<QJsonObject>("device");
        QTest::addColumn<QString>("row");
        // VID and PID are written in hexadecimal with at least four digits, so 0x3 reads 0x0003,
        // while the usage page and usage stay decimal.
        QTest::newRow("every field") << QJsonObject{{"VID", 0x1A2B}, {"PID", 0x3}, {"SerialNumber", "SN1"},
                                                    {"UsagePage", 65440}, {"Usage", 1},
                                                    {"ProductString", "Key-pad"}, {"InterfaceNumber", 2},
                                                    {"ManufacturerString", "Verrow"}}
                                     << "    0|  0x1a2b|  0x0003|                 SN1|     65440|       1|"
                                        "                       Key-pad|         2|         Verrow";
        // Missing numbers read as zero. Texts that are too long lose their end: the maker's name
        // keeps 15 characters, "A very long mak". The %1 and %2 in the product name must come out
        // as they are, not be filled in as placeholders by later columns.
        QTest::newRow("no VID, 20 of 25 serial characters, %1 kept")
            << QJsonObject{{"PID", 0x1014}, {"SerialNumber", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                           {"ProductString", "Pad %1 %2"}, {"ManufacturerString", "A very long maker name"}}
            << "    0|  0x0000|  0x1014|ABCDEFGHIJKLMNOPQRST|         0|       0|                     Pad %1 %2|"
               "         0|A very long mak";
    }

    void deviceRow()
    {
        QFETCH(QJsonObject, device);
        QFETCH(QString, row);
        QCOMPARE(InspectionReport::deviceRow(0, device), row);
        QCOMPARE(row.size(), 122);
    }

    // Texts are cut to their column but numbers push the row wider. The index 123456 needs six
    // places where five are planned, and the usage page has eleven digits for a column of ten.
    void numbersAreNeverCut()
    {
        const QString row = InspectionReport::deviceRow(123456, QJsonObject{{"UsagePage", 12345678901.0}});
        QVERIFY(row.startsWith("123456|"));
        QVERIFY(row.size() > 122);
    }

    void reportsAppendToTheRunsFile()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("sys/class/dmi/id"));
        for (const auto &[name, text] : {std::pair{"sys/class/dmi/id/board_vendor", "Board Maker"},
                                          std::pair{"sys/class/dmi/id/board_name", "X-1"}}) {
            QFile file(root.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The files end with a newline, which must not reach the report: vendor and name are
            // expected on one line as "Board Maker X-1".
            file.write(QByteArray(text) + "\n");
        }
        MachineInfo::setRootForTesting(root.path());
        const QJsonArray devices{QJsonObject{{"VID", 0x6603}, {"PID", 0x1014}, {"SerialNumber", "SN1"}},
                                 QJsonObject{{"VID", 0x5548}, {"PID", 0x1028}, {"SerialNumber", "SN2"}}};
        InspectionReport::write(devices);
        InspectionReport::write(QJsonArray());
        // The root is reset before the first comparison, because a failing one returns early and
        // would leave later cases reading from a deleted folder.
        MachineInfo::setRootForTesting(QString());

        QCOMPARE(QFileInfo(InspectionReport::filePath()).fileName(), "InspectionReport-2026-01-02-03-04-05.txt");
        const QStringList lines = fileLines();
        QCOMPARE(lines.size(), 15 + 13);
        QCOMPARE(lines.at(0), Utilities::getSysInfo());
        QCOMPARE(lines.at(1), QSysInfo::kernelVersion());
        QCOMPARE(lines.at(2), " ");
        QCOMPARE(lines.at(3), "Board Maker X-1");
        QCOMPARE(lines.at(6), " ");
        QCOMPARE(lines.at(7), "Connect to devices...");
        QCOMPARE(lines.at(8), "Devices number:2");
        // The time differs from run to run, so only the form of the line is checked.
        QVERIFY(QRegularExpression("^Elapsed time:\\d+ms$").match(lines.at(9)).hasMatch());
        QCOMPARE(lines.at(10), " ");
        QCOMPARE(lines.at(11), InspectionReport::headerRow());
        QCOMPARE(lines.at(12), InspectionReport::separatorRow());
        QCOMPARE(lines.at(13), InspectionReport::deviceRow(0, devices.at(0).toObject()));
        QCOMPARE(lines.at(14), InspectionReport::deviceRow(1, devices.at(1).toObject()));
        // The second report follows at once; without devices it ends with the separator.
        QCOMPARE(lines.at(15), Utilities::getSysInfo());
        QCOMPARE(lines.at(15 + 8), "Devices number:0");
        QCOMPARE(lines.last(), InspectionReport::separatorRow());
    }

    void unwritableFolderWritesNothing()
    {
        // The folder has to exist before it can be locked, as init has just removed it.
        QVERIFY(QDir().mkpath(InspectionReport::folder()));
        ReadOnlyFolder locked(InspectionReport::folder());
        // If the lock did not take hold, the report could be written and the last check would say
        // nothing about unwritable folders.
        if (!locked.isReadOnly())
            QFAIL("the report folder could not be made read-only");
        InspectionReport::write(QJsonArray{QJsonObject{{"VID", 1}}});
        QVERIFY(!QFile::exists(InspectionReport::filePath()));
    }
};

ORVANE_TEST_MAIN(TestInspectionReport)
#include "tst_inspectionreport.moc"
