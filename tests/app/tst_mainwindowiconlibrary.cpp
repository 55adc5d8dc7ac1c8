/*
 * Opens the icon library by emitting the key-icon editor's signal and checks the effects in the
 * pack list, the icon grid, the icons folder and the store cache. Packs are written to disk by the
 * tests themselves and stay there, so the title lists expected later depend on the packs made by
 * the test slots that ran before. The window and its editor are shared by the tests, while the
 * library is closed after each one.
 */
#include "devicedatasheet.h"
#include "iconpackfixture.h"
#include "mainwindowfixture.h"
#include "messageboxanswer.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovdevice.h"
#include "oviconlibrary.h"
#include "ovprofilemanager.h"
#include "ovpropertyinspectorwidget.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

using namespace IconPackFixture;

namespace {
QString icons()
{
    return Utilities::getOrvaneIconsPath();
}

// A model of the wide-knob families whose knob picture is wider than high.
QString wideKnobModel(QSize *knob)
{
    // Writes to knob only on success; with no match the result is empty and the size is left as it
    // was. The comparison is strict, so a square knob picture is passed over.
    for (int family : {6, 8}) {
        for (const QString &model : DeviceDatasheet::getCustomUUIDsForType(DeviceOriginType(family))) {
            const QSize size = Utilities::getDeviceSize(model, "Knob", QSize(119, 76), 0);
            if (size.width() > size.height()) {
                *knob = size;
                return model;
            }
        }
    }
    return {};
}

QStringList titles(OVIconLibrary *library)
{
    QStringList result;
    // Titles come in row order, so an index in the result is also the row in the list. A missing
    // list gives an empty result.
    const auto *list = library->findChild<QListWidget *>("iconPackList");
    for (int row = 0; list && row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// Hidden top-level widgets are counted too, so a library that was closed but not yet deleted still
// shows up here.
int openLibraries()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<OVIconLibrary *>(widget) ? 1 : 0;
    return count;
}
}

// The icon library in the assembled window: opened from the key-icon editor, one at a time,
// released when closed; the window's store reports reach it; its picks reach the editor's key.
class TestMainWindowIconLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<Orvane> m_window;
    // Borrowed from the property inspector inside m_window and not deleted here.
    OVActionPropertyInspectorLabel *m_editor = nullptr;

