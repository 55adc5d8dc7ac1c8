/*
 * Checks how an action record turns into JSON and back through the Utilities converters. A fully
 * filled record is written, its exact key set is compared, and the object is read back to see
 * which fields survive. The other tests feed the reader hand-made JSON (empty, mistyped or out of
 * range) and expect defaults instead of errors.
 */
#include "testenvironment.h"
#include "utilities.h"

#include <QJsonDocument>

class TestActionRecordJson : public QObject
{
    Q_OBJECT

private:
    // Fills the fields with values that differ from the reader's defaults, so a field that is
    // dropped on the way shows up in a comparison. The UUID is left to the caller because it
    // decides whether "Actions" is written.
    static ActionData placedAction(const QString &uuid)
    {
        ActionData action(3, 1, "0a1b2c3d-0000-1111-2222-333344445555", QJsonArray{QJsonObject{{"UUID", "x"}}},
                          "icon.png", "Name", "pi.html", 1, QJsonArray{QJsonObject{{"Title", "a"}}, QJsonObject{}},
                          QJsonArray{"Keypad"}, false, true, "tip", uuid, true, false, false);
        action.Settings = QJsonObject{{"path", "/tmp/a b"}, {"nested", QJsonObject{{"k", 1}}}};
        action.SoftwareSettings = QJsonObject{{"keep", true}};
        action.Controller = "Keypad";
        action.setTitleString = "plugin title";
        return action;
    }

private slots:
    void emptyObjectReadsAsEmptyAction()
    {
        // An object without keys must still give a usable record: coordinates "-1,-1", state 0 and
        // the three permission flags on.
        const ActionData action = Utilities::QJsonObjectToActionData(QJsonObject());
        QCOMPARE(action.coordinates, QString("-1,-1"));
        QCOMPARE(action.State, 0);
        QVERIFY(action.SupportedInMultiActions && action.VisibleInActionsList && action.UserTitleEnabled);
        QVERIFY(action.ActionID.isEmpty() && action.UUID.isEmpty() && action.Actions.isEmpty());
    }

    void writesExactlyTheProfileKeys_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("withActions");
        // "Actions" is expected for the routine and for "touchbar.slot", but not for
        // "Touchbar.slot": the UUID is compared with its case.
        QTest::newRow("routine") << "com.verrow.orvane.multiactions.routine" << true;
        QTest::newRow("touch strip") << "touchbar.slot" << true;
        QTest::newRow("capital touch strip") << "Touchbar.slot" << false;
        QTest::newRow("hotkey") << "com.verrow.orvane.system.hotkey" << false;
    }
    void writesExactlyTheProfileKeys()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, withActions);
        const QJsonObject object = Utilities::getActionDataObject(placedAction(uuid));
        QStringList keys = {"ActionID", "Name", "Settings", "State", "States", "Controller", "UUID",
                            "SoftwareSettings"};
        if (withActions)
            keys << "Actions";
        // QJsonObject::keys() returns its keys sorted and QStringList comparison depends on order,
        // so the expected list, with "Actions" appended last, has to be sorted too.
        keys.sort();
        QCOMPARE(object.keys(), keys);
        QCOMPARE(object.value("State"), QJsonValue(1));

        const ActionData back = Utilities::QJsonObjectToActionData(object);
        const ActionData original = placedAction(uuid);
        QCOMPARE(back.ActionID, original.ActionID);
        QCOMPARE(back.Name, original.Name);
        QCOMPARE(back.Settings, original.Settings);
        QCOMPARE(back.SoftwareSettings, original.SoftwareSettings);
        QCOMPARE(back.State, original.State);
        QCOMPARE(back.States, original.States);
        QCOMPARE(back.Controller, original.Controller);
        QCOMPARE(back.UUID, original.UUID);
        // The source record has one entry in Actions for each row. For the hotkey the key is not
        // written, so the same record comes back with an empty array.
        QCOMPARE(back.Actions, withActions ? original.Actions : QJsonArray());
        // What does not travel comes back as the defaults.
        QCOMPARE(back.coordinates, QString("-1,-1"));
        QVERIFY(back.Icon.isEmpty() && back.Tooltip.isEmpty() && back.Controllers.isEmpty());
        QVERIFY(back.SupportedInMultiActions && !back.OnlySupportedInMultiActions && !back.DisableCaching);
        QVERIFY(back.setTitleString.isEmpty());
    }

    void stateReadsOnlyWholeNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("state");
        QTest::newRow("integer") << QByteArray(R"({"State":2})") << 2;
        QTest::newRow("whole double") << QByteArray(R"({"State":2.0})") << 2;
        // 2.0 counts as the whole number 2, while 2.5 is not rounded but falls back to 0.
        // 4294967296 is 2^32, too large for an int, and also gives 0. A negative whole number
        // passes unchanged.
        QTest::newRow("fraction") << QByteArray(R"({"State":2.5})") << 0;
        QTest::newRow("text") << QByteArray(R"({"State":"2"})") << 0;
        QTest::newRow("bool") << QByteArray(R"({"State":true})") << 0;
        QTest::newRow("null") << QByteArray(R"({"State":null})") << 0;
        QTest::newRow("beyond int") << QByteArray(R"({"State":4294967296})") << 0;
        QTest::newRow("negative") << QByteArray(R"({"State":-1})") << -1;
    }
    void stateReadsOnlyWholeNumbers()
    {
        QFETCH(QByteArray, json);
        QTEST(Utilities::QJsonObjectToActionData(QJsonDocument::fromJson(json).object()).State, "state");
    }

    void wrongTypesReadAsEmpty()
    {
        // Each of the first five keys holds the wrong JSON type and must read as empty. "Icon" has
        // a proper string but is not part of the stored record, so it stays empty as well.
        const ActionData action = Utilities::QJsonObjectToActionData(QJsonDocument::fromJson(
            R"({"ActionID":5,"Actions":{},"Settings":[],"States":"x","UUID":["u"],"Icon":"ignored.png"})").object());
        QVERIFY(action.ActionID.isEmpty() && action.Actions.isEmpty() && action.Settings.isEmpty());
        QVERIFY(action.States.isEmpty() && action.UUID.isEmpty() && action.Icon.isEmpty());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
ORVANE_TEST_MAIN(TestActionRecordJson)
#include "tst_actionrecordjson.moc"
