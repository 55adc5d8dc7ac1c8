/*
 * Feeds response texts to the record classes and compares what their getters return, then runs
 * single changes on an OBSScenes cache and compares its whole content. The records are built
 * straight from text, so no server or connection is involved. Input that is absent, of the wrong
 * type or not a response at all must give default values, not an error. The cache cases share one
 * starting content and compare it as sorted strings.
 */
#include "obsoutputstatus.h"
#include "obsprofile.h"
#include "obsscenes.h"
#include "obsstats.h"
#include "obstransition.h"
#include "obsversion.h"
#include "testenvironment.h"

#include <QJsonDocument>

namespace {
// Wraps the data in an obs-websocket response, which has op 7. The text goes in as it is, so it
// must be valid JSON itself.
QString response(const char *responseData)
{
    return QStringLiteral(R"({"op":7,"d":{"requestType":"T","requestId":"i","responseData":%1}})").arg(responseData);
}

// The group name is set only when one is given, so an item without it stays outside any group.
OBSSceneItem item(const QString &sourceName, int id = 0, const QString &groupName = QString())
{
    OBSSceneItem sceneItem;
    sceneItem.setSourceName(sourceName);
    sceneItem.setSceneItemId(id);
    if (!groupName.isEmpty())
        sceneItem.setGroupName(groupName);
    return sceneItem;
}

// Writes each item as scene/source/group, so m1 in group grp of scene A becomes A/m1/grp and an
// ungrouped src1 becomes A/src1/ with a trailing slash. The item id is not part of it.
QStringList describe(const QList<OBSSceneItem> &items)
{
    QStringList list;
    for (const OBSSceneItem &sceneItem : items)
        list.append(sceneItem.sceneName() + "/" + sceneItem.sourceName() + "/" + sceneItem.groupName());
    return list;
}
}

// The records' typed reads with their defaults, and the scene-item cache.
class TestOBSRecords : public QObject
{
    Q_OBJECT
private slots:
    void outputStatusReads_data();
    void outputStatusReads();
    void notAResponse_data();
    void notAResponse();
    void lists();
    void cache_data();
    void cache();
};

void TestOBSRecords::outputStatusReads_data()
{
    QTest::addColumn<QString>("responseData");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("congestion");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("path");
    QTest::newRow("values") << R"({"outputBytes":5,"outputCongestion":0.25,"outputActive":true,"outputPath":"/a"})" << 5
                            << 0.25 << true << "/a";
    QTest::newRow("absent") << "{}" << 0 << 0.0 << false << "";
    // Values are not converted: the string "5" does not count as 5, nor the number 1 as true.
    QTest::newRow("wrong types") << R"({"outputBytes":"5","outputCongestion":"x","outputActive":1,"outputPath":7})" << 0
                                 << 0.0 << false << "";
    // 2147483648 is one above the largest 32-bit int, 2147483647. The getter gives 0 and neither
    // wraps nor clamps.
    QTest::newRow("bytes above int32") << R"({"outputBytes":2147483648})" << 0 << 0.0 << false << "";
    QTest::newRow("bytes not whole") << R"({"outputBytes":1.5})" << 0 << 0.0 << false << "";
}

void TestOBSRecords::outputStatusReads()
{
    QFETCH(QString, responseData);
    const OBSOutputStatus status(response(responseData.toUtf8().constData()));
    // QTEST compares with the column of that name in the current row, so only responseData has to
    // be fetched.
    QTEST(status.outputBytes(), "bytes");
    QTEST(status.outputCongestion(), "congestion");
    QTEST(status.outputActive(), "active");
    QTEST(status.outputPath(), "path");
}

void TestOBSRecords::notAResponse_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("a request id") << "AbCd-1234";
    // Valid JSON with the right op, but nothing to read values from; it must behave like the two
    // texts that aren't JSON.
    QTest::newRow("no responseData") << R"({"op":7,"d":{"requestType":"GetVersion"}})";
}

void TestOBSRecords::notAResponse()
{
    QFETCH(QString, text);
    const OBSVersion version(text);
    QCOMPARE(version.obsVersion(), QString());
    QCOMPARE(version.rpcVersion(), 0.0);
    QCOMPARE(version.availableRequests(), QStringList());
    const OBSStats stats(text);
    QCOMPARE(stats.renderTotalFrames(), 0);
    QCOMPARE(stats.cpuUsage(), 0.0);
}

