#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScreen>

using WindowDriver::currentPageButton;
using WindowDriver::screen;

namespace {
const QString serialNumber = QStringLiteral("BAR-1");
// The bar's buttons are 32 px wide with 10 px between them; the current one is filled light grey.
constexpr int buttonStep = 42;

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(5000) && process.exitCode() == 0;
}

QJsonObject withoutActionIds(const QJsonValue &actions)
{
    QJsonObject keys = actions.toObject();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        QJsonObject action = key.value().toObject();
        action.remove("ActionID");
        key.value() = action;
    }
    return keys;
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
}

// The page bar of the real program in a real X window, driven with the mouse and keyboard as a user
// does: "+" adds a page, the page menu copies, pastes and deletes, a drag reorders; each lands in the
// main profile's "Pages" on disk.
class TestPageBarWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    ProfileData m_main;
    QString m_pictureName;

    QJsonObject storedPages() const
    {
        return readJson(m_main.profilePath + "/manifest.json").value("Pages").toObject();
    }
    QStringList pageIds() const
    {
        QStringList ids;
        for (const QJsonValue &id : storedPages().value("Pages").toArray())
            ids.append(id.toString());
        return ids;
    }
    QString pageFolder(const QString &id) const
    {
        return id == m_main.profileName ? m_main.profilePath : m_main.profilePath + "/profiles/" + id;
    }
    bool waitForPageCount(int count)
    {
        return QTest::qWaitFor([&] { return pageIds().size() == count; }, 10000);
    }

    static QPoint currentButton() { return currentPageButton(); }
    // The centre of the page button at position (1 for the first), or of "+" after the last; the bar
    // highlights page 1 throughout (a paste stores its page as current but does not show it).
    QPoint button(int position)
    {
        QPoint shown;
        if (!QTest::qWaitFor([&] { return !(shown = currentButton()).isNull(); }, 10000))
            return {};
        return shown + QPoint((position - 1) * buttonStep, 0);
    }
    QPoint plusButton() { return button(int(pageIds().size()) + 1); }
    static bool click(const QPoint &at, int mouseButton)
    {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                        QString::number(mouseButton)});
    }
    // Opens the page menu on the page and picks its nth entry with the keyboard (separators skipped).
    bool pickFromMenu(int position, int entry, const QString &screenshot = QString())
    {
        if (!click(button(position), 3))
            return false;
        QTest::qWait(500);
        QStringList keys;
        for (int i = 0; i < entry; ++i)
            keys << "Down";
        if (!xdotool(QStringList{"key", "--delay", "80"} + keys))
            return false;
        if (!screenshot.isEmpty())
            screen().save(QStringLiteral(PAGEBAR_SCREENSHOT_DIR "/") + screenshot);
        if (!xdotool({"key", "Return"}))
            return false;
        // The menu's pointer grab outlasts it a little; a press at once would go to the closing menu.
        QTest::qWait(500);
        return true;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QFAIL("This test needs xdotool (scripts/install-deps.sh installs it)");
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, serialNumber);
        const ProfileData first = store->getCurrentPageProfileData(m_main);
        QVERIFY(!first.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(first, 1, MainRoad::actionUUID).isEmpty());
        const QStringList pictures = QDir(first.profilePath + "/Images").entryList(QDir::Files);
        QCOMPARE(pictures.size(), 1);
        m_pictureName = pictures.first();
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        OVProfileManager::saveProfilePages({{"Current", m_main.profileName}, {"Pages", QJsonArray{m_main.profileName}}},
                                           m_main.profileName, m_main.profilePath);
        QVERIFY(store->flushManifests());

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber));
        QVERIFY(m_orvane->start());
        // The window shows a page bar from the start; the device's own profile once it has attached.
        const qint64 pid = m_orvane->processId();
        QVERIFY2(QTest::qWaitFor([&] { return !WindowDriver::namedWindow(pid, "Device connected").isEmpty(); }, 20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(!button(1).isNull(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void plusAddsAPage()
    {
        QVERIFY(click(plusButton(), 1));
        QVERIFY2(waitForPageCount(2), qPrintable(pageIds().join(' ')));
        QCOMPARE(pageIds().first(), m_main.profileName);
        QVERIFY(QFileInfo::exists(pageFolder(pageIds().at(1)) + "/manifest.json"));
    }

    // Page 1 copied and pasted on page 2: a new page after it with page 1's actions and pictures.
    void menuCopiesAndPastes()
    {
        const QStringList before = pageIds();
        QVERIFY(pickFromMenu(1, 1, QStringLiteral("pagebar-menu.png")));
        QVERIFY(pickFromMenu(2, 2));
        QVERIFY2(waitForPageCount(3), qPrintable(pageIds().join(' ')));
        const QStringList after = pageIds();
        QCOMPARE(after.mid(0, 2), before);
        const QString pasted = pageFolder(after.at(2));
        screen().save(QStringLiteral(PAGEBAR_SCREENSHOT_DIR "/pagebar.png"));
        // The pasted keys are the copied ones under new action identifiers.
        const QJsonObject copied = withoutActionIds(readJson(m_main.profilePath + "/manifest.json").value("Actions"));
        QVERIFY(!copied.isEmpty());
        QCOMPARE(withoutActionIds(readJson(pasted + "/manifest.json").value("Actions")), copied);
        QVERIFY(QFileInfo::exists(pasted + "/Images/" + m_pictureName));
        QCOMPARE(storedPages().value("Current").toString(), after.at(2));
    }

    void menuDeletesAPage()
    {
        const QStringList before = pageIds();
        const QString folder = pageFolder(before.at(2));
        QVERIFY(pickFromMenu(3, 3));
        QVERIFY2(waitForPageCount(2), qPrintable(pageIds().join(' ')));
        QCOMPARE(pageIds().join(' '), before.mid(0, 2).join(' '));
        // The deleted page was stored as current (by the paste): the page shown takes its place.
        QCOMPARE(storedPages().value("Current").toString(), m_main.profileName);
        QVERIFY(QTest::qWaitFor([&] { return !QFileInfo::exists(folder); }, 5000));
    }

    void dragSwapsPages()
    {
        const QStringList before = pageIds();
        const QPoint from = button(2);
        const QPoint to = button(1);
        QVERIFY(!from.isNull());
        QVERIFY(xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
        // A hand's drag: small steps, a little past the target, the last moves where the button stops.
        const QPoint past = to - QPoint(buttonStep / 4, 0);
        for (int step = 1; step <= 14; ++step) {
            const QPoint at = step <= 12 ? from + (past - from) * step / 12 : past + QPoint(step - 12, 0);
            QVERIFY(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
            QTest::qWait(30);
        }
        screen().save(QStringLiteral(PAGEBAR_SCREENSHOT_DIR "/pagebar-drag.png"));
        QVERIFY(xdotool({"mouseup", "1"}));
        QVERIFY2(QTest::qWaitFor([&] { return pageIds() == QStringList{before.at(1), before.at(0)}; }, 10000),
                 qPrintable(pageIds().join(' ')));
    }
};

ORVANE_TEST_MAIN(TestPageBarWindow)
#include "tst_pagebarwindow.moc"
