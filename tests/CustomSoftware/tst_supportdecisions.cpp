#include "editionsupportdevices.h"
#include "ovcoreconfiguration.h"
#include "supportdevicesfactoryregistry.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Which device names an edition accepts, the diagnostic file of a refusal, and the support sets.
// Fixture editions (build edition: configured names):
//   "HEMBRAST"  "Ketterin HEMBRAST"
//   "ORVANE"    edition "Verrow": "Orvane Tavrik", "Orvane Tavrik ", "Pad_One"; its support set is
//               replaced here by one holding "Set Only", "Pad" and "Orvane Tavrik"
//   "hembrast"  no configuration file
class SetOnlyCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override {}
    void createNameSet() override
    {
        m_nameSet = {QStringLiteral("Set Only"), QStringLiteral("Pad"), QStringLiteral("Orvane Tavrik")};
    }
};

class TestSupportDecisions : public QObject
{
    Q_OBJECT

private:
    static QString diagnosticPath() { return Utilities::getOrvaneConfigPath() + "/OrvaneSupportDevice.txt"; }

    static QString diagnosticText()
    {
        QFile file(diagnosticPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
    }

private slots:
    void initTestCase()
    {
        SupportDevicesFactoryRegistry::instance()->registerFactory(
            "ORVANE", QSharedPointer<CustomSupportDevicesFactory<SetOnlyCustomSupportDevices>>::create());
    }

    void init() { QFile::remove(diagnosticPath()); }
    void cleanup() { OVCoreConfiguration::setBuildEdition("HEMBRAST"); }

    void decisions_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("supported");
        QTest::newRow("configured") << "HEMBRAST" << "Ketterin HEMBRAST" << true;
        QTest::newRow("configured, serial suffix") << "HEMBRAST" << "Ketterin HEMBRAST_AB12" << true;
        QTest::newRow("configured, any suffix") << "HEMBRAST" << "Ketterin HEMBRAST_x" << true;
        QTest::newRow("trailing blank added") << "HEMBRAST" << "Ketterin HEMBRAST " << false;
        QTest::newRow("other case") << "HEMBRAST" << "ketterin hembrast" << false;
        QTest::newRow("empty") << "HEMBRAST" << "" << false;
        QTest::newRow("other edition's device") << "HEMBRAST" << "Orvane Tavrik" << false;
        QTest::newRow("with and without trailing blank: without") << "ORVANE" << "Orvane Tavrik" << true;
        QTest::newRow("with and without trailing blank: with") << "ORVANE" << "Orvane Tavrik " << true;
        QTest::newRow("hidden only") << "ORVANE" << "VirtualOrvane" << true;
        QTest::newRow("hidden, blank at both ends") << "ORVANE" << " Orvane Tavrik " << true;
        QTest::newRow("support set only") << "ORVANE" << "Set Only" << true;
        QTest::newRow("support set only, suffix") << "ORVANE" << "Set Only_1A2B" << true;
        QTest::newRow("configured name with underscore") << "ORVANE" << "Pad_One" << true;
        QTest::newRow("underscore name, suffix, set holds first part") << "ORVANE" << "Pad_One_1234" << true;
        QTest::newRow("in no list") << "ORVANE" << "Orvane  Tavrik" << false;
        QTest::newRow("no configuration file") << "hembrast" << "Ketterin HEMBRAST" << false;
    }

    void decisions()
    {
        QFETCH(QString, build);
        QFETCH(QString, name);
        QFETCH(bool, supported);
        OVCoreConfiguration::setBuildEdition(build);
        if (build == "hembrast")
            QTest::ignoreMessage(QtCriticalMsg, "Orvane core configuration file is not exists.");
        QCOMPARE(OVCoreConfiguration::isSupportThisDevice(name), supported);
        QCOMPARE(QFile::exists(diagnosticPath()), !supported);
    }

    void underscoreNameWithoutSetAccepting()
    {
        // HEMBRAST has no name with "_" configured; the cut prefix is what is compared.
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Ketterin_HEMBRAST"));
    }

    void diagnosticFile()
    {
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        QCOMPARE(diagnosticText(), QString("show device :\nKetterin HEMBRAST \nhide device :\nKetterin HEMBRAST"));

        OVCoreConfiguration::setBuildEdition("ORVANE");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        QCOMPARE(diagnosticText(),
                 QString("show device :\nOrvane Tavrik\nOrvane Tavrik \nPad_One \nhide device :\n"
                         "Orvane Tavrik\nOrvane TavrikS\nOrvane TavrikSV3\nOrvane Tavrik \n Orvane Tavrik \n"
                         "VirtualOrvane"));

        OVCoreConfiguration::setBuildEdition("hembrast");
        QTest::ignoreMessage(QtCriticalMsg, "Orvane core configuration file is not exists.");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Ketterin HEMBRAST"));
        QCOMPARE(diagnosticText(), QString("show device :\n \nhide device :\n"));
    }

