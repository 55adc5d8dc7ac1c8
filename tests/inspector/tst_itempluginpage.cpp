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

namespace {
QJsonObject item(const QString &uuid)
{
    return {{"UUID", uuid},
            {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
            {"Name", "Item"},
            {"Settings", QJsonObject{}},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
}

QString contextOf(const QJsonObject &item)
{
    return item.value("ActionID").toString().remove('-');
}
}

// A multi-action whose items are actions of a running Node plugin: selecting an item loads the
// plugin's page for that item, and moving to another item or leaving the editor tells the plugin
// once that the page of the item left went away.
class TestItemPluginPage : public QObject
{
    Q_OBJECT

    TestPlugin m_plugin;
    InspectorBench m_bench;

    QStringList disappeared() const
    {
        QStringList contexts;
        for (const QJsonObject &message : m_plugin.peer->receivedEvents("propertyInspectorDidDisappear"))
            contexts.append(message.value("context").toString());
        return contexts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(PluginServerFixture::server());
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "itempage", {}, {{"PropertyInspectorPath", "inspector.html"}}));
        const QString folder = Utilities::getAppDataLocation() + "/plugins/" + m_plugin.folderName;
        QVERIFY(QDir().mkpath(folder));
        QFile page(folder + "/inspector.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        QVERIFY(page.write("<html><body>item page</body></html>") > 0);
        QFile manifest(folder + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        const QJsonObject written{{"PropertyInspectorPath", "inspector.html"},
                                  {"Actions", QJsonArray{QJsonObject{{"UUID", m_plugin.actionUUID}}}}};
        QVERIFY(manifest.write(QJsonDocument(written).toJson()) > 0);
    }

    void movingBetweenItemsEndsEachPageOnce()
    {
        const QJsonArray items{item(m_plugin.actionUUID), item(m_plugin.actionUUID)};
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.routine", QJsonObject{}, {}, items));
        OVActionCanvasLabel *key = m_bench.key();
        m_bench.selectItem(0);
        QTRY_VERIFY_WITH_TIMEOUT(!key->getPropertyInspectorContext().isEmpty(), 15000);
        const QString firstPage = key->getPropertyInspectorContext();

        m_bench.panel()->onMultiActionCurrentItemChanged(1, m_plugin.actionUUID);
        QVERIFY(m_plugin.peer->waitForEvent("propertyInspectorDidDisappear"));
        QTRY_VERIFY_WITH_TIMEOUT(!key->getPropertyInspectorContext().isEmpty()
                                     && key->getPropertyInspectorContext() != firstPage,
                                 15000);
        QCOMPARE(key->getActionUUID(), m_plugin.actionUUID);
        QCOMPARE(disappeared(), QStringList{contextOf(items.at(0).toObject())});

        m_bench.panel()->onHideMultiActionConfigWidget();
        QVERIFY(m_plugin.peer->waitForEvent("propertyInspectorDidDisappear", 2));
        QTest::qWait(200);
        QCOMPARE(disappeared(), (QStringList{contextOf(items.at(0).toObject()), contextOf(items.at(1).toObject())}));
    }
};

ORVANE_TEST_MAIN(TestItemPluginPage)
#include "tst_itempluginpage.moc"
