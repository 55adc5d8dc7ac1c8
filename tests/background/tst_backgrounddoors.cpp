/*
 * Drives the widgets that open or reset a device's background and checks the calls that reach a
 * RecordingHost. Menus go to an installed reader that notes their entries and returns at once, so
 * no test blocks on an open menu. Editors and libraries open as top-level windows, so the tests
 * find them in the application's widget list. Picks are simulated by emitting the library's own
 * signal. The host's call list is compared whole, which checks order and also that nothing else
 * was called.
 */
#include "backgrounddoors.h"
#include "backgroundkeytools.h"
#include "keyprompts.h"
#include "ovactioncanvaslabel.h"
#include "ovbackgroundlibrary.h"
#include "ovbackgroundlibrarykivvel.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovfrostelbackgroundstyle.h"
#include "ovprofilemanager.h"
#include "recordingbackgroundhost.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QSet>
#include <QWidgetAction>

// The doors to a device's background: the layer's menu and its time-gradient box, the key's
// background section and its resets, the editor slot, and the interactive pick of the library.

namespace {
// Menus are read, not shown.
class MenuReader : public KeyPrompts
{
public:
    // Turns each action into one text: "-" for a separator, "[box] " and its label for a checkbox
    // held in a widget action, and the plain action text otherwise. The list is cleared first, so
    // it describes the latest menu only, while the counter adds up until a test resets it.
    void openMenu(QMenu &menu, const QPoint &) override
    {
        ++opened;
        texts.clear();
        for (QAction *action : menu.actions()) {
            auto *widget = qobject_cast<QWidgetAction *>(action);
            auto *box = widget ? qobject_cast<QCheckBox *>(widget->defaultWidget()) : nullptr;
            texts << (action->isSeparator() ? QStringLiteral("-") : box ? QStringLiteral("[box] ") + box->text() : action->text());
        }
    }
    int opened = 0;
    QStringList texts;
};

// The entries every layer menu has, in MenuReader's notation. The empty second text is an entry
// that is neither a separator nor a checkbox and has no text of its own.
const QStringList layerEntries{"-", "", "视频背景库", "选择本地文件", "自由截图", "自由录制", "重置背景"};

// Sends a press and a release straight to the widget. sendEvent returns after the handlers have
// run, so a caller can check the result on the next line.
void click(QWidget *widget, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // A release reports the button that changed but none still held, hence NoButton here where the
    // press repeats the button.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
}

class TestBackgroundDoors : public QObject
{
    Q_OBJECT
private:
    MenuReader m_menus;
    BackgroundKeyTools m_tools;

private slots:
    // The reader and the key tools are installed as pointers to this object's members, for all
    // tests at once.
    void initTestCase()
    {
        KeyPrompts::install(&m_menus);
        KeyBackgroundTools::install(&m_tools);
    }
    void cleanupTestCase()
    {
        // Taken out again while the members still exist, so no pointer to them outlives this
        // object.
        KeyPrompts::install(nullptr);
        KeyBackgroundTools::install(nullptr);
    }

    // The right click on the layer opens its menu; the box follows the layer's own device and acts on
    // its flag, whatever device was selected last.
    void layerMenu_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("box");
        QTest::newRow("Teskar") << "Teskar" << false;
        QTest::newRow("Pestow") << "Pestow" << true;
    }
    void layerMenu()
    {
        QFETCH(QString, model);
        QFETCH(bool, box);
        // The globally saved device is set to the other model on purpose. For the Pestow row it is
        // Teskar, so a menu that followed the saved device instead of its own would lack the box
        // and fail.
        Utilities::saveCurrentDevice(box ? QStringLiteral("Teskar") : QStringLiteral("Pestow"));
        RecordingHost host(model);
        auto *layer = new OVDeviceBackGroundDisplayWidget(&host, model, "S1");
        m_menus.opened = 0;
        click(layer, Qt::LeftButton);
        // A left click must not open the menu; only the right click below raises the count to 1.
        QCOMPARE(m_menus.opened, 0);
        click(layer, Qt::RightButton);
        QCOMPARE(m_menus.opened, 1);
        QStringList expected = layerEntries;
        if (box)
            expected << "[box] 时间渐变（全局）";
        QCOMPARE(m_menus.texts, expected);
        if (!box)
            return;
        // A second menu is built directly because the reader keeps texts only, and the checkbox
        // itself is needed to click it.
        QMenu menu;
        layer->buildMenu(menu);
        // Relies on the box being the last action, as the expected list above has it.
        auto *gradient = qobject_cast<QCheckBox *>(qobject_cast<QWidgetAction *>(menu.actions().last())->defaultWidget());
        QVERIFY(!gradient->isChecked());
        gradient->click();
        QVERIFY(Utilities::getTimeGradient(model, "S1"));
        // The flag is kept per model and serial number: the same serial "S1" under the other model
        // must stay off.
        QVERIFY(!Utilities::getTimeGradient("Teskar", "S1"));
    }

