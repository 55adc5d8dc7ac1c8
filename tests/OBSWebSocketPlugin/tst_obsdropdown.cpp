/*
 * Checks the drop-down button through real mouse and key events as well as through its list
 * methods. click() opens the menu, records it in an Opening and closes it again, by a choice or by
 * Escape. The data-driven tests compare that record, the emitted selectChange texts and the
 * button's text with the expected columns. Together they separate what a user's choice does from
 * what changes to the list do.
 */
#include "obsdropdownselectbutton.h"
#include "testenvironment.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

namespace {
// What one opening of the menu showed, and what was chosen in it.
struct Opening
{
    // Stays false when no popup was active, and the other fields are then empty.
    bool shown = false;
    QStringList entries;
    QString checked;
    QString defaultEntry;
};

// Clicks the button with the mouse button and, when a menu opens, picks the entry (none: Escape).
Opening click(OBSDropDownSelectButton &button, Qt::MouseButton mouseButton, const QString &choice)
{
    Opening opening;
    // Armed before the click, because a menu that runs its own event loop holds up mouseClick()
    // until it closes; the lambda then runs inside that loop. It captures locals by reference, so
    // it has to run before this function returns.
    QTimer::singleShot(0, &button, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opening.shown = true;
        for (QAction *action : menu->actions()) {
            opening.entries.append(action->text());
            // The mark of the current entry is an icon on its action. Only the first marked entry
            // is kept.
            if (!action->icon().isNull() && opening.checked.isEmpty())
                opening.checked = action->text();
            if (menu->defaultAction() == action)
                opening.defaultEntry = action->text();
        }
        // Stays null when no entry has the text, as with an empty choice, and the menu is then
        // closed with Escape. Among duplicates the first is taken.
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == choice) {
                chosen = action;
                break;
            }
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // The menu must be closed in this case too, or it would stay open and block whatever
            // waits for it.
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(&button, mouseButton);
    // Gives the timer its turn when no menu held up the click, so that the lambda does not outlive
    // the locals it uses.
    QTest::qWait(20);
    return opening;
}
}

// The OBS list picker: the menu it opens, the entry it marks and when it tells a choice.
class TestOBSDropDown : public QObject
{
    Q_OBJECT
private slots:
    void choosing_data();
    void choosing();
    void noMenuWithoutEntriesOrWithOtherButtons();
    void removing_data();
    void removing();
    void clearKeepsText();
};

// In each row, shown is the button's text before the click and shownAfter the text after it. An
// empty choice means that the menu is closed without choosing.
void TestOBSDropDown::choosing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("defaultEntry");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("shownAfter");

    const QStringList abc = {"A", "B", "C"};
    QTest::newRow("another entry emits it") << abc << "A" << "B" << "A" << "A" << QStringList{"B"} << "B";
    QTest::newRow("the current entry emits nothing") << abc << "B" << "B" << "B" << "B" << QStringList{} << "B";
    QTest::newRow("closed without a choice") << abc << "C" << "" << "C" << "C" << QStringList{} << "C";
    // With an empty text no entry has an icon, yet "A" is the default action. The next row
    // differs: the unknown text "Z" gives neither a mark nor a default, and choosing "A" is then a
    // change that is emitted.
    QTest::newRow("empty text: first is default, none checked")
            << abc << "" << "" << "" << "A" << QStringList{} << "";
    QTest::newRow("text not among the entries: none checked") << abc << "Z" << "A" << "" << "" << QStringList{"A"}
                                                              << "A";
    QTest::newRow("duplicates: only the first is checked")
            << QStringList{"A", "B", "B"} << "B" << "A" << "B" << "B" << QStringList{"A"} << "A";
}

void TestOBSDropDown::choosing()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(QString, choice);
    QFETCH(QString, checked);
    QFETCH(QString, defaultEntry);
    QFETCH(QStringList, emitted);
    QFETCH(QString, shownAfter);

    OBSDropDownSelectButton button;
    button.resize(120, 24);
    button.show();
    button.insertOBSOperation(entries);
    // Set after the entries, so that the row's text is showing whatever the insertion does to it.
    // The spy comes later still and counts only what the click causes.
    button.setText(shown);
    QSignalSpy changes(&button, &OBSDropDownSelectButton::selectChange);
    const Opening opening = click(button, Qt::LeftButton, choice);
    QVERIFY(opening.shown);
    QCOMPARE(opening.entries, entries);
    QCOMPARE(opening.checked, checked);
    QCOMPARE(opening.defaultEntry, defaultEntry);
    QStringList texts;
    for (const QList<QVariant> &call : changes)
        texts.append(call.at(0).toString());
    QCOMPARE(texts, emitted);
    QCOMPARE(button.text(), shownAfter);
}

void TestOBSDropDown::noMenuWithoutEntriesOrWithOtherButtons()
{
    OBSDropDownSelectButton button;
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QVERIFY(!click(button, Qt::LeftButton, QString()).shown);
    button.insertOBSOperation(QStringLiteral("A"));
    // The button has an entry by now, so it is the mouse button alone that keeps the menu closed.
    QVERIFY(!click(button, Qt::RightButton, QString()).shown);
    QVERIFY(!click(button, Qt::MiddleButton, QString()).shown);
    // The press is swallowed, so even the empty button never emits clicked.
    QCOMPARE(clicked.size(), 0);
}

void TestOBSDropDown::removing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("entriesAfter");
    QTest::addColumn<QString>("shownAfter");

    // Removing "A" from "A", "B" while "A" is shown moves the text on to "B". Removing "B" instead
    // leaves the text at "A".
    QTest::newRow("the shown entry: the first left is shown") << QStringList{"A", "B"} << "A" << "A"
                                                             << QStringList{"B"} << "B";
    QTest::newRow("the last entry: nothing is shown") << QStringList{"A"} << "A" << "A" << QStringList{} << "";
    QTest::newRow("another entry: the text stays") << QStringList{"A", "B"} << "A" << "B" << QStringList{"A"} << "A";
    // The list really contains an empty entry here, and asking to remove it must still leave both
    // entries in place.
    QTest::newRow("an empty text: nothing happens") << QStringList{"A", ""} << "A" << "" << QStringList{"A", ""}
                                                    << "A";
    QTest::newRow("duplicates: the first goes") << QStringList{"B", "A", "B"} << "A" << "B"
                                                << QStringList{"A", "B"} << "A";
}

void TestOBSDropDown::removing()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(QString, removed);
    QFETCH(QStringList, entriesAfter);
    QFETCH(QString, shownAfter);

    OBSDropDownSelectButton button;
    button.insertOBSOperation(entries);
    button.setText(shown);
    QSignalSpy changes(&button, &OBSDropDownSelectButton::selectChange);
    button.removeOBSOperation(removed);
    QCOMPARE(button.operationList(), entriesAfter);
    QCOMPARE(button.text(), shownAfter);
    // The text may change through a removal, but selectChange stays silent: a listener is not told
    // of a choice that no user made.
    QCOMPARE(changes.size(), 0);
}

void TestOBSDropDown::clearKeepsText()
{
    OBSDropDownSelectButton button;
    button.show();
    button.insertOBSOperation(QStringList{"A", "B"});
    button.setText("B");
    // Unlike the removal of the last entry, which empties the text, clearing the list leaves "B"
    // showing although no menu opens any more.
    button.clearOBSOperation();
    QCOMPARE(button.text(), "B");
    QVERIFY(!click(button, Qt::LeftButton, QString()).shown);
}

ORVANE_TEST_MAIN(TestOBSDropDown)
#include "tst_obsdropdown.moc"
