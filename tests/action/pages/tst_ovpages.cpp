/*
 * Runs a real page bar against a temporary profile store and checks it from two sides: what the
 * widget shows, and what the manifest on disk says. Each test starts from a new main profile and
 * bar made in init(), usually stores a page list with makePages() or storePages(), then calls
 * bind() so that the bar picks the list up. Steps go in through button clicks, context menu
 * requests, mouse and wheel events or the bar's own calls, while ScriptedPrompts answers menus and
 * error boxes. Page numbers count from 1, but swapA_B() and the lists count from 0.
 */
#include "draggablebutton.h"
#include "ovcoreconfiguration.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "pageprompts.h"
#include "profilefixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>

namespace {
const QString model = QStringLiteral("Orvane[TavrikV2]");
const QString serial = QStringLiteral("PAGES-SERIAL");

// Answers the bar's questions without a screen: records the boxes, picks the menu entry asked for.
struct ScriptedPrompts : PagePrompts
{
    // Titles of the error boxes raised so far. The tests count them to tell a refused operation
    // (one box) from one that went through (none).
    QStringList boxes;
    // Text of the entry to pick. It has to be set before the menu is requested, because execMenu()
    // compares it with the actions at that moment.
    QString menuChoice;
    void critical(QWidget *, const QString &title, const QString &) override { boxes.append(title); }
    QAction *execMenu(QMenu *menu, const QPoint &) override
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == menuChoice)
                return action;
        }
        // Null is also what QMenu::exec() gives when a menu is dismissed, so a text that matches
        // no entry acts as a menu closed without a choice.
        return nullptr;
    }
};

// These values are not positions in the menu: Delete is 2 here but is the action at index 3.
// menu() does the mapping.
enum MenuEntry { Copy, Paste, Delete };

// Compared with styleSheet() as a whole string, so spacing counts as well, down to the two blanks
// after the first brace. A change to the bar's sheet has to be repeated here exactly.
const QString releaseSheet = QStringLiteral(
    "QPushButton {  color: rgb(150, 150, 150); background-color: rgb(50, 50, 50); border: 2px solid rgb(71, 71, "
    "71); border-radius: 10px;}QPushButton:hover { background-color: rgb(60, 60, 60); }QPushButton:focus { "
    "outline: none; }");
const QString clickSheet = QStringLiteral(
    "QPushButton {  color: rgb(45, 45, 45); background-color: rgb(200, 200, 200); border: 2px solid rgb(71, 71, "
    "71); border-radius: 10px; }QPushButton:focus { outline: none; }");

// How light a button looks inside its border and round corners: the mean grey of its middle ring,
// around the number it shows.
int meanGrey(QPushButton *button)
{
    // grab() renders the widget even if it was never shown, so the colours can be checked on a bar
    // that has no window on screen.
    const QImage image = button->grab().toImage();
    // Cuts a quarter off each side. A 32 x 32 image leaves x and y from 8 to 23, clear of the 2
    // pixel border and the 10 pixel corner radius.
    const QRect inner = image.rect().adjusted(image.width() / 4, image.height() / 4, -image.width() / 4,
                                              -image.height() / 4);
    qint64 sum = 0;
    int count = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            // The number in the middle is left out: its colour is the other way round.
            if (qAbs(x - inner.center().x()) < inner.width() / 4 && qAbs(y - inner.center().y()) < inner.height() / 3)
                continue;
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    // -1 stands for an image too small to leave a pixel to count, and avoids a division by zero.
    return count ? int(sum / count) : -1;
}
}

// The page bar on a temporary profile store: binding and repair of the stored pages, selection and
// navigation, and the page operations, as the manifest on disk shows them.
class TestOVPages : public QObject
{
    Q_OBJECT

private:
    ProfileData m_main;
    // Later swaps and deletes leave this list alone, so at(n - 1) remains the id that page n had
    // at the start, and expected orders can be written in terms of it.
    QStringList m_ids; // page ids in the order made: the main profile, then its pages
    std::unique_ptr<OVPages> m_bar;
    // Shared with the bar: the bar asks through it, while the test sets the menu choice and reads
    // the recorded boxes through the same object.
    std::shared_ptr<ScriptedPrompts> m_prompts;

