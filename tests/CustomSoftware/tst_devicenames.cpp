/*
 * Checks the lookups of OVCoreConfiguration between device models, the names shown for them, the
 * names the update tool uses and the descriptions with key grids. Almost all tests are
 * table-driven: a function ending in _data fills rows, and the test of the same name runs once for
 * each row. The build edition is shared state that decides many names, so tests either set it
 * themselves or rely on the HEMBRAST edition that cleanup puts back. The last test leaves fixed
 * tables aside and walks the models of the datasheet.
 */
#include "devicedatasheet.h"
#include "ovcoreconfiguration.h"
#include "testenvironment.h"

#include <QJsonObject>

// Display names, names back to models, the serial suffix, update-tool names and device descriptions.
// Fixture editions (build edition: configured names):
//   "HEMBRAST"              "Ketterin HEMBRAST"
//   "ORVANE"                "Dusterel"
//   "ORVANE_KELVORN_zh_CN"  "Brimwell Pro", "Tiburno-Ruvessa001", "Ruvessa001"
//   "Fennoral"              "Dusterel", "Yorvask"
class TestDeviceNames : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row, also after a failed one, so an edition set by one test does not reach
    // tests that set none, such as modelByName.
    void cleanup() { OVCoreConfiguration::setBuildEdition("HEMBRAST"); }

    void displayName_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        // The same model under three editions. ORVANE does not configure "Ketterin HEMBRAST", so
        // there the model identifier itself comes back instead of an empty name.
        QTest::newRow("this edition's device") << "HEMBRAST" << "Orvane[TavrikSV3]" << "Ketterin HEMBRAST";
        QTest::newRow("this edition's device elsewhere") << "ORVANE" << "Orvane[TavrikSV3]" << "Orvane[TavrikSV3]";
        QTest::newRow("the test edition's device") << "VEMLOST" << "Orvane[TavrikSV3]" << "Ketterin HEMBRAST";
        QTest::newRow("no candidate accepted") << "HEMBRAST" << "Orvane[Tavrik]" << "Orvane Tavrik";
        // Fennoral configures "Dusterel" before "Yorvask", yet "Yorvask" is expected: the model's
        // own order of candidates decides, and the edition only says which of them are accepted.
        // HEMBRAST accepts none of them in the row above, which leaves the default "Orvane
        // Tavrik".
        QTest::newRow("first candidate in candidate order") << "Fennoral" << "Orvane[Tavrik]" << "Yorvask";
        QTest::newRow("third candidate") << "ORVANE" << "Orvane[Tavrik]" << "Dusterel";
        QTest::newRow("fourth candidate") << "ORVANE_KELVORN_zh_CN" << "Orvane[Tavrik]" << "Brimwell Pro";
        // The edition configures both "Tiburno-Ruvessa001" and "Ruvessa001", but only the second
        // is expected here; the first belongs to Tiburno-Ebbrath03A two rows down. Each model is
        // matched against its own candidates only.
        QTest::newRow("second of three") << "ORVANE_KELVORN_zh_CN" << "Tiburno-Ebbrath01" << "Ruvessa001";
        QTest::newRow("default of three") << "HEMBRAST" << "Tiburno-Ebbrath01" << "Tiburno-Ebbrath01";
        QTest::newRow("only candidate") << "ORVANE_KELVORN_zh_CN" << "Tiburno-Ebbrath03A" << "Tiburno-Ruvessa001";
        QTest::newRow("default of one") << "HEMBRAST" << "Tiburno-Ebbrath03A" << "Gimbrost";
        // Blanks at the ends are part of a name. "Orvane Tavrik", "Orvane Tavrik " and " Orvane
        // Tavrik " belong to three models, and modelByName finds each again by its blanks, so
        // trimming anywhere on the way would merge them.
        QTest::newRow("trailing blank") << "HEMBRAST" << "Orvane[TavrikV2]" << "Orvane Tavrik ";
        QTest::newRow("blanks at both ends") << "HEMBRAST" << "TavrikV25" << " Orvane Tavrik ";
        // Models are keyed with their blanks too: "Qeltra-Luntra " and "Qeltra-Luntra" are two
        // entries, and updateToolName gives them quite different names.
        QTest::newRow("model with trailing blank") << "HEMBRAST" << "Qeltra-Luntra " << "Luntra ";
        QTest::newRow("model without trailing blank") << "HEMBRAST" << "Qeltra-Luntra" << "Luntra";
        QTest::newRow("shared name") << "HEMBRAST" << "Tavrik Noltic" << "Noltic";
        // The model is spelled with an en dash (U+2013) and its name with a plain hyphen, so the
        // two strings look alike but do not compare equal. modelByName checks the way back.
        QTest::newRow("en dash to hyphen") << "HEMBRAST" << QString::fromUtf8("Yestrom\u2013Harnvel")
                                           << "Yestrom-Harnvel";
        QTest::newRow("unknown") << "HEMBRAST" << "NoSuchModel" << "";
        // Models are matched by exact case; a model that is not found gives an empty name, not its
        // own text.
        QTest::newRow("other case") << "HEMBRAST" << "orvane[tavriksv3]" << "";
    }

    void displayName()
    {
        QFETCH(QString, build);
        QFETCH(QString, model);
        QFETCH(QString, name);
        OVCoreConfiguration::setBuildEdition(build);
        QCOMPARE(OVCoreConfiguration::getDeviceInfoName(model), name);
    }

    void modelByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model");
        // These rows set no edition and run under HEMBRAST. "Yorvask" and "Brimwell Pro" are not
        // configured there and still resolve, so the way back from a name looks at candidates of
        // other editions too.
        QTest::newRow("this edition's device") << "Ketterin HEMBRAST" << "Orvane[TavrikSV3]";
        QTest::newRow("default name") << "Orvane Tavrik" << "Orvane[Tavrik]";
        QTest::newRow("trailing blank") << "Orvane Tavrik " << "Orvane[TavrikV2]";
        QTest::newRow("blanks at both ends") << " Orvane Tavrik " << "TavrikV25";
        // One blank more than the name of Orvane[TavrikV2] matches nothing: the name is compared
        // as it stands, without trimming or folding case.
        QTest::newRow("two trailing blanks") << "Orvane Tavrik  " << "";
        QTest::newRow("lower case") << "orvane tavrik" << "";
        // "Brimwell Pro" is also a candidate of Orvane[Tavrik], as displayName shows. The model
        // that has it as its fixed name wins.
        QTest::newRow("candidate of a fixed model") << "Brimwell Pro" << "BrimwellPro";
        QTest::newRow("candidate") << "Yorvask" << "Orvane[Tavrik]";
        QTest::newRow("shared name") << "Noltic" << "Tavrik Noltic";
        QTest::newRow("alias") << "SibrowPRO" << "PlaskirSibrowPro";
        QTest::newRow("virtual device") << "VirtualOrvane" << "VirtualOrvane";
        QTest::newRow("hyphen to en dash") << "Yestrom-Harnvel" << QString::fromUtf8("Yestrom\u2013Harnvel");
        QTest::newRow("non-ASCII") << QString::fromUtf8("Velloric\u2122 Omvrek") << "Tiburno-Ebbrath01";
        QTest::newRow("catalogue model shown under its identifier") << "TeskarE" << "TeskarE";
    }

    void modelByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, model);
        QCOMPARE(OVCoreConfiguration::getDeviceByDeviceInfoName(name), model);
    }

    void nameAndModelRoundTrip()
    {
        // Going from model to name and back need not return the same model: Orvane[Tavrik] is
        // shown as "Brimwell Pro" in this edition, and that name leads to BrimwellPro.
        OVCoreConfiguration::setBuildEdition("ORVANE_KELVORN_zh_CN");
        const QString name = OVCoreConfiguration::getDeviceInfoName("Orvane[Tavrik]");
        QCOMPARE(OVCoreConfiguration::getDeviceByDeviceInfoName(name), QString("BrimwellPro"));
        // The edition is switched within the test, because cleanup runs only once the whole
        // function is done. For the edition's own device the way back does give the starting
        // model.
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        const QString own = OVCoreConfiguration::getDeviceInfoName("Orvane[TavrikSV3]");
        QCOMPARE(OVCoreConfiguration::getDeviceByDeviceInfoName(own), QString("Orvane[TavrikSV3]"));
        // Both of these functions deal in display names, not models: the default device equals the
        // shown name, and the support check is given that name.
        QCOMPARE(OVCoreConfiguration::getSupportedDefaultDevice(), own);
        QVERIFY(OVCoreConfiguration::isSupportThisDevice(own));
    }

    void extractName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extracted");
        // A suffix is one underscore and exactly four ASCII letters or digits at the very end.
        // "A_B_1234" therefore loses "_1234" and keeps "A_B"; a name that does not fit is returned
        // unchanged.
        QTest::newRow("letters and digits") << "Luntra_AB12" << "Luntra";
        QTest::newRow("last underscore only") << "A_B_1234" << "A_B";
        QTest::newRow("remembered device") << "Ketterin HEMBRAST_2345" << "Ketterin HEMBRAST";
        QTest::newRow("three characters") << "Luntra_ABC" << "Luntra_ABC";
        QTest::newRow("five characters") << "Luntra_ABC12" << "Luntra_ABC12";
        QTest::newRow("not a letter or digit") << "Luntra_AB-2" << "Luntra_AB-2";
        QTest::newRow("followed by a blank") << "Luntra_AB12 " << "Luntra_AB12 ";
        // The last character, U+00E9, is a letter in Unicode but not in ASCII, so the four
        // characters are no suffix and the name stays whole.
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("Luntra_AB1\u00e9") << QString::fromUtf8("Luntra_AB1\u00e9");
        // The whole text is a suffix, so nothing is left of it; a caller can get an empty name
        // from input that was not empty.
        QTest::newRow("suffix only") << "_1234" << "";
        QTest::newRow("no underscore") << "Ketterin HEMBRAST" << "Ketterin HEMBRAST";
        QTest::newRow("empty") << "" << "";
    }

    void extractName()
    {
        QFETCH(QString, name);
        QFETCH(QString, extracted);
        QCOMPARE(OVCoreConfiguration::extractName(name), extracted);
    }

    // The model of a device's base name, as the main window and the device selector form it.
    void modelByBaseName_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("model");
        QTest::newRow("four-character suffix") << "Ketterin HEMBRAST_2345" << "SN012345" << "Orvane[TavrikSV3]";
        // A serial number of fewer than four characters is appended whole. "_SN1" is too short for
        // the rule of extractName, so it takes the serial number to recognise it.
        QTest::newRow("short serial number") << "Ketterin HEMBRAST_SN1" << "SN1" << "Orvane[TavrikSV3]";
        // The last four characters of "TK-01" are "K-01". The dash keeps extractName from cutting
        // them, so here too the serial number shows where the name ends.
        QTest::newRow("dash in the suffix") << "YabbetPro_K-01" << "TK-01" << "YabbetPro";
        QTest::newRow("blank in the suffix") << "YabbetPro_ 1 2" << "AB 1 2" << "YabbetPro";
        // Only the last part goes: "_AB12" is removed, while "_HOME", which has the form of a
        // suffix as well, stays because it belongs to the name.
        QTest::newRow("underscores in the name") << "Falbrin_HOME_AB12" << "AB12" << "Falbrin_HOME";
        // extractName would cut this to "Falbrin". The complete name is a known device and no
        // serial number is given, so it has to be found uncut.
        QTest::newRow("name alone, ending like a suffix") << "Falbrin_HOME" << "" << "Falbrin_HOME";
        // "X9" does not match "_2345", but four letters or digits still count as a suffix, so the
        // model is found even when the serial number is not the one in the name.
        QTest::newRow("suffix of another serial number") << "Ketterin HEMBRAST_2345" << "X9" << "Orvane[TavrikSV3]";
        QTest::newRow("unknown name") << "Nothing_SN1" << "SN1" << "";
    }

    void modelByBaseName()
    {
        QFETCH(QString, baseName);
        QFETCH(QString, serial);
        QFETCH(QString, model);
        QCOMPARE(OVCoreConfiguration::getDeviceByBaseName(baseName, serial), model);
    }

    void updateToolName_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        // The update tool's names overlap with model identifiers: SibrowPro is called
        // "SibrowProZH", while "SibrowPro" is the tool's name for SibrowProUS. Passing one where
        // the other is expected picks the wrong device without any error.
        QTest::newRow("row") << "HEMBRAST" << "SibrowPro" << "SibrowProZH";
        QTest::newRow("row, other model") << "HEMBRAST" << "SibrowProUS" << "SibrowPro";
        QTest::newRow("row with trailing blank model") << "HEMBRAST" << "Qeltra-Luntra " << "Qeltra-LuntraV25";
        QTest::newRow("this edition's device: the tool's name, not its display name")
            << "HEMBRAST" << "Orvane[TavrikSV3]" << "TavrikSV3";
        // A model without a row of its own falls back to its display name, which is why the two
        // rows below change with the edition.
        QTest::newRow("display name") << "HEMBRAST" << "Qeltra-Luntra" << "Luntra";
        QTest::newRow("edition-dependent") << "HEMBRAST" << "Orvane[Tavrik]" << "Orvane Tavrik";
        QTest::newRow("edition-dependent, other edition") << "Fennoral" << "Orvane[Tavrik]" << "Yorvask";
        // An unknown model gives the literal "UnKnow", spelled like this, whereas
        // getDeviceInfoName answers the same model with an empty string.
        QTest::newRow("in neither table") << "HEMBRAST" << "NoSuchModel" << "UnKnow";
        QTest::newRow("catalogue model without a listed name") << "HEMBRAST" << "TeskarE" << "Teskar E";
    }

    void updateToolName()
    {
        QFETCH(QString, build);
        QFETCH(QString, model);
        QFETCH(QString, name);
        OVCoreConfiguration::setBuildEdition(build);
        QCOMPARE(OVCoreConfiguration::GetDevNameFromUpdateTool(model), name);
    }

    void description_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("grid");
        QTest::addColumn<QSize>("size");
        // The grid column is the size inside getDeviceInfo and the size column the answer of
        // getDeviceInfoSize, each as columns by rows. They come from separate lookups and may
        // differ: Teskar has 8 by 4 in one and 5 by 3 in the other.
        QTest::newRow("family test first") << "HEMBRAST" << "Teskar" << "Teskar" << QSize(8, 4) << QSize(5, 3);
        QTest::newRow("grid group 8") << "HEMBRAST" << "Qeltra-Gorvat" << "Gorvat" << QSize(3, 5) << QSize(3, 6);
        // QSize(0, 0) means a description exists and states no keys, while the default QSize() of
        // the last rows, which is -1 by -1, means there is no description at all.
        QTest::newRow("no grid") << "HEMBRAST" << "Tovrin75" << "Tovrin 75" << QSize(0, 0) << QSize(-1, -1);
        QTest::newRow("two by two, no chain test") << "HEMBRAST" << "Hulmet" << "Hulmet" << QSize(2, 2)
                                                   << QSize(2, 2);
        QTest::newRow("mini") << "HEMBRAST" << "TeskarMini" << "Mini" << QSize(3, 2) << QSize(3, 2);
        // The name in the description is separate from the display name, so a change to one does
        // not carry over to the other.
        QTest::newRow("description differs from name") << "HEMBRAST" << "TavrikV3" << "Ketterin HEMBRAST"
                                                       << QSize(5, 3) << QSize(5, 3);
        QTest::newRow("edition-dependent, default") << "HEMBRAST" << "Orvane[Tavrik]" << "Orvane Tavrik"
                                                    << QSize(5, 3) << QSize(5, 3);
        QTest::newRow("edition-dependent, third") << "ORVANE" << "Orvane[Tavrik]" << "Dusterel" << QSize(5, 3)
                                                  << QSize(5, 3);
        QTest::newRow("this edition's device") << "HEMBRAST" << "Orvane[TavrikSV3]" << "Ketterin HEMBRAST"
                                               << QSize(6, 3) << QSize(6, 3);
        QTest::newRow("trailing blank") << "HEMBRAST" << "Qeltra-Luntra " << "Luntra " << QSize(4, 3)
                                        << QSize(4, 3);
        QTest::newRow("family 13 in the chain, no row") << "HEMBRAST" << "Dasvin" << "Dasvin" << QSize(4, 3)
                                                        << QSize(4, 3);
        // With no table row to use, the name falls back to the model identifier and the grid to
        // that of the key layout.
        QTest::newRow("no rows: the layout's grid") << "HEMBRAST" << "Qeltra-Yabbet" << "Qeltra-Yabbet"
                                                    << QSize(5, 3) << QSize(5, 3);
        QTest::newRow("no rows, family 2") << "HEMBRAST" << "Orvane[TavrikS]" << "Orvane[TavrikS]" << QSize(6, 3)
                                           << QSize(6, 3);
        QTest::newRow("other case") << "HEMBRAST" << "qeltra-luntra" << "" << QSize() << QSize(-1, -1);
        QTest::newRow("unknown") << "HEMBRAST" << "NoSuchModel" << "" << QSize() << QSize(-1, -1);
    }

    void description()
    {
        QFETCH(QString, build);
        QFETCH(QString, model);
        QFETCH(QString, name);
        QFETCH(QSize, grid);
        QFETCH(QSize, size);
        OVCoreConfiguration::setBuildEdition(build);
        const QJsonObject info = OVCoreConfiguration::getDeviceInfo(model);
        // QSize counts 0 by 0 as valid, so the keyboard row takes this branch and is compared in
        // full; only QSize() leads to the check for an empty object.
        if (grid.isValid()) {
            const QJsonObject expected{{"name", name},
                                       {"size", QJsonObject{{"columns", grid.width()}, {"rows", grid.height()}}},
                                       {"type", 0}};
            // The whole object is compared, so a further key or a changed type value fails as well
            // as a wrong name or size.
            QCOMPARE(info, expected);
        } else {
            QVERIFY(info.isEmpty());
        }
        // Checked in both cases, because an unknown model must give -1 by -1 here and not 0 by 0.
        QCOMPARE(OVCoreConfiguration::getDeviceInfoSize(model), size);
    }

    // Every model of the catalogue is shown with a name and a key grid, also where no table row
    // names or describes it.
    void everyCatalogueModelHasANameAndAGrid_data()
    {
        QTest::addColumn<QString>("model");
        // Families are counted from 1 to 15; models of a family numbered higher are tested only
        // once this bound is raised. Each row carries its model as its name, so a failure tells
        // which model lacks an entry.
        for (int family = 1; family <= 15; ++family) {
            for (const QString &model : DeviceDatasheet::getCustomUUIDsForType(family))
                QTest::addRow("%s", qPrintable(model)) << model;
        }
    }

    void everyCatalogueModelHasANameAndAGrid()
    {
        QFETCH(QString, model);
        const QString name = OVCoreConfiguration::getDeviceInfoName(model);
        // A name may have blanks at its ends, but one made of blanks alone counts as missing.
        QVERIFY(!name.trimmed().isEmpty());
        const QJsonObject info = OVCoreConfiguration::getDeviceInfo(model);
        QVERIFY(!info.value("name").toString().trimmed().isEmpty());
        // A missing size or key reads as 0 through toInt, so 0 by 0 can also mean that the
        // description is incomplete. The condition below accepts it only if the datasheet has no
        // key grid for the model either.
        const QSize grid(info.value("size").toObject().value("columns").toInt(),
                         info.value("size").toObject().value("rows").toInt());
        // The description table gives keyboards no key grid, and their layout has none either.
        if (grid == QSize(0, 0) && !DeviceDatasheet::getKeyGrid(model).isValid()) {
            QCOMPARE(OVCoreConfiguration::getDeviceInfoSize(model), QSize(-1, -1));
            return;
        }
        // isValid alone would let 0 by 0 pass. The product must exceed 1, which also turns down 0
        // by 5 and a grid of a single key.
        QVERIFY2(grid.isValid() && grid.width() * grid.height() > 1,
                 qPrintable(QString("%1 x %2").arg(grid.width()).arg(grid.height())));
        const QSize size = OVCoreConfiguration::getDeviceInfoSize(model);
        QVERIFY2(size.isValid() && size.width() * size.height() > 1,
                 qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
    }
};

ORVANE_TEST_MAIN(TestDeviceNames)
#include "tst_devicenames.moc"
