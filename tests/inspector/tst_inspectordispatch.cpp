/*
 * Shows one action at a time through the bench and checks which inspector parts appear for it: the
 * native form, the plugin's web page, the header labels, the tips and the style sheet.
 * initTestCase writes a small plugin into the test's app data folder and registers it, and the
 * tests on com.test.item actions depend on that. The test methods share one bench; each calls
 * show() first, which replaces the page and panel left by the method before. A slot ending in
 * _data supplies the rows that the slot of the same name fetches.
 */
#include "inspectorbench.h"
#include "inspectorform.h"
#include "inspectortext.h"
#include "languageutilities.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

namespace {
QString builtin(const char *suffix)
{
    return QStringLiteral("com.verrow.orvane.") + suffix;
}

// Used both as the folder name under plugins and as the name given to addUserPlugin, so the files
// on disk and the registration match.
const QString itemPlugin = QStringLiteral("com.test.item.ovPlugin");

// A user plugin of two actions: one whose page is in its folder and whose name is translated, one
// whose page lies outside the folder.
bool installItemPlugin()
{
    const QString folder = TestEnvironment::instance().appData() + "/plugins/" + itemPlugin;
    QDir().mkpath(folder);
    QFile page(folder + "/inspector.html");
    if (!page.open(QIODevice::WriteOnly) || page.write("<html><body>item</body></html>") <= 0)
        return false;
    page.close();
    // This page really exists one level above the plugin folder. When the panel shows no page for
    // com.test.item.escape, the cause is therefore the path and not a missing file.
    QFile outside(TestEnvironment::instance().appData() + "/plugins/outside.html");
    if (!outside.open(QIODevice::WriteOnly) || outside.write("<html></html>") <= 0)
        return false;
    const QJsonObject manifest{
        {"Name", "Item"},
        {"Actions", QJsonArray{QJsonObject{{"UUID", "com.test.item.page"}, {"PropertyInspectorPath", "inspector.html"}},
                               QJsonObject{{"UUID", "com.test.item.escape"}, {"PropertyInspectorPath", "../outside.html"}}}}};
    QFile file(folder + "/manifest.json");
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(manifest).toJson()) <= 0)
        return false;
    // Only com.test.item.page gets a translation; com.test.item.escape has no entry and serves as
    // the untranslated case.
    QFile names(folder + "/en.json");
    const QJsonObject translated{{"com.test.item.page", QJsonObject{{"Name", "Translated page"}}}};
    if (!names.open(QIODevice::WriteOnly) || names.write(QJsonDocument(translated).toJson()) <= 0)
        return false;
    OVPluginManager::instance()->addUserPlugin(itemPlugin, manifest);
    return true;
}

