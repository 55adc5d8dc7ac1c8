/*
 * Opens the menus of the hotkey, drop-down and multimedia buttons and checks which entries they
 * show and what a choice emits. whenMenuOpens() is given its steps before clickButton(), because
 * they run while the menu is open and their results are read once the click returns. The hotkey
 * button shows names of the desktop or language but emits stored ones, the drop-down keeps its
 * items unique, and the multimedia button maps entries to numbers that depend on the controller.
 * The language test changes shared state and puts the language string back.
 */
#include "customselectbutton.h"
#include "hotkeyselectbutton.h"
#include "languageutilities.h"
#include "listenhotkeyinputbutton.h"
#include "multimediaactionselectbutton.h"
#include "menudriver.h"
#include "testenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QSignalSpy>
#include <QWidgetAction>



using namespace MenuDriver;

class TestPickers : public QObject
{
    Q_OBJECT

private slots:
    void hotkeyPickerEmitsTickedModifiersInNameOrder()
    {
        HotkeySelectButton button;
        button.resize(24, 24);
        button.show();
        QSignalSpy chosen(&button, &HotkeySelectButton::selectHotKeyList);
        whenMenuOpens([](QMenu *menu) {
            // The modifier boxes sit inside a widget action, the first entry of the submenu, so
            // they are reached through its default widget rather than as menu entries.
            QMenu *combinations = entry(menu, "修饰键-组合键")->menu();
            auto *panel = qobject_cast<QWidgetAction *>(combinations->actions().first())->defaultWidget();
            // The boxes show the desktop's names; the list keeps the stored ones.
            for (const char *name : {"R-Shift", "L-Super"}) {
                // R-Shift is ticked first, yet the result lists L-Command first: modifiers come
                // out by stored name, not in the order of ticking, and the chosen key F5 comes
                // last.
                for (QCheckBox *box : panel->findChildren<QCheckBox *>()) {
                    if (box->text() == name)
                        box->setChecked(true);
                }
            }
            QMenu *functionKeys = entry(menu, "F键")->menu();
            clickEntry(menu, "F键");
            // The second argument tells which menu these steps are for: the submenu, not the outer
            // one that is already open.
            whenMenuOpens([](QMenu *submenu) { clickEntry(submenu, "F5"); }, [functionKeys] { return functionKeys; });
        });
        clickButton(&button);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().value<QList<QString>>(), QList<QString>({"L-Command", "R-Shift", "F5"}));

        // Ticks do not outlive the menu; Tab is answered by its stored name.
        whenMenuOpens([](QMenu *menu) { clickEntry(menu, "Tab"); });
        clickButton(&button);
        QCOMPARE(chosen.last().first().value<QList<QString>>(), QList<QString>({"Tap"}));

