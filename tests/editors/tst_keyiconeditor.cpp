/*
 * Pictures reach the key by drop, file dialog, library or direct load, and each test then compares
 * three results: the manifest on disk, the files in the profile's Images folder and the pictures
 * recorded by the device backend. Before each test init writes a profile whose key shows an old
 * picture, loads it, points the editor at that key and clears the records. Dialogs and menus block
 * the call that opens them, so their answers are queued with a timer beforehand.
 */
#include "actiondata.h"
#include "devicedatasheet.h"
#include "keypage.h"
#include "languageutilities.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "screencapturerun.h"
#include "testenvironment.h"
#include "utilities.h"

#include "ovprofilemanager.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QDropEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
const QString pluginFolder = QStringLiteral("com.example.icons.ovPlugin");
const QString pluginAction = QStringLiteral("com.example.icons.action");
// The manifest's name for the key that key() fetches as key(1, 0); the two must be changed
// together.
const QString keyPlace = QStringLiteral("1,0");
// A picture the program stored earlier: replacing it removes its file.
const QString oldName = QStringLiteral("OLDPICTURE0123456789ABCDEFG.png");

// A picture of four colours meeting at (200, 150), the centre of the cropper's first square.
QImage quadrants()
{
    // Red is top left, green top right, blue bottom left and yellow bottom right. With four
    // different corners a mirrored or turned picture shows up as swapped colours.
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            image.setPixel(x, y, x < 200 ? (y < 150 ? qRgb(220, 30, 30) : qRgb(30, 30, 220))
                                         : (y < 150 ? qRgb(30, 200, 30) : qRgb(230, 230, 30)));
    return image;
}

// Each channel may differ by the tolerance, since a picture that has been encoded need not keep
// exact colours. Against a red of 220, 180 passes and 179 does not.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Clicks the named button of the cropper once it is open.
void answerCropper(const QString &button)
{
    // Call this before the action that opens the cropper: the timer fires inside the dialog's
    // event loop. The name is captured by copy because this function has returned by then. With no
    // dialog open nothing is clicked.
    QTimer::singleShot(0, [button] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (auto *found = dialog ? dialog->findChild<QPushButton *>(button) : nullptr)
            found->click();
    });
}
} // namespace

// The key icon editor on a real key of a profile made by the store, with a recording device.
class TestKeyIconEditor : public QObject
{
    Q_OBJECT
    std::unique_ptr<KeyPage> m_page;
    std::unique_ptr<OVActionPropertyInspectorLabel> m_editor;
    // Source pictures are kept here, outside the profile, so a picture found in the Images folder
    // must have been put there by the editor.
    QTemporaryDir m_files;

    // Looked up on each call, because init makes a new page, and with it a new key, for each test.
    OVActionCanvasLabel *key() const { return m_page->key(1, 0); }
    QString images() const { return m_page->profile().profilePath + "/Images"; }
    // Reads the manifest file and not the key in memory, so a match proves that the change was
    // saved. If a part is missing, Qt's JSON classes yield an empty string, which matches none of
    // the expected names.
    QString storedImage() const
    {
        return m_page->actionOnDisk(keyPlace).value("States").toArray().at(0).toObject().value("Image").toString();
    }

    // Drags the file onto the editor and drops it when the drag is accepted.
    bool dropFile(const QString &path)
    {
        // Both events only borrow the data. It can live on the stack because sendEvent returns
        // after the handling is over, including any cropper opened by the drop.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_editor.get(), &enter);
        // Qt delivers no drop to a widget that refused the drag, so none is sent here either.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_editor.get(), &drop);
        // True says that the drop was delivered, not that a picture was stored: a cancelled
        // cropper gives true as well.
        return true;
    }

    QList<ImageStruct> keyRecords() const
    {
        QList<ImageStruct> found;
        // The backend may record pictures of other kinds or for other places; counting those would
        // blur the check that one change sends one picture.
        for (const ImageStruct &record : m_page->backend()->records())
            if (record.type == ImageStruct::KeyImage && record.location == key()->getLocation())
                found.append(record);
        return found;
    }