void TestOBSRecords::lists()
{
    // The number 3 is not a string, yet it keeps its place as an empty name, so the positions of
    // the other entries don't shift.
    const OBSProfile profile(response(R"({"currentProfileName":"P","profiles":["P",3,"Q"]})"));
    QCOMPARE(profile.profiles(), (QStringList{"P", "", "Q"}));
    // The plain string "x" is not an object but still yields a record, whose getters return
    // defaults.
    const OBSTransition transition(
        response(R"({"currentSceneTransitionName":"Fade","transitions":[{"transitionName":"Fade","transitionDuration":300},"x"]})"));
    QCOMPARE(transition.transitions().size(), 2);
    QCOMPARE(transition.transitions().at(0).transitionDuration(), 300);
    QCOMPARE(transition.transitions().at(1).transitionName(), QString());
    const OBSVersion version(response(R"({"obsVersion":"29.0.2","obsWebSocketVersion":"5.1.0","rpcVersion":1})"));
    // pluginVersion reads obsWebSocketVersion; the different obsVersion in the data would expose a
    // mix-up.
    QCOMPARE(version.pluginVersion(), QString("5.1.0"));
}

void TestOBSRecords::cache_data()
{
    // Each case starts from: A/src1, A/grp, A/m1 (in group grp), B/A (scene A as a source), B/m2 (in group A).
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expected");
    // The count stays at five: a second src1 in scene A takes the place of the first.
    QTest::newRow("insert replaces the same source")
        << "insert A src1" << QStringList{"A/src1/", "A/grp/", "A/m1/grp", "B/A/", "B/m2/A"};
    QTest::newRow("insert appends another source")
        << "insert A src9" << QStringList{"A/src1/", "A/grp/", "A/m1/grp", "B/A/", "B/m2/A", "A/src9/"};
    // Only the items held by A go. B/A and B/m2 mention A as a source and as a group, and both
    // stay.
    QTest::newRow("remove a scene") << "removeScene A" << QStringList{"B/A/", "B/m2/A"};
    // The name is matched against source and group alike, so removing grp also takes m1, which
    // belongs to it.
    QTest::newRow("remove by source or group") << "removeItem A grp" << QStringList{"A/src1/", "B/A/", "B/m2/A"};
    // One rename touches all three fields: A's own items move to Z, the source in B becomes Z, and
    // so does the group of m2.
    QTest::newRow("rename a scene: own, as source, as group")
        << "renameScene A Z" << QStringList{"Z/src1/", "Z/grp/", "Z/m1/grp", "B/Z/", "B/m2/Z"};
    QTest::newRow("rename an input") << "renameInput src1 s" << QStringList{"A/s/", "A/grp/", "A/m1/grp", "B/A/", "B/m2/A"};
}

void TestOBSRecords::cache()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, expected);
    OBSScenes scenes;
    scenes.insertSceneItem("A", item("src1", 1));
    scenes.insertSceneItem("A", item("grp", 2));
    scenes.insertSceneItem("A", item("m1", 3, "grp"));
    scenes.insertSceneItem("B", item("A", 1));
    scenes.insertSceneItem("B", item("m2", 2, "A"));

    const QStringList words = operation.split(' ');
    // The new item has id 9 where src1 had 1, but the comparison below covers names only.
    if (words[0] == "insert")
        scenes.insertSceneItem(words[1], item(words[2], 9));
    else if (words[0] == "removeScene")
        scenes.removeSceneName(words[1]);
    else if (words[0] == "removeItem")
        scenes.removeSceneItem(words[1], words[2]);
    else if (words[0] == "renameScene")
        scenes.updateSceneName(words[1], words[2]);
    else if (words[0] == "renameInput")
        scenes.updateInputName(words[1], words[2]);

    // Z is included because the scene rename moves A's items there; in the other cases it adds
    // nothing.
    QList<OBSSceneItem> all = scenes.sceneItemList("A") + scenes.sceneItemList("B") + scenes.sceneItemList("Z");
    QStringList seen = describe(all);
    // Both sides are sorted, so these cases check the content and not the order of the items.
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(seen, expected);
    // Looking up an unknown scene, by source name or by id, gives a default item with id 0 and an
    // empty name.
    QCOMPARE(scenes.sceneItem("nowhere", "src1").sceneItemId(), 0);
    QCOMPARE(scenes.sceneItem("nowhere", 1).sourceName(), QString());
}

ORVANE_TEST_MAIN(TestOBSRecords)
#include "tst_obsrecords.moc"