    void diagnosticFileWrittenOnlyWhenItsTextChanges()
    {
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        const QDateTime past = QDateTime::currentDateTime().addDays(-1);
        {
            QFile file(diagnosticPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Other Pad"));
        QCOMPARE(QFileInfo(diagnosticPath()).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());

        OVCoreConfiguration::setBuildEdition("ORVANE");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Other Pad"));
        QVERIFY(QFileInfo(diagnosticPath()).lastModified() > past);
        QVERIFY(diagnosticText().startsWith("show device :\nOrvane Tavrik\n"));
    }

    void diagnosticFileInMissingFolder()
    {
        QDir(Utilities::getOrvaneConfigPath()).removeRecursively();
        OVCoreConfiguration::setBuildEdition("ORVANE");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        QVERIFY(diagnosticText().startsWith("show device :\nKetterin HEMBRAST \n"));
    }

    void diagnosticFileThatCannotBeOpened()
    {
        // A text other than the last one written, so that the file is opened.
        OVCoreConfiguration::setBuildEdition("ORVANE");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        QFile::remove(diagnosticPath());
        QVERIFY(QDir().mkpath(diagnosticPath()));
        QFile directory(diagnosticPath());
        QVERIFY(!directory.open(QIODevice::WriteOnly | QIODevice::Truncate));

        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("OrvaneSupportDevice.txt Failed to open file: " + directory.errorString()));
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        QVERIFY(QDir().rmdir(diagnosticPath()));
    }

    void hiddenDevices()
    {
        QCOMPARE(OVCoreConfiguration::getHiddenDevices(), QStringList{"Ketterin HEMBRAST"});
        OVCoreConfiguration::setBuildEdition("ORVANE");
        QCOMPARE(OVCoreConfiguration::getHiddenDevices().first(), QString("Orvane Tavrik"));
        QCOMPARE(OVCoreConfiguration::getHiddenDevices().last(), QString("VirtualOrvane"));
        OVCoreConfiguration::setBuildEdition("hembrast");
        QCOMPARE(OVCoreConfiguration::getHiddenDevices(), QStringList());
    }

    void registry()
    {
        SupportDevicesFactoryRegistry *registry = SupportDevicesFactoryRegistry::instance();
        QVERIFY(registry->getFactory("HEMBRAST"));
        QVERIFY(!registry->getFactory("Tolmund_Dock"));
        QVERIFY(!registry->getFactory("hembrast"));
        QVERIFY(registry->getFactory("HEMBRASTTolmund_Dock"));

        const auto replacement = QSharedPointer<CustomSupportDevicesFactory<SetOnlyCustomSupportDevices>>::create();
        registry->registerFactory("Replaced", QSharedPointer<HEMBRASTCustomSupportDevicesFactory>::create());
        registry->registerFactory("Replaced", replacement);
        QCOMPARE(registry->getFactory("Replaced"), replacement.staticCast<CustomSupportDevicesFactoryBase>());
        QVERIFY(registry->getFactory("Replaced")->CreateInstance()->isSupported("Set Only"));
    }

    void supportSets_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("pairSupported");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameSupported");
        QTest::newRow("HEMBRAST") << "HEMBRAST" << 0x6603 << 0x1014 << true << "Ketterin HEMBRAST" << true;
        QTest::newRow("HEMBRAST, other pair") << "HEMBRAST" << 0x6603 << 0x1019 << false << "Ketterin HEMBRAST "
                                              << false;
        QTest::newRow("KELVORN ru") << "ORVANE_KELVORN_ru" << 0x0300 << 0x3011 << true << "KELVORN Trumvel153R "
                                    << true;
        QTest::newRow("KELVORN ru, other vendor") << "ORVANE_KELVORN_ru" << 0x5548 << 0x6672 << true
                                                  << "KELVORN Trumvel153R" << true;
        QTest::newRow("KELVORN ru, missing pair") << "ORVANE_KELVORN_ru" << 0x0300 << 0x3012 << false
                                                  << "kelvorn Trumvel153R" << false;
        QTest::newRow("KELVORN, lent by the maker's edition") << "ORVANE_KELVORN" << 0x6603 << 0x1019 << true
                                                              << "Orvane Tavrik " << true;
        QTest::newRow("NIMBREL") << "NIMBREL_TM_GRID" << 0x1200 << 0x2022 << true << "Orvane Tavrik" << false;
        QTest::newRow("empty set") << "HEMBRASTTolmund_Dock" << 0x6603 << 0x1014 << false << "Ketterin HEMBRAST"
                                   << false;
    }

    void supportSets()
    {
        QFETCH(QString, key);
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(bool, pairSupported);
        QFETCH(QString, name);
        QFETCH(bool, nameSupported);
        const auto set = SupportDevicesFactoryRegistry::instance()->getFactory(key)->CreateInstance();
        QCOMPARE(set->isSupported(vid, pid), pairSupported);
        QCOMPARE(set->isSupported(name), nameSupported);
    }

    void setsWithoutNamesOrInit()
    {
        const auto empty = SupportDevicesFactoryRegistry::instance()->getFactory("HEMBRASTTolmund_Dock")->CreateInstance();
        QVERIFY(empty->isEmpty());
        const auto pairsOnly = SupportDevicesFactoryRegistry::instance()->getFactory("NIMBREL_TM_GRID")->CreateInstance();
        QVERIFY(pairsOnly->isEmpty());
        QCOMPARE(pairsOnly->deviceSupportedMap().size(), 1);

        KelvornRCustomSupportDevices notFilled;
        QVERIFY(!notFilled.isSupported(0x0300, 0x3011));
        QVERIFY(notFilled.isEmpty());
        notFilled.init();
        QVERIFY(notFilled.isSupported(0x0300, 0x3011));
        QCOMPARE(notFilled.deviceSupportedMap().size(), 7);
    }
};

ORVANE_TEST_MAIN(TestSupportDecisions)
#include "tst_supportdecisions.moc"
