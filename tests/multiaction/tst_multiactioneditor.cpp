/*
 * Drives the multi-action editor panel with real keys and compares what it shows and signals with
 * the items read back from the page. init writes a page with one key per kind of multi-action and
 * builds the panel in a visible window; a test then reaches the panel either through a
 * MultiActionOpener with a recording inspector, or directly by calling setTextIndex and then
 * setMultiActionPointer. The trigger tests go on to the slot keys, whose edits land in the Actions
 * array of the one trigger key. The last two tests use standalone widgets instead.
 */
#include "keypage.h"
#include "multiactioninspectorlink.h"
#include "multiactionkind.h"
#include "multiactionopener.h"
#include "ovmultiactionconfigwidget.h"
#include "ovmultiactiondelaysconfigwidget.h"
#include "ovmultiactionlistwidget.h"
#include "ovmultiactiontriggerqlabel.h"
#include "ovmultiactiontriggerwidget.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidgetAction>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");
const QString hotkey = prefix + "system.hotkey";

QJsonObject multiAction(const QString &type, const QJsonArray &items)
{
    return QJsonObject{{"UUID", type},
                       {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
                       {"Settings", QJsonObject()},
                       {"States", QJsonArray{QJsonObject()}},
                       {"Actions", items}};
}

// The inspector as the opener sees it: what it was asked.
struct FakeInspector : MultiActionInspectorLink
{
    OVActionCanvasLabel *previewed = nullptr;
    // Three values: -1 until the opener has asked for anything, then 0 for hidden and 1 for shown.
    // A test expecting 0 therefore fails if the opener merely left the field alone.
    int cycleFieldShown = -1;
    int multiActionModes = 0;
    int leftModes = 0;
    OVActionCanvasLabel *previewedKey() const override { return previewed; }
    void setCycleFieldVisible(bool visible) override { cycleFieldShown = visible ? 1 : 0; }
    void showMultiActionMode() override { ++multiActionModes; }
    void leaveMultiActionMode() override { ++leftModes; }
};
}

