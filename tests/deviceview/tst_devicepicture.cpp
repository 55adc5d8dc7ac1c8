/*
 * Builds an OVDeviceDisplayWidget for a model name, lets initWidget draw the picture, and compares
 * the resulting keys with tables written by hand. Most tests are data driven: Qt Test runs the
 * slot ending in _data first, then calls the slot of the same name once per row. The helpers at
 * the top turn short descriptions into expected runs of keys, and the order of those runs must
 * match the order of the view's key list. Every test that builds a view declares its
 * RecordingFactory earlier, so the factory is destroyed after the view. The last tests cover
 * behaviour tied to single families, the choice of family by name, and the recorded direction.
 */
#include "devicepicturefamily.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovknobbackground.h"
#include "ovlightknolabel.h"
#include "ovpages.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QLabel>
#include <QSet>
#include <QSignalSpy>

// The picture every model family draws: its keys (count, size, kind, location, parent) and the
// wiring every key gets.

namespace {
// A run of keys made together: their locations, size, kind and what holds them.
struct KeyRun
{
    // Listed in the order the view holds the keys. A location of -1 stands for a key that must be
    // hidden; its size and kind are then not compared, only its parent.
    QList<int> locations;
    QSize size;
    QString kind;
    QString parent;
};
using KeyRuns = QList<KeyRun>;

// The list is taken by value, so the loop overwrites a private copy and the caller's list stays as
// it was. The order is kept, which matters because keys are compared by position.
QList<int> indexed(const QString &model, QList<int> indices)
{
    for (int &index : indices)
        index = Utilities::mapToDeviceLocation(model, index);
    return indices;
}

// Both ends are included: range(0, 14) gives 15 values, and range(9, 9) gives one. If to is less
// than from, the list is empty.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int i = from; i <= to; ++i)
        values.append(i);
    return values;
}

// For square keys whose picture indices have to be mapped to the device's locations. The parent
// comes before the kind, so a run of knobs must name its parent too, even when that is the view.
KeyRun grid(const QString &model, int from, int to, int side, const QString &parent = QStringLiteral("view"),
            const QString &kind = QStringLiteral("Keypad"))
{
    return {indexed(model, range(from, to)), QSize(side, side), kind, parent};
}

// Takes the locations as they are, with no mapping by model, and keeps their order. Use it where
// the expected location does not come from a picture index.
KeyRun fixed(const QList<int> &locations, int side, const QString &kind, const QString &parent)
{
    return {locations, QSize(side, side), kind, parent};
}

// What holds a key: "view", a named widget, or the class of a plain one.
QString holder(const OVActionCanvasLabel *key, const QWidget *view)
{
    // The key must have a parent widget. An object name wins over the class name, so giving a
    // plain panel a name changes the result from "QWidget" to that name and the rows that expect
    // it must follow.
    const QWidget *parent = key->parentWidget();
    if (parent == view)
        return QStringLiteral("view");
    return parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className()) : parent->objectName();
}

// Reads whether a key's signal has a receiver.
struct WiredKey : OVActionCanvasLabel
{
    using QObject::isSignalConnected;
};

// A template because the key's signals differ in their parameters and so in pointer type. The
// answer is only that at least one receiver exists, not which one or how many.
template<typename Signal>
bool wired(OVActionCanvasLabel *key, Signal signal)
{
    return static_cast<WiredKey *>(key)->isSignalConnected(QMetaMethod::fromSignal(signal));
}
}

// Test columns carry their values through Qt's meta-type system, so the list type is declared to
// it. The macro specialises a Qt template and therefore has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(KeyRuns)

