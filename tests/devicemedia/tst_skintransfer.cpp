/*
 * Checks a panel that sends key images to a keypad model, using a real view on a recording back
 * end and generated skin folders. Most tests open a view in a display mode, drop the records of
 * the set-up, start a transfer and inspect the commands that follow. An image travels as a
 * 1024-byte header with the PNG right after it, and much of the checking concerns that pairing,
 * the header bytes and the order. Transfers run beside the test, so it waits for them to end and
 * guards shared lists with mutexes. Pacing is a static setting, and tests that change it put it
 * back.
 */
#include "custommessagebox.h"
#include "keycapfixture.h"
#include "devicewidgetmakers.h"
#include "ovdevicedisplaywidget.h"
#include "ovskintransferwidget.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

#include <memory>

namespace {
const QString model = QStringLiteral("Qeltra-Gorvat");

// A recording "Qeltra-Gorvat" in its view, open, with the real skin panel of the view.
struct GorvatView
{
    std::unique_ptr<OVDeviceDisplayWidget> view;
    OVDevice *device = nullptr;
    RecordingDeviceBackend *backend = nullptr;
    OVSKinTransferWidget *panel = nullptr;
    GorvatView(RecordingFactory &factory, const QString &serialNumber, int mode)
    {
        view = std::make_unique<OVDeviceDisplayWidget>(model, serialNumber);
        view->initWidget(model);
        device = view->getCurrentDevice();
        device->open(0x6603, 0x1011, serialNumber, false);
        // The factory is passed in and may serve several views, so the newest back end is read
        // right after open, before another view can add one.
        backend = factory.backends.last();
        // The panel is a child of the view, so this pointer is valid only as long as the view
        // lives.
        panel = view->findChild<OVSKinTransferWidget *>();
        // In these tests 170 is the key mode, 187 the number-pad mode and 204 a picture mode.
        view->changeDisplayMode(mode, 255);
        // Opening and changing the mode may leave records of their own. Clearing them lets tests
        // count from zero.
        backend->clear();
    }
    // The command records the device got since the set-up: styles, headers and pictures.
    QList<ImageStruct> records() const
    {
        QList<ImageStruct> commands;
        for (const ImageStruct &record : backend->records()) {
            if (record.type == ImageStruct::Command)
                commands.append(record);
        }
        return commands;
    }
};

QByteArray styleCommand(int style)
{
    // The style counts from 1 while slots count from 0, so slot 3 is sent as the bytes 4D 5F 56
    // 04.
    return QByteArray("M_V", 3) + char(style);
}

bool isHeader(const ImageStruct &record)
{
    // The marker contains a zero byte, so its length of 8 is given. Without it the comparison
    // would stop after "CRT" and accept more than headers.
    return record.payload.size() == 1024 && record.payload.startsWith(QByteArray("CRT\0\xFFLOG", 8));
}

// The boxes put to the user, answered with Yes.
struct Boxes
{
    QList<CustomMessageBox::Asked> asked;
    // Guards the list, since a transfer can raise a box from its own thread while the test reads
    // the texts.
    QMutex lock;
    Boxes()
    {
        CustomMessageBox::setAnswerer([this](const CustomMessageBox::Asked &box) {
            QMutexLocker locker(&lock);
            asked.append(box);
            return QMessageBox::Yes;
        });
    }
    // The answerer captures this object, so it has to be taken out before the object goes.
    ~Boxes() { CustomMessageBox::setAnswerer({}); }
    QStringList texts()
    {
        QMutexLocker locker(&lock);
        QStringList found;
        for (const CustomMessageBox::Asked &box : asked)
            found.append(box.title + "/" + box.text);
        return found;
    }
};
}

