/*
 * Drives the screensaver media of one device family from its two entry points, a list with four
 * rows and an upload window. Files are chosen through a scripted file picker or written straight
 * to the settings, and the tests then press the row buttons or call the window. What reaches the
 * device is read from a recording back end, in the order it was handed over where that matters.
 * Boxes are answered automatically and their texts compared. The settings section is emptied
 * before each test, so rows begin empty unless the test fills them.
 */
#include "configfile.h"
#include "languageutilities.h"
#include "mediafixture.h"
#include "mediaprobe.h"
#include "ovcoreconfiguration.h"
#include "ovdasvinscreensaverupdatewindow.h"
#include "ovgiforpicturelabel.h"
#include "ovuploaddialog.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// What the device was handed, in order: records by type and location, steps by name.
struct HandOvers : QObject
{
    // Steps and records go into one list, so a test can check that a step came before a record,
    // which two separate lists could not show.
    QStringList seen;
    QList<ImageStruct> records;
    explicit HandOvers(RecordingDeviceBackend *backend)
    {
        // Passing this as the context ends both connections when the object is destroyed, so the
        // lambdas cannot touch a dead list.
        connect(backend, &RecordingDeviceBackend::submitted, this, [this](const QList<ImageStruct> &handed) {
            for (const ImageStruct &record : handed) {
                // A record of type 2 at location 1 is noted as "record 2 1".
                seen.append(QString("record %1 %2").arg(record.type).arg(record.location));
                records.append(record);
            }
        });
        connect(backend, &RecordingDeviceBackend::stepped, this,
                [this](OVDeviceStep step, int, const QByteArray &) { seen.append("step " + OVDeviceBackend::stepName(step)); });
    }
};

QString picture(const QTemporaryDir &folder, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    // The red corner makes a half turn visible: in a picture of one colour it would change
    // nothing.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    const QString path = folder.filePath(name);
    // The suffix of the name selects the file format, so the same helper writes PNG and JPEG
    // files.
    return image.save(path) ? path : QString();
}

QPushButton *rowButton(OVGifOrPictureLabel &list, int row, int which)
{
    // The buttons are found by their order inside the row's widget, 0 for Load and 1 for Up/Del.
    // Adding a button ahead of them would break every test that uses this helper.
    auto *rows = list.findChild<QListWidget *>();
    return rows->itemWidget(rows->item(row))->findChildren<QPushButton *>().at(which);
}

void load(OVGifOrPictureLabel &list, int row) { rowButton(list, row, 0)->click(); }
void upOrDelete(OVGifOrPictureLabel &list, int row) { rowButton(list, row, 1)->click(); }

QString stored(int row)
{
    QByteArray value;
    // An outside tool reads the file, so the check covers what is really on disk and not just
    // values the program holds in memory. A key that isn't there ends up as an empty string.
    MediaProbe::run("crudini", {"--get", Utilities::getOrvaneConfigFilePath(), "screensaver", QString::number(row)}, &value);
    return QString::fromUtf8(value).trimmed();
}
}

