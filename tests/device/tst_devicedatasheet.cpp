/*
 * Checks how model names, hardware families, USB vendor/product pairs and build editions relate. A
 * name leads to a family or a pair, while a pair leads to a name only if the current edition
 * accepts that model, so one pair can give different models or none. The edition and the stored
 * greaterThanV2 value outlive a single call: tests set them before the lookup, and cleanup() puts
 * them back after every test and row. The edition "PairOnly" exists just for this test and is
 * registered once in initTestCase().
 */
#include "devicedatasheet.h"
#include "ovcoreconfiguration.h"
#include "supportdevicesfactoryregistry.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QSettings>

// Model identifiers, hardware families and USB identification, per edition.
// Fixture editions (build edition: what it accepts):
//   "ORVANE"               edition "Verrow": "Tiburno-Ebbrath01", the empty name (every model without a
//                          display name) and, hidden, "Orvane Tavrik"
//   "ORVANE_KELVORN_zh_CN" edition "FIRE_GREVANTH": "Tiburno-Ebbrath01" and "Plaskir Sibrow Pro"
//   "Fennoral"             edition "Fennoral": "Luntra"
// A support set holding one pair that no model of the table has.
class PairOnlyCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    // Vendor id is the key and product id the value. Since the USB table lacks this pair, a
    // positive answer for it must come from the edition's own set.
    void createHashMap() override { m_deviceMap.insert(0x1234, 0x5678); }
    // No names are added, so this edition contributes nothing but its pair.
    void createNameSet() override {}
};

