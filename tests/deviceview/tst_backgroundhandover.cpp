/*
 * Checks background storage, hand-over and removal by driving device views whose back end only
 * records. RecordedView opens a view and keeps each type 15 record with its time. A typical test
 * stores a background, through the writers or straight into the settings file or manifest, calls
 * forget(), triggers a hand-over or reset, and then inspects sent(), clears() and the stored
 * values. YabbetPro tests read and write the settings group named model plus serial, while Teskar
 * and Pestow tests first need a main profile, whose manifest holds the values.
 */
#include "backgroundsettingsrecord.h"
#include "devicedatasheet.h"
#include "devicepictures.h"
#include "devicewidgetmakers.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "videodecoderthread.h"
#include "windowcoverage.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QtEndian>

// The background record of a device and its hand-over, on real device views with the recording back
// end: what the writers store (settings file, manifest), what goes to the device (BGPIC header and
// JPEG 50 ms apart, BGCLE), the keys' slices, the resets, and values naming files elsewhere.

namespace {
const QString yabbet = QStringLiteral("YabbetPro");
const QString teskar = QStringLiteral("Teskar");
// The explicit length of 10 is needed because the word holds two zero bytes; built from the bare
// literal, the array would end at the first of them, after three bytes.
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
// A clear command is this word plus one byte for the area: 1 for the upper, 2 for the lower, 3 for
// the whole screen, so the tests compare with clearWord + char(n).
const QByteArray clearWord = QByteArray::fromHex("43525400004247434c45");

struct Command
{
    // Milliseconds on the clock of the RecordedView that took the record, so times are comparable
    // only within one view.
    qint64 time;
    QByteArray payload;
};

// An open view of the model and every command record its device is handed, with its time.
struct RecordedView
{
    // Declared before the view, so it exists when the view is built and is destroyed after it; the
    // constructor also takes the back end from it.
    RecordingFactory factory;
    std::unique_ptr<OVDeviceDisplayWidget> view;
    // The lambda in the constructor holds its own copies of this pointer and of the mutex's, so
    // list and mutex also last as long as the connection does.
    std::shared_ptr<QList<Command>> commands = std::make_shared<QList<Command>>();
    std::shared_ptr<QMutex> mutex = std::make_shared<QMutex>();
    QElapsedTimer clock;

