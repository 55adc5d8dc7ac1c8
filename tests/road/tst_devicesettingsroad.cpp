#include "configfile.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QImage>

// The settings window of the real program in an X window under openbox, with the recording back end
// standing in for a light-strip key-pad and a keyboard: the Device page's light rows send and store
// the brightness and send the stored choices again when the window opens; the KeyCap Skin page
// tells the keyboard its style, stores it and puts the style's pictures on the keyboard page's skin
// keys. Screenshots stay in the build tree.

namespace {
const QPoint deviceTab(160, 22);
const QPoint keycapTab(460, 22);

// The command word (bytes 5 to 9) of a packet.
QString word(const QByteArray &packet)
{
    return QString::fromLatin1(packet.mid(5, 5)).remove(QChar(0));
}

// A horizontal slider of a window picture: its groove's ends and middle row, and its handle's centre.
struct Groove
{
    int left;
    int right;
    int y;
    int handle;
};

bool near(QRgb pixel, int r, int g, int b)
{
    return qAbs(qRed(pixel) - r) <= 3 && qAbs(qGreen(pixel) - g) <= 3 && qAbs(qBlue(pixel) - b) <= 3;
}

bool isGroove(QRgb pixel)
{
    return near(pixel, 80, 80, 80) || near(pixel, 0, 120, 255);
}

// The sliders of the picture, top to bottom.
QList<Groove> grooves(const QImage &picture)
{
    QList<Groove> found;
    int bandStart = -1;
    for (int y = 0; y <= picture.height(); ++y) {
        int count = 0;
        for (int x = 0; y < picture.height() && x < picture.width(); ++x)
            count += isGroove(picture.pixel(x, y)) ? 1 : 0;
        const bool inBand = count > 100;
        if (inBand && bandStart < 0)
            bandStart = y;
        if (inBand || bandStart < 0)
            continue;
        const int middle = (bandStart + y - 1) / 2;
        // Runs along the middle row: the groove's long ones, the handle's 12 pixels.
        Groove groove{-1, -1, middle, -1};
        int runStart = 0;
        for (int x = 1; x <= picture.width(); ++x) {
            const auto kind = [&](int at) {
                const QRgb pixel = picture.pixel(at, middle);
                return isGroove(pixel) ? 1 : near(pixel, 230, 230, 230) ? 2 : 0;
            };
            if (x < picture.width() && kind(x) == kind(runStart))
                continue;
            const int length = x - runStart;
            if (kind(runStart) == 1 && length >= 20) {
                groove.left = groove.left < 0 ? runStart : groove.left;
                groove.right = x - 1;
            } else if (kind(runStart) == 2 && length >= 8 && groove.left >= 0) {
                groove.handle = runStart + length / 2;
                groove.right = qMax(groove.right, x - 1);
            }
            runStart = x;
        }
        if (y - bandStart <= 14 && groove.handle >= 0)
            found.append(groove);
        bandStart = -1;
    }
    return found;
}

// A drag in the window's own coordinates, as a hand makes it.
bool dragIn(const QString &window, const QPoint &from, const QPoint &to)
{
    const auto move = [&window](const QPoint &at) {
        return WindowDriver::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y())});
    };
    if (!move(from) || !WindowDriver::xdotool({"mousedown", "1"}))
        return false;
    for (int step = 1; step <= 16; ++step) {
        move(from + (to - from) * step / 16);
        QTest::qWait(40);
    }
    QTest::qWait(200);
    return WindowDriver::xdotool({"mouseup", "1"});
}
}

class TestDeviceSettingsRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;

    // The program in the test's own home, which the test's profile store shares.
    struct Program
    {
        QString home = TestEnvironment::instance().home();
        OrvaneProcess process{home};
        QString records;
        explicit Program(const QString &name) : records(home + "/records-" + name + ".txt") {}
        QString appData() const { return TestEnvironment::instance().appData(); }
        QVariant setting(const QString &key) const
        {
            return QSettings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat).value(key);
        }
        void store(const QString &key, const QVariant &value)
        {
            QSettings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat).setValue(key, value);
        }
        QList<QByteArray> commands(const QString &serial) const
        {
            QList<QByteArray> packets;
            for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(records, serial)) {
                if (record.type == 15)
                    packets.append(record.payload);
            }
            return packets;
        }
    };

    static void screenshot(const QString &window, const QString &name)
    {
        WindowDriver::windowPicture(window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name + ".png");
    }

    bool startWith(Program &program, const QString &device, const QString &model, const QString &serial, QString &main)
    {
        program.store("OrvaneCurrentDevice/Device", model);
        program.store("OrvaneCurrentDevice/" + model + "/SerialNumber", serial);
        QFile script(program.home + "/script.txt");
        script.open(QIODevice::WriteOnly);
        script.close();
        MainRoad::useRecordingDevices(program.process, device + ":" + serial, script.fileName(), program.records,
                                      program.home + "/plugin.log");
        program.process.environment().insert("QT_QPA_PLATFORM", "xcb");
        if (!program.process.start())
            return false;
        main = WindowDriver::waitForNamedWindow(program.process.processId(), "orvane", 30000);
        if (main.isEmpty())
            return false;
        // The device is connected a second after the window shows.
        return QTest::qWaitFor([&] { return !MainRoad::deviceRecords(program.records, serial).isEmpty(); }, testTime(20000));
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop", "convert"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
    }

    void cleanupTestCase()
    {
        m_windowManager.stop();
    }

    // A light-strip key-pad: the slider released at 30 sends and stores it; the window opened again
    // sends brightness (within the model's 55), colour and mode, in that order.
    void lightStripRows()
    {
        Program program("plonda");
        QString main;
        QVERIFY2(startWith(program, "0x5548:0x1012", "PlondaV3", "PL0001", main), qPrintable(program.process.logText()));
        QString settings = WindowDriver::openSettings(program.process.processId(), main);
        QVERIFY(!settings.isEmpty());
        QVERIFY(WindowDriver::clickIn(settings, deviceTab));
        QTest::qWait(testTime(600));
        const QImage page = WindowDriver::windowPicture(settings);
        screenshot(settings, "device-settings-light-rows");
        const QList<Groove> found = grooves(page);
        QVERIFY2(!found.isEmpty(), "no slider on the Device page");
        // The light strip's slider is the last on the page; its handle is dragged to 30 of 55.
        const double perValue = double(found.last().right - found.last().left - 12) / 55;
        int value = 0;
        for (int attempt = 0; attempt < 4 && value != 30; ++attempt) {
            const Groove led = grooves(WindowDriver::windowPicture(settings)).last();
            const QPoint from(led.handle, led.y);
            QVERIFY(dragIn(settings, from, QPoint(led.left + 6 + int(30 * perValue + 0.5), led.y)));
            QTest::qWait(testTime(300));
            value = program.setting("DeviceLightBrightness/PlondaV3PL0001").toInt();
        }
        screenshot(settings, "device-settings-light-dragged");
        QCOMPARE(value, 30);
        QByteArray last;
        for (const QByteArray &packet : program.commands("PL0001")) {
            if (word(packet) == "LBLIG" && packet.size() == 12)
                last = packet;
        }
        QCOMPARE(last.toHex(' '), QByteArray::fromHex("4352540000 4C424C4947 1E00").toHex(' '));

        // Closed and opened again: the stored choices go to the device once more.
        const int before = program.commands("PL0001").size();
        // Closed as the window manager closes it: the window is hidden, not destroyed.
        // A busy window manager may miss the keys: they go again to the window while it is there.
        const auto closed = [&] { return WindowDriver::namedWindow(program.process.processId(), "^Settings$").isEmpty(); };
        for (int attempt = 0; attempt < 3 && !closed(); ++attempt) {
            WindowDriver::xdotool({"windowactivate", "--sync", settings, "key", "alt+F4"});
            (void)QTest::qWaitFor(closed, testTime(5000));
        }
        QVERIFY(closed());
        settings = WindowDriver::openSettings(program.process.processId(), main);
        QVERIFY(!settings.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return program.commands("PL0001").size() >= before + 3; }, testTime(5000)));
        const QList<QByteArray> resent = program.commands("PL0001").mid(before);
        QCOMPARE(word(resent.at(0)), "LBLIG");
        QVERIFY(quint8(resent.at(0).at(10)) <= 55);
        QCOMPARE(word(resent.at(1)), "DELED");
        QCOMPARE(word(resent.at(2)), "QUCMD");
        QCOMPARE(program.process.stop(), 0);
    }

    // A keyboard: the KeyCap Skin tab shows; choosing row 2 tells the keyboard and stores it, and the
    // keyboard page's six skin keys take the style's pictures.
    void keycapSkinPage()
    {
        Program program("sibrow");
        // Five store skins, one colour each, in the five slots.
        const QStringList colours{"red", "green", "blue", "yellow", "magenta"};
        for (int slot = 0; slot < 5; ++slot) {
            const QString folder = program.appData() + QStringLiteral("/sibrowkeycap/skin%1").arg(slot);
            QJsonArray keycaps;
            for (int index = 0; index < 12; ++index) {
                const QString file = QStringLiteral("k%1.png").arg(index, 2, 10, QChar('0'));
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(QProcess::execute("convert", {"-size", "72x72", "xc:" + colours.at(slot), folder + "/" + file}) == 0);
                keycaps.append(QJsonObject{{"name", file}, {"path", file}});
            }
            QFile manifest(folder + "/manifest.json");
            QVERIFY(manifest.open(QIODevice::WriteOnly));
            manifest.write(QJsonDocument(QJsonObject{{"Name", colours.at(slot)}, {"keycaps", keycaps}}).toJson());
            QSettings(program.appData() + "/sibrowskin.plist", QSettings::IniFormat)
                .setValue(QStringLiteral("SibrowPro/%1").arg(slot + 1), QStringLiteral("skin%1").arg(slot));
        }
        // The keyboard's scene is a keyboard page.
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData scene = store->createProfile("SibrowPro", "SB0001");
        const ProfileData page = store->getCurrentPageProfileData(scene);
        QVERIFY(!page.isEmpty());
        {
            QFile file(scene.profilePath + "/manifest.json");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
            file.close();
            manifest.insert("IsKeyBoard", true);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QJsonDocument(manifest).toJson());
            file.close();
            Utilities::saveDeviceConfig("SibrowPro", scene.profileName, scene.profilePath, "SB0001", QString());
        }
        QString main;
        QVERIFY2(startWith(program, "0x6603:0x1016", "SibrowPro", "SB0001", main), qPrintable(program.process.logText()));
        const QString settings = WindowDriver::openSettings(program.process.processId(), main);
        QVERIFY(!settings.isEmpty());
        QVERIFY(WindowDriver::clickIn(settings, keycapTab));
        QTest::qWait(testTime(600));
        screenshot(settings, "device-settings-keycap-page");
        // The style box sits in the middle of the page's lowest row.
        const QRect box = WindowDriver::colourArea(WindowDriver::windowPicture(settings).copy(0, 400, 700, 140),
                                                   qRgb(61, 61, 61));
        QVERIFY2(box.isValid(), "no style box on the KeyCap Skin page");
        const int sent = program.commands("SB0001").size();
        QCOMPARE(program.setting("SkinCap/index").toInt(), 0);
        QVERIFY(WindowDriver::clickIn(settings, box.center() + QPoint(0, 400)));
        QTest::qWait(testTime(500));
        // The list opens on the current row; two rows down, and the highlighted row is clicked.
        QVERIFY(WindowDriver::xdotool({"key", "Down", "Down"}));
        QTest::qWait(testTime(300));
        // The list is a window of its own, above or below the box as the screen leaves room.
        QString list;
        for (const QString &window : WindowDriver::shownWindows(program.process.processId())) {
            const QRect shown = WindowDriver::geometry(window);
            if (window != settings && window != main && shown.width() < 400 && shown.height() < 300)
                list = window;
        }
        QVERIFY2(!list.isEmpty(), "the style list did not open");
        const QRect highlighted = WindowDriver::colourArea(WindowDriver::windowPicture(list), qRgb(61, 61, 61));
        QVERIFY(highlighted.isValid());
        QVERIFY(WindowDriver::clickIn(list, highlighted.center()));
        QVERIFY(QTest::qWaitFor([&] { return program.setting("SkinCap/index").toInt() == 2; }, testTime(5000)));
        screenshot(settings, "device-settings-keycap-row2");
        // The style packet leaves after the setting is stored and the views have taken the style.
        QByteArray style;
        const auto styleSent = [&] {
            for (const QByteArray &packet : program.commands("SB0001").mid(sent)) {
                if (word(packet) == "STYL")
                    style = packet;
            }
            return !style.isEmpty();
        };
        QTest::qWaitFor(styleSent, testTime(5000));
        QStringList words;
        for (const QByteArray &packet : program.commands("SB0001"))
            words << word(packet) + ":" + QString::number(packet.size());
        QVERIFY2(!style.isEmpty(), qPrintable(words.join(' ') + " sent before " + QString::number(sent)));
        QCOMPARE(style.toHex(' '), QByteArray::fromHex("4352540000 5354594C00 02 00000000").toHex(' '));

        // The six skin keys of the keyboard page hold the blue style's pictures, as the page on disk says.
        QStringList images;
        const auto bluePictures = [&] {
            images.clear();
            const QJsonObject actions =
                QJsonDocument::fromJson(readFile(page.profilePath + "/manifest.json")).object().value("Actions").toObject();
            int blue = 0;
            for (const QJsonValue &action : actions) {
                const QString image =
                    action.toObject().value("States").toArray().first().toObject().value("Image").toString();
                const QImage picture(page.profilePath + "/Images/" + image);
                images << image + (picture.isNull() ? "(none)" : picture.pixelColor(picture.rect().center()).name());
                blue += !picture.isNull() && picture.pixelColor(picture.rect().center()) == QColor(Qt::blue);
            }
            return blue;
        };
        QVERIFY2(QTest::qWaitFor([&] { return bluePictures() == 6; }, testTime(10000)), qPrintable(images.join(' ')));
        QCOMPARE(program.process.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestDeviceSettingsRoad)
#include "tst_devicesettingsroad.moc"
