/*
 * Sends the item list of a multi-action key the events a user would cause, then compares its rows
 * with the stored items. init makes a page with a full routine, an empty routine and a toggle;
 * open() points the list at one of them, which fills the rows, and dropOnList plays a drag's enter
 * and drop. Tests then read the items back from the page. A plugin started once for the class
 * supplies the action of the prepared items and records the messages it is sent, which is how
 * deletions are checked from the plugin's side.
 */
#include "delaylineedit.h"
#include "keypage.h"
#include "ovmultiactionlistwidget.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "pluginserverfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrl>

#include <climits>

namespace {
const QString routine = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString toggle = QStringLiteral("com.verrow.orvane.multiactions.toggle");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
const QString openType = QStringLiteral("com.verrow.orvane.system.open");
const QString openApps = QStringLiteral("com.verrow.orvane.system.openApps");

// The same text goes into Name and into the state's Title, so a test can follow an item in the
// stored array by one and in the rows by the other. Left at their default, the settings hold no
// delay, which is the case the list has to fill in on loading.
QJsonObject item(const QString &type, const QString &name, const QJsonObject &settings = {})
{
    return QJsonObject{{"UUID", type},
                       {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
                       {"Name", name},
                       {"Settings", settings},
                       {"State", 0},
                       {"States", QJsonArray{QJsonObject{{"Title", name}}}}};
}

QJsonObject multiAction(const QString &type, const QJsonArray &items, const QJsonObject &settings = {})
{
    return QJsonObject{{"UUID", type},
                       {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
                       {"Settings", settings},
                       {"States", QJsonArray{QJsonObject()}},
                       {"Actions", items}};
}

QStringList namesOf(const QJsonArray &items)
{
    QStringList names;
    for (const QJsonValue &value : items)
        names.append(value.toObject().value("Name").toString());
    return names;
}

// A library drag of the action described in the plugin folder's manifest, whose plugin record names
// the category given (the built-in plugins' manifests all name "Orvane").
QMimeData *libraryDrag(const QString &type, const QString &category = QStringLiteral("Test"))
{
    // The caller owns the returned object; dropOnList deletes it after the drop. The action's
    // description comes from the plugin manager, while the plugin folder is split into its parent
    // directory and its own name.
    auto *data = new QMimeData;
    data->setObjectName("ovAction");
    const QString folder = OVPluginManager::instance()->findPluginPathByUUID(type);
    data->setProperty("ovActionData", OVPluginManager::instance()->findActionDataFromPluginByUUID(type));
    data->setProperty("ovPluginData", QJsonObject{{"Category", category}});
    data->setProperty("ovPluginDirPath", QFileInfo(folder).absolutePath());
    data->setProperty("ovPluginName", QFileInfo(folder).fileName());
    return data;
}
}

// The item list on real keys: loading, the delay editors, reordering drops, drops from the library
// and the desktop, copy, paste and delete, each checked against the key's stored items.
class TestMultiActionList : public QObject
{
    Q_OBJECT

    TestPlugin m_plugin;
    std::unique_ptr<KeyPage> m_page;
    std::unique_ptr<OVMultiActionListWidget> m_list;

    OVActionCanvasLabel *key(int column) const { return m_page->key(column, 0); }
    QJsonArray stored(int column) const
    {
        return m_page->actionOnDisk(QString("%1,0").arg(column)).value("Actions").toArray();
    }
    // Events are processed because tests go on to measure rows and visibility, which are settled
    // only once pending layout events have run.
    void open(int column)
    {
        m_list->setMultiActionPointer(key(column));
        QApplication::processEvents();
    }
    // A drag entering the rows area and dropped at a point of it.
    void dropOnList(QMimeData *data, QPoint at)
    {
        // Takes ownership of data and deletes it at the end, so it needs a heap object that the
        // caller doesn't use again. sendEvent returns after the handling, hence the object is no
        // longer needed by then. The events go to the viewport, since that is the widget an item
        // view receives drags on, and the point is in its coordinates.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_list->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_list->viewport(), &drop);
        delete data;
    }
    // The roles after Qt::UserRole hold the parts of a row: +1 the icon, +2 the heading with
    // category and name, +3 the title line read here.
    QStringList rowTitles() const
    {
        QStringList titles;
        for (int i = 0; i < m_list->count(); ++i)
            titles.append(m_list->item(i)->data(Qt::UserRole + 3).toString());
        return titles;
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "multi"));
    }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        // Each prepared item has a delay of 1000, so loading has nothing to add. The routine at
        // 0,0 and the toggle at 2,0 receive the same five objects, ActionIDs included, so ids tell
        // items apart only within one of these keys.
        QJsonArray five;
        for (const char *name : {"a", "b", "c", "d", "e"})
            five.append(item(m_plugin.actionUUID, name, {{"delay", 1000}}));
        QVERIFY(m_page->create({{"0,0", multiAction(routine, five)},
                                {"1,0", multiAction(routine, {})},
                                {"2,0", multiAction(toggle, five, {{"Index", 3}})}}));
        m_page->load();
        m_list = std::make_unique<OVMultiActionListWidget>(nullptr);
        m_list->resize(600, 400);
        m_list->show();
    }

    void cleanup()
    {
        m_list.reset();
        m_page.reset();
    }

    // Items stored without a delay show 1000 and have it stored, once, on loading.
    void loadingStoresTheDefaultDelay()
    {
        // Replaces init's page content, because this case needs an item without a delay beside one
        // that has its own: 250 must survive while the missing one becomes 1000.
        QVERIFY(m_page->create({{"0,0", multiAction(routine, {item(m_plugin.actionUUID, "x"), item(m_plugin.actionUUID, "y", {{"delay", 250}})})}}));
        m_page->load();
        open(0);
        QCOMPARE(m_list->count(), 2);
        QCOMPARE(m_list->delayEditors().at(0)->text(), QStringLiteral("1000"));
        QCOMPARE(m_list->delayEditors().at(1)->text(), QStringLiteral("250"));
        QCOMPARE(stored(0).at(0).toObject().value("Settings").toObject().value("delay").toInt(), 1000);
        QVERIFY(!m_list->emptyTip()->isVisible());
        m_list->setMultiActionPointer(nullptr);
        QCOMPARE(m_list->count(), 0);
        QVERIFY(m_list->emptyTip()->isVisible());
    }

    // An item whose plugin is gone shows the question mark and "Custom"; titles change only the
    // lower line of a row that is there.
    void rowsOfMissingPluginsAndTitles()
    {
        QJsonObject gone = item("com.nowhere.action", "lost");
        // Title and Name differ so that their places can be told apart: the heading is made from
        // Name, giving "Custom: Lost one", and the lower line from Title.
        gone.insert("States", QJsonArray{QJsonObject{{"Title", "old"}, {"Name", "Lost one"}}});
        QVERIFY(m_page->create({{"0,0", multiAction(routine, {item(m_plugin.actionUUID, "kept"), gone})}}));
        m_page->load();
        open(0);
        QCOMPARE(m_list->item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral(":/images/question_icon.png"));
        QCOMPARE(m_list->item(1)->data(Qt::UserRole + 2).toString(), QStringLiteral("Custom: Lost one"));
        QCOMPARE(m_list->item(1)->data(Qt::UserRole + 3).toString(), QStringLiteral("old"));
        m_list->setMultiActionTitle("new", 1);
        m_list->setMultiActionTitle("none", 7);
        QCOMPARE(rowTitles(), (QStringList{"kept", "new"}));
    }

    // The side buttons move the current row one place; at either end, or with no current row
    // (which selects row 0), nothing moves.
    void moveCurrentItem()
    {
        open(0);
        // No row is current after opening, so this call only selects row 0. The second one finds
        // row 0 at the top and has nowhere to go.
        m_list->moveCurrentItem(-1);
        QCOMPARE(m_list->currentRow(), 0);
        QCOMPARE(namesOf(stored(0)).join(""), QStringLiteral("abcde"));
        m_list->moveCurrentItem(-1);
        QCOMPARE(namesOf(stored(0)).join(""), QStringLiteral("abcde"));
        // The current row travels with the item, so two calls carry a on: abcde, bacde, bcade.
        m_list->moveCurrentItem(1);
        m_list->moveCurrentItem(1);
        QCOMPARE(namesOf(stored(0)).join(""), QStringLiteral("bcade"));
        QCOMPARE(rowTitles().join(""), QStringLiteral("bcade"));
        m_list->setCurrentRow(4);
        m_list->moveCurrentItem(1);
        QCOMPARE(namesOf(stored(0)).join(""), QStringLiteral("bcade"));
    }

    // A toggle's shown item is never below 0 after an addition.
    void toggleIndexClampedOnAddition()
    {
        QJsonObject settings = key(2)->getThisSettings();
        // -3 is put in before the list is opened; the drop below the five rows then appends a
        // sixth item, and storing it raises Index to 0.
        settings.insert("Index", -3);
        key(2)->setThisSettings(settings);
        open(2);
        dropOnList(libraryDrag(m_plugin.actionUUID), QPoint(10, m_list->viewport()->height() - 2));
        QCOMPARE(stored(2).size(), 6);
        QCOMPARE(m_page->actionOnDisk("2,0").value("Settings").toObject().value("Index").toInt(), 0);
    }

    // The raise and lower buttons and typing: what the editor shows is what is stored, never below
    // 0 nor beyond INT_MAX.
    void delayEditing_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("button"); // 1 raise, -1 lower, 0 typed
        QTest::addColumn<int>("expected");
        // A button moves the value by 500 and stops at the limits: 400 lowered would be -100 and
        // gives 0, and an empty field counts as 0, so raising it gives 500.
        QTest::newRow("250 raised") << "250" << 1 << 750;
        QTest::newRow("400 lowered") << "400" << -1 << 0;
        QTest::newRow("1200 lowered") << "1200" << -1 << 700;
        QTest::newRow("empty raised") << "" << 1 << 500;
        QTest::newRow("1000 raised") << "1000" << 1 << 1500;
        // INT_MAX - 100 + 500 doesn't fit into an int; a plain addition would overflow, which is
        // undefined for signed numbers, so the sum has to be limited before it is stored.
        QTest::newRow("near INT_MAX raised saturates") << QString::number(INT_MAX - 100) << 1 << INT_MAX;
        QTest::newRow("typed 250") << "250" << 0 << 250;
        QTest::newRow("typed beyond int stops at INT_MAX") << "99999999999" << 0 << INT_MAX;
    }
    void delayEditing()
    {
        QFETCH(QString, shown);
        QFETCH(int, button);
        QFETCH(int, expected);
        open(0);
        DelayLineEdit *editor = m_list->delayEditors().at(1);
        editor->setText(shown);
        if (button != 0) {
            const QList<QPushButton *> pressed = m_list->viewport()->findChildren<QPushButton *>();
            QPushButton *target = nullptr;
            // The row's raise and lower buttons sit right of its editor, raise on top.
            for (QPushButton *candidate : pressed) {
                // A candidate must stand right of the editor and within 12 pixels of its y, which
                // leaves out the rows 40 pixels away. The raise button shares the editor's y and
                // the lower one doesn't, so the last comparison picks by the sign of button.
                if (candidate->x() > editor->x() && qAbs(candidate->y() - editor->y()) <= 12
                    && ((button > 0) == (candidate->y() == editor->y())))
                    target = candidate;
            }
            QVERIFY(target);
            target->click();
        }
        if (button != 0)
            QCOMPARE(editor->text(), QString::number(expected));
        QCOMPARE(stored(0).at(1).toObject().value("Settings").toObject().value("delay").toInt(), expected);
        QCOMPARE(stored(0).at(0).toObject().value("Settings").toObject().value("delay").toInt(), 1000);
    }

    // A row dragged inside the list lands by the half of the target row it is dropped on, also in
    // a scrolled list; rows and stored items keep the same order.
    void rowDrops_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target"); // -1: below the last row
        QTest::addColumn<int>("offset"); // from the target row's top
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<QString>("order");
        // Rows are 40 high, so offset 30 is in the lower half and 5 in the upper. Moving d: the
        // lower half of b puts it after b, abdce, and the upper half before b, adbce.
        QTest::newRow("row 3 on lower half of row 1") << 3 << 1 << 30 << false << "abdce";
        QTest::newRow("row 3 on upper half of row 1") << 3 << 1 << 5 << false << "adbce";
        // Here the source lies above the target. Taking a out moves c from 2 to 1, and a has to be
        // put in at that corrected index, giving bacde and not bcade.
        QTest::newRow("row 0 on upper half of row 2") << 0 << 2 << 5 << false << "bacde";
        QTest::newRow("row 0 below the last row") << 0 << -1 << 0 << false << "bcdea";
        QTest::newRow("row 2 on lower half of its upper neighbour") << 2 << 1 << 30 << false << "abcde";
        QTest::newRow("row 2 on upper half of its lower neighbour") << 2 << 3 << 5 << false << "abcde";
        QTest::newRow("row 4 on upper half of row 0") << 4 << 0 << 5 << false << "eabcd";
        QTest::newRow("scrolled: row 4 on lower half of row 2") << 4 << 2 << 30 << true << "abced";
        QTest::newRow("scrolled: row 2 on lower half of row 4") << 2 << 4 << 30 << true << "abdec";
    }
    void rowDrops()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(int, offset);
        QFETCH(bool, scrolled);
        QFETCH(QString, order);
        if (scrolled)
            m_list->resize(600, 100);
        open(0);
        if (scrolled) {
            m_list->scrollToBottom();
            QApplication::processEvents();
            QVERIFY(m_list->verticalScrollBar()->value() > 0);
        }
        m_list->scrollToItem(m_list->item(source));
        const QRect from = m_list->visualItemRect(m_list->item(source));
        // The press and release make the source the current row. The drop event further down
        // carries empty mime data, so the handler can learn which row is moved only from the list
        // itself.
        QTest::mousePress(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, from.center());
        QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, from.center());
        // Confirms that the scrolling shifts the target: at rest row n starts at n * 40, and equal
        // values would mean that the case tests no scrolling.
        if (scrolled && target >= 0)
            QVERIFY(m_list->visualItemRect(m_list->item(target)).top() != target * 40);
        const QPoint at = target < 0 ? QPoint(10, m_list->visualItemRect(m_list->item(4)).bottom() + 5)
                                     : QPoint(10, m_list->visualItemRect(m_list->item(target)).top() + offset);
        QMimeData data;
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        m_list->handleItemDragAndDrop(&drop);
        QStringList expected;
        for (QChar letter : order)
            expected.append(letter);
        QCOMPARE(namesOf(stored(0)), expected);
        QCOMPARE(rowTitles(), expected);
    }

    // A library action dropped on row 1 becomes item 1 with its starting Settings and a fresh
    // ActionID; dropped below the rows of a scrolled list it is appended.
    void libraryDropsInsertAtTheRow()
    {
        open(0);
        QSignalSpy selected(m_list.get(), &OVMultiActionListWidget::sigMultiActionCurrentItemChanged);
        dropOnList(libraryDrag(hotkey, "Orvane"), m_list->visualItemRect(m_list->item(1)).center());
        const QJsonArray items = stored(0);
        QCOMPARE(items.size(), 6);
        const QJsonObject added = items.at(1).toObject();
        QCOMPARE(added.value("UUID").toString(), hotkey);
        QCOMPARE(added.value("ActionID").toString().size(), 36);
        const QJsonObject settings = added.value("Settings").toObject();
        // The fallback -1 makes a missing value fail, since plain toInt() would return the
        // expected 0.
        QCOMPARE(settings.value("hotkeyRadioButtonIndex").toInt(-1), 0);
        QCOMPARE(settings.value("Coalesce").toBool(), true);
        QCOMPARE(settings.value("Hotkeys").toArray().size(), 3);
        QCOMPARE(settings.value("delay").toInt(), 1000);
        QCOMPARE(items.at(2).toObject().value("Name").toString(), QStringLiteral("b"));
        QVERIFY(!selected.isEmpty());
        // The first signal after the drop already names the new item by index and UUID, so the
        // item has to be in the list before the selection is announced.
        QCOMPARE(selected.first().at(0).toInt(), 1);
        QCOMPARE(selected.first().at(1).toString(), hotkey);
        QCOMPARE(m_list->currentRow(), 1);

        m_list->resize(600, 100);
        m_list->scrollToBottom();
        QApplication::processEvents();
        dropOnList(libraryDrag(m_plugin.actionUUID), QPoint(10, m_list->viewport()->height() - 2));
        QCOMPARE(stored(0).size(), 7);
        QCOMPARE(stored(0).at(6).toObject().value("UUID").toString(), m_plugin.actionUUID);
        QCOMPARE(stored(0).at(6).toObject().value("Settings").toObject().value("delay").toInt(), 1000);

        // An added row reads the category its plugin record names, the built-in hotkey's manifest's
        // "Orvane" too; loaded again, the row reads the library's category of the action.
        const QString heading = m_list->item(1)->data(Qt::UserRole + 2).toString();
        QVERIFY2(heading.startsWith("Orvane: "), qPrintable(heading));
        QVERIFY(m_list->item(6)->data(Qt::UserRole + 2).toString().startsWith("Test: "));
        open(0);
        QVERIFY2(m_list->item(1)->data(Qt::UserRole + 2).toString().startsWith("Toolbox: "),
                 qPrintable(m_list->item(1)->data(Qt::UserRole + 2).toString()));
    }

    // An action the plugin keeps out of multi-actions is refused.
    void unsupportedLibraryActionIsRefused()
    {
        open(1);
        QMimeData *data = libraryDrag(m_plugin.multiActionUUID);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_list->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        // Sent in spite of the refused enter, so that the drop handler is shown to check for
        // itself. dropOnList also deletes data.
        dropOnList(data, QPoint(10, 10));
        QCOMPARE(stored(1).size(), 0);
    }

    // Files, folders and links dropped from the desktop as a uri-list: "open" items titled by
    // base name, with their path and the default delay; a link that leads nowhere runs as a command.
    void desktopDropsAddOpenItems()
    {
        const QString folder = TestEnvironment::instance().home() + "/drops";
        QVERIFY(QDir().mkpath(folder + "/Holiday Pictures"));
        // The title ends at the first dot, so this file gives "My Report" and not "My
        // Report.final".
        QFile report(folder + "/My Report.final.pdf");
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.close();
        // A # begins the fragment in a URL; fromLocalFile encodes it, and the stored path has to
        // contain it again in full.
        QFile hashed(folder + "/notes #1.txt");
        QVERIFY(hashed.open(QIODevice::WriteOnly));
        hashed.close();
        // The target gone is not created, so launcher exists as a link but leads nowhere. That is
        // the case stored with isCmd true, index 2 below.
        QVERIFY(QFile::link(folder + "/gone", folder + "/launcher"));
        open(1);
        const QStringList paths{report.fileName(), folder + "/Holiday Pictures", folder + "/launcher", hashed.fileName()};
        for (const QString &path : paths) {
            auto *data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_list->viewport(), &enter);
            QVERIFY2(enter.isAccepted(), qPrintable(path));
            // Although every drop is made at y 10, on the first row once there is one, the items
            // end up in the order dropped: desktop items are appended and not inserted at the row.
            dropOnList(data, QPoint(10, 10));
        }
        const QJsonArray items = stored(1);
        QCOMPARE(items.size(), 4);
        const QStringList titles{"My Report", "Holiday Pictures", "launcher", "notes #1"};
        for (int i = 0; i < items.size(); ++i) {
            const QJsonObject added = items.at(i).toObject();
            QCOMPARE(added.value("UUID").toString(), openType);
            QCOMPARE(added.value("States").toArray().at(0).toObject().value("Title").toString(), titles.at(i));
            const QJsonObject settings = added.value("Settings").toObject();
            QCOMPARE(settings.value("path").toString(), paths.at(i));
            QCOMPARE(settings.value("delay").toInt(), 1000);
            QCOMPARE(settings.value("isCmd").toBool(), i == 2);
        }
        QCOMPARE(rowTitles(), titles);

        auto *web = new QMimeData;
        web->setUrls({QUrl("https://example.invalid/x.pdf"), QUrl::fromLocalFile(folder + "/missing")});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, web, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_list->viewport(), &refused);
        QVERIFY(!refused.isAccepted());
        delete web;
    }

    // The first open-applications item of the run writes one icon per installed application, the
    // next writes none.
    void openApplicationsWriteIconsOnce()
    {
        const QString data = TestEnvironment::instance().home() + "/xdgdata";
        QVERIFY(QDir().mkpath(data + "/applications"));
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(data + "/red.png"));
        // The mixed case fixes the sort order: compared by character codes beta would come after
        // Gamma, but it is expected second.
        for (const QString name : {"Alpha", "beta", "Gamma"}) {
            QFile entry(data + "/applications/" + name.toLower() + ".desktop");
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write(QString("[Desktop Entry]\nType=Application\nName=%1\nExec=/bin/true\nIcon=%2\n")
                            .arg(name, data + "/red.png")
                            .toUtf8());
        }
        // The environment belongs to the whole process and isn't put back, so tests running after
        // this one see the same XDG_DATA_DIRS.
        qputenv("XDG_DATA_DIRS", data.toUtf8());
        {
            // Utilities keeps the application lists in static members shared under this mutex;
            // clearing them lets the new directory be read. The extra block releases the lock
            // before the drop, which would otherwise run with it held.
            QMutexLocker locker(&Utilities::appListMutex);
            Utilities::pathList.clear();
            Utilities::nameList.clear();
        }
        open(1);
        dropOnList(libraryDrag(openApps), QPoint(10, 10));
        const QJsonArray applications =
            stored(1).at(0).toObject().value("Settings").toObject().value("applications").toArray();
        QCOMPARE(applications.size(), 3);
        QCOMPARE(applications.at(0).toObject().value("name").toString(), QStringLiteral("Alpha"));
        QCOMPARE(applications.at(1).toObject().value("name").toString(), QStringLiteral("beta"));
        const QDir images(Utilities::getAppDataLocation() + "/images/appsImage");
        // Writing happens once per run, so the count of three holds only if no earlier test
        // dropped an open-applications item.
        QCOMPARE(images.entryList({"*.jpg"}, QDir::Files).size(), 3);
        // Removing each picture by its stored path shows that the path names an existing file, and
        // it empties the folder: a picture found after the second drop would be newly written.
        for (const QJsonValue &value : applications)
            QVERIFY(QFile::remove(value.toObject().value("image").toString()));
        dropOnList(libraryDrag(openApps), QPoint(10, 10));
        QCOMPARE(stored(1).size(), 2);
        QCOMPARE(images.entryList({"*.jpg"}, QDir::Files).size(), 0);
    }

    // Ctrl+C on rows 3 then 1, Ctrl+V in another routine: appended in that order with new
    // ActionIDs and the controller filled in; records of a knob paste nothing.
    void copyAndPasteBetweenRoutines()
    {
        open(0);
        // The first call clears the selection and takes row 3, the second adds row 1. Copying
        // follows this order of selection and not the row order, hence d before b.
        m_list->setCurrentRow(3, QItemSelectionModel::ClearAndSelect);
        m_list->setCurrentRow(1, QItemSelectionModel::Select);
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        const QJsonArray source = stored(0);
        open(1);
        QVERIFY(m_list->havePasteData());
        QTest::keyClick(m_list.get(), Qt::Key_V, Qt::ControlModifier);
        QJsonArray pasted = stored(1);
        QCOMPARE(namesOf(pasted), (QStringList{"d", "b"}));
        for (int i = 0; i < pasted.size(); ++i) {
            QCOMPARE(pasted.at(i).toObject().value("Controller").toString(), QStringLiteral("Keypad"));
            // 3 - 2 * i leads back to the source: the first pasted item came from row 3, the
            // second from row 1.
            QVERIFY(pasted.at(i).toObject().value("ActionID") != source.at(3 - 2 * i).toObject().value("ActionID"));
        }
        QCOMPARE(m_list->currentRow(), 1);
        QTest::keyClick(m_list.get(), Qt::Key_V, Qt::ControlModifier);
        QSet<QString> ids;
        for (const QJsonValue &value : stored(1))
            ids.insert(value.toObject().value("ActionID").toString());
        QCOMPARE(ids.size(), 4);

        QJsonObject knob = item(m_plugin.actionUUID, "knob");
        knob.insert("Controller", "Knob");
        auto *data = new QMimeData;
        data->setObjectName("ovCopyActions");
        data->setProperty("ovActionDatas", QJsonArray{knob});
        QApplication::clipboard()->setMimeData(data);
        QVERIFY(!m_list->havePasteData());
        QVERIFY(!m_list->menuEntries(true).at(1).second);
        // Over empty space copy and delete are greyed out.
        const QList<QPair<QString, bool>> empty = m_list->menuEntries(false);
        QVERIFY(!empty.at(0).second && !empty.at(3).second);
        QCOMPARE(empty.at(0).first, QStringLiteral("Copy        Ctrl+C"));
        // The shortcut doesn't go through the menu, so it has to refuse the knob's record too; the
        // count stays 4.
        QTest::keyClick(m_list.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(stored(1).size(), 4);
    }

    // Deleting rows 1 and 3 of five leaves a, c, e; the plugin hears willDisappear for exactly the
    // two deleted items.
    void deleteTellsTheDeletedItemsOnly()
    {
        open(0);
        const QJsonArray before = stored(0);
        // To the plugin an item's context is its ActionID with the hyphens removed, so the
        // expected values are put into that form before the rows go.
        QStringList contexts;
        for (const QJsonValue &value : before)
            contexts.append(value.toObject().value("ActionID").toString().remove('-'));
        const int heard = int(m_plugin.peer->received().size());
        m_list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        m_list->setCurrentRow(3, QItemSelectionModel::Select);
        QTest::keyClick(m_list.get(), Qt::Key_Delete);
        QCOMPARE(namesOf(stored(0)), (QStringList{"a", "c", "e"}));
        QCOMPARE(rowTitles(), (QStringList{"a", "c", "e"}));
        QCOMPARE(m_list->delayEditors().size(), 3);
        QStringList gone;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The messages arrive asynchronously, so the tail is scanned again on each poll,
                // and the list is cleared to avoid counting the same message twice.
                gone.clear();
                for (const QJsonObject &line : m_plugin.peer->received().mid(heard)) {
                    if (line.value("event").toString() == "willDisappear")
                        gone.append(line.value("context").toString());
                }
                return gone.size() >= 2;
            },
            5000));
        QTest::qWait(200);
        gone.sort();
        QStringList expected{contexts.at(1), contexts.at(3)};
        expected.sort();
        QCOMPARE(gone, expected);
    }

    // A toggle's shown item follows a deletion before or at it.
    void toggleIndexFollowsDeletion_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("expected");
        // Deleting row 1 moves the shown item d from 3 to 2; row 4 lies after it and changes
        // nothing. With index 0 the shown item itself goes, and the index stays at 0 instead of
        // falling to -1.
        QTest::newRow("index 3, row 1 deleted") << 3 << 1 << 2;
        QTest::newRow("index 3, row 4 deleted") << 3 << 4 << 3;
        QTest::newRow("index 0, row 0 deleted") << 0 << 0 << 0;
    }
    void toggleIndexFollowsDeletion()
    {
        QFETCH(int, index);
        QFETCH(int, deleted);
        QFETCH(int, expected);
        QJsonObject settings = key(2)->getThisSettings();
        settings.insert("Index", index);
        key(2)->setThisSettings(settings);
        open(2);
        // The delay editors exist in a toggle's rows too but are kept hidden.
        QVERIFY(!m_list->delayEditors().first()->isVisible());
        m_list->setCurrentRow(deleted, QItemSelectionModel::ClearAndSelect);
        m_list->deleteMultiActionItemData();
        QCOMPARE(stored(2).size(), 4);
        QCOMPARE(m_page->actionOnDisk("2,0").value("Settings").toObject().value("Index").toInt(), expected);
    }
};

ORVANE_TEST_MAIN(TestMultiActionList)
#include "tst_multiactionlist.moc"
