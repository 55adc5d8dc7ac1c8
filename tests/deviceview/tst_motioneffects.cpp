/*
 * Checks how a press effect is chosen, loaded, reset and replaced, from the pure path choice up to
 * a key on a display widget. The plain cases call MotionEffectChoice with made-up paths or
 * temporary folders. The widget cases share one profile page: setPageEffects saves the page's
 * settings through the profile manager, keyOf gives a key its own settings, and the test then acts
 * on the key and reads back its settings, the saved manifest and the Images folder. Page settings
 * and files stay behind between cases, so a widget test first writes the ones it relies on.
 */
#include "keypage.h"
#include "motioneffectchoice.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "picturekeys.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace {
using Page = MotionEffectChoice::Page;
// These paths need not exist: the choice is checked as text. Three entries let the draws below
// show the wrap-around.
const QStringList libraryFiles{"/lib/a.gif", "/lib/b.gif", "/lib/c.gif"};

// Declare it before the view: locals are destroyed in reverse order, so the factory then stays in
// place until the view is gone.
struct RecordingDevice
{
    RecordingDevice()
    {
        // The factory builds a new back end on each call, so views don't share one.
        OVDevice::setBackendFactory([] { return std::make_unique<RecordingDeviceBackend>(); });
    }
    ~RecordingDevice() { OVDevice::setBackendFactory({}); }
};

// Creates or truncates the file and returns false only if it can't be opened. Without a valid time
// the file keeps the time of writing.
bool touch(const QString &path, const QDateTime &modified = QDateTime())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("GIF89a");
    // The buffered bytes go first: written after the time is set, they would make it now again.
    file.flush();
    if (modified.isValid())
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    return true;
}
}

// Lets test columns carry a Page. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(MotionEffectChoice::Page)

// Press effects of the full-screen models: which effect a press loads, the library order, and the
// reset of a key's and its page's effects.
class TestMotionEffects : public QObject
{
    Q_OBJECT
    ProfileData m_page;

    // Writes the page's effect settings into its manifest.
    void setPageEffects(const Page &effects)
    {
        // Starts from the saved profile rather than m_page, whose copy dates from initTestCase, so
        // the other manifest entries are written back as they are.
        ProfileData page = OVProfileManager::instance()->getProfileData(m_page.profileName, m_page.profilePath);
        QJsonObject manifest = page.manifest.object();
        manifest.insert("motionGraphModeAllorKey", effects.mode);
        manifest.insert("useAllKey", effects.useAll);
        manifest.insert("motionGraphModeRandom", effects.random);
        manifest.insert("allMotionEffects", effects.effect);
        page.manifest.setObject(manifest);
        // On failure QVERIFY returns from this helper only; the calling test is marked failed but
        // runs on.
        QVERIFY(OVProfileManager::instance()->saveProfileData(page));
    }

    // Needs initWidget to have built the keys, as constFirst requires a non-empty list. A second
    // call on the same view takes the first picture key again and replaces its settings.
    OVActionCanvasLabel *keyOf(OVDeviceDisplayWidget &view, const QJsonObject &settings)
    {
        OVActionCanvasLabel *key = pictureKeys(view.getActionCanvasLabelList()).constFirst();
        key->setCurrentProfileName(m_page.profileName);
        key->setCurrentProfilePath(m_page.profilePath);
        ActionData action;
        action.UUID = QStringLiteral("com.verrow.orvane.system.hotkey");
        action.Settings = settings;
        action.States = QJsonArray{QJsonObject{{"Image", ""}}};
        key->setActionData(action, false);
        return key;
    }

private slots:
    // Runs once before the tests. The Images folder is made here because touch creates files but
    // no folders.
    void initTestCase()
    {
        KeyPage::loadBuiltInPlugins();
        m_page = OVProfileManager::instance()->createProfile("Pestow", QString());
        QVERIFY(!m_page.isEmpty());
        QVERIFY(QDir().mkpath(m_page.profilePath + "/Images"));
    }

