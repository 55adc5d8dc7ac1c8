/*
 * Pins how the action, state and plugin records are filled, from constructor arguments or from
 * JSON. The rule running through the JSON tests is that an absent key keeps the default of its
 * field, while a present key with the wrong type gives the empty value of that type: an empty
 * text, false or 0. Bad input is thus expected to produce a usable record, not an error. The tests
 * share no state and can run in any order.
 */
#include "actiondata.h"
#include "plugindata.h"
#include "statesdata.h"
#include "testenvironment.h"

#include <QJsonDocument>

namespace {
// Text that does not parse, or whose top level is not an object, gives an empty object. A typo in
// a test's JSON therefore shows up as default values further on, not as a parse error.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A failing check returns from this helper only, so the caller goes on to its next line; the
// failure is still recorded for the test.
void verifyEmptyAction(const ActionData &action)
{
    // The text for having no position, the same one the member constructor forms from column -1
    // and row -1.
    QCOMPARE(action.coordinates, QString("-1,-1"));
    QVERIFY(action.ActionID.isEmpty() && action.Name.isEmpty() && action.UUID.isEmpty());
    QVERIFY(action.Actions.isEmpty() && action.States.isEmpty() && action.Controllers.isEmpty());
    QVERIFY(action.Settings.isEmpty() && action.SoftwareSettings.isEmpty());
    QCOMPARE(action.State, 0);
    QVERIFY(action.SupportedInMultiActions);
    QVERIFY(!action.OnlySupportedInMultiActions);
    QVERIFY(!action.DisableCaching);
    QVERIFY(action.VisibleInActionsList);
    QVERIFY(action.UserTitleEnabled);
    QVERIFY(action.setTitleString.isEmpty() && action.setImageString.isEmpty());
}
}

class TestActionRecords : public QObject
{
    Q_OBJECT

private slots:
    void emptyActionHasTheDefaults()
    {
        verifyEmptyAction(ActionData());
        // An object without keys has to give the same record as no object.
        verifyEmptyAction(ActionData(QJsonObject()));
    }

