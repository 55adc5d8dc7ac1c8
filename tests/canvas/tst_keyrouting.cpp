#include "devicedatasheet.h"
#include "keyrouting.h"
#include "testenvironment.h"

#include <QTest>

#include <limits>

using namespace KeyRouting;

Q_DECLARE_METATYPE(KeyRouting::Route)
Q_DECLARE_METATYPE(KeyRouting::Effect)
Q_DECLARE_METATYPE(KeyRouting::Lookup)
Q_DECLARE_METATYPE(KeyRouting::Protocol)

class TestKeyRouting : public QObject
{
    Q_OBJECT

private slots:
    void routeByModelAndFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("newFirmware");
        QTest::addColumn<Route>("route");
        QTest::newRow("listed Tavrik") << "TavrikV3" << 0 << false << Route::Tavrik;
        QTest::newRow("family 2") << "AnyModel" << 2 << false << Route::Tavrik;
        QTest::newRow("family 10") << "AnyModel" << 10 << false << Route::Tavrik;
        QTest::newRow("Pestow") << "KivvelE" << 0 << false << Route::Pestow;
        QTest::newRow("TavrikS direct") << "Korvain-554" << 0 << false << Route::TavrikSDirect;
        QTest::newRow("Luntra single-report") << "Qeltra-Luntra" << 0 << false << Route::LuntraSingle;
        QTest::newRow("Luntra, trailing blank") << "Qeltra-Luntra " << 0 << false << Route::Luntra;
        QTest::newRow("SibrowPro") << "Wrenfall-X85 PRO" << 0 << false << Route::SibrowPro;
        QTest::newRow("Yabbet") << "Qeltra-YabbetE" << 0 << false << Route::Yabbet;
        QTest::newRow("YabbetPro by family") << "AnyModel" << 8 << false << Route::YabbetPro;
        QTest::newRow("Varnisk") << "Varnisk" << 0 << false << Route::Varnisk;
        QTest::newRow("Pom-drel") << "Pom-drel" << 0 << false << Route::PomDrel;
        QTest::newRow("Zorpin") << "Qeltra-Zorpin" << 0 << false << Route::Zorpin;
        QTest::newRow("Moskiv") << "Pulvern183" << 0 << false << Route::Moskiv;
        QTest::newRow("Gorvat") << "Qeltra-GorvatE" << 0 << false << Route::Gorvat;
        QTest::newRow("Vizezo legacy always") << "Noltic" << 0 << true << Route::VizezoLegacy;
        QTest::newRow("KazzikD old firmware") << "Orvane[KazzikD]" << 0 << false << Route::VizezoLegacy;
        QTest::newRow("KazzikD new firmware") << "Orvane[KazzikD]" << 0 << true << Route::Vizezo;
        QTest::newRow("VizezoV3 new firmware") << "VizezoV3" << 0 << true << Route::Vizezo;
        QTest::newRow("VizezoV3 old firmware: ignored") << "VizezoV3" << 0 << false << Route::None;
        QTest::newRow("family 13") << "AnyModel" << 13 << false << Route::Vizezo;
        QTest::newRow("Orbelk dial") << "Qeltra-Orbelk-Dialpod" << 0 << false << Route::OrbelkDial;
        QTest::newRow("Tovrin75 by family") << "Tovrin75" << 14 << false << Route::Tovrin75;
        QTest::newRow("Hulmet, family 15") << "Hulmet" << 15 << false << Route::None;
        QTest::newRow("unknown") << "UnknownDevice" << 0 << false << Route::None;
    }

    void routeByModelAndFamily()
    {
        QFETCH(QString, model);
        QFETCH(int, family);
        QFETCH(bool, newFirmware);
        QFETCH(Route, route);
        QCOMPARE(routeFor(model, family, newFirmware), route);
    }

    void reportDispatch_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("touchBarMode");
        QTest::addColumn<int>("slideSwitchMode");
        QTest::addColumn<bool>("teskarToggle");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<Lookup>("lookup");
        QTest::addColumn<int>("location");
        QTest::addColumn<Protocol>("protocol");

        const QStringList none;
        QTest::newRow("Pestow knob 1 down") << "Pestow" << 0 << 0x37 << 1 << false << 0 << false
                                            << QStringList{"Knob 1 down"} << Effect::None << Lookup::Direct << 18
                                            << Protocol::KnobPress;
        QTest::newRow("Pestow knob 1 up") << "Pestow" << 0 << 0x37 << 0 << false << 0 << false
                                          << QStringList{"Knob 1 up"} << Effect::None << Lookup::Direct << 18
                                          << Protocol::KnobPress;
        QTest::newRow("Pestow knob 2 CCW") << "Pestow" << 0 << 0x50 << 1 << false << 0 << false
                                           << QStringList{"Knob 2 CCW"} << Effect::None << Lookup::Direct << 16
                                           << Protocol::KnobCounterClockwise;
        QTest::newRow("Qeltra pair button 1") << "Qeltra-Luntra" << 0 << 37 << 1 << false << 0 << false
                                              << QStringList{"Button 1 pressed"} << Effect::None << Lookup::Index
                                              << 6 << Protocol::SingleReport;
        QTest::newRow("Luntra single button 1: no log") << "Zorbel-TWO" << 0 << 37 << 1 << false << 0 << false
                                                        << none << Effect::PreviousProfile << Lookup::None << 0
                                                        << Protocol::None;
        QTest::newRow("Luntra single button 2") << "Zorbel-TWO" << 0 << 48 << 0 << false << 0 << false
                                                << QStringList{"Button 2 pressed"} << Effect::DefaultProfile
                                                << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Luntra single knob 9 CW (sic)") << "Pomdrel" << 0 << 0x61 << 1 << false << 0 << false
                                                       << QStringList{"J10 knob CW"} << Effect::None << Lookup::Direct
                                                       << 9 << Protocol::KnobClockwise;
        QTest::newRow("Luntra button 3 released") << "OskarvenVindal6" << 0 << 49 << 0 << false << 0 << false
                                                  << QStringList{"Button 3 released"} << Effect::None << Lookup::Index
                                                  << 8 << Protocol::ButtonUp;
        QTest::newRow("Luntra profile button on release") << "Dramvel-551" << 0 << 37 << 0 << false << 0 << false
                                                          << none << Effect::PreviousProfile << Lookup::None << 0
                                                          << Protocol::None;
        QTest::newRow("Luntra profile button press: nothing") << "Dramvel-551" << 0 << 37 << 1 << false << 0 << false
                                                              << none << Effect::None << Lookup::None << 0
                                                              << Protocol::None;
        QTest::newRow("SibrowPro 0x25 logs 0x35") << "SibrowPro" << 0 << 0x25 << 1 << false << 0 << false
                                                  << QStringList{"0x35 knob pressed"} << Effect::None << Lookup::Direct
                                                  << 7 << Protocol::KnobPress;
        QTest::newRow("SibrowPro 0x30 at location 9") << "SibrowPro" << 0 << 0x30 << 1 << false << 0 << false
                                                      << QStringList{"0x34 knob pressed"} << Effect::None
                                                      << Lookup::Direct << 9 << Protocol::KnobPress;
        QTest::newRow("SibrowPro W is a key") << "SibrowPro" << 0 << 87 << 1 << false << 0 << false << none
                                              << Effect::None << Lookup::Direct << 87 << Protocol::PressRelease;
        QTest::newRow("Yabbet touch press") << "Qeltra-Yabbet" << 0 << 0x40 << 1 << false << 0 << false
                                            << QStringList{"Knob 1 touchscreen pressed"} << Effect::None
                                            << Lookup::Grid << -1 << Protocol::KnobTouch;
        QTest::newRow("Yabbet touch press in touch-bar mode") << "Qeltra-Yabbet" << 0 << 0x40 << 1 << true << 0
                                                              << false << none << Effect::None << Lookup::None << 0
                                                              << Protocol::None;
        QTest::newRow("Yabbet swipe left, profiles") << "Qeltra-Yabbet" << 0 << 56 << 1 << false << 0 << false
                                                     << QStringList{"Touchscreen swipe left"}
                                                     << Effect::PreviousProfile << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Yabbet swipe right, pages") << "Qeltra-Yabbet" << 0 << 57 << 1 << false << 1 << false
                                                   << QStringList{"Touchscreen swipe right"} << Effect::NextPage
                                                   << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Yabbet swipe in touch-bar mode") << "Qeltra-Yabbet" << 0 << 56 << 1 << true << 0 << false
                                                        << none << Effect::None << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Yabbet touch-bar toggle") << "Qeltra-Yabbet" << 0 << 177 << 1 << false << 0 << false << none
                                                 << Effect::ToggleTouchBarMode << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Yabbet touch-bar toggle released: nothing") << "Qeltra-Yabbet" << 0 << 177 << 0 << false << 0
                                                                   << false << none << Effect::None << Lookup::None << 0
                                                                   << Protocol::None;
        QTest::newRow("Yabbet 178 released in touch-bar mode: nothing") << "Qeltra-Yabbet" << 0 << 178 << 0 << true << 0
                                                                        << false << none << Effect::None << Lookup::None
                                                                        << 0 << Protocol::None;
        QTest::newRow("Yabbet ordinary code") << "Qeltra-Yabbet" << 0 << 120 << 1 << false << 0 << false << none
                                              << Effect::None << Lookup::Mapped
                                              << 120 // not in the model's renumbering: kept as it is
                                              << Protocol::KeypadPressRelease;
        QTest::newRow("Varnisk knob 2 at (3,2)") << "Varnisk" << 0 << 0x35 << 1 << false << 0 << false
                                                 << QStringList{"Knob 2 pressed"} << Effect::None << Lookup::Grid << -1
                                                 << Protocol::KnobPress;
        QTest::newRow("Zorpin J7 CW") << "Qeltra-Zorpin" << 0 << 0x81 << 1 << false << 0 << false
                                      << QStringList{"J7 knob CW"} << Effect::None << Lookup::Grid << -1
                                      << Protocol::KnobClockwise;
        QTest::newRow("Gorvat knob") << "Qeltra-Gorvat" << 0 << 0x23 << 1 << false << 0 << false
                                     << QStringList{"Knob pressed"} << Effect::None << Lookup::Direct << 18
                                     << Protocol::KnobPress;
        QTest::newRow("Gorvat 30 is location 16") << "Qeltra-Gorvat" << 0 << 30 << 1 << false << 0 << false << none
                                                  << Effect::None << Lookup::Direct << 16 << Protocol::PressRelease;
        QTest::newRow("Gorvat display mode") << "Qeltra-Gorvat" << 0 << 2 << 255 << false << 0 << false << none
                                             << Effect::DisplayMode << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Vizezo legacy key 5") << "Noltic" << 0 << 5 << 1 << false << 0 << false << none
                                             << Effect::None << Lookup::Index << 4 << Protocol::SingleReport;
        QTest::newRow("Vizezo legacy 13 ignored") << "Noltic" << 0 << 13 << 1 << false << 0 << false << none
                                                  << Effect::None << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Moskiv 16 ignored") << "Brumwick" << 0 << 16 << 1 << false << 0 << false << none
                                           << Effect::None << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Moskiv 3") << "Brumwick" << 0 << 3 << 1 << false << 0 << false << none << Effect::None
                                  << Lookup::Direct << 3 << Protocol::SingleReport;
        QTest::newRow("Orbelk 0x60: location 5, no text") << "Qeltra-Orbelk-Dialpod" << 0 << 0x60 << 1 << false << 0
                                                          << false << none << Effect::None << Lookup::Direct << 5
                                                          << Protocol::KnobCounterClockwise;
        QTest::newRow("Tovrin75 177") << "Tovrin75" << 14 << 177 << 1 << false << 0 << false << none
                                      << Effect::PreviousProfile << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Tovrin75 179") << "Tovrin75" << 14 << 179 << 1 << false << 0 << false << none
                                      << Effect::DefaultProfile << Lookup::None << 0 << Protocol::None;
        QTest::newRow("Tovrin75 release") << "Tovrin75" << 14 << 177 << 0 << false << 0 << false << none
                                          << Effect::None << Lookup::None << 0 << Protocol::None;
    }

    void reportDispatch()
    {
        QFETCH(QString, model);
        QFETCH(int, family);
        QFETCH(int, code);
        QFETCH(int, state);
        QFETCH(bool, touchBarMode);
        QFETCH(int, slideSwitchMode);
        QFETCH(bool, teskarToggle);
        QFETCH(QStringList, logs);
        QFETCH(Effect, effect);
        QFETCH(Lookup, lookup);
        QFETCH(int, location);
        QFETCH(Protocol, protocol);
        Report report;
        report.model = model;
        report.family = family;
        report.code = code;
        report.state = state;
        report.touchBarMode = touchBarMode;
        report.slideSwitchMode = slideSwitchMode;
        report.teskarToggleSwitch = teskarToggle;
        const Dispatch out = dispatch(report);
        QCOMPARE(out.logs, logs);
        QCOMPARE(out.effect, effect);
        QCOMPARE(out.lookup, lookup);
        if (lookup != Lookup::None)
            QCOMPARE(out.location, location);
        QCOMPARE(out.protocol, protocol);
    }

    // Codes that act outside the keys: the effect, its value and the device refresh after it.
    void specialCodes_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("newFirmware");
        QTest::addColumn<bool>("touchBarMode");
        QTest::addColumn<bool>("touchSwitches");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("deviceRefresh");
        QTest::addColumn<Lookup>("lookup");
        QTest::newRow("Gorvat 255 keeps the code") << "Qeltra-Gorvat" << 0 << 187 << 255 << false << false << true
                                                   << Effect::DisplayMode << 187 << false << Lookup::None;
        QTest::newRow("legacy mode code, no refresh") << "Noltic" << 0 << 50 << 1 << false << false << true
                                                      << Effect::ChangeMode << 50 << false << Lookup::None;
        QTest::newRow("legacy 52 ignored") << "Noltic" << 0 << 52 << 1 << false << false << true << Effect::None << -1
                                           << false << Lookup::None;
        QTest::newRow("Vizezo family 13 mode 49") << "AnyModel" << 13 << 49 << 1 << false << false << true
                                                  << Effect::ChangeMode << 49 << true << Lookup::None;
        QTest::newRow("Vizezo family 13 page 51") << "AnyModel" << 13 << 51 << 1 << false << false << true
                                                  << Effect::KeyPreviousPage << -1 << true << Lookup::None;
        QTest::newRow("KazzikD page 52") << "Orvane[KazzikD]" << 0 << 52 << 0 << true << false << true
                                         << Effect::KeyNextPage << -1 << true << Lookup::None;
        QTest::newRow("VizezoV3 51 is a mode") << "VizezoV3" << 0 << 51 << 1 << true << false << true
                                               << Effect::ChangeMode << 51 << true << Lookup::None;
        QTest::newRow("VizezoV3 52 ignored") << "VizezoV3" << 0 << 52 << 1 << true << false << true << Effect::None
                                             << -1 << false << Lookup::None;
        QTest::newRow("Yabbet strip slide") << "Qeltra-Yabbet" << 0 << 121 << 300 << false << true << true
                                            << Effect::StripSlide << 300 << false << Lookup::None;
        QTest::newRow("Yabbet strip tap down") << "Qeltra-Yabbet" << 0 << 152 << 40 << false << true << true
                                               << Effect::StripPress << 40 << false << Lookup::None;
        QTest::newRow("Yabbet 152 outside touch-bar mode: a key") << "Qeltra-Yabbet" << 0 << 152 << 1 << false << false
                                                                  << true << Effect::None << -1 << false
                                                                  << Lookup::Mapped;
        QTest::newRow("YabbetPro tap with clicks off: a key") << "AnyModel" << 8 << 153 << 40 << false << true << false
                                                              << Effect::None << -1 << false << Lookup::Mapped;
        QTest::newRow("YabbetPro start ignores the switches") << "AnyModel" << 8 << 151 << 40 << false << true << false
                                                              << Effect::StripStart << 40 << false << Lookup::None;
        QTest::newRow("YabbetPro toggle pressed") << "AnyModel" << 8 << 178 << 1 << false << false << true
                                                  << Effect::ToggleTouchBarMode << -1 << false << Lookup::None;
        QTest::newRow("YabbetPro toggle released: nothing") << "AnyModel" << 8 << 178 << 0 << false << true << true
                                                            << Effect::None << -1 << false << Lookup::None;
        QTest::newRow("YabbetPro toggle with slides off: a key") << "AnyModel" << 8 << 177 << 1 << false << false
                                                                 << false << Effect::None << -1 << false
                                                                 << Lookup::Mapped;
        QTest::newRow("dial pod sleeping") << "Qeltra-Orbelk-Dialpod" << 0 << 0 << int('S') << false << false << true
                                           << Effect::DeviceStatus << 2 << false << Lookup::Direct;
        QTest::newRow("dial pod connected") << "Qeltra-Orbelk-Dialpod" << 0 << 0 << int('C') << false << false << true
                                            << Effect::DeviceStatus << 3 << false << Lookup::Direct;
        QTest::newRow("dial pod other letter") << "Qeltra-Orbelk-Dialpod" << 0 << 0 << int('X') << false << false << true
                                               << Effect::DeviceStatus << 0 << false << Lookup::Direct;
        QTest::newRow("Tovrin75 M is area 1") << "Tovrin75" << 14 << int('M') << 1 << false << false << true
                                              << Effect::KeyboardArea << 1 << false << Lookup::None;
    }

    void specialCodes()
    {
        QFETCH(QString, model);
        QFETCH(int, family);
        QFETCH(int, code);
        QFETCH(int, state);
        QFETCH(bool, newFirmware);
        QFETCH(bool, touchBarMode);
        QFETCH(bool, touchSwitches);
        QFETCH(Effect, effect);
        QFETCH(int, value);
        QFETCH(bool, deviceRefresh);
        QFETCH(Lookup, lookup);
        Report report;
        report.model = model;
        report.family = family;
        report.code = code;
        report.state = state;
        report.vizezoNewFirmware = newFirmware;
        report.touchBarMode = touchBarMode;
        report.touchSlide = touchSwitches;
        report.touchClick = touchSwitches;
        const Dispatch out = dispatch(report);
        QCOMPARE(out.effect, effect);
        if (effect != Effect::None)
            QCOMPARE(out.value, value);
        QCOMPARE(out.deviceRefresh, deviceRefresh);
        QCOMPARE(out.lookup, lookup);
    }

    // Locations 16 to 18 of the Plonda models are Buttons 1 to 3 acting on the key objects 15 to 17.
    void plondaButtons_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("state");
        QTest::addColumn<Protocol>("protocol");
        QTest::addColumn<int>("index");
        QTest::addColumn<Effect>("noActionEffect");
        QTest::newRow("Button 1 press") << 16 << 1 << Protocol::PlondaButton << 15 << Effect::PreviousProfile;
        QTest::newRow("Button 2 release") << 17 << 0 << Protocol::PlondaButton << 16 << Effect::DefaultProfile;
        QTest::newRow("Button 3 press") << 18 << 1 << Protocol::PlondaButton << 17 << Effect::NextProfile;
        QTest::newRow("Button 3, state 2: nothing") << 18 << 2 << Protocol::None << 17 << Effect::NextProfile;
        QTest::newRow("location 15 is a key") << 15 << 1 << Protocol::PressRelease << -1 << Effect::None;
    }

    void plondaButtons()
    {
        QFETCH(int, location);
        QFETCH(int, state);
        QFETCH(Protocol, protocol);
        QFETCH(int, index);
        QFETCH(Effect, noActionEffect);
        int code = -1;
        for (int candidate = 1; candidate < 256 && code < 0; ++candidate) {
            if (DeviceDatasheet::mapToSoftwareLocation("PlondaV25", candidate) == location)
                code = candidate;
        }
        QVERIFY(code > 0);
        Report report;
        report.model = "PlondaV25";
        report.family = DeviceDatasheet::getOriginType("PlondaV25");
        report.code = code;
        report.state = state;
        const Dispatch out = dispatch(report);
        QCOMPARE(out.lookup, Lookup::Mapped);
        QCOMPARE(out.location, location);
        QCOMPARE(out.protocol, protocol);
        QCOMPARE(out.index, index);
        QCOMPARE(out.noActionEffect, noActionEffect);
    }

    // Codes at the ends of the int range route to nothing on the Plonda models, without overflow.
    void extremeCodesRouteNowhere_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
        QTest::newRow("INT_MAX") << std::numeric_limits<int>::max();
    }

    void extremeCodesRouteNowhere()
    {
        QFETCH(int, code);
        Report report;
        report.model = "PlondaV25";
        report.family = DeviceDatasheet::getOriginType("PlondaV25");
        report.code = code;
        report.state = 1;
        const Dispatch out = dispatch(report);
        QVERIFY(out.protocol != Protocol::PlondaButton);
        QCOMPARE(out.index, -1);
    }

    void teskarSideButtons_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<Effect>("effect");
        QTest::newRow("33 previous profile") << 33 << 1 << false << Effect::PreviousProfile;
        QTest::newRow("35 next profile") << 35 << 2 << false << Effect::NextProfile;
        QTest::newRow("37 first page") << 37 << 1 << false << Effect::FirstPage;
        QTest::newRow("38 next page") << 38 << 1 << false << Effect::NextPage;
        QTest::newRow("39 beyond the buttons") << 39 << 1 << false << Effect::None;
        QTest::newRow("release does nothing") << 33 << 0 << false << Effect::None;
        QTest::newRow("below 33") << 32 << 1 << false << Effect::None;
        QTest::newRow("toggle: 36 wraps to 0") << 36 << 1 << true << Effect::PreviousProfile;
        QTest::newRow("toggle: 33 is 3") << 33 << 1 << true << Effect::PreviousPage;
        QTest::newRow("toggle: 41 is 5") << 41 << 1 << true << Effect::NextPage;
    }

    // A side button switches and the report still goes on to the mapped key.
    void teskarSideButtons()
    {
        QFETCH(int, code);
        QFETCH(int, state);
        QFETCH(bool, toggle);
        QFETCH(Effect, effect);
        Report report;
        report.model = "TeskarMini";
        report.code = code;
        report.state = state;
        report.teskarToggleSwitch = toggle;
        const Dispatch out = dispatch(report);
        QCOMPARE(out.effect, effect);
        QCOMPARE(out.lookup, Lookup::Mapped);
        QCOMPARE(out.protocol, Protocol::PressRelease);
        QVERIFY(out.keyLog);
    }

    void knobRules()
    {
        QCOMPARE(knobRule(Route::Pestow), KnobRule::PressAndDialUp);
        QCOMPARE(knobRule(Route::LuntraSingle), KnobRule::PressOnly);
        QCOMPARE(knobRule(Route::Luntra), KnobRule::PressedLookOnPress);
        QCOMPARE(knobRule(Route::SibrowPro), KnobRule::ReleaseActing);
        QCOMPARE(knobRule(Route::Yabbet), KnobRule::PressOnly);
        QCOMPARE(knobRule(Route::YabbetPro), KnobRule::ReleaseActing);
        QCOMPARE(knobRule(Route::Gorvat), KnobRule::PressedLookOnRelease);
        QCOMPARE(knobs(Route::Zorpin).size(), 6);
        QVERIFY(knobs(Route::Tavrik).isEmpty());
    }

    void keyLogLine_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::newRow("down") << 1 << "[KEY 5 trigger], UUID = 'com.verrow.orvane.page.next', keyEvent = '1'1--Down";
        QTest::newRow("up") << 0 << "[KEY 5 trigger], UUID = 'com.verrow.orvane.page.next', keyEvent = '0'0--UP";
        QTest::newRow("click") << 2 << "[KEY 5 trigger], UUID = 'com.verrow.orvane.page.next', keyEvent = '2'2--UP";
    }

    void keyLogLine()
    {
        QFETCH(int, state);
        QFETCH(QString, line);
        QCOMPARE(KeyRouting::keyLogLine(5, "com.verrow.orvane.page.next", state), line);
    }

    void releaseActingActions()
    {
        QVERIFY(isReleaseActing("com.verrow.orvane.page.next", 1));
        QVERIFY(isReleaseActing("com.verrow.orvane.profile.openchild", 1));
        QVERIFY(isReleaseActing("com.verrow.orvane.multiactions.routine", 0));
        QVERIFY(!isReleaseActing("com.verrow.orvane.multiactions.routine", 1));
        QVERIFY(!isReleaseActing("com.verrow.orvane.hotkey", 0));
    }
};

ORVANE_TEST_MAIN(TestKeyRouting)
#include "tst_keyrouting.moc"
