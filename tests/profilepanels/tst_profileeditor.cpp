/*
 * Runs the scene list, the binding panel, the application picker and the archive code as real
 * widgets over real folders, with scripted answers in place of dialogs. initTestCase makes three
 * scenes that later cases share, and the editor() helper resets the stored device, serial and list
 * order before it builds a new editor around them. Results are read back from signals, from list
 * rows, from manifests on disk or from the files an export leaves behind. Settings, manifests and
 * imported scenes outlive a single case, and Qt Test runs the cases in declaration order, so
 * moving a case can change what the next ones find.
 */
#include "appidentifierselectbutton.h"
#include "archivefilename.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovprofileconfigurator.h"
#include "ovprofileeditor.h"
#include "ovprofilelistwidget.h"
#include "ovprofilemanager.h"
#include "profilepanelprompts.h"
#include "scenefixture.h"
#include "profilepaneltext.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QSignalSpy>

namespace {
// The model most cases run on; builtInScenesAreLocked switches to the keyboard model for its own
// two scenes.
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString keyboardModel = QStringLiteral("Tovrin75");
const QString serial = QStringLiteral("EDITOR-1");

// Answers the editor's questions and dialogs as scripted, and counts the questions.
struct ScriptedPrompts : ProfilePanelPrompts
{
    bool yes = true;
    int questions = 0;
    QString lastQuestion;
    QString folder;
    QStringList files;
    // Stays empty until reportBackup has run, so the backup cases poll it to learn that the backup
    // has ended.
    QString backupText;
    bool confirm(QWidget *, const QString &, const QString &text) override
    {
        ++questions;
        lastQuestion = text;
        return yes;
    }
    QString existingDirectory(const QString &, const QString &) override { return folder; }
    // Accepts the proposed path.
    QString saveFileName(const QString &, const QString &path, const QString &) override
    {
        // Counted before the path is returned, which lets exportFromTheRowMenuAsksOnce tell one
        // dialog from two.
        ++fileDialogs;
        return path;
    }
    int fileDialogs = 0;
    // Picks the row menu's entry of that text and triggers it, as a click in a running menu does.
    QString menuEntry;
    QAction *chooseFromMenu(QMenu &menu, const QPoint &) override
    {
        // The text must match exactly, so menuEntry has to be in the language the panels currently
        // use. trigger() runs the connected slots before the action is returned; a caller that
        // also acted on the returned action would do the work twice.
        for (QAction *action : menu.actions()) {
            if (action->text() == menuEntry) {
                action->trigger();
                return action;
            }
        }
        // No entry of that text looks to the caller like a menu closed without a choice, as with
        // QMenu::exec.
        return nullptr;
    }
    QStringList openFileNames(const QString &, const QString &, const QString &) override { return files; }
    bool replace = false;
    bool askNoMore = false;
    int replaceQuestions = 0;
    // The tick is handed back through the reference whichever answer is given, so a refusal can
    // carry it too.
    bool confirmReplace(const QString &, const QString &, const QString &, bool &ticked) override
    {
        ++replaceQuestions;
        ticked = askNoMore;
        return replace;
    }
    // Keeps the message for the test to compare; the answer is false whatever the outcome of the
    // backup.
    bool reportBackup(const QString &, const QString &text, const QString &, const QString &) override
    {
        backupText = text;
        return false;
    }
};

// Flushes the manager first, so that the read comes after its manifests are written. A file that
// cannot be opened gives an empty object, in which any key reads as an empty string.
QJsonObject manifestOf(const QString &profilePath)
{
    OVProfileManager::instance()->flushManifests();
    QFile file(profilePath + "/manifest.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Reads the names by role and from row 0 downwards, so a comparison checks the order as well as
// the content.
QStringList rowNames(const OVProfileListWidget &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->data(OVProfileListWidget::NameRole).toString());
    return names;
}
}

// The settings window's scene page on real profile folders: the editor's list and its order, removal
// with the built-in scenes kept, application bindings with their conflicts, the list's drop targets,
// the application picker, and the archives it writes and reads.
class TestProfileEditor : public QObject
{
    Q_OBJECT

private:
    // Filled once and then used by index: 0 is A, 1 is B, 2 is C. Cases that need a changed scene
    // work on a copy, because the others rely on these names and paths.
    QList<ProfileInformation> m_profiles; // A, B, C of the model