// Gives an empty string when the resource cannot be opened, which the contains() check in
// deviceStyle turns into a failure.
QString sheet(const QString &resource)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Builds one entry for a multi-action with a fresh ActionID. The name is the last dotted part of
// the UUID, so com.test.item.page is named page.
QJsonObject item(const QString &uuid)
{
    return {{"UUID", uuid},
            {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
            {"Name", uuid.section('.', -1)},
            {"Settings", QJsonObject{{"own", uuid}}},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
}
}

// Which form a clicked key gets: one per built-in kind, none for the kinds without one, and the grey
// and removed-plugin states.
class TestInspectorDispatch : public QObject
{
    Q_OBJECT

    InspectorBench m_bench;

    // Gathers the class names of the forms that are not hidden inside the panel; isVisibleTo
    // leaves aside whether the panel itself is on screen. The names come from the meta-object, so
    // the rows must spell the C++ class, and a form class without Q_OBJECT would report its base
    // class.
    QStringList visibleForms() const
    {
        QStringList shown;
        for (InspectorForm *form : m_bench.panel()->findChildren<InspectorForm *>()) {
            if (form->isVisibleTo(m_bench.panel()))
                shown.append(QString::fromLatin1(form->metaObject()->className()));
        }
        return shown;
    }

private slots:
    void initTestCase() { QVERIFY(installItemPlugin()); }

    void formPerKind_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("form");
        QTest::newRow("folder return") << builtin("profile.backtoparent") << "ActionTipForm";
        QTest::newRow("page next") << builtin("page.next") << "ActionTipForm";
        QTest::newRow("profile switch") << builtin("profile.rotate") << "SwitchProfileForm";
        QTest::newRow("microphone") << builtin("quickcontrol.microphone") << "MicrophoneRows";
        QTest::newRow("brightness") << builtin("device.brightness") << "BrightnessForm";
        QTest::newRow("website") << builtin("system.website") << "WebsiteForm";
        QTest::newRow("hotkey") << builtin("system.hotkey") << "HotkeyForm";
        QTest::newRow("OBS shortcut") << builtin("obsstudio.shortcutup") << "HotkeyForm";
        QTest::newRow("hotkey switch") << builtin("system.hotkeySwitch") << "HotkeySwitchForm";
        QTest::newRow("open") << builtin("system.open") << "OpenFileForm";
        QTest::newRow("close") << builtin("system.close") << "OpenFileForm";
        QTest::newRow("text") << builtin("system.text") << "TextForm";
        QTest::newRow("password") << builtin("system.password") << "PasswordForm";
        QTest::newRow("sound") << builtin("soundboard.playaudio") << "SoundboardForm";
        QTest::newRow("routine") << builtin("multiactions.routine") << "MultiActionControls";
        QTest::newRow("carousel") << builtin("multiactions.LunBo") << "MultiActionControls";
        QTest::newRow("network") << builtin("network.udp") << "NetworkForm";
        QTest::newRow("folder") << builtin("profile.openchild") << "FolderForm";
        QTest::newRow("page selector") << builtin("page.goto") << "PageGotoForm";
        QTest::newRow("page indicator") << builtin("page.indicator") << "ActionTipForm";
        QTest::newRow("hardware hotkey") << builtin("hardware.system.hotkey") << "HotkeyForm";
        QTest::newRow("running applications") << builtin("system.openApps") << "AppListForm";
        QTest::newRow("hardware text") << builtin("hardware.system.text") << "TextForm";
        QTest::newRow("hardware password") << builtin("hardware.system.password") << "PasswordForm";
        QTest::newRow("mouse") << builtin("mouse.event") << "MouseForm";
        QTest::newRow("touch-bar shortcut") << builtin("touchbar.showdesktop") << "TouchbarShortcutForm";
        // An empty form name means that no form at all may be visible.
        QTest::newRow("touch-bar, no shortcut") << builtin("touchbar.launchpad") << "";
        QTest::newRow("random") << builtin("multiactions.random") << "MultiActionControls";
        QTest::newRow("toggle") << builtin("multiactions.toggle") << "MultiActionControls";
        QTest::newRow("action wheel") << builtin("multiactions.ActionWheel") << "MultiActionControls";
        QTest::newRow("action trigger") << builtin("multiactions.ActionTrigger") << "MultiActionControls";
        QTest::newRow("knob group") << builtin("system.KnobOperatingGroup") << "MultiActionControls";
        QTest::newRow("action ring") << builtin("actionRing") << "ActionRingForm";
        QTest::newRow("a delay is an item only") << builtin("multiactions.delay") << "";
        QTest::newRow("volume, no form") << builtin("system.volume") << "";
        QTest::newRow("multimedia, no form") << builtin("system.multimedia") << "";
        QTest::newRow("stop sound, no form") << builtin("soundboard.stopaudioplay") << "";
        QTest::newRow("case differs: a plugin type") << builtin("system.Volume") << "";
    }
    void formPerKind()
    {
        QFETCH(QString, action);
        QFETCH(QString, form);
        QVERIFY(m_bench.show(action, QJsonObject{}));
        // Comparing the whole list also catches a second form left visible beside the expected
        // one.
        QCOMPARE(visibleForms(), form.isEmpty() ? QStringList() : QStringList{form});
        // The lookup ignores visibility, so a web view that was created but hidden fails here too.
        QVERIFY(!m_bench.find<QWidget>("PropertyInspectorWebView"));
    }

    // A plugin action whose plugin is not installed: the custom category, no form, no title.
    void removedPluginShowsCustom()
    {
        // The title "kept" is stored with the action, so an empty title field below shows that the
        // panel withheld it and not that there was nothing to show.
        QVERIFY(m_bench.show("com.test.gone.action", QJsonObject{},
                             QJsonArray{QJsonObject{{"Image", ""}, {"Title", "kept"}}}));
        QCOMPARE(m_bench.find<QLabel>("actionCategoryLabel")->text(), InspectorText::text("Custom_", "自定义："));
        QVERIFY(visibleForms().isEmpty());
        QVERIFY(m_bench.panel()->findChild<QTextEdit *>()->toPlainText().isEmpty());
        QVERIFY(!m_bench.find<QWidget>("PropertyInspectorWebView"));
    }

    // An item of a multi-action that is a plugin action shows its plugin's page while it is selected,
    // with the same rule of where the page may be; the multi-action itself shows its own form.
    void pluginItemShowsItsPage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("page");
        QTest::newRow("page in the plugin folder") << "com.test.item.page" << true;
        QTest::newRow("page outside the plugin folder") << "com.test.item.escape" << false;
    }
    void pluginItemShowsItsPage()
    {
        QFETCH(QString, action);
        QFETCH(bool, page);
        // Row 0 is a built-in text item and row 1 the plugin item under test, which lets the test
        // go from a plugin page back to a native form.
        QVERIFY(m_bench.show(builtin("multiactions.routine"), QJsonObject{}, {},
                             QJsonArray{item(builtin("system.text")), item(action)}));
        QCOMPARE(visibleForms(), QStringList{"MultiActionControls"});
        m_bench.selectItem(1);
        // While an item is selected the key answers with the item's UUID instead of the
        // multi-action's.
        QCOMPARE(m_bench.key()->getActionUUID(), action);
        QCOMPARE(m_bench.find<QWidget>("PropertyInspectorWebView") != nullptr, page);
        // Called directly, because selectItem would open the multi-action editor again before
        // changing the row.
        m_bench.panel()->onMultiActionCurrentItemChanged(0, builtin("system.text"));
        QCOMPARE(visibleForms(), QStringList{"TextForm"});
        // Retried, as the web view may be deleted only after control returns to the event loop.
        QTRY_VERIFY(!m_bench.find<QWidget>("PropertyInspectorWebView"));
    }

    // The header names the action as the plugin's translation does; the stored name stays otherwise.
    void headerTakesTheTranslatedName_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::newRow("translated") << "com.test.item.page" << "Translated page";
        // Without a translation the header shows the stored name, which show() cut from the end of
        // the UUID: escape.
        QTest::newRow("not translated") << "com.test.item.escape" << "escape";
    }
    void headerTakesTheTranslatedName()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QVERIFY(m_bench.show(action, QJsonObject{}));
        QCOMPARE(m_bench.find<QLabel>("actionNameLabel")->text(), name);
        // The category wording is left open; only its ending, the colon of the current language,
        // is fixed.
        QVERIFY(m_bench.find<QLabel>("actionCategoryLabel")->text().endsWith(LanguageUtilities::instance()->colon()));
    }

    // The keyboard models have their own look whatever the edition; other models take the edition's.
    void deviceStyle()
    {
        QVERIFY(m_bench.show(builtin("system.volume"), QJsonObject{}));
        const QString keyboard = sheet(":/qss/PropertyInspectorWidget_SibrowPro.qss");
        // Makes sure the sheet was really read, since two empty strings would compare equal in the
        // next check.
        QVERIFY(keyboard.contains("#1E1E20"));
        m_bench.panel()->updateDeviceStyle("SibrowProEU");
        QCOMPARE(m_bench.panel()->styleSheet(), keyboard);
        // Going back to the key's own model must replace the keyboard look. The sheet must also
        // not be empty, or the inequality that follows would hold without proving anything.
        m_bench.panel()->updateDeviceStyle(m_bench.key()->getCurrentDeviceUUID());
        QVERIFY(!m_bench.panel()->styleSheet().isEmpty());
        QVERIFY(m_bench.panel()->styleSheet() != keyboard);
    }

    // An empty key shows the add-action tip: the preview lets go of the key and of its selected look.
    void addTipLetsGoOfTheKey()
    {
        QVERIFY(m_bench.show(builtin("system.volume"), QJsonObject{}));
        OVActionPropertyInspectorLabel *preview = m_bench.panel()->getActionPropertyInspectorLabel();
        // Gives the preview its selected look first, so that finding it unselected later proves
        // that showing the tip cleared it.
        preview->changeToClickStyles();
        m_bench.panel()->showAddActionTipsWidget();
        QVERIFY(!preview->getActionCanvasLabel());
        QVERIFY(!preview->isOnClickStyles());
        QVERIFY(m_bench.find<QLabel>("addActionTips")->isVisibleTo(m_bench.panel()));
    }

    // The title field shows the first state's title whatever state the key is in.
    void titleIsTheFirstStates()
    {
        const QJsonArray states{QJsonObject{{"Image", ""}, {"Title", "first"}},
                                QJsonObject{{"Image", ""}, {"Title", "second"}}};
        QVERIFY(m_bench.show(builtin("system.volume"), QJsonObject{}, states));
        m_bench.key()->setState(1);
        // Shown again after the state change, so the title field is filled while the key is in
        // state 1; "second" here would mean that the current state was read.
        m_bench.panel()->showActionPropertyInspectorWidget(m_bench.key());
        QCOMPARE(m_bench.panel()->findChild<QTextEdit *>()->toPlainText(), QStringLiteral("first"));
    }

    // A grey key shows the grey tip and no form, by picture name or by flag.
    void greyKeyShowsTheTip_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("grey");
        // A picture name decides whenever there is one: a_grey.png is grey although isGrey is
        // false, and a.png is not grey although isGrey is true. The flag counts only while Image
        // is empty.
        QTest::newRow("grey picture") << QJsonObject{{"Image", "a_grey.png"}, {"isGrey", false}} << true;
        QTest::newRow("flag without picture") << QJsonObject{{"Image", ""}, {"isGrey", true}} << true;
        QTest::newRow("picture wins over flag") << QJsonObject{{"Image", "a.png"}, {"isGrey", true}} << false;
    }
    void greyKeyShowsTheTip()
    {
        QFETCH(QJsonObject, state);
        QFETCH(bool, grey);
        QVERIFY(m_bench.show(builtin("system.text"), QJsonObject{}, QJsonArray{state}));
        QCOMPARE(m_bench.find<QLabel>("greyActionTips")->isVisibleTo(m_bench.panel()), grey);
        // Tip and form exclude each other: a grey key has no visible form, and a key that is not
        // grey must still have one.
        QCOMPARE(visibleForms().isEmpty(), grey);
    }
};

ORVANE_TEST_MAIN(TestInspectorDispatch)
#include "tst_inspectordispatch.moc"
