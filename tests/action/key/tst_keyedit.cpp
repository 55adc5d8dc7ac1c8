/*
 * Drives the keys of a device page as a user would, with drag, drop and mouse events, menu choices
 * and copy and paste, then compares what the profile manifest holds, what the recording backend
 * was handed and which prompts came up. A case stores actions through create or onInsertActions,
 * brings them onto the keys with load, and sends its events through enter and drop. The page is
 * rebuilt for each case, while the prompts object stays installed and is reset in place. The
 * question flags, the clipboard and CurrentCopyDevice are shared by the whole process, so a case
 * that relies on one sets it first or has init do it.
 */
#include "keyactionarchive.h"
#include "keycopylist.h"
#include "keypage.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QMimeData>
#include <QUuid>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidgetAction>
#include <QUrl>

namespace {
// Ends in a dot, so a suffix such as "system.hotkey" can be appended directly to give the full
// identifier that the manifest stores.
const QString prefix = QStringLiteral("com.verrow.orvane.");

// Answers the key's questions from a script and counts them.
class ScriptedPrompts : public KeyPrompts
{
public:
    // Filled as {confirmed, ask no more}. The same answer is given to every question until a case
    // sets another one.
    Answer answer;
    // Counts up over the whole case and is not reset by a new answer, so an unchanged count after
    // a second step means that no further question came.
    int asked = 0;
    // Holds the message texts in order; the titles are dropped.
    QStringList told;
    Answer ask(Question) override
    {
        // The kind of question is ignored, so replace and delete questions add to one count.
        ++asked;
        return answer;
    }
    void tell(const QString &, const QString &text) override { told.append(text); }
    // The menu's entries as shown ("~" before a greyed one, "-" for a separator); the entry named
    // choose is run.
    QStringList entries;
    // Matched against the start of the shown text, because an entry such as "Copy        Ctrl+C"
    // carries its shortcut too. While it is empty nothing is run, and it stays set for later menus
    // until changed.
    QString choose;
    void openMenu(QMenu &menu, const QPoint &) override
    {
        // Cleared at each opening, so the list describes the last menu shown and stays empty when
        // none was opened.
        entries.clear();
        for (QAction *entry : menu.actions()) {
            // A row may be a widget action that draws its text in a QLabel. The label's text is
            // then what the user reads, so it is preferred to the action's own text.
            const auto *widget = qobject_cast<QWidgetAction *>(entry);
            const auto *label = widget ? qobject_cast<QLabel *>(widget->defaultWidget()) : nullptr;
            const QString text = label ? label->text() : entry->text();
            // A separator is recorded as "-" whatever its enabled state; the "~" is put before
            // other greyed entries, so "~Delete" would be a Delete that cannot be chosen.
            entries.append(entry->isSeparator() ? QStringLiteral("-") : (entry->isEnabled() ? "" : "~") + text);
            // The entry is triggered inside the loop, so directly connected slots have run before
            // showMenu returns and a case can check the result at once. A greyed entry is recorded
            // but not run, as in a real menu.
            if (!choose.isEmpty() && text.startsWith(choose) && entry->isEnabled())
                entry->trigger();
        }
    }
};

// What the action library puts in a drag of one of its rows.
std::unique_ptr<QMimeData> libraryDrag(const QString &uuid, const QJsonArray &controllers = {})
{
    // The caller owns the data and must keep it until the last enter or drop, since the events
    // carry a bare pointer to it.
    auto data = std::make_unique<QMimeData>();
    // A library row is marked by its object name and carries its payload in a dynamic property. A
    // dragged key is marked by the text "ovActionCanvasLabel" instead, which is how the two kinds
    // of drag built here differ.
    data->setObjectName("ovAction");
    // The name is the part after the last dot: "com.verrow.orvane.page.next" gives "next". The
    // "fromLibrary" setting is the drag's sole setting, so any other setting found on the key
    // later came from elsewhere.
    data->setProperty("ovActionData", QJsonObject{{"UUID", uuid},
                                                  {"Name", uuid.section('.', -1)},
                                                  {"Controllers", controllers},
                                                  {"Settings", QJsonObject{{"fromLibrary", true}}},
                                                  {"States", QJsonArray{QJsonObject{{"Image", "x.png"}}}}});
    return data;
}

// Sends the enter event straight to the key, with no pointer or window system involved, and
// returns whether the drag was taken. sendEvent is synchronous, so the key's reaction is complete
// on return.
bool enter(OVActionCanvasLabel *key, QMimeData *data)
{
    // Copy and move are both offered, as either can be the outcome of a drag, and the point lies
    // just inside the key's corner.
    QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key, &event);
    // Drag and drop events start out ignored, so true here means that a handler accepted the
    // event.
    return event.isAccepted();
}

// Returns whether the drop was accepted, which is not the same as a changed key: a drop whose
// replace question is declined still returns true. Cases therefore read the manifest as well.
bool drop(OVActionCanvasLabel *key, QMimeData *data)
{
    QDropEvent event(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key, &event);
    return event.isAccepted();
}
}

// The device view a key's menu needs: the device's owner, and the window's copy list installed.
class ViewStandIn : public QObject
{
    Q_OBJECT
public:
    // Being invokable makes it reachable by name through the meta-object, for a caller that knows
    // the view just as a QObject. Here it does nothing.
    Q_INVOKABLE void resetActionCanvasLabelClickState() {}
    // Both pointers are borrowed. The cases declare the list before the view, so the view is
    // destroyed first and the installed list is still alive when it is withdrawn.
    ViewStandIn(OVDevice *device, QList<QMimeData *> *list)
        : m_device(device)
    {
        setProperty("ledBrightness", 50);
        // Makes this object the device's parent, which is where the device's owner is looked up.
        // It also gives QObject ownership of the device for the time being, which the destructor
        // has to undo.
        m_device->setParent(this);
        KeyCopyList::install(list);
    }
    ~ViewStandIn() override
    {
        // The list is a local of the case, so its pointer must not stay installed after the case
        // returns.
        KeyCopyList::install(nullptr);
        // The device belongs to the page. QObject's destructor deletes the children still
        // attached, and it runs after this body, so detaching here keeps the device alive.
        m_device->setParent(nullptr);
    }

private:
    OVDevice *m_device;
};

// Drags, drops and deletions on the keys of a recording device over a real profile: what the
// profile file holds afterwards, what the device was handed and which questions were asked.
class TestKeyEdit : public QObject
{
    Q_OBJECT

private:
    // Replaced by init before each case and data row, so a key, device or backend pointer must not
    // be kept from one case to the next.
    std::unique_ptr<KeyPage> m_page;
    // Installed by address for the whole run, so it is reset by assignment; putting another object
    // in its place would leave the installed pointer behind.
    ScriptedPrompts m_prompts;

    // Column 0, row 0, stored in the manifest under "0,0". The key is looked up at each call, so
    // it belongs to the current page.
    OVActionCanvasLabel *key() const { return m_page->key(0, 0); }
    // Starts the profile over with one action on the first key and returns that key, or null when
    // the profile could not be made. Callers wrap the call in QVERIFY so that a failed setup stops
    // the case before the key is used.
    OVActionCanvasLabel *place(const QString &uuid, const QJsonObject &settings = {})
    {
        const QJsonObject stored{{"UUID", uuid}, {"Settings", settings}, {"State", 0}, {"States", QJsonArray{QJsonObject{}}}};
        if (!m_page->create(QJsonObject{{"0,0", stored}}))
            return nullptr;
        // create takes the stored actions and load then brings them onto the keys, so the key has
        // its action when it is returned.
        m_page->load();
        return key();
    }

private slots:
    void initTestCase()
    {
        // Comes before the model and the plugins are loaded, so that whatever they start already
        // sees the value.
        qputenv("ORVANE_PLUGIN_PORT", "0");
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        // From here on questions are answered by the script. With nothing installed, a prompt
        // would open a real box, as noticeDoesNotBlock shows.
        KeyPrompts::install(&m_prompts);
    }

    // Withdraws the pointer while m_prompts still exists, since it is a member and goes with this
    // object.
    void cleanupTestCase() { KeyPrompts::install(nullptr); }

