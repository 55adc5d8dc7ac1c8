/*
 * Checks, as plain strings, which picture name BuiltinImageNames chooses for a device model, a key
 * or knob, a plain or grey look and the action's own number or target. Most tables start with the
 * three columns of addKeyColumns, and the matching test turns them back into a BuiltinImageKey
 * with fetchKey. deviceVariants declares its own columns because it has no grey. No picture file
 * is opened here, so a name can match and still have no file behind it.
 */
#include "builtinimagenames.h"
#include "devicedatasheet.h"
#include "testenvironment.h"

#include <QtTest>

// Device models of each family the rules name.
namespace {
// These models are shared by all tables, so exchanging one changes the meaning of many rows at
// once.
const QString plain = QStringLiteral("Qeltra-Gorvat");
const QString yabbet = QStringLiteral("YabbetV25");
const QString pro = QStringLiteral("YabbetPro");   // family 8
const QString kivvel = QStringLiteral("Pestow");   // family 11
const QString sibrow = QStringLiteral("SibrowPro");

// Has to run before a table's own addColumn calls: row values are matched to columns by position,
// so model, knob and grey come first in each row that follows.
void addKeyColumns()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("knob");
    QTest::addColumn<bool>("grey");
}

// QFETCH finds its columns by name in the current row, which is why it works in a free function;
// the running test's data method must have called addKeyColumns.
BuiltinImageKey fetchKey()
{
    QFETCH(QString, model);
    QFETCH(bool, knob);
    QFETCH(bool, grey);
    return BuiltinImageKey{model, knob, grey};
}
}

// The methods come in pairs: Qt Test calls the one ending in _data first and then runs its partner
// once for each row. families has no table and runs once.
class TestBuiltinImageNames : public QObject
{
    Q_OBJECT
private slots:
    void families();
    void multimedia_data();
    void multimedia();
    void brightnessAndVolume_data();
    void brightnessAndVolume();
    void pageAndProfile_data();
    void pageAndProfile();
    void deviceVariants_data();
    void deviceVariants();
};

void TestBuiltinImageNames::families()
{
    // The tables below expect family names for pro and kivvel and general names for plain, so a
    // changed family number shows here as the cause of many wrong names there.
    QCOMPARE(DeviceDatasheet::getOriginType(pro), 8);
    QCOMPARE(DeviceDatasheet::getOriginType(kivvel), 11);
    QVERIFY(DeviceDatasheet::getOriginType(plain) != 8 && DeviceDatasheet::getOriginType(plain) != 11);
}

