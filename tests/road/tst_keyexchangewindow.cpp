#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <csignal>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("EXCHANGE-1");
const QString prefix = QStringLiteral("com.verrow.orvane.");

// A window that takes file drops as a file manager does, remembering the local files offered.
class DropWindow : public QWidget
{
public:
    QStringList dropped;

    DropWindow() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        for (const QUrl &url : event->mimeData()->urls())
            dropped.append(url.toLocalFile());
        event->acceptProposedAction();
    }
};
}

// Keys of the real program exchanging things with other programs in an X window: files dropped from
// a file manager's drag, a key dragged out as an archive, and the key's context menu.
class TestKeyExchangeWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ProfileData m_main;
    ProfileData m_child;
    QRect m_window;
    QString m_home;

    QString shotPath(const QString &name) const { return QStringLiteral(KEYEDIT_SCREENSHOT_DIR "/") + name; }
    QJsonObject actionAt(int location) const
    {
        return MainRoad::storedAction(m_main, location);
    }
    QPoint keyCentre(int location) const { return WindowDriver::keyCentre(m_window, MainRoad::model, location); }
    // A free place on the screen below the main window for another program's window.
    QRect belowTheWindow() const { return QRect(40, m_window.bottom() + 20, 220, 120); }
    // Whether the information mark is drawn where it bobs, at about three quarters of the key's width
    // and height.
    bool isMarked(int location) const
    {
        const QRect key = keyRect(m_window, MainRoad::model, location);
        const QRect mark(key.left() + int(key.width() / 1.3) - 2, key.top() + int(key.height() / 1.3) - 4, 20, 24);
        const QImage shot = screen();
        int blue = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y) {
            for (int x = mark.left(); x <= mark.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                blue += c.blue() > 200 && c.red() < 60 && c.green() > 90 && c.green() < 150;
            }
        }
        return blue > 40;
    }
    // Opens the key's menu with a right click and runs its first enabled entry from the keyboard.
    bool runFirstMenuEntry(int location, const QString &shot)
    {
        const QPoint at = keyCentre(location);
        if (!xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"}))
            return false;
        QString menu;
        if (!QTest::qWaitFor([&] { return !(menu = smallWindow(m_orvane->processId())).isEmpty(); }, 5000))
            return false;
        screen().save(shotPath(shot));
        return xdotool({"key", "Down", "Return"})
            && QTest::qWaitFor([&] { return smallWindow(m_orvane->processId()).isEmpty(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "unzip"});
        m_home = TestEnvironment::instance().home();
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, serialNumber);
        m_child = store->createFolderActionProfile(MainRoad::model, m_main.profileName, prefix + "profile.openchild");
        QVERIFY(!m_child.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, 1, prefix + "system.website", {{"path", "https://example.org"}}).isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, 2, prefix + "profile.openchild", {{"ProfileUUID", m_child.profileName}})
                     .isEmpty());
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());

        m_orvane = std::make_unique<OrvaneProcess>(m_home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,out=%4")
                                                                     .arg(MainRoad::vid, MainRoad::pid, serialNumber,
                                                                          m_home + "/records.txt"));
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(2000);
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // A file manager's drag of a file named with a space and "é": the key opens it, titled with its name.
    void fileFromAFileManagerBecomesAnOpenKey()
    {
        const QString file = m_home + "/Documents/photo é 2.txt";
        QVERIFY(QDir().mkpath(m_home + "/Documents"));
        QFile(file).open(QIODevice::WriteOnly);
        const QRect place = belowTheWindow();
        QProcess source;
        source.start(QStringLiteral(URI_DRAG_SOURCE),
                     {QString("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()), file});
        QVERIFY(source.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return !namedWindow(source.processId(), "uri drag source").isEmpty(); }, 10000));
        QTest::qWait(300);
        QVERIFY(drag(place.center(), keyCentre(5)));
        QVERIFY2(QTest::qWaitFor([&] { return actionAt(5).value("UUID").toString() == prefix + "system.open"; }, 10000),
                 qPrintable(m_orvane->logText()));
        source.kill();
        source.waitForFinished();
        QTest::qWait(500);
        screen().save(shotPath("keyexchange-file.png"));
        const QJsonObject stored = actionAt(5);
        QCOMPARE(stored.value("Settings").toObject().value("path").toString(), file);
        const QJsonObject state = stored.value("States").toArray().at(0).toObject();
        QCOMPARE(state.value("Title").toString(), QStringLiteral("photo é 2"));
        QVERIFY(QFileInfo(m_main.profilePath + "/Images/" + state.value("Image").toString()).isFile());
    }

    // Copy from the menu of one key, Paste from the menu of an empty one.
    void menuCopiesAndPastesAKey()
    {
        QVERIFY(actionAt(6).isEmpty());
        QVERIFY(runFirstMenuEntry(1, "keyexchange-menu-copy.png"));
        QVERIFY(runFirstMenuEntry(6, "keyexchange-menu-paste.png"));
        QVERIFY2(QTest::qWaitFor([&] { return !actionAt(6).isEmpty(); }, 5000), qPrintable(m_orvane->logText()));
        QCOMPARE(actionAt(6).value("UUID").toString(), prefix + "system.website");
        QCOMPARE(actionAt(6).value("Settings"), actionAt(1).value("Settings"));
        QVERIFY(actionAt(6).value("ActionID") != actionAt(1).value("ActionID"));
    }

    // A folder key dragged onto another program's window arrives there as an archive with the
    // action, its picture and its child profile; the file is still there after the drop.
    void folderKeyDraggedOutIsAnArchive()
    {
        DropWindow target;
        target.setGeometry(belowTheWindow());
        target.setWindowTitle("drop target");
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QTest::qWait(300);
        QVERIFY(drag(keyCentre(2), target.geometry().center()));
        QVERIFY2(QTest::qWaitFor([&] { return !target.dropped.isEmpty(); }, 10000), qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
        const QString archive = target.dropped.first();
        QVERIFY2(QRegularExpression("/openchild_\\d{14}\\.OVAction$").match(archive).hasMatch(), qPrintable(archive));
        QVERIFY2(QFileInfo(archive).isFile(), qPrintable(archive));
        bool listed = false;
        const QString listing = run("unzip", {"-l", archive}, &listed);
        QVERIFY2(listed, qPrintable(listing));
        const QString picture = actionAt(2).value("States").toArray().at(0).toObject().value("Image").toString();
        for (const QString &entry : {QStringLiteral("manifest.json"), "Images/" + picture,
                                     "profiles/" + m_child.profileName + "/manifest.json"})
            QVERIFY2(listing.contains(entry), qPrintable(entry + "\n" + listing));
        // The key stays where it was.
        QCOMPARE(actionAt(2).value("UUID").toString(), prefix + "profile.openchild");
    }

    // Ctrl+C and Ctrl+V typed while the program is busy still copy and paste; the paste marks its key,
    // and switching to another page takes the mark away at once.
    void pastedKeyIsMarkedUntilThePageChanges()
    {
        QVERIFY(actionAt(7).isEmpty());
        // A second page to switch to, added with the bar's "+" after the current page's button.
        QPoint current;
        QVERIFY(QTest::qWaitFor([&] { return !(current = currentPageButton()).isNull(); }, 5000));
        const QPoint plus = current + QPoint(42, 0);
        // The new page reloads the shown one: the keys are clicked only once that reload has drawn.
        const QString refreshed = QStringLiteral("refreshDisplay() beginOut");
        const int refreshes = m_orvane->logText().count(refreshed);
        QVERIFY(xdotool({"mousemove", QString::number(plus.x()), QString::number(plus.y()), "click", "1"}));
        QVERIFY2(QTest::qWaitFor([&] { return m_orvane->logText().count(refreshed) > refreshes; }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const QPoint source = keyCentre(1);
        const QPoint target = keyCentre(7);
        QVERIFY(xdotool({"mousemove", QString::number(source.x()), QString::number(source.y()), "click", "1"}));
        // The program is held while the keys go down and come up again, as a busy program is: it reads
        // Control from the events, not from the keyboard of the moment it gets to them.
        QVERIFY(::kill(pid_t(m_orvane->processId()), SIGSTOP) == 0);
        const bool typed = xdotool({"key", "ctrl+c"})
                           && xdotool({"mousemove", QString::number(target.x()), QString::number(target.y()), "click", "1"})
                           && xdotool({"key", "ctrl+v"});
        QVERIFY(::kill(pid_t(m_orvane->processId()), SIGCONT) == 0);
        QVERIFY(typed);
        QVERIFY2(QTest::qWaitFor([&] { return !actionAt(7).isEmpty(); }, testTime(15000)),
                 qPrintable(m_orvane->logText().right(900)));
        const auto marked = [this] { return isMarked(7); };
        QVERIFY(QTest::qWaitFor(marked, 3000));
        screen().save(shotPath("keyexchange-pastemark.png"));
        QVERIFY(QTest::qWaitFor([&] { return !(current = currentPageButton()).isNull(); }, 5000));
        const QPoint second = current + QPoint(42, 0);
        QVERIFY(marked());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(xdotool({"mousemove", QString::number(second.x()), QString::number(second.y()), "click", "1"}));
        QVERIFY(QTest::qWaitFor([&] { return !marked(); }, 3000));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        screen().save(shotPath("keyexchange-pastemark-gone.png"));
    }

    // A library row added with a double click marks the key that took it.
    void libraryDoubleClickMarksItsKey()
    {
        const QRect column = libraryColumn(m_window);
        QPoint row;
        QVERIFY(searchLibrary(column, "Hotkey"));
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, 5000));
        // The first free key in the picture's order takes it: the top left one of the empty page shown.
        const int location = Utilities::mapToDeviceLocation(MainRoad::model, 0);
        QVERIFY(!isMarked(location));
        QVERIFY(xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "--repeat", "2", "1"}));
        QVERIFY(QTest::qWaitFor([&] { return isMarked(location); }, 5000));
        screen().save(shotPath("keyexchange-librarymark.png"));
    }
};

ORVANE_TEST_MAIN(TestKeyExchangeWindow)
#include "tst_keyexchangewindow.moc"
