/*
 * Builds the whole main window once and checks how its signals are wired. buildRows() fills m_rows
 * with named checks, and connections_data() turns each row into one test case that calls its
 * check. A check either tries to make the same connection again through connectedTo(), or emits
 * the signal and looks at what changed on the receiver. A second sweep walks the signals of a list
 * of classes through the meta-object and wants a receiver for each one not listed in
 * awaitingReceivers(). All tests share the one window and its singletons, so a test that shows,
 * hides or stores something affects those that run after it.
 */
#include "deviceconnection.h"
#include "devicewidgetfactory.h"
#include "fontstyleglobal.h"
#include "languageutilities.h"
#include "mainwindowfixture.h"
#include "multiactionopener.h"
#include "obskeyactions.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovactiontreewidget.h"
#include "ovcoreconfiguration.h"
#include "ovdebugger.h"
#include "ovdevice.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovdownloadbutton.h"
#include "ovdownloadprogresswidget.h"
#include "ovglobalsettingsmanager.h"
#include "oviconlibrary.h"
#include "ovlightknolabel.h"
#include "ovmultiactionconfigwidget.h"
#include "ovnotificationbutton.h"
#include "ovnotificationwidget.h"
#include "ovpluginserver.h"
#include "ovprofileeditor.h"
#include "ovprofilemanager.h"
#include "ovpropertyanimationtips.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsearchwidget.h"
#include "ovsetting.h"
#include "settingprompts.h"
#include "ovstore.h"
#include "ovsupportwidget.h"
#include "updater.h"
#include "ovtoolbarrightwidget.h"
#include "ovtoolbarwidget.h"
#include "ovuploaddialog.h"
#include "ovuser.h"
#include "ovuserbutton.h"
#include "ovwebsocketserver.h"
#include "profilepanelprompts.h"
#include "recordingdevicebackend.h"
#include "routinestartcheck.h"
#include "storeaccountwiring.h"
#include "systemeventresponder.h"
#include "testenvironment.h"
#include "tovrin75showwidget.h"
#include "urlrecorder.h"
#include "utilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTextEdit>
#include <QThread>

#include <functional>

namespace {
// Reaches QObject's protected connection query for any object.
struct ConnectionProbe : QObject
{
    static bool isConnected(const QObject *object, const QMetaMethod &signal)
    {
        // The member is named through ConnectionProbe, which may use QObject's protected members,
        // but the resulting pointer has the type of a QObject member. It can therefore be applied
        // to an object of whatever class without a cast.
        return (object->*(&ConnectionProbe::isSignalConnected))(signal);
    }
    static int receiverCount(const QObject *object, const QMetaMethod &signal)
    {
        // receivers() takes the signal in the text form the SIGNAL() macro produces, which is the
        // signature with a leading "2"; without that digit the text would not be taken for a
        // signal. The temporary byte array lives until the end of the full expression, so the
        // pointer from constData() is valid throughout the call.
        return (object->*(&ConnectionProbe::receivers))(QByteArray("2" + signal.methodSignature()).constData());
    }
};

// True when the window already connected the signal to exactly this receiver's slot: a unique
// connection of the same pair is refused. A connection made here is taken back at once.
template<typename Sender, typename Signal, typename Receiver, typename Slot>
bool connectedTo(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    // This guard must come before the connect call. Qt also answers a connect with a null end by
    // an invalid connection, and the code below reads an invalid connection as "already
    // connected", so a missing widget would turn its row green.
    if (!sender || !receiver)
        return false;
    // Qt compares sender, signal, receiver and member function here, so the refusal speaks for
    // exactly this pair. The comparison works for member functions and not for lambdas, which is
    // why rows for lambda handlers have to emit the signal and look at the effect instead.
    const QMetaObject::Connection made = QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    if (!made)
        return true;
    // Taking the new connection back keeps a failed check from repairing the window: otherwise a
    // second check of the same pair would pass, and later emissions would reach a slot the window
    // itself never connected.
    QObject::disconnect(made);
    return false;
}

// Signals whose receivers are not in the program yet; every other signal of the classes below
// must be connected in the assembled window.
const QHash<QString, QStringList> &awaitingReceivers()
{
    // Keyed by the class name as the meta-object spells it, with bare signal names as values.
    // everySignalIsConnected_data() leaves these pairs out, so a signal that gains its receiver
    // should lose its entry here, or the sweep will go on ignoring it. A misspelt entry excludes
    // nothing, and the signal it was meant for is then tested.
    static const QHash<QString, QStringList> awaiting{
        // themes
        {"OVDeviceProfileManageWidget", {"askProfileManageChanged", "sigSelectTheme", "sigThemeNameChaged"}},
        // sensors
        {"OVPluginServer", {"sigGetDetectedSensorsData"}},
        // a bundle's plugin part connects to it while it installs (its name as the manifest gives it)
        {"OVActionTreeWidget", {"sigPackageRead"}},
        // declared for both toolbars; the right one emits none of them
        {"OVToolbarRightWidget", {"sigShowOrvaneStoreInterface", "sigShowOrvaneSettingInterface", "sigHideNotificationWidget"}},
    };
    return awaiting;
}

// The object's own signals (not those of its base classes) by name.
QStringList ownSignals(const QObject *object)
{
    QStringList names;
    const QMetaObject *meta = object->metaObject();
    // Starting at methodOffset() skips what the base classes declare, such as destroyed() of
    // QObject. An overloaded signal, or one with default arguments, has several entries under one
    // name; the contains() test reduces them to one, so that the sweep gets one row for each name.
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal && !names.contains(QString(method.name())))
            names.append(QString(method.name()));
    }
    return names;
}

// Counterpart to ownSignals(), which hands over names without signatures. One connected overload
// is enough for a true result, so an overload without a receiver goes unnoticed here when its
// sibling has one; overloads that matter one by one need rows of their own, as W93 and W94 are.
bool anyOverloadConnected(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal && QString(method.name()) == name
            && ConnectionProbe::isConnected(object, method))
            return true;
    }
    return false;
}

// Answers every question with No and counts them.
struct CountingPrompts : ProfilePanelPrompts
{
    // Points to a counter owned by the caller, which has to outlive every question asked through
    // this object. The prompts object itself is handed over to the profile editor, so the count
    // could not be read from it conveniently afterwards.
    int *asked;
    explicit CountingPrompts(int *count) : asked(count) {}
    bool confirm(QWidget *, const QString &, const QString &) override
    {
        // Counting before answering lets the caller tell "asked once" from "not asked at all". The
        // answer No makes the asking side take its refusal path.
        ++*asked;
        return false;
    }
};

}

// The assembled main window, connection by connection: every connection of the window's table (W1 to
// W122) reaches its own receiver, a slot proved by a refused unique connection, a handler by its
// effect.
class TestMainWindowWiring : public QObject
{
    Q_OBJECT

private:
    using Check = std::function<bool()>;
    // One line of the wiring table. The name becomes the test's data tag and so is what a failure
    // report shows; the check returns true on success. Checks carry raw pointers to the window's
    // parts and may run only while m_window is alive.
    struct Row
    {
        QString name;
        Check check;
    };

    // Owned here for the whole run: made in initTestCase() and destroyed in cleanupTestCase(). The
    // checks in m_rows hold pointers into it, so replacing the window would mean building the rows
    // again.
    std::unique_ptr<Orvane> m_window;
    QList<Row> m_rows;

    // Finds the object behind a class name in text form, which is what the sweep's data rows
    // carry. The plugin server and the web socket server come from their singletons and the store
    // from the store account; the rest are searched for among the window's descendants.
    QObject *component(const QString &className) const
    {
        if (className == "OVPluginServer")
            return OVPluginServer::instance();
        if (className == "OVWebsocketServer")
            return OVWebsocketServer::instance();
        if (className == "OVStore")
            return m_window->storeAccount()->store();
        for (QObject *child : m_window->findChildren<QObject *>()) {
            // The comparison is with the exact class name of the object, so an instance of a
            // derived class does not match its base's name. With several objects of one class the
            // first one found is used.
            if (className == child->metaObject()->className())
                return child;
        }
        // Null tells the caller that the window holds no such object.
        // everySignalIsConnected_data() turns that into a failure before a signal of the object is
        // looked up.
        return nullptr;
    }

    // Searches the whole tree below the window, not just its direct children, and gives null when
    // there is none. Unlike component(), it also accepts an object of a class derived from T.
    template<typename T>
    T *child() const
    {
        return m_window->findChild<T *>();
    }

    // Rows run in the order they are added. Since they share the window, a row that leaves a box
    // ticked or prompts replaced does so for the rows below it as well.
    void add(const QString &name, Check check) { m_rows.append({name, std::move(check)}); }

    // Needs a complete m_window, because it looks the parts up at once and stores the pointers in
    // the checks.
    void buildRows();

private slots:
    // Qt Test calls this ahead of the data functions, so m_rows is filled by the time
    // connections_data() reads it. The window has to come first, as buildRows() searches in it.
    void initTestCase()
    {
        m_window = makeMainWindow();
        buildRows();
    }

    // Destroys the window at a defined point, while the test object and its rows still exist. From
    // here on the pointers captured in m_rows are stale, so no check may be called any more.
    void cleanupTestCase() { m_window.reset(); }

    // The settings window's uploads reach the main window's upload dialog.
    void settingsUploadSignalsReachTheDialog()
    {
        auto *setting = topLevelWindow<OVSetting>();
        QVERIFY(setting);
        // This proves that each signal has some receiver, not which one. Rows W5 to W7 of the
        // table cover that: W5 watches the dialog appear, W6 and W7 name the slot.
        for (const QMetaMethod &signal : {QMetaMethod::fromSignal(&OVSetting::sigShowUploadProgressDialog),
                                          QMetaMethod::fromSignal(&OVSetting::sigSetIsPulvern183UpLoad),
                                          QMetaMethod::fromSignal(&OVSetting::sigCloseUploadProgressDialog)})
            QVERIFY2(ConnectionProbe::isConnected(setting, signal), signal.methodSignature().constData());
    }

