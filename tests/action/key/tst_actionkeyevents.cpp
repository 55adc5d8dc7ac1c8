/*
 * Drives real key widgets and compares the JSON lines that reach a connected plugin's socket with
 * the expected ones. One plugin is started for the whole class, while each test gets a new page
 * with three keys: a plugin action, a multi-action and a hotkey. Most tests load the page, wait
 * for the last event of the load, clear the record of received lines, act on a key and wait again.
 * Lines are filtered by context, so a key and an item inside a multi-action can be checked apart
 * although they share one socket.
 */
#include "keypage.h"
#include "languageutilities.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "pluginserverfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>

namespace {
// The key with this id carries a plugin item in its "Actions" list and passes events on to it. The
// hotkey key below carries the same item, yet is expected to pass on nothing.
const QString routine = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
}

// A key's plugin events as a registered Node.js plugin that owns the action receives them.
class TestActionKeyEvents : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class: the list of received lines runs on until clearReceived(),
    // so a test that skips the clearing would still see older events.
    TestPlugin m_plugin;
    // Built anew in init() and dropped in cleanup(), so the page is gone before cleanupTestCase()
    // releases the managers.
    std::unique_ptr<KeyPage> m_page;

    // Looks the id up under the model and serial number that initTestCase() stores as current, so
    // the expected messages hold no fixed id.
    QString device() const
    {
        return Utilities::getDeviceInfo(KeyPage::model, KeyPage::serial).value("id").toString();
    }
    // Builds a complete expected line. QCOMPARE on two QJsonObjects ignores the order in which
    // keys were inserted, but an additional or absent field makes them unequal.
    QJsonObject message(const QString &event, const QString &action, const QString &context,
                        const QJsonObject &payload) const
    {
        return QJsonObject{{"action", action}, {"event", event}, {"context", context}, {"device", device()},
                           {"payload", payload}};
    }
    // Column comes first, as in the profile's coordinate strings: the key stored under "2,1" is
    // at(2, 1), column 2 and row 1.
    static QJsonObject at(int column, int row) { return QJsonObject{{"column", column}, {"row", row}}; }
    // Events of the plugin's own socket in arrival order, for one context.
    QList<QJsonObject> eventsFor(const QString &context) const
    {
        QList<QJsonObject> events;
        for (const QJsonObject &line : m_plugin.peer->received()) {
            if (line.value("context").toString() == context)
                events.append(line);
        }
        return events;
    }
    // Keeps order and duplicates, so comparing the result with a list of names checks the sequence
    // and the number of events in one step.
    QStringList namesFor(const QString &context) const
    {
        QStringList names;
        for (const QJsonObject &event : eventsFor(context))
            names.append(event.value("event").toString());
        return names;
    }

