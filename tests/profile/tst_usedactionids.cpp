#include "testenvironment.h"
#include "usedactionids.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
// A manifest of one record with the identifier, and items with theirs.
QJsonDocument manifest(const QString &uuid, const QString &id, const QStringList &itemIds = {})
{
    QJsonArray items;
    for (const QString &itemId : itemIds)
        items.append(QJsonObject{{"ActionID", itemId}});
    const QJsonObject record{{"UUID", uuid}, {"ActionID", id}, {"Actions", items}};
    return QJsonDocument(QJsonObject{{"Actions", QJsonObject{{"0,0", record}}}});
}

const QString toggle = QStringLiteral("com.verrow.orvane.multiactions.toggle");
const QString hotkey = QStringLiteral("com.verrow.orvane.hotkey");
}

class TestUsedActionIds : public QObject
{
    Q_OBJECT

private slots:
    void readsRecordsAndMultiActionItems_data()
    {
        QTest::addColumn<QJsonDocument>("manifest");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("used");
        QTest::newRow("record") << manifest(hotkey, "a") << "a" << true;
        QTest::newRow("multi-action item") << manifest(toggle, "a", {"b"}) << "b" << true;
        QTest::newRow("item of a type without items") << manifest(hotkey, "a", {"b"}) << "b" << false;
        QTest::newRow("empty identifier") << manifest(hotkey, "") << "" << false;
        QTest::newRow("empty manifest") << QJsonDocument() << "a" << false;
    }

    void readsRecordsAndMultiActionItems()
    {
        QFETCH(QJsonDocument, manifest);
        QFETCH(QString, id);
        QFETCH(bool, used);
        UsedActionIds ids;
        ids.set(0, manifest);
        QCOMPARE(ids.contains(id), used);
    }

    // Each slot was read once before it changed: the answers follow the change, not the first read.
    void followsReplacedAndRemovedSlots()
    {
        UsedActionIds ids;
        ids.set(0, manifest(hotkey, "first"));
        ids.set(1, manifest(toggle, "second", {"item"}));
        ids.set(2, manifest(hotkey, "third"));
        QVERIFY(ids.contains("first") && ids.contains("item") && ids.contains("third"));

        ids.set(1, manifest(hotkey, "replaced"));
        QVERIFY(!ids.contains("second"));
        QVERIFY(!ids.contains("item"));
        QVERIFY(ids.contains("replaced"));

        ids.remove(0);
        QVERIFY(!ids.contains("first"));
        ids.set(0, manifest(hotkey, "again"));
        QVERIFY(!ids.contains("replaced"));
        QVERIFY(ids.contains("again"));
        QVERIFY(ids.contains("third"));
        ids.set(2, manifest(hotkey, "appended"));
        QVERIFY(ids.contains("appended"));
    }
};

ORVANE_TEST_MAIN(TestUsedActionIds)
#include "tst_usedactionids.moc"