    void connections_data()
    {
        // The data column carries an index instead of the check itself, since a test column needs
        // a type Qt's meta-type system knows. The index stays right because m_rows is not changed
        // after initTestCase().
        QTest::addColumn<int>("row");
        for (int i = 0; i < m_rows.size(); ++i)
            QTest::newRow(qPrintable(m_rows.at(i).name)) << i;
    }

    void connections()
    {
        QFETCH(int, row);
        // A failed check ends this row alone; Qt Test goes on with the next index, so one run
        // reports all broken connections together.
        QVERIFY(m_rows.at(row).check());
    }

    // Every signal of the window's services and panels reaches some receiver, beside the table.
    void everySignalIsConnected_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("signal");
        // The names go through component(), so each must be either one of its three special cases
        // or the exact class of an object below the window. A new service or panel is covered by
        // the sweep once its class name is added here.
        for (const QString className :
             {"DeviceConnection", "SystemEventResponder", "OVPluginServer", "OVActionCanvasWidget",
              "OVDeviceProfileManageWidget", "OVMultiActionConfigWidget", "OVPropertyInspectorWidget",
              "OBSKeyActions", "OBSPropertyInspector", "OBSSceneCache", "OBSInputCache", "OVActionTreeWidget",
              "OVToolbarRightWidget", "OVNotificationWidget", "OVDownloadProgressWidget", "OVPropertyAnimationTips",
              "OVStore", "OVUser", "OVWebsocketServer"}) {
            QObject *object = component(className);
            // Without this check a class that has vanished from the window would simply contribute
            // no rows, and the sweep would pass without having looked at it.
            QVERIFY2(object, qPrintable(className));
            for (const QString &signal : ownSignals(object)) {
                // A class without an entry in awaitingReceivers() yields an empty list, so all its
                // own signals get a row. For OVPluginServer, for example,
                // sigGetDetectedSensorsData is left out while sigPrintLog becomes the row
                // "OVPluginServer::sigPrintLog".
                if (!awaitingReceivers().value(className).contains(signal))
                    QTest::newRow(qPrintable(className + "::" + signal)) << className << signal;
            }
        }
    }

    void everySignalIsConnected()
    {
        QFETCH(QString, className);
        QFETCH(QString, signal);
        QVERIFY(anyOverloadConnected(component(className), signal));
    }

    // The settings window's watchdog switch and hot-key label signals: no page raises them and the
    // program connects nothing to them, so an emission has no effect. A receiver added later must
    // come with a row in the table above that proves what it does.
    void watchdogAndHotKeySignalsReachNothing()
    {
        auto *setting = topLevelWindow<OVSetting>();
        QVERIFY(setting);
        // The reverse of the sweep: here a receiver is the failure. A QSignalSpy counts as a
        // receiver too, so a spy on one of these two signals that is alive during this test would
        // make it fail.
        for (const QMetaMethod &signal : {QMetaMethod::fromSignal(&OVSetting::sigSetWatchDogEnabled),
                                          QMetaMethod::fromSignal(&OVSetting::sigUpdateHotKeyLabel)})
            QVERIFY2(!ConnectionProbe::isConnected(setting, signal), signal.methodSignature().constData());
    }

    // A password text the keyring refused is told to the user: the banner shows it and the
    // notification panel keeps it, once however often it is refused.
    void refusedPasswordIsToldToTheUser()
    {
        auto *panel = m_window->findChild<OVNotificationWidget *>();
        auto *banner = m_window->findChild<OVPropertyAnimationTips *>();
        QVERIFY(panel && banner);
        // Adds one for each notice with this title, the comparison counting as 0 or 1. It reads
        // the panel afresh on each call, so the same lambda serves before and after an emission.
        const auto notices = [panel] {
            int count = 0;
            for (const QJsonValue &notice : panel->notifications())
                count += notice.toObject().value("title").toString() == "Password not stored in the keyring";
            return count;
        };
        // Other tests put notices into the same panel, so the count is compared with a starting
        // value instead of with a fixed number.
        const int before = notices();
        emit OVProfileManager::instance()->sigPasswordNotStored({"0a1b2c3d-0000-4000-8000-0000000000cc"});
        QCOMPARE(notices(), before + 1);
        // Shown over the window (which this test does not show itself).
        QVERIFY(!banner->isHidden());
        const QList<QLabel *> lines = banner->findChildren<QLabel *>();
        // The banner has several labels and this test does not depend on which of them holds the
        // title, so one match among them is enough.
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                            [](const QLabel *line) {
                                // Cut to the banner's room, the whole title is the line's tool tip.
                                const QString title = "Password not stored in the keyring";
                                return line->text() == title || line->toolTip() == title;
                            }));
        // A different identifier on purpose: the notice is kept once for the title as a whole, not
        // once for each refused password. Starting from 0 notices, the count is 1 after the first
        // emission and still 1 after this one.
        emit OVProfileManager::instance()->sigPasswordNotStored({"0a1b2c3d-0000-4000-8000-0000000000dd"});
        QCOMPARE(notices(), before + 1);
    }

    // A scene whose changes the disk refused is named to the user in the notification panel, once
    // while the refusal lasts however many of its files failed.
    void unsavedSceneIsToldToTheUser()
    {
        auto *panel = m_window->findChild<OVNotificationWidget *>();
        QVERIFY(panel);
        // Collects the texts instead of counting them, so the single comparison below proves both
        // the wording and that there is just one notice. There is no starting value here, so no
        // earlier test may leave a "Scene not saved" notice in the panel.
        const auto told = [panel] {
            QStringList texts;
            for (const QJsonValue &notice : panel->notifications()) {
                if (notice.toObject().value("title").toString() == "Scene not saved")
                    texts.append(notice.toObject().value("content").toString());
            }
            return texts;
        };
        emit OVProfileManager::instance()->sigSceneNotSaved("Studio <b>scene</b>");
        // The same scene is reported a second time, as happens when more than one of its files
        // fails. The expected list still has one entry, and the tags in the scene's name come
        // through in the notice's content exactly as given.
        emit OVProfileManager::instance()->sigSceneNotSaved("Studio <b>scene</b>");
        QCOMPARE(told(), QStringList{"The changes of “Studio <b>scene</b>” could not be written to the disk. They are "
                                     "kept and written again with the scene's next change and when the program quits."});
    }

    // The globe button hands the content portal to the web browser and says so in the banner.
    void portalButtonSaysWhereThePortalOpens()
    {
        auto *toolbar = m_window->findChild<OVToolbarRightWidget *>();
        auto *banner = m_window->findChild<OVPropertyAnimationTips *>();
        QVERIFY(toolbar && banner);
        QVERIFY(!toolbar->portalButton()->toolTip().isEmpty());
        UrlRecorder browser;
        // Sends QDesktopServices::openUrl() calls for these schemes to the recorder's "open" slot,
        // so the test starts no real browser. Both schemes are taken over, so the test does not
        // depend on which of them the portal's address uses.
        QDesktopServices::setUrlHandler("https", &browser, "open");
        QDesktopServices::setUrlHandler("http", &browser, "open");
        // Earlier tests may have left the banner on screen. Hiding it first makes its later
        // appearance the result of the click.
        banner->hide();
        toolbar->portalButton()->click();
        // Waited for without running the event loop: questions earlier tests left queued stay so.
        QDeadlineTimer deadline(5000);
        // Sleeping delivers no queued events, so the address has to arrive either during click()
        // itself or from another thread. The wait ends with the first address or after 5000 ms, in
        // steps of 10 ms; on a timeout the size comparison below fails with 0 against 1.
        while (browser.urls().isEmpty() && !deadline.hasExpired())
            QThread::msleep(10);
        QCOMPARE(browser.urls().size(), 1);
        // The recorder is a local object, so the schemes are given back before it goes out of
        // scope and later tests find the ordinary handling again.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        QVERIFY(!banner->isHidden());
        const QList<QLabel *> lines = banner->findChildren<QLabel *>();
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const QLabel *line) {
            // The phrase may stand in the visible text or, when that was shortened, in the tool
            // tip. Joining the two lets one contains() cover both cases.
            return (line->text() + line->toolTip()).contains(QStringLiteral("web browser"));
        }));
    }

    // The toolbar's, the banner's, the panels' and the key-icon editor's signals, each emitted, reach
    // the receiver they are wired to.
    void panelSignalsReachTheirReceivers_data()
    {
        // The column is a key for the branches of the test function, while the row's name
        // describes the connection in the report. "editor" is matched by the final else there, so
        // a new key needs a branch of its own above it.
        QTest::addColumn<QString>("sender");
        QTest::newRow("toolbar: notifications -> notification panel") << "toolbar notifications";
        QTest::newRow("toolbar: download list -> download list") << "toolbar downloads";
        QTest::newRow("banner: notifications -> notification panel") << "banner";
        QTest::newRow("notification panel: unread -> bell") << "panel";
        QTest::newRow("key-icon editor: icon library -> window") << "editor";
    }
    void panelSignalsReachTheirReceivers()
    {
        QFETCH(QString, sender);
        auto *toolbar = m_window->findChild<OVToolbarRightWidget *>();
        auto *panel = m_window->findChild<OVNotificationWidget *>();
        auto *downloads = m_window->findChild<OVDownloadProgressWidget *>();
        auto *banner = m_window->findChild<OVPropertyAnimationTips *>();
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        QVERIFY(toolbar && panel && downloads && banner && inspector);
        // The sizes are checked before the sender is looked at, so they are verified again for
        // each of the rows.
        QCOMPARE(panel->minimumSize(), QSize(420, 240));
        QCOMPARE(downloads->size(), QSize(420, 220));
        // 420 wide and at least 64 high: a longer text makes it taller.
        QCOMPARE(banner->width(), 420);
        QVERIFY(banner->height() >= 64);
        // Both panels start hidden, so that their being shown afterwards can only come from the
        // signal emitted in the chosen branch.
        panel->hide();
        downloads->hide();
        if (sender == "toolbar notifications") {
            emit toolbar->sigShowNotificationWidget();
            // isHidden() looks at the panel's own state. isVisible() would also be false for a
            // child widget as long as the main window itself is not shown, and would fail here
            // although the signal arrived.
            QVERIFY(!panel->isHidden());
        } else if (sender == "toolbar downloads") {
            emit toolbar->sigShowdownloadprogressWidget(600, 50);
            QVERIFY(!downloads->isHidden());
            // The first argument is the horizontal centre of the list and the second its top edge.
            // With a width of 420 the list has to stand at x = 390, because 390 + 420 / 2 = 600.
            QCOMPARE(downloads->x() + downloads->width() / 2, 600);
            QCOMPARE(downloads->y(), 50);
        } else if (sender == "banner") {
            emit banner->sigShowNotificationWidget();
            QVERIFY(!panel->isHidden());
        } else if (sender == "panel") {
            // The signal's argument is the new state of the bell's marker, in spite of the word
            // "clear" in its name: true sets the marker and false removes it. Testing both
            // directions shows that the value is passed on rather than just the event.
            emit panel->sigClearUnreadMessageNotifications(true);
            QVERIFY(toolbar->notificationButton()->hasUnreadMarker());
            emit panel->sigClearUnreadMessageNotifications(false);
            QVERIFY(!toolbar->notificationButton()->hasUnreadMarker());
        } else {
            emit inspector->getActionPropertyInspectorLabel()->sigShowOrvaneIconLibrary();
            auto *library = topLevelWindow<OVIconLibrary>();
            // The library is a window of its own, so isVisible() is meaningful here even while the
            // main window is hidden. It is closed afterwards so that it does not stay open during
            // the tests that follow.
            QVERIFY(library && library->isVisible());
            library->close();
        }
    }

    // The account object's and the store window's signals, each emitted, reach their receivers.
    void accountSignalsReachTheirReceivers_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::newRow("store: show the program") << "show";
        QTest::newRow("account: a notice -> notification panel") << "notice";
        QTest::newRow("account: unread -> bell") << "unread";
        QTest::newRow("account: downloads -> panels and button") << "download";
        QTest::newRow("account: keycap pack -> canvas") << "keycap pack";
        QTest::newRow("account: keycap skin -> settings window") << "keycap skin";
    }
    void accountSignalsReachTheirReceivers()
    {
        QFETCH(QString, sender);
        OVUser *user = m_window->storeAccount()->user();
        auto *toolbar = m_window->findChild<OVToolbarRightWidget *>();
        auto *panel = m_window->findChild<OVNotificationWidget *>();
        QVERIFY(user && toolbar && panel && toolbar->userButton());
        if (sender == "show") {
            // Hidden first, because a window that is already visible would satisfy the check
            // without the signal. It is hidden again afterwards, since other tests read the state
            // of panels in a window that is not shown.
            m_window->hide();
            emit m_window->storeAccount()->store()->sigShowOrvane();
            QVERIFY(m_window->isVisible());
            m_window->hide();
        } else if (sender == "notice") {
            emit user->sigLoadingMessageNotification(
                QJsonObject{{"id", "w22"}, {"title", "A notice"}, {"content", "text"}, {"time", "now"}});
            QCOMPARE(panel->notifications().last().toObject().value("title").toString(), QString("A notice"));
            // The new notice is the last one, so its index is the size less one: with three
            // notices in the panel, index 2 is dismissed. This leaves the panel as it was before
            // the branch ran.
            panel->dismissNotification(int(panel->notifications().size()) - 1);
        } else if (sender == "unread") {
            emit user->sigUpdateNotificationButtonState(true);
            QVERIFY(toolbar->notificationButton()->hasUnreadMarker());
            emit user->sigUpdateNotificationButtonState(false);
            QVERIFY(!toolbar->notificationButton()->hasUnreadMarker());
        } else if (sender == "download") {
            OVDownloadButton *button = toolbar->downloadButton();
            // The three signals follow one download by its file name. Creating it brings the
            // button's count to 1, 512 of 1024 bytes give a progress of 50, and finishing takes
            // the count back to 0. The counts are absolute, so no other test may leave a download
            // running.
            emit user->sigCreateDownloadItem("pack.zip", "A pack", "host");
            emit user->sigUpdateDownloadProgress("pack.zip", 512, 1024);
            QCOMPARE(button->downloadCount(), 1);
            QCOMPARE(button->progress(), 50);
            emit user->sigDownloadFinished("pack.zip");
            QCOMPARE(button->downloadCount(), 0);
        } else if (sender == "keycap pack") {
            // The spy has to exist before the emission, since it records only what is emitted
            // while it lives. It listens on the canvas while the account emits, so an entry proves
            // the step between the two, and the comparison below proves that both arguments arrive
            // unchanged and in order.
            QSignalSpy relayed(m_window->findChild<OVActionCanvasWidget *>(), &OVActionCanvasWidget::sigAddKeyPadPack);
            emit user->sigAddKeyPadPack("Blue.OVcap", "Blue");
            QCOMPARE(relayed.size(), 1);
            QCOMPARE(relayed.first(), (QVariantList{"Blue.OVcap", "Blue"}));
        } else {
            // The keycap page refuses the skin for a device that is no keyboard, in a box of its own.
            struct Alerts : SettingPrompts
            {
                QStringList *said;
                explicit Alerts(QStringList *list) : said(list) {}
                void critical(QWidget *, const QString &, const QString &text) override { said->append(text); }
            };
            QStringList said;
            // The settings window takes ownership of the prompts, while the list they write to
            // stays here so that the test can read it. The recorded text stands in for the message
            // box, which nobody could answer during a test run.
            topLevelWindow<OVSetting>()->setPrompts(std::make_unique<Alerts>(&said));
            QSignalSpy relayed(topLevelWindow<OVSetting>(), &OVSetting::sigAddKeycapSkin);
            emit user->sigAddKeycapSkin("Neon", "Neon skin");
            QCOMPARE(relayed.size(), 1);
            QCOMPARE(relayed.first(), (QVariantList{"Neon", "Neon skin"}));
            // The relay alone would show no more than that the signal left the settings window.
            // The one recorded refusal shows that the keycap page received it as well, and just
            // once.
            QCOMPARE(said.size(), 1);
        }
    }

    // Keys handed over again, as the virtual device hands them after a grid change, keep one hook-up
    // to the window's panels each.
    void keysHandedOverAgainAreHookedUpOnce()
    {
        auto *canvas = child<OVActionCanvasWidget>();
        OVActionCanvasLabel key(nullptr, nullptr);
        // Takes the receiver count of each signal in the order of the meta-object, inherited ones
        // included because the loop starts at 0. Comparing two such lists finds a doubled
        // connection on whichever signal it occurs.
        const auto receiverCounts = [&key] {
            QList<int> counts;
            const QMetaObject *meta = key.metaObject();
            for (int index = 0; index < meta->methodCount(); ++index) {
                if (meta->method(index).methodType() == QMetaMethod::Signal)
                    counts.append(ConnectionProbe::receiverCount(&key, meta->method(index)));
            }
            return counts;
        };
        // The key may have connections from its own constructor, so its fresh state is the base
        // for comparison, not a list of zeros.
        const QList<int> unwired = receiverCounts();
        emit canvas->sigConnectActionCanvasLabelSignal({&key});
        const QList<int> wired = receiverCounts();
        // Guards the comparison at the end: if handing a key over connected nothing, the counts
        // would be equal after the second hand-over too and the test would pass for the wrong
        // reason.
        QVERIFY(wired != unwired);
        emit canvas->sigConnectActionCanvasLabelSignal({&key});
        QCOMPARE(receiverCounts(), wired);
    }

    // The window hands out the device list's connected devices, the same list on every call.
    void connectedDevicesAreReadThroughTheWindow()
    {
        const QList<QPointer<OVDevice>> *devices = &m_window->getDeviceconnectlist();
        // Compares addresses, not contents: two equal but separate lists would fail. Callers may
        // therefore keep the reference and see later changes of the connected devices through it.
        QCOMPARE(&m_window->getDeviceconnectlist(), devices);
        QVERIFY(devices->isEmpty());
    }

    // The screen lock and the computer's sleep reach the device connection, which then connects nothing.
    void lockAndSleepReachTheDeviceConnection()
    {
        auto *events = child<SystemEventResponder>();
        auto *connection = child<DeviceConnection>();
        QVERIFY(events && connection);
        // The state is set on the responder and read from the connection, so the value has to
        // travel over the signal between them. Going back to false checks the other direction and
        // leaves the connection unlocked for later tests.
        events->setScreenLockState(true);
        QVERIFY(connection->isScreenLock());
        events->setScreenLockState(false);
        QVERIFY(!connection->isScreenLock());
    }

    // A device the connection reports lost is named in the title, as is one that is there.
    void titleShowsTheDeviceState()
    {
        auto *connection = child<DeviceConnection>();
        // The recording backend takes the place of real hardware. Until open() is called the
        // device counts as not detected, so this one object serves for both titles.
        OVDevice device{std::make_unique<RecordingDeviceBackend>()};
        emit connection->sigUpdateTitleDisplay(&device);
        QCOMPARE(m_window->windowTitle(),
                 OVCoreConfiguration::getSoftwareName() + " - "
                     + LanguageUtilities::instance()->getTranslation("DeviceNotDetected", "未检测到设备！"));
        // Nothing but the open state differs between the two emissions, so the change of title
        // shows that the window asks the device for its state each time instead of remembering the
        // first answer.
        QVERIFY(device.open(0x6603, 0x1005, "SN-T", 0xFFA0, 1, 0, 1));
        emit connection->sigUpdateTitleDisplay(&device);
        QCOMPARE(m_window->windowTitle(),
                 OVCoreConfiguration::getSoftwareName() + " - "
                     + LanguageUtilities::instance()->getTranslation("DeviceConnected", "设备已连接"));
    }

    // The plugin server's log texts reach the debug log window while it is shown.
    void pluginLogReachesTheDebugWindow()
    {
        auto *debugger = topLevelWindow<OVDebugger>();
        QVERIFY(debugger);
        // The test relies on the debug window starting hidden and returns it to that state at the
        // end. A test that shows this window has to hide it again.
        QVERIFY(debugger->isHidden());
        auto *text = debugger->findChild<QTextEdit *>();
        debugger->show();
        emit OVPluginServer::instance()->sigPrintLog("a plugin's log message");
        // The window puts something of its own in front of the message, which is why the text is
        // compared from its end and with the separating space included.
        QVERIFY(text->toPlainText().endsWith(" a plugin's log message"));
        debugger->hide();
        // Texts that arrive while the window is hidden are discarded, not kept for the next time
        // it is shown. An emission before show() would therefore not be found in the text either.
        emit OVPluginServer::instance()->sigPrintLog("dropped while hidden");
        QVERIFY(!text->toPlainText().contains("dropped while hidden"));
    }

    // Updates and support in the window: the installer hand-over quits, the version label's gesture
    // brings the debug window back from minimised, the support strip closes the right column and
    // the help wizard has its maker.
    void updatesAndSupportAreWired()
    {
        auto *setting = topLevelWindow<OVSetting>();
        QVERIFY(setting && setting->updater() && setting->updaterFirmware());
        // These two signals are checked for a receiver and not emitted, because the settings
        // window's signal leads to quitApp (row W4), which would end the test run.
        QVERIFY(ConnectionProbe::isConnected(setting, QMetaMethod::fromSignal(&OVSetting::sigStartInstallNewVersion)));
        QVERIFY(ConnectionProbe::isConnected(setting->updater(),
                                             QMetaMethod::fromSignal(&Updater::sigStartInstallNewVersion)));

        auto *debugger = topLevelWindow<OVDebugger>();
        // A minimised window still answers isVisible() with true. The check that matters is
        // therefore the second one, that the minimised flag is gone from the window state after
        // the signal.
        debugger->showMinimized();
        emit setting->sigShowDebuggerWindow();
        QVERIFY(debugger->isVisible());
        QVERIFY(!(debugger->windowState() & Qt::WindowMinimized));
        debugger->hide();

        auto *column = m_window->findChild<QWidget *>("ActionLibraryColumn");
        QVERIFY(column && column->layout());
        QLayout *layout = column->layout();
        // The last item of the column's layout has to be the support strip. qobject_cast gives
        // null for another widget, so adding something below the strip makes the next check fail.
        auto *support = qobject_cast<OVSupportWidget *>(layout->itemAt(layout->count() - 1)->widget());
        QVERIFY(support);
        QCOMPARE(support->height(), 50);
        QVERIFY(DeviceWidgetFactory::hasMaker(QString::fromLatin1(DeviceWidgetFactory::connectionHelpWizard)));
    }

    // The settings window carries the title style page; what it applies reaches the canvas.
    void titleStylePageReachesTheCanvas()
    {
        auto *setting = topLevelWindow<OVSetting>();
        auto *page = setting->findChild<FontStyleGlobalWidget *>();
        QVERIFY(page);
        // The spy covers the first half of the way, from the page to the settings window's signal.
        // Row W59 covers the second half, from that signal to the canvas.
        QSignalSpy relayed(setting, &OVSetting::sigFontStyleGlobalChanged);
        page->applyGlobalFontStyle();
        QCOMPARE(relayed.count(), 1);
    }
};