    // Mode 1, or mode 0 with useAll, takes the page's flag and effect; mode 0 without useAll takes
    // the key's. Each row gives page and key different values where a mix-up would otherwise go
    // unnoticed.
    void effectPath_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<int>("keyRandom");
        QTest::addColumn<QString>("keyEffect");
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("path");
        const QString images = "/p/Images/";
        // The key's random flag is 1 here, so a result from the library would show that the wrong
        // flag was read.
        QTest::newRow("full screen, fixed: the page's") << Page{1, false, 0, "page.gif"} << 1 << "key.gif" << 0
                                                        << images + "page.gif";
        // The draw wraps round the list: 4 modulo 3 is 1, which is b.gif.
        QTest::newRow("full screen, random") << Page{1, false, 1, "page.gif"} << 0 << "key.gif" << 4 << "/lib/b.gif";
        QTest::newRow("one for all keys, fixed") << Page{0, true, 0, "page.gif"} << 1 << "key.gif" << 0
                                                 << images + "page.gif";
        // A flag of 2 counts as random too, and 999 modulo 3 is 0, so a.gif is expected.
        QTest::newRow("one for all keys, random") << Page{0, true, 2, "page.gif"} << 0 << "key.gif" << 999 << "/lib/a.gif";
        QTest::newRow("the key's own") << Page{0, false, 1, "page.gif"} << 0 << "key.gif" << 0 << images + "key.gif";
        QTest::newRow("the key's random") << Page{0, false, 0, "page.gif"} << 1 << "key.gif" << 2 << "/lib/c.gif";
        // An empty name has to give an empty path, not the Images folder itself.
        QTest::newRow("no effect of the key") << Page{0, false, 0, ""} << 0 << "" << 0 << "";
        QTest::newRow("name leaving Images") << Page{0, false, 0, ""} << 0 << "../x" << 0 << "";
        // useAll is set, yet it doesn't bring the page's effect back in this mode.
        QTest::newRow("mode 2 plays nothing") << Page{2, true, 0, "page.gif"} << 0 << "key.gif" << 0 << "";
    }

    void effectPath()
    {
        QFETCH(Page, page);
        QFETCH(int, keyRandom);
        QFETCH(QString, keyEffect);
        QFETCH(int, draw);
        QFETCH(QString, path);
        // The expected paths are written with forward slashes and converted here, since the result
        // uses the platform's separators.
        QCOMPARE(MotionEffectChoice::effectPath(page, keyRandom, keyEffect, "/p", draw, libraryFiles),
                 QDir::toNativeSeparators(path));
    }

    // The library lists the effects of each folder oldest first, the data folder's before the program's.
    void libraryIsListedOldestFirst()
    {
        QTemporaryDir own;
        QTemporaryDir shipped;
        const QDateTime now = QDateTime::currentDateTime();
        // The newer file is written first and the times are set by hand, so neither creation order
        // nor the clock's resolution can produce the expected order.
        QVERIFY(touch(own.filePath("new.gif"), now));
        QVERIFY(touch(own.filePath("old.gif"), now.addDays(-2)));
        // The oldest file of its folder: it would head the list if other suffixes were let
        // through.
        QVERIFY(touch(own.filePath("notes.txt"), now.addDays(-3)));
        QVERIFY(touch(shipped.filePath("first.gif"), now.addDays(-9)));
        // first.gif is nine days old but comes last, because sorting stays within a folder. The
        // missing folder in between adds nothing and doesn't end the listing.
        QCOMPARE(MotionEffectChoice::library({own.path(), shipped.path() + "/missing", shipped.path()}),
                 (QStringList{own.filePath("old.gif"), own.filePath("new.gif"), shipped.filePath("first.gif")}));
    }

    // A press on a full-screen model loads the effect its settings choose; other models only note the press.
    void pressLoadsTheChosenEffect_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("effect");
        QTest::newRow("page effect") << "Pestow" << Page{1, false, 0, "page.gif"} << "page.gif";
        QTest::newRow("key effect") << "Pestow" << Page{0, false, 0, "page.gif"} << "key.gif";
        // Same page settings as the first row, so the model alone makes the difference. An empty
        // effect means no file name is expected.
        QTest::newRow("other model") << "Orvane[TavrikSV3]" << Page{1, false, 0, "page.gif"} << "";
    }

    void pressLoadsTheChosenEffect()
    {
        QFETCH(QString, model);
        QFETCH(Page, page);
        QFETCH(QString, effect);
        setPageEffects(page);
        RecordingDevice recording;
        OVDeviceDisplayWidget view(model, "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 4));
        // The key has an effect of its own in each row, so the page row also proves that the
        // page's wins.
        OVActionCanvasLabel *key = keyOf(view, {{"motionEffects", "key.gif"}});
        key->onKeyDown(true);
        QVERIFY(key->GetIsOnKeyDown());
        // This test creates neither GIF; it checks which path was chosen, not that a movie plays.
        QCOMPARE(key->getMotionEffectFileName(),
                 effect.isEmpty() ? QString() : QDir::toNativeSeparators(m_page.profilePath + "/Images/" + effect));
        key->onKeyDown(false);
        QVERIFY(!key->GetIsOnKeyDown());
    }

    // Reset clears the key's and the page's effects and removes their files, and only files of the
    // page's Images folder.
    void resetClearsKeyAndPage()
    {
        const QString images = m_page.profilePath + "/Images/";
        QVERIFY(touch(images + "key.gif"));
        QVERIFY(touch(images + "page.gif"));
        // Lies beside Images, exactly where "../x" leads from inside that folder.
        QVERIFY(touch(m_page.profilePath + "/x"));
        // Each value differs from its reset state, so a setting that was left alone shows up
        // below.
        setPageEffects(Page{1, true, 1, "page.gif"});
        RecordingDevice recording;
        OVDeviceDisplayWidget view("Pestow", "SN2");
        view.initWidget(view.getCurrentDeviceUUID());
        OVActionCanvasLabel *key = keyOf(view, {{"motionEffects", "key.gif"}, {"motionGraphModeRandom", 1}});
        key->onResetMotionEffectsAction();
        QVERIFY(!QFile::exists(images + "key.gif"));
        QVERIFY(!QFile::exists(images + "page.gif"));
        QCOMPARE(key->getThisSettings().value("motionEffects").toString(), QString());
        QCOMPARE(key->getThisSettings().value("motionGraphModeRandom").toInt(), 0);
        // Read again through the manager, to see what was saved rather than the copy in m_page.
        const QJsonObject manifest =
            OVProfileManager::instance()->getProfileData(m_page.profileName, m_page.profilePath).manifest.object();
        // The fallbacks differ from the expected values, so a missing entry fails: reset must
        // write the cleared values, not drop the keys.
        QCOMPARE(manifest.value("useAllKey").toBool(true), false);
        QCOMPARE(manifest.value("motionGraphModeRandom").toInt(-1), 0);
        QCOMPARE(manifest.value("motionGraphModeAllorKey").toInt(-1), 0);
        QCOMPARE(manifest.value("allMotionEffects").toString("unset"), QString());

        // Names that leave the Images folder delete nothing.
        setPageEffects(Page{0, false, 0, "../x"});
        // This is the same key as before with new settings; both it and the page now name the
        // outside file.
        OVActionCanvasLabel *hostile = keyOf(view, {{"motionEffects", "../x"}});
        hostile->onResetMotionEffectsAction();
        QVERIFY(QFile::exists(m_page.profilePath + "/x"));
    }

    // The library's pick: the effect copied into Images under a plain name; only the effect it
    // replaces is deleted, and nothing when the pick cannot be stored.
    void libraryPick_data()
    {
        // The two "kept" columns tell whether oldkey.gif and oldpage.gif still exist after the
        // pick. allOrKey 1 sets the effect for the page, 0 for the key.
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("allOrKey");
        QTest::addColumn<QString>("oldKey");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("keyOldKept");
        QTest::addColumn<bool>("pageOldKept");
        QTest::newRow("key effect") << "pick.gif" << 0 << "oldkey.gif" << true << false << true;
        // The key's setting takes the new name here as well, but the file replaced is the page's,
        // so oldkey.gif stays.
        QTest::newRow("all keys") << "pick.gif" << 1 << "oldkey.gif" << true << true << false;
        // PICK.GIF is created by the test, so the refusal comes from the suffix and not from a
        // missing file.
        QTest::newRow("suffix in capitals") << "PICK.GIF" << 0 << "oldkey.gif" << false << true << true;
        QTest::newRow("copy fails") << "missing.gif" << 0 << "oldkey.gif" << false << true << true;
        // Nothing names oldkey.gif in this row, so it stays, and so must the file outside Images.
        QTest::newRow("old name leaving Images") << "pick.gif" << 0 << "../x" << true << true << true;
    }

    void libraryPick()
    {
        QFETCH(QString, source);
        QFETCH(int, allOrKey);
        QFETCH(QString, oldKey);
        QFETCH(bool, stored);
        QTemporaryDir library;
        QVERIFY(touch(library.filePath("pick.gif")));
        QVERIFY(touch(library.filePath("PICK.GIF")));
        const QString images = m_page.profilePath + "/Images/";
        // Written anew for each row, because earlier rows delete one or the other.
        QVERIFY(touch(images + "oldkey.gif"));
        QVERIFY(touch(images + "oldpage.gif"));
        QVERIFY(touch(m_page.profilePath + "/x"));
        setPageEffects(Page{0, false, 0, "oldpage.gif"});
        RecordingDevice recording;
        OVDeviceDisplayWidget view("Pestow", "SN3");
        view.initWidget(view.getCurrentDeviceUUID());
        OVActionCanvasLabel *key = keyOf(view, {{"motionEffects", oldKey}});
        // The 1 is expected in the manifest as motionGraphModeRandom, which setPageEffects has
        // just saved as 0.
        key->onMotionGraphSetSelected(library.filePath(source), 1, allOrKey, false);

        const QString name = key->getThisSettings().value("motionEffects").toString();
        const QJsonObject manifest =
            OVProfileManager::instance()->getProfileData(m_page.profileName, m_page.profilePath).manifest.object();
        if (stored) {
            QVERIFY(name != oldKey);
            QVERIFY(!name.contains('/'));
            QVERIFY(QFile::exists(images + name));
            // The key takes up the new effect at once, without a press.
            QCOMPARE(key->getMotionEffectFileName(), QDir::toNativeSeparators(images + name));
            QCOMPARE(manifest.value("motionGraphModeRandom").toInt(), 1);
            // A pick for the key alone leaves the page's effect name as it was.
            QCOMPARE(manifest.value("allMotionEffects").toString(), allOrKey == 1 ? name : QString("oldpage.gif"));
        } else {
            QCOMPARE(name, oldKey);
            QCOMPARE(manifest.value("allMotionEffects").toString(), QString("oldpage.gif"));
        }
        // QTEST compares with the named column of the current row, which is why these two columns
        // aren't fetched above.
        QTEST(QFile::exists(images + "oldkey.gif"), "keyOldKept");
        QTEST(QFile::exists(images + "oldpage.gif"), "pageOldKept");
        QVERIFY(QFile::exists(m_page.profilePath + "/x"));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
ORVANE_TEST_MAIN(TestMotionEffects)
#include "tst_motioneffects.moc"