void TestBuiltinImageNames::multimedia_data()
{
    addKeyColumns();
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("0 key") << plain << false << false << 0 << "Images/btn_media_prev_track";
    QTest::newRow("1 key") << plain << false << false << 1 << "Images/btn_media_play_pause";
    // Index 22 is an alias of 1 and gives the same play/pause picture.
    QTest::newRow("22 is 1") << plain << false << false << 22 << "Images/btn_media_play_pause";
    QTest::newRow("5 pro") << pro << false << false << 5 << "Images/btn_media_volume_up_Yabbetpro";
    // On a key kivvel shares the _Yabbetpro picture with pro, although the two belong to different
    // families.
    QTest::newRow("5 kivvel") << kivvel << false << false << 5 << "Images/btn_media_volume_up_Yabbetpro";
    // Grey replaces the family ending instead of joining it: pro has _Yabbetpro when plain and
    // just _grey here.
    QTest::newRow("5 pro grey wins") << pro << false << true << 5 << "Images/btn_media_volume_up_grey";
    QTest::newRow("6 key") << plain << false << false << 6 << "Images/btn_media_volume_down";
    // For index 7 the family makes no difference: pro gets the general name, where index 5 gives
    // it _Yabbetpro.
    QTest::newRow("7 grey only") << pro << false << false << 7 << "Images/btn_media_brightness_up";
    QTest::newRow("7 grey") << pro << false << true << 7 << "Images/btn_media_brightness_up_grey";
    QTest::newRow("12") << plain << false << false << 12 << "Images/btn_media_video_mirror";
    // The knob flag is set, yet the key's picture is expected, here and in the next row. The knob
    // rows that differ from the key are those for 0, 1 and 22 further down.
    QTest::newRow("17 knob as key") << yabbet << true << false << 17 << "Images/btn_media_kbdbacklight";
    QTest::newRow("3 knob as key") << pro << true << false << 3 << "Images/btn_media_stop_Yabbetpro";
    // Index 18 puts the family in front of the name instead of behind it, and here grey is added
    // to the family name: Yabbet_ in front and _grey at the end.
    QTest::newRow("18 yabbet") << yabbet << false << false << 18 << "Images/Yabbet_btn_media_volume";
    QTest::newRow("18 yabbet grey") << yabbet << true << true << 18 << "Images/Yabbet_btn_media_volume_grey";
    QTest::newRow("18 pro") << pro << false << false << 18 << "Images/Yabbetpro_btn_media_volume";
    QTest::newRow("18 kivvel grey") << kivvel << false << true << 18 << "Images/Yabbet_btn_media_volume_grey";
    // Without a device the grey flag is dropped for index 18, while kivvel in the row above gets
    // the grey Yabbet picture.
    QTest::newRow("18 grey unknown") << "" << false << true << 18 << "Images/btn_media_volume";
    // An empty name means there is no picture. Indices 19 and 21 are gaps inside the range, -1 and
    // 23 lie just outside it.
    QTest::newRow("19") << plain << false << false << 19 << "";
    QTest::newRow("21") << plain << true << false << 21 << "";
    QTest::newRow("-1") << plain << false << false << -1 << "";
    QTest::newRow("23") << plain << false << false << 23 << "";
    // On knob 0 the Yabbet names already end in .png, unlike the other names of this table, so an
    // extension can't be appended to a result without looking.
    QTest::newRow("knob 0 yabbet") << yabbet << true << false << 0 << "Images/Yabbet_btn_media_volume.png";
    QTest::newRow("knob 0 yabbet grey") << yabbet << true << true << 0 << "Images/Yabbet_btn_media_volume_grey.png";
    QTest::newRow("knob 0 short list") << "SorquelSaquenG" << true << false << 0 << "Images/btn_media_volume";
    QTest::newRow("knob 0 other grey") << plain << true << true << 0 << "Images/btn_media_volume_grey";
    // Play/pause on a knob differs by model: yabbet and pro have the family in front, a grey pro
    // takes the grey Yabbet picture, kivvel keeps the ending it has on keys, and sibrow gets the
    // general name.
    QTest::newRow("knob 1 yabbet") << yabbet << true << false << 1 << "Images/Yabbet_btn_media_play_pause";
    QTest::newRow("knob 22 pro") << pro << true << false << 22 << "Images/Yabbetpro_btn_media_play_pause";
    QTest::newRow("knob 1 pro grey") << pro << true << true << 1 << "Images/Yabbet_btn_media_play_pause_grey";
    QTest::newRow("knob 1 kivvel") << kivvel << true << false << 1 << "Images/btn_media_play_pause_Yabbetpro";
    QTest::newRow("knob 1 sibrow") << sibrow << true << false << 1 << "Images/btn_media_play_pause";
}

void TestBuiltinImageNames::multimedia()
{
    const BuiltinImageKey key = fetchKey();
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(BuiltinImageNames::multimedia(index, key), name);
}