class TestDeviceDatasheet : public QObject
{
    Q_OBJECT

private:
    // An invalid QVariant removes the key, which is a different case from a stored false;
    // zorbelPairFollowsStoredFirmware() tests both.
    static void setGreaterThanV2(const QVariant &value)
    {
        // The object is local so that its destructor writes the change out before the code under
        // test reads the setting.
        QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        if (value.isValid())
            settings.setValue("greaterThanV2", value);
        else
            settings.remove("greaterThanV2");
    }

private slots:
    void initTestCase()
    {
        // hembrastDevice() expects a text file to be written into this folder, so the folder has
        // to exist first.
        QDir().mkpath(Utilities::getOrvaneConfigPath());
        // The name given here is the one softwareSupportsPair() later sets as build edition;
        // without the registration its "PairOnly" row would have no set to find the pair in.
        SupportDevicesFactoryRegistry::instance()->registerFactory(
            "PairOnly", QSharedPointer<CustomSupportDevicesFactory<PairOnlyCustomSupportDevices>>::create());
    }
    // Runs after every row, failed ones included, so an edition or firmware value set by one row
    // can't change the next.
    void cleanup()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        setGreaterThanV2(QVariant());
    }

    // Family 0 means that the name belongs to no family. Names are compared exactly: other case, a
    // second trailing blank or a hyphen in place of the en dash all give 0.
    void originType_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("family");
        QTest::newRow("first of family 1") << "Orvane[Tavrik]" << 1;
        QTest::newRow("this edition's model") << "Orvane[TavrikSV3]" << 2;
        QTest::newRow("last family") << "Hulmet" << 15;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("other case") << "orvane[tavrik]" << 0;
        QTest::newRow("one trailing blank") << "Qeltra-Luntra " << 4;
        QTest::newRow("no trailing blank") << "Qeltra-Luntra" << 4;
        QTest::newRow("two trailing blanks") << "Qeltra-Luntra  " << 0;
        QTest::newRow("en dash") << QString::fromUtf8("Yestrom\u2013Harnvel") << 3;
        QTest::newRow("hyphen instead of en dash") << "Yestrom-Harnvel" << 0;
        // Having no family does not mean that a model is unknown elsewhere: "Pomdrel" is 0 here,
        // yet modelByVpid_data() expects it for a USB pair.
        QTest::newRow("known elsewhere only: Pomdrel") << "Pomdrel" << 0;
        QTest::newRow("known elsewhere only: Qeltra-Zorpin") << "Qeltra-Zorpin" << 0;
        QTest::newRow("known elsewhere only: Qeltra-Orbelk-KeyPad") << "Qeltra-Orbelk-KeyPad" << 0;
        QTest::newRow("blank inside") << "Wrenfall-X85 PRO" << 9;
        QTest::newRow("listed twice") << "Zorbel-TWOV25" << 4;
        QTest::newRow("family 13") << "FellorinPlayDeck" << 13;
    }

    void originType()
    {
        QFETCH(QString, model);
        QFETCH(int, family);
        QCOMPARE(DeviceDatasheet::getOriginType(model), family);
        // isMappedToType() must agree with getOriginType(), also for family 0: an unknown name
        // counts as mapped to 0 and not to 1.
        QVERIFY(DeviceDatasheet::isMappedToType(model, family));
        QVERIFY(!DeviceDatasheet::isMappedToType(model, family + 1));
    }

    void familyLists_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("count");
        // The index is the family number. The 17 entries match the loop from 0 to 16, so changing
        // one means changing the other; families 0 and 16 lie outside the used range and must give
        // empty lists.
        const int counts[] = {0, 8, 25, 11, 28, 13, 18, 6, 10, 6, 6, 3, 2, 3, 1, 1, 0};
        for (int family = 0; family <= 16; ++family)
            QTest::addRow("family %d", family) << family << counts[family];
    }

    void familyLists()
    {
        QFETCH(int, family);
        QFETCH(int, count);
        const QList<QString> models = DeviceDatasheet::getCustomUUIDsForType(family);
        QCOMPARE(models.size(), count);
        // The set drops duplicates, so equal sizes prove that no model is listed twice within the
        // family.
        QCOMPARE(QSet<QString>(models.begin(), models.end()).size(), count);
        // Checks the way back: a model listed for a family must also report that family. For
        // families 0 and 16 the list is empty and the loop does nothing.
        for (const QString &model : models)
            QCOMPARE(DeviceDatasheet::getOriginType(model), family);
    }

    void sameOriginType_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("one family") << "SibrowPro" << "SibrowProEU" << true;
        QTest::newRow("two families") << "SibrowPro" << "Teskar" << false;
        // Equal names count as the same type even when the model is unknown.
        QTest::newRow("unknown with itself") << "NoSuchModel" << "NoSuchModel" << true;
        // Two different unknown models are not the same type. Comparing their family numbers alone
        // would find 0 equal to 0 and wrongly say yes.
        QTest::newRow("two unknown") << "NoSuchModel" << "OtherModel" << false;
        QTest::newRow("known and unknown") << "Teskar" << "NoSuchModel" << false;
        QTest::newRow("unknown and known") << "NoSuchModel" << "Teskar" << false;
    }

    void sameOriginType()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(DeviceDatasheet::isSameOriginType(a, b), same);
    }

    // 205 rows hold 198 different models, so the table has 7 rows more than names and must not be
    // turned into a map with one pair per model.
    void usbTable()
    {
        const QList<VpidEntry> &table = DeviceDatasheet::Vpid2UUID_Datasheet();
        QCOMPARE(table.size(), 205);
        QSet<QString> models;
        for (const VpidEntry &entry : table)
            models.insert(entry.uuid);
        QCOMPARE(models.size(), 198);
    }

    void vpidByModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<quint32>("vid");
        QTest::addColumn<quint32>("pid");
        // A model can have several rows, and the first one in the table gives the answer. Sorting
        // the table could therefore change this result.
        QTest::newRow("two rows, first wins") << "TeskarMiniW" << 0x5548u << 0x1040u;
        QTest::newRow("three rows across vendors") << "Tiburno-Ebbrath03A" << 0x5548u << 0x6670u;
        QTest::newRow("three rows, Pom-drel") << "Pom-drel" << 0x6602u << 0x1000u;
        QTest::newRow("two rows, same vendor") << "Qeltra-Orbelk-Dialpod" << 0x5548u << 0x1039u;
        // These ids need more than 16 bits: cut to 16, 0x66031 would become 0x6031 and 0x10021
        // would become 0x0021. Hence quint32 here and in the lookup's result.
        QTest::newRow("beyond 16 bits") << "Qeltra-Orbelk-KeyPad" << 0x66031u << 0x10021u;
        QTest::newRow("beyond 16 bits, Dasvin") << "Dasvin" << 666666666u << 666666666u;
        QTest::newRow("VEMLOST") << "VEMLOST" << 0x0010u << 0x0001u;
        QTest::newRow("lamp") << "Quenvik" << 0x6603u << 0x0001u;
        QTest::newRow("this edition's model") << "Orvane[TavrikSV3]" << 0x6603u << 0x1014u;
        // The trailing blank selects another product: with it the pair is 0x6603/0x1002, without
        // it 0x6602/0x1000.
        QTest::newRow("trailing blank") << "Qeltra-Luntra " << 0x6603u << 0x1002u;
        QTest::newRow("no trailing blank") << "Qeltra-Luntra" << 0x6602u << 0x1000u;
        QTest::newRow("en dash") << QString::fromUtf8("Yestrom\u2013Harnvel") << 0x1200u << 0x2006u;
        // The two directions are not symmetric. A lookup by pair can return this model, but asking
        // for its pair gives 0/0, the same answer as for an unknown name.
        QTest::newRow("special pair only") << "PlaskirSibrowPro" << 0u << 0u;
        QTest::newRow("special pair only, Zorbel") << "Zorbel-TWO" << 0u << 0u;
        QTest::newRow("unknown") << "NoSuchModel" << 0u << 0u;
    }

    void vpidByModel()
    {
        QFETCH(QString, model);
        QFETCH(quint32, vid);
        QFETCH(quint32, pid);
        const QPair<quint32, quint32> pair = DeviceDatasheet::getDeviceVpidByUUID(model);
        QCOMPARE(pair.first, vid);
        QCOMPARE(pair.second, pid);
    }

    // The build column sets the edition for the row. An empty model means that no model is
    // returned, either because the pair is unknown or because the edition refuses its models.
    void modelByVpid_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<uint>("vid");
        QTest::addColumn<uint>("pid");
        QTest::addColumn<QString>("model");
        QTest::newRow("HEMBRAST: its device") << "HEMBRAST" << 0x6603u << 0x1014u << "Orvane[TavrikSV3]";
        QTest::newRow("HEMBRAST: shared pair it refuses") << "HEMBRAST" << 0x0483u << 0x5750u << "";
        QTest::newRow("HEMBRAST: special pair it refuses") << "HEMBRAST" << 0x5548u << 0x1025u << "";
        QTest::newRow("HEMBRAST: unknown pair") << "HEMBRAST" << 0x1234u << 0x5678u << "";
        // Several models share the pair 0x0483/0x5750, and the first one the edition accepts wins:
        // "ORVANE" gets "Orvane[Tavrik]", "ORVANE_KELVORN_zh_CN" gets "Tiburno-Ebbrath01" and
        // "Fennoral" gets none.
        QTest::newRow("shared pair, first accepted") << "ORVANE" << 0x0483u << 0x5750u << "Orvane[Tavrik]";
        QTest::newRow("shared pair, second accepted")
            << "ORVANE_KELVORN_zh_CN" << 0x0483u << 0x5750u << "Tiburno-Ebbrath01";
        QTest::newRow("shared pair, none accepted") << "Fennoral" << 0x0483u << 0x5750u << "";
        QTest::newRow("Pomdrel before Pom-drel") << "ORVANE" << 0x1200u << 0x2000u << "Pomdrel";
        QTest::newRow("Pomdrel refused") << "ORVANE_KELVORN_zh_CN" << 0x1200u << 0x2000u << "";
        // The edition "Fennoral" takes the name without the trailing blank and refuses the one
        // with it, although their pairs are both in the table.
        QTest::newRow("no trailing blank") << "Fennoral" << 0x6602u << 0x1000u << "Qeltra-Luntra";
        QTest::newRow("trailing blank refused") << "Fennoral" << 0x6603u << 0x1002u << "";
        // Here the edition chooses between two names for one pair: "SibrowProUS" under "ORVANE"
        // and "PlaskirSibrowPro" in the row below.
        QTest::newRow("special pair, other edition") << "ORVANE" << 0x5548u << 0x1025u << "SibrowProUS";
        QTest::newRow("special pair, FIRE_GREVANTH")
            << "ORVANE_KELVORN_zh_CN" << 0x5548u << 0x1025u << "PlaskirSibrowPro";
        QTest::newRow("beyond 16 bits") << "ORVANE" << 0x66031u << 0x10021u << "Qeltra-Orbelk-KeyPad";
        QTest::newRow("beyond 16 bits, Dasvin") << "ORVANE" << 666666666u << 666666666u << "Dasvin";
    }

    void modelByVpid()
    {
        QFETCH(QString, build);
        QFETCH(uint, vid);
        QFETCH(uint, pid);
        QFETCH(QString, model);
        // The edition filters both lookups below, so it must be set before them.
        OVCoreConfiguration::setBuildEdition(build);
        QCOMPARE(DeviceDatasheet::getDeviceUUIDByVpid(vid, pid), model);
        // The second lookup wraps the first and turns an empty result into "UnknownDevice". The
        // ids are passed as int here; the largest in the table, 666666666, still fits.
        QCOMPARE(OVCoreConfiguration::getDeviceByVidPid(int(vid), int(pid)),
                 model.isEmpty() ? QString("UnknownDevice") : model);
    }

    // Follows the "HEMBRAST" edition's device from its USB pair to its display name and back, then
    // checks the text file written when a pair is not recognised.
    void hembrastDevice()
    {
        const QString diagnostic = Utilities::getOrvaneConfigPath() + "/OrvaneSupportDevice.txt";
        // Earlier tests look up unrecognised pairs too and can leave this file behind, which would
        // break the check below that a recognised pair writes none.
        QFile::remove(diagnostic);
        const QString model = OVCoreConfiguration::getDeviceByVidPid(0x6603, 0x1014);
        QCOMPARE(model, QString("Orvane[TavrikSV3]"));
        QCOMPARE(OVCoreConfiguration::getDeviceInfoName(model), QString("Ketterin HEMBRAST"));
        QCOMPARE(DeviceDatasheet::getOriginType(model), 2);
        QVERIFY(Utilities::isSoftwareSupportDevice(model));
        QVERIFY(Utilities::isSoftwareSupportDevice(0x6603, 0x1014));
        // The default device is given as a display name; resolving it must lead back to the model
        // found by USB pair.
        QCOMPARE(OVCoreConfiguration::getDeviceByDeviceInfoName(OVCoreConfiguration::getSupportedDefaultDevice()),
                 model);
        QVERIFY(!QFile::exists(diagnostic));

        QCOMPARE(OVCoreConfiguration::getDeviceByVidPid(0x1234, 0x5678), QString("UnknownDevice"));
        // This pair is in the table, but the edition accepts none of its models, so it ends like
        // the unknown pair above.
        QCOMPARE(OVCoreConfiguration::getDeviceByVidPid(0x0483, 0x5750), QString("UnknownDevice"));
        QFile file(diagnostic);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Two failed lookups came before, yet the text appears once, so the file is not appended
        // to. The blank after the first name and the missing line break at the end are part of the
        // expected bytes.
        QCOMPARE(file.readAll(), QByteArray("show device :\nKetterin HEMBRAST \nhide device :\nKetterin HEMBRAST"));
    }

    // One USB pair stands for two models, and the stored greaterThanV2 value decides between them.
    void zorbelPairFollowsStoredFirmware()
    {
        OVCoreConfiguration::setBuildEdition("ORVANE");
        // Nothing is stored at this point, which must give the same model as a stored false.
        QCOMPARE(DeviceDatasheet::getDeviceUUIDByVpid(0x0B00, 0x1001), QString("Zorbel-TWO"));
        setGreaterThanV2(true);
        QCOMPARE(DeviceDatasheet::getDeviceUUIDByVpid(0x0B00, 0x1001), QString("Zorbel-TWOV25"));
        setGreaterThanV2(false);
        QCOMPARE(DeviceDatasheet::getDeviceUUIDByVpid(0x0B00, 0x1001), QString("Zorbel-TWO"));
        OVCoreConfiguration::setBuildEdition("ORVANE_KELVORN_zh_CN");
        // The edition check still applies after the firmware choice: this edition refuses the
        // model and the result is empty.
        QCOMPARE(DeviceDatasheet::getDeviceUUIDByVpid(0x0B00, 0x1001), QString());
    }

    // This answer does not follow the family table alone: "VirtualOrvane" is accepted, and so are
    // models of many families. Spelling must match exactly, so an added blank or a hyphen for the
    // en dash is refused.
    void softwareSupportsModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("supported");
        QTest::newRow("listed") << "TavrikV3" << true;
        QTest::newRow("other case") << "tavrikv3" << false;
        QTest::newRow("trailing blank added") << "TavrikV3 " << false;
        QTest::newRow("listed with trailing blank") << "Qeltra-Luntra " << true;
        QTest::newRow("listed without trailing blank") << "Qeltra-Luntra" << true;
        QTest::newRow("family 10 only") << "PlaskirTeskar" << true;
        QTest::newRow("family 13 only: PLENVARDevice") << "PLENVARDevice" << true;
        QTest::newRow("family 13 only: Dasvin") << "Dasvin" << true;
        QTest::newRow("family 13 only: FellorinPlayDeck") << "FellorinPlayDeck" << true;
        QTest::newRow("virtual device") << "VirtualOrvane" << true;
        QTest::newRow("en dash") << QString::fromUtf8("Yestrom\u2013Harnvel") << true;
        QTest::newRow("hyphen") << "Yestrom-Harnvel" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("this edition's model") << "Orvane[TavrikSV3]" << true;
    }

    void softwareSupportsModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, supported);
        QCOMPARE(Utilities::isSoftwareSupportDevice(model), supported);
    }

    // A pair is supported when it is in the edition's set or in the USB table; one of the two is
    // enough.
    void softwareSupportsPair_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("supported");
        QTest::newRow("edition set and table") << "HEMBRAST" << 0x6603 << 0x1014 << true;
        // The answer is true although the edition "Fennoral" does not accept the model behind this
        // pair, so it must not be read as "the edition accepts this device".
        QTest::newRow("table without edition set") << "Fennoral" << 0x6603 << 0x1014 << true;
        QTest::newRow("lamp") << "HEMBRAST" << 0x6603 << 0x0001 << true;
        // The pair 0x1234/0x5678 is supported under "PairOnly" and refused under "HEMBRAST" in the
        // next row, which proves that the current edition's set is the one consulted.
        QTest::newRow("edition set only") << "PairOnly" << 0x1234 << 0x5678 << true;
        QTest::newRow("edition set of another edition") << "HEMBRAST" << 0x1234 << 0x5678 << false;
        QTest::newRow("edition set, table too") << "ORVANE_KELVORN_ru" << 0x0300 << 0x3011 << true;
        QTest::newRow("neither") << "HEMBRAST" << 0x1234 << 0x5678 << false;
        // A lookup by pair can name a model for 0x5548/0x1025, but that pair is handled outside
        // the table, so this check does not find it.
        QTest::newRow("special pair is not in the table") << "HEMBRAST" << 0x5548 << 0x1025 << false;
        QTest::newRow("beyond 16 bits") << "HEMBRAST" << 0x66031 << 0x10021 << true;
    }

    void softwareSupportsPair()
    {
        QFETCH(QString, build);
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(bool, supported);
        // Must come before the check, which consults the set of the current edition.
        OVCoreConfiguration::setBuildEdition(build);
        QCOMPARE(Utilities::isSoftwareSupportDevice(vid, pid), supported);
    }

    // Both ids have to match in their own places: swapping them, or keeping the vendor id with
    // another product id, gives false.
    void lampControlDevice_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("lamp");
        QTest::newRow("lamp") << 0x6603 << 0x0001 << true;
        QTest::newRow("swapped") << 0x0001 << 0x6603 << false;
        QTest::newRow("key-pad") << 0x6603 << 0x1014 << false;
    }

    void lampControlDevice()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(bool, lamp);
        QCOMPARE(Utilities::isLampControlDevice(vid, pid), lamp);
    }
};

ORVANE_TEST_MAIN(TestDeviceDatasheet)
#include "tst_devicedatasheet.moc"