    // Makes the main profile's pages (count in all) and stores them with the page at current (from 1).
    void makePages(int count, int current)
    {
        // The main profile is itself page 1, so only count - 1 page profiles are created below,
        // and a count of 1 creates none.
        m_ids = {m_main.profileName};
        for (int i = 2; i <= count; ++i)
            m_ids.append(OVProfileManager::instance()->createPageProfile(model, m_main.profileName, {}).profileName);
        // current must lie between 1 and count, as it indexes the list just built.
        storePages(QJsonArray::fromStringList(m_ids), m_ids.at(current - 1));
    }
    // Takes the raw array so that a test can store empty, foreign or repeated ids. It writes
    // through the profile manager and not through the bar, so the bar has to be bound afterwards
    // to work from the new list.
    void storePages(const QJsonArray &list, const QString &current)
    {
        OVProfileManager::saveProfilePages({{"Current", current}, {"Pages", list}}, m_main.profileName,
                                           m_main.profilePath);
    }
    // Binds the bar as the device view does: one button per valid stored page.
    void bind()
    {
        // Counts the valid ids only, so an entry that the repair will drop gets no place in the
        // row. A profile without stored pages counts 0 and still asks for one button, the main
        // profile's.
        const int count = int(OVPages::validPageIds(m_bar->getPages()).size());
        // The old row goes first, which lets a test bind the same bar again after a switch. The
        // pages are attached last, once the row has been laid out.
        m_bar->clearPageLayout();
        m_bar->createButtonAndMenus(qMax(count, 1), true);
        m_bar->initPageWidget(QJsonObject(), false);
    }
    // Reads the manifest again on each call, so a check sees what was really written and not what
    // the bar holds in memory.
    QJsonObject storedPages() const { return ProfileFixture::manifestOnDisk(m_main.profilePath).value("Pages").toObject(); }
    QStringList storedList() const
    {
        QStringList list;
        for (const QJsonValue &entry : storedPages().value("Pages").toArray())
            list.append(entry.toString());
        return list;
    }
    QString storedCurrent() const { return storedPages().value("Current").toString(); }
    QString pageFolder(const QString &id) const { return m_main.profilePath + "/profiles/" + id; }
    // position counts from 1 and must belong to a button that has been made; a bar with more pages
    // than it shows has fewer buttons than pages.
    DraggableButton *button(int position) const { return m_bar->pageButtonList().at(position - 1); }
    QStringList buttonTexts() const
    {
        QStringList texts;
        for (DraggableButton *page : m_bar->pageButtonList())
            texts.append(page->text());
        return texts;
    }
    // Plays a right click and the choice that follows: the request signal leads the bar to
    // execMenu(), which returns the entry named in menuChoice. The bar must be bound first, since
    // the entries are read from its menu.
    void menu(int position, MenuEntry entry)
    {
        const QList<QAction *> actions = m_bar->getPageMenu()->actions();
        // The text is taken from the menu itself, so the tests do not depend on how the entries
        // are worded, only on their order: 0 copies, 1 pastes, 3 deletes.
        m_prompts->menuChoice = actions.at(entry == Copy ? 0 : entry == Paste ? 1 : 3)->text();
        emit button(position)->customContextMenuRequested(QPoint());
    }

private slots:
    void init()
    {
        // Clears the store before anything is created, so pages left by the previous test cannot
        // show up in this one's manifest.
        ProfileFixture::reset();
        m_main = OVProfileManager::instance()->createProfile(model, serial);
        QVERIFY(!m_main.isEmpty());
        m_bar = std::make_unique<OVPages>(nullptr);
        m_prompts = std::make_shared<ScriptedPrompts>();
        // Prompts, device and main profile are all set before any test binds the bar, because
        // binding reads and repairs the pages of that profile.
        m_bar->setPrompts(m_prompts);
        m_bar->setCurrentDeviceUUID(model);
        m_bar->setCurrentDeviceSerialNumber(serial);
        m_bar->setCurrentMainProfileName(m_main.profileName);
        m_bar->setCurrentMainProfilePath(m_main.profilePath);
    }

    // Destroys the bar while its profile store still exists. Otherwise it would live on into the
    // next init(), which resets the store first.
    void cleanup() { m_bar.reset(); }