// The PLENVAR family's screensaver media: the list of four locations beside the keys and the
// upload window, both sending through the same flow.
class TestScreensaverMedia : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        const QString missing = MediaProbe::missingTool({"ffprobe", "ffmpeg", "crudini"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
    }

    // Runs before each test function. Without it a row filled by one test would still be filled in
    // the next list that is made.
    void init() { ConfigFile::remove("screensaver"); }

    // Files chosen for the rows stay across a restart; a picture must measure 320 × 480, an animation
    // goes to row 0 as it is.
    void chosenFilesAreRemembered()
    {
        RecordedDevice dasvin("Dasvin");
        AnsweredBoxes boxes;
        ChosenFiles chosen;
        const QString tall = picture(m_folder, "tall.png", QSize(320, 480));
        const QString wide = picture(m_folder, "wide.jpg", QSize(480, 320));
        const QString movie = m_folder.filePath("clip.mp4");
        // At 640 × 360 the clip is far from 320 × 480. Row 0 takes it all the same, since the size
        // rule is for pictures.
        QVERIFY(MediaProbe::makeMp4(movie, QSize(640, 360), 2, false));
        {
            OVGifOrPictureLabel list(nullptr, &dasvin.device);
            // Files are handed out in the order of the calls below: tall to row 1, wide to row 3,
            // the clip to row 0.
            chosen.files = {tall, wide, movie};
            upOrDelete(list, 1);
            upOrDelete(list, 3);
            upOrDelete(list, 0);
            QCOMPARE(boxes.texts(), QStringList{QString::fromUtf8("请确保图像分辨率为320*480！")});
            // The filter depends on the row: rows for stills offer picture files, row 0 offers GIF
            // and MP4.
            QCOMPARE(chosen.filters.first(), QString::fromUtf8("图像 (*.jpg *.jpeg *.png )"));
            QCOMPARE(chosen.filters.last(), QString::fromUtf8("图像 (*.gif *.mp4)"));
        }
        QCOMPARE(stored(1), tall);
        // A refused file must not be stored, so row 3 stays empty after a restart too.
        QCOMPARE(stored(3), QString());
        QCOMPARE(stored(0), movie);
        // The folder of the last chosen file is kept as well, with native separators and one at
        // the end.
        QCOMPARE(Utilities::getOpenFilePath(), QDir::toNativeSeparators(QFileInfo(movie).absolutePath() + "/"));
        // A new list stands in for a restart: the first one is gone, so its paths can only come
        // from the settings.
        OVGifOrPictureLabel restarted(nullptr, &dasvin.device);
        QCOMPARE(restarted.pathOf(1), tall);
        QCOMPARE(restarted.pathOf(0), movie);
        QCOMPARE(restarted.pathOf(2), QString());
    }

    // Up/Del on a filled row asks first; yes forgets the file (which stays on disk), no keeps it.
    void forgettingAFileAsksFirst()
    {
        RecordedDevice dasvin("Dasvin");
        AnsweredBoxes boxes;
        const QString tall = picture(m_folder, "kept.png", QSize(320, 480));
        // Written before the list is made, because the list takes its rows from the settings when
        // it is constructed.
        ConfigFile::setValue("screensaver/2", tall);
        OVGifOrPictureLabel list(nullptr, &dasvin.device);
        boxes.answer = QMessageBox::No;
        upOrDelete(list, 2);
        QCOMPARE(list.pathOf(2), tall);
        boxes.answer = QMessageBox::Yes;
        upOrDelete(list, 2);
        QCOMPARE(list.pathOf(2), QString());
        QCOMPARE(stored(2), QString());
        QVERIFY(QFile::exists(tall));
        // Both answers cost one question each, and neither No nor Yes leads to a further box.
        QCOMPARE(boxes.asked.size(), 2);
        QCOMPARE(boxes.asked.first().kind, CustomMessageBox::Kind::Question);
    }

    // Load wakes the device and sends the picture as a JPEG turned both ways, at the row's location.
    void loadSendsTheStillPicture()
    {
        RecordedDevice dasvin("Dasvin");
        AnsweredBoxes boxes;
        HandOvers handed(dasvin.backend);
        ConfigFile::setValue("screensaver/1", picture(m_folder, "still.png", QSize(320, 480)));
        OVGifOrPictureLabel list(nullptr, &dasvin.device);
        load(list, 1);
        // The wake step has to come before the picture, and the closing record has to be last.
        QCOMPARE(handed.seen, (QStringList{"step DIS", "record 2 1", "record 15 0"}));
        const ImageStruct still = handed.records.first();
        QVERIFY(still.flag);
        const QImage sent = QImage::fromData(still.payload, "JPG");
        QCOMPARE(sent.size(), QSize(320, 480));
        // A half turn moves (x, y) to (319 - x, 479 - y), so the block covers x 300 to 319 and y
        // 460 to 479, and the sample lies inside it.
        QVERIFY(qRed(sent.pixel(314, 474)) > 200); // the red top-left corner went to the bottom right
        QCOMPARE(handed.records.last().payload, dasvin.device.getTrailingRecord().payload);
        // The dialog stays open after the transfer until it is closed, so the test closes it
        // itself.
        QVERIFY(list.uploadDialog()->isVisible());
        list.uploadDialog()->close();
        QVERIFY(boxes.asked.isEmpty());
    }

    // An MP4 becomes a 320 × 480 motion-JPEG video, sent about two seconds after its announcement.
    void loadSendsTheVideoOfAnMp4()
    {
        RecordedDevice dasvin("Dasvin");
        AnsweredBoxes boxes;
        HandOvers handed(dasvin.backend);
        const QString movie = m_folder.filePath("row0.mp4");
        QVERIFY(MediaProbe::makeMp4(movie, QSize(640, 360), 1, true));
        ConfigFile::setValue("screensaver/0", movie);
        OVGifOrPictureLabel list(nullptr, &dasvin.device);
        QElapsedTimer clock;
        clock.start();
        load(list, 0);
        // When the click returns only the announcement has been handed over. No wake step comes
        // before it, unlike with a still picture.
        QCOMPARE(handed.seen, QStringList{"record 15 0"});
        QCOMPARE(handed.records.first().payload, QByteArray("M_V\xAA", 4));
        QTRY_COMPARE_WITH_TIMEOUT(handed.seen.size(), 2, 10000);
        // The limit leaves 5 % below two seconds, as a coarse Qt timer may fire that much early:
        // 2000 - 100 = 1900.
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(list.uploadDialog()->isVisible());
        const ImageStruct video = handed.records.last();
        QCOMPARE(video.type, int(ImageStruct::Video));
        QCOMPARE(video.limits, (std::array<int, 8>{3000, 20000, 300000, 20000, 163840, 20000, 5000, 3000}));
        const MediaProbe::Video probed = MediaProbe::probeBytes(video.payload);
        QCOMPARE(probed.codec, QString("mjpeg"));
        QCOMPARE(probed.size, QSize(320, 480));
        // The result holds the picture stream alone, without a sound track.
        QCOMPARE(probed.streams, 1);
        list.uploadDialog()->close();
        QVERIFY(boxes.asked.isEmpty());
    }

    // What Load cannot send is told, and nothing goes to the device.
    void loadRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty row") << QString() << QString::fromUtf8("无法选中空文件");
        // The path is stored in the settings but no file is written, as if it had been deleted
        // after it was chosen.
        QTest::newRow("file gone") << "gone.png" << QString::fromUtf8("文件不存在！");
        // Choosing such a picture would have been refused. Storing its path directly shows that
        // the size is checked again at Load.
        QTest::newRow("picture changed size") << "changed.png" << QString::fromUtf8("请确保图像分辨率为320*480！");
        QTest::newRow("MP4 that is no video") << "broken.mp4" << "Video wrong, video is empty";
    }
    void loadRefusals()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        RecordedDevice dasvin("Dasvin");
        AnsweredBoxes boxes;
        if (!file.isEmpty()) {
            const QString path = m_folder.filePath(file);
            ConfigFile::setValue("screensaver/1", path);
            if (file == "changed.png")
                picture(m_folder, file, QSize(480, 320));
            if (file == "broken.mp4") {
                QFile broken(path);
                QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no video") > 0);
            }
        }
        OVGifOrPictureLabel list(nullptr, &dasvin.device);
        load(list, 1);
        QVERIFY(dasvin.backend->records().isEmpty());
        // No step either: the file is checked before the device is woken.
        QVERIFY(dasvin.backend->steps().isEmpty());
        QCOMPARE(boxes.asked.size(), 1);
        // Only the start of the text is compared, so a message may carry more detail after it.
        QVERIFY2(boxes.asked.first().text.startsWith(text), qPrintable(boxes.asked.first().text));
    }

    // The window sends what its path field and location list say, through the same flow.
    void windowRefusals_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty path") << "Dasvin" << QString() << QString::fromUtf8("请输入需要更新的屏保路径");
        QTest::newRow("321 × 480") << "Dasvin" << "wider.png" << QString::fromUtf8("请确保图像分辨率为320*480！");
        QTest::newRow("unreadable GIF") << "Dasvin" << "text.gif" << "No frames extracted from the GIF.";
        // The picture has the right size here, so the refusal is down to the model alone.
        QTest::newRow("another family") << "VizezoV3" << "tall.png" << QString::fromUtf8("请确保设备已连接！");
    }
    void windowRefusals()
    {
        QFETCH(QString, model);
        QFETCH(QString, file);
        QFETCH(QString, text);
        RecordedDevice device(model);
        AnsweredBoxes boxes;
        picture(m_folder, "wider.png", QSize(321, 480));
        picture(m_folder, "tall.png", QSize(320, 480));
        QFile gif(m_folder.filePath("text.gif"));
        QVERIFY(gif.open(QIODevice::WriteOnly) && gif.write("not a picture") > 0);
        gif.close();
        OVDasvinScreensaverUpdateWindow window;
        window.setCurrentDevice(&device.device);
        window.show();
        // A refusal is reported to the caller as false as well as to the user in a box.
        QVERIFY(!window.startUpload(file.isEmpty() ? file : m_folder.filePath(file), 1));
        QVERIFY(device.backend->records().isEmpty());
        QCOMPARE(boxes.texts(), QStringList{text});
    }

    void windowSendsToTheChosenLocation()
    {
        RecordedDevice dasvin("Dasvin");
        AnsweredBoxes boxes;
        ChosenFiles chosen;
        OVDasvinScreensaverUpdateWindow window;
        window.setCurrentDevice(&dasvin.device);
        window.show();
        window.findChild<QComboBox *>()->setCurrentIndex(0);
        // No file has been queued yet, so this first call serves to record the filter offered for
        // location 0.
        window.selectScreensaver();
        window.findChild<QComboBox *>()->setCurrentIndex(3);
        chosen.files = {picture(m_folder, "fourth.png", QSize(320, 480))};
        window.selectScreensaver();
        QCOMPARE(chosen.filters, (QStringList{QString::fromUtf8("图像 ( *.gif )"), QString::fromUtf8("图像 ( *.jpg *.jpeg *.png )")}));
        window.ClickStartUpload();
        const QList<ImageStruct> stills = dasvin.records(ImageStruct::StillPicture);
        QCOMPARE(stills.size(), 1);
        // The location is the combo box index itself, counted from 0. The screensaver window of
        // the other models sends index plus one instead.
        QCOMPARE(stills.first().location, 3);
        window.uploadDialog()->close();
    }

    // In English the list's refusals say what to do: Load on an empty row names the button that
    // fills it, and a 1280 x 720 picture is told the size to give it; the row stays empty.
    void refusalsSayWhatToDo()
    {
        LanguageUtilities *language = LanguageUtilities::instance();
        language->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        // The language is shared by the whole program, so it is set before the list builds its
        // texts and put back at the end.
        language->setLanguageString("en");
        RecordedDevice dasvin("Dasvin");
        AnsweredBoxes boxes;
        ChosenFiles chosen;
        chosen.files = {picture(m_folder, "wide-screen.png", QSize(1280, 720))};
        {
            OVGifOrPictureLabel list(nullptr, &dasvin.device);
            load(list, 2);
            upOrDelete(list, 2);
            QCOMPARE(boxes.asked.size(), 2);
            // The label is read from the button itself, so the test still holds when the button is
            // renamed, as long as the message follows.
            const QString fill = rowButton(list, 2, 1)->text();
            QVERIFY2(boxes.asked.at(0).text.contains(fill), qPrintable(boxes.asked.at(0).text + " / " + fill));
            QVERIFY2(boxes.asked.at(1).text.contains("320*480") && boxes.asked.at(1).text.contains("scale or crop"),
                     qPrintable(boxes.asked.at(1).text));
            QCOMPARE(list.pathOf(2), QString());
        }
        QVERIFY(dasvin.backend->records().isEmpty());
        // The other tests compare Chinese texts, so the language must not stay English.
        language->setLanguageString("zh_CN");
    }
};

ORVANE_TEST_MAIN(TestScreensaverMedia)
#include "tst_screensavermedia.moc"