    // Recording starts only after openDevice, so commands sent while the device opens are not in
    // the list. Whatever arrives between here and the step under test is dropped with forget().
    RecordedView(const QString &model, const QString &serial)
        : view(std::make_unique<OVDeviceDisplayWidget>(model, serial))
    {
        view->initWidget(model);
        view->initPageWidget();
        const QPair<quint32, quint32> ids = DeviceDatasheet::getDeviceVpidByUUID(model);
        view->openDevice(qint32(ids.first), qint32(ids.second), serial, 0xFFA0, 1, 0);
        clock.start();
        // Must follow openDevice, because last() needs a list that already holds a back end.
        RecordingDeviceBackend *backend = factory.backends.last();
        QObject::connect(backend, &RecordingDeviceBackend::submitted, backend,
                         [commands = commands, mutex = mutex, this](const QList<ImageStruct> &records) {
                             // The direct connection runs this in whichever thread emits the
                             // signal, so the list is locked against sent() and forget() in the
                             // test's thread, and the time noted is that of the submission itself.
                             QMutexLocker locker(mutex.get());
                             for (const ImageStruct &record : records) {
                                 // Other record types are dropped here, so the sizes the tests
                                 // compare count commands only: a picture makes two entries, its
                                 // header and its JPEG, and a clear makes one.
                                 if (record.type == 15)
                                     commands->append({clock.elapsed(), record.payload});
                             }
                         },
                         Qt::DirectConnection);
    }
    QList<Command> sent() const
    {
        // Returns a copy made under the lock, so callers can loop over it while further records
        // arrive.
        QMutexLocker locker(mutex.get());
        return *commands;
    }
    void forget()
    {
        // Empties the list but leaves the clock running, so times taken before and after a call
        // still compare.
        QMutexLocker locker(mutex.get());
        commands->clear();
    }
    QList<QByteArray> clears() const
    {
        QList<QByteArray> found;
        for (const Command &command : sent()) {
            if (command.payload.startsWith(clearWord))
                found << command.payload;
        }
        return found;
    }
    OVActionCanvasLabel *keyAt(int location) const
    {
        for (OVActionCanvasLabel *key : view->getActionCanvasLabelList()) {
            if (key->getLocation() == location)
                return key;
        }
        // No key at this location; callers check for null before they use the result.
        return nullptr;
    }
};

QImage filled(int width, int height, const QColor &colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Reads two bytes, high byte first, without a bounds check, so the header must be longer than the
// offset plus one. In a picture header x is at 14, y at 16, width at 18 and height at 20; the
// bytes 0x03 0x1E at 18 give 3 * 256 + 30 = 798.
int header16(const QByteArray &header, int at) { return qFromBigEndian<quint16>(header.constData() + at); }

// Asks a separate process, so the answer is what the file on disk holds and not what a QSettings
// object in this process has cached. A missing key, a failing crudini and a wait of over ten
// seconds all give an empty string.
QString settingsValue(const QString &group, const QString &key)
{
    QProcess crudini;
    crudini.start("crudini", {"--get", Utilities::getOrvaneConfigFilePath(), group, key});
    if (!crudini.waitForFinished(10000) || crudini.exitCode() != 0)
        return {};
    return QString::fromUtf8(crudini.readAllStandardOutput()).trimmed();
}

// JPEG changes colours slightly, so each channel may be off by up to 39: for a red of 255, 216
// passes and 215 does not.
bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40
           && qAbs(qBlue(pixel) - colour.blue()) < 40;
}

// Creates missing folders and returns the path, or an empty string if opening or writing fails.
// The default content is a single byte, so a "video" made this way is a file that exists but
// cannot be played.
QString writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? path : QString();
}

// The profile's manifest with one more top-level value, saved.
bool setManifestValue(const ProfileData &profile, const QString &key, const QString &value)
{
    // Works on copies: the caller's ProfileData keeps its old manifest, so a later call with the
    // same object starts again without this value. Several values therefore go through
    // setManifestValues in one call.
    QJsonObject root = profile.manifest.object();
    root.insert(key, value);
    ProfileData changed = profile;
    changed.manifest.setObject(root);
    return OVProfileManager::instance()->saveProfileData(changed);
}

// The profile's manifest with more top-level values, saved.
bool setManifestValues(const ProfileData &profile, const QJsonObject &values)
{
    QJsonObject root = profile.manifest.object();
    // A key the manifest already has gets the new value; the other keys stay.
    for (auto it = values.begin(); it != values.end(); ++it)
        root.insert(it.key(), it.value());
    ProfileData changed = profile;
    changed.manifest.setObject(root);
    return OVProfileManager::instance()->saveProfileData(changed);
}

// The main profile of a whole-screen device, named by the device configuration.
ProfileData mainProfile(const QString &model, const QString &serial)
{
    // Callers run this before they build the view for the same model and serial, so the device
    // configuration already names the profile when the view starts.
    ProfileData profile = OVProfileManager::instance()->createProfile(model, serial);
    Utilities::saveDeviceConfig(model, profile.profileName, profile.profilePath, serial, QString());
    return profile;
}
}

