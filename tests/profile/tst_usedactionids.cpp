#include "manifestscan.h"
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

// The manifest as a load reads a page: its bytes, with the identifiers the quick look took.
ProfileManifest scanned(const QByteArray &bytes)
{
    QList<quint64> prints;
    if (!ManifestScan::isReadyToUse(bytes, &prints))
        return {};
    return ProfileManifest::fromObjectBytes(bytes, prints);
}

ProfileManifest scanned(const QJsonDocument &document)
{
    return scanned(document.toJson(QJsonDocument::Compact));
}

const QString toggle = QStringLiteral("com.verrow.orvane.multiactions.toggle");
const QString hotkey = QStringLiteral("com.verrow.orvane.hotkey");
}

class TestUsedActionIds : public QObject
{
    Q_OBJECT

private slots:
    // Rows of manifest bytes: a page read by the quick look and the same page parsed by Qt know the
    // same identifiers.
    void readsRecordsAndMultiActionItems_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("used");
        const auto row = [](const char *name, const QJsonDocument &document, const QString &id, bool used) {
            QTest::newRow(name) << document.toJson(QJsonDocument::Compact) << id << used;
        };
        row("record", manifest(hotkey, "a"), "a", true);
        row("multi-action item", manifest(toggle, "a", {"b"}), "b", true);
        row("item of a type without items", manifest(hotkey, "a", {"b"}), "b", false);
        row("empty identifier", manifest(hotkey, ""), "", false);
        row("another identifier", manifest(toggle, "a", {"b"}), "c", false);
        QTest::newRow("identifier that is not a text")
            << QByteArray(R"({"Actions":{"0,0":{"UUID":"x","ActionID":5}}})") << "5" << false;
        QTest::newRow("entry that is not a record")
            << QByteArray(R"({"Actions":{"widgetCurrX":3,"0,0":{"ActionID":"a"}}})") << "a" << true;
        QTest::newRow("escaped identifier")
            << QByteArray(R"({"Actions":{"0,0":{"ActionID":"\u0061b-c"}}})") << "ab-c" << true;
        QTest::newRow("identifier given twice: the last")
            << QByteArray(R"({"Actions":{"0,0":{"ActionID":"a","ActionID":"b"}}})") << "b" << true;
        QTest::newRow("item identifier given twice: the last")
            << QByteArray(R"({"Actions":{"0,0":{"UUID":"com.verrow.orvane.multiactions.random",)"
                          R"("Actions":[{"ActionID":"x","ActionID":"y"}]}}})")
            << "y" << true;
        QTest::newRow("items of the last Actions member")
            << QByteArray(R"({"Actions":{"0,0":{"UUID":"com.verrow.orvane.multiactions.routine",)"
                          R"("Actions":[],"Actions":[{"ActionID":"z"}]}}})")
            << "z" << true;
    }

    void readsRecordsAndMultiActionItems()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, id);
        QFETCH(bool, used);
        UsedActionIds parsed;
        parsed.set(0, QJsonDocument::fromJson(bytes));
        QCOMPARE(parsed.contains(id), used);
        const ProfileManifest quick = scanned(bytes);
        QVERIFY(quick.actionIdPrints());
        UsedActionIds read;
        read.set(0, quick);
        QCOMPARE(read.contains(id), used);
    }

    void emptyManifestHoldsNone()
    {
        UsedActionIds ids;
        ids.set(0, QJsonDocument());
        QVERIFY(!ids.contains("a"));
        QVERIFY(!ids.contains(""));
    }

    // Each slot was read once before it changed: the answers follow the change, not the first read,
    // whichever way the slots came (parsed or read by the quick look).
    void followsReplacedAndRemovedSlots_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("parsed pages") << false;
        QTest::newRow("pages read by the quick look") << true;
    }

    void followsReplacedAndRemovedSlots()
    {
        QFETCH(bool, quick);
        const auto page = [quick](const QJsonDocument &document) {
            return quick ? scanned(document) : ProfileManifest(document);
        };
        UsedActionIds ids;
        ids.set(0, page(manifest(hotkey, "first")));
        ids.set(1, page(manifest(toggle, "second", {"item"})));
        ids.set(2, page(manifest(hotkey, "third")));
        QVERIFY(ids.contains("first") && ids.contains("item") && ids.contains("third"));

        // An edited page comes back as a document.
        ids.set(1, manifest(hotkey, "replaced"));
        QVERIFY(!ids.contains("second"));
        QVERIFY(!ids.contains("item"));
        QVERIFY(ids.contains("replaced"));

        ids.remove(0);
        QVERIFY(!ids.contains("first"));
        ids.set(0, page(manifest(hotkey, "again")));
        QVERIFY(!ids.contains("replaced"));
        QVERIFY(ids.contains("again"));
        QVERIFY(ids.contains("third"));
        ids.set(2, page(manifest(hotkey, "appended")));
        QVERIFY(ids.contains("appended"));
    }

    // A slot changed or removed before anything asked is never read, and the slots after it keep
    // their own identifiers.
    void unreadSlotsFollowTheirPlaces()
    {
        UsedActionIds ids;
        ids.set(0, manifest(hotkey, "a"));
        ids.set(1, manifest(hotkey, "b"));
        ids.set(2, manifest(hotkey, "c"));
        ids.remove(0);
        ids.set(0, manifest(hotkey, "b2"));
        ids.set(2, manifest(hotkey, "d"));
        QVERIFY(!ids.contains("a"));
        QVERIFY(!ids.contains("b"));
        QVERIFY(ids.contains("b2"));
        QVERIFY(ids.contains("c"));
        QVERIFY(ids.contains("d"));
    }

    // A pasted or imported page may hold an identifier another page holds too: it stays in use until
    // the last page holding it lets it go.
    void identifierHeldTwiceStaysUntilBothLetGo()
    {
        UsedActionIds ids;
        ids.set(0, scanned(manifest(hotkey, "shared")));
        ids.set(1, manifest(toggle, "own", {"shared"}));
        QVERIFY(ids.contains("shared"));
        ids.set(0, manifest(hotkey, "other"));
        QVERIFY(ids.contains("shared"));
        ids.remove(1);
        QVERIFY(!ids.contains("shared"));
        QVERIFY(ids.contains("other"));
    }
};

ORVANE_TEST_MAIN(TestUsedActionIds)
#include "tst_usedactionids.moc"