void TestBuiltinImageNames::brightnessAndVolume_data()
{
    addKeyColumns();
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("brightness");
    QTest::addColumn<QString>("volume");
    // One row feeds two lookups: the index goes to deviceBrightness alone, while systemVolume sees
    // nothing but the key.
    QTest::newRow("plain 0") << plain << false << false << 0 << "Images/btn_keybrightness_increase"
                             << "Images/btn_media_volume";
    // Grey changes the brightness name and leaves the volume name as it was.
    QTest::newRow("plain 1 grey") << plain << false << true << 1 << "Images/btn_keybrightness_decrease_grey"
                                  << "Images/btn_media_volume";
    // Here grey is added after the family ending, _Yabbetpro_grey, whereas multimedia index 5
    // drops the family for grey.
    QTest::newRow("pro 1 grey keeps pro") << pro << false << true << 1
                                          << "Images/btn_keybrightness_decrease_Yabbetpro_grey"
                                          << "Images/Yabbetpro_btn_media_volume";
    // kivvel has the family ending for brightness but the general picture for volume.
    QTest::newRow("kivvel 0") << kivvel << false << false << 0 << "Images/btn_keybrightness_increase_Yabbetpro"
                              << "Images/btn_media_volume";
    // A number other than 0 and 1 gives no brightness picture; the volume name does not depend on
    // it.
    QTest::newRow("other number") << plain << false << false << 2 << "" << "Images/btn_media_volume";
    QTest::newRow("knob 0 yabbet") << yabbet << true << false << 0 << "Images/Yabbet_btn_keybrightness_increase"
                                   << "Images/Yabbet_btn_media_volume";
    QTest::newRow("knob 0 pro grey") << pro << true << true << 0
                                     << "Images/Yabbet_btn_keybrightness_increase_grey"
                                     << "Images/Yabbetpro_btn_media_volume";
    // The Luntra picture is expected although grey is set, and a knob without a device gets the
    // same one below.
    QTest::newRow("knob 0 kivvel") << kivvel << true << true << 0 << "Images/Luntra_btn_keybrightness_increase"
                                   << "Images/btn_media_volume";
    // Number 1 on this knob falls back to the key's name, while number 0 two rows up has a knob
    // picture.
    QTest::newRow("knob 1 as key") << pro << true << false << 1 << "Images/btn_keybrightness_decrease_Yabbetpro"
                                   << "Images/Yabbetpro_btn_media_volume";
    QTest::newRow("no device knob") << "" << true << false << 0 << "Images/Luntra_btn_keybrightness_increase"
                                    << "Images/btn_media_volume";
}

void TestBuiltinImageNames::brightnessAndVolume()
{
    const BuiltinImageKey key = fetchKey();
    QFETCH(int, index);
    QFETCH(QString, brightness);
    QFETCH(QString, volume);
    QCOMPARE(BuiltinImageNames::deviceBrightness(index, key), brightness);
    QCOMPARE(BuiltinImageNames::systemVolume(key), volume);
}

void TestBuiltinImageNames::pageAndProfile_data()
{
    addKeyColumns();
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("profileName");
    // The page number goes to pageChange and the target to switchProfile, so the two halves of a
    // row are independent. An empty target means the next profile.
    QTest::newRow("plain 7") << plain << false << false << 7 << "" << "Images/page_7" << "Images/nextProfile";
    // Grey changes neither name here: numbered pages of a plain model and the previous-profile
    // picture have no grey form.
    QTest::newRow("plain grey 1") << plain << false << true << 1 << "PreviousScene" << "Images/page_1"
                                  << "Images/prevProfile";
    // A target that is neither empty nor PreviousScene gives the switch picture, whatever its
    // text.
    QTest::newRow("yabbet 10") << yabbet << false << false << 10 << "x" << "Images/Yabbet_changePage10"
                               << "Images/btn_switchProfile";
    QTest::newRow("yabbet grey 2") << yabbet << false << true << 2 << "" << "Images/Yabbet_changePage2_grey"
                                   << "Images/nextProfile";
    // The comparison with PreviousScene is case-sensitive, so the lower-case spelling counts as an
    // ordinary target.
    QTest::newRow("pro 3") << pro << false << false << 3 << "previousscene" << "Images/Yabbetpro_changePage3"
                           << "Images/btn_switchProfile_Yabbetpro";
    QTest::newRow("kivvel 3") << kivvel << false << false << 3 << "PreviousScene" << "Images/page_3"
                              << "Images/prevProfile_Yabbetpro";
    // Page 11 has no number picture and falls back to changePage, while page 10 above still has
    // its own.
    QTest::newRow("sibrow 11") << sibrow << false << false << 11 << "" << "Images/changePage"
                               << "Images/nextProfile_sibrowPro";
    // The fallback picture does have a grey form, unlike page_1 above.
    QTest::newRow("absent grey") << plain << false << true << -1 << "" << "Images/changePage_grey"
                                 << "Images/nextProfile";
    // On a knob the target is ignored: PreviousScene leads to a switch picture, just as the empty
    // target does below. Qeltra-Yabbet has a picture of its own here, YabbetV25 in the next row
    // has not.
    QTest::newRow("knob yabbet") << "Qeltra-Yabbet" << true << false << 0 << "PreviousScene" << "Images/changePage"
                                 << "Images/Yabbet_btn_switchProfile_knob";
    QTest::newRow("knob YabbetV25") << yabbet << true << false << 4 << "" << "Images/Yabbet_changePage4"
                                    << "Images/btn_switchProfile_knob";
    QTest::newRow("knob pro") << pro << true << false << 4 << "" << "Images/Yabbetpro_changePage4"
                              << "Images/btn_switchProfile_knob_Yabbetpro";
    QTest::newRow("knob sibrow") << sibrow << true << false << 4 << "" << "Images/page_4"
                                 << "Images/btn_switchProfile_knob_sibrowPro";
    QTest::newRow("knob kivvel") << kivvel << true << false << 4 << "" << "Images/page_4"
                                 << "Images/btn_switchProfile_knob";
}