// The keycap skin panel of the keypad models: its slots, the style command, the key image headers,
// the sending order and the transfer runs to a recording device.
class TestSkinTransfer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_builtIn;
    QString m_keycap;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("convert").isEmpty())
            QFAIL("This test needs ImageMagick (scripts/install-deps.sh --tests installs it)");
        // Must come before the first view is built, since the views get their model-specific
        // widgets through these makers.
        DeviceWidgetMakers::registerAll();
        const QStringList colours{"red", "green", "blue", "yellow", "purple"};
        // Every style has a colour of its own. The folder name counts from 1 and the colour list
        // from 0, so style 1 is red.
        for (int style = 1; style <= 5; ++style)
            QVERIFY(KeycapFixture::makeStyle(m_builtIn.filePath(QStringLiteral("gorvat-style%1").arg(style)), colours.at(style - 1)));
        OVSKinTransferWidget::setBuiltInSkinFolder(m_builtIn.path());
        // Very short pauses keep the transfers quick. The setting is static, so it holds for every
        // panel until it is changed again.
        OVSKinTransferWidget::setPacing({1, 1, 10});
        m_keycap = TestEnvironment::instance().appData() + "/keycap";
    }

    void init()
    {
        // Settings and downloaded skins are removed before every test, so each begins like a fresh
        // installation.
        QFile::remove(TestEnvironment::instance().appData() + "/skin.plist");
        QDir(m_keycap).removeRecursively();
    }

    void comparatorOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        // Numbers are compared as numbers, which puts 1_2 before 1_10 and 2 before 10. A plain
        // text order would reverse both.
        QTest::newRow("numbers, then the text") << QStringList{"0.png", "0_0.png", "1_2.png", "1_10.png", "2.png", "10.png"};
        QTest::newRow("equal numbers: text") << QStringList{"a5.png", "b5.png"};
        // Both names hold the number 7, so the text decides, and "0" sorts before "7".
        QTest::newRow("07 before 7") << QStringList{"07.png", "7.png"};
        // The value is beyond 2147483647. Read as 0, it sorts before 1.
        QTest::newRow("too large for an int counts as 0") << QStringList{"99999999999.png", "1.png"};
    }
    void comparatorOrder()
    {
        QFETCH(QStringList, names);
        QList<QFileInfo> files;
        // The names go in backwards, so the sort has to do real work to reach the expected order.
        for (auto it = names.crbegin(); it != names.crend(); ++it)
            files.append(QFileInfo("/somewhere/" + *it));
        std::sort(files.begin(), files.end(), myCompareFileNames);
        QStringList sorted;
        for (const QFileInfo &file : files)
            sorted.append(file.fileName());
        QCOMPARE(sorted, names);
    }

    // A fresh installation lists the five built-in styles; a slot's skin gives its manifest name in
    // the interface language, unless it has none or its folder is not a plain name in the keycap folder.
    void slotsFromTheSettingsFile()
    {
        RecordingFactory factory;
        {
            // The inner scope ends this view before the settings file is edited below, so the next
            // view reads the changed file.
            GorvatView fresh(factory, "SN-FRESH", 170);
            QCOMPARE(fresh.panel->styleList()->count(), 5);
            for (int slot = 0; slot < 5; ++slot)
                QCOMPARE(fresh.panel->styleList()->itemText(slot), QStringLiteral("Style_%1").arg(slot + 1));
            QVERIFY(QFile::exists(TestEnvironment::instance().appData() + "/skin.plist"));
        }
        const auto writeManifest = [this](const QString &folder, const QJsonObject &manifest) {
            QDir().mkpath(m_keycap + "/" + folder);
            QFile file(m_keycap + "/" + folder + "/MANIFEST.json");
            return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(manifest).toJson()) > 0;
        };
        QVERIFY(writeManifest("named", {{"lang", QJsonObject{{"zh_name", "A"}, {"en_name", "B"}}}}));
        QVERIFY(writeManifest("nameless", {{"title", "x"}}));
        // The manifest really exists outside the keycap folder, so slot 3 is refused for its
        // folder name and not for a missing file.
        QVERIFY(writeManifest("../outside", {{"lang", QJsonObject{{"zh_name", "Out"}}}}));
        {
            QSettings settings(TestEnvironment::instance().appData() + "/skin.plist", QSettings::IniFormat);
            settings.setValue("Gorvat/diyStyle_1", "named");
            settings.setValue("Gorvat/diyStyle_2", "nameless");
            settings.setValue("Gorvat/diyStyle_3", "../outside");
            settings.setValue("Gorvat/diyStyle_4", "gone");
        }
        GorvatView view(factory, "SN-NAMED", 170);
        // The expected name follows the language the program is set to, so the test passes in
        // either.
        const bool english = Utilities::getLanguageString("Verrow") == QLatin1String("en");
        QCOMPARE(view.panel->styleList()->itemText(1), english ? QStringLiteral("B") : QStringLiteral("A"));
        QCOMPARE(view.panel->slotFolder(1), QStringLiteral("named"));
        // Slot 2 has a folder and a manifest but no name, slot 3 points outside and slot 4 to
        // nothing. All three fall back to the default name and report no folder.
        for (int slot : {2, 3, 4}) {
            QCOMPARE(view.panel->styleList()->itemText(slot), QStringLiteral("Style_%1").arg(slot + 1));
            QCOMPARE(view.panel->slotFolder(slot), QString());
        }
    }

    // A selection in a picture mode shows the slot's preview and sends the style command; in key
    // mode nothing changes.
    void selectionSendsTheStyle()
    {
        RecordingFactory factory;
        GorvatView view(factory, "SN-SELECT", 204);
        QComboBox *styles = view.panel->styleList();
        styles->setCurrentIndex(3);
        // setCurrentIndex doesn't emit activated, which Qt sends only for a choice made by the
        // user, so the test emits it itself.
        emit styles->activated(3);
        QCOMPARE(view.records().size(), 1);
        QCOMPARE(view.records().first().type, int(ImageStruct::Command));
        QCOMPARE(view.records().first().payload, QByteArray::fromHex("4D5F5604"));
        QCOMPARE(view.records().first().location, 4);
        auto *picture = view.view->findChild<QLabel *>("SkinPicture");
        // Images of different pixel formats never compare equal, so the expected one is first
        // converted to the format shown.
        QCOMPARE(picture->pixmap().toImage(), QImage(":/images/Gorvat_vediv-dig/vediv4.png").convertToFormat(picture->pixmap().toImage().format()));
        QCOMPARE(QSettings(view.panel->skinSettingsPath(), QSettings::IniFormat).value("ttcomboBox").toInt(), 3);

        view.view->changeDisplayMode(170, 255);
        view.backend->clear();
        styles->setCurrentIndex(1);
        emit styles->activated(1);
        QVERIFY(view.records().isEmpty());
        // The stored choice is still 3 although the list now stands at 1: key mode saves nothing.
        QCOMPARE(QSettings(view.panel->skinSettingsPath(), QSettings::IniFormat).value("ttcomboBox").toInt(), 3);
    }

    // Bytes 12 to 15 of the "LOG" header: kind, style, half, position; the PNG follows.
    void keyImageHeader_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("numberPad");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        // Positions count from 1, so key 17 is position 18, written 0x12, and the last one in half
        // 0.
        QTest::newRow("number-pad key 17") << 17 << true << 0x11 << QByteArray::fromHex("11030012");
        // Key 18 starts the second half: half 1, position 18 - 18 + 1 = 1.
        QTest::newRow("number-pad key 18") << 18 << true << 0x11 << QByteArray::fromHex("11030101");
        // The calculator layout splits earlier: position 0x0F is 15, which fits halves of 15 keys,
        // as 29 - 15 + 1 = 15.
        QTest::newRow("calculator key 29") << 29 << false << 0xFF << QByteArray::fromHex("FF03010F");
    }
    void keyImageHeader()
    {
        QFETCH(int, key);
        QFETCH(bool, numberPad);
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        RecordingFactory factory;
        GorvatView view(factory, "SN-HEADER", 187);
        // The style argument is the slot counted from 0, so 2 appears as 3 in the header byte and
        // in the location.
        view.panel->sendBytesToDevice(m_builtIn.filePath("gorvat-style1/5.png"), key, numberPad, 2, QByteArray(1, char(kind)));
        const QList<ImageStruct> records = view.records();
        QCOMPARE(records.size(), 2);
        QVERIFY(isHeader(records.at(0)));
        QCOMPARE(records.at(0).payload.mid(12, 4), bytes);
        QCOMPARE(records.at(0).location, 3);
        const QByteArray png = records.at(1).payload;
        QVERIFY(png.startsWith("\x89PNG"));
        const QByteArray length = records.at(0).payload.mid(8, 4);
        // Bytes 8 to 11 hold the length of the PNG, most significant byte first. Going through
        // quint8 keeps values above 127 from turning negative.
        QCOMPARE(quint32(quint8(length[0])) << 24 | quint32(quint8(length[1])) << 16 | quint32(quint8(length[2])) << 8
                     | quint32(quint8(length[3])),
                 quint32(png.size()));
        // The rest is zero padding: 16 bytes of fields and 1008 zeros make up the 1024.
        QCOMPARE(records.at(0).payload.mid(16), QByteArray(1008, '\0'));
    }

    // The keyboard set's positions skip those its file names leave out, whatever the folder is called.
    void keyboardPositions_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain folder") << "plain";
        // The folder name looks like a numbered image name, so a position read from the whole path
        // instead of the file name would come out wrong.
        QTest::newRow("folder named x_2") << "x_2";
    }
    void keyboardPositions()
    {
        QFETCH(QString, folder);
        QTemporaryDir root;
        const QString keyboard = root.filePath(folder + "/keyboard");
        QVERIFY(KeycapFixture::makeImages(keyboard, KeycapFixture::keyboardNames(), "gray"));
        QFileInfoList files = QDir(keyboard).entryInfoList(QDir::Files);
        // The index in this sorted list is the key number passed on, so the order decides which
        // position each image gets.
        std::sort(files.begin(), files.end(), myCompareFileNames);
        RecordingFactory factory;
        GorvatView view(factory, "SN-KEYBOARD", 187);
        view.panel->resetSendBytesToDeviceArgs();
        for (int key = 0; key < files.size(); ++key)
            view.panel->sendBytesToDevice(files.at(key).filePath(), key, true, 0, QByteArray(1, char(0x1F)));
        QList<int> halves;
        QList<int> positions;
        for (const ImageStruct &record : view.records()) {
            if (isHeader(record)) {
                halves.append(record.payload.at(14));
                positions.append(record.payload.at(15));
            }
        }
        // Positions 3 and 8 are left out, which leaves 11 for each half and 22 images in all.
        const QList<int> half{1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13};
        QCOMPARE(positions, half + half);
        QCOMPARE(halves, QList<int>(11, 0) + QList<int>(11, 1));
    }

    // The re-send of slot 4 in the number-pad mode: style 1 is shown first, the 58 images of style 5
    // follow as header and PNG pairs, and style 5 is shown again; the controls are off meanwhile.
    void resendOfSlotFour()
    {
        RecordingFactory factory;
        GorvatView view(factory, "SN-RESEND", 187);
        // Slower than the usual pacing, so that the disabled controls can be observed before the
        // run is over.
        OVSKinTransferWidget::setPacing({5, 5, 10});
        Boxes boxes;
        view.panel->styleList()->setCurrentIndex(4);
        view.panel->onTransButttonCallback();
        // The call returns before the run ends, so both the start and the end have to be waited
        // for.
        QTRY_VERIFY(!view.panel->styleList()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!view.panel->isRunning(), 20000);
        OVSKinTransferWidget::setPacing({1, 1, 10});
        QTRY_VERIFY(view.panel->styleList()->isEnabled());
        const QList<ImageStruct> records = view.records();
        // One style command, 116 records for 58 pairs and one more style command make 118.
        QCOMPARE(records.size(), 1 + 58 * 2 + 1);
        QCOMPARE(records.first().payload, styleCommand(1));
        QCOMPARE(records.last().payload, styleCommand(5));
        for (int image = 0; image < 58; ++image) {
            const ImageStruct header = records.at(1 + image * 2);
            QVERIFY(isHeader(header));
            // The first 36 images are the key images, the remaining 22 the keyboard set, told
            // apart by the kind byte.
            QCOMPARE(int(quint8(header.payload.at(12))), image < 36 ? 0x11 : 0x1F);
            QCOMPARE(int(header.payload.at(13)), 5);
            QVERIFY(records.at(2 + image * 2).payload.startsWith("\x89PNG"));
        }
        // Only the question was asked: a run that succeeds ends without a box.
        QCOMPARE(boxes.texts(), QStringList{"提示/是否重新上传"});
        QCOMPARE(view.panel->styleList()->currentIndex(), 4);
    }

    // A device unplugged before the confirmation: only the not-connected box, nothing selected or sent.
    void resendOfAClosedDevice()
    {
        RecordingFactory factory;
        GorvatView view(factory, "SN-UNPLUGGED", 187);
        view.device->close();
        Boxes boxes;
        view.panel->onTransButttonCallback();
        // Two boxes are expected: the question whether to send again, answered with Yes, and then
        // the refusal.
        QTRY_COMPARE(boxes.texts().size(), 2);
        QCOMPARE(boxes.texts().last(), QStringLiteral("提示/当前设备未连接"));
        QTRY_VERIFY(!view.panel->isRunning());
        QVERIFY(view.records().isEmpty());
        QCOMPARE(view.panel->styleList()->currentIndex(), 0);
    }

    // One run per panel: a second re-send is not even asked while the first runs; a device closed
    // meanwhile stops the run before its next image.
    void oneRunPerPanelAndAClosedDeviceStopsIt()
    {
        RecordingFactory factory;
        GorvatView view(factory, "SN-CLOSE", 204);
        // Long pauses keep the run going while the test asks for a second one and closes the
        // device.
        OVSKinTransferWidget::setPacing({20, 20, 10});
        Boxes boxes;
        view.panel->onTransButttonCallback();
        // Four records mean the style command, one full pair and the next header, so the run is
        // well among its images.
        QTRY_VERIFY(view.records().size() >= 4);
        view.panel->onTransButttonCallback();
        view.device->close();
        QTRY_VERIFY_WITH_TIMEOUT(!view.panel->isRunning(), 10000);
        OVSKinTransferWidget::setPacing({1, 1, 10});
        // The two boxes are the first question and the failure. A question from the second request
        // would make three.
        QTRY_COMPARE(boxes.texts().size(), 2);
        QCOMPARE(boxes.texts().last(), QStringLiteral("传输失败/下载内容出现错误，请稍后重试"));
        int headers = 0;
        for (const ImageStruct &record : view.records())
            headers += isHeader(record) ? 1 : 0;
        // A complete run in this mode has 30 images, so fewer headers show that it broke off.
        QVERIFY2(headers < 30, qPrintable(QString::number(headers)));
    }

    // The view going while its panel's run sends: the run stops and ends before anything of the
    // view or its device goes, and no box follows it.
    void viewDestroyedMidRunStopsIt()
    {
        RecordingFactory factory;
        auto gorvat = std::make_unique<GorvatView>(factory, "SN-GONE", 204);
        OVSKinTransferWidget::setPacing({0, 1, 10});
        Boxes boxes;
        // The QPointer turns null when the back end is destroyed, which keeps the polling
        // condition from touching a dead object.
        const QPointer<RecordingDeviceBackend> backend = gorvat->backend;
        gorvat->panel->onTransButttonCallback();
        QTRY_VERIFY(backend && backend->records().size() >= 4);
        // Destroys the view on the test's thread while the run is still sending.
        gorvat.reset();
        // Once the pool is idle no task is left that could still raise a box, so the list below is
        // final.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        OVSKinTransferWidget::setPacing({1, 1, 10});
        QCOMPARE(boxes.texts(), QStringList{"提示/是否重新上传"});
    }

    // Two panels on two threads share the transfer lock: no record of one falls between the header
    // and the PNG of the other.
    void twoPanelsNeverSplitAPair()
    {
        RecordingFactory factory;
        GorvatView first(factory, "SN-ONE", 204);
        GorvatView second(factory, "SN-TWO", 204);
        QMutex lock;
        QList<QPair<int, ImageStruct>> order;
        for (auto [index, backend] : {std::pair{1, first.backend}, std::pair{2, second.backend}}) {
            // The index is captured by value, because the loop variable is gone by the time the
            // signal arrives.
            connect(backend, &RecordingDeviceBackend::submitted, this, [&, index = index](const QList<ImageStruct> &records) {
                // The direct connection runs this on the sending thread at once, which keeps the
                // true order of both panels but makes the mutex necessary.
                QMutexLocker locker(&lock);
                for (const ImageStruct &record : records) {
                    if (record.type == ImageStruct::Command)
                        order.append({index, record});
                }
            }, Qt::DirectConnection);
        }
        Boxes boxes;
        first.panel->onTransButttonCallback();
        second.panel->onTransButttonCallback();
        QTRY_VERIFY_WITH_TIMEOUT(!first.panel->isRunning() && !second.panel->isRunning(), 20000);
        QMutexLocker locker(&lock);
        int pairs = 0;
        for (int i = 0; i < order.size(); ++i) {
            // Style commands and PNGs are passed over. They may fall between pairs, just not
            // inside one.
            if (!isHeader(order.at(i).second))
                continue;
            QVERIFY(i + 1 < order.size());
            // The record after a header has to come from the same panel and be its PNG.
            QCOMPARE(order.at(i + 1).first, order.at(i).first);
            QVERIFY(order.at(i + 1).second.payload.startsWith("\x89PNG"));
            ++pairs;
        }
        // Each panel sends 30 images in this mode, so two complete runs give 60 pairs.
        QCOMPARE(pairs, 60);
    }

    // A downloaded skin: a folder name that leaves the keycap folder, a missing keyboard folder and a
    // short folder are refused with their error; nothing is sent for the first and the last.
    void downloadedSkinRefusals_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("headers");
        QTest::newRow("../x") << "../x" << "传输失败/文件夹不存在" << 0;
        // All 36 key images go out before the missing keyboard folder is noticed, hence 36
        // headers.
        QTest::newRow("no keyboard folder") << "nokeyboard" << "传输失败/文件夹不存在" << 36;
        // The number of files is checked before the first image, so a short folder sends nothing.
        QTest::newRow("40 files") << "short" << "传输失败/下载内容出现错误，请稍后重试" << 0;
    }
    void downloadedSkinRefusals()
    {
        QFETCH(QString, folder);
        QFETCH(QString, error);
        QFETCH(int, headers);
        // The folder outside holds a complete skin with its keyboard set, so only its name can be
        // the reason for the refusal.
        QVERIFY(KeycapFixture::makeImages(m_keycap + "/../x/Keycap Skin", KeycapFixture::keyImageNames(), "red"));
        QVERIFY(KeycapFixture::makeImages(m_keycap + "/../x/Keycap Skin/keyboard", KeycapFixture::keyboardNames(), "red"));
        QVERIFY(KeycapFixture::makeImages(m_keycap + "/nokeyboard/Keycap Skin", KeycapFixture::keyImageNames(), "red"));
        QVERIFY(KeycapFixture::makeImages(m_keycap + "/short/Keycap Skin", KeycapFixture::keyImageNames().mid(0, 40), "red"));
        RecordingFactory factory;
        GorvatView view(factory, "SN-PACK", 187);
        Boxes boxes;
        QVERIFY(!view.panel->gorvatOrlendaTransferBtnCallback(folder, 1));
        // The box may appear only after the call has returned, so it is waited for.
        QTRY_COMPARE(boxes.texts(), QStringList{error});
        int sent = 0;
        for (const ImageStruct &record : view.records())
            sent += isHeader(record) ? 1 : 0;
        QCOMPARE(sent, headers);
        // This folder lies beside the keycap folder, where the clean-up before each test doesn't
        // reach.
        QDir(m_keycap + "/../x").removeRecursively();
    }
};

ORVANE_TEST_MAIN(TestSkinTransfer)
#include "tst_skintransfer.moc"