    // The key's background section, on the families that have one and outside the trigger editor.
    void keyMenuSection_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("section");
        QTest::newRow("YabbetPro, family 8") << "YabbetPro" << true;
        QTest::newRow("Pestow, family 11") << "Pestow" << true;
        QTest::newRow("Teskar, family 10") << "Teskar" << true;
        QTest::newRow("Kestor6") << "Kestor6" << false;
    }
    void keyMenuSection()
    {
        // One entry serves as the sign that the section is there. When it is, the five entries
        // must also stand next to each other in this order, which the slice from the first one
        // checks.
        QFETCH(QString, model);
        QFETCH(bool, section);
        RecordingHost host(model);
        OVActionCanvasLabel key(host.device, &host);
        QMenu menu;
        key.buildMenu(menu);
        QStringList texts;
        for (QAction *action : menu.actions())
            texts << action->text();
        QCOMPARE(texts.contains("选择本地文件"), section);
        if (section)
            QCOMPARE(texts.mid(texts.indexOf("视频背景库"), 5),
                     QStringList({"视频背景库", "选择本地文件", "自由截图", "自由录制", "重置背景"}));
    }

    // The resets: the key's "ResetBackground" clears the device after 100 ms and ends a Pestow
    // device's interactive background; the library's clear after 200 ms; the layer's likewise.
    void resets()
    {
        // The recorded text carries the delay, so "reset 100" and "reset 200" tell the key's own
        // reset from the library's clear.
        RecordingHost pestow("Pestow");
        OVActionCanvasLabel key(pestow.device, &pestow);
        auto *layer = new OVDeviceBackGroundDisplayWidget(&pestow, "Pestow", "S1");
        // The host hands this layer out through getBackGroundDisplayWidget, which is how the key's
        // reset can reach its picture.
        pestow.layer = layer;
        layer->setBackgroundImage(QImage(8, 8, QImage::Format_RGB32));
        key.ClearCapImage();
        QCOMPARE(pestow.calls, QStringList({"reset 100", "deleteInteractive"}));
        QVERIFY(layer->image().isNull());
        // Cleared between steps, so each comparison sees the calls of one reset only.
        pestow.calls.clear();
        key.ClearLoactionImage();
        // The library's clear leaves the interactive background alone; no "deleteInteractive" may
        // follow it.
        QCOMPARE(pestow.calls, QStringList{"reset 200"});
        pestow.calls.clear();
        layer->ClearCapImage();
        QCOMPARE(pestow.calls, QStringList({"reset 200", "deleteInteractive"}));

        // The Teskar layer keeps its device picture; a YabbetPro's reset leaves no interactive action.
        RecordingHost teskar("Teskar");
        auto *teskarLayer = new OVDeviceBackGroundDisplayWidget(&teskar, "Teskar", "S1");
        teskar.layer = teskarLayer;
        teskarLayer->setBackgroundImage(QImage(8, 8, QImage::Format_RGB32));
        teskarLayer->ClearLoactionImage();
        // The same kind of picture was emptied on the Pestow layer above, so what differs here is
        // the model and the clear used.
        QVERIFY(!teskarLayer->image().isNull());
        RecordingHost yabbet("YabbetPro");
        OVActionCanvasLabel yabbetKey(yabbet.device, &yabbet);
        yabbetKey.ClearCapImage();
        QCOMPARE(yabbet.calls, QStringList{"reset 100"});
        // A key without a device does nothing and says nothing.
        OVActionCanvasLabel lone(nullptr, nullptr);
        lone.ClearCapImage();
    }

    // Each opening replaces the view's editor: the earlier one goes, the later one is modal and takes
    // the key's area.
    void editorSlot()
    {
        // The key's controller decides the editor's area: "Knob" must give an editor outside the
        // keys area, "Keypad" one inside it.
        RecordingHost host("YabbetPro");
        OVActionCanvasLabel key(host.device, &host);
        key.setController("Knob");
        key.ShowCapImage();
        QList<QWidget *> editors;
        // ShowCapImage gives the test no pointer to its editor, so the visible one is looked for
        // among all top-level widgets.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<OVFrostelBackGroundStyle *>(widget); editor && editor->isVisible())
                editors << editor;
        QCOMPARE(editors.size(), 1);
        auto *shown = static_cast<OVFrostelBackGroundStyle *>(editors.first());
        QCOMPARE(shown->windowModality(), Qt::ApplicationModal);
        QVERIFY(!shown->isKeysArea());
        QCOMPARE(shown->device(), host.device);
        // A QPointer turns null when its object is destroyed, so it can be checked after the
        // editor has gone.
        const QPointer<OVFrostelBackGroundStyle> earlier(shown);
        key.setController("Keypad");
        key.ShowCapImage();
        // QTRY_VERIFY keeps the event loop running while it waits, so a deferred deletion of the
        // earlier editor can also take place.
        QTRY_VERIFY(!earlier);
        int visible = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<OVFrostelBackGroundStyle *>(widget); editor && editor->isVisible()) {
                ++visible;
                QVERIFY(editor->isKeysArea());
                // Closed here, since an application-modal window left open would block input to
                // the windows of later tests.
                editor->close();
            }
        QCOMPARE(visible, 1);
    }

    // An interactive pick: the background cleared, the hidden key at location 100 given the plugin's
    // action under a new ActionID, stored in the main profile, and started.
    void interactivePick()
    {
        // A real main profile is created first, because the picked action has to be found in the
        // store at the end.
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile("Pestow", "S1");
        QVERIFY(!main.isEmpty());
        RecordingHost host("Pestow");
        // Declared after the host, so it is destroyed before the host and the device it was given.
        OVActionCanvasLabel hidden(host.device, nullptr);
        // The hidden key gets the name and path of the new profile, the same pair the stored
        // action is looked up with below.
        hidden.setCurrentMainProfileName(main.profileName);
        hidden.setCurrentMainProfilePath(main.profilePath);
        host.interactive = &hidden;
        OVActionCanvasLabel key(host.device, &host);
        key.onSelectBackgroundLib();
        OVBackgroundLibraryKivvel *library = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<OVBackgroundLibraryKivvel *>(widget))
                library = found;
        QVERIFY(library);
        InteractivePluginActionBackgroundData entry;
        entry.actionObject = QJsonObject{{"UUID", "com.verrow.test.road.action"}, {"ActionID", "old"}, {"Name", "Bg"}};
        emit library->sigSelectVideoPath(QString(), -1, entry);
        // With -1 as its second argument the pick must do nothing at all; 1 is the interactive
        // pick.
        QVERIFY(host.calls.isEmpty());
        emit library->sigSelectVideoPath(QString(), 1, entry);
        // The order matters: the old background is reset and the old interactive action removed
        // before the new one is started.
        QCOMPARE(host.calls, QStringList({"reset 200", "deleteInteractive", "performInteractive"}));
        QCOMPARE(hidden.getLocation(), 100);
        const QString id = hidden.getActionData().ActionID;
        // The entry came with the ActionID "old". The key must carry a fresh, non-empty one, while
        // the UUID is kept as it was.
        QVERIFY(!id.isEmpty() && id != "old");
        QCOMPARE(hidden.getActionData().UUID, QStringLiteral("com.verrow.test.road.action"));
        bool stored = false;
        // Goes through the whole action list for the new ID, so the check does not depend on where
        // the action is stored.
        for (const ActionData &action : store->getProfileData(main.profileName, main.profilePath).getActionDataList())
            stored = stored || action.ActionID == id;
        QVERIFY(stored);
        library->close();
    }

    void pickAfterTheViewIsGone_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("mode");
        // The mode is the signal's second argument, 1 for an interactive pick and 0 for a video.
        // It is passed on only when the opened window is an OVBackgroundLibraryKivvel.
        QTest::newRow("interactive pick, Pestow") << "Pestow" << 1;
        QTest::newRow("video pick, Pestow") << "Pestow" << 0;
        QTest::newRow("video pick, Teskar") << "Teskar" << 0;
    }

    // A library window stays open after the view that opened it went: a pick then does nothing.
    void pickAfterTheViewIsGone()
    {
        QFETCH(QString, model);
        QFETCH(int, mode);
        // On the heap, unlike in the other tests, so that it can be deleted while the library is
        // still open.
        auto *host = new RecordingHost(model);
        OVActionCanvasLabel hidden(host->device, nullptr);
        host->interactive = &hidden;
        int cleared = 0;
        // Remembers the windows that were there already, so the search below accepts only the
        // library opened by this call and not one left by an earlier test.
        const QWidgetList open = QApplication::topLevelWidgets();
        const QSet<QWidget *> before(open.cbegin(), open.cend());
        BackgroundDoors::openLibrary(host, 0, [&cleared] { ++cleared; });
        QWidget *library = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && (qobject_cast<OVBackgroundLibraryKivvel *>(widget)
                                             || qobject_cast<OVBackgroundLibrary *>(widget)))
                library = widget;
        }
        QVERIFY(library);
        // Takes the host's device along, so the pick that follows finds neither view nor device.
        delete host;
        InteractivePluginActionBackgroundData entry;
        entry.actionObject = QJsonObject{{"UUID", "com.verrow.test.road.action"}, {"ActionID", "old"}};
        // The two library classes have different signals: this one carries a path, a mode and an
        // entry, the other a path alone.
        if (auto *kivvel = qobject_cast<OVBackgroundLibraryKivvel *>(library))
            emit kivvel->sigSelectVideoPath(QStringLiteral("/nowhere.mp4"), mode, entry);
        else
            emit qobject_cast<OVBackgroundLibrary *>(library)->sigSelectVideoPath(QStringLiteral("/nowhere.mp4"));
        QCOMPARE(cleared, 0);
        // Still -1, whereas a pick that goes through sets the hidden key's location to 100, as
        // interactivePick checks.
        QCOMPARE(hidden.getLocation(), -1);
        library->close();
        delete library;
    }
};

ORVANE_TEST_MAIN(TestBackgroundDoors)
#include "tst_backgrounddoors.moc"