    // Takes the same way in as the user's request and then looks the library up among the
    // top-level windows. Returns null when there is none or when it is still loading after ten
    // seconds, so callers can read the titles at once.
    OVIconLibrary *openLibrary()
    {
        emit m_editor->sigShowOrvaneIconLibrary();
        auto *library = topLevelWindow<OVIconLibrary>();
        if (library && !QTest::qWaitFor([library] { return !library->isLoading(); }, 10000))
            return nullptr;
        return library;
    }
    void closeLibrary()
    {
        if (auto *library = topLevelWindow<OVIconLibrary>()) {
            // Closing is not enough: the library must also be deleted. The QPointer turns null
            // when that happens, and the retry keeps events running meanwhile.
            QPointer<OVIconLibrary> open = library;
            library->close();
            QTRY_VERIFY(!open);
        }
    }
    // Double-clicks the icon at row of the shown pack.
    static void pick(OVIconLibrary *library, int row)
    {
        // The item rectangles depend on the laid-out grid, so the window has to be on screen
        // before a position is taken from them. A failed check returns from this helper only, and
        // the calling test goes on.
        library->show();
        QVERIFY(QTest::qWaitForWindowExposed(library));
        auto *grid = library->findChild<QListView *>("iconGrid");
        const QModelIndex index = grid->model()->index(row, 0);
        QTRY_VERIFY(grid->visualRect(index).isValid() && grid->viewport()->rect().contains(grid->visualRect(index)));
        // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the
        // list view itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

private slots:
    void initTestCase()
    {
        QDir().mkpath(icons());
        // The order of the colours matters: the pick of row 1 further down expects the green icon.
        makePack(icons(), "Alpha.ovIconPack", "Alpha", {Qt::red, Qt::green});
        m_window = makeMainWindow();
        m_editor = m_window->findChild<OVPropertyInspectorWidget *>()->getActionPropertyInspectorLabel();
        QVERIFY(m_editor);
    }

    // Runs after each test function, also after a failed one, so the next one starts without an
    // open library.
    void cleanup() { closeLibrary(); }

    void cleanupTestCase() { m_window.reset(); }

    // Asked twice, the editor gets one window; closed, it goes, and the next ask makes a new one.
    void editorOpensOneLibraryAtATime()
    {
        OVIconLibrary *library = openLibrary();
        QVERIFY(library && library->isVisible());
        QCOMPARE(titles(library), QStringList{"Alpha"});
        // The signal is emitted directly here, with the first library still open: it must not lead
        // to a second window.
        emit m_editor->sigShowOrvaneIconLibrary();
        QCOMPARE(openLibraries(), 1);
        QPointer<OVIconLibrary> first = library;
        library->close();
        QTRY_VERIFY(!first);
        OVIconLibrary *second = openLibrary();
        QVERIFY(second && second->isVisible());
        QCOMPARE(openLibraries(), 1);
    }

    void installedPackReachesAnOpenLibraryOnly()
    {
        makePack(icons(), "Beta.ovIconPack", "Beta", {Qt::blue});
        m_window->loadIconPack("Beta.ovIconPack", icons());
        // The report of a new pack must not open a library by itself. Beta still appears in the
        // one opened next.
        QCOMPARE(openLibraries(), 0);
        OVIconLibrary *library = openLibrary();
        QVERIFY(library);
        makePack(icons(), "Gamma.ovIconPack", "Gamma", {Qt::blue});
        m_window->loadIconPack("Gamma.ovIconPack", icons());
        QCOMPARE(titles(library), (QStringList{"Alpha", "Beta", "Gamma"}));
        // Same folder name, new title: the update has to replace the entry, so the list stays at
        // three packs and does not gain a fourth.
        makePack(icons(), "Gamma.ovIconPack", "Gamma 2", {Qt::blue});
        m_window->updateIconPack("Gamma.ovIconPack", icons());
        QCOMPARE(titles(library), (QStringList{"Alpha", "Beta", "Gamma 2"}));
    }

    // With the library open the store's removal goes through it: folder and category go together.
    void storeUninstallGoesThroughTheOpenLibrary()
    {
        makePack(icons(), "Delta.ovIconPack", "Delta", {Qt::blue});
        OVIconLibrary *library = openLibrary();
        QVERIFY(titles(library).contains("Delta"));
        m_window->uninstallIconPack("Delta.ovIconPack", icons());
        QVERIFY(!QFileInfo::exists(icons() + "/Delta.ovIconPack"));
        QVERIFY(!titles(library).contains("Delta"));
        // This name leads to the parent of the icons folder. It must remove nothing, which Alpha's
        // folder, still being there, shows.
        m_window->uninstallIconPack("..", icons());
        QVERIFY(QFileInfo::exists(icons() + "/Alpha.ovIconPack"));
    }

    // A pack uninstalled in the library is recorded as uninstalled in the store cache.
    void libraryUninstallReachesTheStoreRecords()
    {
        makePack(icons(), "Epsilon.ovIconPack", "Epsilon", {Qt::blue});
        const QString cache = Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
        // The cache entry names the pack's folder in fileName. It is the only entry, so the icons
        // array must be empty once the pack is gone.
        const QJsonObject entry{{"title", "Epsilon icons"}, {"fileName", "Epsilon.ovIconPack"}, {"localFile", "l"},
                                {"serverFile", "s"}, {"device", QJsonArray{Utilities::getCurrentDevice()}}};
        writeFile(cache, QJsonDocument(QJsonObject{{"icons", QJsonArray{entry}}}).toJson());
        OVIconLibrary *library = openLibrary();
        auto *list = library->findChild<QListWidget *>("iconPackList");
        list->setCurrentRow(int(titles(library).indexOf("Epsilon")));
        // Arranged before the click, because click() runs the uninstall, with its question, before
        // it returns.
        answerNextMessageBox(QMessageBox::Yes);
        library->findChild<QPushButton *>("uninstallIconPack")->click();
        QVERIFY(!QFileInfo::exists(icons() + "/Epsilon.ovIconPack"));
        QCOMPARE(QJsonDocument::fromJson(readFile(cache)).object().value("icons").toArray().size(), 0);
    }

    // A pick with no key bound stores nothing; bound to a wide knob of family 6 or 8 the icon is
    // centred on the knob's transparent canvas.
    void pickReachesTheBoundKeyOnly()
    {
        QSize knob;
        const QString model = wideKnobModel(&knob);
        QVERIFY2(!model.isEmpty(), "no model of families 6 and 8 has a wide knob picture");
        const ProfileData profile = OVProfileManager::instance()->createProfile(model, "SN-KNOB");
        QVERIFY(!profile.isEmpty());
        const QString images = profile.profilePath + "/Images";
        // Reads the folder anew at each call, and a folder that does not exist counts as empty.
        const auto stored = [&images] { return QDir(images).entryList(QDir::Files); };

        m_editor->setActionCanvasLabel(nullptr);
        OVIconLibrary *library = openLibrary();
        QVERIFY(library);
        pick(library, 1);
        // That nothing is written cannot be waited for, so a late write gets a short time to show
        // itself.
        QTest::qWait(50);
        QVERIFY(stored().isEmpty());

        // Declared before the key that points to it, so it is destroyed after that key.
        OVDevice device(std::make_unique<RecordingDeviceBackend>());
        device.setCurrentDeviceUUID(model);
        OVActionCanvasLabel knobKey(&device, nullptr);
        knobKey.setController("Knob");
        knobKey.setCurrentProfilePath(profile.profilePath);
        knobKey.setActionData(Utilities::QJsonObjectToActionData(
                                  QJsonObject{{"UUID", "com.verrow.orvane.system.hotkey"}, {"Name", "Hotkey"},
                                              {"State", 0}, {"States", QJsonArray{QJsonObject{}}}}),
                              false);
        m_editor->setActionCanvasLabel(&knobKey);
        QCOMPARE(m_editor->size(), QSize(119, 76));
        pick(library, 1);
        QTRY_COMPARE(stored().size(), 1);
        const QImage picture(images + "/" + stored().first());
        // The stored picture has the size of the model's knob, not that of the editor checked
        // above.
        QCOMPARE(picture.size(), knob);
        // The left edge at half height must be transparent and the centre green: on a 200 by 100
        // knob these are the pixels (0, 50) and (100, 50). An icon stretched over the full width
        // would colour the first one.
        QCOMPARE(qAlpha(picture.pixel(0, knob.height() / 2)), 0);
        QCOMPARE(picture.pixelColor(knob.width() / 2, knob.height() / 2), QColor(Qt::green));
        // The key is a local object and the editor outlives it, so the editor has to let go of it
        // before the function ends.
        m_editor->setActionCanvasLabel(nullptr);
    }
};

ORVANE_TEST_MAIN(TestMainWindowIconLibrary)
#include "tst_mainwindowiconlibrary.moc"
