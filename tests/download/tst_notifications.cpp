/*
 * Exercises the notification cache and the panel against a real file at the cache's default path.
 * The panel takes its notices from that file when shown and writes it again when a notice is added
 * or dismissed, so tests prepare a panel by writing the file and check it by reading the file
 * back. The stored array runs from oldest to newest, while the panel shows the newest first.
 * Opened links go through QDesktopServices to a recorder.
 */
#include "notificationcache.h"
#include "ovnotificationwidget.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "urlrecorder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <unistd.h>

namespace {
QString cachePath()
{
    return NotificationCache::defaultPath();
}

QJsonObject notice(const QString &id, const QString &title = "Title", const QString &content = "Content")
{
    return {{"id", id}, {"title", title}, {"content", content}, {"time", "2024-05-01 10:00"}};
}

// Reads from disk instead of asking the panel, so it shows what was really written. Content that
// is not a JSON object gives an empty object.
QJsonObject cacheObject()
{
    return QJsonDocument::fromJson(readFile(cachePath())).object();
}

QStringList ids(const QJsonArray &notices)
{
    QStringList result;
    for (const QJsonValue &value : notices)
        result.append(value.toObject().value("id").toString());
    return result;
}
}

// The notification cache file and the panel: which file lights the marker, what is kept on every
// write, how notices come and go, and how their texts and links are shown.
class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The whole directory goes, so copies set aside by an earlier test disappear too and
        // cannot affect which name is free next time.
        QDir(QFileInfo(cachePath()).absolutePath()).removeRecursively();
    }

    // Unparsable also covers valid JSON whose top level is not an object, such as [1]. An object
    // without a usable notifications array still counts as Read, with 0 notices.
    void cacheStates_data()
    {
        QTest::addColumn<QByteArray>("content"); // "-" for no file
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("count");
        QTest::newRow("no file") << QByteArray("-") << int(NotificationCache::State::Missing) << 0;
        QTest::newRow("empty array") << QByteArray(R"({"notifications": []})") << int(NotificationCache::State::Read) << 0;
        QTest::newRow("one element") << QByteArray(R"({"notifications": [{"id": 1}]})") << int(NotificationCache::State::Read) << 1;
        QTest::newRow("no key") << QByteArray(R"({"other": 1})") << int(NotificationCache::State::Read) << 0;
        QTest::newRow("not an array") << QByteArray(R"({"notifications": "x"})") << int(NotificationCache::State::Read) << 0;
        QTest::newRow("unparsable") << QByteArray("{ not json") << int(NotificationCache::State::Unparsable) << 0;
        QTest::newRow("an array at the top") << QByteArray("[1]") << int(NotificationCache::State::Unparsable) << 0;
    }
    void cacheStates()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, state);
        QFETCH(int, count);
        if (content != "-")
            writeFile(cachePath(), content);
        const NotificationCache::Content read = NotificationCache().read();
        QCOMPARE(int(read.state), state);
        QCOMPARE(read.notifications.size(), count);
    }

    void writeKeepsTheOtherMembers()
    {
        writeFile(cachePath(), R"({"account": {"name": "a"}, "notifications": [{"id": "old"}], "version": 3})");
        QVERIFY(NotificationCache().write(QJsonArray{notice("new")}));
        const QJsonObject written = cacheObject();
        QCOMPARE(written.value("account").toObject().value("name").toString(), QString("a"));
        QCOMPARE(written.value("version").toInt(), 3);
        // The array is replaced as a whole: "old" is gone, not merged with "new".
        QCOMPARE(ids(written.value("notifications").toArray()), QStringList{"new"});
    }

    // An unparsable file goes aside under a free name before the new one is written; an earlier
    // copy aside stays as it was.
    void unparsableFileIsKeptAside()
    {
        // With .unreadable taken, the next name to use is .unreadable.1.
        writeFile(cachePath() + ".unreadable", "earlier copy");
        writeFile(cachePath(), "{ broken");
        QVERIFY(NotificationCache().write(QJsonArray{notice("a")}));
        QCOMPARE(readFile(cachePath() + ".unreadable"), QByteArray("earlier copy"));
        QCOMPARE(readFile(cachePath() + ".unreadable.1"), QByteArray("{ broken"));
        QCOMPARE(ids(cacheObject().value("notifications").toArray()), QStringList{"a"});
    }

    void fileThatDoesNotOpenIsLeftAlone()
    {
        // Root reads files regardless of their permission bits, so the read could not be made to
        // fail.
        if (geteuid() == 0)
            QSKIP("root opens every file");
        writeFile(cachePath(), R"({"notifications": []})");
        // Reading is barred but writing stays allowed, so the refusal has to come from the failed
        // read. Writing anyway would lose members that could not be read.
        QFile::setPermissions(cachePath(), QFile::WriteOwner);
        QVERIFY(!NotificationCache().write(QJsonArray{notice("a")}));
        // Reading has to be allowed again before the test can compare the content.
        QFile::setPermissions(cachePath(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(readFile(cachePath()), QByteArray(R"({"notifications": []})"));
    }

    void newNoticeReplacesItsIdAndLightsTheMarker()
    {
        OVNotificationWidget panel;
        QSignalSpy unread(&panel, &OVNotificationWidget::sigClearUnreadMessageNotifications);
        panel.loadingMessageNotification(notice("a", "First"));
        panel.loadingMessageNotification(notice("b"));
        panel.loadingMessageNotification(notice("a", "First again"));
        // The second "a" takes the place of the first instead of moving to the end, so the order
        // stays a, b.
        QCOMPARE(ids(panel.notifications()), (QStringList{"a", "b"}));
        QCOMPARE(panel.notifications().first().toObject().value("title").toString(), QString("First again"));
        QCOMPARE(ids(cacheObject().value("notifications").toArray()), (QStringList{"a", "b"}));
        QCOMPARE(unread.size(), 3);
        // The argument tells whether anything is unread: true lights the marker, and false, as in
        // dismissingTheLastClearsTheMarker, clears it. The signal is sent for a replacement too,
        // which makes three in all.
        QCOMPARE(unread.last().first().toBool(), true);
    }

    void noticesBeyondTheLimitDropTheOldest()
    {
        OVNotificationWidget panel;
        // The ids run from 0 to the limit plus 4. The five oldest, 0 to 4, must drop out, so the
        // first one left in the file is 5.
        for (int index = 0; index < NotificationCache::maximumNotices + 5; ++index)
            panel.loadingMessageNotification(notice(QString::number(index)));
        const QJsonArray stored = cacheObject().value("notifications").toArray();
        QCOMPARE(stored.size(), NotificationCache::maximumNotices);
        QCOMPARE(stored.first().toObject().value("id").toString(), QString("5"));
        QCOMPARE(panel.notifications().size(), NotificationCache::maximumNotices);
    }

    // The panel shows the cache's notices; dismissing the last clears the marker and leaves an
    // empty array beside the file's other members.
    void dismissingTheLastClearsTheMarker()
    {
        writeFile(cachePath(), QJsonDocument(QJsonObject{{"keep", true},
                                                         {"notifications", QJsonArray{notice("a"), notice("b")}}})
                                   .toJson());
        OVNotificationWidget panel;
        panel.showNotificationWidget();
        QCOMPARE(panel.findChildren<QPushButton *>("dismissNotice").size(), 2);
        // Created after the panel has loaded the file, so a signal sent during loading is not
        // counted.
        QSignalSpy unread(&panel, &OVNotificationWidget::sigClearUnreadMessageNotifications);
        // The index counts from the oldest, so 0 removes "a". With "b" left the marker need not
        // change, hence no signal.
        panel.dismissNotification(0);
        QCOMPARE(unread.size(), 0);
        QCOMPARE(ids(panel.notifications()), QStringList{"b"});
        // The newest is shown first: its button dismisses it.
        QTRY_COMPARE(panel.findChildren<QPushButton *>("dismissNotice").size(), 1);
        // Looked up only after the button count has fallen to 1, so this button belongs to "b" and
        // not to the row just dismissed.
        panel.findChild<QPushButton *>("dismissNotice")->click();
        QCOMPARE(unread.size(), 1);
        QCOMPARE(unread.first().first().toBool(), false);
        QCOMPARE(cacheObject().value("notifications").toArray(), QJsonArray());
        QCOMPARE(cacheObject().value("keep").toBool(), true);
    }

    void textsAreShownAsTheyStand()
    {
        const QString content = R"(<img src="file:///etc/hostname"> and <b>bold</b>)";
        OVNotificationWidget panel;
        panel.showNotificationWidget();
        panel.loadingMessageNotification(notice("a", "<i>title</i>", content));
        const auto *shown = panel.findChild<QLabel *>("noticeContent");
        QVERIFY(shown);
        QCOMPARE(shown->text(), content);
        // text() returns the string as it was set, whatever the format, so the format needs its
        // own check. Qt's default, AutoText, would take markup like this for rich text and try to
        // load the local picture.
        QCOMPARE(shown->textFormat(), Qt::PlainText);
        QCOMPARE(panel.findChild<QLabel *>("noticeTitle")->textFormat(), Qt::PlainText);
    }

    void linksOpenForHttpOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("offered");
        QTest::newRow("https") << "https://example.invalid/notes" << true;
        QTest::newRow("http") << "http://example.invalid/" << true;
        QTest::newRow("capital scheme") << "HTTPS://example.invalid/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("no scheme") << "example.invalid" << false;
        QTest::newRow("none") << "" << false;
    }
    void linksOpenForHttpOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, offered);
        UrlRecorder browser;
        // The handlers take these URLs over from the system, so a click in the test starts no real
        // browser.
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
        OVNotificationWidget panel;
        QJsonObject withLink = notice("a");
        withLink.insert("url", url);
        panel.loadingMessageNotification(withLink);
        panel.showNotificationWidget();
        auto *open = panel.findChild<QPushButton *>("openNoticeLink");
        // For a refused URL there must be no button at all, not merely a disabled one.
        QCOMPARE(open != nullptr, offered);
        if (open) {
            open->click();
            QTRY_COMPARE(browser.urls().size(), 1);
            QCOMPARE(browser.urls().first().host(), QString("example.invalid"));
        }
        // browser is local to this function, so its handlers are withdrawn before it is destroyed.
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // A notice's other members stay in the file as they came.
    void unknownMembersAreKept()
    {
        OVNotificationWidget panel;
        QJsonObject extra = notice("a");
        extra.insert("picture", "https://example.invalid/p.png");
        extra.insert("priority", 2);
        panel.loadingMessageNotification(extra);
        // Comparing whole objects catches a member that was dropped, added or changed in type,
        // such as priority turning from the number 2 into a string.
        QCOMPARE(cacheObject().value("notifications").toArray().first().toObject(), extra);
    }
};

ORVANE_TEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
