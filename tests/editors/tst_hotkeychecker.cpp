#include "configfile.h"
#include "hotkeychecker.h"
#include "ovactioncanvaslabel.h"
#include "testenvironment.h"

#include <QJsonObject>

namespace {

QJsonObject entry(int keyCode)
{
    return {{"KeyCmd", false},  {"KeyCtrl", keyCode == 7}, {"KeyModifiers", 65536}, {"KeyOption", false},
            {"KeyShift", false}, {"NativeCode", keyCode},   {"QTKeyCode", keyCode},   {"RKeyCmd", false},
            {"RKeyCtrl", false}, {"RKeyOption", false},     {"RKeyShift", false},     {"VKeyCode", keyCode}};
}

QJsonObject blank()
{
    return entry(-1);
}

// A routine item: a hotkey action in the mode with its entries.
QJsonObject hotkey(int mode, const QList<QJsonObject> &entries, const QString &uuid = "com.verrow.orvane.system.hotkey")
{
    QJsonArray hotkeys;
    for (const QJsonObject &e : entries)
        hotkeys.append(e);
    return {{"UUID", uuid}, {"Settings", QJsonObject{{"hotkeyRadioButtonIndex", mode}, {"Hotkeys", hotkeys}}}};
}

} // namespace

class TestHotKeyChecker : public QObject
{
    Q_OBJECT

private slots:
    void heldKeys_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<bool>("held");
        QJsonObject withEmptyList = blank();
        withEmptyList.insert("VKeyCodes", QJsonArray());
        QTest::newRow("no items") << QJsonArray{} << false;
        QTest::newRow("press only") << QJsonArray{hotkey(2, {entry(4)})} << true;
        QTest::newRow("press, then release") << QJsonArray{hotkey(2, {entry(4)}), hotkey(3, {entry(4)})} << false;
        QTest::newRow("release before press") << QJsonArray{hotkey(3, {entry(4)}), hotkey(2, {entry(4)})} << true;
        QTest::newRow("pressed twice, released once")
            << QJsonArray{hotkey(2, {entry(4)}), hotkey(2, {entry(4)}), hotkey(3, {entry(4)})} << true;
        QTest::newRow("released another key") << QJsonArray{hotkey(2, {entry(4)}), hotkey(3, {entry(7)})} << true;
        QTest::newRow("click and long press modes") << QJsonArray{hotkey(0, {entry(4)}), hotkey(1, {entry(5)})} << false;
        QTest::newRow("blank entries") << QJsonArray{hotkey(2, {blank(), blank(), blank()})} << false;
        QTest::newRow("blank entries with an empty key list") << QJsonArray{hotkey(2, {withEmptyList})} << false;
        QTest::newRow("another action pressing") << QJsonArray{hotkey(2, {entry(4)}, "com.verrow.orvane.system.text")}
                                                 << false;
        QTest::newRow("mode missing") << QJsonArray{QJsonObject{{"UUID", "com.verrow.orvane.system.hotkey"},
                                                                {"Settings", QJsonObject{{"Hotkeys", QJsonArray{entry(4)}}}}}}
                                      << false;
    }
    void heldKeys()
    {
        QFETCH(QJsonArray, items);
        QFETCH(bool, held);
        QCOMPARE(HotKeyChecker::leavesKeysHeld(items), held);
    }

    // Only a routine key whose items leave a key held shows the row.
    void shownForRoutineKeys_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<bool>("shown");
        const QString routine = "com.verrow.orvane.multiactions.routine";
        QTest::newRow("routine holding a key") << routine << QJsonArray{hotkey(2, {entry(4)})} << true;
        QTest::newRow("routine releasing it") << routine << QJsonArray{hotkey(2, {entry(4)}), hotkey(3, {entry(4)})}
                                              << false;
        QTest::newRow("empty routine") << routine << QJsonArray{} << false;
        QTest::newRow("toggle holding a key") << "com.verrow.orvane.multiactions.toggle"
                                              << QJsonArray{hotkey(2, {entry(4)})} << false;
    }
    void shownForRoutineKeys()
    {
        QFETCH(QString, uuid);
        QFETCH(QJsonArray, items);
        QFETCH(bool, shown);
        OVActionCanvasLabel key(nullptr, nullptr);
        ActionData action;
        action.UUID = uuid;
        action.Actions = items;
        action.States = QJsonArray{QJsonObject()};
        key.setActionData(action, false);
        QCOMPARE(HotKeyChecker::shouldShow(&key), shown);
    }

    void persistedState()
    {
        QVERIFY(HotKeyChecker::getPersistedCheckState("never-written"));
        HotKeyChecker::setPersistedCheckState("A1", false);
        QVERIFY(!HotKeyChecker::getPersistedCheckState("A1"));
        QCOMPARE(ConfigFile::value("HotKeyChecker/A1", true).toBool(), false);
    }

    void rowStaysHiddenAndRoutinesStart()
    {
        QWidget inspector;
        HotKeyChecker row(&inspector, &inspector);
        inspector.show();
        row.show();
        QVERIFY(!row.isVisible());
        QVERIFY(HotKeyChecker::safe(nullptr));
        QVERIFY(!HotKeyChecker::shouldShow(nullptr));
    }
};

ORVANE_TEST_MAIN(TestHotKeyChecker)
#include "tst_hotkeychecker.moc"
