#include "mainroad.h"
#include "orvaneprocess.h"
#include "profiledata.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QJsonDocument>

using namespace WindowDriver;

namespace {
// A key-pad the live-chat keys are offered for, on the recording back end.
const QString model = QStringLiteral("TavrikV3");
const QString serialNumber = QStringLiteral("LIVE-1");
const QString chatMessage = QStringLiteral("com.verrow.orvane.youtube.chatmessage");
// The panel under the canvas that holds an action's form.
constexpr int panelHeight = 288;
}

// The live-chat key as a new user reaches it in the real program in an X window: found in the
// library, placed on the first free key by a double click, and selected, its form offers the
// video platform's sign-in, whose button starts it (here it says that the sign-in is not set up).
class TestLiveKeyRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ProfileData m_main;
    QRect m_window;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    // The coordinates of the key that holds the action; empty while none does.
    QString keyHolding(const QString &uuid) const
    {
        const QJsonObject actions =
            QJsonDocument::fromJson(readFile(m_main.profilePath + "/manifest.json")).object().value("Actions").toObject();
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            if (it.value().toObject().value("UUID").toString() == uuid)
                return it.key();
        }
        return QString();
    }
private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        const QString home = TestEnvironment::instance().home();
        m_main = MainRoad::makeCurrentDevice(model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:0x6603:0x1005:%1,everymodel,out=%2")
                                                                     .arg(serialNumber, home + "/records.txt"));
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_orvane->waitForLog("USB device opened"), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void chatKeyOffersTheSignIn()
    {
        const QRect column = libraryColumn(m_window);
        QPoint row;
        QVERIFY(searchLibrary(column, "Chat message"));
        QVERIFY2(QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, testTime(5000)),
                 "the library lists no live-chat key");
        screen().save(shotPath("livekey-library.png"));
        QVERIFY(xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "--repeat", "2",
                         "--delay", "80", "1"}));
        QString coordinates;
        QVERIFY2(QTest::qWaitFor([&] { return !(coordinates = keyHolding(chatMessage)).isEmpty(); }, testTime(10000)),
                 qPrintable(readFile(m_main.profilePath + "/manifest.json")));
        QPoint place(coordinates.section(',', 0, 0).toInt(), coordinates.section(',', 1, 1).toInt());
        const int location = Utilities::getLocationByCoordinates(model, place);
        QVERIFY(clickOnScreen(keyCentre(m_window, model, location)));
        QTest::qWait(testTime(600));
        screen().save(shotPath("livekey-form.png"));
        // The form's Login, at the right end of its account row: under the title row, right-aligned
        // with the message field, in the panel under the canvas.
        const int centre = (m_window.left() + 211 + libraryColumn(m_window).left()) / 2;
        QVERIFY(clickOnScreen(QPoint(centre + 225, m_window.bottom() - panelHeight + 84)));
        QVERIFY2(m_orvane->waitForLog("Sign-in failed: the sign-in is not configured", testTime(10000)),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(300));
        screen().save(shotPath("livekey-signin.png"));
    }
};

ORVANE_TEST_MAIN(TestLiveKeyRoad)
#include "tst_livekeyroad.moc"
