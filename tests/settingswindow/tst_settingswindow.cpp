/*
 * Drives a real OVSetting window through its widgets and slots, then checks what comes out: widget
 * states, emitted signals, values in the INI configuration file, the autostart entry and the steps
 * or commands a RecordedDevice has logged. Settings a test depends on are stored before the window
 * is built, and later widget changes are read back through configValue(). ScriptedPrompts replaces
 * the window's questions, so no test waits for a person. The configuration file, the autostart
 * entry and the LanguageUtilities singleton are shared by the tests; init() clears the first two,
 * while a language switch has to be undone by the test that made it.
 */
#include "appidentifierselectbutton.h"
#include "autostartentry.h"
#include "desktopentry.h"
#include "imagestruct.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovdeviceaddress.h"
#include "ovsetting.h"
#include "recordeddevice.h"
#include "recordingdevicebackend.h"
#include "settingsfixture.h"
#include "settinglanguagelist.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Tab buttons by position in the window's tab table.
enum Tab { General, Screenshot, Device, Scene, Plugins, DeviceAddress, KeycapSkin, Style };

// The enum value becomes part of the object name, so Device (2) finds "tab2". The order of Tab
// therefore has to match the names the window gives its buttons. An unknown name yields null,
// which the callers dereference without a check.
QToolButton *tab(OVSetting &window, Tab which)
{
    // The int cast matters: it makes arg() format the position as a number.
    return window.findChild<QToolButton *>(QStringLiteral("tab%1").arg(int(which)));
}

// Answers every question of the window as told and counts them.
struct ScriptedPrompts : SettingPrompts
{
    // Read at each question, so a test can change the answer between two calls while the window
    // already owns the prompts.
    bool accept = true;
    // Both pointers refer to variables of the test. These are declared before the window, because
    // the window owns this object and may use it until it is destroyed.
    int *asked;
    QStringList *told = nullptr;
    explicit ScriptedPrompts(int *counter, QStringList *texts = nullptr) : asked(counter), told(texts) {}
    void information(QWidget *, const QString &title, const QString &text) override
    {
        ++*asked;
        // One information() adds two entries, title then text, whereas one question() adds its
        // text alone. Tests that index into the list rely on this difference.
        if (told)
            *told << title << text;
    }
    bool question(QWidget *, const QString &, const QString &text) override
    {
        ++*asked;
        if (told)
            *told << text;
        return accept;
    }
};

