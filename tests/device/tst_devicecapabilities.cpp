/*
 * Table-driven Qt tests of what Utilities answers for a model name. A slot ending in _data fills a
 * table, and the slot of the same name without the ending runs once per row and compares the
 * lookup's answer with that row; lists() has no table and checks returned lists by size, ends and
 * members. Model names are compared as exact text, so case, a hyphen or one trailing blank can
 * change the answer. Lookups with output arguments start from marker values, which shows whether a
 * refusal leaves them untouched. The state shared between rows is Utilities::Dev_firmware_Ver,
 * filled by motion() and emptied by cleanup().
 */
#include "devicedatasheet.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QJsonObject>

// HID parameters, feature lists and firmware-update names per model.
class TestDeviceCapabilities : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and after every data row, also when the row
    // failed.
    void cleanup()
    {
        // A flag inserted by one motion() row would otherwise still be set in the next, and the
        // result of a row would depend on the order of the table.
        Utilities::Dev_firmware_Ver.clear();
    }

    // In rows with known false the reportId column is a filler: usage() then checks that the
    // outputs kept their markers and does not look at it.
    void usage_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("reportId");

        QTest::newRow("keyboard") << "SibrowPro" << true << 4;
        // One hyphen separates two models: "Pomdrel" expects report id 4 and "Pom-drel" expects 0.
        QTest::newRow("Pomdrel") << "Pomdrel" << true << 4;
        QTest::newRow("Pom-drel") << "Pom-drel" << true << 0;
        QTest::newRow("Yabbet") << "Qeltra-Yabbet" << true << 0;
        // The trailing blank belongs to the model name. One blank is accepted and two are refused,
        // so the lookup must neither trim nor pad what it is given.
        QTest::newRow("trailing blank") << "Qeltra-Luntra " << true << 0;
        QTest::newRow("two trailing blanks") << "Qeltra-Luntra  " << false << 0;
        QTest::newRow("family 10 by family") << "PlaskirTeskar" << true << 0;
        QTest::newRow("family 13 by family") << "Dasvin" << true << 0;
        QTest::newRow("en dash") << "Yestrom–Harnvel" << true << 0;
        QTest::newRow("Tavrik") << "Orvane[Tavrik]" << false << 0;
        QTest::newRow("TeskarMiniW") << "TeskarMiniW" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }

    void usage()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, known);
        QFETCH(int, reportId);
        // The markers differ from every expected result. The id starts at 77 and not at 0, because
        // 0 is a valid report id and a forgotten write would go unnoticed.
        int usagePage = -1, usage = -1, id = 77;
        QCOMPARE(Utilities::get_usagePage_usage_reportId(usagePage, usage, id, uuid), known);
        if (known) {
            // Accepted models share usage page 0xFFA0 and usage 1; the report id is the part that
            // varies by row.
            QCOMPARE(usagePage, 0xFFA0);
            QCOMPARE(usage, 1);
            QCOMPARE(id, reportId);
        } else {
            // A refused model must leave the caller's three variables as they were, here -1, -1
            // and 77.
            QCOMPARE(usagePage, -1);
            QCOMPARE(usage, -1);
            QCOMPARE(id, 77);
        }
    }

    // Size 0 marks a model the lookup must refuse; the accepted rows expect 64, 512 or 1024.
    void packetSize_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("size");

        QTest::newRow("Tavrik") << "Orvane[Tavrik]" << 64;
        QTest::newRow("Yabbet") << "Qeltra-Yabbet" << 512;
        QTest::newRow("family 10 by family") << "PlaskirTeskar" << 512;
        QTest::newRow("family 13 by family") << "Dasvin" << 512;
        QTest::newRow("Hulmet") << "Hulmet" << 512;
        QTest::newRow("Luntra") << "Qeltra-Luntra" << 1024;
        QTest::newRow("trailing blank") << "Qeltra-Luntra " << 1024;
        QTest::newRow("keyboard") << "SibrowPro" << 1024;
        QTest::newRow("Pomdrel") << "Pomdrel" << 1024;
        QTest::newRow("Pom-drel") << "Pom-drel" << 1024;
        QTest::newRow("two trailing blanks") << "Qeltra-Luntra  " << 0;
        QTest::newRow("VEMLOST") << "VEMLOST" << 0;
        QTest::newRow("dial pod") << "Qeltra-Orbelk-Dialpod" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void packetSize()
    {
        QFETCH(QString, uuid);
        QFETCH(int, size);
        // -5 can be neither a size nor a size plus one, so it shows whether the call wrote
        // anything. "Qeltra-Yabbet" must turn the two into 512 and 513, while "VEMLOST" must
        // return false and leave both at -5.
        int packetSize = -5, plusOne = -5;
        QCOMPARE(Utilities::getDevicePacketSize(uuid, packetSize, plusOne), size != 0);
        QCOMPARE(packetSize, size != 0 ? size : -5);
        QCOMPARE(plusOne, size != 0 ? size + 1 : -5);
    }

    // Pins the lists by size, first and last entry and a few members, so adding, dropping or
    // moving a model at an end shows up here and the numbers have to be updated with the list.
    void lists()
    {
        const QStringList pages = Utilities::getSupportPagesDevices();
        QCOMPARE(pages.size(), 179);
        // This model is in the list twice on purpose of the check: removing duplicates or moving
        // to a set would change the size and break this count.
        QCOMPARE(pages.count("Ebbrath03A"), 2);
        // The search from index 3 passes over a copy among the first three entries and must land
        // right behind "Ruvessa001V3Device". If that model were missing, the right side would be
        // -1 + 1 = 0, which a search from 3 can't return, so the check still fails.
        QCOMPARE(pages.indexOf("Ebbrath03A", 3), pages.indexOf("Ruvessa001V3Device") + 1);
        QCOMPARE(pages.first(), QString("Orvane[Tavrik]"));
        QCOMPARE(pages.last(), QString("Qeltra-Orbelk-KeyPad"));

        QCOMPARE(Utilities::getUnsupportedPagesDevices(), QStringList{"Tovrin75"});
        // A whole-list comparison: the order counts as well as the members.
        QCOMPARE(Utilities::getSupportAdjustLED(),
                 (QStringList{"SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU",
                              "PlaskirSibrowPro"}));

        const QStringList brightness = Utilities::getSupportAdjustBrightnessDevices();
        QCOMPARE(brightness.size(), 183);
        QCOMPARE(brightness.first(), QString("Orvane[TavrikV2]"));
        QCOMPARE(brightness.last(), QString("Trumvel01E"));
        // Names with an en dash or a trailing blank must be kept in that spelling, and a
        // lower-case variant must not slip in.
        QVERIFY(brightness.contains("Yestrom–Harnvel"));
        QVERIFY(brightness.contains("Qeltra-Luntra "));
        QVERIFY(!brightness.contains("qeltra-yabbet"));

        const QStringList version = Utilities::getSupportGetDeviceVersionDevices();
        QCOMPARE(version.size(), 188);
        QCOMPARE(version.last(), QString("Noltic"));
        // The names with and without the trailing blank are two separate entries; trimming would
        // merge them.
        QVERIFY(version.contains("Qeltra-LuntraE "));
        QVERIFY(version.contains("Qeltra-LuntraE"));
    }

    // "Orvane[TavrikSV3]" and "Orvane[Tavrik]" look alike but get opposite answers, and lower case
    // turns an accepted name into a refused one.
    void logo_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("supported");
        QTest::newRow("listed") << "Qeltra-Yabbet" << true;
        QTest::newRow("lower case") << "qeltra-yabbet" << false;
        QTest::newRow("trailing blank") << "Qeltra-Luntra " << true;
        QTest::newRow("without blank") << "Qeltra-Luntra" << true;
        QTest::newRow("family 10") << "PlaskirTeskar" << true;
        QTest::newRow("family 10 named") << "TeskarE" << true;
        QTest::newRow("family 2") << "Orvane[TavrikSV3]" << true;
        QTest::newRow("family 2 too") << "Fostrum-002" << true;
        QTest::newRow("family 1 unlisted") << "Orvane[Tavrik]" << false;
        QTest::newRow("no family, unlisted") << "VEMLOST" << false;
    }

    void logo()
    {
        QFETCH(QString, uuid);
        // QTEST compares with the named column of the current row, so the expected value needs no
        // QFETCH.
        QTEST(Utilities::isSupportDisplayLogoAfterUpload(uuid), "supported");
    }

    // The firmware text decides for "Trumvel03" and the stored flag decides for "VizezoV3"; the
    // rows for other models show that neither helps where it does not apply.
    void motion_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("supported");

        QTest::newRow("group A") << "Qeltra-Yabbet" << "" << false << true;
        QTest::newRow("group A, no family") << "VirtualOrvane" << "" << false << true;
        QTest::newRow("family 10") << "PlaskirTeskar" << "" << false << true;
        QTest::newRow("V3") << "Trumvel03" << "V3.0.1" << false << true;
        // An upper-case "V3" counts anywhere before the first dot: "AV3.1" has the first part
        // "AV3" and passes, while "1.V3" has the first part "1" and fails.
        QTest::newRow("V3 inside first part") << "Trumvel03" << "AV3.1" << false << true;
        QTest::newRow("lower case v3") << "Trumvel03" << "v3.0.1" << false << false;
        QTest::newRow("older") << "Trumvel03" << "2.0" << false << false;
        QTest::newRow("V3 after the dot") << "Trumvel03" << "1.V3" << false << false;
        QTest::newRow("no version") << "Trumvel03" << "" << false << false;
        // Without a dot the whole text is the first part, so "XV3" passes.
        QTest::newRow("no dot") << "Qeltra-Luntra " << "XV3" << false << true;
        // This model ignores the version: "V3.0" is refused with the flag off, and an empty
        // version is accepted with it on.
        QTest::newRow("flag off") << "VizezoV3" << "V3.0" << false << false;
        QTest::newRow("flag on") << "VizezoV3" << "" << true << true;
        QTest::newRow("flag ignored elsewhere") << "Orvane[Tavrik]" << "V3" << true << false;
    }

    void motion()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, firmware);
        QFETCH(bool, flag);
        // The flag is stored under "Orvane[KazzikD]" although the row asks about another model, so
        // the lookup depends on this exact key. A missing key means off, which is why false is
        // never inserted.
        if (flag)
            Utilities::Dev_firmware_Ver.insert("Orvane[KazzikD]", true);
        QTEST(Utilities::isSupportMotionGraphDevices(uuid, firmware), "supported");
    }

    // Whether a card fits depends on the model and on the "Grid" object in its action; an action
    // without that object is refused.
    void card_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<bool>("supported");

        // Taking QJsonValue lets a row pass a whole number, a fraction or text through one helper.
        // grid(4, 1) builds {"Grid": {"col": 4, "row": 1}}.
        const auto grid = [](const QJsonValue &col, const QJsonValue &row) {
            return QJsonObject{{"Grid", QJsonObject{{"col", col}, {"row", row}}}};
        };
        QTest::newRow("4 by 1") << "Tovrin75" << grid(4, 1) << true;
        // Columns and rows are not interchangeable: 4 by 1 passes and 1 by 4 does not.
        QTest::newRow("1 by 4") << "Tovrin75" << grid(1, 4) << false;
        QTest::newRow("no grid") << "Tovrin75" << QJsonObject{{"Name", "x"}} << false;
        QTest::newRow("zero") << "Tovrin75" << grid(0, 1) << false;
        QTest::newRow("negative") << "Tovrin75" << grid(4, -1) << false;
        // A fraction must not be cut down to 4, and the text "4" must not be converted to a
        // number; either would make these two rows pass.
        QTest::newRow("not whole") << "Tovrin75" << grid(4.5, 1) << false;
        QTest::newRow("text") << "Tovrin75" << grid("4", 1) << false;
        QTest::newRow("test model 2") << "设备2测试" << grid(2, 2) << true;
        QTest::newRow("test model 3") << "设备2测试" << grid(3, 3) << true;
        // 2 by 2 and 3 by 3 are accepted but 2 by 3 is not, so checking the two numbers separately
        // would not be enough.
        QTest::newRow("test model 2 by 3") << "设备2测试" << grid(2, 3) << false;
        QTest::newRow("other model") << "Qeltra-Yabbet" << grid(4, 1) << false;
    }

    void card()
    {
        QFETCH(QString, uuid);
        QFETCH(QJsonObject, action);
        QTEST(Utilities::isDeviceSupportCard(uuid, action), "supported");
    }

    // Eligibility and update name are independent answers: the rows hold models with both, with
    // one of them and with neither.
    void firmwareUpdate_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("eligible");
        QTest::addColumn<QString>("name");

        QTest::newRow("family 10, own row") << "PlaskirTeskar" << true << "PlaskirTeskar";
        // The name must be looked up once. "SibrowProUS" gives "SibrowPro", and feeding that back
        // in would give "SibrowProZH", the name for another model.
        QTest::newRow("listed, renamed") << "SibrowProUS" << true << "SibrowPro";
        QTest::newRow("renamed other way") << "SibrowPro" << true << "SibrowProZH";
        QTest::newRow("named, not eligible") << "TavrikV3" << false << "TavrikV3";
        QTest::newRow("en dash to hyphen") << "Yestrom–Harnvel" << false << "Yestrom-Harnvel";
        QTest::newRow("trailing blank") << "Qeltra-Luntra " << false << "Qeltra-LuntraV25";
        QTest::newRow("without blank") << "Qeltra-Luntra" << false << "UnKnow";
        QTest::newRow("blank in name") << "TeskarE" << true << "Teskar E";
        // An eligible model can still lack a name, so a caller has to handle "UnKnow" even after a
        // positive eligibility answer.
        QTest::newRow("eligible, no name") << "KivvelE" << true << "UnKnow";
        QTest::newRow("empty") << "" << false << "UnKnow";
        QTest::newRow("unknown") << "NoSuchModel" << false << "UnKnow";
    }

    void firmwareUpdate()
    {
        QFETCH(QString, uuid);
        QTEST(Utilities::GetDevUpdateToolCanUpdate_dev(uuid), "eligible");
        QTEST(Utilities::GetDevNameFromUpdateTool(uuid), "name");
    }
};

// The class is declared in this source file, so its moc output has to be included below for the
// slots to be found and run.
ORVANE_TEST_MAIN(TestDeviceCapabilities)
#include "tst_devicecapabilities.moc"
