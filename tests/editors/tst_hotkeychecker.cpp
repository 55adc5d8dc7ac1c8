/*
 * Hotkey items are built as JSON and handed to the static rules of HotKeyChecker, which say
 * whether a run of them ends with a key still down and whether the row is offered for a key. The
 * later tests follow the option itself: a key goes into the preview, the row receives a show
 * event, and its check box is compared with the stored state. That state is kept by id in the
 * configuration, so the tests use different ids and do not disturb each other.
 */
#include "configfile.h"
#include "hotkeychecker.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QRegularExpression>
#include <QShowEvent>

namespace {

// The code goes into all three code fields, so two entries name the same key when their numbers
// agree. Code 7 also sets KeyCtrl, which makes entry(7) differ from entry(4) in a modifier too.
QJsonObject entry(int keyCode)
{
    return {{"KeyCmd", false},  {"KeyCtrl", keyCode == 7}, {"KeyModifiers", 65536}, {"KeyOption", false},
            {"KeyShift", false}, {"NativeCode", keyCode},   {"QTKeyCode", keyCode},   {"RKeyCmd", false},
            {"RKeyCtrl", false}, {"RKeyOption", false},     {"RKeyShift", false},     {"VKeyCode", keyCode}};
}

// An unfilled slot of the hotkey list: -1 in all three code fields, which must count as no key at
// all.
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
    // The rows below expect mode 2 to press its entries, mode 3 to release them, and modes 0 and 1
    // to leave nothing held.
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
        // The same empty slot with a VKeyCodes list that is present but has no elements; the
        // list's mere presence must not make it a key.
        QJsonObject withEmptyList = blank();
        withEmptyList.insert("VKeyCodes", QJsonArray());
        QTest::newRow("no items") << QJsonArray{} << false;
        QTest::newRow("press only") << QJsonArray{hotkey(2, {entry(4)})} << true;
        QTest::newRow("press, then release") << QJsonArray{hotkey(2, {entry(4)}), hotkey(3, {entry(4)})} << false;
        // The two items of the row above in the other order. A release counts only against a press
        // that came before it, so the later press stays held.
        QTest::newRow("release before press") << QJsonArray{hotkey(3, {entry(4)}), hotkey(2, {entry(4)})} << true;
        // Presses are counted, not just noted: 2 presses less 1 release leave 1, so the key is
        // still down.
        QTest::newRow("pressed twice, released once")
            << QJsonArray{hotkey(2, {entry(4)}), hotkey(2, {entry(4)}), hotkey(3, {entry(4)})} << true;
        QTest::newRow("released another key") << QJsonArray{hotkey(2, {entry(4)}), hotkey(3, {entry(7)})} << true;
        QTest::newRow("click and long press modes") << QJsonArray{hotkey(0, {entry(4)}), hotkey(1, {entry(5)})} << false;
        QTest::newRow("blank entries") << QJsonArray{hotkey(2, {blank(), blank(), blank()})} << false;
        QTest::newRow("blank entries with an empty key list") << QJsonArray{hotkey(2, {withEmptyList})} << false;
        // Mode and entry are those of the "press only" row; only the UUID differs, so the item
        // must be passed over because of it.
        QTest::newRow("another action pressing") << QJsonArray{hotkey(2, {entry(4)}, "com.verrow.orvane.system.text")}
                                                 << false;
        // Without hotkeyRadioButtonIndex the item has a key but no mode, and it must not be taken
        // for a press.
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
        // The items are those of the first row, so the answer can differ only through the action's
        // UUID.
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
        // An id that was never stored reads as checked: the option is on until someone turns it
        // off.
        QVERIFY(HotKeyChecker::getPersistedCheckState("never-written"));
        HotKeyChecker::setPersistedCheckState("A1", false);
        QVERIFY(!HotKeyChecker::getPersistedCheckState("A1"));
        // The fallback is true, so false can only come from a value really written under this key.
        QCOMPARE(ConfigFile::value("HotKeyChecker/A1", true).toBool(), false);
    }

    // Shown for a routine key that holds a key, the row loads that key's stored state without
    // writing it; a change of the box is stored under the key's ActionID.
    void boxFollowsTheShownKey()
    {
        // Declared before its children: locals are destroyed in reverse order, so preview and row
        // leave the inspector before it would delete them as its own.
        QWidget inspector;
        OVActionPropertyInspectorLabel preview(&inspector);
        HotKeyChecker row(&inspector, &inspector);
        OVActionCanvasLabel key(nullptr, nullptr);
        ActionData action;
        action.UUID = "com.verrow.orvane.multiactions.routine";
        action.ActionID = "R-1";
        action.Actions = QJsonArray{hotkey(2, {entry(4)})};
        action.States = QJsonArray{QJsonObject()};
        key.setActionData(action, false);
        preview.setActionCanvasLabel(&key);
        // Stored as false while the box starts checked, so the box turning off below proves that
        // the state was loaded.
        HotKeyChecker::setPersistedCheckState("R-1", false);
        auto *box = row.findChild<QCheckBox *>();
        QVERIFY(box && box->isChecked());
        QShowEvent shown;
        // Sent directly, the event runs the row's show handling without a window having to appear.
        QCoreApplication::sendEvent(&row, &shown);
        QVERIFY(!box->isChecked());
        QVERIFY(!HotKeyChecker::GetPersistedCheckState("R-1"));
        // Called after the load, so the change of the box that follows is the one under test.
        row.setupSignals();
        box->setChecked(true);
        QVERIFY(HotKeyChecker::getPersistedCheckState("R-1"));
        // Both spellings of the getter must give the same answer.
        QVERIFY(HotKeyChecker::GetPersistedCheckState("R-1"));
        // For a key that holds nothing the row does not take the key.
        preview.setActionCanvasLabel(nullptr);
        QCoreApplication::sendEvent(&row, &shown);
        // The preview is empty now, yet the row still belongs to R-1, so this change is stored
        // under that id.
        box->setChecked(false);
        QVERIFY(!HotKeyChecker::getPersistedCheckState("R-1"));
        QVERIFY(!row.isVisible());
    }

    void withoutInspectorTheRowIsEmpty()
    {
        // Announced before the constructor runs, because the message is written during
        // construction. The pattern wants a null inspector but non-null box and tips.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^HotKeyChecker::PImpl propertyInspector_=0; "
                                                               "checkBox_=[0-9a-f]+; tips=[0-9a-f]+$"));
        HotKeyChecker row(nullptr);
        QVERIFY(!row.layout());
    }

    // The key-down path asks it before a routine starts: switched off, every routine may start.
    void routinesMayStart()
    {
        OVActionCanvasLabel key(nullptr, nullptr);
        QVERIFY(HotKeyChecker::allowsRoutineStart(&key));
        QVERIFY(HotKeyChecker::allowsRoutineStart(nullptr));
    }

    void rowStaysHiddenAndRoutinesStart()
    {
        QWidget inspector;
        HotKeyChecker row(&inspector, &inspector);
        // The parent is shown first, since a child of a hidden parent is never visible and the
        // check below would prove nothing.
        inspector.show();
        row.show();
        QVERIFY(!row.isVisible());
        QVERIFY(HotKeyChecker::safe(nullptr));
        QVERIFY(!HotKeyChecker::shouldShow(nullptr));
    }
};

ORVANE_TEST_MAIN(TestHotKeyChecker)
#include "tst_hotkeychecker.moc"