// The lookups run once, now, while the checks run later, after this function has returned. The
// lambdas therefore capture with [=], which copies the pointers; a capture by reference would
// leave them pointing at locals that no longer exist.
void TestMainWindowWiring::buildRows()
{
    Orvane *window = m_window.get();
    OVPluginServer *server = OVPluginServer::instance();
    auto *canvas = child<OVActionCanvasWidget>();
    auto *setting = topLevelWindow<OVSetting>();
    auto *debugger = topLevelWindow<OVDebugger>();
    auto *upload = topLevelWindow<OVUploadDialog>();
    auto *panel = child<OVDeviceProfileManageWidget>();
    auto *list = child<OVDeviceConnectListWidget>();
    auto *editor = child<OVMultiActionConfigWidget>();
    auto *inspector = child<OVPropertyInspectorWidget>();
    // The inspector is used at once here, unlike the other parts, which are merely stored. A
    // missing one among those generally shows up as a failed row, because connectedTo() answers
    // false for a null end.
    OVActionPropertyInspectorLabel *preview = inspector->getActionPropertyInspectorLabel();
    auto *library = child<OVActionTreeWidget>();
    auto *search = child<OVSearchWidget>();
    auto *opener = child<MultiActionOpener>();
    auto *obs = child<OBSKeyActions>();
    OVToolbarWidget *toolbar = window->toolbarWidget();
    OVToolbarRightWidget *toolbarRight = window->toolbarRightWidget();
    auto *notifications = child<OVNotificationWidget>();
    auto *downloads = child<OVDownloadProgressWidget>();
    using W = Orvane;
    using C = OVActionCanvasWidget;
    using S = OVSetting;
    using P = OVDeviceProfileManageWidget;
    using PS = OVPluginServer;

    // The common form of a row: signal and slot are named and nothing is emitted. It suits slots
    // whose effect would disturb the run, such as the restart, the data reset and the quitting in
    // the next three rows.
    add("W1 OVPluginServer::sigPrintLog -> OVDebugger::onPrintLog",
        [=] { return connectedTo(server, &PS::sigPrintLog, debugger, &OVDebugger::onPrintLog); });
    add("W2 OVSetting::sigRestartApplication -> Orvane::restartApp",
        [=] { return connectedTo(setting, &S::sigRestartApplication, window, &W::restartApp); });
    add("W3 OVSetting::sigResetApplicationData -> Orvane::onResetApplicationData",
        [=] { return connectedTo(setting, &S::sigResetApplicationData, window, &W::onResetApplicationData); });
    add("W4 OVSetting::sigStartInstallNewVersion -> handler 1 (Orvane::quitApp)",
        [=] { return connectedTo(setting, &S::sigStartInstallNewVersion, window, &W::quitApp); });
    // The window reacts through a handler of its own here, so the row watches the dialog. Hiding
    // it before the emission rules out that it was already open, and hiding it afterwards keeps it
    // from covering the result of W90, which looks at the same dialog.
    add("W5 OVSetting::sigShowUploadProgressDialog -> handler 2 (the dialog shows)", [=] {
        upload->hide();
        emit setting->sigShowUploadProgressDialog(QStringLiteral("NoSuchModel"), QStringLiteral("none"));
        const bool shown = upload->isVisible();
        upload->hide();
        return shown;
    });
    add("W6 OVSetting::sigSetIsPulvern183UpLoad -> handler 3 (OVUploadDialog::setIsPulvern183Upload)", [=] {
        return connectedTo(setting, &S::sigSetIsPulvern183UpLoad, upload, &OVUploadDialog::setIsPulvern183Upload);
    });
    add("W7 OVSetting::sigCloseUploadProgressDialog -> handler 4 (QDialog::close)",
        [=] { return connectedTo(setting, &S::sigCloseUploadProgressDialog, upload, &QDialog::close); });
    add("W8 OVSetting::sigShowDebuggerWindow -> Orvane::showDebuggerWindow",
        [=] { return connectedTo(setting, &S::sigShowDebuggerWindow, window, &W::showDebuggerWindow); });
    add("W9 OVSetting::sigPrintLog -> OVDebugger::onPrintLog",
        [=] { return connectedTo(setting, &S::sigPrintLog, debugger, &OVDebugger::onPrintLog); });
    add("W10 OVSetting::sigCreateProfile -> Orvane::onCreateProfile",
        [=] { return connectedTo(setting, &S::sigCreateProfile, window, &W::onCreateProfile); });
    add("W11 OVSetting::sigProfileAppIdentifierChanged -> Orvane::onProfileAppIdentifierChanged", [=] {
        return connectedTo(setting, &S::sigProfileAppIdentifierChanged, window, &W::onProfileAppIdentifierChanged);
    });
    add("W12 OVSetting::sigRenameProfile -> Orvane::onRenameProfile",
        [=] { return connectedTo(setting, &S::sigRenameProfile, window, &W::onRenameProfile); });
    // Goes the whole way instead of comparing slots: a profile is created and listed, the signal
    // is emitted, and the profile has to be missing from the manifest's list afterwards. The row
    // makes its own profile, so it does not use up one that other rows need.
    add("W13 OVSetting::sigRemoveProfile -> Orvane::onRemoveProfile (the profile goes)", [=] {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData made = store->createProfile(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
        // Looks the profile up again on each call, by its device and then by its name, so the same
        // lambda answers before and after the removal.
        const auto listed = [store, made] {
            for (const ProfileInformation &profile : store->getManifestProfileNameList().value(made.DeviceUUID)) {
                if (profile.profileName == made.profileName)
                    return true;
            }
            return false;
        };
        ProfileInformation information(made.profileName, made.profilePath, made.DeviceUUID, made.Name, QString(),
                                       made.DeviceSerialNumber);
        store->insertManifestProfileName(information);
        // If the profile had not been listed in the first place, its absence at the end would
        // prove nothing, so this case counts as a failure.
        if (!listed())
            return false;
        emit setting->sigRemoveProfile(information, false);
        return !listed();
    });
    add("W14 OVSetting::sigLoadPlugin -> Orvane::loadPlugin",
        [=] { return connectedTo(setting, &S::sigLoadPlugin, window, &W::loadPlugin); });
    // The handler replaces the texts it receives. The row sends index 3 with "a" and "b" and
    // expects the canvas to emit index 3 with the current device and serial number, so a plain
    // signal-to-signal connection would fail here.
    add("W15 OVSetting::sigComboxIdxChanged -> handler 5 (the canvas relays the shown device)", [=] {
        QSignalSpy relayed(canvas, &C::sigComboxIdxChanged);
        emit setting->sigComboxIdxChanged(3, QStringLiteral("a"), QStringLiteral("b"));
        return relayed.size() == 1
               && relayed.first()
                      == QVariantList{3, Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber()};
    });
    // Both objects belong to the store account and are fetched once for the rows that follow. They
    // are captured by value like the parts looked up at the top of the function.
    OVStore *store = window->storeAccount()->store();
    OVUser *user = window->storeAccount()->user();
    add("W16 OVStore::sigShowOrvane -> Orvane::showOrvane",
        [=] { return connectedTo(store, &OVStore::sigShowOrvane, window, &W::showOrvane); });
    add("W17 OVStore::sigLoadPlugin -> Orvane::loadPlugin",
        [=] { return connectedTo(store, &OVStore::sigLoadPlugin, window, &W::loadPlugin); });
    add("W18 OVStore::sigUninstallPlugin -> Orvane::uninstallPlugin",
        [=] { return connectedTo(store, &OVStore::sigUninstallPlugin, window, &W::uninstallPlugin); });
    add("W19 OVStore::sigLoadIconPack -> Orvane::loadIconPack",
        [=] { return connectedTo(store, &OVStore::sigLoadIconPack, window, &W::loadIconPack); });
    add("W20 OVStore::sigUninstallIconPack -> Orvane::uninstallIconPack",
        [=] { return connectedTo(store, &OVStore::sigUninstallIconPack, window, &W::uninstallIconPack); });
    add("W21 OVToolbarRightWidget::sigShowNotificationWidget -> OVNotificationWidget::showNotificationWidget", [=] {
        return connectedTo(toolbarRight, &OVToolbarRightWidget::sigShowNotificationWidget, notifications,
                           &OVNotificationWidget::showNotificationWidget);
    });
    add("W22 OVUser::sigLoadingMessageNotification -> OVNotificationWidget::loadingMessageNotification", [=] {
        return connectedTo(user, &OVUser::sigLoadingMessageNotification, notifications,
                           &OVNotificationWidget::loadingMessageNotification);
    });
    add("W24 OVUser::sigUpdateNotificationButtonState -> OVToolbarRightWidget::updateNotificationButtonState", [=] {
        return connectedTo(user, &OVUser::sigUpdateNotificationButtonState, toolbarRight,
                           &OVToolbarRightWidget::updateNotificationButtonState);
    });
    add("W23 OVNotificationWidget::sigClearUnreadMessageNotifications -> OVToolbarRightWidget::updateNotificationButtonState",
        [=] {
            return connectedTo(notifications, &OVNotificationWidget::sigClearUnreadMessageNotifications, toolbarRight,
                               &OVToolbarRightWidget::updateNotificationButtonState);
        });
    add("W25 OVToolbarRightWidget::sigShowdownloadprogressWidget -> OVDownloadProgressWidget::showDownloadProgressWidget",
        [=] {
            return connectedTo(toolbarRight, &OVToolbarRightWidget::sigShowdownloadprogressWidget, downloads,
                               &OVDownloadProgressWidget::showDownloadProgressWidget);
        });
    // The same signal of this server feeds both toolbars, the right one in W26 and the other in
    // W31. Each connection needs its own row, because either one could be lost while the other
    // keeps the signal connected.
    OVWebsocketServer *tokens = OVWebsocketServer::instance();
    add("W26 OVWebsocketServer::sigGetUserToken -> OVToolbarRightWidget::onGetUserToken", [=] {
        return connectedTo(tokens, &OVWebsocketServer::sigGetUserToken, toolbarRight, &OVToolbarRightWidget::onGetUserToken);
    });
    add("W27 OVUser::sigPrintLog -> OVDebugger::onPrintLog",
        [=] { return connectedTo(user, &OVUser::sigPrintLog, debugger, &OVDebugger::onPrintLog); });
    // The file is deliberately no valid bundle, so the row also shows that it is removed when the
    // installation cannot succeed. Closing it before the emission makes sure its content is
    // written out by the time the handler reads it.
    add("W28 OVUser::sigInstallBundle -> handler 6 (installed as a bundle, its file gone once that ended)", [=] {
        const QString bundle = TestEnvironment::instance().home() + "/wiring.ovbundle";
        QFile file(bundle);
        if (!file.open(QIODevice::WriteOnly) || file.write("no archive") <= 0)
            return false;
        file.close();
        emit user->sigInstallBundle(bundle);
        // qWaitFor() runs the event loop while it waits, which lets an installation that finishes
        // later do so. It returns as soon as the file is gone and gives up after 5000 ms, in which
        // case the row fails.
        const bool removed = QTest::qWaitFor([&] { return !QFile::exists(bundle); }, 5000);
        window->hide(); // an opened file shows the window
        return removed;
    });
    add("W31 OVWebsocketServer::sigGetUserToken -> OVToolbarWidget::onGetUserToken", [=] {
        return connectedTo(tokens, &OVWebsocketServer::sigGetUserToken, toolbar, &OVToolbarWidget::onGetUserToken);
    });
    add("W29 OVToolbarWidget::sigShowOrvaneStoreInterface -> Orvane::showStoreWindow",
        [=] { return connectedTo(toolbar, &OVToolbarWidget::sigShowOrvaneStoreInterface, window, &W::showStoreWindow); });
    add("W30 OVToolbarWidget::sigShowOrvaneSettingInterface -> Orvane::showSettingWindow", [=] {
        return connectedTo(toolbar, &OVToolbarWidget::sigShowOrvaneSettingInterface, window, &W::showSettingWindow);
    });
    add("W32 OVSetting::sigProfileItemPositionChanged -> OVDeviceProfileManageWidget::onAdjustProfileDisplaySequence",
        [=] { return connectedTo(setting, &S::sigProfileItemPositionChanged, panel, &P::onAdjustProfileDisplaySequence); });
    add("W33 OVDeviceProfileManageWidget::sigCreateProfile -> Orvane::onCreateProfile",
        [=] { return connectedTo(panel, &P::sigCreateProfile, window, &W::onCreateProfile); });
    // The order matters: the counting prompts are installed, the editor is set up for the current
    // device, and only then is one of that device's profiles offered for removal. The answer is
    // No, so the row checks the question and not a removal.
    add("W34 OVDeviceProfileManageWidget::sigRemoveProfile -> handler 7 (the editor asks first)", [=] {
        int asked = 0;
        setting->profileEditor()->setPrompts(std::make_unique<CountingPrompts>(&asked));
        setting->initEditProfileWidget(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
        const QList<ProfileInformation> profiles = OVProfileManager::instance()->getDeviceSerialNumberProfileNameList(
            Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
        if (profiles.isEmpty())
            return false;
        emit panel->sigRemoveProfile(profiles.first());
        // Puts the ordinary prompts back, because the counting ones write to a local variable of
        // this check that ends with it.
        setting->profileEditor()->setPrompts(std::make_unique<ProfilePanelPrompts>());
        return asked == 1;
    });
    add("W35 OVDeviceProfileManageWidget::sigSelectProfile -> Orvane::onSelectProfile",
        [=] { return connectedTo(panel, &P::sigSelectProfile, window, &W::onSelectProfile); });
    add("W36 OVDeviceProfileManageWidget::sigSelectProfileAndUpdatePage -> Orvane::onSelectProfileAndUpdatePage",
        [=] { return connectedTo(panel, &P::sigSelectProfileAndUpdatePage, window, &W::onSelectProfileAndUpdatePage); });
    // Two conditions are needed: the settings window has to be on screen, and within it the
    // profile editor has to be the page that shows. isVisibleTo() answers the second one relative
    // to the settings window.
    add("W37 OVDeviceProfileManageWidget::sigOpenEditProfileWidget -> OVSetting::openEditProfileWidget (shown)", [=] {
        setting->hide();
        emit panel->sigOpenEditProfileWidget();
        const bool shown = setting->isVisible() && setting->profileEditor()->isVisibleTo(setting);
        setting->hide();
        return shown;
    });
    add("W38 OVDeviceProfileManageWidget::sigRenameProfile -> Orvane::onRenameProfile",
        [=] { return connectedTo(panel, &P::sigRenameProfile, window, &W::onRenameProfile); });
    add("W39 OVDeviceProfileManageWidget::sigShareProfile -> OVSetting::shareProfile",
        [=] { return connectedTo(panel, &P::sigShareProfile, setting, &S::shareProfile); });
    add("W40 OVDeviceProfileManageWidget::sigUsbDeviceChanged -> Orvane::onUsbDeviceChanged",
        [=] { return connectedTo(panel, &P::sigUsbDeviceChanged, window, &W::onUsbDeviceChanged); });
    // A changed display name has to reach two places, the profile panel here and the device list
    // in W42. With one of the two connections missing, the same device would appear under
    // different names.
    add("W41 OVSetting::sigDeviceDisplayNameChanged -> OVDeviceProfileManageWidget::refreshDeviceDisplayName",
        [=] { return connectedTo(setting, &S::sigDeviceDisplayNameChanged, panel, &P::refreshDeviceDisplayName); });
    add("W42 OVSetting::sigDeviceDisplayNameChanged -> OVDeviceConnectListWidget::refreshDeviceDisplayName", [=] {
        return connectedTo(setting, &S::sigDeviceDisplayNameChanged, list,
                           &OVDeviceConnectListWidget::refreshDeviceDisplayName);
    });
    add("W43 OVSetting::sigForgetDeviceRequested -> OVDeviceProfileManageWidget::forgetDevice",
        [=] { return connectedTo(setting, &S::sigForgetDeviceRequested, panel, &P::forgetDevice); });
    add("W44 OVDeviceProfileManageWidget::sigHasMultipleDevicesChanged -> OVSetting::setHasMultipleRememberedDevices",
        [=] { return connectedTo(panel, &P::sigHasMultipleDevicesChanged, setting, &S::setHasMultipleRememberedDevices); });
    // The second half demands that a connection is absent. connectedTo() has to make one to find
    // that out and removes it again at once, so the direct path does not exist after the check
    // either.
    add("W45 OVDeviceConnectListWidget::sigSetCurrentDevice -> OVDeviceProfileManageWidget::setCurrentDisplayDevice", [=] {
        // The list goes through the panel's selector, never straight to the window.
        return connectedTo(list, &OVDeviceConnectListWidget::sigSetCurrentDevice, panel, &P::setCurrentDisplayDevice)
               && !connectedTo(list, &OVDeviceConnectListWidget::sigSetCurrentDevice, window, &W::onUsbDeviceChanged);
    });
    // Asks whether the list would be visible if the window were, so the row works without showing
    // the main window.
    add("W45 the device list is shown", [=] { return list->isVisibleTo(window); });
    add("W46 OVMultiActionConfigWidget::sigMultiActionConfigCompleted -> Orvane::showActionCanvasWidget", [=] {
        return connectedTo(editor, &OVMultiActionConfigWidget::sigMultiActionConfigCompleted, window,
                           &W::showActionCanvasWidget);
    });
    // Here the receiving end is itself a signal: the canvas passes the settings window's signal on
    // under its own name. connectedTo() treats such a pair just like a signal and a slot, as it
    // also does in W48, W100 and W108.
    add("W47 OVSetting::sigOSComboxIndexChanged -> OVActionCanvasWidget::sigOSComboxIndexChanged",
        [=] { return connectedTo(setting, &S::sigOSComboxIndexChanged, canvas, &C::sigOSComboxIndexChanged); });
    add("W48 OVActionCanvasWidget::sigUpdateKeycapSkinWidget -> OVSetting::sigUpdateKeycapSkinWidget",
        [=] { return connectedTo(canvas, &C::sigUpdateKeycapSkinWidget, setting, &S::sigUpdateKeycapSkinWidget); });
    add("W49 OVDeviceProfileManageWidget::sigSaveSettings -> OVActionCanvasWidget::sendSettingsToDevice",
        [=] { return connectedTo(panel, &P::sigSaveSettings, canvas, &C::sendSettingsToDevice); });
    // The title is emptied first, so the ending found afterwards has to come from this emission.
    // The device is never opened, and the text is compared at its end because the program's name
    // stands in front of it.
    add("W50 OVActionCanvasWidget::sigDeviceDisconnectNotification -> handler 8 (the title)", [=] {
        window->setWindowTitle(QString());
        OVDevice device{std::make_unique<RecordingDeviceBackend>()};
        emit canvas->sigDeviceDisconnectNotification(&device, QStringLiteral("wireless device lost"));
        return window->windowTitle().endsWith(
            LanguageUtilities::instance()->getTranslation("DeviceNotDetected", "未检测到设备！"));
    });
    add("W51 OVActionCanvasWidget::sigUpdateSettingBrightDisply -> OVSetting::updateDeviceBrightDisplay",
        [=] { return connectedTo(canvas, &C::sigUpdateSettingBrightDisply, setting, &S::updateDeviceBrightDisplay); });
    add("W52 OVActionCanvasWidget::sigDeviceDisconnected -> Orvane::onDeviceDisconnected",
        [=] { return connectedTo(canvas, &C::sigDeviceDisconnected, window, &W::onDeviceDisconnected); });
    add("W53 OVActionCanvasWidget::sigDeviceConnected -> Orvane::onDeviceConnected",
        [=] { return connectedTo(canvas, &C::sigDeviceConnected, window, &W::onDeviceConnected); });
    // A key has no connections to the panels until it is handed over, so the row hands one over
    // and then looks at the key's own signals: six lead to the window, four to the inspector and
    // four to the OBS actions. The emission has to run its receivers before it returns, or the
    // comparisons would come too early.
    add("W54 OVActionCanvasWidget::sigConnectActionCanvasLabelSignal -> the keys' openers and inspector", [=] {
        OVActionCanvasLabel key(nullptr, nullptr);
        emit canvas->sigConnectActionCanvasLabelSignal({&key});
        using K = OVActionCanvasLabel;
        return connectedTo(&key, &K::doubleClickedMultiAction, window, &W::showMultiActionConfigWidget)
               && connectedTo(&key, &K::doubleClickedKnobOperatingGroupAction, window,
                              &W::showKnobOperatingGroupActionConfigWidget)
               && connectedTo(&key, &K::sigDoubleClickedMultiActionLunBo, window, &W::showMultiActionConfigWidgetLunBo)
               && connectedTo(&key, &K::sigDoubleClickedMultiActionToggle, window, &W::showMultiActionConfigWidgetToggle)
               && connectedTo(&key, &K::sigDoubleClickedMultiActionWheel, window, &W::showMultiActionConfigWidgetnWheel)
               && connectedTo(&key, &K::sigDoubleClickedMultiActionTrigger, window,
                              &W::showMultiActionConfigWidgetTrigger)
               && connectedTo(&key, &K::sigShowActionPropertyInspectorWidget, inspector,
                              &OVPropertyInspectorWidget::showActionPropertyInspectorWidget)
               && connectedTo(&key, &K::sigShowSelectActionTipsWidget, inspector,
                              &OVPropertyInspectorWidget::showSelectActionTipsWidget)
               && connectedTo(&key, &K::sigShowAddActionTipsWidget, inspector,
                              &OVPropertyInspectorWidget::showAddActionTipsWidget)
               && connectedTo(&key, &K::tryToUpdateChoosingLabelPixmap, inspector,
                              &OVPropertyInspectorWidget::updatePropertyInspectorActionCanvasLabelPixmap)
               && connectedTo(&key, &K::sigKeyDownForPrivatePluginAction, obs, &OBSKeyActions::keyDown)
               && connectedTo(&key, &K::sigKeyUpForPrivatePluginAction, obs, &OBSKeyActions::keyUp)
               && connectedTo(&key, &K::sigWillAppearForPrivatePluginAction, obs, &OBSKeyActions::willAppear)
               && connectedTo(&key, &K::sigWillDisappearForPrivatePluginAction, obs, &OBSKeyActions::willDisappear);
    });
    // The swatch is wired by being handed over and then gets a real mouse click, so both the
    // swatch's own signal and the inspector's reaction are covered. The form is found by its
    // object name, and renaming it would make the row fail.
    add("W55 OVActionCanvasWidget::sigConnectActionLightKnobSignal -> the swatch shows its light form", [=] {
        OVLightKnoLabel swatch;
        emit canvas->sigConnectActionLightKnobSignal({&swatch});
        QTest::mouseClick(&swatch, Qt::LeftButton);
        auto *form = inspector->findChild<QWidget *>("lightForm");
        return form && form->isVisibleTo(inspector);
    });
    add("W56 OVActionCanvasWidget::sigConnectTouchbarWidgetSignal -> InspectorWiring::onConnectTouchbarWidgetSignal (the strip's forms show)", [=] {
        // A view without a strip hands over nothing; an item's Setting shows the item style form, a
        // strip dropping its items the add-action tip.
        emit canvas->sigConnectTouchbarWidgetSignal(nullptr);
        // Declared ahead of the strip and the item because both are given its address. Locals are
        // destroyed in reverse order, so the device is still there when the two are taken down.
        OVDevice device{std::make_unique<RecordingDeviceBackend>()};
        OVActionTouchBarWidget strip(&device, nullptr);
        emit canvas->sigConnectTouchbarWidgetSignal(&strip);
        OVActionCanvasLabel item(&device, nullptr);
        ActionData action;
        action.UUID = QStringLiteral("com.verrow.orvane.system.hotkey");
        item.setActionData(action, false);
        emit strip.sigTouchbarSettingShow(&item);
        auto *form = inspector->findChild<QWidget *>("touchbarStyleForm");
        // Remembered before the next emission changes the page. The row wants the form first shown
        // and then gone, and the null test comes first, so that in the final expression a missing
        // form ends the evaluation before it is used.
        const bool shown = form && form->isVisibleTo(inspector);
        emit strip.sigShowAddActionTipsWidget();
        return shown && !form->isVisibleTo(inspector);
    });
    add("W57 OVActionCanvasWidget::sigConnectTovrin75ShowWidgetWidgetSignal -> Orvane::onConnectTovrin75ShowWidgetSignal",
        [=] {
            return connectedTo(canvas, &C::sigConnectTovrin75ShowWidgetWidgetSignal, window,
                               &W::onConnectTovrin75ShowWidgetSignal);
        });
    add("W58 OVSetting::sigDisplayAngleChanged -> OVActionCanvasWidget::refreshAllDisplay",
        [=] { return connectedTo(setting, &S::sigDisplayAngleChanged, canvas, &C::refreshAllDisplay); });
    add("W59 OVSetting::sigFontStyleGlobalChanged -> OVActionCanvasWidget::updateAllAndDeviceDisplayWidget",
        [=] { return connectedTo(setting, &S::sigFontStyleGlobalChanged, canvas, &C::updateAllAndDeviceDisplayWidget); });
// The signal and slot names are used twice, as text for the row's name and as code for the check,
// so the two cannot drift apart. PLUGIN_ROW("W60", sigRegisterPlugin, onRegisterPlugin) is named
// "W60 OVPluginServer::sigRegisterPlugin -> OVActionCanvasWidget::onRegisterPlugin". The first
// argument has to be a string literal, since it is joined to the neighbouring literals, and an
// overloaded signal or slot would need qOverload in a row of its own.
#define PLUGIN_ROW(w, signal, slot)                                                                                    \
    add(QStringLiteral(w " OVPluginServer::" #signal " -> OVActionCanvasWidget::" #slot),                             \
        [=] { return connectedTo(server, &PS::signal, canvas, &C::slot); })
    PLUGIN_ROW("W60", sigRegisterPlugin, onRegisterPlugin);
    PLUGIN_ROW("W61", sigRegisterPropertyInspector, onRegisterPropertyInspector);
    PLUGIN_ROW("W62", sigSetTitle, onSetTitle);
    PLUGIN_ROW("W63", sigShowAcTop, onShowAcTop);
    PLUGIN_ROW("W64", sigExitAcTop, onExitAcTop);
    PLUGIN_ROW("W65", sigSetImage, onSetImage);
    PLUGIN_ROW("W66", sigShowAlert, onShowAlert);
    PLUGIN_ROW("W67", sigShowOk, onShowOk);
    PLUGIN_ROW("W68", sigGetSettings, onGetSettings);
    PLUGIN_ROW("W69", sigSetSettings, onSetSettings);
    PLUGIN_ROW("W70", sigGetGlobalSettings, onGetGlobalSettings);
    PLUGIN_ROW("W71", sigSetGlobalSettings, onSetGlobalSettings);
    PLUGIN_ROW("W72", sigSetState, onSetState);
    PLUGIN_ROW("W73", sigSwitchToProfile, onSwitchToProfile);
    PLUGIN_ROW("W74", sigSendToPropertyInspector, onSendToPropertyInspector);
    PLUGIN_ROW("W75", sigSendToPlugin, onSendToPlugin);
    PLUGIN_ROW("W76", sigSendToDevice, onSendToDevice);
    PLUGIN_ROW("W77", sigWebSendToDevice, onWebSendToDevice);
    PLUGIN_ROW("W78", sigWebConnectDevice, onWebConnectDevice);
    PLUGIN_ROW("W79", sigSetRGB, onSetRGB);
    PLUGIN_ROW("W80", sigRegisterWebRequiredCommand, onRegisterWebRequiredCommand);
    PLUGIN_ROW("W81", sigPluginTriggerKey, onPluginTriggerKey);
    PLUGIN_ROW("W82", sigSwitchFolderProfile, onSwitchFolderProfile);
    PLUGIN_ROW("W83", sigSwitchFromFolderProfile, onSwitchFromFolderProfile);
    // The slot is a separate argument because its name does not always follow from the signal's:
    // here and in the next row the two are spelled differently.
    PLUGIN_ROW("W84", sigTouchbarTofolder, onTouchbarFolderProfile);
    PLUGIN_ROW("W85", sigTouchbarFormfolder, onTouchbarFromFolderProfile);
    PLUGIN_ROW("W86", sigTouchbarEnterGatheringEvent, onTouchbarEnterGatheringEvent);
    PLUGIN_ROW("W87", sigSetBackGround, onSetBackGround);
    PLUGIN_ROW("W88", sigStopBackGround, onStopBackGround);
#undef PLUGIN_ROW
    add("W89 OVActionCanvasWidget::sigPrintLog -> OVDebugger::onPrintLog",
        [=] { return connectedTo(canvas, &C::sigPrintLog, debugger, &OVDebugger::onPrintLog); });
    // The second way to open the upload dialog, this time from the canvas and with a null first
    // argument, which the handler has to accept. As in W5, the dialog is hidden before and after
    // the emission.
    add("W90 OVActionCanvasWidget::sigShowUploadProgressDialog -> handler 9 (the dialog shows)", [=] {
        upload->hide();
        emit canvas->sigShowUploadProgressDialog(nullptr, 5);
        const bool shown = upload->isVisible();
        upload->hide();
        return shown;
    });
    add("W91 OVActionCanvasWidget::sigChangeDisplayDevice -> OVDeviceProfileManageWidget::changeDisplayDevice",
        [=] { return connectedTo(canvas, &C::sigChangeDisplayDevice, panel, &P::changeDisplayDevice); });
    // onSwitchProfile exists with and without a page number, so its address alone would be
    // ambiguous and qOverload picks the form with three texts. The settings window's signal has a
    // single form and needs no such choice.
    add("W92 OVSetting::sigSwitchProfile -> OVDeviceProfileManageWidget::onSwitchProfile", [=] {
        return connectedTo(setting, &S::sigSwitchProfile, panel,
                           qOverload<const QString &, const QString &, QString>(&P::onSwitchProfile));
    });
    add("W93 OVActionCanvasWidget::sigSwitchProfile -> OVDeviceProfileManageWidget::onSwitchProfile", [=] {
        return connectedTo(canvas, qOverload<const QString &, const QString &, QString>(&C::sigSwitchProfile), panel,
                           qOverload<const QString &, const QString &, QString>(&P::onSwitchProfile));
    });
    // The canvas overloads the signal as well, so both ends have to be chosen, each with the int
    // for the page. W93 checks the pair without it; connecting one of the two pairs does not
    // connect the other.
    add("W94 OVActionCanvasWidget::sigSwitchProfile (page) -> OVDeviceProfileManageWidget::onSwitchProfile", [=] {
        return connectedTo(canvas, qOverload<const QString &, const QString &, int, QString>(&C::sigSwitchProfile),
                           panel, qOverload<const QString &, const QString &, int, QString>(&P::onSwitchProfile));
    });
    add("W95 OVActionCanvasWidget::sigSwitchToDefaultProfile -> OVDeviceProfileManageWidget::onSwitchToDefaultProfile",
        [=] { return connectedTo(canvas, &C::sigSwitchToDefaultProfile, panel, &P::onSwitchToDefaultProfile); });
    add("W96 OVActionCanvasWidget::sigSwitchToPreviousProfile -> OVDeviceProfileManageWidget::onSwitchToPreviousProfile",
        [=] { return connectedTo(canvas, &C::sigSwitchToPreviousProfile, panel, &P::onSwitchToPreviousProfile); });
    add("W97 OVActionCanvasWidget::sigSwitchToNextProfile -> OVDeviceProfileManageWidget::onSwitchToNextProfile",
        [=] { return connectedTo(canvas, &C::sigSwitchToNextProfile, panel, &P::onSwitchToNextProfile); });
    add("W98 OVSetting::sigUpdateDeviceBrightnessDisplay -> OVActionCanvasWidget::onUpdateDeviceBrightnessDisplay", [=] {
        return connectedTo(setting, &S::sigUpdateDeviceBrightnessDisplay, canvas, &C::onUpdateDeviceBrightnessDisplay);
    });
    // Needs the same hand-over as W54, since this connection too is made for each key and not once
    // for the canvas. The key is a local object, and its connections vanish with it at the end of
    // the check.
    add("W99 OVActionCanvasLabel::sigAddMultiActionItem -> MultiActionOpener::addToRoutine", [=] {
        OVActionCanvasLabel key(nullptr, nullptr);
        emit canvas->sigConnectActionCanvasLabelSignal({&key});
        return connectedTo(&key, &OVActionCanvasLabel::sigAddMultiActionItem, opener, &MultiActionOpener::addToRoutine);
    });
    add("W100 OVPropertyInspectorWidget::sigDeleteMultiActionItemData -> OVMultiActionConfigWidget::sigDeleteMultiActionItemData",
        [=] {
            return connectedTo(inspector, &OVPropertyInspectorWidget::sigDeleteMultiActionItemData, editor,
                               &OVMultiActionConfigWidget::sigDeleteMultiActionItemData);
        });
    add("W101 OVMultiActionConfigWidget::sigMultiActionCurrentItemChanged -> OVPropertyInspectorWidget::onMultiActionCurrentItemChanged",
        [=] {
            return connectedTo(editor, &OVMultiActionConfigWidget::sigMultiActionCurrentItemChanged, inspector,
                               &OVPropertyInspectorWidget::onMultiActionCurrentItemChanged);
        });
    add("W102 OVPropertyInspectorWidget::sigMultiActionItemTitleChanged -> OVMultiActionConfigWidget::setMultiActionTitle",
        [=] {
            return connectedTo(inspector, &OVPropertyInspectorWidget::sigMultiActionItemTitleChanged, editor,
                               &OVMultiActionConfigWidget::setMultiActionTitle);
        });
    add("W103 OBSKeyActions::sigSetSettings -> OVActionCanvasWidget::onSetPrivatePluginActionSettings",
        [=] { return connectedTo(obs, &OBSKeyActions::sigSetSettings, canvas, &C::onSetPrivatePluginActionSettings); });
    add("W104 OBSKeyActions::sigSetState -> OVActionCanvasWidget::onSetState",
        [=] { return connectedTo(obs, &OBSKeyActions::sigSetState, canvas, &C::onSetState); });
    add("W105 OVPropertyInspectorWidget::sigPrintLog -> OVDebugger::onPrintLog",
        [=] { return connectedTo(inspector, &OVPropertyInspectorWidget::sigPrintLog, debugger, &OVDebugger::onPrintLog); });
    add("W106 OVActionPropertyInspectorLabel::sigShowOrvaneIconLibrary -> Orvane::showIconLibraryWindow", [=] {
        return connectedTo(preview, &OVActionPropertyInspectorLabel::sigShowOrvaneIconLibrary, window,
                           &W::showIconLibraryWindow);
    });
    add("W107 OVActionPropertyInspectorLabel::sigScreenshotCompleted -> Orvane::showOrvane", [=] {
        return connectedTo(preview, &OVActionPropertyInspectorLabel::sigScreenshotCompleted, window, &W::showOrvane);
    });
    // Checks a setting rather than a connection: the option is ticked in one window and read
    // through the preview in the inspector. The other option is required to be off, so a mix-up of
    // the two boxes would show. The box stays ticked after the row.
    add("W107 the capture options are the settings window's Screenshot boxes", [=] {
        // Ticked in the settings window, the capture sub-menu shows the option ticked.
        setting->roundedCornersBox()->setChecked(true);
        preview->setActionCanvasLabel(nullptr);
        return preview->captureOptions().roundedCorners && !preview->captureOptions().circular;
    });
    add("W108 OVActionCanvasWidget::sigControllerChanged -> OVSearchWidget::sigOnclickController",
        [=] { return connectedTo(canvas, &C::sigControllerChanged, search, &OVSearchWidget::sigOnclickController); });
    add("W109 OVActionCanvasWidget::sigSibrowProChangeControl -> Orvane::SibrowProChangeControl",
        [=] { return connectedTo(canvas, &C::sigSibrowProChangeControl, window, &W::SibrowProChangeControl); });
    add("W110 OVActionTreeWidget::sigUpdateOrvaneStoreDownloadedData -> Orvane::onUninstallUpdateOrvaneStoreDownloadedData",
        [=] {
            return connectedTo(library, &OVActionTreeWidget::sigUpdateOrvaneStoreDownloadedData, window,
                               &W::onUninstallUpdateOrvaneStoreDownloadedData);
        });
    // Puts a temporary key on the inspector's preview, runs the given emission and reports whether
    // the preview has dropped the key. The rows below copy this lambda into their own capture,
    // because it is local to buildRows() and they run later.
    const auto inspectorLetsGo = [=](const std::function<void()> &emitter) {
        OVActionCanvasLabel key(nullptr, nullptr);
        preview->setActionCanvasLabel(&key);
        emitter();
        return preview->getActionCanvasLabel() == nullptr;
    };
    add("W111 OVActionTreeWidget::sigInstallPlugin -> handler 11 (the inspector lets go of its key)", [=] {
        return inspectorLetsGo([=] { emit library->sigInstallPlugin(QStringLiteral("a.ovPlugin"), QStringLiteral("/p")); });
    });
    add("W112 OVActionTreeWidget::sigClickUninstallPlugin -> Orvane::uninstallPlugin",
        [=] { return connectedTo(library, &OVActionTreeWidget::sigClickUninstallPlugin, window, &W::uninstallPlugin); });
    add("W113 OVActionTreeWidget::sigUninstallPlugin -> handler 12 (the inspector lets go of its key)", [=] {
        return inspectorLetsGo(
            [=] { emit library->sigUninstallPlugin(QStringLiteral("a.ovPlugin"), QStringLiteral("/p"), false); });
    });
    // Something is stored first, so that there is a value to lose. The third argument is true here
    // and false in the row above, and reading the value back has to give an invalid result.
    add("W113 handler 12: the uninstalled plugin's global settings go", [=] {
        const QString plugin = QStringLiteral("com.example.wiring.ovPlugin");
        OVGlobalSettingsManager::writeData(plugin, QStringLiteral("{\"kept\":1}"));
        emit library->sigUninstallPlugin(plugin, QStringLiteral("/p"), true);
        return !OVGlobalSettingsManager::readData(plugin).isValid();
    });
    add("W114 OVSearchWidget::sigCancelSearch -> OVActionTreeWidget::onCancelSearch",
        [=] { return connectedTo(search, &OVSearchWidget::sigCancelSearch, library, &OVActionTreeWidget::onCancelSearch); });
    add("W115 OVSearchWidget::sigSearchContentChanged -> OVActionTreeWidget::onSearchContentChanged", [=] {
        return connectedTo(search, &OVSearchWidget::sigSearchContentChanged, library,
                           &OVActionTreeWidget::onSearchContentChanged);
    });
    // Two values are sent because one alone could happen to be the library's current controller
    // already. Following both "Knob" and "Keypad" proves the connection, and the library is left
    // on "Keypad".
    add("W116 OVSearchWidget::sigControllerChanged -> handler 13 (the library takes the controller)", [=] {
        emit search->sigControllerChanged(QStringLiteral("Knob"));
        const bool knob = library->getCurrentController() == QLatin1String("Knob");
        emit search->sigControllerChanged(QStringLiteral("Keypad"));
        return knob && library->getCurrentController() == QLatin1String("Keypad");
    });
    add("W117 OVStore::sigShowRedownloadedPlugin -> OVActionTreeWidget::requestShowPlugin", [=] {
        return connectedTo(store, &OVStore::sigShowRedownloadedPlugin, library, &OVActionTreeWidget::requestShowPlugin);
    });
    add("W118 OVSetting::sigUpdateActionList -> OVActionTreeWidget::onUpdateActionList",
        [=] { return connectedTo(setting, &S::sigUpdateActionList, library, &OVActionTreeWidget::onUpdateActionList); });
    // The canvas has to repeat each result with its own value. Sending true and then false
    // distinguishes this from a relay that emits a constant, and the spy keeps the two in the
    // order they were sent.
    add("OVActionTreeWidget::sigPluginDragResult -> OVActionCanvasWidget::sigPluginDragResult (the dial pod's panel)", [=] {
        QSignalSpy relayed(canvas, &C::sigPluginDragResult);
        emit library->sigPluginDragResult(true);
        emit library->sigPluginDragResult(false);
        return relayed.size() == 2 && relayed.at(0).at(0).toBool() && !relayed.at(1).at(0).toBool();
    });
    // A check box reports a change only when its state really changes, so the row goes through
    // both states instead of setting one. The stored value is read between the two steps, and the
    // option is left switched on.
    add("W119 touch-slide box stateChanged -> handler 14 (stored)", [=] {
        setting->touchSlideBox()->setChecked(false);
        const bool off = !Utilities::isTouchSlide();
        setting->touchSlideBox()->setChecked(true);
        return off && Utilities::isTouchSlide();
    });
    // The same two steps as for the slide option, but read from a different stored value, so a
    // handler that writes to the wrong one of the two would be caught.
    add("W120 touch-click box stateChanged -> handler 15 (stored)", [=] {
        setting->touchClickBox()->setChecked(false);
        const bool off = !Utilities::isTouchClick();
        setting->touchClickBox()->setChecked(true);
        return off && Utilities::isTouchClick();
    });
    // The account does not know the canvas, so the window passes the pack on and the canvas
    // repeats it as its own signal. The spy checks that both texts arrive in their original order.
    add("W121 OVUser::sigAddKeyPadPack -> handler 16 (the canvas relays it)", [=] {
        QSignalSpy relayed(canvas, &C::sigAddKeyPadPack);
        emit user->sigAddKeyPadPack(QStringLiteral("Red.OVcap"), QStringLiteral("Red"));
        return relayed.size() == 1 && relayed.first() == QVariantList{"Red.OVcap", "Red"};
    });
    add("W122 OVUser::sigAddKeycapSkin -> handler 17 (the settings window relays it)", [=] {
        struct Quiet : SettingPrompts
        {
            // Empty on purpose: the skin may be refused for the current device, and the refusal
            // would otherwise open a message box. The row is about the relay and needs no answer
            // from the box.
            void critical(QWidget *, const QString &, const QString &) override {}
        };
        setting->setPrompts(std::make_unique<Quiet>());
        QSignalSpy relayed(setting, &S::sigAddKeycapSkin);
        emit user->sigAddKeycapSkin(QStringLiteral("Green"), QStringLiteral("Green skin"));
        return relayed.size() == 1 && relayed.first() == QVariantList{"Green", "Green skin"};
    });
    // Asks for a hook that is installed for the whole program and not for a connection between two
    // objects, so the lambda captures nothing.
    add("a routine's press asks the safe-hotkey check", [] { return RoutineStartCheck::isInstalled(); });

    // The window's own relays beside the table.
    add("OVActionCanvasWidget::sigDeviceWidgetDropped -> the settings window follows the canvas", [=] {
        OVDevice device{std::make_unique<RecordingDeviceBackend>()};
        // Gives the settings window a device the canvas does not show. When the canvas then
        // reports its device widget dropped, the settings window has to move away from this one,
        // which matters because the device lives no longer than the check.
        setting->setCurrentDevice(&device);
        emit canvas->sigDeviceWidgetDropped();
        return setting->currentDevice() != &device;
    });
    add("OVSetting::sigVirtualDeviceListed -> OVDeviceProfileManageWidget::setVirtualDeviceListed",
        [=] { return connectedTo(setting, &S::sigVirtualDeviceListed, panel, &P::setVirtualDeviceListed); });
    add("OVSetting::sigHotKeyToVirtualOrvane -> OVActionCanvasWidget::toggleVirtualOrvane",
        [=] { return connectedTo(setting, &S::sigHotKeyToVirtualOrvane, canvas, &C::toggleVirtualOrvane); });
    // The sender is a singleton that does not belong to the window, so the connection has to be
    // made by the window for itself; nothing in the manager would point to its absence.
    add("OVProfileManager::sigImportProfile -> Orvane::onImportProfile", [=] {
        return connectedTo(OVProfileManager::instance(), &OVProfileManager::sigImportProfile, window, &W::onImportProfile);
    });
    add("OVProfileManager::sigImportProfileListed -> Orvane::onImportProfileListed", [=] {
        return connectedTo(OVProfileManager::instance(), &OVProfileManager::sigImportProfileListed, window,
                           &W::onImportProfileListed);
    });
    // Sender and receiver are the same object here, which the comparison handles like two
    // different ones. The manager is fetched inside the lambda, so nothing has to be captured.
    add("OVProfileManager::sigImportProfile_CurrentDev -> OVProfileManager::onImportProfile_CurrentDev", [] {
        OVProfileManager *store = OVProfileManager::instance();
        return connectedTo(store, &OVProfileManager::sigImportProfile_CurrentDev, store,
                           &OVProfileManager::onImportProfile_CurrentDev);
    });
}

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included below, after the class definition; without it the program would not link.
ORVANE_TEST_MAIN(TestMainWindowWiring)
#include "tst_mainwindowwiring.moc"