// Values come back as text whatever type was stored, so an angle is compared with "90" and a
// switch with "false". A missing key gives an empty string, for which toInt() returns 0.
QString configValue(const QString &key)
{
    return QSettings(SettingsFixture::configFilePath(), QSettings::IniFormat).value(key).toString();
}
}

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record an argument whose type the meta-type system knows;
    // rotationIsStoredAndAnnounced() reads an OVDevice pointer out of a recorded signal.
    void initTestCase() { qRegisterMetaType<OVDevice *>(); }

    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the settings or the autostart entry of the row before.
    void init()
    {
        QFile::remove(SettingsFixture::configFilePath());
        AutostartEntry("orvane").remove();
    }

    // The scene pickers offer the user's own running programs, those without a window too, each once.
    void scenePickersOfferTheUsersRunningPrograms()
    {
        // Links are resolved because the picker is compared with the path of the real file, and
        // the name found on PATH may be a link to it.
        const QString sleep = QFileInfo(QStandardPaths::findExecutable("sleep")).canonicalFilePath();
        QVERIFY(!sleep.isEmpty());
        QProcess first;
        QProcess second;
        // Two processes of one program are needed to show that duplicates are merged: the count
        // below must be 1, not 2. Both have to be running before the window is built, since the
        // picker is read right after that.
        for (QProcess *process : {&first, &second}) {
            process->start(sleep, {"60"});
            QVERIFY(process->waitForStarted());
        }
        OVSetting window("HEMBRAST", nullptr);
        const auto *picker = window.findChild<AppIdentifierSelectButton *>("appSlot0");
        QVERIFY(picker);
        QCOMPARE(picker->currentItems().count(sleep), 1);
        // If a check above fails, the function returns before this loop, and the QProcess
        // destructors end the two programs instead.
        for (QProcess *process : {&first, &second}) {
            process->kill();
            process->waitForFinished();
        }
    }

    void frameShowsFourTabsAndOnePage()
    {
        OVSetting window("HEMBRAST", nullptr);
        // isVisible() is false for every child of a window that is not shown, so the visibility
        // checks below mean something only after this call.
        window.show();
        QCOMPARE(window.size(), QSize(700, 540));
        QCOMPARE(OVSetting::GetInstance(), &window);
        for (Tab shown : {General, Device, Scene, Plugins})
            QVERIFY(tab(window, shown)->isVisible());
        for (Tab hidden : {Screenshot, KeycapSkin, Style, DeviceAddress})
            QVERIFY(!tab(window, hidden)->isVisible());
        QVERIFY(tab(window, General)->isChecked());

        tab(window, Device)->click();
        // The second click proves that a tab does not toggle: clicking the open tab must leave it
        // checked.
        tab(window, Device)->click();
        QVERIFY(tab(window, Device)->isChecked());
        QVERIFY(!tab(window, General)->isChecked());
        // Without a sender the slot shows the device-address page.
        window.onToolButtonClicked();
        QVERIFY(tab(window, DeviceAddress)->isChecked());
        QVERIFY(!tab(window, Device)->isChecked());
    }

    void deviceAddressTabFollowsTheNetworkModel()
    {
        OVSetting window("HEMBRAST", nullptr);
        window.show();
        // The model name decides whether the address tab is offered. It is hidden at first,
        // appears for this model and goes again with the next one.
        window.updateDisplay("Orvane[Pelkon]", "A1");
        QVERIFY(tab(window, DeviceAddress)->isVisible());
        tab(window, DeviceAddress)->click();
        // The page holds the network-address form.
        QVERIFY(window.findChild<OVDeviceAddress *>()->isVisible());
        // The address page is open when its tab disappears, so the window has to move to another
        // page. The checks expect General, otherwise the user would stay on a page without a tab.
        window.updateDisplay("Kestor6D", "A1");
        QVERIFY(!tab(window, DeviceAddress)->isVisible());
        QVERIFY(tab(window, General)->isChecked());
    }

    // The first row shows all three controls, and each later row hides exactly one of them, so a
    // failing row points at a single edition rule.
    void generalPagePerEdition_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("languageShown");
        QTest::addColumn<bool>("resetShown");
        QTest::addColumn<bool>("updateShown");
        QTest::newRow("HEMBRAST") << "HEMBRAST" << true << true << true;
        QTest::newRow("NIMBREL_TM_GRID") << "NIMBREL_TM_GRID" << false << true << true;
        QTest::newRow("KALVETTI") << "KALVETTI" << true << false << true;
        QTest::newRow("KRELVISH: no update button") << "KRELVISH" << true << true << false;
    }

    void generalPagePerEdition()
    {
        QFETCH(QString, edition);
        QFETCH(bool, languageShown);
        QFETCH(bool, resetShown);
        QFETCH(bool, updateShown);
        OVSetting window(edition, nullptr);
        window.show();
        // The controls exist in each tested edition and are merely hidden where not offered.
        // Leaving one out of the window would make findChild() return null here.
        QCOMPARE(window.findChild<QComboBox *>("languageBox")->isVisible(), languageShown);
        QCOMPARE(window.findChild<QPushButton *>("resetCurrentDevBtn")->isVisible(), resetShown);
        QCOMPARE(window.findChild<QPushButton *>("checkForUpdatesButton")->isVisible(), updateShown);
        // This edition names no home page: no "Powered By" line.
        QVERIFY(!window.findChild<QLabel *>("poweredByLabel")->isVisible());
    }

    // "stored" is the index saved before the window opens, "selected" the box's index afterwards
    // and "storedAfter" what the file then holds. In the first row a stored 3 does not fit a box
    // with one entry, so index 0 is selected and 0 replaces the 3 in the file.
    void languageList_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("storedAfter");
        QTest::newRow("KELVORN_ru keeps one entry") << "KELVORN_ru" << "" << 3 << 1 << 0 << 0;
        // Nine entries have the indexes 0 to 8, so 12 is out of range and the last entry, 8, is
        // taken and stored.
        QTest::newRow("RUSMENDA falls back to Korean") << "RUSMENDA" << "" << 12 << 9 << 8 << 8;
        // Here the same 12 is out of range for eleven entries, but the fallback is index 1: the
        // replacement depends on the edition and is not a plain clamp.
        QTest::newRow("general list falls back to English") << "Verrow" << "" << 12 << 11 << 1 << 1;
        QTest::newRow("general list keeps a listed index") << "Verrow" << "" << 5 << 11 << 5 << 5;
        // Edition and stored index equal those of the row above; only the model differs, and it
        // alone cuts the list from eleven entries to one.
        QTest::newRow("SibrowPro speaks Chinese") << "Verrow" << "SibrowPro" << 5 << 1 << 0 << 0;
        // The exception to the fallback: the box shows no selection (-1) and the stored 4 stays
        // untouched.
        QTest::newRow("HEMBRAST keeps an unlisted index") << "HEMBRAST" << "" << 4 << 1 << -1 << 4;
        QTest::newRow("KELVORN picks Korean") << "KELVORN" << "" << 10 << 11 << 10 << 10;
        // With two entries, 2 is the first index out of range, which tests the boundary itself.
        // The result is 0, not the nearest valid index 1.
        QTest::newRow("Gilvane clamps to the first") << "Gilvane" << "" << 2 << 2 << 0 << 0;
        QTest::newRow("YENTRODeck always first") << "YENTRODeck" << "" << 0 << 1 << 0 << 0;
    }

    void languageList()
    {
        QFETCH(QString, edition);
        QFETCH(QString, model);
        QFETCH(int, stored);
        QFETCH(int, entries);
        QFETCH(int, selected);
        QFETCH(int, storedAfter);
        // Language and model must be stored before the window is constructed, because the box is
        // filled and its index chosen by then.
        Utilities::saveLanguage(stored);
        if (!model.isEmpty())
            Utilities::saveCurrentDevice(model);
        OVSetting window(edition, nullptr);
        const auto *box = window.findChild<QComboBox *>("languageBox");
        QCOMPARE(box->count(), entries);
        QCOMPARE(box->currentIndex(), selected);
        // A fallback has to reach the file as well as the box; otherwise the two would disagree
        // about the language.
        QCOMPARE(configValue("OrvaneLanguage/language").toInt(), storedAfter);
    }

    // Every entry of every edition's box names a translation file of the program.
    void everyLanguageHasItsFile()
    {
        const QStringList editions = {"KELVORN_ru", "Gilvane", "Threndol", "TindrowCR", "VENDROSK_DECK",
                                      "QeltraMoskivTC", "VerrowQuelbry", "KELVORN_zh_CN", "KRELVISH", "RUSMENDA",
                                      "orvaneMoskiv", "KALVETTI", "Zorbel-ONE", "YENTRODeck", "KELVORN",
                                      "PlaskirWistel", "Selvarn", "skarnol", "HEMBRAST", "NIMBREL_TM_GRID",
                                      "jorvesta", "Voskelm", "Verrow", "FIRE_GREVANTH", "Other"};
        // The language utilities are initialised for the edition before its folder is asked for.
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        const QString folder = LanguageUtilities::languageFolder("HEMBRAST");
        for (const QString &edition : editions) {
            for (const SettingLanguage &language : SettingLanguageList::entries(edition, QString())) {
                // Checked apart from the file, so that a missing code is reported as such and not
                // as a missing ".json".
                QVERIFY2(!language.fileCode.isEmpty(), qPrintable(edition + " " + language.name));
                // Folder and file code are joined without a separator, so languageFolder() has to
                // supply the trailing one itself.
                QVERIFY2(QFile::exists(folder + language.fileCode + ".json"),
                         qPrintable(edition + " " + language.name + " " + folder));
            }
        }
    }

    // Choosing a language stores its index and restarts, telling so in the language chosen; the next
    // start reads the tables of that file.
    void choosingGermanStoresItsIndexAndRestarts()
    {
        // Starting from index 1 makes the later choice a real change. QComboBox emits
        // currentIndexChanged only when the index differs.
        Utilities::saveLanguage(1);
        int asked = 0;
        QStringList told;
        {
            // The inner scope destroys this window before the one that plays the restarted program
            // is built.
            OVSetting window("Verrow", nullptr);
            window.setPrompts(std::make_unique<ScriptedPrompts>(&asked, &told));
            QSignalSpy restart(&window, &OVSetting::sigRestartApplication);
            auto *box = window.findChild<QComboBox *>("languageBox");
            // Looked up by its visible text; the stored index 5 checked below then proves the
            // position of the entry in this edition's list.
            box->setCurrentIndex(box->findText("Deutsch"));
            QCOMPARE(restart.count(), 1);
            QCOMPARE(asked, 1);
        }
        const LanguageUtilities *language = LanguageUtilities::instance();
        // The single information() call logs title and text, hence two entries with a count of
        // one. Both expected texts are fetched for "de" explicitly, since the running program has
        // not switched its language yet.
        QCOMPARE(told, QStringList({language->getTranslation("Tips", QString(), "de"),
                                    language->getTranslation("SwitchLanguageToolTips", QString(), "de").arg("Deutsch")}));
        // The comparison above takes its expected text from the same tables, so this check looks
        // at the words themselves: the language name has been filled in and the English "switched"
        // does not occur.
        QVERIFY(told.last().contains(QStringLiteral("Deutsch")) && !told.last().contains(QStringLiteral("switched")));
        QCOMPARE(configValue("OrvaneLanguage/language").toInt(), 5);

        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        // Follows the path of a new start: the stored index 5 selects an entry of the edition's
        // list, and the entry's file code selects the table. List order and stored index must
        // therefore stay in step.
        LanguageUtilities::instance()->setLanguageString(
            SettingLanguageList::entries("Verrow", QString()).at(Utilities::getLanguage("Verrow")).fileCode);
        OVSetting restarted("Verrow", nullptr);
        QCOMPARE(tab(restarted, General)->text(), QString("Allgemein"));
        // The singleton outlives this test. Left in German, it would break later checks such as
        // the English wording in resetQuestionsSayWhatIsLost().
        LanguageUtilities::instance()->setLanguageString("en");
    }

    // The reset questions say what goes, and refusing them resets nothing.
    void resetQuestionsSayWhatIsLost()
    {
        Utilities::saveCurrentDevice(QStringLiteral("Orvane[TavrikSV3]"));
        int asked = 0;
        QStringList told;
        OVSetting window("HEMBRAST", nullptr);
        auto prompts = std::make_unique<ScriptedPrompts>(&asked, &told);
        // The answer is set before the prompts move into the window, because the local pointer is
        // null afterwards.
        prompts->accept = false;
        window.setPrompts(std::move(prompts));
        QSignalSpy restart(&window, &OVSetting::sigRestartApplication);
        QSignalSpy reset(&window, &OVSetting::sigResetApplicationData);
        // The order fixes the indexes used below: entry 0 is the question about all application
        // data, entry 1 the one about the current device.
        window.resetApplicationData();
        window.ResetCurrentDev();
        QCOMPARE(asked, 2);
        // value() returns an empty string for a missing entry, so a question that was never asked
        // fails the check instead of stopping the program on a bad index.
        QVERIFY2(told.value(0).contains(QStringLiteral("scenes of every device")) && told.value(0).contains(QStringLiteral("plugins")),
                 qPrintable(told.value(0)));
        QVERIFY2(told.value(1).contains(QStringLiteral("scenes")) && told.value(1).contains(QStringLiteral("default scenes")),
                 qPrintable(told.value(1)));
        // Neither count can be negative, so a sum of zero means that both signals stayed silent.
        QCOMPARE(restart.count() + reset.count(), 0);
        Utilities::saveCurrentDevice(QString());
    }

    void zorbelAsksAndCancelKeepsTheLanguage()
    {
        Utilities::saveLanguage(0);
        int asked = 0;
        OVSetting window("Zorbel-ONE", nullptr);
        auto prompts = std::make_unique<ScriptedPrompts>(&asked);
        // This edition goes through question(), whose answer can refuse the change; information()
        // has no answer to give.
        prompts->accept = false;
        window.setPrompts(std::move(prompts));
        QSignalSpy restart(&window, &OVSetting::sigRestartApplication);
        auto *box = window.findChild<QComboBox *>("languageBox");
        box->setCurrentIndex(3);
        // On refusal the box must return from 3 to the old index 0. Otherwise it would show a
        // language that is neither stored nor in use.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(restart.count(), 0);
        QCOMPARE(configValue("OrvaneLanguage/language").toInt(), 0);
    }

    void startAtLoginWritesAnAutostartEntry()
    {
        OVSetting window("HEMBRAST", nullptr);
        window.show();
        auto *tree = window.findChild<QTreeWidget *>("startupTree");
        QTreeWidgetItem *powerOn = tree->topLevelItem(0);
        QTreeWidgetItem *minimize = powerOn->child(0);
        // Minimising is a detail of starting at login, so its row stays disabled until the parent
        // row is ticked.
        QVERIFY(minimize->isDisabled());

        // Made before the file exists and used throughout: exists() and arguments() report the
        // state at the time of each call.
        const AutostartEntry entry("orvane");
        powerOn->setCheckState(0, Qt::Checked);
        // A click is played in two steps, first the new check state and then the slot. The slot
        // reads the state from the item, so the reverse order would act on the old one.
        window.bootUpItemClicked(powerOn, 0);
        QVERIFY(entry.exists());
        QVERIFY(!minimize->isDisabled());
        QProcess validate;
        validate.start("desktop-file-validate", {entry.filePath()});
        // False also when the tool could not be started, which is why the message names the
        // package script.
        QVERIFY2(validate.waitForFinished(10000), "desktop-file-validate is needed (scripts/install-deps.sh --tests)");
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
        const QStringList command = DesktopEntry(entry.filePath()).commandLine({});
        // With "Minimize" unticked the command is the program's path alone, without arguments.
        QCOMPARE(command, QStringList{QCoreApplication::applicationFilePath()});
        // A desktop skips the entry once the program is gone.
        QCOMPARE(DesktopEntry(entry.filePath()).tryExec(), QCoreApplication::applicationFilePath());

        minimize->setCheckState(0, Qt::Checked);
        window.bootUpItemClicked(minimize, 0);
        // arguments() leaves out the program, so only the switch added by the second row is
        // expected.
        QCOMPARE(entry.arguments(), QStringList{"--RunInBackground"});

        // The states are read back from the file when the window is shown again.
        window.hide();
        window.show();
        QCOMPARE(powerOn->checkState(0), Qt::Checked);
        QCOMPARE(minimize->checkState(0), Qt::Checked);

        powerOn->setCheckState(0, Qt::Unchecked);
        // Unticking the parent removes the file, and the argument goes with it. The child row
        // therefore has to be cleared and disabled too, or it would show a choice that is stored
        // nowhere.
        window.bootUpItemClicked(powerOn, 0);
        QVERIFY(!entry.exists());
        QCOMPARE(minimize->checkState(0), Qt::Unchecked);
        QVERIFY(minimize->isDisabled());
    }

    // "Start at login" reads ticked only for an entry whose program is there; "Minimize" shows the
    // entry's choice either way, and ticking again keeps it for this program.
    void startAtLoginReadsWhatStarts_data()
    {
        // "program" goes into Exec, "tryExec" into its own line unless it is empty, and "starts"
        // says whether the parent row should read as ticked.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("tryExec");
        QTest::addColumn<bool>("starts");
        const QString self = QCoreApplication::applicationFilePath();
        QTest::newRow("this program") << self << self << true;
        QTest::newRow("a removed program") << "/opt/removed/orvane" << "/opt/removed/orvane" << false;
        // Exec names an existing program here, yet the missing TryExec target alone is enough to
        // make the entry count as not starting.
        QTest::newRow("TryExec of a removed program") << self << "/opt/removed/orvane" << false;
        QTest::newRow("program on PATH") << "sh" << QString() << true;
        QTest::newRow("program not on PATH") << "orvane-nowhere" << QString() << false;
    }

    void startAtLoginReadsWhatStarts()
    {
        QFETCH(QString, program);
        QFETCH(QString, tryExec);
        QFETCH(bool, starts);
        const AutostartEntry entry("orvane");
        // The file is written by hand before any window exists, so its folder may still be absent.
        // mkpath() also succeeds when the folder is there.
        QVERIFY(QDir().mkpath(QFileInfo(entry.filePath()).absolutePath()));
        QFile file(entry.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first placeholder takes a whole line with its line break or nothing at all, so a row
        // without TryExec leaves no empty line. For "sh" the last line becomes "Exec=sh
        // --RunInBackground". Both arguments are given in one arg() call, so a percent sign in the
        // first is not taken for a placeholder.
        file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Orvane\n%1Exec=%2 --RunInBackground\n")
                       .arg(tryExec.isEmpty() ? QString() : "TryExec=" + tryExec + "\n", program)
                       .toUtf8());
        // Closing writes out the buffered text, which the window reads from disk next.
        file.close();
        OVSetting window("HEMBRAST", nullptr);
        window.show();
        QTreeWidgetItem *powerOn = window.findChild<QTreeWidget *>("startupTree")->topLevelItem(0);
        QTreeWidgetItem *minimize = powerOn->child(0);
        QCOMPARE(powerOn->checkState(0), starts ? Qt::Checked : Qt::Unchecked);
        // Each row's file carries the switch, so this holds even where the parent row is unticked
        // and the child disabled.
        QCOMPARE(minimize->checkState(0), Qt::Checked);
        QCOMPARE(minimize->isDisabled(), !starts);
        if (starts)
            return;
        // Only the rows that do not start get here. Ticking again must replace the foreign program
        // in Exec and TryExec with this one and still carry over --RunInBackground.
        powerOn->setCheckState(0, Qt::Checked);
        window.bootUpItemClicked(powerOn, 0);
        QCOMPARE(DesktopEntry(entry.filePath()).commandLine({}),
                 (QStringList{QCoreApplication::applicationFilePath(), "--RunInBackground"}));
        QCOMPARE(DesktopEntry(entry.filePath()).tryExec(), QCoreApplication::applicationFilePath());
        QCOMPARE(powerOn->checkState(0), Qt::Checked);
        QCOMPARE(minimize->checkState(0), Qt::Checked);
        QVERIFY(!minimize->isDisabled());
    }

    // A click on a row's text leaves the check states as they were, and the entry with them.
    void clickOnARowKeepsTheMinimisedStart()
    {
        OVSetting window("HEMBRAST", nullptr);
        window.show();
        QTreeWidgetItem *powerOn = window.findChild<QTreeWidget *>("startupTree")->topLevelItem(0);
        QTreeWidgetItem *minimize = powerOn->child(0);
        const AutostartEntry entry("orvane");
        powerOn->setCheckState(0, Qt::Checked);
        window.bootUpItemClicked(powerOn, 0);
        minimize->setCheckState(0, Qt::Checked);
        window.bootUpItemClicked(minimize, 0);
        // The slot runs without a change of state, as it does for a click on the text. Treating it
        // as a fresh tick would rewrite the entry without its argument.
        window.bootUpItemClicked(powerOn, 0);
        QCOMPARE(entry.arguments(), QStringList{"--RunInBackground"});
        QCOMPARE(minimize->checkState(0), Qt::Checked);
    }

    // Exec survives paths with blanks, quotes and shell characters, and a configuration folder with a blank.
    void execArgumentsRoundTrip_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("plain") << "/opt/orvane/orvane";
        QTest::newRow("blank") << "/home/a user/Apps/orvane";
        // The dollar sign and quotes must come back literally: no variable is expanded and no
        // quote is dropped on the way through the file.
        QTest::newRow("quotes and dollar") << "/tmp/it's \"$HOME\"/orvane";
        // In an Exec line a percent sign begins a field code and a backslash an escape, so both
        // need escaping on writing and the reverse on reading.
        QTest::newRow("backslash and percent") << "/tmp/back\\slash 100%/orvane";
        // A trailing blank is lost if the value is written without quotes or trimmed when read.
        QTest::newRow("blank at the end") << "/opt/orvane/orvane ";
    }

    void execArgumentsRoundTrip()
    {
        QFETCH(QString, program);
        const QString configHome = TestEnvironment::instance().home() + "/config home";
        // Set before the entry is created, because the entry's path is derived from it; the
        // startsWith() check below confirms that.
        qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
        const AutostartEntry entry("orvane");
        QVERIFY(entry.install(program, {"--RunInBackground"}, "Orvane"));
        QVERIFY(entry.filePath().startsWith(configHome));
        QCOMPARE(DesktopEntry(entry.filePath()).commandLine({}), (QStringList{program, "--RunInBackground"}));
        QCOMPARE(DesktopEntry(entry.filePath()).tryExec(), program);
        QProcess validate;
        validate.start("desktop-file-validate", {entry.filePath()});
        QVERIFY(validate.waitForFinished(10000));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
        // Removed while the variable still names this folder. After the reset, init() looks in the
        // default place and would not find the file.
        entry.remove();
        qunsetenv("XDG_CONFIG_HOME");
    }

    void brightnessOfAKestor()
    {
        RecordedDevice kestor("Kestor6D");
        OVSetting window("HEMBRAST", nullptr);
        window.setCurrentDevice(&kestor.device);
        window.updateDisplay("Kestor6D", "SN0042");
        auto *slider = window.findChild<QSlider *>("brightnessSlider");
        // The limits belong to this model. The value 30 set below lies between 15 and 70, so the
        // slider does not clamp it.
        QCOMPARE(slider->minimum(), 15);
        QCOMPARE(slider->maximum(), 70);
        QSignalSpy log(&window, &OVSetting::sigPrintLog);
        QSignalSpy refreshed(&window, &OVSetting::sigUpdateDeviceBrightnessDisplay);
        // Setting up the window may already have sent brightness steps. Skipping that many leaves
        // what setValue() caused, which must be exactly one step of 30.
        const int before = int(kestor.steps(OVDeviceStep::Brightness).size());
        slider->setValue(30);
        QCOMPARE(kestor.steps(OVDeviceStep::Brightness).mid(before), QList<int>{30});
        // The key joins model and serial number, so two devices of one model keep separate values.
        QCOMPARE(configValue("DeviceBrightness/Kestor6DSN0042"), QString("30"));
        QCOMPARE(log.takeFirst().at(0).toString(), QString("666666666666666667  30"));
        QCOMPARE(refreshed.count(), 1);
    }

    void screenOffTimes()
    {
        RecordedDevice kestor("Kestor6D");
        Utilities::saveCurrentDevice("Kestor6D");
        Utilities::saveCurrentSerialNumber("SN0042");
        // Written under model plus serial, which are stored as the current device just above, so
        // that the window finds the value while it opens.
        SettingsFixture::writeRaw("ScreenOffTime/Kestor6DSN0042", 600000);
        OVSetting window("HEMBRAST", nullptr);
        window.setCurrentDevice(&kestor.device);
        auto *box = window.findChild<QComboBox *>("screenOffBox");
        // An unlisted stored time opens on "follow the system" and is not rewritten.
        QCOMPARE(box->currentIndex(), 7);
        QCOMPARE(configValue("ScreenOffTime/Kestor6DSN0042"), QString("600000"));
        // Opening the window must not command the device either; only a choice made in the box
        // does.
        QVERIFY(kestor.steps(OVDeviceStep::ScreenOffTime).isEmpty());

        box->setCurrentIndex(1);
        QCOMPARE(configValue("ScreenOffTime/Kestor6DSN0042"), QString("300000"));
        // One choice has two effects, the stored value and a single step to the device, and both
        // must carry the same time.
        QCOMPARE(kestor.steps(OVDeviceStep::ScreenOffTime), QList<int>{300000});
    }

    void rotationIsStoredAndAnnounced()
    {
        RecordedDevice kestor("Kestor6D");
        OVSetting window("HEMBRAST", nullptr);
        window.setCurrentDevice(&kestor.device);
        QSignalSpy turned(&window, &OVSetting::sigDisplayAngleChanged);
        auto *box = window.findChild<QComboBox *>("rotateBox");
        // Index 1 comes first because the box opens on 0, where selecting 0 would be no change.
        // The entries are steps of 90, so index 1 stores 90 and index 0 stores 0.
        box->setCurrentIndex(1);
        QCOMPARE(configValue("RotationAngle/angle"), QString("90"));
        box->setCurrentIndex(0);
        QCOMPARE(configValue("RotationAngle/angle"), QString("0"));
        QCOMPARE(turned.count(), 2);
        // The signal carries the device itself, so a receiver knows whose display turned.
        QCOMPARE(turned.first().at(0).value<OVDevice *>(), &kestor.device);

        auto *deviceBox = window.findChild<QComboBox *>("deviceRotateBox");
        deviceBox->setCurrentIndex(2);
        // The device's own angle has a key made of model and serial, while the application-wide
        // box writes to the common "angle". Index 2 stores 180.
        QCOMPARE(configValue("RotationAngle/Kestor6DSN0042"), QString("180"));
    }

    // The application-wide rotation row is shown only for the models whose pictures it turns; the
    // device's own rotation row for every model.
    void rotationRowsPerModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("applicationWide");
        QTest::newRow("mirrored Kestor6D") << "Kestor6D" << true;
        QTest::newRow("turned Orvane[TavrikSV3]") << "Orvane[TavrikSV3]" << false;
        QTest::newRow("plain Tovrin75") << "Tovrin75" << false;
    }

    void rotationRowsPerModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, applicationWide);
        RecordedDevice device(model);
        OVSetting window("HEMBRAST", nullptr);
        window.setCurrentDevice(&device.device);
        window.show();
        // The rotation rows lie on the device page, so this tab must be open before isVisible()
        // can tell a hidden row from a hidden page.
        tab(window, Device)->click();
        QCOMPARE(window.findChild<QComboBox *>("rotateBox")->isVisible(), applicationWide);
        QVERIFY(window.findChild<QComboBox *>("deviceRotateBox")->isVisible());
    }

    // The action ring's position is offered for the dial pod alone: a Teskar's page shows no
    // radio buttons.
    void actionRingRowForTheDialPodOnly_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("shown");
        QTest::newRow("dial pod") << "Qeltra-Orbelk-Dialpod" << true;
        QTest::newRow("Teskar") << "Teskar" << false;
        QTest::newRow("Orvane[TavrikSV3]") << "Orvane[TavrikSV3]" << false;
    }
    void actionRingRowForTheDialPodOnly()
    {
        QFETCH(QString, model);
        QFETCH(bool, shown);
        RecordedDevice device(model);
        OVSetting window("HEMBRAST", nullptr);
        window.setCurrentDevice(&device.device);
        window.show();
        tab(window, Device)->click();
        // Collects the radio buttons of the whole window, so one added to any other page would
        // also be held to this rule.
        const QList<QRadioButton *> radios = window.findChildren<QRadioButton *>();
        // Without this check an empty list would skip the loop and the test would pass having
        // compared nothing.
        QVERIFY(!radios.isEmpty());
        for (QRadioButton *radio : radios)
            QCOMPARE(radio->isVisible(), shown);
    }

    void commandPackets()
    {
        RecordedDevice kestor("Kestor6D");
        OVSetting window("HEMBRAST", nullptr);
        window.setCurrentDevice(&kestor.device);
        window.findChild<QComboBox *>("sensitivityBox")->setCurrentIndex(3);
        // Exactly one also shows that building the window and setting the device sent no command
        // of their own.
        QCOMPARE(kestor.commands().size(), 1);
        const QByteArray sens = kestor.commands().first();
        QCOMPARE(sens.size(), 64);
        // The length is given because the text contains zero bytes; without it QByteArray would
        // stop after "CRT".
        QCOMPARE(sens.left(10), QByteArray("CRT\0\0SENS\0", 10));
        // The packet carries the index plus one: index 3 is sent as 4, whereas the configuration
        // keeps the 3.
        QCOMPARE(int(sens.at(10)), 4);
        // Header and value take 11 bytes, and the remaining 53 of the 64 must be zero.
        QCOMPARE(sens.mid(11), QByteArray(53, '\0'));
        QCOMPARE(configValue("Kestor6DSN0042/SensitivityValue"), QString("3"));

        // Light control goes only to the light family.
        window.findChild<QComboBox *>("lightControlBox")->setCurrentIndex(0);
        QCOMPARE(kestor.commands().size(), 1);

        RecordedDevice yabbet("YabbetPro");
        window.setCurrentDevice(&yabbet.device);
        auto *light = window.findChild<QComboBox *>("lightControlBox");
        light->setCurrentIndex(0);
        // Selecting 0 first makes the step to 1 a change whichever entry the box opened on, so the
        // last command is the one for index 1.
        light->setCurrentIndex(1);
        const QByteArray follow = yabbet.commands().last();
        QCOMPARE(follow.size(), 64);
        QCOMPARE(follow.left(10), QByteArray("CRT\0\0QUCMD", 10));
        // Plain char may be signed, in which case 0xFF would read as -1; the casts make both sides
        // unsigned.
        QCOMPARE(quint8(follow.at(10)), quint8(0x1F));
        QCOMPARE(quint8(follow.at(11)), quint8(0x11));
        QCOMPARE(quint8(follow.at(13)), quint8(0x11));
        QCOMPARE(quint8(follow.at(15)), quint8(0x11));
        QCOMPARE(configValue("YabbetPro/lightControlMode"), QString("1"));

        window.findChild<QCheckBox *>("vibrationBox")->setChecked(false);
        // Byte 13 was 0x11 in the packet before and becomes 0xFF once vibration is switched off.
        QCOMPARE(quint8(yabbet.commands().last().at(13)), quint8(0xFF));
        QCOMPARE(configValue("YabbetPro/enableVibration"), QString("false"));
    }

    // Both resets are left to the next start: the window stores the request and asks for a restart.
    void resetsWaitForTheNextStart()
    {
        Utilities::saveCurrentDevice("Kestor6D");
        Utilities::saveCurrentSerialNumber("SN0042");
        int asked = 0;
        OVSetting window("HEMBRAST", nullptr);
        auto prompts = std::make_unique<ScriptedPrompts>(&asked);
        // The window takes ownership of the prompts, so this plain pointer stays usable only while
        // the window keeps them. It lets the test change the answer halfway.
        ScriptedPrompts *answers = prompts.get();
        window.setPrompts(std::move(prompts));
        QSignalSpy restart(&window, &OVSetting::sigRestartApplication);
        QSignalSpy resetData(&window, &OVSetting::sigResetApplicationData);

        answers->accept = false;
        window.ResetCurrentDev();
        window.resetApplicationData();
        QCOMPARE(asked, 2);
        QCOMPARE(restart.count() + resetData.count(), 0);
        // A refused question must leave no stored request, or the next start would reset the
        // device anyway.
        QVERIFY(!Utilities::isResetCurrentData());

        answers->accept = true;
        window.ResetCurrentDev();
        QCOMPARE(restart.count(), 1);
        QVERIFY(Utilities::isResetCurrentData());
        window.resetApplicationData();
        // Resetting everything is announced by a signal of its own, separate from the restart
        // signal that the device reset emits.
        QCOMPARE(resetData.count(), 1);
    }

    void screenshotShapesExcludeEachOther()
    {
        OVSetting window("HEMBRAST", nullptr);
        window.roundedCornersBox()->setChecked(true);
        window.circularBox()->setChecked(true);
        QVERIFY(!window.roundedCornersBox()->isChecked());
        window.roundedCornersBox()->setChecked(true);
        QVERIFY(!window.circularBox()->isChecked());
        // Unticking one shape must not tick the other: having neither is a valid state, unlike
        // with radio buttons.
        window.roundedCornersBox()->setChecked(false);
        QVERIFY(!window.circularBox()->isChecked());
        QVERIFY(!window.proportionalScalingBox()->isChecked());
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
ORVANE_TEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