void TestBuiltinImageNames::pageAndProfile()
{
    const BuiltinImageKey key = fetchKey();
    QFETCH(int, page);
    QFETCH(QString, target);
    QFETCH(QString, pageName);
    QFETCH(QString, profileName);
    QCOMPARE(BuiltinImageNames::pageChange(page, key), pageName);
    QCOMPARE(BuiltinImageNames::switchProfile(target, key), profileName);
}

void TestBuiltinImageNames::deviceVariants_data()
{
    // The suffix column is checked against deviceVariantSuffix and the result column against
    // knobImage. The two are separate answers: the suffix is not part of the result.
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("knob");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("result");
    const QString hotkey = "com.verrow.orvane.system.hotkey";
    const QString mic = "com.verrow.orvane.quickcontrol.microphone";
    QTest::newRow("sibrow") << sibrow << false << hotkey << "Images/a" << false << "_sibrowPro" << "Images/a";
    QTest::newRow("png list") << "HalbrennS3" << false << mic << "Images/a" << true << "_png" << "Images/a";
    QTest::newRow("yabbet not in png list") << yabbet << false << hotkey << "Images/a" << false << "" << "Images/a";
    QTest::newRow("kivvel") << kivvel << true << hotkey << "Images/a" << false << "_Yabbetpro" << "Images/a";
    // The hotkey picture of a Yabbet knob replaces a built-in name such as Images/a, but the next
    // row keeps the custom abc.png.
    QTest::newRow("yabbet hotkey knob") << yabbet << true << hotkey << "Images/a" << false << ""
                                        << "Images/Yabbet_btn_custom_trigger_hotkey";
    QTest::newRow("yabbet hotkey custom") << "Hexmoor10" << true << hotkey << "abc.png" << false << "_png"
                                          << "abc.png";
    QTest::newRow("yabbet mic") << yabbet << true << mic << "Images/m" << false << ""
                                << "Images/Yabbet_micUnmuteDefaultAction";
    // The microphone is stricter than the hotkey: even the custom my.png is replaced, because the
    // picture has to show the muted state.
    QTest::newRow("yabbet mic muted custom") << yabbet << true << mic << "my.png" << true << ""
                                             << "Images/Yabbet_micUnmuteDefaultAction_off";
    QTest::newRow("yabbet volume knob") << yabbet << true << "com.verrow.orvane.system.volume" << "Images/v" << true
                                        << "" << "Images/v";
    // This name spells YabbetPro with a capital P, unlike the Yabbetpro names of the other tables,
    // which matters where file names are case-sensitive.
    QTest::newRow("pro mic") << pro << true << mic << "Images/m" << false << ""
                             << "Images/YabbetPro_micUnmuteDefaultAction";
    QTest::newRow("pro mic muted") << pro << true << mic << "Images/m" << true << ""
                                   << "Images/YabbetPro_micUnmuteDefaultAction_off";
    // For pro the microphone picture is exchanged and the hotkey picture stays as given.
    QTest::newRow("pro hotkey") << pro << true << hotkey << "Images/h" << false << "" << "Images/h";
    QTest::newRow("yabbet key, not knob") << yabbet << false << mic << "Images/m" << true << "" << "Images/m";
}

void TestBuiltinImageNames::deviceVariants()
{
    QFETCH(QString, model);
    QFETCH(bool, knob);
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(bool, muted);
    QFETCH(QString, suffix);
    QFETCH(QString, result);
    QCOMPARE(BuiltinImageNames::deviceVariantSuffix(model), suffix);
    QCOMPARE(BuiltinImageNames::knobImage(name, action, BuiltinImageKey{model, knob, false}, muted), result);
}

ORVANE_TEST_MAIN(TestBuiltinImageNames)
#include "tst_builtinimagenames.moc"