    // An editor listing A, B, C; its prompts answer as scripted.
    std::unique_ptr<OVProfileEditor> editor(ScriptedPrompts **prompts = nullptr)
    {
        // The stored settings come before the editor is built and filled. Without the reset a case
        // would inherit what an earlier one stored, such as the order C, A, B from
        // fillFollowsStoredOrder, and row numbers would no longer stand for A, B and C.
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serial);
        QStringList order;
        // The order is stored by profileName, a field separate from the Name that a rename
        // changes.
        for (const ProfileInformation &profile : std::as_const(m_profiles))
            order.append(profile.profileName);
        Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), model, order);
        auto made = std::make_unique<OVProfileEditor>();
        auto scripted = std::make_unique<ScriptedPrompts>();
        // The pointer is taken before the move, after which scripted is empty. The editor owns the
        // prompts from then on, so the caller may use the pointer only while the editor lives.
        if (prompts)
            *prompts = scripted.get();
        made->setPrompts(std::move(scripted));
        made->initProfileListWidget(model, serial);
        made->resize(256, 400);
        return made;
    }

private slots:
    void initTestCase()
    {
        // The edition is set before any editor exists; exportMenuEntries expects the menu of this
        // one.
        OVCoreConfiguration::setBuildEdition(QStringLiteral("VEMLOST"));
        // The panels as an English-speaking user reads them.
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        // Several cases compare literal English: the conflict notice, the export entries and the
        // label under the default scene box.
        LanguageUtilities::instance()->setLanguageString("en");
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            m_profiles.append(makeScene(model, name, serial));
    }

    // Stored order C, A with B unlisted: C, A, B, and the stored order follows.
    void fillFollowsStoredOrder()
    {
        // Builds its editor by hand, since the editor() helper would overwrite the stored order
        // under test with A, B, C.
        Utilities::saveCurrentDevice(model);
        Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), model,
                                            {m_profiles.at(2).profileName, m_profiles.at(0).profileName});
        OVProfileEditor editor;
        editor.initProfileListWidget(model, serial);
        QCOMPARE(rowNames(*editor.listWidget()), QStringList({"C", "A", "B"}));
        // Read back after the fill: B, which the stored list lacked, must now have been added
        // behind C and A.
        const QStringList stored = Utilities::getDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), model, {});
        // Compares the first three entries and leaves open whether more follow.
        QCOMPARE(stored.mid(0, 3), QStringList({m_profiles.at(2).profileName, m_profiles.at(0).profileName,
                                                m_profiles.at(1).profileName}));
    }

    // One question for every removable selected row; the answer decides.
    void removingSelectedRows_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("removed");
        QTest::newRow("yes removes both") << true << 2;
        QTest::newRow("no keeps both") << false << 0;
    }
    void removingSelectedRows()
    {
        QFETCH(bool, yes);
        QFETCH(int, removed);
        ScriptedPrompts *prompts = nullptr;
        auto made = editor(&prompts);
        prompts->yes = yes;
        // The spy is the sole listener here, and later cases list A, B and C again from the same
        // folders.
        QSignalSpy spy(made.get(), &OVProfileEditor::sigRemoveProfile);
        // Rows 0 and 2 are chosen with a gap between them: once A is gone, C moves from row 2 to
        // row 1, so a removal that relied on the old row numbers would miss it.
        made->listWidget()->item(0)->setSelected(true);
        made->listWidget()->item(2)->setSelected(true);
        made->onRemoveProfile();
        QCOMPARE(prompts->questions, 1);
        // The question puts each scene on a line of its own, hence the line break before the name.
        QVERIFY(prompts->lastQuestion.contains("\nA") && prompts->lastQuestion.contains("\nC"));
        QCOMPARE(spy.size(), removed);
        // Three rows less two leaves B alone; after a "no" all three remain.
        QCOMPARE(made->listWidget()->count(), 3 - removed);
    }

    // The built-in scenes of a keyboard family: no drag, no rename, no removal, from either panel.
    void builtInScenesAreLocked()
    {
        // The fourth argument is passed for this scene and not for the next, and this is the one
        // expected to be locked.
        const ProfileInformation theme = makeScene(keyboardModel, QStringLiteral("TimeTheme"), serial, QStringLiteral("TimeTheme"));
        const ProfileInformation mine = makeScene(keyboardModel, QStringLiteral("Mine"), serial);
        Utilities::saveCurrentSerialNumber(serial);
        auto scripted = std::make_unique<ScriptedPrompts>();
        ScriptedPrompts *prompts = scripted.get();
        OVProfileEditor editor;
        editor.setPrompts(std::move(scripted));
        editor.initProfileListWidget(keyboardModel, serial);
        OVProfileListWidget *list = editor.listWidget();
        QCOMPARE(rowNames(*list), QStringList({"TimeTheme", "Mine"}));
        QVERIFY(list->isLocked(list->item(0)));
        // The mask covers both flags, so a row with either one still set fails the check.
        QVERIFY(!(list->item(0)->flags() & (Qt::ItemIsDragEnabled | Qt::ItemIsEditable)));
        QVERIFY(!list->isLocked(list->item(1)));
        // No drop directly above or below a locked row.
        QVERIFY(list->isForbiddenDropByItem(0));
        // The argument is a gap between rows. Gap 0 lies above TimeTheme, gap 1 between it and
        // Mine, gap 2 below Mine; the first two touch the locked row.
        QVERIFY(list->isForbiddenDropByItem(1));
        QVERIFY(!list->isForbiddenDropByItem(2));
        QSignalSpy spy(&editor, &OVProfileEditor::sigRemoveProfile);
        list->item(0)->setSelected(true);
        editor.onRemoveProfile();
        // With true as second argument this call asks for a removal without going through the
        // selection, so the lock has to hold here as well.
        editor.updateProfileListWidget(theme, true);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(prompts->questions, 0);
        // The same call on the unlocked scene does emit the signal, which shows that the zero
        // above came from the lock.
        editor.updateProfileListWidget(mine, true);
        QCOMPARE(spy.size(), 1);
        // Leaves the stored device at the model the other cases work with.
        Utilities::saveCurrentDevice(model);
    }

    // X bound to B while C holds it: C loses it, both manifests change, the notice names C's row.
    void bindingTakesTheApplicationFromAnotherScene()
    {
        const QString xterm = QStringLiteral("/usr/bin/xterm");
        auto made = editor();
        QSignalSpy conflicts(made.get(), &OVProfileEditor::sigConflictReminder);
        // The current row decides which scene a binding goes to. C takes the application in slot 1
        // and B then in slot 0, so the conflict has to be found by application and not by slot.
        made->listWidget()->setCurrentRow(2);
        made->onAppIdentifierChanged(xterm, 1);
        made->listWidget()->setCurrentRow(1);
        made->onAppIdentifierChanged(xterm, 0);
        // The first binding met no other holder and sent nothing; the single notice belongs to the
        // second.
        QCOMPARE(conflicts.size(), 1);
        // The notice counts rows from one: C is in row 2, so the text says 3. The full-width
        // punctuation is part of the comparison.
        QCOMPARE(conflicts.first().first().toString(),
                 QString::fromUtf8("3st Scene Detected“C” The Associated Application Conflicts With This Scenario，The "
                                   "Former Has Been Disassociated From The Application。"));
        // A slot is stored under the key with its number appended: slot 0 of B in AppIdentifier0,
        // slot 1 of C in AppIdentifier1.
        QCOMPARE(manifestOf(m_profiles.at(1).profilePath).value("AppIdentifier0").toString(), xterm);
        QCOMPARE(manifestOf(m_profiles.at(2).profilePath).value("AppIdentifier1").toString(), QString());
        // "None" binds nothing and is stored as no binding.
        made->onAppIdentifierChanged(ProfilePanelText::noneText(), 0);
        // A missing key and an empty value both read as an empty string, so either form counts as
        // no binding.
        QCOMPARE(manifestOf(m_profiles.at(1).profilePath).value("AppIdentifier0").toString(), QString());
        QCOMPARE(manifestOf(m_profiles.at(1).profilePath).value("AppIdentifier").toString(), QString());
    }

    // Passes the row's new text to the editor and expects a single signal whose profile already
    // carries that text as its Name.
    void inlineRenameChangesTheName()
    {
        auto made = editor();
        QSignalSpy spy(made.get(), &OVProfileEditor::sigRenameProfile);
        made->listWidget()->setCurrentRow(0);
        made->onProfileNameChanged(made->listWidget()->item(0), QStringLiteral("Renamed"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<ProfileInformation>().Name, QStringLiteral("Renamed"));
    }

    // The export menu's entries, in this edition without sharing.
    void exportMenuEntries()
    {
        auto made = editor();
        // Found by object name, so renaming the widget in the editor makes this return null and
        // the next check fail.
        auto *menu = made->findChild<QComboBox *>("exportComboBox");
        QVERIFY(menu);
        QStringList entries;
        for (int i = 0; i < menu->count(); ++i)
            entries << menu->itemText(i);
        // The outer parentheses keep the QCOMPARE macro from splitting the braced list at its
        // comma. The order matters too: exportAllAsksBeforeReplacing picks the first entry by
        // index 0.
        QCOMPARE(entries, (QStringList{"Export all Scenarios", "Export Selected Scene"}));
    }

    // Export all into a folder holding A's and B's archives: the answer and "Don't ask again" decide
    // which are replaced; only Yes makes the program stop asking.
    void exportAllAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("askNoMore");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("exports");
        QTest::addColumn<bool>("stopsAsking");
        // A raises the question, the tick carries the yes over to B, and C has no old file: one
        // question, three archives.
        QTest::newRow("yes, don't ask again") << true << true << 1 << 3 << true;
        QTest::newRow("yes") << true << false << 2 << 3 << false;
        // The ticked no covers B as well, leaving C as the one archive written. The stored flag
        // stays false, so the refusal lasts for this export and the next one asks again.
        QTest::newRow("no, don't ask again") << false << true << 1 << 1 << false;
        QTest::newRow("no") << false << false << 2 << 1 << false;
    }
    void exportAllAsksBeforeReplacing()
    {
        QFETCH(bool, replace);
        QFETCH(bool, askNoMore);
        QFETCH(int, questions);
        QFETCH(int, exports);
        QFETCH(bool, stopsAsking);
        // The flag is a stored setting. Left at true by an earlier row it would suppress the
        // questions this one counts.
        Utilities::setOverwriteFilePromptDialogFlag(false);
        QTemporaryDir folder;
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
            // The file closes at the end of each pass, so its content is on disk before the export
            // looks at the folder.
            QFile old(folder.filePath(name + ".OVProfile"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        ScriptedPrompts *prompts = nullptr;
        auto made = editor(&prompts);
        prompts->folder = folder.path();
        prompts->replace = replace;
        prompts->askNoMore = askNoMore;
        QSignalSpy finished(OVProfileManager::instance(), &OVProfileManager::sigExportProfileFinished);
        auto *menu = made->findChild<QComboBox *>("exportComboBox");
        QVERIFY(menu);
        menu->setCurrentIndex(0);
        made->onExportProfileComboBox();
        // Archives are finished in the background with one signal for each one written; a scene
        // that was refused sends none, which is why the "no" rows expect 1.
        QVERIFY(QTest::qWaitFor([&] { return finished.size() == exports; }, 20000));
        QCOMPARE(prompts->replaceQuestions, questions);
        QCOMPARE(Utilities::getOverwriteFilePromptDialogFlag(), stopsAsking);
        QFile a(folder.filePath("A.OVProfile"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        // The old content survives exactly when replacing was refused.
        QCOMPARE(a.readAll() != "old", replace);
        QVERIFY(QFileInfo::exists(folder.filePath("C.OVProfile")));
        Utilities::setOverwriteFilePromptDialogFlag(false);
    }

    // Drop targets in rows of 40 px, also when the list is scrolled.
    void dropTargets_data()
    {
        // y is a position in the visible area. With rows of 40 px, y = 100 falls 20 px into row 2
        // and y = 150 falls 30 px into row 3. A target of -1 means there is nowhere to move, as
        // when row 2 is dropped on the edge it already shares with row 1.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("alsoScrolled"); // row 0 has rules of its own
        QTest::newRow("row 5 onto the top of row 2") << 5 << 80 << 1 << true;
        QTest::newRow("row 5 onto the middle of row 2") << 5 << 100 << 2 << true;
        QTest::newRow("row 5 onto the bottom of row 2") << 5 << 110 << 3 << true;
        QTest::newRow("row 1 onto the top of row 3") << 1 << 125 << 2 << true;
        QTest::newRow("row 1 onto the bottom of row 3") << 1 << 150 << 3 << true;
        QTest::newRow("row 2 onto the lower half of row 1") << 2 << 70 << -1 << true;
        QTest::newRow("row 0 onto itself") << 0 << 10 << -1 << true;
        QTest::newRow("row 1 onto the lower half of row 0") << 1 << 30 << 1 << false;
        QTest::newRow("row 2 onto the upper half of row 0") << 2 << 10 << 0 << false;
    }
    void dropTargets()
    {
        QFETCH(int, from);
        QFETCH(int, y);
        QFETCH(int, target);
        QFETCH(bool, alsoScrolled);
        // Scrolling by 3 * 40 = 120 px puts row 3 at the top, so the same y hits a row three
        // further down. Row 5 dropped at y = 100 with target 2 becomes row 8 with target 5, while
        // -1 stays -1.
        for (const int scroll : {0, 3 * OVProfileListWidget::rowHeight}) {
            if (scroll && !alsoScrolled)
                continue;
            OVProfileListWidget list;
            list.resize(256, 200);
            // Twelve rows make 480 px in a list 200 px high, enough to scroll by 120 px, and the
            // highest row dragged, 5 + 3 = 8, still exists.
            for (int i = 0; i < 12; ++i)
                list.addCustomItem(QString(), QString::number(i), {}, QString());
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            // Set once the list is on screen: a scroll bar clamps its value to its range, and that
            // range follows from the laid-out rows.
            list.verticalScrollBar()->setValue(scroll);
            QCoreApplication::processEvents();
            QCOMPARE(list.dropTarget(from + scroll / OVProfileListWidget::rowHeight, QPoint(20, y)),
                     target < 0 ? -1 : target + scroll / OVProfileListWidget::rowHeight);
        }
    }

    // One key per item: executables by base name, other texts whole, ignoring case.
    void pickerSort()
    {
        // The expected keys are alpha, env, xterm, zeta. Sorted by the whole text, both paths
        // would come before "Alpha", because a slash precedes the letters. The none entry stays
        // first and the other-option entry last, outside the sort.
        AppIdentifierSelectButton button;
        const QString none = ProfilePanelText::noneText();
        button.setItem({none, QStringLiteral("/usr/bin/xterm"), QStringLiteral("zeta"), QStringLiteral("/usr/bin/env"),
                        QStringLiteral("Alpha"), button.otherOptionText()});
        button.setSelectedItem(none);
        button.SortMenuItemList();
        QCOMPARE(button.currentItems(), QStringList({none, QStringLiteral("Alpha"), QStringLiteral("/usr/bin/env"),
                                                     QStringLiteral("/usr/bin/xterm"), QStringLiteral("zeta"),
                                                     button.otherOptionText()}));
        // Selecting an entry moves it up behind the none entry: env goes from index 2 to index 1.
        button.setSelectedItem(QStringLiteral("/usr/bin/env"));
        QCOMPARE(button.currentItems().value(1), QStringLiteral("/usr/bin/env"));
        QCOMPARE(button.toolTip(), QStringLiteral("/usr/bin/env"));
    }

    // Checking the box sends "*", unchecking sends an empty slot; selecting a "*" scene checks it quietly.
    void defaultSceneBox()
    {
        OVProfileConfigurator panel;
        panel.initAppIdentifier({}, {});
        QSignalSpy spy(&panel, &OVProfileConfigurator::sigAppIdentifierChanged);
        panel.showProfileConfiguratorList({QStringLiteral("*"), QString(), QString()});
        QCOMPARE(spy.size(), 1);
        auto *box = panel.findChild<QCheckBox *>("defaultSceneBox");
        QVERIFY(box && box->isChecked());
        QStringList labels;
        // Gathers the text of all labels, so that a failed check can print what the panel really
        // shows.
        for (const QLabel *label : panel.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY2(labels.contains(QString::fromUtf8("If You Haven't Set Up A Scenario For Your Pending Application，This Scene Will Be "
                                                   "Displayed。")),
                 qPrintable(labels.join(" | ")));
        box->setChecked(false);
        // The count runs on: one signal came with showing the scene, the second with unchecking
        // the box.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(0).toString(), QString());
        box->setChecked(true);
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("*"));

        // With an application in the first slot the mark goes to an entry of its own, and back out.
        const QString app = QStringLiteral("/usr/bin/env");
        panel.showProfileConfiguratorList({app, QString(), QString()});
        QVERIFY(!box->isChecked());
        // Cleared so that the counts below cover the box alone and not the change of scene.
        spy.clear();
        box->setChecked(true);
        QCOMPARE(spy.size(), 1);
        // The second argument is the slot. Slots 0 to 2 belong to applications, so the mark goes
        // to slot 3 and leaves the application in slot 0 untouched.
        QCOMPARE(spy.last(), (QVariantList{QStringLiteral("*"), 3}));
        box->setChecked(false);
        QCOMPARE(spy.last(), (QVariantList{QString(), 3}));
        QCOMPARE(spy.size(), 2);
        // A stored scene with both shows both.
        panel.showProfileConfiguratorList({app, QString(), QString(), QStringLiteral("*")});
        QVERIFY(box->isChecked());
        // The button's tooltip carries the full path, which shows that the mark did not displace
        // the application.
        QCOMPARE(panel.findChild<AppIdentifierSelectButton *>("appSlot0")->toolTip(), app);
    }

    // Separators and control characters turn into underscores and the other characters stay, so
    // "../evil" becomes ".._evil": the dots remain but no longer name a parent folder.
    void archiveNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Work" << "Work";
        QTest::newRow("parent folder") << "../evil" << ".._evil";
        QTest::newRow("backslash") << "a\\b" << "a_b";
        QTest::newRow("control character") << "a\nb" << "a_b";
        // A single dot, two dots and an empty name cannot serve as file names, so these three fall
        // back to a fixed word.
        QTest::newRow("dot") << "." << "Scene";
        QTest::newRow("dot dot") << ".." << "Scene";
        QTest::newRow("empty") << "" << "Scene";
    }
    void archiveNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(ArchiveFileName::component(name), file);
    }

    // One object remembers the names it has given out and compares them ignoring case, as two
    // names differing in case are one file on some file systems. "work" therefore gets (3), since
    // "Work" and "Work (2)" are taken, but keeps its own spelling.
    void archiveNamesInOneBatchAreUnique()
    {
        ArchiveFileName names;
        QCOMPARE(names.unique("Work"), QStringLiteral("Work"));
        QCOMPARE(names.unique("Work"), QStringLiteral("Work (2)"));
        QCOMPARE(names.unique("work"), QStringLiteral("work (3)"));
    }

    // A name that climbs out of the folder becomes one file name inside it.
    void exportKeepsTheArchiveInTheChosenFolder()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const QString folder = TestEnvironment::instance().home() + "/exports";
        // The export goes to the inner folder, so a name that climbed one level would land in
        // exports, where the test can see it.
        QVERIFY(QDir().mkpath(folder + "/inner"));
        // The scripted dialog accepts whatever path is proposed, and the proposal starts from this
        // saved folder.
        Utilities::saveSaveFilePath(folder + "/inner");
        // A copy, so the shared scene keeps its Name for the later cases.
        ProfileInformation evil = m_profiles.at(0);
        evil.Name = QStringLiteral("../evil");
        auto made = editor();
        made->renameProfile(evil);
        made->listWidget()->setCurrentRow(0);
        QSignalSpy finished(store, &OVProfileManager::sigExportProfileFinished);
        made->onExportProfile();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(1).toBool(), true);
        // The name begins with a dot, so the listing has to include hidden files to find it.
        QCOMPARE(QDir(folder + "/inner").entryList(QDir::Files | QDir::Hidden), QStringList({".._evil.OVProfile"}));
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QProcess list;
        // A separate program lists the archive, so the check does not rest on the code that wrote
        // it. bsdtar must be on the path, or the wait below fails.
        list.start("bsdtar", {"-tf", folder + "/inner/.._evil.OVProfile"});
        QVERIFY(list.waitForFinished(10000));
        const QString entries = QString::fromUtf8(list.readAllStandardOutput());
        QVERIFY2(entries.contains("manifest.json") && entries.contains("Images"), qPrintable(entries));
    }

    // "Export" picked in a row's menu asks for the file once and writes one archive.
    void exportFromTheRowMenuAsksOnce()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const QString folder = TestEnvironment::instance().home() + "/menuexports";
        QVERIFY(QDir().mkpath(folder));
        Utilities::saveSaveFilePath(folder);
        ScriptedPrompts *prompts = nullptr;
        auto made = editor(&prompts);
        // Built through the same text helper as the panels, so it follows the language in use.
        prompts->menuEntry = ProfilePanelText::text(QStringLiteral("Export"), QStringLiteral("导出"));
        made->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.get()));
        OVProfileListWidget *list = made->listWidget();
        QSignalSpy finished(store, &OVProfileManager::sigExportProfileFinished);
        // The menu is asked for at a global position, here the middle of row 1; the window is
        // shown first so that the row has a place on screen.
        list->showItemMenu(list->viewport()->mapToGlobal(list->visualItemRect(list->item(1)).center()));
        QCOMPARE(prompts->fileDialogs, 1);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.size(), 1);
        // The folder belongs to this case alone, so a second archive under another name would show
        // up in the count.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }

    // Every plain file of the folder goes to the store, which imports the archives among them.
    void importingAFolder()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const QString folder = TestEnvironment::instance().home() + "/imports";
        QVERIFY(QDir().mkpath(folder));
        QSignalSpy exported(store, &OVProfileManager::sigExportProfileFinished);
        QVERIFY(store->exportProfile(m_profiles.at(1).profilePath, folder + "/one.OVProfile"));
        QVERIFY(store->exportProfile(m_profiles.at(2).profilePath, folder + "/two.OVProfile"));
        // Both archives must be complete before the folder is imported, or the import could read a
        // half-written one.
        QVERIFY(QTest::qWaitFor([&] { return exported.size() == 2; }, 20000));
        QFile text(folder + "/notes.txt");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a scene");
        // Closed by hand because the object lives to the end of the case, while the import needs
        // the text on disk now.
        text.close();
        ScriptedPrompts *prompts = nullptr;
        auto made = editor(&prompts);
        prompts->folder = folder;
        QSignalSpy imported(store, &OVProfileManager::sigImportProfile);
        auto *menu = made->findChild<QComboBox *>("importComboBox");
        QVERIFY(menu);
        menu->setCurrentIndex(0);
        made->onImportProfileComboBox();
        QVERIFY(QTest::qWaitFor([&] { return imported.size() == 2; }, 20000));
        // Waits half a second past the second import, so that a late signal for notes.txt would
        // still be counted.
        QTest::qWait(500);
        QCOMPARE(imported.size(), 2);
    }

    // One archive per scene in a time-stamped folder, reported once every archive is complete.
    void backupWritesEveryScene()
    {
        ScriptedPrompts *prompts = nullptr;
        auto made = editor(&prompts);
        made->onBackupProfile();
        QVERIFY(QTest::qWaitFor([&] { return !prompts->backupText.isEmpty(); }, 20000));
        QCOMPARE(prompts->backupText, ProfilePanelText::text("BackupSuccessful", "Backup successful"));
        QDir root(Utilities::getAppDataLocation() + "/backupProfile/" + model);
        const QStringList stamps = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Checked first because last() must not be called on an empty list.
        QVERIFY(!stamps.isEmpty());
        const QStringList archives = QDir(root.filePath(stamps.last())).entryList(QDir::Files);
        // Compared with the list and not with 3, as importingAFolder has added scenes to the same
        // model before this runs.
        QCOMPARE(archives.size(), made->listWidget()->count());
        QVERIFY(archives.contains("A.OVProfile"));
    }

    // A backup folder that cannot be made (a file holds its parent's place): every scene failed.
    void backupIntoAnUnwritableFolderFails()
    {
        const QString root = Utilities::getAppDataLocation() + "/backupProfile/" + model;
        // Clears away the backups of the preceding case, since a file cannot be created where a
        // folder of that name stands.
        QVERIFY(QDir(root).removeRecursively());
        QFile blocker(root);
        // Opening for writing creates the blocking file. Its parent folder has to exist already;
        // backupWritesEveryScene leaves it behind.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedPrompts *prompts = nullptr;
        auto made = editor(&prompts);
        made->onBackupProfile();
        QVERIFY(QTest::qWaitFor([&] { return !prompts->backupText.isEmpty(); }, 20000));
        // Removed before the checks, because a failing check leaves the function at once and the
        // file would go on blocking backups.
        QFile::remove(root);
        // The message has to name the number of scenes that failed, which here is the whole list.
        QVERIFY2(prompts->backupText.contains(QString::number(made->listWidget()->count())), qPrintable(prompts->backupText));
        QVERIFY(prompts->backupText != ProfilePanelText::text("BackupSuccessful", "Backup successful"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
ORVANE_TEST_MAIN(TestProfileEditor)
#include "tst_profileeditor.moc"
