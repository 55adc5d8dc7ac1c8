/*
 * Drives the inspector panel against a plugin that records the events it receives, and checks
 * which page is shown and when its end is reported. Setup starts the plugin and writes its page
 * and manifest, which both tests then load through the shared bench. The page copies its context
 * and settings into the document title, so a test reads from outside what the page was given. Page
 * loads are asynchronous, so the tests poll for the key's inspector context and the title before
 * they act on the page.
 */
#include "inspectorbench.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "pluginserverfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEngineView>

#include "qcefview.h"

namespace {
// The page shows in its title the context and settings it was given.
const char page[] = R"(<html><body><script>
function connectOstrenQuilbarSocket(port, uuid, event, info, action) {
  var key = JSON.parse(action);
  document.title = key.context + ' ' + key.payload.settings.own;
}
</script></body></html>)";

// The two items of a multi-action here share one UUID, so the ActionID fetched per call and the
// "own" setting are what tell them apart.
QJsonObject item(const QString &uuid, const QString &own)
{
    return {{"UUID", uuid},
            {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
            {"Name", "Item"},
            {"Settings", QJsonObject{{"own", own}}},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
}

// An item's context is its ActionID without dashes, so "ab-12" gives "ab12". The removal works on
// a temporary string and leaves the item unchanged.
QString contextOf(const QJsonObject &item)
{
    return item.value("ActionID").toString().remove('-');
}
}

// Plugin pages in the panel against a running Node plugin. Selecting an item of a multi-action loads
// the plugin's page for that item, with the item's context and settings; moving to another item,
// leaving the editor or showing the touch-strip look tells the plugin once that the page went away.
class TestItemPluginPage : public QObject
{
    Q_OBJECT

    TestPlugin m_plugin;
    InspectorBench m_bench;

    // Repeats are kept, so a page reported as gone twice makes the list too long and fails the
    // comparison.
    QStringList disappeared() const
    {
        QStringList found;
        for (const QJsonObject &message : m_plugin.peer->receivedEvents("propertyInspectorDidDisappear"))
            found.append(message.value("context").toString());
        return found;
    }
    // Gives an empty string while there is no view or engine yet, so a polled comparison goes on
    // waiting instead of dereferencing null.
    QString pageTitle() const
    {
        auto *view = m_bench.find<QCefView>("PropertyInspectorWebView");
        auto *engine = view ? qobject_cast<QWebEngineView *>(view->engineWidget()) : nullptr;
        return engine ? engine->title() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(PluginServerFixture::server());
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "itempage"));
        const QString folder = Utilities::getAppDataLocation() + "/plugins/" + m_plugin.folderName;
        QVERIFY(QDir().mkpath(folder));
        // Both files stay open until this function returns; their destructors then flush and close
        // them, before a test loads the page.
        QFile html(folder + "/inspector.html");
        QVERIFY(html.open(QIODevice::WriteOnly));
        QVERIFY(html.write(page) > 0);
        QFile manifest(folder + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        const QJsonObject written{{"PropertyInspectorPath", "inspector.html"},
                                  {"Actions", QJsonArray{QJsonObject{{"UUID", m_plugin.actionUUID}}}}};
        QVERIFY(manifest.write(QJsonDocument(written).toJson()) > 0);
    }

    void movingBetweenItemsEndsEachPageOnce()
    {
        const QJsonArray items{item(m_plugin.actionUUID, "first"), item(m_plugin.actionUUID, "second")};
        const QStringList itemContexts{contextOf(items.at(0).toObject()), contextOf(items.at(1).toObject())};
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.routine", QJsonObject{}, {}, items));
        OVActionCanvasLabel *key = m_bench.key();
        m_bench.selectItem(0);
        QTRY_VERIFY_WITH_TIMEOUT(!key->getPropertyInspectorContext().isEmpty(), 15000);
        const QString firstPage = key->getPropertyInspectorContext();
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), itemContexts.at(0) + " first", 15000);

        m_bench.panel()->onMultiActionCurrentItemChanged(1, m_plugin.actionUUID);
        QVERIFY(m_plugin.peer->waitForEvent("propertyInspectorDidDisappear"));
        // A non-empty context is not enough, since the first page's could still be set; it must
        // also differ from the one saved above.
        QTRY_VERIFY_WITH_TIMEOUT(!key->getPropertyInspectorContext().isEmpty()
                                     && key->getPropertyInspectorContext() != firstPage,
                                 15000);
        QCOMPARE(key->getActionUUID(), m_plugin.actionUUID);
        QCOMPARE(disappeared(), QStringList{itemContexts.at(0)});
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), itemContexts.at(1) + " second", 15000);

        m_bench.panel()->onHideMultiActionConfigWidget();
        // The first item's message is still recorded, hence the 2.
        QVERIFY(m_plugin.peer->waitForEvent("propertyInspectorDidDisappear", 2));
        // Leaves time for a surplus message to arrive, which the exact comparison would then
        // catch.
        QTest::qWait(200);
        QCOMPARE(disappeared(), itemContexts);
    }

    // The touch-strip look of a key whose page is shown takes the panel: the plugin hears the page went.
    void touchStripLookEndsThePage()
    {
        const QJsonObject own = item(m_plugin.actionUUID, "own");
        QVERIFY(m_bench.show(m_plugin.actionUUID, own.value("Settings").toObject()));
        OVActionCanvasLabel *key = m_bench.key();
        QTRY_VERIFY_WITH_TIMEOUT(!key->getPropertyInspectorContext().isEmpty(), 15000);
        // Read from the key, because only the settings of the item built above are passed to the
        // bench, not its ActionID.
        const QString context = key->getContext();
        // Drops messages left from earlier pages, so the list below holds just what the
        // touch-strip look causes.
        m_plugin.peer->clearReceived();
        m_bench.panel()->showTouchbarSettingWidget(key);
        QVERIFY(m_plugin.peer->waitForEvent("propertyInspectorDidDisappear"));
        QCOMPARE(disappeared(), QStringList{context});
        QVERIFY(key->getPropertyInspectorContext().isEmpty());
        QTRY_VERIFY(!m_bench.find<QWidget>("PropertyInspectorWebView"));
    }
};

ORVANE_TEST_MAIN(TestItemPluginPage)
#include "tst_itempluginpage.moc"