private slots:
    // Qt Test runs none of the test functions when this one fails, so the tests may rely on a
    // connected plugin.
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        LanguageUtilities::instance()->setLanguageString("en");
        Utilities::saveCurrentDevice(KeyPage::model);
        Utilities::saveCurrentSerialNumber(KeyPage::serial);
        OVPluginManager::instance();
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "keyevents"));
        // mkpath() also succeeds when the folder is already there, for example from an earlier
        // run.
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/" + m_plugin.folderName));
    }

    void init()
    {
        // The values are picked so that their conversion shows in the event: the empty FontStyle
        // must arrive as "Regular" and "#FF00AA" as "#ff00aa", while "Hi" and size 12 pass
        // unchanged.
        const QJsonObject ownState{{"Title", "Hi"},
                                   {"FontFamily", "Arial"},
                                   {"FontSize", 12},
                                   {"FontStyle", ""},
                                   {"FontUnderline", true},
                                   {"ShowTitle", false},
                                   {"TitleAlignment", "middle"},
                                   {"TitleColor", "#FF00AA"}};
        // The item's context is its ActionID without hyphens. State 1 selects the second entry,
        // whose size is the string "12" and which names no colour, alignment or font family, so
        // itemEvents() can check the conversion and the defaults.
        const QJsonObject pluginItem{{"UUID", m_plugin.actionUUID},
                                     {"ActionID", "1111aaaa-2222-3333-4444-555566667777"},
                                     {"Settings", QJsonObject{{"n", 1}}},
                                     {"State", 1},
                                     {"States", QJsonArray{QJsonObject{}, QJsonObject{{"FontStyle", "Bold Italic"},
                                                                                      {"FontSize", "12"}}}}};
        // The plugin's own key has no ActionID here; loadingAnnouncesTheKey() expects to find one
        // on disk after the load. The multi-action's second item has no UUID and so belongs to no
        // plugin.
        const QJsonObject actions{
            {"2,1", QJsonObject{{"UUID", m_plugin.actionUUID}, {"Settings", QJsonObject{{"volume", 7}}},
                                {"State", 0}, {"States", QJsonArray{ownState}}}},
            {"0,0", QJsonObject{{"UUID", routine}, {"ActionID", "0a1b2c3d-0000-4000-8000-00000000000a"},
                                {"Settings", QJsonObject{}}, {"State", 0}, {"States", QJsonArray{QJsonObject{}}},
                                {"Actions", QJsonArray{pluginItem, QJsonObject{{"Settings", QJsonObject{}}}}}}},
            {"1,0", QJsonObject{{"UUID", hotkey}, {"Settings", QJsonObject{}}, {"State", 0},
                                {"States", QJsonArray{QJsonObject{}}}, {"Actions", QJsonArray{pluginItem}}}},
        };
        m_page = std::make_unique<KeyPage>();
        QVERIFY(m_page->create(actions));
        // Drops whatever the previous test and the creation of the page left in the list, so a
        // test starts counting at zero.
        m_plugin.peer->clearReceived();
    }

    void cleanup() { m_page.reset(); }

    void cleanupTestCase()
    {
        // The socket end goes first, then the server it was connected to, then the managers.
        m_plugin.peer.reset();
        OVPluginServer::release();
        OVPluginManager::release();
        OVProfileManager::release();
    }

    void loadingAnnouncesTheKey()
    {
        // The load sends willAppear and then titleParametersDidChange, so waiting for the second
        // means that both are in the list.
        m_page->load();
        QVERIFY(m_plugin.peer->waitForEvent("titleParametersDidChange"));
        OVActionCanvasLabel *key = m_page->key(2, 1);
        const QString context = key->getThisContext();
        // A UUID has 36 characters with its four hyphens and 32 without them. The next check ties
        // the context to the ActionID written to disk.
        QCOMPARE(context.size(), 32);
        QCOMPARE(m_page->actionOnDisk("2,1").value("ActionID").toString().remove('-'), context);

        const QList<QJsonObject> events = eventsFor(context);
        // Checked before the entries are read by index, and it also rules out an event announced
        // twice.
        QCOMPARE(events.size(), 2);
        const QJsonObject settings{{"volume", 7}};
        QCOMPARE(events.at(0), message("willAppear", m_plugin.actionUUID, context,
                                       {{"controller", "Keypad"}, {"coordinates", at(2, 1)},
                                        {"isInMultiAction", false}, {"settings", settings}, {"state", 0}}));
        QCOMPARE(events.at(1),
                 message("titleParametersDidChange", m_plugin.actionUUID, context,
                         {{"controller", "Keypad"},
                          {"coordinates", at(2, 1)},
                          {"settings", settings},
                          {"state", 0},
                          {"title", "Hi"},
                          {"titleParameters", QJsonObject{{"fontFamily", "Arial"},
                                                          {"fontSize", 12},
                                                          {"fontStyle", "Regular"},
                                                          {"fontUnderline", true},
                                                          {"showTitle", false},
                                                          {"titleAlignment", "middle"},
                                                          {"titleColor", "#ff00aa"}}}}));
        // Built-in multi-actions have no plugin here: their keys announce nothing on load.
        QCOMPARE(m_plugin.peer->receivedEvents("willAppear").size(), 1);
    }

    // Follows one change of the title style both ways: to the plugin as an event and to the
    // profile on disk.
    void boldReachesThePlugin()
    {
        m_page->load();
        QVERIFY(m_plugin.peer->waitForEvent("titleParametersDidChange"));
        // The load has already sent one titleParametersDidChange. Without this clearing the next
        // wait would end at once on that event, and at(0) would read its "Regular".
        m_plugin.peer->clearReceived();
        OVActionCanvasLabel *key = m_page->key(2, 1);
        key->setTitleBoldState(true);
        QVERIFY(m_plugin.peer->waitForEvent("titleParametersDidChange"));
        const QJsonObject parameters = m_plugin.peer->receivedEvents("titleParametersDidChange")
                                           .at(0)
                                           .value("payload")
                                           .toObject()
                                           .value("titleParameters")
                                           .toObject();
        QCOMPARE(parameters.value("fontStyle").toString(), QString("Bold"));
        QCOMPARE(m_page->actionOnDisk("2,1").value("States").toArray().at(0).toObject().value("FontStyle").toString(),
                 QString("Bold"));
    }

    // The plugin has to hear of the deletion while its key still counts as present, so the order
    // of the two names is part of what is compared.
    void deletingSendsDeleteActionBeforeWillDisappear()
    {
        m_page->load();
        QVERIFY(m_plugin.peer->waitForEvent("titleParametersDidChange"));
        OVActionCanvasLabel *key = m_page->key(2, 1);
        const QString context = key->getThisContext();
        m_plugin.peer->clearReceived();

        key->pluginDeleteAction();
        key->willDisappear();
        // The key is no multi-action and the list is empty, so this call must add no third name to
        // the comparison below.
        key->willDisappearMultiActionItems({});
        QVERIFY(m_plugin.peer->waitForEvent("willDisappear"));
        QCOMPARE(namesFor(context), QStringList({"deleteAction", "willDisappear"}));
        // deleteAction carries the same payload fields as willAppear does on load, settings and
        // state included.
        const QJsonObject payload{{"controller", "Keypad"}, {"coordinates", at(2, 1)}, {"isInMultiAction", false},
                                  {"settings", QJsonObject{{"volume", 7}}}, {"state", 0}};
        QCOMPARE(eventsFor(context).at(0), message("deleteAction", m_plugin.actionUUID, context, payload));
    }

    void pluginRemovedAndRestored()
    {
        m_page->load();
        QVERIFY(m_plugin.peer->waitForEvent("titleParametersDidChange"));
        OVActionCanvasLabel *key = m_page->key(2, 1);
        OVActionCanvasLabel *multi = m_page->key(0, 0);
        const QString context = key->getThisContext();
        // The context of the item inside the multi-action: the ActionID given in init() with its
        // hyphens taken out.
        const QString itemContext = QStringLiteral("1111aaaa222233334444555566667777");
        m_plugin.peer->clearReceived();

        // The spy has to exist before the removal, since it records only signals emitted after its
        // construction.
        QSignalSpy gone(key, &OVActionCanvasLabel::sigWillDisappearForPrivatePluginAction);
        key->thePluginHaveBeenRemoved(true, true);
        multi->thePluginHaveBeenRemoved(true, true);
        // The item's line is sent after the key's own, so once it has arrived the key's
        // willDisappear can be checked without another wait.
        QTRY_COMPARE_WITH_TIMEOUT(namesFor(itemContext), QStringList({"willDisappear"}), 10000);
        QCOMPARE(namesFor(context), QStringList({"willDisappear"}));
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone.at(0).at(1).toString(), context);

        // A plugin that comes back without notice: nothing is sent, the flags come from its manifest.
        ActionData data = key->getActionData();
        // Set to false by hand, so that a true after the next call can only come from that call.
        data.UserTitleEnabled = false;
        key->setThisActionData(data);
        m_plugin.peer->clearReceived();
        key->thePluginHaveBeenRemoved(false, false);
        QVERIFY(key->userTitleEnabled());
        // Serves as a marker: as the one name in the list afterwards, it shows that the return of
        // the plugin sent nothing before it.
        key->willDisappear();
        QVERIFY(m_plugin.peer->waitForEvent("willDisappear"));
        QCOMPARE(namesFor(context), QStringList({"willDisappear"}));
    }

    void inspectorContextClosesTheOldPage()
    {
        m_page->load();
        QVERIFY(m_plugin.peer->waitForEvent("titleParametersDidChange"));
        OVActionCanvasLabel *key = m_page->key(2, 1);
        const QString context = key->getThisContext();
        m_plugin.peer->clearReceived();

        // The first context replaces none and sends nothing. The second replaces FIRSTPAGE, which
        // gives the single propertyInspectorDidDisappear expected below.
        key->setPropertyInspectorContext("FIRSTPAGE");
        key->setPropertyInspectorContext("SECONDPAGE");
        key->willDisappear();
        QVERIFY(m_plugin.peer->waitForEvent("willDisappear"));
        QCOMPARE(namesFor(context), QStringList({"propertyInspectorDidDisappear", "willDisappear"}));
        // The context set last is still there after willDisappear().
        QCOMPARE(key->getPropertyInspectorContext(), QString("SECONDPAGE"));
    }

    // A plugin action's press and release reach its plugin once each; a built-in multi-action and an
    // empty key send nothing.
    void pressAndReleaseReachThePlugin()
    {
        m_page->load();
        QVERIFY(m_plugin.peer->waitForEvent("titleParametersDidChange"));
        OVActionCanvasLabel *key = m_page->key(2, 1);
        OVActionCanvasLabel *routineKey = m_page->key(0, 0);
        // No action is stored at column 4, row 2, but the page has a widget for it, so its press
        // and release can be called.
        OVActionCanvasLabel *empty = m_page->key(4, 2);
        QVERIFY(key && routineKey && empty && !empty->haveAction());
        const QString context = key->getThisContext();
        m_plugin.peer->clearReceived();

        QSignalSpy log(key, &OVActionCanvasLabel::sigPrintLog);
        key->performActionKeyDown();
        key->performActionKeyUp();
        routineKey->performActionKeyDown();
        routineKey->performActionKeyUp();
        empty->performActionKeyDown();
        empty->performActionKeyUp();
        QVERIFY(m_plugin.peer->waitForEvent("keyUp"));
        QCOMPARE(namesFor(context), QStringList({"keyDown", "keyUp"}));
        // Counts lines of whatever context, so an event from the multi-action or from the empty
        // key would show here although namesFor(context) leaves it out.
        QCOMPARE(m_plugin.peer->received().size(), 2);
        // Names only the fields that must match. The loop below looks each of them up, so further
        // payload fields of a key event are accepted, unlike in a comparison with message().
        const QJsonObject payload{{"coordinates", at(2, 1)}, {"isInMultiAction", false},
                                  {"settings", QJsonObject{{"volume", 7}}}, {"state", 0}};
        const QJsonObject down = eventsFor(context).at(0);
        QCOMPARE(down.value("action").toString(), m_plugin.actionUUID);
        QCOMPARE(down.value("device").toString(), device());
        for (auto it = payload.begin(); it != payload.end(); ++it)
            QCOMPARE(down.value("payload").toObject().value(it.key()), it.value());
        // One log line for the press and one for the release; the spy listens to the plugin's key
        // alone.
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0).at(0).toString(), "OVActionCanvasLabel::performActionKeyDown() " + m_plugin.actionUUID);

        // The key of an action whose plugin is gone stays silent, without a log line.
        const ActionData owned = key->getActionData();
        // A copy under a UUID that no plugin here registers; "owned" is kept so that the real
        // action can be put back.
        ActionData orphan = owned;
        orphan.UUID = QStringLiteral("com.test.uninstalled.action");
        key->setThisActionData(orphan);
        log.clear();
        m_plugin.peer->clearReceived();
        key->performActionKeyDown();
        key->performActionKeyUp();
        QCOMPARE(log.size(), 0);
        // The key's own action pressed after it as a marker: its keyDown is the first key event to arrive.
        key->setThisActionData(owned);
        key->performActionKeyDown();
        QVERIFY(m_plugin.peer->waitForEvent("keyDown"));
        QCOMPARE(m_plugin.peer->receivedEvents("keyDown").size(), 1);
        QCOMPARE(m_plugin.peer->receivedEvents("keyDown").first().value("context").toString(), context);
        QVERIFY(m_plugin.peer->receivedEvents("keyUp").isEmpty());
        // Ends the press made for the marker, so the key is not left held down.
        key->performActionKeyUp();
    }

    // An empty list addresses the items of a multi-action whatever their UUID, a filled one only
    // those it names. Of the three willAppear calls below just the empty list gives a line, and
    // the title call names the item, which makes two events.
    void itemEvents()
    {
        OVActionCanvasLabel *multi = m_page->key(0, 0);
        OVActionCanvasLabel *plain = m_page->key(1, 0);
        m_page->load();
        const QString context = QStringLiteral("1111aaaa222233334444555566667777");

        // A hotkey key is no multi-action: a named list reaches none of its stray items.
        plain->willAppearMultiActionItems({m_plugin.actionUUID});
        multi->willAppearMultiActionItems({"com.test.other"});
        multi->willAppearMultiActionItems({});
        multi->titleParametersDidChangeMultiActionItems({m_plugin.actionUUID});
        QTRY_COMPARE_WITH_TIMEOUT(eventsFor(context).size(), 2, 10000);

        const QList<QJsonObject> events = eventsFor(context);
        // The coordinates are those of the multi-action's key, while settings and state come from
        // the item itself.
        QCOMPARE(events.at(0), message("willAppear", m_plugin.actionUUID, context,
                                       {{"controller", "Keypad"}, {"coordinates", at(0, 0)},
                                        {"isInMultiAction", true}, {"settings", QJsonObject{{"n", 1}}},
                                        {"state", 1}}));
        const QJsonObject parameters =
            events.at(1).value("payload").toObject().value("titleParameters").toObject();
        QCOMPARE(parameters.value("fontStyle").toString(), QString("Bold Italic"));
        // toInt() on a JSON string would return 0, so this also proves that the stored "12" left
        // as a number.
        QCOMPARE(parameters.value("fontSize").toInt(), 12);
        // The item stores none of the next three values; they are the defaults filled in for the
        // plugin.
        QCOMPARE(parameters.value("titleAlignment").toString(), QString("bottom"));
        QCOMPARE(parameters.value("titleColor").toString(), QString("#ffffff"));
        QCOMPARE(parameters.value("fontFamily").toString(), Utilities::getSoftwareDefaultFontFamily());
    }
};

// The moc include after it is needed because a class with Q_OBJECT is defined in a .cpp file.
ORVANE_TEST_MAIN(TestActionKeyEvents)
#include "tst_actionkeyevents.moc"