    void memberConstructorFormsCoordinates_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("coordinates");
        // The column comes first, and the numbers are joined without padding or spaces: 10 and 0
        // give "10,0".
        QTest::newRow("grid") << 4 << 2 << "4,2";
        QTest::newRow("none") << -1 << -1 << "-1,-1";
        QTest::newRow("two digits") << 10 << 0 << "10,0";
    }
    void memberConstructorFormsCoordinates()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, coordinates);
        // The five flags and the state are the opposite of, or differ from, the defaults checked
        // in verifyEmptyAction(), so an argument that is dropped on the way to its field fails a
        // check below.
        const ActionData action(column, row, "id", QJsonArray{1}, "icon", "name", "pi", 3, QJsonArray{2},
                                QJsonArray{"Keypad"}, false, true, "tip", "uuid", true, false, false);
        QCOMPARE(action.coordinates, coordinates);
        QCOMPARE(action.State, 3);
        QCOMPARE(action.Tooltip, QString("tip"));
        QVERIFY(!action.SupportedInMultiActions && action.OnlySupportedInMultiActions && action.DisableCaching);
        QVERIFY(!action.VisibleInActionsList && !action.UserTitleEnabled);
        // Controller stays empty although a list with "Keypad" is passed.
        QVERIFY(action.Settings.isEmpty() && action.Controller.isEmpty() && action.setImageString.isEmpty());
    }

    void descriptionReadsPresentKeysLeniently()
    {
        // Mixes good values with wrong types on purpose: a number as Name, a text as
        // SupportedInMultiActions and an array as Settings.
        const ActionData action(json(R"({"coordinates":"2,1","UUID":"com.example.a","Name":7,
            "State":2,"SupportedInMultiActions":"yes","VisibleInActionsList":false,"Settings":[1],
            "States":[{"Image":"a.png"}],"Controllers":["Keypad","Knob"],"Icon":"i.png",
            "setTitleString":"t","PropertyInspectorPath":"pi.html","DisableCaching":true})"));
        QCOMPARE(action.coordinates, QString("2,1"));
        QCOMPARE(action.UUID, QString("com.example.a"));
        QCOMPARE(action.Name, QString()); // not a string
        QCOMPARE(action.State, 0);        // never read from a description
        // The text "yes" is read as false, not as the default true, because the key is present.
        // Compare UserTitleEnabled below, which has no key and stays true.
        QVERIFY(!action.SupportedInMultiActions);
        QVERIFY(!action.VisibleInActionsList);
        QVERIFY(action.UserTitleEnabled); // absent keeps its default
        // The array [1] is not taken over; the settings are left empty.
        QVERIFY(action.Settings.isEmpty());
        QCOMPARE(action.States.size(), 1);
        QCOMPARE(action.Controllers.size(), 2);
        QCOMPARE(action.Icon, QString("i.png"));
        QCOMPARE(action.setTitleString, QString("t"));
        QCOMPARE(action.PropertyInspectorPath, QString("pi.html"));
        QVERIFY(action.DisableCaching);
    }

    void multiActionFamily_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("family");
        QTest::newRow("routine") << "com.verrow.orvane.multiactions.routine" << true;
        QTest::newRow("random") << "com.verrow.orvane.multiactions.random" << true;
        QTest::newRow("knob group") << "com.verrow.orvane.system.KnobOperatingGroup" << true;
        QTest::newRow("toggle") << "com.verrow.orvane.multiactions.toggle" << true;
        QTest::newRow("trigger") << "com.verrow.orvane.multiactions.ActionTrigger" << true;
        QTest::newRow("wheel") << "com.verrow.orvane.multiactions.ActionWheel" << true;
        QTest::newRow("carousel") << "com.verrow.orvane.multiactions.LunBo" << true;
        // An id without the dotted prefix of the others still belongs to the family.
        QTest::newRow("card list") << "cardList" << true;
        QTest::newRow("touch strip") << "touchbar.item.3" << true;
        // Upper and lower case matter: "touchbar.item.3" above belongs to the family, this one
        // does not. The row with "Routine" checks the same for the dotted ids.
        QTest::newRow("capital touch strip") << "Touchbar.item" << false;
        // Sharing the "system" part with the knob group is not enough to belong to the family.
        QTest::newRow("hotkey") << "com.verrow.orvane.system.hotkey" << false;
        QTest::newRow("case differs") << "com.verrow.orvane.multiactions.Routine" << false;
        QTest::newRow("empty") << "" << false;
    }
    void multiActionFamily()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, family);
        QCOMPARE(ActionData::isMultiActionFamily(uuid), family);
    }

    // The size is passed as the number 14 but held and compared as the text "14"; the default is
    // the text "8" too.
    void statesDataKeepsFontSizeAsText()
    {
        QCOMPARE(StatesData().FontSize, QString("8"));
        QVERIFY(StatesData().ShowTitle);
        // False for ShowTitle differs from its default, so the check below shows that the argument
        // arrives.
        const StatesData state("a.png", "m.png", "n", "t", false, "#ffffff", "top", "Sans", "Bold", 14, true);
        QCOMPARE(state.FontSize, QString("14"));
        QCOMPARE(state.TitleAlignment, QString("top"));
        QVERIFY(!state.ShowTitle && state.FontUnderline);
    }

    void emptyManifestGivesDefaults()
    {
        // The braces matter: with round brackets this line would declare a function and not an
        // object.
        const PluginData plugin{QJsonObject()};
        QVERIFY(plugin.Actions.isEmpty() && plugin.OS.isEmpty());
        QVERIFY(plugin.Name.isEmpty() && plugin.CodePath.isEmpty() && plugin.Software.MinimumVersion.isEmpty());
        // 500, 560 and 2 are also the values the rows of windowSizeAndSdkVersion fall back to.
        QCOMPARE(plugin.DefaultWindowSize.width, 500);
        QCOMPARE(plugin.DefaultWindowSize.height, 560);
        QCOMPARE(plugin.SDKVersion, 2);
        QVERIFY(!plugin.PrivateAPI);
        QVERIFY(plugin.pluginFolderName.isEmpty() && plugin.pluginDirPath.isEmpty());
    }

    void windowSizeAndSdkVersion_data()
    {
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("sdk");
        QTest::newRow("pair") << R"({"DefaultWindowSize":[800,600],"SDKVersion":3})" << 800 << 600 << 3;
        // The size counts only as an array of exactly two elements; with one or three, both
        // numbers keep their defaults, even if the first ones would be usable.
        QTest::newRow("one element") << R"({"DefaultWindowSize":[800]})" << 500 << 560 << 2;
        QTest::newRow("three elements") << R"({"DefaultWindowSize":[800,600,1]})" << 500 << 560 << 2;
        // With two elements each is read by itself: the text "800" gives 0 while 600 is kept.
        // 800.5 in the next row gives 0 as well, as it is not a whole number, and is not rounded.
        QTest::newRow("text width") << R"({"DefaultWindowSize":["800",600]})" << 0 << 600 << 2;
        QTest::newRow("fractional") << R"({"DefaultWindowSize":[800.5,600]})" << 0 << 600 << 2;
        // Present but of the wrong type, so 0 and not the default 2.
        QTest::newRow("sdk as text") << R"({"SDKVersion":"3"})" << 500 << 560 << 0;
    }
    void windowSizeAndSdkVersion()
    {
        QFETCH(QString, manifest);
        // The temporary from toUtf8() lives until the end of this statement, and json() copies the
        // text, so the pointer stays valid as long as it is used.
        const PluginData plugin(json(manifest.toUtf8().constData()));
        // QTEST compares with the data column of that name, so these columns need no QFETCH.
        QTEST(plugin.DefaultWindowSize.width, "width");
        QTEST(plugin.DefaultWindowSize.height, "height");
        QTEST(plugin.SDKVersion, "sdk");
    }

    void nestedRecordsAreReadLeniently()
    {
        // Each list holds one entry of the wrong type: 5 in OS, 7 in the mac applications and 3 in
        // Actions. The key "Unknown" has to be passed over without effect.
        const PluginData plugin(json(R"({
            "Name":"Counter","Version":"1.2","CodePath":"bin/plugin.js","PrivateAPI":true,
            "Profiles":{"Name":"Default","Readonly":true},
            "OS":[{"Platform":"mac","MinimumVersion":"10.15"},5],
            "Software":{"MinimumVersion":"3.0"},
            "ApplicationsToMonitor":{"mac":["com.a",7]},
            "Actions":[{"UUID":"a.one","Name":"One"},3,{"UUID":"a.three","SupportedInMultiActions":false}],
            "Unknown":"ignored"})"));
        QCOMPARE(plugin.Name, QString("Counter"));
        QCOMPARE(plugin.Version, QString("1.2"));
        QVERIFY(plugin.PrivateAPI);
        QCOMPARE(plugin.Profiles.Name, QString("Default"));
        QVERIFY(plugin.Profiles.Readonly);
        QVERIFY(plugin.Profiles.DeviceType.isEmpty());
        QVERIFY(!plugin.Profiles.DontAutoSwitchWhenInstalled);
        // The entry 5 is not dropped but becomes a record with empty fields, so the size stays 2
        // and later entries keep their index.
        QCOMPARE(plugin.OS.size(), 2);
        QCOMPARE(plugin.OS.at(0).MinimumVersion, QString("10.15"));
        QVERIFY(plugin.OS.at(1).Platform.isEmpty());
        QCOMPARE(plugin.Software.MinimumVersion, QString("3.0"));
        // In a list of texts the wrong entry becomes an empty text in its place.
        QCOMPARE(plugin.ApplicationsToMonitor.mac, QStringList({"com.a", ""}));
        QVERIFY(plugin.ApplicationsToMonitor.windows.isEmpty());
        QCOMPARE(plugin.Actions.size(), 3);
        QCOMPARE(plugin.Actions.at(0).UUID, QString("a.one"));
        QVERIFY(plugin.Actions.at(1).UUID.isEmpty());
        // The number 3 gives an action with the defaults, hence true here, while the explicit
        // false of the third action is kept.
        QVERIFY(plugin.Actions.at(1).SupportedInMultiActions);
        QVERIFY(!plugin.Actions.at(2).SupportedInMultiActions);

        // Profiles is read as a single object. An array in its place leaves the record empty; its
        // first element is not used.
        const PluginData profilesArray(json(R"({"Profiles":[{"Name":"x"}]})"));
        QVERIFY(profilesArray.Profiles.Name.isEmpty());
    }
};

ORVANE_TEST_MAIN(TestActionRecords)
#include "tst_actionrecords.moc"
