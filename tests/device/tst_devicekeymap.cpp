#include "devicedatasheet.h"
#include "testenvironment.h"
#include "utilities.h"

#include <climits>

// Key locations of grid indexes and reported key codes, and key coordinates in both directions.
class TestDeviceKeyMap : public QObject
{
    Q_OBJECT

private slots:
    void deviceLocation_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("location");

        QTest::newRow("unknown model") << "NoSuchModel" << 4 << 5;
        QTest::newRow("Tavrik is in no rule") << "Orvane[Tavrik]" << 3 << 4;
        QTest::newRow("negative index") << "TavrikV3" << -1 << 0;
        QTest::newRow("byte map") << "Morskal-1" << 14 << 13;
        QTest::newRow("byte map, -1 is byte 255") << "Morskal_1V3" << -1 << 0;
        QTest::newRow("byte map, 255 wraps") << "Morskal_1V3" << 255 << 0;
        QTest::newRow("byte map, 256 is byte 0") << "Morskal_1V3" << 256 << 3;
        QTest::newRow("same values without bytes") << "Morskal" << 256 << 257;
        QTest::newRow("rows reversed, first") << "TavrikV3" << 0 << 11;
        QTest::newRow("rows reversed, last") << "TavrikV3" << 14 << 5;
        QTest::newRow("rows reversed, outside") << "Orvane[TavrikV2]" << 15 << 16;
        QTest::newRow("eight columns, first") << "Teskar" << 0 << 25;
        QTest::newRow("eight columns, last") << "Teskar" << 31 << 8;
        QTest::newRow("eight columns, outside") << "Teskar" << 32 << 33;
        QTest::newRow("family 10 named nowhere") << "PlaskirTeskar" << 31 << 8;
        QTest::newRow("trailing blank is unknown") << "Teskar " << 0 << 1;
        QTest::newRow("mini") << "TeskarMini" << 3 << 4;
        QTest::newRow("quarter turn") << "Bemarro35" << 14 << 11;
        QTest::newRow("columns from bottom") << "Orvane[TavrikS]" << 0 << 13;
        QTest::newRow("columns from bottom, last") << "Gastrel_Kestor15" << 14 << 3;
        QTest::newRow("Lunkett-2") << "Lunkett-2" << 0 << 1;
        QTest::newRow("Pom-drel") << "Pom-drel" << 5 << 3;
        QTest::newRow("Pom-drel outside") << "Pom-drel" << 6 << 7;
        QTest::newRow("fourteen keys") << "Qeltra-Yabbet" << 13 << 4;
        QTest::newRow("fourteen keys, fifteenth") << "Varnisk" << 14 << 15;
        QTest::newRow("Zorpin") << "Qeltra-Zorpin" << 17 << 13;
        QTest::newRow("reversed fifteen") << "Pulvern183" << 0 << 15;
        QTest::newRow("reversed fifteen, outside") << "Trumvel815" << 15 << 16;
        QTest::newRow("columns from top") << "SKELVAN" << 5 << 2;
        QTest::newRow("Ebbrath02A") << "Ebbrath02A" << 11 << 6;
        QTest::newRow("Ebbrath02A outside") << "Ebbrath02A" << 12 << 13;
        QTest::newRow("reversed six") << "Luvanter" << 5 << 1;
        QTest::newRow("reversed six, outside") << "Bemarro61" << 6 << 7;
        QTest::newRow("keyboard") << "Wrenfall-X85 PRO" << 0 << 5;
        QTest::newRow("keyboard outside") << "SibrowPro" << 9 << 10;
        QTest::newRow("key pad") << "Qeltra-Orbelk-KeyPad" << 0 << 9;
        QTest::newRow("key pad index 37") << "Qeltra-Orbelk-KeyPad" << 37 << 10;
        QTest::newRow("key pad index 49") << "Qeltra-Orbelk-KeyPad" << 49 << 12;
        QTest::newRow("key pad index 81") << "Qeltra-Orbelk-KeyPad" << 81 << 11;
        QTest::newRow("key pad other") << "Qeltra-Orbelk-KeyPad" << 12 << 13;
        QTest::newRow("dial pod") << "Qeltra-Orbelk-Dialpod" << 7 << 8;
        QTest::newRow("largest index, no table") << "Qeltra-Orbelk-Dialpod" << INT_MAX << -1;
        QTest::newRow("largest index, past a table") << "Pom-drel" << INT_MAX << -1;
        QTest::newRow("largest index, eight columns") << "Teskar" << INT_MAX << -1;
        QTest::newRow("largest index, key pad pairs") << "Qeltra-Orbelk-KeyPad" << INT_MAX << -1;
        QTest::newRow("largest index, reversed six") << "Luvanter" << INT_MAX << -1;
    }

    void deviceLocation()
    {
        QFETCH(QString, uuid);
        QFETCH(int, index);
        QTEST(Utilities::mapToDeviceLocation(uuid, index), "location");
    }

    void softwareLocation_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("location");

        QTest::newRow("unknown model") << "NoSuchModel" << 7 << 7;
        QTest::newRow("rows swapped") << "TavrikV3" << 1 << 11;
        QTest::newRow("rows swapped back") << "TavrikV3" << 15 << 5;
        QTest::newRow("middle row kept") << "TavrikV3" << 6 << 6;
        QTest::newRow("knob 37") << "Kestor6-Pro" << 37 << 16;
        QTest::newRow("knob 49") << "Pestow" << 49 << 18;
        QTest::newRow("Yabbet group") << "Qeltra-Yabbet" << 2 << 12;
        QTest::newRow("TavrikS codes as they are") << "Orvane[TavrikS]" << 1 << 1;
        QTest::newRow("eight columns") << "Teskar" << 1 << 25;
        QTest::newRow("eight columns, last") << "OskarvenVindal32" << 32 << 8;
        QTest::newRow("eight columns, outside") << "Teskar" << 33 << 33;
        QTest::newRow("eight columns, zero") << "Teskar" << 0 << 0;
        QTest::newRow("family 10 named nowhere") << "PlaskirTeskar" << 9 << 17;
        QTest::newRow("Ebbrath02A") << "Ebbrath02A" << 4 << 10;
        QTest::newRow("Ebbrath02A kept") << "Ebbrath02A" << 7 << 7;
        QTest::newRow("Zorpin") << "Qeltra-Zorpin" << 9 << 1;
        QTest::newRow("Zorpin knob") << "Qeltra-Zorpin" << 37 << 26;
        QTest::newRow("Zorpin kept") << "Qeltra-Zorpin" << 36 << 36;
        QTest::newRow("key pad 37") << "Qeltra-Orbelk-KeyPad" << 37 << 12;
        QTest::newRow("key pad 49") << "Qeltra-Orbelk-KeyPad" << 49 << 10;
        QTest::newRow("key pad kept") << "Qeltra-Orbelk-KeyPad" << 1 << 1;
    }

    void softwareLocation()
    {
        QFETCH(QString, uuid);
        QFETCH(int, code);
        QTEST(Utilities::mapToSoftwareLocation(uuid, code), "location");
    }

    // Where both renumberings share one table, a key's location turns back into its grid place.
    void renumberingsAgree_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("keys");
        QTest::newRow("three rows") << "TavrikV3" << 15;
        QTest::newRow("eight columns") << "Teskar" << 32;
        QTest::newRow("family 10") << "PlaskirTeskar" << 32;
    }

    void renumberingsAgree()
    {
        QFETCH(QString, uuid);
        QFETCH(int, keys);
        QSet<int> locations;
        for (int index = 0; index < keys; ++index) {
            const int location = Utilities::mapToDeviceLocation(uuid, index);
            locations.insert(location);
            QCOMPARE(Utilities::mapToSoftwareLocation(uuid, location), index + 1);
        }
        QCOMPARE(locations.size(), keys);
    }

    void locationByCoordinates_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("location");

        QTest::newRow("A first") << "Orvane[Tavrik]" << 0 << 0 << 1;
        QTest::newRow("A side column") << "Orvane[Tavrik]" << 5 << 2 << 18;
        QTest::newRow("A row 3") << "Orvane[Tavrik]" << 0 << 3 << -1;
        QTest::newRow("A unknown to this direction") << "Kestor6D" << 0 << 0 << -1;
        QTest::newRow("B top left") << "Teskar" << 0 << 0 << 25;
        QTest::newRow("B bottom right") << "Teskar" << 7 << 3 << 8;
        QTest::newRow("B row 4") << "Vindal32" << 2 << 4 << 35;
        QTest::newRow("B row 5") << "Teskar" << 2 << 5 << 38;
        QTest::newRow("B outside") << "Teskar" << 3 << 4 << -1;
        QTest::newRow("B by family") << "PlaskirTeskar" << 0 << 0 << 25;
        QTest::newRow("C") << "TeskarMiniW" << 2 << 1 << 6;
        QTest::newRow("C outside") << "TeskarMini" << 0 << 2 << -1;
        QTest::newRow("D") << "Qeltra-Luntra" << 4 << 1 << 9;
        QTest::newRow("D row 5") << "Qeltra-Luntra" << 0 << 5 << 10;
        QTest::newRow("D trailing blank") << "Qeltra-Luntra " << 3 << 0 << 7;
        QTest::newRow("D two blanks is no model") << "Qeltra-Luntra  " << 0 << 0 << -1;
        QTest::newRow("E") << "Pom-drel" << 1 << 2 << 3;
        QTest::newRow("E outside") << "Pom-drel" << 0 << 0 << -1;
        QTest::newRow("F") << "Qeltra-Yabbet" << 0 << 0 << 11;
        QTest::newRow("F bottom") << "Qeltra-Yabbet" << 4 << 2 << 5;
        QTest::newRow("F no side column") << "Qeltra-Yabbet" << 5 << 0 << -1;
        QTest::newRow("G side column") << "Pestow" << 5 << 1 << 17;
        QTest::newRow("H first column") << "Qeltra-Zorpin" << 0 << 0 << 18;
        QTest::newRow("H") << "Qeltra-Zorpin" << 5 << 2 << 13;
        QTest::newRow("I") << "Orvane[Moskiv]" << 3 << 1 << 4;
        QTest::newRow("I last") << "Pulvern183" << 4 << 4 << 15;
        QTest::newRow("I no row 5") << "Orvane[Moskiv]" << 0 << 5 << -1;
        QTest::newRow("J row 5") << "Qeltra-Gorvat" << 2 << 5 << 18;
        QTest::newRow("K") << "SKELVAN" << 0 << 0 << 3;
        QTest::newRow("L") << "Orvane[KazzikD]" << 3 << 2 << 12;
        QTest::newRow("L en dash") << "Yestrom–Harnvel" << 1 << 0 << 2;
        QTest::newRow("L hyphen is no model") << "Yestrom-Harnvel" << 1 << 0 << -1;
        QTest::newRow("L by family 13") << "Dasvin" << 3 << 2 << 12;
        QTest::newRow("L outside") << "Noltic" << 4 << 0 << -1;
        QTest::newRow("M row") << "Tovrin75" << 7 << 4 << 4;
        QTest::newRow("M negative row") << "VEMLOST" << 0 << -3 << -3;
        QTest::newRow("N column") << "Qeltra-Orbelk-Dialpod" << 4 << 7 << 4;
        QTest::newRow("O") << "Qeltra-Orbelk-KeyPad" << 2 << 3 << 12;
        QTest::newRow("O outside") << "Qeltra-Orbelk-KeyPad" << 3 << 0 << -1;
        QTest::newRow("P") << "VirtualOrvane" << 3 << 2 << 19;
        QTest::newRow("P origin") << "VirtualOrvane" << 0 << 0 << 0;
        QTest::newRow("P beyond int") << "VirtualOrvane" << 0 << 300000000 << -1;
        QTest::newRow("P below int") << "VirtualOrvane" << -8 << -268435456 << -1;
        QTest::newRow("P largest") << "VirtualOrvane" << 7 << 268435455 << 2147483647;
        QTest::newRow("unknown") << "NoSuchModel" << 0 << 0 << -1;
    }

    void locationByCoordinates()
    {
        QFETCH(QString, uuid);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, location);
        QCOMPARE(Utilities::getLocationByCoordinates(uuid, column, row), location);
        QPoint point(column, row);
        QCOMPARE(Utilities::getLocationByCoordinates(uuid, point), location);
        QCOMPARE(Utilities::getLocationByCoordinates(uuid, QString("%1,%2").arg(column).arg(row)), location);
    }

    void coordinatesByLocation_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("location");
        QTest::addColumn<QPoint>("coordinates");

        QTest::newRow("A") << "Orvane[Tavrik]" << 7 << QPoint(1, 1);
        QTest::newRow("A side column") << "Orvane[Tavrik]" << 18 << QPoint(5, 2);
        QTest::newRow("A row 3") << "Orvane[Tavrik]" << 22 << QPoint(2, 3);
        QTest::newRow("A gap") << "Orvane[Tavrik]" << 19 << QPoint(-1, -1);
        QTest::newRow("A known to this direction") << "Kestor6D" << 23 << QPoint(3, 3);
        QTest::newRow("B") << "Teskar" << 1 << QPoint(0, 3);
        QTest::newRow("B last of grid") << "Teskar" << 32 << QPoint(7, 0);
        QTest::newRow("B row 4") << "Teskar" << 35 << QPoint(2, 4);
        QTest::newRow("B row 5") << "TeskarE" << 38 << QPoint(2, 5);
        QTest::newRow("B outside") << "Teskar" << 39 << QPoint(-1, -1);
        QTest::newRow("B by family") << "PlaskirTeskar" << 1 << QPoint(0, 3);
        QTest::newRow("C") << "TeskarMini" << 2 << QPoint(0, 1);
        QTest::newRow("D") << "Qeltra-Luntra" << 9 << QPoint(4, 1);
        QTest::newRow("D side column") << "Qeltra-LuntraE " << 12 << QPoint(5, 2);
        QTest::newRow("D outside") << "Qeltra-Luntra" << 13 << QPoint(-1, -1);
        QTest::newRow("E") << "Pom-drel" << 4 << QPoint(0, 0);
        QTest::newRow("F") << "Qeltra-Yabbet" << 1 << QPoint(0, 0);
        QTest::newRow("G side column") << "Pestow" << 17 << QPoint(5, 1);
        QTest::newRow("G 100") << "Pestow" << 100 << QPoint(10, 10);
        QTest::newRow("H") << "Qeltra-Zorpin" << 18 << QPoint(5, 2);
        QTest::newRow("H row 3") << "Qeltra-Zorpin" << 26 << QPoint(6, 3);
        QTest::newRow("H gap") << "Qeltra-Zorpin" << 19 << QPoint(-1, -1);
        QTest::newRow("I") << "Orvane[Moskiv]" << 4 << QPoint(0, 1);
        QTest::newRow("I outside") << "Orvane[Moskiv]" << 16 << QPoint(-1, -1);
        QTest::newRow("J") << "Qeltra-Gorvat" << 18 << QPoint(2, 5);
        QTest::newRow("K") << "SKELVAN" << 1 << QPoint(0, 2);
        QTest::newRow("L") << "Orvane[KazzikD]" << 12 << QPoint(3, 2);
        QTest::newRow("M") << "Tovrin75" << 9 << QPoint(9, 9);
        QTest::newRow("N") << "Qeltra-Orbelk-Dialpod" << 4 << QPoint(0, 3);
        QTest::newRow("O") << "Qeltra-Orbelk-KeyPad" << 2 << QPoint(0, 1);
        QTest::newRow("P") << "VirtualOrvane" << 19 << QPoint(2, 3);
        QTest::newRow("P negative") << "VirtualOrvane" << -1 << QPoint(0, -1);
        QTest::newRow("N lowest location") << "Qeltra-Orbelk-Dialpod" << INT_MIN << QPoint(-1, -1);
        QTest::newRow("N highest location") << "Qeltra-Orbelk-Dialpod" << INT_MAX << QPoint(0, INT_MAX - 1);
        QTest::newRow("unknown") << "NoSuchModel" << 1 << QPoint(-1, -1);
    }

    void coordinatesByLocation()
    {
        QFETCH(QString, uuid);
        QFETCH(int, location);
        QTEST(Utilities::getCoordinatesByLocation(uuid, location), "coordinates");
    }

    // A location turned into coordinates and back: the same location where the two tables are
    // inverses, another one (or none) where they are not.
    void coordinatesAndBack_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("back");

        for (int n = 1; n <= 38; ++n)
            QTest::addRow("B %d", n) << "Teskar" << n << n;
        for (int n = 1; n <= 15; ++n)
            QTest::addRow("K %d", n) << "SKELVAN" << n << n;
        for (int n = 1; n <= 12; ++n)
            QTest::addRow("L %d", n) << "VizezoPro" << n << n;
        for (int n = 1; n <= 18; ++n)
            QTest::addRow("A %d", n) << "Orvane[TavrikS]" << n << n;
        QTest::newRow("M") << "Tovrin75" << 5 << 5;
        QTest::newRow("D 9") << "Qeltra-Luntra" << 9 << 9;
        QTest::newRow("E 3") << "Pom-drel" << 3 << 3;
        QTest::newRow("F middle row meets") << "Qeltra-Yabbet" << 8 << 8;
        QTest::newRow("I first row meets") << "Orvane[Moskiv]" << 2 << 2;
        QTest::newRow("J side keys meet") << "Qeltra-Gorvat" << 17 << 17;

        QTest::newRow("A row 3") << "Orvane[Tavrik]" << 22 << -1;
        QTest::newRow("C") << "TeskarMini" << 2 << 4;
        QTest::newRow("D side column") << "Qeltra-Luntra" << 10 << -1;
        QTest::newRow("E") << "Pom-drel" << 4 << -1;
        QTest::newRow("F") << "Qeltra-Yabbet" << 1 << 11;
        QTest::newRow("G") << "Pestow" << 100 << -1;
        QTest::newRow("H") << "Qeltra-Zorpin" << 1 << 18;
        QTest::newRow("I") << "Orvane[Moskiv]" << 4 << 6;
        QTest::newRow("N") << "Qeltra-Orbelk-Dialpod" << 4 << 0;
        QTest::newRow("O") << "Qeltra-Orbelk-KeyPad" << 2 << 4;
        QTest::newRow("P") << "VirtualOrvane" << 19 << 26;
        QTest::newRow("coordinates only") << "Kestor6-Pro" << 5 << -1;
    }

    void coordinatesAndBack()
    {
        QFETCH(QString, uuid);
        QFETCH(int, location);
        const QPoint coordinates = Utilities::getCoordinatesByLocation(uuid, location);
        QTEST(Utilities::getLocationByCoordinates(uuid, coordinates.x(), coordinates.y()), "back");
    }

    void coordinatesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("location");
        QTest::newRow("column and row") << "2,1" << 8;
        QTest::newRow("not a number counts as 0") << "2,x" << 3;
        QTest::newRow("empty column counts as 0") << ",1" << 6;
        QTest::newRow("three parts") << "2,1,0" << -1;
        QTest::newRow("one part") << "2" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("too large for int is refused") << "99999999999,0" << -1;
        QTest::newRow("one past the int range is refused") << "2147483648,1" << -1;
        QTest::newRow("row below the int range is refused") << "0,-2147483649" << -1;
    }

    void coordinatesText()
    {
        QFETCH(QString, text);
        QTEST(Utilities::getLocationByCoordinates(QStringLiteral("Orvane[Tavrik]"), text), "location");
    }
};

ORVANE_TEST_MAIN(TestDeviceKeyMap)
#include "tst_devicekeymap.moc"