// The editor panel, its six openers, the action trigger's slots and the delay fields, on real keys.
class TestMultiActionEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<KeyPage> m_page;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through Qt's parent-child rule, so it must not be deleted here, and it
    // dangles between cleanup and the next init.
    OVMultiActionConfigWidget *m_editor = nullptr;

    OVActionCanvasLabel *key(int column) const { return m_page->key(column, 0); }
    // Reads the page's record again on each call instead of the key's data in memory, so a change
    // the editor shows but doesn't store makes the test fail. Keys are named "column,row": column
    // 2 becomes "2,0".
    QJsonArray stored(int column) const
    {
        return m_page->actionOnDisk(QString("%1,0").arg(column)).value("Actions").toArray();
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
    }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        // The trigger is given one stored item, while its editor has three slots; triggerSlots
        // relies on this to see the array padded, and on the id "kept" to see it replaced.
        QVERIFY(m_page->create({{"0,0", multiAction(prefix + "multiactions.routine", {})},
                                {"1,0", multiAction(prefix + "system.KnobOperatingGroup", {})},
                                {"2,0", multiAction(prefix + "multiactions.LunBo", {})},
                                {"3,0", multiAction(prefix + "multiactions.toggle", {})},
                                {"4,0", multiAction(prefix + "multiactions.ActionWheel", {})},
                                {"0,1", multiAction(prefix + "multiactions.ActionTrigger",
                                                    {QJsonObject{{"UUID", hotkey}, {"ActionID", "kept"}}})}}));
        m_page->load();
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_editor = new OVMultiActionConfigWidget(m_window.get());
        m_editor->resize(900, 700);
        // isVisible() is true for a child only while its ancestors are shown, so without this the
        // visibility checks on the panel would fail.
        m_window->show();
    }

    void cleanup()
    {
        // The editor may still hold a pointer to a key of the page, so the window that owns it
        // goes first.
        m_window.reset();
        m_page.reset();
    }

    // Each opener: the canvas hidden, the inspector in its multi-action mode, the header of the
    // kind, its editor; only the carousel shows the cycle field and stops the previewed carousel.
    void openers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("header");
        QTest::newRow("routine") << 0 << 0 << 0 << "Multi Action";
        QTest::newRow("knob operation group") << 1 << 1 << 0 << "Knob operation group";
        QTest::newRow("carousel") << 2 << 2 << 0 << "Carousel process";
        QTest::newRow("toggle") << 3 << 3 << 0 << "Action Toggle";
        QTest::newRow("action wheel") << 4 << 4 << 0 << "Action Wheel";
        QTest::newRow("action trigger") << 5 << 0 << 1 << "Action Trigger";
    }
    void openers()
    {
        QFETCH(int, kind);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, header);
        bool canvasShown = true;
        OVActionCanvasLabel *narrowedFor = nullptr;
        FakeInspector inspector;
        OVActionCanvasLabel *carousel = m_page->key(2, 0);
        // Started for every data row, so the timer check after open() has something to lose. In
        // the carousel row this is also the key being opened; in the others it is a bystander that
        // must keep its timer.
        carousel->PlayPerformMultiActionLunBo();
        carousel->tryToStartDisplayLunbo();
        inspector.previewed = carousel;
        // The callbacks write to locals by reference, and the inspector is a local too; the opener
        // is declared after them so that it is destroyed before them.
        MultiActionOpener opener(
            m_editor, [&](bool shown) { canvasShown = shown; },
            [&](OVActionCanvasLabel *narrowed) { narrowedFor = narrowed; }, nullptr);
        opener.setInspector(&inspector);
        OVActionCanvasLabel *opened = m_page->key(column, row);
        opener.open(kind, opened);
        QVERIFY(!canvasShown);
        QCOMPARE(narrowedFor, opened);
        QCOMPARE(inspector.multiActionModes, 1);
        // For kinds other than 2 the value must be 0, not the initial -1: the opener has to hide
        // the field explicitly.
        QCOMPARE(inspector.cycleFieldShown, kind == 2 ? 1 : 0);
        QCOMPARE(carousel->hasCarouselTimer(), kind != 2);
        QCOMPARE(m_editor->headerText(), header);
        QVERIFY(m_editor->isVisible());
        QCOMPARE(m_editor->triggerEditor()->isVisible(), kind == 5);
        QCOMPARE(m_editor->listEditor()->isVisible(), kind != 5);
        QCOMPARE(m_editor->moveUpButton()->isVisible(), kind != 5);
        QCOMPARE(m_editor->moveDownButton()->isVisible(), kind != 5);

        QSignalSpy completed(m_editor, &OVMultiActionConfigWidget::sigMultiActionConfigCompleted);
        m_editor->backButton()->click();
        QCOMPARE(completed.size(), 1);
        opener.close();
        QVERIFY(canvasShown);
        QCOMPARE(narrowedFor, nullptr);
        QVERIFY(!m_editor->isVisible());
        QCOMPARE(m_editor->multiActionPointer(), nullptr);
        // The previewed carousel steps on again; the step-time field goes; the inspector leaves its mode.
        QVERIFY(carousel->isCarouselRunning());
        QCOMPARE(inspector.cycleFieldShown, 0);
        QCOMPARE(inspector.leftModes, 1);
    }

    // Closing the editor gives a knob's key its own controller back and lets a trigger address
    // itself again.
    void closingRestoresTheEditedKey()
    {
        FakeInspector inspector;
        OVActionCanvasLabel *wheel = m_page->key(4, 0);
        OVActionCanvasLabel *trigger = m_page->key(0, 1);
        MultiActionOpener opener(m_editor, [](bool) {}, [](OVActionCanvasLabel *) {}, nullptr);
        opener.setInspector(&inspector);
        inspector.previewed = wheel;
        // A key that belongs to a knob but currently acts as a keypad key: the source controller
        // holds what close() must copy back.
        wheel->setSrcController("Knob");
        wheel->setController("Keypad");
        opener.open(MultiActionKind::ActionWheel, wheel);
        opener.close();
        QCOMPARE(wheel->getController(), QString("Knob"));
        inspector.previewed = trigger;
        opener.open(MultiActionKind::ActionTrigger, trigger);
        // Stands for a slot being edited: index 0 addresses the item at 0, while -1 addresses the
        // trigger itself.
        trigger->multiActionItemIndex = 0;
        opener.close();
        QCOMPARE(trigger->multiActionItemIndex, -1);
        QCOMPARE(trigger->getController(), QString("Keypad"));
    }

    // An action dropped onto a routine key on the canvas joins its items at the end, as it is, and
    // the hidden editor lets the key go again.
    void canvasDropJoinsTheRoutine()
    {
        MultiActionOpener opener(m_editor, [](bool) {}, [](OVActionCanvasLabel *) {}, nullptr);
        m_editor->hide();
        PluginData plugin;
        ActionData action;
        action.UUID = hotkey;
        action.Settings = QJsonObject{{"Coalesce", false}};
        // The same ActionData is dropped twice without being changed, so the differing ActionIDs
        // checked below can only come from addToRoutine giving each stored item its own.
        for (int drop = 0; drop < 2; ++drop)
            opener.addToRoutine(key(0), plugin, action, QPoint(0, 0));
        const QJsonArray items = stored(0);
        QCOMPARE(items.size(), 2);
        // The fallback is true, so a missing Coalesce fails just as a reset one does; only a
        // stored false passes.
        QCOMPARE(items.at(1).toObject().value("Settings").toObject().value("Coalesce").toBool(true), false);
        QVERIFY(items.at(0).toObject().value("ActionID") != items.at(1).toObject().value("ActionID"));
        QCOMPARE(m_editor->multiActionPointer(), nullptr);
        QCOMPARE(m_editor->listEditor()->count(), 0);
    }

    // An index outside the table keeps the header but leaves trigger mode.
    void unknownKindKeepsTheHeader()
    {
        m_editor->setTextIndex(5);
        // Indexes 0 to 5 have a header. For 7 the previous text stays, yet the mode set by 5 is
        // dropped, which shows once a key is set.
        m_editor->setTextIndex(7);
        QCOMPARE(m_editor->headerText(), QStringLiteral("Action Trigger"));
        m_editor->setMultiActionPointer(key(0));
        QVERIFY(m_editor->listEditor()->isVisible());
        QVERIFY(!m_editor->triggerEditor()->isVisible());
    }

    // The trigger's slots: an action on the left slot writes index 1 of three items, the stored
    // one-element array padded; Delete on the middle slot writes {} at 0; opening five times
    // registers each slot key once.
    void triggerSlots()
    {
        OVActionCanvasLabel *trigger = m_page->key(0, 1);
        m_editor->setTextIndex(5);
        // Each call sets up the slots again for the same key; if slot keys were added without a
        // check, the count would reach 15 instead of 3.
        for (int opening = 0; opening < 5; ++opening)
            m_editor->setMultiActionPointer(trigger);
        QCOMPARE(trigger->triggerSlotKeyCount(), 3);
        // Labels are listed from left to right, but the stored indexes differ: left is 1, middle
        // is 0, right is 2. The single item stored at 0 therefore appears in slotList.at(1).
        const QList<OVMultiActionTriggerQLabel *> slotList = m_editor->triggerEditor()->slotLabels();
        QCOMPARE(slotList.at(1)->getActionData().UUID, hotkey);

        QSignalSpy chosen(m_editor, &OVMultiActionConfigWidget::sigMultiActionCurrentItemChanged);
        ActionData website;
        website.UUID = prefix + "system.website";
        website.States = QJsonArray{QJsonObject{{"Image", "Images/website"}}};
        // Adding to the slot's own key has to end up in the trigger's array: index 1 lies beyond
        // the single stored item, so the array grows to three.
        slotList.at(0)->slotKey()->AddAction(website);
        QJsonArray items = m_page->actionOnDisk("0,1").value("Actions").toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(1).toObject().value("UUID").toString(), website.UUID);
        // The slot key's Settings arrive as they are.
        QCOMPARE(items.at(1).toObject().value("Settings").toObject(), slotList.at(0)->getActionData().Settings);
        // Slot keys have no position on the page, so an edit must not add an entry for them; the
        // six keys from init, in the sorted order of QJsonObject, are still the whole set.
        QCOMPARE(m_page->manifestOnDisk().value("Actions").toObject().keys().join(' '),
                 QStringLiteral("0,0 0,1 1,0 2,0 3,0 4,0"));
        QCOMPARE(items.at(0).toObject().value("UUID").toString(), hotkey);
        QVERIFY(items.at(0).toObject().value("ActionID").toString() != QStringLiteral("kept"));
        QCOMPARE(items.at(2).toObject(), QJsonObject());
        QCOMPARE(m_page->actionOnDisk("0,1").value("Actions").toArray().size(), 3);
        QVERIFY(!chosen.isEmpty());
        QCOMPARE(chosen.last().at(0).toInt(), 1);
        QCOMPARE(chosen.last().at(1).toString(), website.UUID);

        slotList.at(1)->onTriggeredDeleteItemAction();
        items = m_page->actionOnDisk("0,1").value("Actions").toArray();
        QCOMPARE(items.size(), 3);
        // Deletion leaves an empty object in place instead of removing the element; otherwise the
        // website action would slide from 1 to 0 and show in the middle slot.
        QCOMPARE(items.at(0).toObject(), QJsonObject());
        QCOMPARE(items.at(1).toObject().value("UUID").toString(), website.UUID);
        // Two signals end the deletion: -1 first, then the index of the emptied slot, so a
        // listener is told of no item before it is told of item 0.
        QCOMPARE(chosen.at(chosen.size() - 2).at(0).toInt(), -1);
        QCOMPARE(chosen.last().at(0).toInt(), 0);
    }

    // The slots' clipboard: what each clipboard content lets a slot paste. A slot's record lands as
    // the pasted slot's item with a new ActionID and its own copy of the picture.
    void triggerClipboard_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("a slot's record") << "slot" << true;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("another program's text") << "text" << false;
        QTest::newRow("a knob's record") << "knob" << false;
        QTest::newRow("an action only for multi-actions") << "delay" << false;
    }
    void triggerClipboard()
    {
        QFETCH(QString, content);
        QFETCH(bool, pasted);
        OVActionCanvasLabel *trigger = m_page->key(0, 1);
        const QString images = m_page->profile().profilePath + "/Images";
        QVERIFY(QDir().mkpath(images));
        QImage picture(72, 72, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(images + "/slot.png"));
        trigger->setMultiActionData({QJsonObject{{"UUID", hotkey}, {"ActionID", "kept"}, {"State", 0},
                                                 {"States", QJsonArray{QJsonObject{{"Image", "slot.png"}}}}}});
        m_editor->setTextIndex(5);
        m_editor->setMultiActionPointer(trigger);
        const QList<OVMultiActionTriggerQLabel *> slotList = m_editor->triggerEditor()->slotLabels();
        OVActionCanvasLabel *middle = slotList.at(1)->slotKey();
        OVActionCanvasLabel *left = slotList.at(0)->slotKey();

        QClipboard *clipboard = QGuiApplication::clipboard();
        // Records travel as an object name and a dynamic property, not as a MIME format, so they
        // exist only within this process; text from another program has neither. The clipboard
        // takes ownership of the object in setMimeData.
        const auto record = [](const QString &uuid, const QString &controller) {
            auto *data = new QMimeData;
            data->setObjectName("ovCopyAction");
            data->setProperty("ovActionData", QJsonObject{{"UUID", uuid}, {"Controller", controller}});
            return data;
        };
        clipboard->clear();
        if (content == "slot")
            middle->myCopy();
        else if (content == "text")
            clipboard->setText("from another program");
        else if (content == "knob")
            clipboard->setMimeData(record(prefix + "system.website", "Knob"));
        else if (content == "delay")
            clipboard->setMimeData(record(prefix + "multiactions.delay", "Keypad"));
        QCOMPARE(left->havePasteData(), pasted);
        // Called even when nothing may be pasted: the paste itself has to refuse, whatever the
        // caller asked beforehand.
        left->myPaste();

        const QJsonArray items = m_page->actionOnDisk("0,1").value("Actions").toArray();
        QCOMPARE(left->haveAction(), pasted);
        QCOMPARE(m_page->manifestOnDisk().value("Actions").toObject().keys().join(' '),
                 QStringLiteral("0,0 0,1 1,0 2,0 3,0 4,0"));
        if (!pasted) {
            QVERIFY(items.size() < 2 || items.at(1).toObject().isEmpty());
            return;
        }
        const QJsonObject item = items.at(1).toObject();
        QCOMPARE(item.value("UUID").toString(), hotkey);
        const QString id = item.value("ActionID").toString();
        QVERIFY(!id.isEmpty() && id != items.at(0).toObject().value("ActionID").toString());
        const QString image = item.value("States").toArray().at(0).toObject().value("Image").toString();
        QVERIFY(image != QStringLiteral("slot.png"));
        // Reading a red pixel back through the new name shows that the file exists and has the
        // copied content; the check after it shows that the source was copied and not moved.
        QVERIFY(QImage(images + "/" + image).pixelColor(1, 1) == QColor(Qt::red));
        QVERIFY(QFileInfo::exists(images + "/slot.png"));
        // The record stays: a second slot takes it too.
        slotList.at(2)->slotKey()->myPaste();
        QCOMPARE(m_page->actionOnDisk("0,1").value("Actions").toArray().at(2).toObject().value("UUID").toString(),
                 hotkey);
    }

    // Ctrl+C and Ctrl+V on the slot keys themselves, and the menu's Paste offered by the clipboard.
    void triggerSlotKeysCopyAndPaste()
    {
        OVActionCanvasLabel *trigger = m_page->key(0, 1);
        m_editor->setTextIndex(5);
        m_editor->setMultiActionPointer(trigger);
        const QList<OVMultiActionTriggerQLabel *> slotList = m_editor->triggerEditor()->slotLabels();
        OVActionCanvasLabel *middle = slotList.at(1)->slotKey();
        OVActionCanvasLabel *right = slotList.at(2)->slotKey();
        QGuiApplication::clipboard()->setText("from another program");
        // Builds the menu the way the key does and looks at entry 1, which is Paste. The size test
        // guards at(1), and a widget action in that place isn't accepted as the entry.
        const auto pasteEnabled = [](OVActionCanvasLabel *key) {
            QMenu menu;
            key->buildMenu(menu);
            const QList<QAction *> entries = menu.actions();
            return entries.size() > 1 && entries.at(1)->isEnabled() && !qobject_cast<QWidgetAction *>(entries.at(1));
        };
        QVERIFY(!pasteEnabled(right));
        // An empty slot copies nothing over the clipboard.
        QTest::keyClick(right, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("from another program"));
        QTest::keyClick(middle, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(pasteEnabled(right));
        QTest::keyClick(right, Qt::Key_V, Qt::ControlModifier);
        const QJsonArray items = m_page->actionOnDisk("0,1").value("Actions").toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(2).toObject().value("UUID").toString(), hotkey);
        QCOMPARE(right->getThisActionUUID(), hotkey);
    }

    // The slots stand where the widget's size puts them.
    void triggerSlotPlaces()
    {
        OVMultiActionTriggerWidget widget(nullptr);
        widget.resize(600, 400);
        widget.show();
        QApplication::processEvents();
        const QList<OVMultiActionTriggerQLabel *> slotList = widget.slotLabels();
        // At 600 by 400 the slots share one height and stand 154 apart: 84, 238, 392.
        QCOMPARE(slotList.at(0)->pos(), QPoint(84, 158));
        QCOMPARE(slotList.at(1)->pos(), QPoint(238, 158));
        QCOMPARE(slotList.at(2)->pos(), QPoint(392, 158));
    }

    // The delay fields hold 1 to 5000 and report both values on each change.
    void delayFields()
    {
        OVMultiActionDelaysConfigWidget fields(nullptr);
        QSignalSpy changed(&fields, &OVMultiActionDelaysConfigWidget::sigDelaysChanged);
        // Both ends at once: 0 is raised to the minimum 1, and 9000 is cut to the maximum 5000.
        fields.setMultiActionDelays(0, 9000);
        QCOMPARE(fields.clickDelay(), 1);
        QCOMPARE(fields.actionDelay(), 5000);
        changed.clear();
        fields.setMultiActionDelays(250, 40);
        // Both values change, so there are two signals, one per field; the last one already
        // carries the final pair 250 and 40.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).toInt(), 250);
        QCOMPARE(changed.last().at(1).toInt(), 40);
    }
};

ORVANE_TEST_MAIN(TestMultiActionEditor)
#include "tst_multiactioneditor.moc"