    // A key's notice (the one-page refusal among them) leaves the program usable while it shows.
    void noticeDoesNotBlock()
    {
        // Takes the script away, so current() gives the program's own prompts and tell opens a
        // real message box.
        KeyPrompts::install(nullptr);
        // A failing QVERIFY returns from the function at once. The guard puts the script back on
        // that way out too, so the cases that follow do not meet real boxes.
        const auto restore = qScopeGuard([this] { KeyPrompts::install(&m_prompts); });
        KeyPrompts::current().tell(QStringLiteral("Tips"), QStringLiteral("only one page"));
        QMessageBox *shown = nullptr;
        // tell hands back no box, so it is searched for among the top-level windows by its text
        // and visibility.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->text() == QLatin1String("only one page") && box->isVisible())
                shown = box;
        }
        QVERIFY(shown);
        QVERIFY(!shown->isModal());
        // isModal speaks for this box alone; this also rules out any other modal widget that would
        // block the windows.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Nobody keeps a pointer to the box, so it has to delete itself once it is closed.
        QVERIFY(shown->testAttribute(Qt::WA_DeleteOnClose));
        // With delete-on-close set, the box is gone soon after this, so the pointer must not be
        // used again.
        shown->close();
    }

    // Qt Test runs this before each case and before each row of a data-driven case, so rows do not
    // inherit one another's keys or counts.
    void init()
    {
        m_page = std::make_unique<KeyPage>();
        // Begins with no actions. A case that needs some calls create again or inserts them into
        // this profile.
        QVERIFY(m_page->create({}));
        // Clears the answer, both records and the menu choice in one step while keeping the
        // installed address valid.
        m_prompts = ScriptedPrompts();
        // Both flags are global to the process and some cases turn them off, directly or through
        // an "ask no more" answer. Without this reset, a later case that expects a question would
        // depend on the order of the run.
        Utilities::setShowQueryDeleteActionDialogFlag(true);
        Utilities::setShowQueryReplaceActionDialogFlag(true);
    }

    void libraryDragIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QJsonArray>("controllers");
        QTest::addColumn<QString>("keyKind");
        QTest::addColumn<bool>("taken");
        // "told" separates the two kinds of refusal: a key of the wrong kind refuses silently,
        // while a page action in a one-page scene gives its reason.
        QTest::addColumn<bool>("told");
        // An empty list of controllers counts as a plain key action: this row is taken on a
        // "Keypad", and the next, with the same list, is refused on a "Knob".
        QTest::newRow("no controllers on a key") << prefix + "system.hotkey" << QJsonArray() << "Keypad" << true << false;
        QTest::newRow("no controllers on a knob") << prefix + "system.hotkey" << QJsonArray() << "Knob" << false << false;
        QTest::newRow("knob action on a knob") << prefix + "system.volume" << QJsonArray{"Knob"} << "Knob" << true << false;
        QTest::newRow("knob-only action on a key") << prefix + "system.volume" << QJsonArray{"Knob"} << "Keypad" << false
                                                  << false;
        // The key is of the right kind here, so the refusal comes from the scene having a single
        // page.
        QTest::newRow("next page with one page") << prefix + "page.next" << QJsonArray() << "Keypad" << false << true;
        QTest::newRow("page change with one page") << prefix + "page.change" << QJsonArray() << "Keypad" << false << true;
    }

    void libraryDragIsTakenOrRefused()
    {
        QFETCH(QString, uuid);
        QFETCH(QJsonArray, controllers);
        QFETCH(QString, keyKind);
        QFETCH(bool, taken);
        QFETCH(bool, told);
        // Sets the kind on the widget directly, which spares a stored action for each kind.
        key()->setController(keyKind);
        const auto data = libraryDrag(uuid, controllers);
        QCOMPARE(enter(key(), data.get()), taken);
        // The count is checked for the silent rows as well, so a message for a merely unsuitable
        // key would fail them.
        QCOMPARE(m_prompts.told.size(), told ? 1 : 0);
    }

    // One drag of "Next page" over several keys of a one-page scene is told once; the next drag
    // is told again.
    void oneRefusalIsToldOncePerDrag()
    {
        const QList<OVActionCanvasLabel *> keys{m_page->key(0, 0), m_page->key(1, 0), m_page->key(2, 0)};
        for (OVActionCanvasLabel *key : keys)
            QVERIFY(key);
        const auto first = libraryDrag(prefix + "page.next");
        // Two enters on each of three keys make six refusals but one message, so what is
        // remembered is the drag and not the key.
        for (OVActionCanvasLabel *key : keys) {
            QVERIFY(!enter(key, first.get()));
            QVERIFY(!enter(key, first.get()));
        }
        QCOMPARE(m_prompts.told.size(), 1);
        // The first drag's data is still alive here, so the two objects cannot share an address
        // and the second is certain to be a different one. Its message takes the count from 1 to
        // 2.
        const auto second = libraryDrag(prefix + "page.next");
        QVERIFY(!enter(keys.first(), second.get()));
        QCOMPARE(m_prompts.told.size(), 2);
    }

    // The escapes a file drag may carry: only the listed ones are undone, "%25" only once.
    void fileDragFindsThePath_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("taken");
        // "%23" stands for "#", so the dragged "a%23b" is looked up as "a#b", the file that
        // exists.
        QTest::newRow("hash escaped") << "a#b" << "a%23b" << true;
        // The lookup is for a file literally named "a%20b", while the file is "a b". The row
        // stands before the one that creates the literal name because the case does not clear the
        // folder, and with that file present the drag would be taken.
        QTest::newRow("space escaped is not undone") << "a b" << "a%20b" << false;
        QTest::newRow("literal %20 in the name") << "a%20b" << "a%20b" << true;
        // "%25" becomes "%", which turns "c%2523" into "c%23". A second pass would make it "c#", a
        // file that does not exist, and the drag would be refused.
        QTest::newRow("percent then 23 stays %23") << "c%23" << "c%2523" << true;
        QTest::newRow("missing file") << "present" << "absent" << false;
    }

    void fileDragFindsThePath()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, dragged);
        QFETCH(bool, taken);
        const QString folder = TestEnvironment::instance().home() + "/drops";
        QDir().mkpath(folder);
        // An empty file is enough, as what decides is whether the path exists.
        QFile file(folder + "/" + fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QMimeData data;
        // The address is joined by hand and sent as text, because QUrl would apply its own
        // escaping and the row's spelling would not reach the key unchanged.
        data.setText("file://" + folder + "/" + dragged);
        QCOMPARE(enter(key(), &data), taken);
        // The same drag on a knob is refused whatever the row expects, so an existing file is not
        // enough without the right kind of key.
        key()->setController("Knob");
        QVERIFY(!enter(key(), &data));
    }

    // A file manager's uri-list: what the key becomes for each kind of item, or that it refuses.
    void fileDropBecomesAnOpenAction_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title"); // empty: the drag is refused
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("iconSaved");
        // The file on disk is "photo é 2.txt"; the key's title is the name without its extension.
        QTest::newRow("file named with a space and é") << "file" << "photo é 2" << false << true;
        QTest::newRow("folder") << "folder" << "My Folder" << false << true;
        // The title comes from the entry's Name line. The file itself is called
        // pixelviewer.desktop, so a title taken from the file name would not match.
        QTest::newRow("desktop application") << "application" << "Pixel Viewer" << false << true;
        // The "link" column is compared with the stored "isCmd", and it is set for this item
        // alone. No icon is saved for it, and the key gets the stock launch picture.
        QTest::newRow("dangling link, no icon") << "link" << "gone" << true << false;
        // Both items would be taken on their own; it is their number that makes the key refuse, as
        // one key holds one path.
        QTest::newRow("several files") << "several" << QString() << false << false;
        QTest::newRow("web address") << "web" << QString() << false << false;
    }

    void fileDropBecomesAnOpenAction()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(bool, link);
        QFETCH(bool, iconSaved);
        const QString folder = TestEnvironment::instance().home() + "/dropped items";
        QVERIFY(QDir().mkpath(folder + "/My Folder"));
        QFile(folder + "/photo é 2.txt").open(QIODevice::WriteOnly);
        // One solid colour lets a single pixel prove later that the saved icon was made from this
        // picture.
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder + "/viewer.png"));
        const QString applications = TestEnvironment::instance().home() + "/.local/share/applications";
        QVERIFY(QDir().mkpath(applications));
        QFile entry(applications + "/pixelviewer.desktop");
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // The icon is given as an absolute path, so finding it does not depend on the icon theme
        // of the machine.
        entry.write("[Desktop Entry]\nType=Application\nName=Pixel Viewer\nExec=true\nIcon=" + folder.toUtf8()
                    + "/viewer.png\n");
        entry.close();
        // QFile::link fails when the name is taken, and an earlier row may have left its link
        // here. Removing it acts on the link itself, so it works although the target is missing.
        QFile::remove(folder + "/gone");
        // Nothing creates the target, so the link dangles.
        QVERIFY(QFile::link(folder + "/missing target", folder + "/gone"));
        // The drags for all items are built in each run and the row picks one by name, which keeps
        // the set-up the same for every row.
        const QHash<QString, QList<QUrl>> drags{
            {"file", {QUrl::fromLocalFile(folder + "/photo é 2.txt")}},
            {"folder", {QUrl::fromLocalFile(folder + "/My Folder")}},
            {"application", {QUrl::fromLocalFile(applications + "/pixelviewer.desktop")}},
            {"link", {QUrl::fromLocalFile(folder + "/gone")}},
            {"several", {QUrl::fromLocalFile(folder + "/photo é 2.txt"), QUrl::fromLocalFile(folder + "/My Folder")}},
            {"web", {QUrl("https://example.org/a.txt")}}};
        QMimeData data;
        data.setUrls(drags.value(item));
        // An empty title in the row stands for a refused drag, and the case ends there, as no drop
        // would follow.
        QCOMPARE(enter(key(), &data), !title.isEmpty());
        if (title.isEmpty())
            return;
        // Emptied after the enter, so the records looked for at the end can have come from the
        // drop alone.
        m_page->backend()->clear();
        QVERIFY(drop(key(), &data));
        const QJsonObject stored = m_page->actionOnDisk("0,0");
        QCOMPARE(stored.value("UUID").toString(), prefix + "system.open");
        // A UUID written without braces has 36 characters: 32 hexadecimal digits and 4 hyphens.
        QCOMPARE(stored.value("ActionID").toString().size(), 36);
        const QJsonObject state = stored.value("States").toArray().at(0).toObject();
        QCOMPARE(state.value("Title").toString(), title);
        QCOMPARE(state.value("TitleAlignment").toString(), QStringLiteral("bottom"));
        const QJsonObject settings = stored.value("Settings").toObject();
        // The stored path is the plain local one, with spaces and "é" as they are on disk and not
        // as an escaped address.
        QCOMPARE(settings.value("path").toString(), data.urls().first().toLocalFile());
        QCOMPARE(settings.value("isCmd").toBool(), link);
        const QString image = state.value("Image").toString();
        if (!iconSaved) {
            // This is the name of a built-in picture. In the other rows the stored name is that of
            // a file in the profile's Images folder.
            QCOMPARE(image, QStringLiteral("Images/btn_launch"));
        } else {
            const QImage icon(m_page->profile().profilePath + "/Images/" + image);
            // QImage is null when the file is missing or unreadable, so this covers both the
            // stored name and the written file.
            QVERIFY2(!icon.isNull(), qPrintable(image));
            QVERIFY(image.endsWith(".png"));
            // The colour is known for the application alone. The file and folder icons can differ
            // between machines, so for them a readable PNG is enough.
            if (item == "application")
                QCOMPARE(icon.pixelColor(icon.width() / 2, icon.height() / 2), QColor(Qt::red));
        }
        QVERIFY(!m_page->backend()->records().isEmpty());
    }

    // A file dropped on a key with an action asks first and keeps the old action's pictures.
    void fileDropReplacesAfterTheQuestion()
    {
        QVERIFY(place(prefix + "system.website", {{"path", "https://example.org"}}));
        const QString file = TestEnvironment::instance().home() + "/notes.txt";
        QFile(file).open(QIODevice::WriteOnly);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        m_prompts.answer = {false, false};
        // The enter is accepted although the key is occupied: the question belongs to the drop,
        // and hovering does not raise it.
        QVERIFY(enter(key(), &data));
        QVERIFY(drop(key(), &data));
        QCOMPARE(m_prompts.asked, 1);
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "system.website");
        // The declined drop has ended that drag, so the second attempt begins with an enter of its
        // own.
        m_prompts.answer = {true, false};
        QVERIFY(enter(key(), &data));
        QVERIFY(drop(key(), &data));
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "system.open");
        QCOMPARE(m_page->actionOnDisk("0,0").value("Settings").toObject().value("path").toString(), file);
    }

    void keyDragNeedsTheSameKind()
    {
        OVActionCanvasLabel *knob = m_page->key(1, 0);
        knob->setController("Knob");
        // Allocated with new because it is given to the source key as a child and deleted along
        // with it. The parent also tells the target which key the drag started from.
        auto *moved = new QMimeData;
        moved->setParent(m_page->key(2, 0));
        moved->setText("ovActionCanvasLabel");
        QVERIFY(enter(key(), moved));
        // Taking the drag also gives the data this object name, which the case had not set itself.
        QCOMPARE(moved->objectName(), QStringLiteral("ovActionCanvasLabel"));
        // The data is unchanged from the accepted enter. What differs is the target, a knob, while
        // the source is a plain key.
        QVERIFY(!enter(knob, moved));
        // With the marker text but no parent there is no source key to move from, so the drag is
        // refused.
        QMimeData orphan;
        orphan.setText("ovActionCanvasLabel");
        QVERIFY(!enter(key(), &orphan));
    }

    // A hotkey from the library: its defaults under the key's coordinates, a fresh ActionID, the
    // key's picture handed to the device.
    void libraryDropPlacesTheAction()
    {
        const auto data = libraryDrag(prefix + "system.hotkey");
        QVERIFY(enter(key(), data.get()));
        // Drops what was handed over so far, so the later check sees the records of the drop
        // alone.
        m_page->backend()->clear();
        QVERIFY(drop(key(), data.get()));
        const QJsonObject stored = m_page->actionOnDisk("0,0");
        QCOMPARE(stored.value("UUID").toString(), prefix + "system.hotkey");
        const QJsonObject settings = stored.value("Settings").toObject();
        // The drag brought nothing but "fromLibrary" in its settings, so these values come from
        // the action's own defaults.
        QCOMPARE(settings.value("Coalesce").toBool(), true);
        QCOMPARE(settings.value("Hotkeys").toArray().size(), 3);
        QCOMPARE(settings.value("hotkeyRadioButtonIndex").toInt(), -1);
        QVERIFY(!stored.value("ActionID").toString().isEmpty());
        QVERIFY(!m_page->backend()->records().isEmpty());
        QCOMPARE(m_prompts.asked, 0);

        // A second drop of the same row is a second action with its own identifier.
        const QString first = stored.value("ActionID").toString();
        m_prompts.answer = {true, false};
        QVERIFY(enter(m_page->key(1, 0), data.get()));
        QVERIFY(drop(m_page->key(1, 0), data.get()));
        // The same data object was dropped twice, so the identifier must be made at the drop and
        // not travel with the drag.
        QVERIFY(m_page->actionOnDisk("1,0").value("ActionID").toString() != first);
    }

    // A folder dropped where there is no profile to hold its child is refused with the error box,
    // and the key keeps what it had.
    void folderWithoutAProfileIsRefused()
    {
        QVERIFY(place(prefix + "system.website", {{"path", "https://example.org"}}));
        // Kept whole, so the comparison at the end covers the settings and states as well as the
        // identifier.
        const QJsonObject before = m_page->actionOnDisk("0,0");
        // Changes the path on this key alone. The stored profile stays where it is, and its
        // manifest can still be read afterwards.
        key()->setCurrentProfilePath(m_page->profile().profilePath + "/missing.ovProfile");
        m_prompts.answer = {true, false};
        const auto data = libraryDrag(prefix + "profile.openchild");
        QVERIFY(enter(key(), data.get()));
        // The enter was taken, so the missing profile is noticed at the drop. Unlike a declined
        // question, this leaves the event unaccepted.
        QVERIFY(!drop(key(), data.get()));
        QCOMPARE(m_prompts.told.size(), 1);
        // A yes was ready in the script, so a count of zero shows that the refusal came before any
        // offer to replace the old action.
        QCOMPARE(m_prompts.asked, 0);
        // The widget and the manifest are checked separately, since either could have changed
        // without the other.
        QCOMPARE(key()->getActionUUID(), prefix + "system.website");
        QCOMPARE(m_page->actionOnDisk("0,0"), before);
    }

    void declinedReplaceKeepsTheAction()
    {
        QVERIFY(place(prefix + "system.website", {{"path", "https://example.org"}}));
        const QJsonObject before = m_page->actionOnDisk("0,0");
        const auto data = libraryDrag(prefix + "system.hotkey");
        QVERIFY(enter(key(), data.get()));
        m_prompts.answer = {false, false};
        // Declining still accepts the drop event; that nothing happened shows in the manifest,
        // which must equal the copy taken before.
        QVERIFY(drop(key(), data.get()));
        QCOMPARE(m_prompts.asked, 1);
        QCOMPARE(m_page->actionOnDisk("0,0"), before);

        m_prompts.answer = {true, false};
        QVERIFY(enter(key(), data.get()));
        QVERIFY(drop(key(), data.get()));
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "system.hotkey");
    }

    // The view marks a key showing a grey placeholder: a drop replaces it without the question, once.
    void greyPlaceholderIsReplacedWithoutTheQuestion()
    {
        QVERIFY(place(prefix + "system.website", {{"path", "https://example.org"}}));
        key()->setGreyPlaceholder(true);
        // The answer is no on purpose: if the question were asked after all, the website action
        // would stay and the check of the stored action would fail too.
        m_prompts.answer = {false, false};
        const auto hotkey = libraryDrag(prefix + "system.hotkey");
        QVERIFY(enter(key(), hotkey.get()));
        QVERIFY(drop(key(), hotkey.get()));
        QCOMPARE(m_prompts.asked, 0);
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "system.hotkey");
        // The mark goes with the placeholder. If it stayed, the next drop would replace a real
        // action without asking.
        QVERIFY(!key()->isGreyPlaceholder());

        const auto website = libraryDrag(prefix + "system.website");
        QVERIFY(enter(key(), website.get()));
        QVERIFY(drop(key(), website.get()));
        QCOMPARE(m_prompts.asked, 1);
        // This time the question came and got its no, so the hotkey stays.
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "system.hotkey");
    }

    void backToParentKeyRefusesDrops()
    {
        QVERIFY(place(prefix + "profile.backtoparent"));
        const auto data = libraryDrag(prefix + "system.hotkey");
        QVERIFY(!drop(key(), data.get()));
        // Read back from the manifest because an unaccepted event does not by itself show that the
        // key was left alone.
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "profile.backtoparent");
    }

    // "AskNoMore" counts only with a confirmation; Cancel keeps the question and the action.
    void deleteAsksUntilToldNotTo_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("askNoMore");
        QTest::addColumn<bool>("stillAsking");
        QTest::newRow("confirm") << true << false << true;
        // The one row that ends the asking: it needs both the confirmation and the tick. With the
        // tick but no confirmation, the next row expects the flag to stay on.
        QTest::newRow("confirm, ask no more") << true << true << false;
        QTest::newRow("cancel, ask no more") << false << true << true;
    }

    void deleteAsksUntilToldNotTo()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, askNoMore);
        QFETCH(bool, stillAsking);
        QVERIFY(place(prefix + "system.website"));
        m_prompts.answer = {confirm, askNoMore};
        key()->requestDeleteAction();
        QCOMPARE(m_prompts.asked, 1);
        // A key without an action reads back as an empty object, so emptiness must match the
        // confirmation exactly.
        QCOMPARE(m_page->actionOnDisk("0,0").isEmpty(), confirm);
        QCOMPARE(key()->haveAction(), !confirm);
        QCOMPARE(Utilities::getShowQueryDeleteActionDialogFlag(), stillAsking);
    }

    // An entry of a touch-strip or card list keeps its action: nothing is asked or deleted.
    void listItemRefusesDelete()
    {
        QVERIFY(place(prefix + "system.website"));
        key()->setIsListItem(true);
        // A yes is prepared, so the action cannot have survived because of a declined question.
        m_prompts.answer = {true, false};
        // Uses the signal path, as the inspector does, so the refusal must hold there too.
        emit key()->sigDeleteThisAction();
        QCOMPARE(m_prompts.asked, 0);
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "system.website");
        QVERIFY(key()->haveAction());
        key()->setIsListItem(false);
    }

    // Delete on a selection asks once for all its keys with an action; an empty key adds no question.
    void deleteOfASelectionAsksOnce_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void deleteOfASelectionAsksOnce()
    {
        QFETCH(bool, confirm);
        const QJsonObject stored{{"UUID", prefix + "system.website"}, {"State", 0}, {"States", QJsonArray{QJsonObject{}}}};
        QJsonObject actions;
        // Fills three columns of two rows, six keys in all, which is the number expected to remain
        // after a cancel.
        for (const char *coordinates : {"0,0", "1,0", "2,0", "0,1", "1,1", "2,1"})
            actions.insert(coordinates, stored);
        QVERIFY(m_page->create(actions));
        m_page->load();
        // The list starts with an empty key on purpose, so a deletion that judged the selection by
        // its first key would do nothing.
        QList<OVActionCanvasLabel *> selection{m_page->key(3, 0)};
        for (int column = 0; column < 3; ++column)
            selection << m_page->key(column, 0) << m_page->key(column, 1);
        QVERIFY(!selection.first()->haveAction());
        m_prompts.answer = {confirm, false};
        OVActionCanvasLabel::requestDeleteActions(selection);
        QCOMPARE(m_prompts.asked, 1);
        // The whole "Actions" object is counted: one answer removes all six entries or none of
        // them.
        QCOMPARE(m_page->manifestOnDisk().value("Actions").toObject().size(), confirm ? 0 : 6);

        // Nothing to delete: no question.
        OVActionCanvasLabel::requestDeleteActions({m_page->key(3, 0)});
        // The count is still 1 from the first request, so the request for an empty key added
        // nothing.
        QCOMPARE(m_prompts.asked, 1);
    }

    // The inspector's Delete asks the key through its signal.
    void deleteSignalOfTheInspector()
    {
        QVERIFY(place(prefix + "system.website"));
        m_prompts.answer = {true, false};
        // The signal is the request itself: nothing else is called, so the question and the
        // deletion both follow from the key's own connection.
        emit key()->sigDeleteThisAction();
        QCOMPARE(m_prompts.asked, 1);
        QVERIFY(m_page->actionOnDisk("0,0").isEmpty());
    }

    // A folder key's child profile goes with it; a "ProfileUUID" that climbs out touches nothing.
    void deletedFolderKeyTakesOnlyItsChild_data()
    {
        QTest::addColumn<bool>("climbs");
        QTest::newRow("own child") << false;
        QTest::newRow("../../x") << true;
    }

    void deletedFolderKeyTakesOnlyItsChild()
    {
        QFETCH(bool, climbs);
        // cleanPath folds the ".." parts away, so creating the folder and looking for it later use
        // one resolved path.
        const QString outside = QDir::cleanPath(m_page->profile().profilePath + "/../../x");
        QVERIFY(QDir().mkpath(outside));
        // The child is made first because its generated name has to go into the folder action
        // stored below.
        const ProfileData child = OVProfileManager::instance()->createFolderActionProfile(
            KeyPage::model, m_page->profile().profileName, prefix + "profile.openchild");
        QVERIFY(!child.isEmpty());
        const QString name = climbs ? QStringLiteral("../../x") : child.profileName;
        const QJsonObject stored{{"UUID", prefix + "profile.openchild"}, {"Settings", QJsonObject{{"ProfileUUID", name}}}};
        // Adds the key to the profile that already exists. Calling create here would start over
        // the profile that the child was made for.
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName,
                                                              m_page->profile().profilePath, {{"0,0", stored}}));
        m_page->load();
        // With the question turned off, the deletion goes ahead without the script, and the count
        // below must stay at zero.
        Utilities::setShowQueryDeleteActionDialogFlag(false);
        key()->requestDeleteAction();
        QCOMPARE(m_prompts.asked, 0);
        QVERIFY(m_page->actionOnDisk("0,0").isEmpty());
        QVERIFY(QFileInfo::exists(outside));
        // With its own child named, the folder is gone. With the climbing name the key is deleted
        // all the same, but the real child stays, as the action did not name it.
        QCOMPARE(QFileInfo::exists(child.profilePath), climbs);
    }

    // Ctrl+C, Ctrl+V on one key: the key keeps a picture, and the record can be pasted again.
    void pasteOntoItsOwnKeyKeepsThePicture()
    {
        const QString images = m_page->profile().profilePath + "/Images";
        QVERIFY(QDir().mkpath(images));
        QImage picture(72, 72, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Written under the very name the stored state uses, before load, so the key starts out
        // with a picture it can read.
        QVERIFY(picture.save(images + "/own.png"));
        const QJsonObject stored{{"UUID", prefix + "system.website"}, {"Controller", "Keypad"}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", "own.png"}}}}};
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName,
                                                              m_page->profile().profilePath, {{"0,0", stored}}));
        m_page->load();
        QList<QMimeData *> records;
        // Adds a record for this key to the list. The records are the caller's, which is why the
        // cases end with qDeleteAll.
        key()->MultiMyCopy(&records);
        QCOMPARE(records.size(), 1);
        // Follows the name in the manifest to the file, so a paste that stores a name without its
        // picture is caught as well.
        const auto pictureOf = [&](int column) {
            return images + "/" + m_page->actionOnDisk(QString("%1,0").arg(column)).value("States").toArray().at(0)
                .toObject().value("Image").toString();
        };
        QVERIFY(key()->MultiMyPaste(records.first(), false));
        // The paste replaces the very action it was copied from. If the old picture went before
        // the new one was written, no red pixel could be read here.
        QVERIFY(QImage(pictureOf(0)).pixelColor(1, 1) == QColor(Qt::red));
        QVERIFY(m_page->key(1, 0)->MultiMyPaste(records.first(), false));
        QVERIFY(QImage(pictureOf(1)).pixelColor(1, 1) == QColor(Qt::red));
        // Each key has a file of its own, so replacing or deleting one action cannot take the
        // other key's picture.
        QVERIFY(pictureOf(0) != pictureOf(1));
        qDeleteAll(records);
    }

    void pasteRefusesOtherKinds()
    {
        QVERIFY(place(prefix + "system.website"));
        QList<QMimeData *> records;
        key()->MultiMyCopy(&records);
        // Makes the target a knob while the record comes from a plain key, so the paste has to
        // refuse.
        m_page->key(1, 0)->setController("Knob");
        QVERIFY(!m_page->key(1, 0)->MultiMyPaste(records.first(), false));
        QVERIFY(m_page->actionOnDisk("1,0").isEmpty());
        // The object name marks a record as a copied key. Under another name the same contents are
        // not recognised, even on a key of the right kind.
        records.first()->setObjectName("other");
        QVERIFY(!m_page->key(2, 0)->MultiMyPaste(records.first(), false));
        qDeleteAll(records);
    }

    // Each pasted folder key gets a child profile of its own, a copy of the source's; the source's
    // child stays for the next paste.
    void pastedFolderKeysGetTheirOwnChild()
    {
        const ProfileData child = OVProfileManager::instance()->createFolderActionProfile(
            KeyPage::model, m_page->profile().profileName, prefix + "profile.openchild");
        const QJsonObject stored{{"UUID", prefix + "profile.openchild"}, {"Controller", "Keypad"},
                                 {"Settings", QJsonObject{{"ProfileUUID", child.profileName}}}};
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName,
                                                              m_page->profile().profilePath, {{"0,0", stored}}));
        m_page->load();
        QList<QMimeData *> records;
        key()->MultiMyCopy(&records);
        // A static shared by all the keys. It is set by hand to this device's model because a
        // folder record is refused when the names differ, as the end of the case shows.
        OVActionCanvasLabel::CurrentCopyDevice = KeyPage::model;
        // Pasted onto itself, the key keeps the child its record was copied from.
        QVERIFY(key()->MultiMyPaste(records.first(), false));
        // The record still names this child, so the two pastes that follow would have nothing to
        // copy if the key had removed its old child.
        QVERIFY(QFileInfo::exists(child.profilePath));
        QVERIFY(m_page->key(1, 0)->MultiMyPaste(records.first(), false));
        QVERIFY(m_page->key(2, 0)->MultiMyPaste(records.first(), false));
        const QString first = m_page->actionOnDisk("1,0").value("Settings").toObject().value("ProfileUUID").toString();
        const QString second = m_page->actionOnDisk("2,0").value("Settings").toObject().value("ProfileUUID").toString();
        // Three different names are needed, the source's among them: with a shared child, deleting
        // one folder key would empty another.
        QVERIFY(!first.isEmpty() && first != second && first != child.profileName);
        // Child profiles lie in "profiles" under the parent's folder. The manifest is looked for,
        // so an empty folder would not pass as a copy.
        for (const QString &name : {first, second})
            QVERIFY(QFileInfo::exists(m_page->profile().profilePath + "/profiles/" + name + "/manifest.json"));
        // A folder key copied from a device of another model is refused.
        OVActionCanvasLabel::CurrentCopyDevice = QStringLiteral("other");
        QVERIFY(!m_page->key(3, 0)->MultiMyPaste(records.first(), false));
        qDeleteAll(records);
    }

    // A folder key whose child profile went: the paste is refused with its message and the key kept;
    // the stale record leaves the clipboard, while a failed paste from the window's list leaves what
    // another program put there.
    void failedFolderPasteAndTheClipboard()
    {
        const ProfileData child = OVProfileManager::instance()->createFolderActionProfile(
            KeyPage::model, m_page->profile().profileName, prefix + "profile.openchild");
        QVERIFY(!child.isEmpty());
        const QJsonObject stored{{"UUID", prefix + "profile.openchild"}, {"Controller", "Keypad"},
                                 {"Settings", QJsonObject{{"ProfileUUID", child.profileName}}}};
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName,
                                                              m_page->profile().profilePath, {{"0,0", stored}}));
        m_page->load();
        // Goes to the system clipboard, while MultiMyCopy below fills a list like the window's.
        // Both are taken now, so the case holds one stale record for each way of pasting.
        key()->myCopy();
        QList<QMimeData *> records;
        key()->MultiMyCopy(&records);
        OVActionCanvasLabel::CurrentCopyDevice = KeyPage::model;
        // Done after both copies, so the records look complete and the missing child is noticed by
        // the paste.
        QVERIFY(QDir(child.profilePath).removeRecursively());
        // Leaves just the messages of the paste for the exact comparison below.
        m_prompts.told.clear();
        QVERIFY(m_page->key(1, 0)->havePasteData());
        m_page->key(1, 0)->myPaste();
        QCOMPARE(m_prompts.told, QStringList{"Paste failed because the action has been deleted!"});
        QVERIFY(m_page->actionOnDisk("1,0").isEmpty());
        // It was true before the paste. The record can no longer succeed, so it is withdrawn and
        // is not offered again.
        QVERIFY(!m_page->key(1, 0)->havePasteData());

        // Puts foreign text on the clipboard. The failing paste below takes its record from the
        // list, so it has no reason to clear this.
        QGuiApplication::clipboard()->setText("another program's");
        QVERIFY(!m_page->key(1, 0)->MultiMyPaste(records.first(), false));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("another program's"));
        qDeleteAll(records);
    }

    // The menu's clipboard entries by whether the key has an action and how many keys are copied.
    void menuOffersWhatTheKeyCanDo_data()
    {
        QTest::addColumn<bool>("action");
        QTest::addColumn<int>("copied");
        QTest::addColumn<QStringList>("entries");
        // The run of spaces is part of the shown text, and the entries are compared whole, so it
        // must match exactly.
        const QString copy = "Copy        Ctrl+C";
        const QString paste = "Paste        Ctrl+V";
        QTest::newRow("empty key, nothing copied") << false << 0 << QStringList{"~" + copy, "~" + paste};
        QTest::newRow("empty key, one copied") << false << 1 << QStringList{"~" + copy, paste};
        // Two records make Paste grey again: the menu of a single key pastes exactly one.
        QTest::newRow("empty key, two copied") << false << 2 << QStringList{"~" + copy, "~" + paste};
        // Delete and its separator appear with an action and are left out on an empty key, whereas
        // Copy and Paste stay and turn grey.
        QTest::newRow("action, nothing copied") << true << 0 << QStringList{copy, "~" + paste, "-", "Delete"};
        QTest::newRow("action, one copied") << true << 1 << QStringList{copy, paste, "-", "Delete"};
    }

    void menuOffersWhatTheKeyCanDo()
    {
        QFETCH(bool, action);
        QFETCH(int, copied);
        QFETCH(QStringList, entries);
        // The rows for an empty key skip place and keep the empty profile from init.
        QVERIFY(action ? place(prefix + "system.website") != nullptr : true);
        QList<QMimeData *> list;
        // The records are blank, so the entries depend on how many there are and not on what they
        // hold.
        for (int i = 0; i < copied; ++i)
            list.append(new QMimeData);
        ViewStandIn view(m_page->device(), &list);
        key()->showMenu();
        QCOMPARE(m_prompts.entries, entries);
        qDeleteAll(list);
    }

    // Copy, Paste and Delete chosen in the menu: one record in the window's list, pasted as often
    // as asked, and the key deleted after its question.
    void menuEntriesDoTheirJob()
    {
        QVERIFY(place(prefix + "system.website", {{"path", "https://example.org"}}));
        // Two leftover records stand in for an earlier copy. The single one found after Copy shows
        // that the list is replaced and not added to.
        QList<QMimeData *> list{new QMimeData, new QMimeData};
        ViewStandIn view(m_page->device(), &list);
        m_prompts.choose = "Copy";
        key()->showMenu();
        QCOMPARE(list.size(), 1);
        // The menu's Copy also notes the model it copied from, which the cases that call
        // MultiMyCopy set themselves.
        QCOMPARE(OVActionCanvasLabel::CurrentCopyDevice, KeyPage::model);
        m_prompts.choose = "Paste";
        // Both keys are pasted from the one record, so pasting must not use it up.
        for (int column : {1, 2})
            m_page->key(column, 0)->showMenu();
        for (const QString at : {"1,0", "2,0"})
            QCOMPARE(m_page->actionOnDisk(at).value("Settings").toObject().value("path").toString(),
                     QStringLiteral("https://example.org"));
        // The copies share their settings but not their identity, so each can be addressed on its
        // own.
        QVERIFY(m_page->actionOnDisk("1,0").value("ActionID") != m_page->actionOnDisk("2,0").value("ActionID"));
        m_prompts.choose = "Delete";
        m_prompts.answer = {true, false};
        key()->showMenu();
        // The count covers the whole case, so this also shows that Copy and Paste asked nothing.
        QCOMPARE(m_prompts.asked, 1);
        QVERIFY(m_page->actionOnDisk("0,0").isEmpty());
        qDeleteAll(list);
    }

    // A right click selects the key and opens its menu; the back-to-parent key opens none.
    void rightClickOpensTheMenu_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("menu");
        QTest::newRow("website") << prefix + "system.website" << true;
        QTest::newRow("back to parent") << prefix + "profile.backtoparent" << false;
    }

    void rightClickOpensTheMenu()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, menu);
        QVERIFY(place(uuid));
        QList<QMimeData *> list;
        ViewStandIn view(m_page->device(), &list);
        // Press and release are both sent, as a real click has both and the case does not depend
        // on which of them opens the menu.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(key(), &click);
        }
        // The recorded entries serve as the sign that a menu was opened; the list is empty after
        // init.
        QCOMPARE(!m_prompts.entries.isEmpty(), menu);
        // Selection goes together with the menu: the back-to-parent key is not marked as clicked
        // either.
        QCOMPARE(key()->isOnClickStyles(), menu);
    }

    // The drag-out archive of a folder key: its manifest, picture and child profile; names from the
    // action that climb out of their folders take nothing with them and put nothing outside.
    void archiveKeepsToItsFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ownChild");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("archiveName");
        QTest::newRow("folder key") << "Work" << true << "pic.png" << "Work";
        // The slash and the leading dots do not survive into the file name: "../x" gives "_x", so
        // the archive stays in the folder asked for.
        QTest::newRow("name climbing out") << "../x" << true << "pic.png" << "_x";
        // Without a name the file would begin with the underscore of the time stamp, so "Action"
        // takes its place.
        QTest::newRow("empty name") << "" << true << "pic.png" << "Action";
        QTest::newRow("child climbing out") << "Work" << false << "pic.png" << "Work";
        QTest::newRow("picture climbing out") << "Work" << true << "../../secret.txt" << "Work";
    }

    void archiveKeepsToItsFolders()
    {
        QFETCH(QString, name);
        QFETCH(bool, ownChild);
        QFETCH(QString, image);
        QFETCH(QString, archiveName);
        const QString profilePath = m_page->profile().profilePath;
        QVERIFY(QDir().mkpath(profilePath + "/Images"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(profilePath + "/Images/pic.png"));
        const QString outside = QDir::cleanPath(profilePath + "/../..");
        QFile secret(outside + "/secret.txt");
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        const ProfileData child = OVProfileManager::instance()->createFolderActionProfile(
            KeyPage::model, m_page->profile().profileName, prefix + "profile.openchild");
        QVERIFY(!child.isEmpty());
        // Runs before the packing so that the child's manifest.json is on disk for the archive to
        // take in.
        QVERIFY(OVProfileManager::instance()->flushManifests());
        ActionData action;
        action.UUID = prefix + "profile.openchild";
        action.Name = name;
        action.Settings = QJsonObject{{"ProfileUUID", ownChild ? child.profileName : QStringLiteral("../..")}};
        action.States = QJsonArray{QJsonObject{{"Image", image}}};
        QTemporaryDir folder;
        // A fixed time makes the whole file name predictable. It is written from year to second
        // with leading zeros, after an underscore.
        const QDateTime stamp(QDate(2026, 1, 2), QTime(3, 4, 5));
        const QString archive = KeyActionArchive::pack(action, profilePath, profilePath, folder.path(), stamp);
        QCOMPARE(archive, folder.path() + "/" + archiveName + "_20260102030405.OVAction");
        QVERIFY(QFileInfo(archive).isFile());
        QProcess unzip;
        // "-Z1" makes unzip list the entry names, one to a line, without unpacking anything.
        unzip.start("unzip", {"-Z1", archive});
        QVERIFY2(unzip.waitForFinished(10000) && unzip.exitCode() == 0, "unzip (scripts/install-deps.sh) lists the archive");
        const QStringList entries = QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(entries.contains("manifest.json"));
        // Presence is compared both ways: the good picture must be inside, and with the climbing
        // name the folder's pic.png is not packed in its place.
        QCOMPARE(entries.contains("Images/pic.png"), image == "pic.png");
        QCOMPARE(entries.contains("profiles/" + child.profileName + "/manifest.json"), ownChild);
        // Looks through the complete list, since an unwanted entry could turn up under a name that
        // the checks above do not ask for.
        for (const QString &entry : entries)
            QVERIFY2(!entry.contains("..") && !entry.contains("secret"), qPrintable(entry));
        // Lists the files beside the archive too, so a temporary file left behind by the packing
        // would fail here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(archive).fileName()});
    }

    // A key dragged onto another: a move empties the source, a swap stores both and hands both
    // pictures over in one list; a grey placeholder makes the swap a move; a routine takes the
    // dragged hotkey as an item.
    void draggedKeyMovesOrSwaps_data()
    {
        QTest::addColumn<QString>("targetUuid");
        QTest::addColumn<bool>("targetGrey");
        QTest::addColumn<QString>("expectedAtTarget");
        QTest::addColumn<QString>("expectedAtSource");
        QTest::addColumn<int>("itemsAdded");
        const QString hotkeyType = prefix + "system.hotkey";
        // An empty expected identifier means an empty key: the source has nothing left, in the
        // manifest and on the widget.
        QTest::newRow("move onto an empty key") << QString() << false << hotkeyType << QString() << 0;
        QTest::newRow("swap") << prefix + "system.website" << false << hotkeyType << prefix + "system.website" << 0;
        // Has the same target action as the swap row. The grey mark alone decides that it is
        // dropped and not sent back to the source.
        QTest::newRow("grey target: a move") << prefix + "system.website" << true << hotkeyType << QString() << 0;
        // The routine keeps its place and its identifier. The dragged hotkey leaves the source and
        // is reported through one sigAddMultiActionItem.
        QTest::newRow("onto a routine") << prefix + "multiactions.routine" << false << prefix + "multiactions.routine"
                                        << QString() << 1;
    }

    void draggedKeyMovesOrSwaps()
    {
        QFETCH(QString, targetUuid);
        QFETCH(bool, targetGrey);
        QFETCH(QString, expectedAtTarget);
        QFETCH(QString, expectedAtSource);
        QFETCH(int, itemsAdded);
        // The hotkey is stored as fit for multi-actions, which the routine row relies on; the
        // other rows are not affected.
        QJsonObject actions{{"0,0", QJsonObject{{"UUID", prefix + "system.hotkey"}, {"Controller", "Keypad"}, {"SupportedInMultiActions", true},
                                                {"States", QJsonArray{QJsonObject{{"Image", ""}}}}}}};
        if (!targetUuid.isEmpty())
            actions.insert("1,0", QJsonObject{{"UUID", targetUuid}, {"Controller", "Keypad"},
                                              {"States", QJsonArray{QJsonObject{{"Image", ""}, {"isGrey", targetGrey}}}}});
        QVERIFY(m_page->create(actions));
        m_page->load();
        OVActionCanvasLabel *source = key();
        OVActionCanvasLabel *target = m_page->key(1, 0);
        // Both spies must exist before the drop, as a QSignalSpy records nothing that was emitted
        // earlier.
        QSignalSpy items(target, &OVActionCanvasLabel::sigAddMultiActionItem);
        QSignalSpy handOvers(m_page->backend(), &RecordingDeviceBackend::submitted);
        auto *moved = new QMimeData;
        moved->setParent(source);
        moved->setText("ovActionCanvasLabel");
        QVERIFY(enter(target, moved));
        QVERIFY(drop(target, moved));
        QCOMPARE(m_page->actionOnDisk("1,0").value("UUID").toString(), expectedAtTarget);
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), expectedAtSource);
        QCOMPARE(source->getActionUUID(), expectedAtSource);
        QCOMPARE(items.size(), itemsAdded);
        // The swap is the one row that expects something at the source, so it alone must hand over
        // two pictures.
        if (!expectedAtSource.isEmpty()) {
            // Two separate submissions would let the device show a half-finished swap, so one list
            // has to carry both.
            QCOMPARE(handOvers.size(), 1);
            const QList<ImageStruct> list = handOvers.first().first().value<QList<ImageStruct>>();
            // QList::at requires a valid index, so the size is checked before the two entries are
            // read.
            QVERIFY(list.size() >= 2);
            // The order is fixed as well: the target's picture comes first, then the source's.
            QCOMPARE(list.at(0).location, target->getLocation());
            QCOMPARE(list.at(1).location, source->getLocation());
        }
    }

    // A carousel moved onto another key, swapped with one, or pasted onto one keeps showing its items
    // on the device in turn, one every "StepTime".
    void carouselKeepsCyclingWhereItLands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("moved") << "move";
        QTest::newRow("swapped") << "swap";
        QTest::newRow("pasted") << "paste";
    }
    void carouselKeepsCyclingWhereItLands()
    {
        QFETCH(QString, how);
        // Short enough to see several steps quickly; the same constant goes into the stored
        // "StepTime" and into the timing check.
        constexpr int stepMs = 120;
        // Makes one item of the carousel. Each call creates its own ActionID, so the two items
        // differ in more than their picture.
        const auto item = [](const QString &name) {
            return QJsonObject{{"UUID", prefix + "system.hotkey"}, {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"State", 0}, {"States", QJsonArray{QJsonObject{{"Image", name}}}}};
        };
        QJsonObject actions{{"0,0", QJsonObject{{"UUID", prefix + "multiactions.LunBo"}, {"Controller", "Keypad"},
                                                {"Settings", QJsonObject{{"StepTime", stepMs}}},
                                                {"States", QJsonArray{QJsonObject{{"Image", ""}}}},
                                                {"Actions", QJsonArray{item("red.png"), item("blue.png")}}}}};
        // Just the swap needs an occupied target. For a move or a paste the second key stays
        // empty.
        if (how == QLatin1String("swap"))
            actions.insert("1,0", QJsonObject{{"UUID", prefix + "system.hotkey"}, {"Controller", "Keypad"},
                                              {"States", QJsonArray{QJsonObject{{"Image", ""}}}}});
        QVERIFY(m_page->create(actions));
        // The pictures are written between create and load: the folder must exist, as QImage::save
        // does not make one, and the files must be there when the keys load.
        for (const auto &[name, colour] : {std::pair{"red.png", Qt::red}, std::pair{"blue.png", Qt::blue}}) {
            QImage picture(72, 72, QImage::Format_RGB32);
            picture.fill(colour);
            QVERIFY(picture.save(m_page->profile().profilePath + "/Images/" + name));
        }
        m_page->load();
        OVActionCanvasLabel *source = key();
        OVActionCanvasLabel *target = m_page->key(1, 0);
        // The device view starts the carousel of a page it shows.
        source->PlayPerformMultiActionLunBo();
        source->tryToStartDisplayLunbo();
        if (how == QLatin1String("paste")) {
            QList<QMimeData *> copies;
            // The copy is made while the carousel is running, so the pasted key has to start a
            // cycle of its own.
            source->MultiMyCopy(&copies);
            QCOMPARE(copies.size(), 1);
            QVERIFY(target->MultiMyPaste(copies.first(), false));
            qDeleteAll(copies);
        } else {
            auto *moved = new QMimeData;
            moved->setParent(source);
            moved->setText("ovActionCanvasLabel");
            QVERIFY(enter(target, moved));
            QVERIFY(drop(target, moved));
        }
        // The target must hold the carousel before its pictures are timed, or the wait below would
        // just run out.
        QCOMPARE(target->getActionUUID(), prefix + "multiactions.LunBo");

        // The records at the carousel's new place: red and blue in turn, a step apart.
        QList<std::pair<qint64, bool>> shown; // when, red
        QElapsedTimer clock;
        clock.start();
        // The receiver of the connection below. It is declared after the list and the clock that
        // the lambda refers to, so it is destroyed first and the connection ends before they go.
        QObject context;
        connect(m_page->backend(), &RecordingDeviceBackend::submitted, &context, [&](const QList<ImageStruct> &records) {
            for (const ImageStruct &record : records) {
                // The source may still send pictures, as it does after a paste, so other places
                // are left out. An empty payload has no picture to judge.
                if (record.location != target->getLocation() || record.payload.isEmpty())
                    continue;
                const QImage picture = QImage::fromData(record.payload);
                const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
                // Compares red with blue at the centre instead of asking for exact colours, so
                // small changes from scaling or encoding do no harm.
                shown.append({clock.elapsed(), centre.red() > centre.blue()});
            }
        });
        // Runs the event loop, without which the timer would not fire, until five pictures have
        // come or five seconds have passed. On failure the message gives the number seen.
        QVERIFY2(QTest::qWaitFor([&] { return shown.size() >= 5; }, 5000), qPrintable(QString::number(shown.size())));
        // Compares 2 with 1, 3 with 2 and 4 with 3. The pair 0 and 1 is left out, since the first
        // picture may belong to the landing and not to the cycle.
        for (int i = 2; i < 5; ++i)
            QVERIFY2(shown.at(i).second != shown.at(i - 1).second, qPrintable(QString::number(i)));
        // Paced over the run: a late step followed by one on time is no fault of the carousel.
        QVERIFY2(shown.at(4).first - shown.at(1).first >= 3 * stepMs * 3 / 4,
                 qPrintable(QString::number(shown.at(4).first - shown.at(1).first)));
        // After a move or a swap the source holds something else, so a timer left there would go
        // on drawing over it. After a paste the source rightly keeps its own.
        if (how != QLatin1String("paste"))
            QVERIFY(!source->hasCarouselTimer() || source->getActionUUID() == prefix + "multiactions.LunBo");
    }

    // A knob's page change dragged onto another knob takes its new place on every page; what each
    // page held there takes its old place.
    void pageChangeKnobMovesOnEveryPage()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const QJsonObject change{{"UUID", prefix + "page.change"}, {"Controller", "Knob"}, {"States", QJsonArray{QJsonObject{}}}};
        // On the main page the target place "1,0" is empty, while on the second page it is taken
        // by a hotkey, so one drag covers both situations.
        QVERIFY(m_page->create(QJsonObject{{"0,0", change}}));
        const ProfileData &main = m_page->profile();
        const QJsonObject otherHotkey{{"UUID", prefix + "system.hotkey"}, {"Controller", "Knob"}, {"States", QJsonArray{QJsonObject{}}}};
        const ProfileData second = store->createPageProfile(KeyPage::model, main.profileName,
                                                            QJsonObject{{"0,0", change}, {"1,0", otherHotkey}});
        QVERIFY(!second.isEmpty());
        // The page list has to name both profiles; a second profile that is not in it would not
        // count as a page of this scene.
        OVProfileManager::saveProfilePages(
            QJsonObject{{"Current", main.profileName}, {"Pages", QJsonArray{main.profileName, second.profileName}}},
            main.profileName, main.profilePath);
        Utilities::saveDeviceConfig(KeyPage::model, main.profileName, main.profilePath, KeyPage::serial, QString());
        // Runs before load, so the page starts from written manifests that include the second
        // page.
        QVERIFY(store->flushManifests());
        m_page->load();
        OVActionCanvasLabel *source = key();
        OVActionCanvasLabel *target = m_page->key(1, 0);
        // Both kinds are set after load. A drag between a knob and a plain key would be refused at
        // the enter.
        source->setController("Knob");
        target->setController("Knob");
        auto *moved = new QMimeData;
        moved->setParent(source);
        moved->setText("ovActionCanvasLabel");
        QVERIFY(enter(target, moved));
        QVERIFY(drop(target, moved));
        QVERIFY(store->flushManifests());
        // Reads any page through the profile store, as the second page is not the one that m_page
        // shows.
        const auto stored = [&](const ProfileData &page, const QString &at) {
            return store->getProfileData(page.profileName, page.profilePath).manifest.object().value("Actions").toObject()
                .value(at).toObject().value("UUID").toString();
        };
        QCOMPARE(stored(main, "1,0"), prefix + "page.change");
        // The main page had nothing at the target, so its old place ends up empty.
        QCOMPARE(stored(main, "0,0"), QString());
        QCOMPARE(stored(second, "1,0"), prefix + "page.change");
        // The hotkey from "1,0" of the second page now stands at "0,0", although the drag took
        // place on the main page.
        QCOMPARE(stored(second, "0,0"), prefix + "system.hotkey");
    }

    // A picture of the old layout moves into Images once, for every state naming it, and its old
    // file goes only after the copy.
    void legacyPictureMovesWithItsKey_data()
    {
        QTest::addColumn<bool>("legacyFileThere");
        QTest::newRow("legacy file") << true;
        QTest::newRow("legacy file missing") << false;
    }

    void legacyPictureMovesWithItsKey()
    {
        QFETCH(bool, legacyFileThere);
        // Both states use this same object, so two states name one file. If each state moved it
        // separately, the second would find the file already gone.
        const QJsonObject legacyState{{"Image", "state0.png"}};
        const QJsonObject stored{{"UUID", prefix + "system.website"}, {"Controller", "Keypad"},
                                 {"States", QJsonArray{legacyState, legacyState}}};
        QVERIFY(m_page->create(QJsonObject{{"0,0", stored}}));
        // In the old layout a picture lies in a folder named after the key's coordinates, under
        // "CustomImages", and not in the shared Images folder.
        const QString legacy = m_page->profile().profilePath + "/0,0/CustomImages/state0.png";
        if (legacyFileThere) {
            QVERIFY(QDir().mkpath(QFileInfo(legacy).path()));
            QImage red(8, 8, QImage::Format_RGB32);
            red.fill(Qt::red);
            QVERIFY(red.save(legacy));
        }
        m_page->load();
        auto *moved = new QMimeData;
        moved->setParent(key());
        moved->setText("ovActionCanvasLabel");
        // The drag goes to "2,0", so a picture left in the folder of "0,0" would no longer fit its
        // key.
        QVERIFY(enter(m_page->key(2, 0), moved));
        QVERIFY(drop(m_page->key(2, 0), moved));
        const QJsonArray states = m_page->actionOnDisk("2,0").value("States").toArray();
        QCOMPARE(states.size(), 2);
        const QString first = states.at(0).toObject().value("Image").toString();
        if (legacyFileThere) {
            // Both states must name the one new file, which is then opened to show that the
            // picture really arrived.
            QCOMPARE(states.at(1).toObject().value("Image").toString(), first);
            QVERIFY(QImage(m_page->profile().profilePath + "/Images/" + first).pixelColor(1, 1) == QColor(Qt::red));
            QVERIFY(!QFileInfo::exists(legacy));
        } else {
            // No state is pointed at a picture that was never copied.
            for (const QJsonValue &state : states)
                QVERIFY(!OVProfileManager::isCustomImagesName(state.toObject().value("Image").toString()));
        }
    }

    // A replaced or deleted folder or action-ring key takes its child profile with it, whatever
    // replaces it.
    void replacedKeyTakesItsChildProfile_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("by");
        // Two kinds of key with a child and four ways to lose the action give eight rows, named
        // after both, such as "openchild, paste".
        for (const QString &uuid : {prefix + "profile.openchild", prefix + "actionRing"}) {
            for (const char *by : {"library action", "file", "paste", "delete"})
                QTest::addRow("%s, %s", qPrintable(uuid.section('.', -1)), by) << uuid << QString(by);
        }
    }

    void replacedKeyTakesItsChildProfile()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, by);
        const ProfileData child =
            OVProfileManager::instance()->createFolderActionProfile(KeyPage::model, m_page->profile().profileName, uuid);
        QVERIFY(!child.isEmpty());
        const QJsonObject stored{{"UUID", uuid}, {"Settings", QJsonObject{{"ProfileUUID", child.profileName}}}};
        const QJsonObject website{{"UUID", prefix + "system.website"}, {"Controller", "Keypad"}};
        // Both keys are inserted together; the website on "1,0" serves as the source for the paste
        // row.
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName, m_page->profile().profilePath,
                                                              {{"0,0", stored}, {"1,0", website}}));
        m_page->load();
        // With both questions turned off the action goes at once, so no row needs an answer from
        // the script.
        Utilities::setShowQueryReplaceActionDialogFlag(false);
        Utilities::setShowQueryDeleteActionDialogFlag(false);
        if (by == "paste") {
            QList<QMimeData *> records;
            m_page->key(1, 0)->MultiMyCopy(&records);
            QVERIFY(key()->MultiMyPaste(records.first(), false));
            qDeleteAll(records);
        } else if (by == "delete") {
            key()->requestDeleteAction();
        } else {
            const QString file = TestEnvironment::instance().home() + "/replacing.txt";
            QFile(file).open(QIODevice::WriteOnly);
            QMimeData fileDrag;
            fileDrag.setUrls({QUrl::fromLocalFile(file)});
            // Built for the file row too, where it stays unused. It has to outlive the drop,
            // because data merely points to it.
            const auto library = libraryDrag(prefix + "system.hotkey");
            QMimeData *data = by == "file" ? &fileDrag : library.get();
            QVERIFY(enter(key(), data));
            QVERIFY(drop(key(), data));
        }
        // After the delete row the key has no action and the identifier is empty, so this one
        // check fits all four ways.
        QVERIFY(m_page->actionOnDisk("0,0").value("UUID").toString() != uuid);
        QVERIFY(!QFileInfo::exists(child.profilePath));
    }

    // A left double click opens what the key stands for, on its release; a grey key goes to page 1.
    void doubleClickOpensTheKey_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QByteArray>("signal");
        // The signals are kept as SIGNAL() text because their signatures differ; as member
        // pointers they would have different types and could not share a column.
        QTest::newRow("folder") << prefix + "profile.openchild" << false << QByteArray(SIGNAL(doubleClickedFolderAction(ActionData, bool)));
        QTest::newRow("back") << prefix + "profile.backtoparent" << false << QByteArray(SIGNAL(doubleClickedReturnAction(ActionData, bool)));
        QTest::newRow("random opens the routine editor") << prefix + "multiactions.random" << false
                                                         << QByteArray(SIGNAL(doubleClickedMultiAction(OVActionCanvasLabel *)));
        QTest::newRow("next page") << prefix + "page.next" << false << QByteArray(SIGNAL(sigNextPage()));
        // The folder is the same as in the first row, but the grey mark comes first: the key leads
        // to page 1 and its folder is not opened.
        QTest::newRow("grey folder goes to page 1") << prefix + "profile.openchild" << true
                                                    << QByteArray(SIGNAL(sigGotoFirstPage(QString)));
    }

    void doubleClickOpensTheKey()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, grey);
        QFETCH(QByteArray, signal);
        // The mark is stored in the state here, so it reaches the key through load and not through
        // setGreyPlaceholder.
        const QJsonObject state{{"Image", ""}, {"isGrey", grey}};
        const QJsonObject stored{{"UUID", uuid}, {"State", 0}, {"States", QJsonArray{state}}};
        QVERIFY(m_page->create(QJsonObject{{"0,0", stored}}));
        m_page->load();
        QSignalSpy opened(key(), signal.constData());
        // Watches the folder signal in every row. For the grey folder it has to stay silent, which
        // the spy on the expected signal could not show.
        QSignalSpy folder(key(), SIGNAL(doubleClickedFolderAction(ActionData, bool)));
        // The order in which Qt reports a real double click: press, release, then a double click
        // in place of the second press, then the last release.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                        QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(key(), &click);
        }
        // Exactly one emission over the four events, so the first, single click has not opened
        // anything in addition.
        QCOMPARE(opened.size(), 1);
        if (grey)
            QCOMPARE(folder.size(), 0);
        QVERIFY(key()->isOnClickStyles());
    }
};

// Supplies the program's entry point for this class. The moc output is included after it because
// the Q_OBJECT classes are defined in this source file and not in a header.
ORVANE_TEST_MAIN(TestKeyEdit)
#include "tst_keyedit.moc"
