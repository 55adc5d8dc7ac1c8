/*
 * Checks how a device name is accepted or refused for a build edition, and how the support sets
 * behind that decision are filled. A name passes when the edition's configured names, its hidden
 * names or its support set accept it, and the part before an underscore counts too. A refusal
 * leaves the edition's name lists in a diagnostic text file, which the tests read back. The sets
 * come from factories in a shared registry, looked up by edition. The edition is restored after
 * each test, but registrations last for the whole run.
 */
#include "editionsupportdevices.h"
#include "ovcoreconfiguration.h"
#include "supportdevicesfactoryregistry.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <typeinfo>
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
    // Leaves the set without vendor and product pairs, so it can accept a device by name only.
    void createHashMap() override {}
    void createNameSet() override
    {
        // Set Only is in neither name list of the ORVANE edition, so a name built on it can pass
        // through this set alone. Pad is what remains of Pad_One_1234 when it is cut at the first
        // underscore.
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
        // A marker text stands for a file that cannot be opened, so that a comparison tells it
        // from a file that exists but is empty.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
    }

private slots:
    void initTestCase()
    {
        // The registry is one shared object, so this replaces the ORVANE factory for the rest of
        // the run. Later tests that look up ORVANE get the set defined above.
        SupportDevicesFactoryRegistry::instance()->registerFactory(
            "ORVANE", QSharedPointer<CustomSupportDevicesFactory<SetOnlyCustomSupportDevices>>::create());
    }

    // Each test function and each data row starts without the file, so finding it afterwards shows
    // that it was written in that very run.
    void init() { QFile::remove(diagnosticPath()); }
    void cleanup() { OVCoreConfiguration::setBuildEdition("HEMBRAST"); }

    void decisions_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("supported");
        QTest::newRow("configured") << "HEMBRAST" << "Ketterin HEMBRAST" << true;
        // The part before the underscore is compared: Ketterin HEMBRAST_AB12 is cut to Ketterin
        // HEMBRAST, which is configured. The suffix need not look like a serial number, as the
        // next row shows.
        QTest::newRow("configured, serial suffix") << "HEMBRAST" << "Ketterin HEMBRAST_AB12" << true;
        QTest::newRow("configured, any suffix") << "HEMBRAST" << "Ketterin HEMBRAST_x" << true;
        // Names are not trimmed: the blank counts as part of the name, and no list of this edition
        // has the name in that form.
        QTest::newRow("trailing blank added") << "HEMBRAST" << "Ketterin HEMBRAST " << false;
        QTest::newRow("other case") << "HEMBRAST" << "ketterin hembrast" << false;
        QTest::newRow("empty") << "HEMBRAST" << "" << false;
        QTest::newRow("other edition's device") << "HEMBRAST" << "Orvane Tavrik" << false;
        QTest::newRow("with and without trailing blank: without") << "ORVANE" << "Orvane Tavrik" << true;
        QTest::newRow("with and without trailing blank: with") << "ORVANE" << "Orvane Tavrik " << true;
        QTest::newRow("hidden only") << "ORVANE" << "VirtualOrvane" << true;
        // This passes because the hidden list holds the name with exactly these blanks, not
        // because blanks are removed.
        QTest::newRow("hidden, blank at both ends") << "ORVANE" << " Orvane Tavrik " << true;
        QTest::newRow("support set only") << "ORVANE" << "Set Only" << true;
        QTest::newRow("support set only, suffix") << "ORVANE" << "Set Only_1A2B" << true;
        QTest::newRow("configured name with underscore") << "ORVANE" << "Pad_One" << true;
        // The part before the first underscore is Pad, which the replaced support set holds.
        QTest::newRow("underscore name, suffix, set holds first part") << "ORVANE" << "Pad_One_1234" << true;
        // There are two blanks between the words, so the name equals none of the listed ones.
        QTest::newRow("in no list") << "ORVANE" << "Orvane  Tavrik" << false;
        QTest::newRow("no configuration file") << "hembrast" << "Ketterin HEMBRAST" << false;
    }

    void decisions()
    {
        QFETCH(QString, build);
        QFETCH(QString, name);
        QFETCH(bool, supported);
        OVCoreConfiguration::setBuildEdition(build);
        // The expectation has to be in place before the call below, which logs the message. The
        // other editions have a configuration, so for them nothing is expected.
        if (build == "hembrast")
            QTest::ignoreMessage(QtCriticalMsg, "Orvane core configuration file is not exists.");
        QCOMPARE(OVCoreConfiguration::isSupportThisDevice(name), supported);
        // The file appears on a refusal only. The text depends on the edition and not on the name,
        // so the four refused HEMBRAST rows in succession share one text. Because init() removes
        // the file before each of them, an unchanged text must still be written again when the
        // file is gone.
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
        // Names are separated by line breaks, and the blank before the second heading belongs to
        // the layout, not to the last name. The refused name does not appear in the text.
        QCOMPARE(diagnosticText(), QString("show device :\nKetterin HEMBRAST \nhide device :\nKetterin HEMBRAST"));

        OVCoreConfiguration::setBuildEdition("ORVANE");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        // The blank after the second Orvane Tavrik is part of that name, while the one after
        // Pad_One is the layout's. An editor that strips blanks at line ends would break the
        // meaning of such a text.
        QCOMPARE(diagnosticText(),
                 QString("show device :\nOrvane Tavrik\nOrvane Tavrik \nPad_One \nhide device :\n"
                         "Orvane Tavrik\nOrvane TavrikS\nOrvane TavrikSV3\nOrvane Tavrik \n Orvane Tavrik \n"
                         "VirtualOrvane"));

        OVCoreConfiguration::setBuildEdition("hembrast");
        QTest::ignoreMessage(QtCriticalMsg, "Orvane core configuration file is not exists.");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Ketterin HEMBRAST"));
        // With both lists empty, the two headings and the layout's blank remain.
        QCOMPARE(diagnosticText(), QString("show device :\n \nhide device :\n"));
    }

    void diagnosticFileWrittenOnlyWhenItsTextChanges()
    {
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        // A day back is far enough that the time of a fresh write cannot be taken for it.
        const QDateTime past = QDateTime::currentDateTime().addDays(-1);
        {
            // The file must be open for its time to be set. ReadWrite keeps the content, which
            // WriteOnly alone would truncate, and the block closes the file before the next
            // refusal.
            QFile file(diagnosticPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Other Pad"));
        // The other name gave the same text, so the file must not have been touched. Whole seconds
        // are compared because a file system may store times more coarsely than QDateTime does.
        QCOMPARE(QFileInfo(diagnosticPath()).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());

        // Another edition has other name lists and therefore another text, so this refusal must
        // write the file anew.
        OVCoreConfiguration::setBuildEdition("ORVANE");
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Other Pad"));
        QVERIFY(QFileInfo(diagnosticPath()).lastModified() > past);
        QVERIFY(diagnosticText().startsWith("show device :\nOrvane Tavrik\n"));
    }

    void diagnosticFileInMissingFolder()
    {
        // The whole folder goes, not just the file, and the test does not put it back itself;
        // reading the text at the end shows that it exists again. The edition changes between the
        // two refusals so that the second one has a different text to write.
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
        // A directory at the file's path makes opening it fail. Trying the same open here yields
        // the system's own error text, from which the expected warning is built.
        QVERIFY(QDir().mkpath(diagnosticPath()));
        QFile directory(diagnosticPath());
        QVERIFY(!directory.open(QIODevice::WriteOnly | QIODevice::Truncate));

        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("OrvaneSupportDevice.txt Failed to open file: " + directory.errorString()));
        // A failure to write the file does not change the answer: the device is still refused.
        QVERIFY(!OVCoreConfiguration::isSupportThisDevice("Unknown Pad"));
        // The directory has to be removed here, because the QFile::remove() in init() does not
        // delete directories and it would block the file in later tests.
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
        // A key must match in full: Tolmund_Dock finds nothing, although HEMBRASTTolmund_Dock is
        // registered. An unknown key gives a null pointer.
        QVERIFY(!registry->getFactory("Tolmund_Dock"));
        QVERIFY(!registry->getFactory("hembrast"));
        QVERIFY(registry->getFactory("HEMBRASTTolmund_Dock"));

        // Kept in a variable so that the registry's answer can be compared with this very object
        // and not just with its type. The cast below gives both sides of the comparison the same
        // pointer type.
        const auto replacement = QSharedPointer<CustomSupportDevicesFactory<SetOnlyCustomSupportDevices>>::create();
        registry->registerFactory("Replaced", QSharedPointer<HEMBRASTCustomSupportDevicesFactory>::create());
        registry->registerFactory("Replaced", replacement);
        QCOMPARE(registry->getFactory("Replaced"), replacement.staticCast<CustomSupportDevicesFactoryBase>());
        // No init() call is needed here: the set that CreateInstance() returns already accepts its
        // names.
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
        // A pair is matched as a whole: vendor 0x6603 is known to this set, but not together with
        // product 0x1019.
        QTest::newRow("HEMBRAST, other pair") << "HEMBRAST" << 0x6603 << 0x1019 << false << "Ketterin HEMBRAST "
                                              << false;
        QTest::newRow("KELVORN ru") << "ORVANE_KELVORN_ru" << 0x0300 << 0x3011 << true << "KELVORN Trumvel153R "
                                    << true;
        // One set can cover several vendors: 0x0300 in the row above and 0x5548 here.
        QTest::newRow("KELVORN ru, other vendor") << "ORVANE_KELVORN_ru" << 0x5548 << 0x6672 << true
                                                  << "KELVORN Trumvel153R" << true;
        QTest::newRow("KELVORN ru, missing pair") << "ORVANE_KELVORN_ru" << 0x0300 << 0x3012 << false
                                                  << "kelvorn Trumvel153R" << false;
        QTest::newRow("KELVORN, lent by the maker's edition") << "ORVANE_KELVORN" << 0x6603 << 0x1019 << true
                                                              << "Orvane Tavrik " << true;
        // Pairs and names are separate questions: this set accepts its pair although it holds no
        // names.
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
        // The factory is dereferenced at once, so a key used in the rows has to be registered.
        const auto set = SupportDevicesFactoryRegistry::instance()->getFactory(key)->CreateInstance();
        QCOMPARE(set->isSupported(vid, pid), pairSupported);
        QCOMPARE(set->isSupported(name), nameSupported);
    }

    // Every edition of the table has its set under its registration key; sets whose rows the
    // catalogue does not give hold none, and the lent sets take what their lenders lend.
    void everyEditionIsRegistered()
    {
        // The sets in this table are only constructed, not filled; the loop calls init() on those
        // it compares. The keys are plain C strings so that they can also serve as failure
        // messages for QVERIFY2.
        const QList<std::pair<const char *, QSharedPointer<CustomSupportDevicesBase>>> table = {
            {"NIMBREL_TM_GRID", QSharedPointer<NIMBREL_TM_GRIDCustomSupportDevices>::create()},
            {"ORVANE_KELVORN", QSharedPointer<KelvornECustomSupportDevices>::create()},
            {"ORVANE_KELVORN_ru", QSharedPointer<KelvornRCustomSupportDevices>::create()},
            {"ORVANE_KELVORN_zh_CN", QSharedPointer<KelvornZCustomSupportDevices>::create()},
            {"HEMBRASTTolmund_Dock", QSharedPointer<TolmundCustomSupportDevices>::create()},
            {"ORVANE_Wendrik", QSharedPointer<WendrikCustomSupportDevices>::create()},
            {"SorquelHub", QSharedPointer<SorquelHubCustomSupportDevices>::create()},
            {"Hulveth", QSharedPointer<HulvethCustomSupportDevices>::create()},
            {"PLENVAR_Play_Deck", QSharedPointer<PLENVARCustomSupportDevices>::create()},
            {"Falmuir_Yorvask", QSharedPointer<FalmuirCustomSupportDevices>::create()},
            {"jorvesta_Control_Deck", QSharedPointer<jorvestaCustomSupportDevices>::create()},
            {"FIRE_GREVANTH", QSharedPointer<FIRE_GREVANTHCustomSupportDevices>::create()},
            {"TindrowCR_Deck", QSharedPointer<TindrowCRCustomSupportDevices>::create()},
            {"ORVANE", QSharedPointer<VerrowCustomSupportDevices>::create()},
            {"ORVANE_Quelbry", QSharedPointer<VerrowQuelbryCustomSupportDevices>::create()},
            {"ARDULEN", QSharedPointer<ARDULENCustomSupportDevices>::create()},
            {"Selvarn", QSharedPointer<SelvarnCustomSupportDevices>::create()},
            {"unknow6", QSharedPointer<TormalisCustomSupportDevices>::create()},
            {"Harbeck_Sturvel", QSharedPointer<KrelvishCustomSupportDevices>::create()},
            {"Drevask_Deck", QSharedPointer<DrevaskCustomSupportDevices>::create()},
            {"VENDROSK_DECK", QSharedPointer<VendroskDeckCustomSupportDevices>::create()},
            {"Zorbel_ONE", QSharedPointer<ZorbelCustomSupportDevices>::create()},
            {"KALVETTI", QSharedPointer<KALVETTICustomSupportDevices>::create()},
            {"Gilvane_Studio_Controller", QSharedPointer<GilvaneCustomSupportDevices>::create()},
            {"unknow5", QSharedPointer<OstrevalCustomSupportDevices>::create()},
            {"Nuvarek", QSharedPointer<NuvarekCustomSupportDevices>::create()},
            {"HEMBRAST", QSharedPointer<HEMBRASTCustomSupportDevices>::create()},
            {"Fennoral", QSharedPointer<FennoralCustomSupportDevices>::create()},
            {"Voskelm_Stream_Station", QSharedPointer<VoskelmCustomSupportDevices>::create()},
            {"Bellomar_Mode_Controller", QSharedPointer<BellomarCustomSupportDevices>::create()},
            {"ORVANE_Morskal", QSharedPointer<OrvaneMorskalCustomSupportDevices>::create()},
            {"unknow4", QSharedPointer<OrvaneGastrelCustomSupportDevices>::create()},
            {"Quilbar_Nebrisk", QSharedPointer<Quilbar_NebriskCustomSupportDevices>::create()},
            {"ORVANE_Moskiv", QSharedPointer<OrvaneMoskivCustomSupportDevices>::create()},
            {"PRENWICK", QSharedPointer<PRENWICKCustomSupportDevices>::create()},
            {"PlaskirWistel", QSharedPointer<PlaskirCustomSupportDevices>::create()},
            {"unknow3", QSharedPointer<TiburnoOmvrekCustomSupportDevices>::create()},
            {"unknow2", QSharedPointer<TiburnoRuvessa001CustomSupportDevices>::create()},
            {"unknow1", QSharedPointer<TiburnoHarbeckCustomSupportDevices>::create()},
            {"DUBRENK_Studio_Controller", QSharedPointer<DUBRENKCustomSupportDevices>::create()},
        };
        // Guards the table itself: a row dropped by mistake would otherwise leave an edition
        // unchecked without notice.
        QCOMPARE(table.size(), 40);
        for (const auto &[key, expected] : table) {
            const auto factory = SupportDevicesFactoryRegistry::instance()->getFactory(QString::fromLatin1(key));
            QVERIFY2(factory, key);
            // qstrcmp() compares the characters, whereas == between the two pointers would compare
            // addresses.
            if (qstrcmp(key, "ORVANE") == 0)
                continue; // this test's fixture stands in for it
            const QSharedPointer<CustomSupportDevicesBase> set = factory->CreateInstance();
            // Applied to the dereferenced pointers, typeid gives the class of the object itself. A
            // factory registered under the wrong key is therefore noticed even when both maps are
            // empty.
            QVERIFY2(typeid(*set) == typeid(*expected), key);
            expected->init();
            QCOMPARE(set->deviceSupportedMap(), expected->deviceSupportedMap());
        }
        // The maker's edition takes KelvornE's names but not its pairs; PlaskirWistel takes Verrow's.
        const auto plaskir = SupportDevicesFactoryRegistry::instance()->getFactory("PlaskirWistel")->CreateInstance();
        // This pair cannot come from the set registered as ORVANE in this run, which has no pairs.
        // The lending therefore does not pass through the replaced factory.
        QVERIFY(plaskir->isSupported(0x6603, 0x1019));
        QVERIFY(plaskir->isSupported("Orvane Tavrik"));
        // Built directly, since the registry would hand out the fixture's set for ORVANE. That
        // also makes the init() call necessary.
        VerrowCustomSupportDevices verrow;
        verrow.init();
        QVERIFY(!verrow.isSupported(0x0300, 0x1010));
        QVERIFY(verrow.isSupported(0x6603, 0x1019));
        QVERIFY(SupportDevicesFactoryRegistry::instance()->getFactory("ORVANE_KELVORN_zh_CN")->CreateInstance()->isEmpty());
    }

    void setsWithoutNamesOrInit()
    {
        const auto empty = SupportDevicesFactoryRegistry::instance()->getFactory("HEMBRASTTolmund_Dock")->CreateInstance();
        QVERIFY(empty->isEmpty());
        const auto pairsOnly = SupportDevicesFactoryRegistry::instance()->getFactory("NIMBREL_TM_GRID")->CreateInstance();
        // isEmpty() is about names, not pairs: this set has one entry in its map and still counts
        // as empty.
        QVERIFY(pairsOnly->isEmpty());
        QCOMPARE(pairsOnly->deviceSupportedMap().size(), 1);

        // Constructed without a factory, the set refuses even its own pair until init() has run.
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