    // "MAIN" and "P2" stand for the main profile's and the second page's ids.
    void bindingRepairsTheStoredPages_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("expectedCurrent");
        // An empty list makes the test save an empty object, so the profile has neither Pages nor
        // Current; the empty current given here is not used.
        QTest::newRow("no Pages: the main profile is page 1") << QStringList() << QString() << QStringList{"MAIN"} << "MAIN";
        QTest::newRow("empty entry dropped") << QStringList{"MAIN", "", "P2"} << "P2" << QStringList{"MAIN", "P2"} << "P2";
        QTest::newRow("../x entry dropped") << QStringList{"MAIN", "../x.ovProfile", "P2"} << "MAIN"
                                            << QStringList{"MAIN", "P2"} << "MAIN";
        // Both listed ids are valid, so only Current is repaired, and it falls back to page 1.
        QTest::newRow("Current naming no page repaired") << QStringList{"MAIN", "P2"} << "../x.ovProfile"
                                                         << QStringList{"MAIN", "P2"} << "MAIN";
        QTest::newRow("clean list kept") << QStringList{"MAIN", "P2"} << "P2" << QStringList{"MAIN", "P2"} << "P2";
    }
    void bindingRepairsTheStoredPages()
    {
        QFETCH(QStringList, listed);
        QFETCH(QString, current);
        QFETCH(QStringList, expected);
        QFETCH(QString, expectedCurrent);
        // Created in every row, even where P2 is not listed, so that resolve() has an id for it.
        const QString second = OVProfileManager::instance()->createPageProfile(model, m_main.profileName, {}).profileName;
        // Anything other than the two placeholders passes through unchanged, which is how the
        // empty entry and the "../x.ovProfile" entry reach the manifest as written.
        const auto resolve = [&](QString id) { return id == "MAIN" ? m_main.profileName : id == "P2" ? second : id; };
        QJsonArray list;
        for (const QString &id : listed)
            list.append(resolve(id));
        if (listed.isEmpty())
            OVProfileManager::saveProfilePages({}, m_main.profileName, m_main.profilePath);
        else
            storePages(list, resolve(current));
        QStringList resolved;
        for (const QString &id : expected)
            resolved.append(resolve(id));

        // The spy is in place before binding, so the zero at the end covers the repair too: even a
        // replaced Current is not announced as a page change.
        QSignalSpy changed(m_bar.get(), &OVPages::sigPageChanged);
        bind();
        QCOMPARE(storedList(), resolved);
        QCOMPARE(storedCurrent(), resolve(expectedCurrent));
        QCOMPARE(m_bar->pageButtonList().size(), resolved.size());
        QCOMPARE(m_bar->getCurrentPageId(), resolve(expectedCurrent));
        QCOMPARE(button(1)->property("PageID").toString(), m_main.profileName);
        QCOMPARE(changed.size(), 0);
    }

    void kalvettiBindsSixButtons()
    {
        // The edition is kept for the whole process, so it is remembered here and put back before
        // the other tests run.
        const QString edition = OVCoreConfiguration::getBuildEdition();
        // The fixture file of this build edition names the KALVETTI edition.
        OVCoreConfiguration::setBuildEdition("Fennoral");
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("KALVETTI"));
        m_bar->clearPageLayout();
        // The new profile has no five further pages to offer, so asking for six buttons makes the
        // bar create and store them during binding.
        m_bar->createButtonAndMenus(6, true);
        m_bar->initPageWidget(QJsonObject(), false);
        const QStringList list = storedList();
        // The bar is never shown here, so isVisible() would be false in any case; isHidden() looks
        // at the button's own state. This and the list are read into locals because the checks
        // below return at the first failure, and the edition must be restored before that.
        const bool hidden = m_bar->newPageButton->isHidden() && !m_bar->newPageButton->isEnabled();
        OVCoreConfiguration::setBuildEdition(edition);
        QCOMPARE(m_bar->pageButtonList().size(), 6);
        QCOMPARE(list.size(), 6);
        QCOMPARE(list.first(), m_main.profileName);
        // The first id is the main profile, which lies outside its own "profiles" folder, so the
        // folder check starts at the second.
        for (const QString &id : list.mid(1))
            QVERIFY2(QFileInfo::exists(pageFolder(id) + "/manifest.json"), qPrintable(id));
        QVERIFY(hidden);
    }

    void clickStoresAndEmitsOnceTheCurrentPageNeither()
    {
        makePages(3, 1);
        bind();
        QSignalSpy changed(m_bar.get(), &OVPages::sigPageChanged);
        // Page 1 is current already, so this click must not emit. The same is tried again below
        // with page 2, after a click has made it current.
        button(1)->click();
        QCOMPARE(changed.size(), 0);
        button(2)->click();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), m_ids.at(1));
        QCOMPARE(storedCurrent(), m_ids.at(1));
        button(2)->click();
        QCOMPARE(changed.size(), 1);
    }

    void navigation_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("expected"); // 0: nothing selected
        // The two wrap rows and the single-page row belong together: with three pages next goes 3
        // to 1 and previous 1 to 3, but with one page the step would end where it began and must
        // stay silent.
        QTest::newRow("next from the last wraps to 1") << 3 << 3 << "next" << 1;
        QTest::newRow("next") << 3 << 1 << "next" << 2;
        QTest::newRow("previous from 1 wraps to the last") << 3 << 1 << "previous" << 3;
        QTest::newRow("single page: next changes nothing") << 1 << 1 << "next" << 0;
        QTest::newRow("goto 3") << 3 << 1 << "goto 3" << 3;
        QTest::newRow("goto 0 ignored") << 3 << 2 << "goto 0" << 0;
        QTest::newRow("goto count + 1 ignored") << 3 << 2 << "goto 4" << 0;
    }
    void navigation()
    {
        QFETCH(int, pages);
        QFETCH(int, current);
        QFETCH(QString, step);
        QFETCH(int, expected);
        makePages(pages, current);
        bind();
        QSignalSpy changed(m_bar.get(), &OVPages::sigPageChanged);
        if (step == "next")
            m_bar->nextPage();
        else if (step == "previous")
            m_bar->previousPage();
        else
            m_bar->gotoPage(step.section(' ', 1).toInt());
        // An ignored step has to leave the disk untouched as well as emit nothing, so Current is
        // compared with the page the test started on.
        if (expected == 0) {
            QCOMPARE(changed.size(), 0);
            QCOMPARE(storedCurrent(), m_ids.at(current - 1));
            return;
        }
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), m_ids.at(expected - 1));
        QCOMPARE(storedCurrent(), m_ids.at(expected - 1));
    }

    // Whatever made a page current, its button alone carries the selected look, and every other
    // button the unselected one: the sheets as set and the colours as drawn.
    void onlyTheCurrentButtonLooksSelected_data()
    {
        // All rows start from four pages with page 2 current. expected is the button that must
        // look selected afterwards, in the numbering after the step.
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("expected");
        QTest::newRow("bound with page 2 current") << "" << 2;
        QTest::newRow("click on 4") << "click 4" << 4;
        QTest::newRow("click on the current page") << "click 2" << 2;
        QTest::newRow("next") << "next" << 3;
        // From page 2 the first step goes to 1 and the second wraps to 4.
        QTest::newRow("previous, then previous from 1 wraps") << "previous previous" << 4;
        QTest::newRow("goto 1") << "goto 1" << 1;
        QTest::newRow("delete the current page") << "delete 2" << 1;
        // Page 2 stays current, but with page 1 gone its button is now the first.
        QTest::newRow("delete another page") << "delete 1" << 1;
        QTest::newRow("rebound after a switch") << "click 3 bind" << 3;
        // swapA_B() counts from 0, so 1 and 2 exchange the second and third pages, and the current
        // page moves from button 2 to button 3.
        QTest::newRow("exchanged with the next page") << "swap 1 2" << 3;
    }
    void onlyTheCurrentButtonLooksSelected()
    {
        QFETCH(QString, step);
        QFETCH(int, expected);
        makePages(4, 2);
        bind();
        const QStringList words = step.split(' ', Qt::SkipEmptyParts);
        // Runs by index because some steps take the words after them as arguments and advance i
        // past them.
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString &word = words.at(i);
            if (word == "click")
                button(words.at(++i).toInt())->click();
            else if (word == "next")
                m_bar->nextPage();
            else if (word == "previous")
                m_bar->previousPage();
            else if (word == "goto")
                m_bar->gotoPage(words.at(++i).toInt());
            else if (word == "delete")
                menu(words.at(++i).toInt(), Delete);
            else if (word == "bind")
                bind();
            else if (word == "swap") {
                // Read in a statement of its own: C++ does not fix the order in which arguments
                // are evaluated, so two ++i in one call could exchange a and b.
                const int a = words.at(++i).toInt();
                m_bar->swapA_B(a, words.at(++i).toInt());
            }
        }
        const QList<DraggableButton *> buttons = m_bar->pageButtonList();
        const QString current = m_bar->getCurrentPageId();
        QCOMPARE(button(expected)->property("PageID").toString(), current);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const bool selected = i + 1 == expected;
            QCOMPARE(buttons.at(i)->styleSheet(), selected ? clickSheet : releaseSheet);
            // The backgrounds are grey 200 when selected and 50 when not, so the limits 150 and
            // 100 leave room for drawing differences yet keep the two looks apart.
            const int grey = meanGrey(buttons.at(i));
            if (selected)
                QVERIFY2(grey > 150, qPrintable(QString("button %1: grey %2").arg(i + 1).arg(grey)));
            else
                QVERIFY2(grey < 100, qPrintable(QString("button %1: grey %2").arg(i + 1).arg(grey)));
        }
    }

    // A page listed twice has two buttons: both look selected, and navigation starts from the first.
    void pageListedTwiceSelectsBothButtons()
    {
        makePages(3, 2);
        // Page 2's id is stored at positions 2 and 4.
        storePages(QJsonArray{m_ids.at(0), m_ids.at(1), m_ids.at(2), m_ids.at(1)}, m_ids.at(1));
        bind();
        QCOMPARE(m_bar->pageButtonList().size(), 4);
        const QList<DraggableButton *> buttons = m_bar->pageButtonList();
        for (qsizetype i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->styleSheet(), i == 1 || i == 3 ? clickSheet : releaseSheet);
        // Counting from the first copy, next leads to position 3. Counting from the one at
        // position 4 it would wrap to page 1, so the stored page shows which copy was used.
        m_bar->nextPage();
        QCOMPARE(storedCurrent(), m_ids.at(2));
        QCOMPARE(button(3)->styleSheet(), clickSheet);
        QCOMPARE(button(2)->styleSheet(), releaseSheet);
        QCOMPARE(button(4)->styleSheet(), releaseSheet);
    }

    // Buttons that fit are centred; a row wider than the bar runs on from its left edge, every
    // button beside the one before, none drawn over another.
    void rowWiderThanTheBarKeepsItsButtonsApart_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("fits");
        // Each button takes 32 pixels plus a gap of 10, and "+" another 32. Three pages need 3 *
        // 42 + 32 = 158 of the 400 pixels, thirty need 1292.
        QTest::newRow("three pages fit") << 3 << true;
        QTest::newRow("thirty pages do not") << 30 << false;
    }
    void rowWiderThanTheBarKeepsItsButtonsApart()
    {
        QFETCH(int, pages);
        QFETCH(bool, fits);
        makePages(pages, 1);
        bind();
        m_bar->resize(400, 48);
        m_bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
        const QList<DraggableButton *> buttons = m_bar->pageButtonList();
        for (qsizetype i = 1; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->x(), buttons.at(i - 1)->x() + 32 + 10);
        // "+" stands where it would with a button for every page, made or not.
        QCOMPARE(m_bar->newPageButton->x(), buttons.first()->x() + pages * (32 + 10));
        if (fits) {
            QCOMPARE(buttons.size(), pages);
            const int left = buttons.first()->x();
            const int right = m_bar->width() - (m_bar->newPageButton->x() + 32);
            // Space left and right of the row may differ by one pixel, as an odd remainder cannot
            // be halved.
            QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 %2").arg(left).arg(right)));
        } else {
            QCOMPARE(buttons.first()->x(), 0);
            // Only the buttons the bar shows are made, up to the one cut at its right edge.
            QVERIFY2(buttons.size() < pages, qPrintable(QString::number(buttons.size())));
            // The last button made must reach the right edge, or the bar would show a gap where a
            // page exists. From x = 0 in 400 pixels, the tenth starts at 378 and ends at 410.
            QVERIFY(buttons.last()->x() + 32 >= m_bar->width());
            // Looks for buttons among the bar's children too, so none can have been made without
            // being listed.
            QCOMPARE(m_bar->findChildren<DraggableButton *>().size(), buttons.size());
        }
    }

    // A row wider than the bar scrolls: a step to a page past the bar's edge brings its button into the
    // bar, made and apart from its neighbours, with room for the next; the wheel and the scroll bar
    // under the buttons take the row back to page 1, and on to "+" at the end.
    void rowWiderThanTheBarScrolls()
    {
        constexpr int pages = 40;
        makePages(pages, 1);
        bind();
        m_bar->resize(400, 48);
        m_bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
        auto *scroller = m_bar->findChild<QScrollBar *>();
        QVERIFY(scroller && scroller->isVisible());
        QVERIFY(scroller->geometry().top() >= button(1)->geometry().bottom());
        const auto inBar = [this](QWidget *widget) {
            return widget->x() >= 0 && widget->x() + widget->width() <= m_bar->width();
        };
        // Checks "+" against the number of pages and not of buttons, so the row must keep its full
        // length while some buttons are still unmade.
        const auto apart = [this] {
            const QList<DraggableButton *> buttons = m_bar->pageButtonList();
            for (qsizetype i = 1; i < buttons.size(); ++i) {
                if (buttons.at(i)->x() != buttons.at(i - 1)->x() + 32 + 10)
                    return false;
            }
            return m_bar->newPageButton->x() == buttons.first()->x() + pages * (32 + 10);
        };

        m_bar->gotoPage(30);
        // Retries while events are processed, because buttons and positions may settle only after
        // gotoPage() has returned.
        QTRY_VERIFY(m_bar->pageButtonList().size() >= 31 && apart());
        QVERIFY2(inBar(button(30)) && inBar(button(31)), qPrintable(QString::number(button(30)->x())));
        QCOMPARE(button(30)->styleSheet(), clickSheet);
        QVERIFY(!inBar(button(1)));

        // A notch of the wheel moves the row a button along.
        const int before = button(1)->x();
        // The row is 40 * 42 + 32 = 1712 pixels long and can be scrolled by at most 1312, which is
        // 32 notches. The limit of 40 is therefore enough, and ends the loop if the wheel has no
        // effect.
        for (int notch = 0; notch < 40 && button(1)->x() < 0; ++notch) {
            // An angle delta of 120 is one notch of a common wheel; positive means turned away
            // from the user, here back towards page 1.
            QWheelEvent up(QPointF(10, 10), m_bar->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_bar.get(), &up);
            QVERIFY(up.isAccepted());
            if (notch == 0)
                QCOMPARE(button(1)->x(), before + 32 + 10);
        }
        // The last notch may have less than 42 pixels left to go; the row must stop exactly at its
        // start and not run past it.
        QCOMPARE(button(1)->x(), 0);

        scroller->setValue(scroller->maximum());
        QTRY_VERIFY(m_bar->pageButtonList().size() == pages && apart());
        // At the end of the range "+" touches the right edge, so the scroll range covers the whole
        // row and no more.
        QCOMPARE(m_bar->newPageButton->x() + 32, m_bar->width());
        QVERIFY(inBar(button(pages)));
        // The current page stays where it was chosen.
        QCOMPARE(m_bar->getCurrentPageId(), m_ids.at(29));
    }

    // A bar of more pages than it shows: steps reach the pages without a button as a click would, a
    // wider bar makes the buttons it now shows, bound to their pages, and a swap or a delete keeps
    // the pages in step with the stored list.
    void pagesWithoutButtons()
    {
        constexpr int pages = 40;
        makePages(pages, 1);
        // The width is set before binding, and the bar is not shown until later, so the number of
        // buttons made follows from these 400 pixels.
        m_bar->resize(400, 48);
        bind();
        const qsizetype made = m_bar->pageButtonList().size();
        QVERIFY(made < pages);
        QSignalSpy changes(m_bar.get(), &OVPages::sigPageChanged);

        m_bar->gotoPage(30);
        QCOMPARE(m_bar->getCurrentPageId(), m_ids.at(29));
        QCOMPARE(storedCurrent(), m_ids.at(29));
        QCOMPARE(m_bar->currentPageNumber, 30);
        QCOMPARE(m_bar->getPages_FileName(), m_ids.at(29));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.last().at(0).toString(), m_ids.at(29));
        // Page 30 is current but has no button, so no button may look selected, and page 1's must
        // have lost the look it had before the step.
        for (DraggableButton *page : m_bar->pageButtonList())
            QCOMPARE(page->styleSheet(), releaseSheet);
        m_bar->gotoPage(pages + 1);
        QCOMPARE(changes.size(), 1);

        // From page 1 the step back wraps to page 40, which has no button, and the step forward
        // returns to page 1, whose button must be selected again.
        m_bar->gotoPage(1);
        m_bar->previousPage();
        QCOMPARE(storedCurrent(), m_ids.at(pages - 1));
        m_bar->nextPage();
        QCOMPARE(storedCurrent(), m_ids.at(0));
        QCOMPARE(button(1)->styleSheet(), clickSheet);

        // Indexes from 0: page 2, which has a button, changes places with page 36, which has none.
        // Button 2 must be bound to the other page, and page 36 must lead to the old page 2.
        m_bar->swapA_B(1, 35);
        QStringList swapped = m_ids;
        swapped.swapItemsAt(1, 35);
        QCOMPARE(storedList(), swapped);
        QCOMPARE(button(2)->property("PageID").toString(), m_ids.at(35));
        m_bar->gotoPage(36);
        QCOMPARE(storedCurrent(), m_ids.at(1));

        // Page 1 current, the bar shows the row from its start.
        m_bar->gotoPage(1);
        m_bar->show();
        m_bar->resize(1200, 48);
        // Delivers the events queued by showing and resizing before the buttons are counted.
        QCoreApplication::sendPostedEvents();
        const QList<DraggableButton *> wider = m_bar->pageButtonList();
        // 1200 pixels hold about 28 steps of 42, so there must be more buttons than before but
        // still fewer than the 40 pages.
        QVERIFY2(wider.size() > made && wider.size() < pages, qPrintable(QString::number(wider.size())));
        for (qsizetype i = 0; i < wider.size(); ++i) {
            QCOMPARE(wider.at(i)->text(), QString::number(i + 1));
            QCOMPARE(wider.at(i)->property("PageID").toString(), swapped.at(i));
        }

        menu(2, Delete);
        swapped.removeAt(1);
        QCOMPARE(storedList(), swapped);
        QCOMPARE(m_bar->pageCount, pages - 1);
        // The row lost a page but not a button: the page after the last one shown moves up to fill
        // the place, and text and id are checked for each button in turn.
        QCOMPARE(m_bar->pageButtonList().size(), wider.size());
        const QList<DraggableButton *> after = m_bar->pageButtonList();
        for (qsizetype i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i)->text(), QString::number(i + 1));
            QCOMPARE(after.at(i)->property("PageID").toString(), swapped.at(i));
        }
        m_bar->gotoPage(pages - 1);
        QCOMPARE(storedCurrent(), swapped.last());
    }

    void addUpToTenThenRefused()
    {
        makePages(1, 1);
        bind();
        // Nine clicks, from page 2 to page 10. The fixed 10 in the checks below means that a
        // change of maximumPages has to be made here as well.
        for (int i = 2; i <= OVPages::maximumPages; ++i)
            m_bar->newPageButton->click();
        QCOMPARE(m_bar->pageButtonList().size(), 10);
        QCOMPARE(buttonTexts().last(), QString("10"));
        const QStringList list = storedList();
        QCOMPARE(list.size(), 10);
        for (const QString &id : list.mid(1))
            QVERIFY(QFileInfo::exists(pageFolder(id) + "/manifest.json"));
        // Adding pages does not switch to them: the main profile is still the current page.
        QCOMPARE(storedCurrent(), m_main.profileName);
        QVERIFY(m_prompts->boxes.isEmpty());

        // One click too many: a single box appears, and neither the row nor the stored list
        // changes.
        m_bar->newPageButton->click();
        QCOMPARE(m_prompts->boxes.size(), 1);
        QCOMPARE(m_bar->pageButtonList().size(), 10);
        QCOMPARE(storedList(), list);
    }

    void deleteDownToOneThenRefused()
    {
        makePages(3, 1);
        bind();
        // Deleted from the end, so that page 2 still has its number when its turn comes.
        menu(3, Delete);
        menu(2, Delete);
        QCOMPARE(storedList(), QStringList{m_main.profileName});
        QVERIFY(!QFileInfo::exists(pageFolder(m_ids.at(1))));
        QVERIFY(!QFileInfo::exists(pageFolder(m_ids.at(2))));
        QVERIFY(m_prompts->boxes.isEmpty());
        // The last remaining page cannot be deleted: the request raises one box and the list keeps
        // its entry.
        menu(1, Delete);
        QCOMPARE(m_prompts->boxes.size(), 1);
        QCOMPARE(storedList(), QStringList{m_main.profileName});
        QCOMPARE(m_bar->pageButtonList().size(), 1);
    }

    void deletePage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("expectedCurrent"); // position in the old numbering
        QTest::addColumn<int>("expectedButton");  // its button afterwards
        QTest::newRow("the current page 3 of 3: page 1 becomes current") << 3 << 3 << 1 << 1;
        // Deleting page 2 leaves the old page 3 current, now as button 2. A change is still
        // emitted once, with the same id as before.
        QTest::newRow("page 2 while 3 is current: 3 is renumbered 2, still current") << 3 << 2 << 3 << 2;
    }
    void deletePage()
    {
        QFETCH(int, current);
        QFETCH(int, deleted);
        QFETCH(int, expectedCurrent);
        QFETCH(int, expectedButton);
        makePages(3, current);
        bind();
        QSignalSpy changed(m_bar.get(), &OVPages::sigPageChanged);
        menu(deleted, Delete);
        const QString kept = m_ids.at(expectedCurrent - 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), kept);
        QCOMPARE(storedCurrent(), kept);
        QCOMPARE(storedList().size(), 2);
        QVERIFY(!storedList().contains(m_ids.at(deleted - 1)));
        QVERIFY(!QFileInfo::exists(pageFolder(m_ids.at(deleted - 1))));
        QCOMPARE(buttonTexts(), (QStringList{"1", "2"}));
        QCOMPARE(button(expectedButton)->property("PageID").toString(), kept);
    }

    void copyPageTwoPasteOnPageOne()
    {
        makePages(3, 1);
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData second = store->getProfileData(m_ids.at(1), pageFolder(m_ids.at(1)));
        const QJsonObject action{{"UUID", "com.verrow.orvane.page.next"}, {"ActionID", store->getTheUniqueActionID()},
                                 {"Name", "Next"}, {"Settings", QJsonObject()}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", "key.png"}}}}};
        // Puts the action at "1,0" of page 2. Together with the picture saved below, this gives
        // the copy something to carry over from both the manifest and the Images folder.
        QVERIFY(store->onInsertActions(second.profileName, second.profilePath, {{"1,0", action}}));
        QVERIFY(QDir().mkpath(second.profilePath + "/Images"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(second.profilePath + "/Images/key.png"));
        bind();

        QSignalSpy changed(m_bar.get(), &OVPages::sigPageChanged);
        menu(2, Copy);
        menu(1, Paste);
        // Pasting stores the copy as Current but emits nothing and leaves the bar on its page, so
        // for once the stored page and getCurrentPageId() differ.
        QCOMPARE(changed.size(), 0);
        const QStringList list = storedList();
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(0), m_ids.at(0));
        // The copy goes in right after the page it was pasted on, giving page 1, copy, page 2,
        // page 3; the old pages keep their order behind it.
        QCOMPARE(list.mid(2), m_ids.mid(1));
        const QString copy = list.at(1);
        QVERIFY(!m_ids.contains(copy));
        QCOMPARE(storedCurrent(), copy);
        QCOMPARE(m_bar->getCurrentPageId(), m_ids.at(0)); // the device keeps showing its page
        // Read from the new page's own folder, so the action must have been copied and not merely
        // be found under page 2.
        const QJsonObject copied = ProfileFixture::manifestOnDisk(pageFolder(copy)).value("Actions").toObject();
        QCOMPARE(copied.keys(), QStringList{"1,0"});
        QCOMPARE(copied.value("1,0").toObject().value("UUID").toString(), QString("com.verrow.orvane.page.next"));
        QVERIFY(QFileInfo::exists(pageFolder(copy) + "/Images/key.png"));
        QCOMPARE(buttonTexts(), (QStringList{"1", "2", "3", "4"}));
    }

    void dragThreeOverTwoExchangesThem()
    {
        makePages(3, 1);
        bind();
        m_bar->resize(400, 60);
        m_bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
        // Both pointers are fetched before the drag, because the exchange changes which button
        // stands at which position.
        DraggableButton *dragged = button(3);
        DraggableButton *covered = button(2);
        QSignalSpy changed(m_bar.get(), &OVPages::sigPageChanged);
        const QPoint grip(16, 16);
        QMouseEvent press(QEvent::MouseButtonPress, grip, dragged->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(dragged, &press);
        // The first move carries the button over its neighbour, the second finds the overlap.
        const QPoint over = covered->mapToGlobal(grip + QPoint(8, 0));
        for (int i = 0; i < 2; ++i) {
            // As in a real drag, no button causes the move while the left one is held. The local
            // position is worked out anew each time, since the dragged button has itself moved
            // after the first event.
            QMouseEvent move(QEvent::MouseMove, dragged->mapFromGlobal(over), over, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(dragged, &move);
        }
        // The new order is on disk while the mouse is still down. The same comparison after the
        // release shows that letting go does not exchange the pages again.
        QCOMPARE(storedList(), (QStringList{m_ids.at(0), m_ids.at(2), m_ids.at(1)}));
        QMouseEvent release(QEvent::MouseButtonRelease, grip, dragged->mapToGlobal(grip), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dragged, &release);
        QCOMPARE(buttonTexts(), (QStringList{"1", "2", "3"}));
        QCOMPARE(button(2)->property("PageID").toString(), m_ids.at(2));
        // Only a lower limit: the test does not fix how often a drag announces the page.
        QVERIFY(changed.size() >= 1);
        QCOMPARE(storedList(), (QStringList{m_ids.at(0), m_ids.at(2), m_ids.at(1)}));
    }

    void swapAndTheAddAfterCurrentSequence()
    {
        makePages(4, 2);
        bind();
        QSignalSpy changed(m_bar.get(), &OVPages::sigPageChanged);
        m_bar->swapA_B(0, 0);
        // With four pages index 4 is one past the end, so the call must change nothing, like the
        // exchange of page 1 with itself before it.
        m_bar->swapA_B(0, 4);
        QCOMPARE(storedList(), m_ids);
        m_bar->swapA_B(3, 2);
        QCOMPARE(storedList(), (QStringList{m_ids.at(0), m_ids.at(1), m_ids.at(3), m_ids.at(2)}));
        // Puts the two pages back for the sequence below. Neither exchange touched page 2, the
        // current one, so no change was emitted.
        m_bar->swapA_B(3, 2);
        QCOMPARE(changed.size(), 0);

        // A caller adds a page right after the current one and shows it.
        const int oldCount = m_bar->pageCount;
        // The current page's number from 1 is also the index from 0 of the place right after it: 2
        // here, the target of the new page.
        const int position = m_bar->currentPageNumber;
        m_bar->newPageButton->click();
        QCOMPARE(m_bar->pageCount, oldCount + 1);
        m_bar->lastAddedPageButton->click();
        // Carries the new page forward one place at a time. With five pages i runs 3, 2, so it
        // goes from index 4 to 3 to 2, and the pages it passes keep their order. Counting down is
        // needed for that.
        for (int i = m_bar->pageCount - 2; i >= position; --i)
            m_bar->swapA_B(i + 1, i);
        const QStringList list = storedList();
        QCOMPARE(list.size(), 5);
        const QString added = list.at(2);
        QVERIFY(!m_ids.contains(added));
        QCOMPARE(list, (QStringList{m_ids.at(0), m_ids.at(1), added, m_ids.at(2), m_ids.at(3)}));
        QCOMPARE(storedCurrent(), added);
        QCOMPARE(button(3)->property("PageID").toString(), added);
    }

    // A listed id that names another main profile's folder: the delete removes its entry only.
    void deleteRemovesNothingOutsideThePagesFolder()
    {
        const ProfileData other = OVProfileManager::instance()->createProfile(model, "OTHER");
        QVERIFY(!other.isEmpty());
        // The other profile counts as a valid page id, so it gets a button and can be chosen for
        // deletion, although its folder is not under this profile's "profiles".
        storePages(QJsonArray{m_main.profileName, other.profileName}, m_main.profileName);
        bind();
        QCOMPARE(m_bar->pageButtonList().size(), 2);
        menu(2, Delete);
        QCOMPARE(storedList(), QStringList{m_main.profileName});
        // The entry is gone from the list, but the other profile's manifest must still be there.
        QVERIFY(QFileInfo::exists(other.profilePath + "/manifest.json"));
    }
};

ORVANE_TEST_MAIN(TestOVPages)
#include "tst_ovpages.moc"