        // A modifier on its own is shown as the desktop names it and answered by its stored name.
        whenMenuOpens([](QMenu *menu) { clickEntry(menu, "R-Alt"); });
        clickButton(&button);
        QCOMPARE(chosen.last().first().value<QList<QString>>(), QList<QString>({"R-Option"}));
    }

    // The menu offers the desktop's key names, and no key this machine cannot press.
    void hotkeyPickerEntries()
    {
        HotkeySelectButton button;
        button.show();
        QStringList texts;
        QStringList numPad;
        QStringList combinations;
        whenMenuOpens([&](QMenu *menu) {
            for (QAction *action : menu->actions())
                texts << action->text();
            for (QAction *action : entry(menu, "NumPad")->menu()->actions())
                numPad << action->text();
            QMenu *boxes = entry(menu, "修饰键-组合键")->menu();
            for (QCheckBox *box : qobject_cast<QWidgetAction *>(boxes->actions().first())->defaultWidget()->findChildren<QCheckBox *>())
                combinations << box->text();
            menu->close();
        });
        clickButton(&button);
        for (const char *name : {"Alt", "Super", "R-Alt", "R-Super", "Tab", "PgDown", "Insert"})
            QVERIFY2(texts.contains(name), name);
        // Option, Command and Tap follow the stored spelling: seen in the menu, they would mean
        // the desktop's wording was not applied.
        for (const char *name : {"Option", "Command", "R-Option", "R-Command", "Fn", "Tap", "Help"})
            QVERIFY2(!texts.contains(name), name);
        // findChildren() returns the boxes in child order, so this fixes their order as well as
        // the wording: left side first, then right.
        QCOMPARE(combinations, QStringList({"L-Super", "L-Shift", "L-Control", "L-Alt", "R-Super", "R-Shift", "R-Control", "R-Alt"}));
        QCOMPARE(numPad.size(), 17);
        QCOMPARE(numPad.last(), QString("NumPad Enter"));
    }

    void hotkeyPickerOpensOnLeftReleaseOnly()
    {
        HotkeySelectButton button;
        button.show();
        QSignalSpy chosen(&button, &HotkeySelectButton::selectHotKeyList);
        bool opened = false;
        // The steps stay armed through the right click, which must open nothing, and are then used
        // by the left one.
        whenMenuOpens([&](QMenu *menu) {
            opened = true;
            menu->close();
        });
        clickButton(&button, Qt::RightButton);
        QTest::qWait(50);
        QVERIFY(!opened);
        clickButton(&button);
        QVERIFY(opened);
        QCOMPARE(chosen.size(), 0);
    }

    void dropDownKeepsFirstOfDuplicates()
    {
        CustomSelectButton button;
        // Repeats are dropped rather than kept as blanks, so positions count the unique items: C
        // is 2, not 3.
        button.setItems({"A", "B", "A", "C", "B"});
        QCOMPARE(button.getItems(), QList<QString>({"A", "B", "C"}));
        QCOMPARE(button.menu()->actions().size(), 3);
    }

    void dropDownSetters_data()
    {
        // The variant's type picks the overload: an int goes to the one by position, a string to
        // the one by text.
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("position 1") << QVariant(1) << 1 << "B";
        // A position outside 0 to 2 or an unlisted text leaves no choice: index -1 and empty text.
        QTest::newRow("position -1") << QVariant(-1) << -1 << "";
        QTest::newRow("position past the end") << QVariant(3) << -1 << "";
        QTest::newRow("text C") << QVariant("C") << 2 << "C";
        QTest::newRow("text not listed") << QVariant("D") << -1 << "";
    }
    void dropDownSetters()
    {
        QFETCH(QVariant, choice);
        QFETCH(int, index);
        QFETCH(QString, text);
        CustomSelectButton button;
        button.setItems({"A", "B", "C"});
        if (choice.typeId() == QMetaType::Int)
            button.setDefaultItem(choice.toInt());
        else
            button.setDefaultItem(choice.toString());
        QCOMPARE(button.getDefaultItemIndex(), index);
        QCOMPARE(button.getDefaultItem(), text);
    }

    // Only a change is reported: choosing the entry shown emits nothing.
    void dropDownEmitsOnlyOnChange()
    {
        CustomSelectButton button;
        button.setItems({"Left", "Middle", "Right"});
        // Set before the spy exists, so the starting choice is not counted.
        button.setDefaultItem(0);
        button.resize(120, 24);
        button.show();
        QSignalSpy changed(&button, &CustomSelectButton::sigIndexChanged);
        QString marked;
        whenMenuOpens([&](QMenu *menu) {
            // The entry in force is marked as the menu's default action, which is null when
            // nothing is marked.
            marked = menu->defaultAction() ? menu->defaultAction()->text() : QString();
            clickEntry(menu, "Left");
        });
        clickButton(&button);
        QCOMPARE(marked, QString("Left"));
        QCOMPARE(changed.size(), 0);
        whenMenuOpens([](QMenu *menu) { clickEntry(menu, "Right"); });
        clickButton(&button);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 2);
        QCOMPARE(button.getDefaultItem(), QString("Right"));
        // The menu is at least as wide as the button, here 120 pixels.
        QVERIFY(button.menu()->minimumWidth() >= 120);

        clickButton(&button, Qt::RightButton);
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void dropDownInsertAndRemove()
    {
        CustomSelectButton button;
        button.setItems({"A", "C"});
        button.insertItem(1, "B");
        // Position 9 lies past the end, so D is appended; removing the absent X changes nothing.
        button.insertItem(9, "D");
        button.removeItem("A");
        button.removeItem("X");
        QCOMPARE(button.getItems(), QList<QString>({"B", "C", "D"}));
        QStringList entries;
        // The menu is compared as well, since it has to follow the item list on each change.
        for (QAction *action : button.menu()->actions())
            entries << action->text();
        QCOMPARE(entries, QStringList({"B", "C", "D"}));
    }

    void multimediaOnAKey()
    {
        MultimediaActionSelectButton button;
        button.show();
        QSignalSpy changed(&button, &MultimediaActionSelectButton::multimediaActionChanged);
        // On a key, setController() emits nothing by itself, unlike the multimedia action on a
        // knob below.
        button.setController("Keypad", "Orvane[TavrikSV3]", "com.verrow.orvane.system.multimedia");
        QCOMPARE(changed.size(), 0);
        whenMenuOpens([](QMenu *menu) { clickEntry(menu, "静音"); });
        clickButton(&button);
        QCOMPARE(changed.last().first().toInt(), 6);
        // Setting the index from code emits too, so a listener gets 9 as if the user had picked
        // it.
        button.setCurrentIndex(9);
        QCOMPARE(button.text(), QString("弹出"));
        QCOMPARE(changed.last().first().toInt(), 9);
        // Entry positions and action numbers are not the same: position 11 gives 9, positions 6
        // and 10 give 0. The way back shifts as well, action 6 sitting at position 7.
        QCOMPARE(button.getPracticalMultimediaActionIndex(6), 0);
        QCOMPARE(button.getPracticalMultimediaActionIndex(10), 0);
        QCOMPARE(button.getPracticalMultimediaActionIndex(11), 9);
        QCOMPARE(button.getMultimediaMenuActionIndex(6), 7);
        button.setController("Information", "", "");
        QCOMPARE(button.menu()->actions().size(), 12);
    }

    void multimediaOnAKnob_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("entries");
        // Numbers emitted within setController() itself, in order; the spy is therefore attached
        // before that call.
        QTest::addColumn<QList<int>>("emittedBySetting");
        QTest::addColumn<int>("practicalOfFirst");
        QTest::newRow("multimedia") << "Orvane[TavrikSV3]" << "com.verrow.orvane.system.multimedia"
                                    << QStringList{"播放/暂停/上一曲/下一曲"} << QList<int>{0, 22} << 18;
        // The model changes what entry 0 stands for: 22 here, 18 for the other model with the same
        // action.
        QTest::newRow("multimedia on family 6") << "Qeltra-Yabbet" << "com.verrow.orvane.system.multimedia"
                                                << QStringList{"播放/暂停/上一曲/下一曲"} << QList<int>{0, 22} << 22;
        QTest::newRow("volume") << "Orvane[TavrikSV3]" << "com.verrow.orvane.system.volume" << QStringList{"音量"}
                                << QList<int>{} << 18;
        QTest::newRow("another action") << "Orvane[TavrikSV3]" << "com.verrow.test.other" << QStringList{"音量", "播放"}
                                        << QList<int>{} << 18;
    }
    void multimediaOnAKnob()
    {
        QFETCH(QString, model);
        QFETCH(QString, action);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, emittedBySetting);
        QFETCH(int, practicalOfFirst);
        MultimediaActionSelectButton button;
        button.show();
        QSignalSpy changed(&button, &MultimediaActionSelectButton::multimediaActionChanged);
        button.setController("Knob", model, action);
        QList<int> emitted;
        for (const QList<QVariant> &signal : changed)
            emitted << signal.first().toInt();
        QCOMPARE(emitted, emittedBySetting);
        QStringList texts;
        for (QAction *entry : button.menu()->actions())
            texts << entry->text();
        QCOMPARE(texts, entries);
        QCOMPARE(button.getPracticalMultimediaActionIndex(0), practicalOfFirst);
        // Of the rows, just the one with another action offers two entries; there a choice emits
        // 22 for 播放 and 18 for 音量.
        if (entries.size() == 2) {
            whenMenuOpens([](QMenu *menu) { clickEntry(menu, "播放"); });
            clickButton(&button);
            QCOMPARE(changed.last().first().toInt(), 22);
            whenMenuOpens([](QMenu *menu) { clickEntry(menu, "音量"); });
            clickButton(&button);
            QCOMPARE(changed.last().first().toInt(), 18);
        }
    }

    void captureFieldSwallowsKeysAndReportsFocusLoss()
    {
        QWidget window;
        auto *field = new ListenHotKeyInputButton(&window);
        auto *other = new QPushButton(&window);
        field->resize(60, 24);
        other->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(field, &QPushButton::clicked);
        QSignalSpy focusOut(field, &ListenHotKeyInputButton::listenHotKeyFocusOut);
        field->setFocus();
        // A focused QPushButton is normally clicked by Space, so this field has to swallow the key
        // while it captures.
        QTest::keyClick(field, Qt::Key_Space);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(clicked.size(), 0);
        other->setFocus();
        QCOMPARE(focusOut.size(), 1);

        // Too long for the 60 pixels, so the text is cut with an ellipsis, U+2026, and the tooltip
        // keeps the whole combination. The short A afterwards is shown uncut.
        field->setDisplayText("Control+Shift+Option+Command+F12");
        QVERIFY(field->text().endsWith(QChar(0x2026)));
        QCOMPARE(field->toolTip(), QString("Control+Shift+Option+Command+F12"));
        field->setDisplayText("A");
        QCOMPARE(field->text(), QString("A"));
    }

    // In German and French the menu reads the keyboard's words and answers with the stored names.
    void hotkeyPickerSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("German") << "de" << QStringList{"Tab", "Leertaste", "Rücktaste", "Entf", "Umschalt", "Strg"}
                                << "Umschalt rechts" << "R-Shift";
        QTest::newRow("French") << "fr" << QStringList{"Tab", "Espace", "Retour arrière", "Suppr", "Maj", "Ctrl"}
                                << "Entrée" << "Return";
    }
    void hotkeyPickerSpeaksTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        // Last of the tests: the tables stay loaded.
        LanguageUtilities *languages = LanguageUtilities::instance();
        const QString before = languages->languageString;
        languages->initLanguage(QStringLiteral("VEMLOST"));
        languages->setLanguageString(language);
        // Built after the language is set, so its menu is made with the new words.
        HotkeySelectButton button;
        button.show();
        QSignalSpy chosen(&button, &HotkeySelectButton::selectHotKeyList);
        QStringList texts;
        whenMenuOpens([&](QMenu *menu) {
            for (QAction *action : menu->actions())
                texts << action->text();
            clickEntry(menu, entry);
        });
        clickButton(&button);
        // Put back before the checks, because a failing QVERIFY2 returns at once and would leave
        // the language changed.
        languages->setLanguageString(before);
        for (const QString &name : shown)
            QVERIFY2(texts.contains(name), qPrintable(name + " in " + texts.join('|')));
        // The English word must be replaced, not offered next to the translated one.
        QVERIFY(!texts.contains("Space"));
        QCOMPARE(chosen.size(), 1);
        // The answer does not depend on the language: Umschalt rechts gives R-Shift, and Entrée
        // gives Return.
        QCOMPARE(chosen.first().first().value<QList<QString>>(), QList<QString>({stored}));
    }
};

ORVANE_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"
