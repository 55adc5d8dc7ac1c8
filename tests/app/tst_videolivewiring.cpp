/*
 * Drives the keys and the form through their own signals and methods, without real presses or a
 * signed-in account. One window and one page of three keys are built once and shared by all tests;
 * a signal emitted on the canvas hands the keys to the window. From then on a count goes from the
 * form to the keys, and a key's request goes from the key to the form's client, whose result
 * signals are watched.
 */
#include "keypage.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovpropertyinspectorwidget.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "youtubepluginwidget.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {
// One key's entry as the page takes it: the name completes the UUID, and the single state has
// neither image nor title.
QJsonObject action(const char *name, const QJsonObject &settings = {})
{
    return {{"UUID", QStringLiteral("com.verrow.orvane.youtube.") + QLatin1String(name)}, {"Settings", settings},
            {"State", 0}, {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
}
}

// The video-platform keys in the assembled main window: the viewer count the form receives reaches
// every key handed to the window, and only the viewer-count keys show it and send their picture;
// their presses reach the form.
class TestVideoLiveWiring : public QObject
{
    Q_OBJECT
    std::unique_ptr<Orvane> m_window;
    // Declared after the window, so it is also destroyed before it if cleanupTestCase() doesn't
    // run.
    std::unique_ptr<KeyPage> m_page;
    // This and the form are found among the window's children and not owned here; they are valid
    // until m_window is reset.
    OVPropertyInspectorWidget *m_panel = nullptr;
    YouTubePluginWidget *m_form = nullptr;

    // Locations of the keys that were sent a picture since the backend was last cleared. Other
    // record types are skipped, and a key sent several pictures counts once.
    QSet<int> keysSent() const
    {
        QSet<int> locations;
        for (const ImageStruct &record : m_page->backend()->records()) {
            if (record.type == ImageStruct::KeyImage)
                locations.insert(record.location);
        }
        return locations;
    }

private slots:
    void initTestCase()
    {
        m_window = makeMainWindow();
        KeyPage::selectModel();
        m_page = std::make_unique<KeyPage>();
        // Two viewer keys show that the count reaches more than the first one; the chat key is the
        // one that must stay untouched.
        QVERIFY(m_page->create({{"0,0", action("viewers")}, {"1,0", action("viewers")},
                                {"2,0", action("chatmessage", {{"chatmessage", "hello"}})}}));
        m_page->load();
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        m_panel = m_window->findChild<OVPropertyInspectorWidget *>();
        QVERIFY(canvas && m_panel);
        m_form = m_panel->findChild<YouTubePluginWidget *>();
        QVERIFY(m_form);
        emit canvas->sigConnectActionCanvasLabelSignal({m_page->key(0, 0), m_page->key(1, 0), m_page->key(2, 0)});
    }

    void cleanupTestCase()
    {
        // The keys go while the window they were handed to still exists.
        m_page.reset();
        m_window.reset();
    }

    void countReachesViewerKeys_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a count") << "42" << "42";
        QTest::newRow("an empty count") << "" << "0";
    }

    void countReachesViewerKeys()
    {
        QFETCH(QString, count);
        QFETCH(QString, shown);
        // Pictures recorded by the page load or the previous row would otherwise count as sent by
        // this one.
        m_page->backend()->clear();
        m_form->updateViewersCounts(count);
        QCOMPARE(m_page->key(0, 0)->getTmpDisplayString(), shown);
        QCOMPARE(m_page->key(1, 0)->getTmpDisplayString(), shown);
        QCOMPARE(m_page->key(2, 0)->getTmpDisplayString(), QString());
        const QSet<int> sent = keysSent();
        // Checked without waiting, so the pictures must be sent within the call to
        // updateViewersCounts().
        QVERIFY(sent.contains(m_page->key(0, 0)->getLocation()));
        QVERIFY(sent.contains(m_page->key(1, 0)->getLocation()));
        QVERIFY(!sent.contains(m_page->key(2, 0)->getLocation()));
    }

    // Presses reach the form: signed out, each operation ends with its outcome; an empty chat message
    // is only logged.
    void pressesReachTheForm()
    {
        QSignalSpy chat(&m_form->client(), &YouTube::updateSendChatMessageRequestResult);
        QSignalSpy viewers(&m_form->client(), &YouTube::updateGetViewersCountsRequestResult);
        emit m_page->key(2, 0)->sigSendYouTubeChatMessage(m_page->key(2, 0)->getYouTubeChatMessage());
        emit m_page->key(0, 0)->sigGetYouTubeViewersCounts();
        // Waits, as the outcomes may arrive only once the event loop runs.
        QTRY_COMPARE(chat.size(), 1);
        QTRY_COMPARE(viewers.size(), 1);
        QCOMPARE(chat.first().first().toString(), QStringLiteral("ERROR: Application is not linked!"));
        // Must come before the emit. Qt Test also fails the test if the expected message never
        // appears.
        QTest::ignoreMessage(QtCriticalMsg, "cannot send an empty message to YouTube");
        emit m_page->key(2, 0)->sigSendYouTubeChatMessage(QString());
        // Still the one outcome from "hello": the empty message adds none.
        QCOMPARE(chat.size(), 1);
    }
};

ORVANE_TEST_MAIN(TestVideoLiveWiring)
#include "tst_videolivewiring.moc"