class TestDevicePicture : public QObject
{
    Q_OBJECT

private slots:
    void keysOfEveryFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("storedModel");
        QTest::addColumn<KeyRuns>("runs");
        const QString panel = QStringLiteral("QWidget");
        const QString knobCell = QStringLiteral("OVKnobBackground");
        // An empty stored name means that the view is constructed with the same model that
        // initWidget gets later.
        const auto row = [](const char *name, const QString &model, const KeyRuns &runs, const QString &stored = {}) {
            QTest::newRow(name) << model << (stored.isEmpty() ? model : stored) << runs;
        };
        row("1 Tavrik", "TavrikV3", {grid("TavrikV3", 0, 14, 76)});
        row("1 Morskal is Tavrik", "Morskal", {grid("Morskal", 0, 14, 76)});
        row("2 Teskar", "Teskar", {grid("Teskar", 0, 31, 52, "BackgroundLayer")});
        // The two names differ here: the picture has to come from the stored TeskarE, while the
        // expected locations are still mapped with the name handed to initWidget.
        row("2 Teskar by stored TeskarE", "NoSuchModel", {grid("NoSuchModel", 0, 31, 52, "BackgroundLayer")}, "TeskarE");
        row("2 Teskar by family 10", "PlaskirTeskar", {grid("PlaskirTeskar", 0, 31, 52, "BackgroundLayer")});
        // Two runs because the size changes after index 14: 15 keys of 76 and 3 of 50, 18 in all.
        row("3 Plonda", "PlondaV3", {grid("PlondaV3", 0, 14, 76), grid("PlondaV3", 15, 17, 50)});
        row("4 TavrikS", "Orvane[TavrikSV3]",
            {grid("Orvane[TavrikSV3]", 0, 14, 64), fixed({16, 17, 18}, 64, "Information", panel)});
        // The hidden interactive-background key comes first: it is in the list from the view's construction.
        row("5 Pestow", "Pestow",
            {{{-1}, QSize(), QString(), "view"}, grid("Pestow", 0, 14, 64, "BackgroundLayer"),
             fixed({16, 17, 18}, 51, "Knob", knobCell)});
        // The strip comes before the grid and runs 18, 17, 16. Lunkett-2 below has the same strip
        // in rising order, so the two rows can't share a table.
        row("6 Morskal-1", "Morskal-1", {fixed({18, 17, 16}, 64, "Information", panel), grid("Morskal-1", 0, 14, 64)});
        row("7 Lunkett-2", "Lunkett-2", {fixed({16, 17, 18}, 64, "Information", panel), grid("Lunkett-2", 0, 14, 64)});
        row("8 Pomdrel", "Pomdrel", {grid("Pomdrel", 0, 5, 64)});
        const KeyRuns luntraKnobs{fixed({7}, 112, "Knob", knobCell), fixed({8, 9}, 60, "Knob", knobCell)};
        // Indices 6 to 8 are left out, so the run has nine keys; with the three knobs the view
        // must list 12.
        row("9 Luntra three rows", "Qeltra-Luntra",
            KeyRuns{{indexed("Qeltra-Luntra", {0, 1, 2, 3, 4, 5, 9, 10, 11}), QSize(76, 76), "Keypad", "view"}}
                + luntraKnobs);
        // The blank at the end belongs to the model name and is passed to the location mapping as
        // well.
        row("9 Luntra with a blank", "Qeltra-Luntra ",
            KeyRuns{{indexed("Qeltra-Luntra ", {0, 1, 2, 3, 4, 5, 9, 10, 11}), QSize(76, 76), "Keypad", "view"}}
                + luntraKnobs);
        row("9 Luntra two rows", "Luntra-R", KeyRuns{grid("Luntra-R", 0, 5, 76)} + luntraKnobs);
        row("10 Pom-drel", "Pom-drel", {grid("Pom-drel", 0, 5, 76)});
        // The knobs are 100 by 64, so the second run is spelled out instead of using grid, which
        // makes squares only. Its indices are still mapped.
        row("11 Yabbet", "Qeltra-Yabbet",
            {grid("Qeltra-Yabbet", 0, 9, 64), {indexed("Qeltra-Yabbet", range(10, 13)), QSize(100, 64), "Knob", panel}});
        row("11 Yabbet of family 8", "YabbetPro",
            {grid("YabbetPro", 0, 9, 64), {indexed("YabbetPro", range(10, 13)), QSize(100, 64), "Knob", panel}});
        row("12 Sibrow keyboard", "SibrowPro",
            {grid("SibrowPro", 0, 5, 46, "SibrowKeyPanel"), grid("SibrowPro", 6, 8, 41, knobCell, "Knob")});
        row("13 Varnisk", "Varnisk", {grid("Varnisk", 0, 9, 64), grid("Varnisk", 10, 13, 64, panel, "Knob")});
        KeyRuns zorpin;
        // The 18 indices form rows of six whose first and last places are knobs: 0, 5, 6, 11, 12
        // and 17. Index 11, for example, gives 11 % 6 = 5, a knob. Kind and parent change within a
        // row, so each index gets a run of its own.
        for (int index = 0; index < 18; ++index) {
            const int position = index % 6;
            const bool knob = position == 0 || position == 5;
            zorpin.append(grid("Qeltra-Zorpin", index, index, 64, knob ? panel : "view", knob ? "Knob" : "Keypad"));
        }
        // These seven follow the 18 above, which makes 25 keys; zorpinSceneKeysShiftScenes relies
        // on them starting at list position 18.
        zorpin.append(fixed(range(20, 26), 32, "btn", "view"));
        row("14 Zorpin", "Qeltra-Zorpin", zorpin);
        row("15 Moskiv", "Orvane[Moskiv]", {grid("Orvane[Moskiv]", 0, 14, 64)});
        row("16 Gorvat", "Qeltra-Gorvat",
            {fixed({16, 17}, 36, "Keypad", panel), fixed({18}, 36, "Knob", panel), grid("Qeltra-Gorvat", 0, 14, 50)});
        // The pictures that switch modes name the panel of their keys.
        const QString keyPanel = QStringLiteral("keyPanel");
        row("17 Vizezo", "VizezoV3", {grid("VizezoV3", 0, 11, 76, keyPanel)});
        row("17 Noltic is Vizezo", "Noltic", {grid("Noltic", 0, 11, 76, keyPanel)});
        row("18 Dasvin by family 13", "Dasvin", {grid("Dasvin", 0, 11, 76, keyPanel)});
        // The runs add up to 20 + 20 + 5 + 20 = 65 keys. Only indices 40 to 44 are knobs; size and
        // parent are the same throughout.
        KeyRuns vemlost{grid("VEMLOST", 0, 19, 48, panel), grid("VEMLOST", 20, 39, 48, panel),
                        grid("VEMLOST", 40, 44, 48, panel, "Knob"), grid("VEMLOST", 45, 64, 48, panel)};
        row("19 VEMLOST keyboard", "VEMLOST", vemlost);
        row("20 TeskarMini", "TeskarMini", {grid("TeskarMini", 0, 5, 76, panel)});
        KeyRuns orbelk{grid("Qeltra-Orbelk-KeyPad", 0, 8, 64, panel), grid("Qeltra-Orbelk-KeyPad", 9, 9, 40, panel),
                       grid("Qeltra-Orbelk-KeyPad", 10, 10, 40, panel, "Knob"),
                       grid("Qeltra-Orbelk-KeyPad", 11, 11, 40, panel)};
        row("22 Orbelk keypad", "Qeltra-Orbelk-KeyPad", orbelk);
        // Such a picture lists a single key, which must be hidden and held directly by the view.
        const KeyRuns placeholder{{{-1}, QSize(), QString(), "view"}};
        row("23 Hulmet", "Hulmet", placeholder);
        row("24 Tovrin75", "Tovrin75", placeholder);
        // With no runs the key list must be empty, yet the page bar is still expected and must not
        // be hidden.
        row("unknown model", "Qeltra-Unknown", {});
        row("letter case changed", "tavrikv3", {});
    }

    void keysOfEveryFamily()
    {
        QFETCH(QString, model);
        QFETCH(QString, storedModel);
        QFETCH(KeyRuns, runs);
        RecordingFactory factory;
        OVDeviceDisplayWidget view(storedModel, QStringLiteral("SN-PICTURE"));
        view.initWidget(model);
        const QList<OVActionCanvasLabel *> keys = view.getActionCanvasLabelList();
        // The total is compared before the keys are walked. A failing QCOMPARE leaves the
        // function, so keys.at(at++) below cannot run past the end of the list.
        int expected = 0;
        for (const KeyRun &run : runs)
            expected += int(run.locations.size());
        QCOMPARE(keys.size(), expected);
        int at = 0;
        for (const KeyRun &run : runs) {
            for (int location : run.locations) {
                OVActionCanvasLabel *key = keys.at(at++);
                const QString where = QStringLiteral("key %1 at %2").arg(at - 1).arg(location);
                if (location >= 0) {
                    QVERIFY2(key->getLocation() == location, qPrintable(where + " has " + QString::number(key->getLocation())));
                    QCOMPARE(key->minimumSize(), run.size);
                    QCOMPARE(key->maximumSize(), run.size);
                    QCOMPARE(key->getController(), run.kind);
                } else {
                    QVERIFY(key->isHidden());
                }
                QVERIFY2(holder(key, &view) == run.parent, qPrintable(where + " held by " + holder(key, &view)));
            }
        }
        // The page bar is there for every model; Tovrin75 does not page.
        QVERIFY(view.getPageWidget());
        // isHidden reads the bar's own state, so the check does not need the view to be on screen.
        QCOMPARE(view.getPageWidget()->isHidden(), model == QLatin1String("Tovrin75"));
    }

    void everyKeyHasTheSerialAndTheSixConnections_data()
    {
        QTest::addColumn<QString>("model");
        // Hulmet's list has only the hidden placeholder key, so its row shows that this key is
        // given the serial number and the connections too.
        for (const char *model : {"TavrikV3", "Pestow", "Qeltra-Luntra", "YabbetPro", "SibrowPro", "Qeltra-Zorpin",
                                  "Qeltra-Gorvat", "VEMLOST", "Hulmet", "Qeltra-Orbelk-KeyPad"})
            QTest::newRow(model) << QString::fromLatin1(model);
    }

    void everyKeyHasTheSerialAndTheSixConnections()
    {
        QFETCH(QString, model);
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, QStringLiteral("SN-WIRED"));
        view.initWidget(model);
        // Without this check an empty list would skip the loop and pass unproved.
        QVERIFY(!view.getActionCanvasLabelList().isEmpty());
        for (OVActionCanvasLabel *key : view.getActionCanvasLabelList()) {
            QCOMPARE(key->getThisSerialNumber(), QStringLiteral("SN-WIRED"));
            QVERIFY(wired(key, &OVActionCanvasLabel::doubleClickedFolderAction));
            QVERIFY(wired(key, &OVActionCanvasLabel::doubleClickedReturnAction));
            QVERIFY(wired(key, &OVActionCanvasLabel::sigPreviousPage));
            QVERIFY(wired(key, &OVActionCanvasLabel::sigNextPage));
            QVERIFY(wired(key, &OVActionCanvasLabel::sigGotoPage));
            QVERIFY(wired(key, &OVActionCanvasLabel::sigGotoFirstPage));
        }
        // The first-page connection turns the page bar to page 1.
        QSignalSpy pages(view.getPageWidget(), &OVPages::sigPageChanged);
        emit view.getActionCanvasLabelList().constFirst()->sigGotoFirstPage(QString());
        // No page signal at all passes as well; two or more fail.
        QVERIFY(pages.count() <= 1);
    }

    // The family-8 picture gives its four LEDs a swatch each, at locations 0 to 3; a colour given to
    // all of them is kept for each LED of the device. Other families have none.
    void lightSwatchesOfFamily8()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view(QStringLiteral("YabbetPro"), QStringLiteral("SN-LIGHT"));
        view.initWidget(view.getCurrentDeviceUUID());
        const QList<OVLightKnoLabel *> lights = view.getLightKnobLabels();
        QCOMPARE(lights.size(), 4);
        // Sent by one swatch only, yet the loop expects the colour on all four LEDs. 200 is c8 and
        // 10 is 0a in hex, hence "#c80a0a".
        emit lights.first()->sigSetAllColor(QColor(200, 10, 10));
        for (int led = 0; led < 4; ++led)
            QCOMPARE(Utilities::getLightColor("YabbetPro", "SN-LIGHT", led), QString("#c80a0a"));

        // Keeps the serial number and changes only the model, so the missing swatches can be due
        // to the model alone.
        OVDeviceDisplayWidget other(QStringLiteral("TavrikV3"), QStringLiteral("SN-LIGHT"));
        other.initWidget(other.getCurrentDeviceUUID());
        QVERIFY(other.getLightKnobLabels().isEmpty());
    }

    void kalvettiAlwaysHasSixPageButtons()
    {
        // The edition is set through static calls and outlives this test, so the current one is
        // kept to be put back.
        const QString edition = OVCoreConfiguration::getBuildEdition();
        // The fixture file of this build edition names the KALVETTI edition.
        OVCoreConfiguration::setBuildEdition("Fennoral");
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("KALVETTI"));
        RecordingFactory factory;
        OVDeviceDisplayWidget view("TavrikV3", "SN-KALVETTI");
        view.initWidget("TavrikV3");
        view.initPageWidget();
        // Put back ahead of the last two comparisons, because a failing QCOMPARE returns at once.
        // The view and its page bar have been built under the other edition by then.
        OVCoreConfiguration::setBuildEdition(edition);
        QCOMPARE(view.getPageWidget()->pageButtonList().size(), 6);
        // The same 15 keys as in the TavrikV3 row of the table: this edition leaves the picture's
        // keys alone.
        QCOMPARE(view.getActionCanvasLabelList().size(), 15);
    }

    // The picture modes show the skin picture instead of the keys and the page bar; key mode returns.
    void gorvatPictureFollowsTheDisplayMode()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("Qeltra-Gorvat", "SN-GORVAT");
        view.initWidget("Qeltra-Gorvat");
        auto *skin = view.findChild<QLabel *>("SkinPicture");
        QVERIFY(skin);
        QVERIFY(skin->isHidden());
        const QList<OVActionCanvasLabel *> keys = view.getActionCanvasLabelList();
        // isVisibleTo tells whether the key would show if the view did. It also turns false when a
        // panel between the two is hidden, which the key's own isHidden would miss.
        QVERIFY(keys.first()->isVisibleTo(&view));
        // The second pass goes from one picture mode straight to the other, with no key mode in
        // between.
        for (int mode : {187, 204}) {
            view.changeDisplayMode(mode, 255);
            QVERIFY(!skin->isHidden());
            QVERIFY(!skin->pixmap().isNull());
            QVERIFY(!keys.first()->isVisibleTo(&view));
            QVERIFY(view.getPageWidget()->isHidden());
        }
        view.changeDisplayMode(170, 255);
        QVERIFY(skin->isHidden());
        QVERIFY(keys.first()->isVisibleTo(&view));
        QVERIFY(!view.getPageWidget()->isHidden());
    }

    // The scene keys hold their own scene-shift action and refuse drops.
    void zorpinSceneKeysShiftScenes()
    {
        RecordingFactory factory;
        // Declared outside the loop so that it gathers the action IDs of both views.
        QSet<QString> ids;
        for (int build = 0; build < 2; ++build) {
            OVDeviceDisplayWidget view("Qeltra-Zorpin", "SN-ZORPIN");
            view.initWidget("Qeltra-Zorpin");
            view.initPageWidget();
            // Skips the 18 grid keys; the size check then fails if the picture gains or loses a
            // key.
            const QList<OVActionCanvasLabel *> scenes = view.getActionCanvasLabelList().mid(18);
            QCOMPARE(scenes.size(), 7);
            for (OVActionCanvasLabel *key : scenes) {
                QVERIFY(!key->acceptDrops());
                QCOMPARE(key->getActionData().UUID, QStringLiteral("com.verrow.orvane.profile.rotate"));
                QCOMPARE(key->getActionData().Name, QStringLiteral("Scene Shift"));
                ids.insert(key->getActionData().ActionID);
            }
        }
        // Two builds of seven keys: an ID repeated within a view or between the two would leave
        // fewer than 14 in the set.
        QCOMPARE(ids.size(), 14);
    }

    void familiesAreTestedInOrder_data()
    {
        QTest::addColumn<QString>("model");
        // The family is carried as an int, so the enumeration need not be declared to the
        // meta-type system.
        QTest::addColumn<int>("family");
        QTest::newRow("first match wins for a family-13 model of no list") << "PLENVARDevice" << int(DevicePictureFamily::Dasvin);
        QTest::newRow("Pomdrel and Pom-drel differ") << "Pom-drel" << int(DevicePictureFamily::PomDashDrel);
        QTest::newRow("TeskarMini is not Teskar") << "TeskarMiniW" << int(DevicePictureFamily::TeskarMini);
        QTest::newRow("trailing blank kept") << "Qeltra-LuntraE " << int(DevicePictureFamily::Luntra);
        // The name contains an en dash, not a hyphen. The literal is read as UTF-8, so the source
        // has to stay in that encoding, and retyping the dash would test another name.
        QTest::newRow("en dash kept") << "Yestrom–Harnvel" << int(DevicePictureFamily::Vizezo);
        QTest::newRow("virtual device") << "VirtualOrvane" << int(DevicePictureFamily::VirtualOrvane);
        // The blank in front makes it a different name, just as the blank at the end counts in the
        // Luntra row above.
        QTest::newRow("no blank trimmed") << " TavrikV3" << int(DevicePictureFamily::None);
    }

    void familiesAreTestedInOrder()
    {
        QFETCH(QString, model);
        QFETCH(int, family);
        // The same name is given for both arguments, so the result depends on one name only.
        QCOMPARE(int(DevicePictureFamily::of(model, model)), family);
    }

    void directionIsRecordedByTheMarkedFamilies_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("recorded");
        // 0 is what is read back once DirectionLeft has been recorded; 2 is what remains where the
        // family ignores the argument.
        QTest::newRow("TavrikS records") << "Orvane[TavrikSV3]" << 0;
        QTest::newRow("Yabbet records") << "Qeltra-Yabbet" << 0;
        QTest::newRow("Tavrik keeps 2") << "TavrikV3" << 2;
        QTest::newRow("Teskar keeps 2") << "Teskar" << 2;
    }

    void directionIsRecordedByTheMarkedFamilies()
    {
        QFETCH(QString, model);
        QFETCH(int, recorded);
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, "SN-DIRECTION");
        // Every row passes the same direction, so a difference in the result comes from the model.
        view.initWidget(model, OVDeviceDisplayWidget::DirectionLeft);
        QCOMPARE(int(view.getDisplayDirection()), recorded);
    }
};

// The Q_OBJECT class is defined in a source file, so its .moc include has to follow the class;
// without it the link would lack the meta-object.
ORVANE_TEST_MAIN(TestDevicePicture)
#include "tst_devicepicture.moc"