    QString animatedGif(const QString &name)
    {
        const QString path = m_files.filePath(name);
        // Three 40x40 frames, red, lime and blue, each shown for 10 hundredths of a second. The
        // gif: prefix fixes the format, so callers are free in how they write the suffix.
        const int made = QProcess::execute(QStringLiteral("convert"),
                                           {QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"),
                                            QStringLiteral("40x40"), QStringLiteral("xc:red"), QStringLiteral("xc:lime"),
                                            QStringLiteral("xc:blue"), QStringLiteral("gif:") + path});
        // An empty path reports that convert failed or is missing; callers check it before using
        // the file.
        return made == 0 ? path : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        KeyPage::selectModel();
        // Registered once for the whole run. The action's default picture, Images/icon, is what
        // the reset entry of the menu is later measured against.
        OVPluginManager::instance()->addUserPlugin(
            pluginFolder,
            QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", pluginAction},
                                                           {"States", QJsonArray{QJsonObject{{"Image", "Images/icon"}}}}}}}});
    }

    void init()
    {
        // Saved again before every test because animatedDrop switches to another model.
        Utilities::saveCurrentDevice(KeyPage::model);
        m_page = std::make_unique<KeyPage>();
        const QJsonObject action{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", oldName}}}}};
        QVERIFY(m_page->create(QJsonObject{{keyPlace, action}}));
        // The manifest alone is not enough: the file it names must exist, or the checks that it is
        // removed or kept would be empty.
        QImage old(72, 72, QImage::Format_RGB32);
        old.fill(Qt::darkGray);
        QVERIFY(old.save(images() + "/" + oldName));
        // Loaded only now that both the manifest and the picture it names are in place.
        m_page->load();
        const QString plugin = Utilities::getOrvanePluginsPath() + "/" + pluginFolder;
        QVERIFY(QDir().mkpath(plugin + "/Images"));
        key()->setPluginFilePath(plugin);
        m_editor = std::make_unique<OVActionPropertyInspectorLabel>();
        m_editor->setActionCanvasLabel(key());
        // Drops whatever loading the page and showing the key have sent, so a test counts only
        // pictures from its own change.
        m_page->backend()->clear();
    }

    void cleanup()
    {
        // The editor goes first, since it still refers to a key of the page.
        m_editor.reset();
        m_page.reset();
    }

    void droppedPictureIsCroppedStoredAndSent()
    {
        // A name with a space and letters a URL escapes, which only the decoded URL finds.
        const QString source = m_files.filePath(QStringLiteral("my pic #ü.png"));
        QVERIFY(quadrants().save(source));
        // Queued before the drop, which does not return until the cropper is answered.
        answerCropper(QStringLiteral("okButton"));
        QVERIFY(dropFile(source));

        const QString name = storedImage();
        QVERIFY2(OVProfileManager::isCustomImagesName(name), qPrintable(name));
        // 27 characters and the four of ".png", the same form as the old name.
        QCOMPARE(name.size(), 27 + 4);
        QVERIFY(name.endsWith(".png"));
        QCOMPARE(QImage(images() + "/" + name).size(), QSize(150, 150));
        // The key no longer names the old picture, so its file must not stay behind in the folder.
        QVERIFY(!QFile::exists(images() + "/" + oldName));

        const QList<ImageStruct> records = keyRecords();
        // Exactly one: the key is neither left with its old picture nor sent the new one twice.
        QCOMPARE(records.size(), 1);
        // The picture is sent to this model turned by half a circle; mirroring both ways turns it
        // back, so the colours can be checked where they lie in the source.
        const QImage sent = QImage::fromData(records.at(0).payload).mirrored(true, true);
        QVERIFY(!sent.isNull());
        sent.save(QStringLiteral(EDITORS_SCREENSHOT_DIR "/sentkey.png"));
        // The samples lie in the middle of each quarter, at 18 and 54 for a width of 72, far from
        // the seams where the colours blend and from the edges.
        const int w = sent.width();
        const int h = sent.height();
        QVERIFY(near(sent.pixelColor(w / 4, h / 4), QColor(220, 30, 30)));
        QVERIFY(near(sent.pixelColor(3 * w / 4, h / 4), QColor(30, 200, 30)));
        QVERIFY(near(sent.pixelColor(w / 4, 3 * h / 4), QColor(30, 30, 220)));
        QVERIFY(near(sent.pixelColor(3 * w / 4, 3 * h / 4), QColor(230, 230, 30)));
    }

    void doubleClickChoosesAFileAndCropsIt()
    {
        const QString source = m_files.filePath(QStringLiteral("chosen.png"));
        QVERIFY(quadrants().save(source));
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
        QString cropperLabel;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Queued while the file dialog is still open but run only by the next event loop, the
            // cropper's, because the dialog is accepted before control returns to its own loop.
            QTimer::singleShot(0, this, [&] {
                QWidget *cropper = QApplication::activeModalWidget();
                if (!cropper)
                    return;
                if (auto *label = cropper->findChild<QLabel *>(QStringLiteral("croppedSizeLabel")))
                    cropperLabel = label->text();
                if (auto *ok = cropper->findChild<QPushButton *>(QStringLiteral("okButton")))
                    ok->click();
            });
            dialog->selectFile(source);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // The first click selects the preview; the release after the double click opens the dialog.
        QTest::mouseClick(m_editor.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
        QTest::mouseDClick(m_editor.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
        QTest::mouseRelease(m_editor.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
        // The release has returned only after both dialogs were closed, so the label text is
        // already here.
        QCOMPARE(cropperLabel, QStringLiteral("150*150"));
        QVERIFY(m_editor->isOnClickStyles());
        const QString name = storedImage();
        // The name must also differ from the old one, or a key left untouched could pass.
        QVERIFY2(OVProfileManager::isCustomImagesName(name) && name != oldName, qPrintable(name));
        QCOMPARE(QImage(images() + "/" + name).size(), QSize(150, 150));
        QCOMPARE(keyRecords().size(), 1);
        // The folder of the chosen file is remembered, with a closing slash, as the place to open
        // next time.
        QCOMPARE(Utilities::getOpenFilePath(), m_files.path() + "/");
    }

    void cancelledCropperChangesNothing()
    {
        const QString source = m_files.filePath(QStringLiteral("cancelled.png"));
        QVERIFY(quadrants().save(source));
        answerCropper(QStringLiteral("cancelButton"));
        // Cancelling hands back an empty picture, and the editor reports that on its way out; the
        // message is part of the expected behaviour.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("The custom icon data cannot be empty"));
        // The drag itself is still accepted, as the file is a proper picture; only the answer of
        // the cropper stops the change.
        QVERIFY(dropFile(source));
        QCOMPARE(storedImage(), oldName);
        QVERIFY(keyRecords().isEmpty());
    }

    void failedWriteKeepsThePicture_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("Images folder read-only") << false;
        QTest::newRow("no room for the file") << true;
    }

    void failedWriteKeepsThePicture()
    {
        QFETCH(bool, diskFull);
        // Taken before the attempt, so that the whole manifest can be compared afterwards and not
        // just the picture's name.
        const QByteArray manifest = QJsonDocument(m_page->manifestOnDisk()).toJson();
        QPixmap picture(50, 50);
        picture.fill(Qt::red);
        if (diskFull) {
            // Every write past 0 bytes fails, for root too.
            std::signal(SIGXFSZ, SIG_IGN);
            // Going over the limit normally raises a signal that ends the process. With SIGXFSZ
            // ignored the write fails with an error instead, which is the case the editor has to
            // handle.
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit before = limit;
            // Only the soft limit is lowered. The hard one stays, so the old value can be restored
            // without special rights.
            limit.rlim_cur = 0;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writing the profile file failed"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write the key picture"));
            // The limit holds for the whole process, so it is lifted right after this call, and no
            // check that could leave the function early stands in between.
            m_editor->loadPixmap(picture);
            setrlimit(RLIMIT_FSIZE, &before);
        } else {
            // Permission bits do not stop root, so under root this row could not make the write
            // fail.
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders; the row without room covers it");
            // Without the write bit no file can be created or removed in the folder, while the old
            // picture can still be found and read.
            QVERIFY(QFile::setPermissions(images(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("cannot open the file"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write the key picture"));
            m_editor->loadPixmap(picture);
            // Given back so that the checks and the clean-up can work in the folder again.
            QFile::setPermissions(images(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QCOMPARE(QJsonDocument(m_page->manifestOnDisk()).toJson(), manifest);
        QVERIFY(QFile::exists(images() + "/" + oldName));
        // The old picture alone: a partly written new file must not be left behind either.
        QCOMPARE(QDir(images()).entryList(QDir::Files), QStringList{oldName});
        QVERIFY(keyRecords().isEmpty());
    }

    void animatedDrop_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("motion-capable model keeps the animation") << "TavrikV3" << true;
        QTest::newRow("still model refuses the drag") << KeyPage::model << false;
    }

    void animatedDrop()
    {
        QFETCH(QString, model);
        QFETCH(bool, accepted);
        // The space and the capital suffix are deliberate: the file must still be recognised as a
        // GIF.
        const QString gif = animatedGif(QStringLiteral("My Anim.GIF"));
        QVERIFY2(!gif.isEmpty(), "ImageMagick (convert) is needed: scripts/install-deps.sh --tests");
        // The model changes after init has set up the editor, so the answer must follow the device
        // saved at the time of the drag.
        Utilities::saveCurrentDevice(model);
        QCOMPARE(dropFile(gif), accepted);
        // After a refused drag no drop was sent, so it is enough that the old name is still in the
        // manifest.
        if (!accepted) {
            QCOMPARE(storedImage(), oldName);
            return;
        }
        const QString name = storedImage();
        QVERIFY2(name.endsWith(".gif"), qPrintable(name));
        QFile stored(images() + "/" + name);
        QFile original(gif);
        QVERIFY(stored.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        // Equal byte for byte: the animation is copied as it is, without cropping or encoding it
        // anew. A single decoded frame would fail here.
        QCOMPARE(stored.readAll(), original.readAll());
    }

    void libraryGifOnStillModelIsFirstFrame()
    {
        const QString gif = animatedGif(QStringLiteral("Library.GIF"));
        QVERIFY(!gif.isEmpty());
        // The current model is the still one that init saved, the same that refuses such a file
        // when it is dragged in.
        m_editor->loadCustomImage(gif, true);
        const QString name = storedImage();
        // The suffix follows what is stored, one still frame, and not the source file. The frame
        // keeps its 40x40 size and is red, the first of the three colours.
        QVERIFY2(name.endsWith(".png"), qPrintable(name));
        const QImage frame(images() + "/" + name);
        QCOMPARE(frame.size(), QSize(40, 40));
        QVERIFY(near(frame.pixelColor(20, 20), Qt::red));
    }

    void libraryIconForAWideKnobIsCentredOnTheKnobCanvas()
    {
        // A model of the wide-knob families whose knob picture is wider than high.
        QString model;
        QSize knob;
        // The first model found is kept: once model is filled, later candidates are passed over.
        for (int family : {6, 8}) {
            for (const QString &candidate : DeviceDatasheet::getCustomUUIDsForType(family)) {
                const QSize size = Utilities::getDeviceSize(candidate, "Knob", QSize(119, 76), 0);
                if (model.isEmpty() && size.width() > size.height()) {
                    model = candidate;
                    knob = size;
                }
            }
        }
        QVERIFY2(!model.isEmpty(), "no model of families 6 and 8 has a wide knob picture");
        // A separate device and key, so the page's own device keeps its model while the knob
        // belongs to the wide one.
        OVDevice device(std::make_unique<RecordingDeviceBackend>());
        device.setCurrentDeviceUUID(model);
        OVActionCanvasLabel knobKey(&device, nullptr);
        knobKey.setController("Knob");
        // The knob shares the page's profile, so its pictures land in the folder that images()
        // names.
        knobKey.setCurrentProfilePath(m_page->profile().profilePath);
        knobKey.setActionData(key()->getActionData(), false);
        m_editor->setActionCanvasLabel(&knobKey);
        QCOMPARE(m_editor->size(), QSize(119, 76));
        // The button sits 30 pixels from the right edge, 119 - 30 = 89, so it follows the width of
        // the knob preview.
        QCOMPARE(m_editor->findChild<QPushButton *>(QStringLiteral("iconMenuButton"))->x(), 89);

        QImage square(40, 40, QImage::Format_RGB32);
        square.fill(Qt::red);
        const QString icon = m_files.filePath(QStringLiteral("library.png"));
        QVERIFY(square.save(icon));
        // The new file is found as the difference between two listings of the folder, because its
        // name is not known beforehand.
        const QString before = QDir(images()).entryList(QDir::Files).join(',');
        m_editor->loadCustomImage(icon, true);
        QStringList added = QDir(images()).entryList(QDir::Files);
        for (const QString &old : before.split(','))
            added.removeAll(old);
        QCOMPARE(added.size(), 1);
        const QImage stored(images() + "/" + added.first());
        QCOMPARE(stored.size(), knob);
        // The square icon does not fill a canvas wider than high, so the left end of the middle
        // row stays transparent while the centre is red.
        QCOMPARE(qAlpha(stored.pixel(0, knob.height() / 2)), 0);
        QCOMPARE(stored.pixelColor(knob.width() / 2, knob.height() / 2), QColor(Qt::red));

        // The same picture chosen as a file is stored as it is.
        m_editor->loadPixmap(QPixmap(icon));
        // Read from the knob's own data: storedImage() looks at the key at 1,0 and not at this
        // one.
        QCOMPARE(QImage(images() + "/" + knobKey.getActionData().States.at(0).toObject().value("Image").toString()).size(),
                 QSize(40, 40));
        // The knob is a local and is gone when the test returns, while the editor lives on until
        // cleanup, so the editor has to let go of it here.
        m_editor->setActionCanvasLabel(nullptr);
    }

    // A page-change knob of a family that turns pages with it gets its picture on every page, in an
    // Images folder made where a page had none.
    void pageChangeKnobPictureOnEveryPage()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData &main = m_page->profile();
        const ProfileData second = store->createPageProfile(KeyPage::model, main.profileName, {});
        QVERIFY(!second.isEmpty());
        // Joins both profiles as pages of one set. The second was only created so far, and the
        // editor can reach it only through this list.
        OVProfileManager::saveProfilePages(
            QJsonObject{{"Current", main.profileName}, {"Pages", QJsonArray{main.profileName, second.profileName}}},
            main.profileName, main.profilePath);
        // Makes the main profile the one saved for the device, before the list of its pages is
        // asked for.
        Utilities::saveDeviceConfig(KeyPage::model, main.profileName, main.profilePath, KeyPage::serial, QString());
        const QStringList pages = store->getAllPageOVProfilePaths();
        QCOMPARE(pages.size(), 2);
        // The second page now has no folder for pictures, so storing one there means making the
        // folder first.
        QDir(pages.at(1) + "/Images").removeRecursively();

        // The first model of family 4, or an empty id if there is none.
        m_page->device()->setCurrentDeviceUUID(DeviceDatasheet::getCustomUUIDsForType(4).value(0));
        ActionData action = key()->getActionData();
        action.UUID = QStringLiteral("com.verrow.orvane.page.change");
        key()->setActionData(action, false);
        key()->setController("Knob");
        // Given to the editor again after the action and the controller have changed, so it sees
        // the key as a page-change knob.
        m_editor->setActionCanvasLabel(key());
        QImage green(30, 20, QImage::Format_RGB32);
        green.fill(Qt::green);
        m_editor->loadPixmap(QPixmap::fromImage(green));
        const QString name = key()->getActionData().States.at(0).toObject().value("Image").toString();
        QVERIFY2(OVProfileManager::isCustomImagesName(name), qPrintable(name));
        // The same file name must lead to the same picture on both pages, since the one name has
        // to work whichever page is shown.
        for (const QString &page : pages) {
            const QImage stored(page + "/Images/" + name);
            QCOMPARE(stored.size(), QSize(30, 20));
            QCOMPARE(stored.pixelColor(15, 10), QColor(Qt::green));
        }
    }

    void previewCutsTheCentreWithRoundedCorners()
    {
        // Twice as wide as high: the preview must keep the middle 100 columns and not squeeze the
        // whole width in.
        QPixmap wide(200, 100);
        wide.fill(Qt::green);
        m_editor->setPixmap(wide);
        const QImage shown = m_editor->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(100, 100));
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(shown.pixel(50, 50)), 255);
        // Radius 2 * 100 / 9 = 22: (3, 3) lies outside the rounded corner, (22, 3) inside the edge.
        QCOMPARE(qAlpha(shown.pixel(3, 3)), 0);
        // The corner's circle is centred at (22, 22). From there (3, 3) is about 27 away, beyond
        // the radius, and (22, 3) is 19 away, within it.
        QCOMPARE(qAlpha(shown.pixel(22, 3)), 255);
    }

    void menuOffersTheSources()
    {
        // Near the corner of the screen, so that the editor lies within the 400x300 pixels copied
        // below.
        m_editor->move(20, 20);
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
        QCursor::setPos(m_editor->mapToGlobal(QPoint(70, 10)));
        QStringList names;
        QTimer::singleShot(0, this, [&names] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                names.append(action->objectName());
            // Gives the menu time to be painted before the screen is grabbed.
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 400, 300).save(
                QStringLiteral(EDITORS_SCREENSHOT_DIR "/iconmenu.png"));
            // Closing the menu ends its event loop and lets the click that opened it return.
            menu->close();
        });
        m_editor->findChild<QPushButton *>(QStringLiteral("iconMenuButton"))->click();
        // The order counts as well as the names. The first entry has no object name, so it appears
        // as an empty string.
        QCOMPARE(names, (QStringList{QString(), "selectLocalFile", "openIconLibrary", "screenCapture",
                                     "screenSettingButton", "resetToDefault"}));
    }

    // The menu offers to reset the picture only while the key shows another than its action's default.
    void resetEntryOnlyForAnotherPicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a picture of the user's") << oldName << true;
        // The same path that initTestCase registered as the action's picture, so there is nothing
        // to reset to.
        QTest::newRow("the action's default") << "Images/icon" << false;
    }
    void resetEntryOnlyForAnotherPicture()
    {
        QFETCH(QString, image);
        QFETCH(bool, enabled);
        ActionData action = key()->getActionData();
        action.States = QJsonArray{QJsonObject{{"Image", image}}};
        key()->setActionData(action, false);
        m_editor->move(20, 20);
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
        // Stays at -1 when the menu or the entry is not found, which matches neither 0 for
        // disabled nor 1 for enabled.
        int reset = -1;
        QTimer::singleShot(0, this, [&reset] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *entry : menu->actions()) {
                if (entry->objectName() == QLatin1String("resetToDefault"))
                    reset = entry->isEnabled();
            }
            menu->close();
        });
        m_editor->findChild<QPushButton *>(QStringLiteral("iconMenuButton"))->click();
        QCOMPARE(reset, int(enabled));
    }

    void clicksOnThePreview_data()
    {
        QTest::addColumn<QString>("controller");
        QTest::addColumn<bool>("clickable");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("menu");
        QTest::newRow("right click on a keypad key: selected, menu") << "Keypad" << true << int(Qt::RightButton)
                                                                    << true << true;
        QTest::newRow("right click on a secondary screen: selected, no menu")
            << "SecondaryScreen" << true << int(Qt::RightButton) << true << false;
        QTest::newRow("left click: selected, no menu") << "Keypad" << true << int(Qt::LeftButton) << true << false;
        QTest::newRow("middle button: nothing") << "Keypad" << true << int(Qt::MiddleButton) << false << false;
        QTest::newRow("not clickable: nothing") << "Keypad" << false << int(Qt::RightButton) << false << false;
    }

    void clicksOnThePreview()
    {
        QFETCH(QString, controller);
        QFETCH(bool, clickable);
        QFETCH(int, button);
        QFETCH(bool, selected);
        QFETCH(bool, menu);
        key()->setController(controller);
        // The key is handed over again after its controller has changed, so the editor can adapt
        // to it.
        m_editor->setActionCanvasLabel(key());
        m_editor->setClickable(clickable);
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
        bool opened = false;
        // Declared after opened and so destroyed before it: if the test leaves early, the pending
        // timer dies with the context and cannot write to a variable that is gone.
        QObject context;
        QTimer::singleShot(0, &context, [&opened] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                opened = true;
                popup->close();
            }
        });
        QTest::mouseClick(m_editor.get(), Qt::MouseButton(button), Qt::NoModifier, QPoint(20, 40));
        // Where no menu opens, nothing has to run the timer during the click; this makes it fire
        // before opened is read.
        QCoreApplication::processEvents();
        QCOMPARE(m_editor->isOnClickStyles(), selected);
        QCOMPARE(opened, menu);
    }

    // The menu's option boxes mirror the settings window's: circular clears the other two, either of
    // them clears circular, in both places.
    void captureOptionsMirrorTheSettingsWindow()
    {
        QCheckBox scalingTwin;
        QCheckBox roundedTwin;
        QCheckBox circularTwin;
        // Set before the boxes are handed over, so the menu must copy the state it finds and not
        // start from its own.
        roundedTwin.setChecked(true);
        m_editor->setScreenCaptureOptionBoxes(&scalingTwin, &roundedTwin, &circularTwin);
        QList<bool> opened;
        QList<bool> afterCircular;
        QList<bool> afterScaling;
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            auto *scaling = menu->findChild<QCheckBox *>(QStringLiteral("proportionalScaling"));
            auto *rounded = menu->findChild<QCheckBox *>(QStringLiteral("roundedCorners"));
            auto *circular = menu->findChild<QCheckBox *>(QStringLiteral("circular"));
            // If a box is missing the lists stay empty and the comparisons fail, instead of a null
            // pointer being used.
            if (scaling && rounded && circular) {
                opened = {scaling->isChecked(), rounded->isChecked(), circular->isChecked()};
                circular->click();
                // The menu's three boxes come first, then the three twins in the same order, so
                // both halves of the list must be equal.
                afterCircular = {scaling->isChecked(), rounded->isChecked(), circular->isChecked(),
                                 scalingTwin.isChecked(), roundedTwin.isChecked(), circularTwin.isChecked()};
                // Circular is on at this point, so this click has to turn it off. Rounded was
                // cleared by the step before and must not come back.
                scaling->click();
                afterScaling = {scaling->isChecked(), rounded->isChecked(), circular->isChecked(),
                                scalingTwin.isChecked(), roundedTwin.isChecked(), circularTwin.isChecked()};
            }
            menu->close();
        });
        m_editor->showMenu();
        QCOMPARE(opened, (QList<bool>{false, true, false}));
        QCOMPARE(afterCircular, (QList<bool>{false, false, true, false, false, true}));
        QCOMPARE(afterScaling, (QList<bool>{true, false, false, true, false, false}));
    }

    void captureProgramThatDoesNotStartBringsTheWindowBack()
    {
        // The test needs the program to be absent; if it were installed, a real capture would
        // start.
        QVERIFY(!QFile::exists(ScreenCaptureRun::programPath()));
        QWidget window;
        window.show();
        m_editor->setOrvaneWidget(&window);
        QSignalSpy completed(m_editor.get(), &OVActionPropertyInspectorLabel::sigScreenshotCompleted);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("screen-capture program did not start"));
        m_editor->startScreenCapture();
        // The spy's wait counts only signals that arrive while it waits, so the end of the capture
        // has to be reported after startScreenCapture has returned.
        QVERIFY(completed.wait(5000));
        QCOMPARE(storedImage(), oldName);
    }

    void captureArgumentsInOrder()
    {
        // Only circular is switched on, so the other two options must appear as an explicit
        // "false" and not be left out.
        ScreenCaptureRun::Options options;
        options.circular = true;
        QCOMPARE(ScreenCaptureRun::arguments("en", "HEMBRAST", QSize(72, 72), options, "/tmp/x.png"),
                 (QStringList{"-language", "en", "-softwareUUID", "HEMBRAST", "-targetQSize", "72,72", "-isRoundRect",
                              "false", "-isOVScale", "false", "-isEllipse", "true", "-outputFile", "/tmp/x.png", "-instruction",
                              LanguageUtilities::instance()->getTranslation("CaptureInstruction", QString())}));
    }
};

ORVANE_TEST_MAIN(TestKeyIconEditor)
#include "tst_keyiconeditor.moc"