// Nothing is reset between tests, so each test takes serials of its own; with the model they name
// the settings group or the device configuration, and one test's record cannot show up in
// another's.
class TestBackgroundHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the first view is built, since the views take their widgets from the
        // registered makers. The images folder is made here because saving a picture into it does
        // not create it.
        DeviceWidgetMakers::registerAll();
        QDir().mkpath(Utilities::getOrvaneImagesPath());
    }

    // An upper picture stored by the view lands in the device's group with absolute paths; the
    // hand-over sends one header with area 1 at the recorded place and the JPEG at least 50 ms later.
    void upperPictureGoesToTheDevice()
    {
        RecordedView shown(yabbet, "SN-UPPER");
        const QPixmap ui = QPixmap::fromImage(filled(415, 144, Qt::red));
        // Only the upper area is given: a 415 x 144 picture for the interface and a 798 x 148 one
        // for the device. The null pixmap and image stand for the lower area.
        QVERIFY(shown.view->SaveVedioJson_Image({2, 187}, ui, QPixmap(), filled(798, 148, Qt::red), QImage(), "pic.png",
                                                true, false, false));
        const QString group = yabbet + "SN-UPPER";
        const QString dev = settingsValue(group, "TopPixMap_DEV");
        QCOMPARE(dev, Utilities::getOrvaneImagesPath() + "/pic.png_DEV_TOP.jpg");
        QVERIFY(QFileInfo(settingsValue(group, "TopPixMap_UI")).isAbsolute());
        QVERIFY(QFile::exists(dev));
        QCOMPARE(settingsValue(group, "constructImageData_y_Top"), QString("187"));

        shown.forget();
        shown.view->UpDateBackGroundUI_Send2Dev();
        const QList<Command> sent = shown.sent();
        // Exactly the header and the JPEG; with a background recorded, no clear is added.
        QCOMPARE(sent.size(), 2);
        const QByteArray header = sent.at(0).payload;
        QVERIFY(header.startsWith(pictureWord));
        // The 10-byte word, 4 bytes not checked here, four 16-bit numbers at 14 to 21 and the area
        // byte at 22 make 10 + 4 + 8 + 1 = 23.
        QCOMPARE(header.size(), 23);
        QCOMPARE(header16(header, 14), 2);
        QCOMPARE(header16(header, 16), 187);
        QCOMPARE(header16(header, 18), 798);
        QCOMPARE(int(header.at(22)), 1);
        QVERIFY(!QImage::fromData(sent.at(1).payload, "JPG").isNull());
        // Both times come from the same clock in whole milliseconds; 49 leaves one of them as
        // slack on the 50 ms gap.
        QVERIFY(sent.at(1).time - sent.at(0).time >= 49);
        QVERIFY(shown.clears().isEmpty());
    }

    // The registered background layer of a Teskar view holds the device's picture behind the keys,
    // and a hand-over with no background of its own leaves it there.
    void teskarLayerHoldsTheDevicePicture()
    {
        mainProfile(teskar, "SN-DRAWING");
        RecordedView shown(teskar, "SN-DRAWING");
        OVDeviceBackGroundDisplayWidget *layer = shown.view->getBackGroundDisplayWidget();
        QVERIFY(layer);
        // QImage equality needs the same size and the same pixels, so the expected picture is
        // loaded at 740 x 420.
        const QImage drawing =
            DevicePictures::pixmap(QStringLiteral(":/images/Teskar/TeskarBackground.png"), QSize(740, 420)).toImage();
        QCOMPARE(layer->image(), drawing);
        shown.view->UpDateBackGroundUI_Send2Dev();
        QCOMPARE(layer->image(), drawing);
    }

    // An empty record: a split-screen device gets only the whole-screen clear; a Teskar (manifest
    // form) a black 1024 x 600 at (0, 0) first.
    void emptyRecordClearsTheScreen()
    {
        RecordedView split(yabbet, "SN-EMPTY");
        split.forget();
        split.view->UpDateBackGroundUI_Send2Dev();
        QCOMPARE(split.sent().size(), 1);
        QCOMPARE(split.sent().first().payload, clearWord + char(3));

        mainProfile(teskar, "SN-TESKAR");
        RecordedView whole(teskar, "SN-TESKAR");
        whole.forget();
        whole.view->UpDateBackGroundUI_Send2Dev();
        const QList<Command> sent = whole.sent();
        // Three entries in a fixed order: the black picture's header, its JPEG, then the clear.
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent.at(0).payload.startsWith(pictureWord));
        QCOMPARE(header16(sent.at(0).payload, 14), 0);
        QCOMPARE(header16(sent.at(0).payload, 16), 0);
        QCOMPARE(header16(sent.at(0).payload, 18), 1024);
        QCOMPARE(header16(sent.at(0).payload, 20), 600);
        const QImage black = QImage::fromData(sent.at(1).payload, "JPG");
        QVERIFY(near(black.pixel(100, 100), Qt::black));
        QCOMPARE(sent.at(2).payload, clearWord + char(3));
    }

    // A whole-screen UI picture of height 300: every key's upper picture is rows 0-199, its lower
    // one rows 200-299; a key of the top row paints its slice.
    void wholeScreenPictureIsSplitForTheKeys()
    {
        RecordedView shown(yabbet, "SN-WHOLE");
        QImage picture = filled(800, 300, Qt::blue);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 800; ++x)
                picture.setPixel(x, y, QColor(Qt::red).rgb());
        const QString path = Utilities::getOrvaneImagesPath() + "/whole_UI.jpg";
        QVERIFY(picture.save(path, "JPG"));
        {
            // The block ends before the hand-over because the QSettings destructor writes pending
            // changes to the file. The value is stored after the view was opened, so it is the
            // hand-over that has to bring the slices to the keys.
            QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
            settings.setValue(yabbet + "SN-WHOLE/FullPixMap_UI", path);
        }
        shown.view->UpDateBackGroundUI_Send2Dev();
        // Location 11 is a key of the top row and gets the red rows, while the knob at location 2
        // takes its lower picture, the blue ones. Sampling the centre of each face keeps away from
        // its edges.
        OVActionCanvasLabel *top = shown.keyAt(11);
        QVERIFY(top);
        const QImage face = top->grab().toImage();
        QVERIFY(near(face.pixel(face.width() / 2, face.height() / 2), Qt::red));
        OVActionCanvasLabel *knob = shown.keyAt(2);
        QVERIFY(knob);
        const QImage knobFace = knob->grab().toImage();
        QVERIFY(near(knobFace.pixel(knobFace.width() / 2, knobFace.height() / 2), Qt::blue));
    }

    // Values naming files outside the images folder (or, in a manifest, not plain names) are neither
    // opened nor deleted.
    void valuesElsewhereAreAbsent_data()
    {
        // "value" is what the record says and "file" is where a real picture lies, so the test can
        // tell afterwards whether the file was touched.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("file");
        const QString home = TestEnvironment::instance().home();
        QTest::newRow("relative climb") << "../outside.jpg" << Utilities::getOrvaneImagesPath() + "/../outside.jpg";
        QTest::newRow("absolute elsewhere") << home + "/elsewhere.jpg" << home + "/elsewhere.jpg";
        // This path begins with the images folder and leaves it only through "..", so comparing
        // the beginning of the string would not be enough to tell that it lies outside.
        QTest::newRow("climb out of the folder")
            << Utilities::getOrvaneImagesPath() + "/../climb.jpg" << Utilities::getOrvaneImagesPath() + "/../climb.jpg";
    }
    void valuesElsewhereAreAbsent()
    {
        QFETCH(QString, value);
        QFETCH(QString, file);
        // A valid JPEG really lies there, so the hand-over cannot skip it merely because it is
        // missing or unreadable.
        QVERIFY(filled(415, 144, Qt::red).save(file, "JPG"));
        RecordedView shown(yabbet, "SN-ELSEWHERE");
        {
            QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
            settings.setValue(yabbet + "SN-ELSEWHERE/TopPixMap_UI", value);
            settings.setValue(yabbet + "SN-ELSEWHERE/TopPixMap_DEV", value);
        }
        shown.forget();
        shown.view->UpDateBackGroundUI_Send2Dev();
        QCOMPARE(shown.sent().size(), 1); // the clear: nothing was opened
        // The reset drops the keys from the settings even though it leaves the file they name
        // alone.
        shown.view->resetBackground(0);
        QVERIFY(QFile::exists(file));
        QVERIFY(settingsValue(yabbet + "SN-ELSEWHERE", "TopPixMap_UI").isEmpty());
    }

    void manifestValueClimbingOutIsAbsent()
    {
        const ProfileData profile = mainProfile(teskar, "SN-CLIMB");
        // Names in a manifest are looked up in the profile's Images folder, so "../victim.jpg"
        // would lead to this file in the profile folder above it.
        const QString outside = writeFile(profile.profilePath + "/victim.jpg");
        QVERIFY(!outside.isEmpty());
        QVERIFY(setManifestValue(profile, "TopPixMap_DEV", "../victim.jpg"));
        RecordedView shown(teskar, "SN-CLIMB");
        shown.view->resetBackground(0);
        QVERIFY(QFile::exists(outside));
        // Read again from the store, since the ProfileData from before the reset still has the old
        // manifest.
        const ProfileData after = OVProfileManager::instance()->getProfileData(profile.profileName, profile.profilePath);
        QVERIFY(!after.manifest.object().contains("TopPixMap_DEV"));
    }

    // The strip's background goes to the lower area as 800 x 130; its removal clears that area.
    void stripBackgroundToTheLowerArea()
    {
        RecordedView shown(yabbet, "SN-STRIP");
        OVActionTouchBarWidget *strip = shown.view->getTouchBarWidget();
        QVERIFY(strip);
        // Half the strip's size each way, so it is scaled by two to 800 x 130: red covers x 0 to
        // 399 and blue 400 to 799.
        QImage picture = filled(400, 65, Qt::red);
        for (int y = 0; y < 65; ++y)
            for (int x = 200; x < 400; ++x)
                picture.setPixel(x, y, QColor(Qt::blue).rgb());
        shown.forget();
        strip->setTouchbarBackgroundImage(picture);
        QList<Command> sent = shown.sent();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(header16(sent.at(0).payload, 18), 800);
        QCOMPARE(header16(sent.at(0).payload, 20), 130);
        QCOMPARE(int(sent.at(0).payload.at(22)), 2);
        // Turned by 180 degrees here and once more by the device's encoding.
        const QImage jpeg = QImage::fromData(sent.at(1).payload, "JPG");
        // After two half turns the picture stands as it was given, so x = 100 is red. After a
        // single turn this pixel would come from x = 799 - 100 = 699, which is blue.
        QVERIFY(near(jpeg.pixel(100, 65), Qt::red));
        shown.forget();
        strip->setTouchbarBackgroundImage(QImage());
        QCOMPARE(shown.clears(), QList<QByteArray>{clearWord + char(2)});
    }

    // A reset deletes the files and their keys, keeps the number keys and clears the device after the
    // delay; none once the view is gone.
    void resetRemovesFilesAndClearsLater()
    {
        RecordedView shown(yabbet, "SN-RESET");
        const QPixmap ui = QPixmap::fromImage(filled(415, 144, Qt::red));
        QVERIFY(shown.view->SaveVedioJson_Image({2, 187}, ui, QPixmap(), filled(798, 148, Qt::red), QImage(), "r.png",
                                                true, false, false));
        const QString video = writeFile(TestEnvironment::instance().home() + "/clip.mp4");
        const QString copied = shown.view->SaveVedioJson(VedioFloatPair(), video, "clip.mp4", false);
        QCOMPARE(copied, Utilities::getOrvaneImagesPath() + "/clip.mp4_VEDIO_BOTTOM_DEV.mp4");
        const QString picture = settingsValue(yabbet + "SN-RESET", "TopPixMap_DEV");
        shown.forget();
        // Taken before the call, so the interval measured below is never shorter than the real
        // delay.
        const qint64 resetAt = shown.clock.elapsed();
        shown.view->resetBackground(200);
        QVERIFY(!QFile::exists(picture));
        QVERIFY(!QFile::exists(copied));
        QVERIFY(settingsValue(yabbet + "SN-RESET", "BottomPixMap_VEDIO_DEV").isEmpty());
        QCOMPARE(settingsValue(yabbet + "SN-RESET", "constructImageData_y_Top"), QString("187"));
        // The files and keys are gone as soon as resetBackground returns, but the clear is still
        // to come.
        QVERIFY(shown.clears().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !shown.clears().isEmpty(); }, 5000));
        QCOMPARE(shown.clears(), QList<QByteArray>{clearWord + char(3)});
        for (const Command &command : shown.sent()) {
            // 190 instead of 200 leaves five percent of slack, the tolerance Qt gives its coarse
            // timers.
            if (command.payload.startsWith(clearWord))
                QVERIFY(command.time - resetAt >= 190);
        }

        RecordedView gone(yabbet, "SN-GONE");
        gone.view->resetBackground(100);
        gone.forget();
        // The view goes while its 100 ms delay is still running; the 300 ms wait then passes the
        // moment the clear would have been due. The list can still be read because it belongs to
        // the RecordedView and not to the view.
        gone.view.reset();
        QTest::qWait(300);
        QVERIFY(gone.clears().isEmpty());
    }

    // The editor's replacement of one area: only that area's keys go, with its own clear at once.
    void clearOneArea()
    {
        RecordedView shown(yabbet, "SN-AREA");
        const QPixmap ui = QPixmap::fromImage(filled(415, 144, Qt::red));
        // Both areas get an interface picture, so that the lower one can be seen to survive when
        // the upper one is cleared.
        QVERIFY(shown.view->SaveVedioJson_Image({0, 0}, ui, ui, filled(800, 150, Qt::red), QImage(), "a.png", false,
                                                true, false));
        shown.forget();
        shown.view->ClearVedioAndStaticBackGroundJsonAndUI(true);
        QCOMPARE(shown.sent().size(), 1);
        QCOMPARE(shown.clears(), QList<QByteArray>{clearWord + char(1)});
        QVERIFY(settingsValue(yabbet + "SN-AREA", "TopPixMap_UI").isEmpty());
        QVERIFY(!settingsValue(yabbet + "SN-AREA", "BottomPixMap_UI").isEmpty());
    }

    // Writers record no file they did not write, and a source that is the recorded file survives.
    void writersRecordOnlyWhatTheyWrote()
    {
        const QString group = yabbet + "SN-WRITE";
        QVERIFY(Utilities::SaveVedioJson_FullScreen(yabbet, "SN-WRITE", VedioFloatPair(), "/nonexistent/v.mp4", "v.mp4")
                    .isEmpty());
        QVERIFY(settingsValue(group, "FullPixMap_VEDIO_DEV").isEmpty());
        // The null device image makes the call return false, yet the interface picture was written
        // and stays recorded; only the device key is missing.
        QVERIFY(!Utilities::SaveVedioJson_Image(yabbet, "SN-WRITE", {}, QPixmap::fromImage(filled(10, 10, Qt::red)),
                                                QPixmap(), QImage(), QImage(), "n.png", true, false));
        QVERIFY(!settingsValue(group, "TopPixMap_UI").isEmpty());
        QVERIFY(settingsValue(group, "TopPixMap_DEV").isEmpty());

        const QString source = writeFile(TestEnvironment::instance().home() + "/same.mp4", "video bytes");
        const QString recorded = Utilities::SaveVedioJson_FullScreen(yabbet, "SN-WRITE", VedioFloatPair(), source, "same.mp4");
        QVERIFY(!recorded.isEmpty());
        // Source and target are the same file here. Removing the target before copying would
        // destroy the video, so the content is read back as well as the path compared.
        QCOMPARE(Utilities::SaveVedioJson_FullScreen(yabbet, "SN-WRITE", VedioFloatPair(), recorded, "same.mp4"), recorded);
        QFile again(recorded);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("video bytes"));
    }

    // Removes the copied video and the key that names it, while the number key still reads 100
    // afterwards. It runs through Utilities alone, with no view open.
    void clearAllBackGroundKeepsNumbers()
    {
        const QString group = yabbet + "SN-ALL";
        const QString video = writeFile(TestEnvironment::instance().home() + "/all.mp4");
        const QString copied = Utilities::SaveVedioJson_FullScreen(yabbet, "SN-ALL", VedioFloatPair(), video, "all.mp4");
        QVERIFY(QFile::exists(copied));
        Utilities::clearAllBackGround(yabbet, "SN-ALL");
        QVERIFY(!QFile::exists(copied));
        QVERIFY(settingsValue(group, "FullPixMap_VEDIO_DEV").isEmpty());
        QCOMPARE(settingsValue(group, "Full_rightValue_VEDIO_DEV"), QString("100"));
    }

    // The cut is made at the last dot of the whole path, even one in a folder name: "a/b.c/d"
    // becomes "a/b.x". Without a dot the suffix is appended, and a dot at the very end counts as
    // no suffix, so "d." becomes "d..x".
    void modifySuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("dot in a folder") << "a/b.c/d" << "a/b.x";
        QTest::newRow("no dot") << "d" << "d.x";
        QTest::newRow("ends in a dot") << "d." << "d..x";
        QTest::newRow("plain suffix") << "d.png" << "d.x";
    }
    void modifySuffix()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(Utilities::modifySuffix(path, "x"), result);
    }

    // While a cut's progress dialog runs, a hand-over waits and runs once when it ends.
    void handOverWaitsWhileApplying()
    {
        RecordedView shown(yabbet, "SN-BUSY");
        shown.forget();
        shown.view->setBackgroundApplyBusy(true);
        shown.view->UpDateBackGroundUI_Send2Dev();
        // The record is empty, so each hand-over that runs sends one whole-screen clear. Two calls
        // while busy must leave a single clear at the end, which shows that they were merged.
        shown.view->UpDateBackGroundUI_Send2Dev();
        QVERIFY(shown.sent().isEmpty());
        shown.view->setBackgroundApplyBusy(false);
        QCOMPARE(shown.clears(), QList<QByteArray>{clearWord + char(3)});
    }

    // A split-screen device with only a whole-screen video: that decoder restarts, the halves stop;
    // a whole-screen device plays no upper video.
    // The Pestow's layer on the screen follows its whole-screen video with frames scaled to the
    // layer's picture area before they reach it; while the window is minimised, or wholly covered by
    // another window, it takes none, and once in sight again it follows again.
    void layerFollowsTheVideoOnlyInSight_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("minimised") << false;
        QTest::newRow("covered") << true;
    }
    void layerFollowsTheVideoOnlyInSight()
    {
        QFETCH(bool, covered);
        // The second run of this test, on an X server, covers the window.
        if (covered && QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("only an X server tells a window covered");
        const QString pestow = QStringLiteral("Pestow");
        const ProfileData profile = mainProfile(pestow, "SN-LAYER");
        QVERIFY(QDir().mkpath(profile.profilePath + "/Images"));
        QProcess ffmpeg;
        // Six seconds at 25 frames a second, 150 frames in all; the test pattern moves, so
        // successive frames differ.
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=854x480:rate=25", "-t", "6",
                                "-pix_fmt", "yuv420p", profile.profilePath + "/Images/whole.mp4"});
        QVERIFY2(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0, "ffmpeg could not make the video");
        // The clipping size equals the frame size and the range runs from 0 to 100, so the whole
        // picture and the whole length are used.
        QVERIFY(setManifestValues(profile, {{"FullPixMap_VEDIO_DEV", "whole.mp4"}, {"VEDIO_scale_w_Full", 854},
                                            {"VEDIO_scale_h_Full", 480}, {"VEDIO_clipping_w_Full", 854},
                                            {"VEDIO_clipping_h_Full", 480}, {"Full_leftValue_VEDIO_DEV", 0},
                                            {"Full_rightValue_VEDIO_DEV", 100}}));
        RecordedView shown(pestow, "SN-LAYER");
        OVDeviceBackGroundDisplayWidget *layer = shown.view->getBackGroundDisplayWidget();
        QVERIFY(layer);
        shown.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.view.get()));
        shown.view->UpDateBackGroundVedio_Send2Dev();
        // A new image has a new cacheKey, so a replaced picture is noticed without comparing
        // pixels. The key is noted when the call starts, so each call waits for a further change.
        const auto pictureChanges = [&](int timeoutMs) {
            const qint64 before = layer->image().cacheKey();
            return QTest::qWaitFor([&] { return !layer->image().isNull() && layer->image().cacheKey() != before; },
                                   testTime(timeoutMs));
        };
        // Each frame sent has one header, so counting headers and leaving out the JPEG payloads
        // gives the number of frames.
        const auto framesSent = [&] {
            int count = 0;
            for (const Command &command : shown.sent())
                count += command.payload.startsWith(pictureWord) ? 1 : 0;
            return count;
        };
        QVERIFY2(pictureChanges(20000), "the layer shows no frame of the video");
        // A second change shows that frames keep coming, not just one still picture.
        QVERIFY(pictureChanges(5000));
        // The smallest size with the video's proportions that covers the whole area. For an area
        // of 740 x 420, for example, the height decides: 420 / 480 = 0.875, and 854 * 0.875 gives
        // 747 x 420.
        const QSize fill = QSize(854, 480).scaled(layer->pictureArea(), Qt::KeepAspectRatioByExpanding);
        QTRY_COMPARE_WITH_TIMEOUT(layer->image().size(), fill, testTime(5000));

        // Without a window manager the window shown last lies on top.
        QWidget cover;
        cover.setWindowFlag(Qt::FramelessWindowHint);
        cover.setGeometry(shown.view->screen()->geometry());
        if (covered) {
            cover.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cover));
            QTRY_VERIFY(WindowCoverage::of(shown.view->windowHandle())->covered());
        } else {
            shown.view->showMinimized();
            QTRY_VERIFY(shown.view->isMinimized());
        }
        // Events already posted are handled before the picture is noted, so a frame still on its
        // way does not count as one taken while hidden.
        QCoreApplication::processEvents();
        const qint64 hidden = layer->image().cacheKey();
        // A second and a half of the video goes to the device meanwhile.
        const int sent = framesSent();
        // 36 frames at 25 a second are 1.44 seconds. The wait shows that the decoder is still
        // running, so an unchanged layer cannot be put down to a stopped video.
        QVERIFY2(QTest::qWaitFor([&] { return framesSent() >= sent + 36; }, testTime(20000)), "the video stopped");
        QCOMPARE(layer->image().cacheKey(), hidden);

        if (covered)
            cover.hide();
        else
            shown.view->showNormal();
        QVERIFY2(pictureChanges(10000), "the layer did not follow the video again once in sight");
        shown.view->StopVideoDecoderThreadAndDeleteFull();
    }

    void videoHandOver()
    {
        RecordedView shown(yabbet, "SN-VIDEO");
        const QString video = writeFile(TestEnvironment::instance().home() + "/v.mp4");
        VedioFloatPair layout;
        layout.scale_w = 800;
        QVERIFY(!Utilities::SaveVedioJson_FullScreen(yabbet, "SN-VIDEO", layout, video, "v.mp4").isEmpty());
        // Starts a decoder for area 1 directly, so there is one for the hand-over to stop; the
        // check for area 1 below would otherwise pass without proving anything.
        shown.view->startBackgroundVideo(video, 1, layout);
        shown.view->UpDateBackGroundVedio_Send2Dev();
        QVERIFY(shown.view->getVideoDecoder(2));
        // The width of 800 shows that the new decoder got the layout stored in the settings
        // record.
        QCOMPARE(shown.view->getVideoDecoder(2)->GetVedioFloatPairData().scale_w, 800);
        QCOMPARE(shown.view->getVideoDecoder(2)->GetVedioFloatPairData().area, -1);
        QVERIFY(!shown.view->getVideoDecoder(1));

        const ProfileData profile = mainProfile(teskar, "SN-UPPERVIDEO");
        // The file does exist under the name the manifest gives, so a missing file is not the
        // reason why no decoder starts.
        QVERIFY(!writeFile(profile.profilePath + "/Images/up.mp4").isEmpty());
        QVERIFY(setManifestValue(profile, "TopPixMap_VEDIO_DEV", "up.mp4"));
        RecordedView whole(teskar, "SN-UPPERVIDEO");
        whole.view->UpDateBackGroundVedio_Send2Dev();
        for (int area = 0; area < 3; ++area)
            QVERIFY(!whole.view->getVideoDecoder(area));
    }
};

// The .moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
ORVANE_TEST_MAIN(TestBackgroundHandOver)
#include "tst_backgroundhandover.moc"
