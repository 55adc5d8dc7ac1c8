/*
 * Checks the upload of a profile to a device that keeps its own settings, and the dialog that
 * reports on it. The canvas turns the stored main profile, its child folder and the stored address
 * into a list of records, announces their number and hands them to the device. This depends on
 * state set up beforehand: the remembered device and serial number, the main profile's path, the
 * address and the view currently shown. Some tests skip the canvas and pass records straight to
 * insertSettings, to bring the dialog to its failed, refused and two-stage endings.
 */
#include "languageutilities.h"
#include "modelsupport.h"
#include "ovactioncanvaswidget.h"
#include "ovdeviceaddress.h"
#include "ovdevicedisplaywidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovuploaddialog.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "recordingfactory.h"
#include "settingsuploadwiring.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

// The settings upload of the model that keeps its configuration, as its recording device receives it.

namespace {
constexpr int pelkonVid = 0x483, pelkonPid = 0x5751; // Orvane[Pelkon]
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
// Serves both as the name for looking up views and devices and as the key for stored settings, so
// it must be the same string in all these calls.
const QString pelkon = QStringLiteral("Orvane[Pelkon]");

// Builds one manifest action. The id and the name are derived from the uuid:
// "com.verrow.orvane.hotkey" gets the name "hotkey" and the id "com.verrow.orvane.hotkey-id".
// Actions made from the same uuid therefore share their id, as the three keys of the child profile
// do.
QJsonObject action(const QString &uuid, const QJsonObject &settings = {})
{
    return QJsonObject{{"ActionID", uuid + "-id"},
                       {"Name", uuid.section('.', -1)},
                       {"Settings", settings},
                       {"State", 0},
                       {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", "T"}}}},
                       {"UUID", uuid}};
}

// Puts a profile together in memory. The manifest path is filled in but no file is written;
// actions maps key positions such as "1,0" to action objects.
ProfileData profile(const QString &name, const QString &path, const QJsonObject &actions)
{
    ProfileData data;
    data.profileName = name;
    data.profilePath = path;
    data.manifestPath = path + "/manifest.json";
    data.manifest = QJsonDocument(QJsonObject{{"Actions", actions}});
    return data;
}

// Finds the backend by serial number and passes over those that are deleted or closed, so a closed
// earlier connection with the same number is not picked. Without a match the list is empty.
QList<ImageStruct> recordsOf(const RecordingFactory &factory, const QString &serial)
{
    for (const QPointer<RecordingDeviceBackend> &backend : factory.backends) {
        if (backend && backend->isOpen() && backend->address().serialNumber == serial)
            return backend->records();
    }
    return {};
}
}

class TestCanvasUpload : public QObject
{
    Q_OBJECT

private:
    // Gives the profiles a folder path of their own for each run; the folder is removed together
    // with the test object.
    QTemporaryDir m_folder;

    // The view chooses a main profile when it is made: the test's is chosen after it.
    void chooseTheMainProfile()
    {
        // The path must equal the one under which initTestCase put the main profile into the
        // store, because that path is what links the device to the profile.
        Utilities::saveDeviceConfig(pelkon, "main", m_folder.path() + "/main", "SN-U", QString());
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        qRegisterMetaType<OVDevice *>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
        // A main profile whose folder key opens a child profile with three keys.
        const QString mainPath = m_folder.path() + "/main";
        // The store is a single shared instance, so the profiles added here serve all the tests
        // that follow.
        OVProfileManager *store = OVProfileManager::instance();
        store->addTemporaryProfileData(profile(
            "main", mainPath,
            QJsonObject{{"1,0", action("com.verrow.orvane.profile.openchild", QJsonObject{{"ProfileUUID", "child"}})}}));
        // The folder key names its target by ProfileUUID "child", and the child profile is stored
        // under profiles/child inside the main profile's path.
        store->addTemporaryProfileData(profile("child", QDir::toNativeSeparators(mainPath + "/profiles/child"),
                                               QJsonObject{{"0,0", action("com.verrow.orvane.hotkey")},
                                                           {"1,0", action("com.verrow.orvane.hotkey")},
                                                           {"2,0", action("com.verrow.orvane.hotkey")}}));
        // The upload goes by the remembered device and serial number as well as by the shown view.
        // The save button test later changes the serial number to its own.
        Utilities::saveCurrentDevice(pelkon);
        Utilities::saveCurrentSerialNumber("SN-U");
    }

    void uploadsTheProfileWithItsFolder()
    {
        // The stored address becomes a record of its own, the fifth one checked below.
        QJsonObject address{{"IP Address", "192.168.1.5"}};
        QVERIFY(OVDeviceAddress::saveDeviceAddress(address));
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(pelkonVid, pelkonPid, "SN-U", -1, -1, 0);
        canvas.setCurrentDisplayWidget(canvas.getDeviceWidget(pelkon, "SN-U"));
        // Lets the drawing of the new view finish before the mark is taken, so its pictures are
        // not mistaken for part of the upload.
        QTest::qWait(100);
        chooseTheMainProfile();
        const qsizetype before = recordsOf(factory, "SN-U").size();
        QSignalSpy progress(&canvas, &OVActionCanvasWidget::sigShowUploadProgressDialog);

        canvas.sendSettingsToDevice();
        // Read without waiting: the records must have reached the device by the time
        // sendSettingsToDevice returns.
        const QList<ImageStruct> sent = recordsOf(factory, "SN-U").mid(before);
        QList<int> types;
        for (const ImageStruct &record : sent)
            types << record.type;
        // One record for the folder key, three for the child's keys, then the address and the
        // finishing command: 4 + 1 + 1 = 6, the number the progress signal must announce.
        QCOMPARE(types, (QList<int>{7, 7, 7, 7, 10, 15}));
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().at(1).toInt(), 6);
        // Folders are numbered from the key that opens them. The main profile is folder 1 and a
        // child is the location of its folder key plus 1, so a folder key at location 2 would put
        // its child's keys into folder 3.
        const int folderKey = sent.at(0).settingsLocation;
        QCOMPARE(sent.at(0).settingsFolder, 1);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(sent.at(i).settingsFolder, folderKey + 1);
        QVERIFY(!QImage::fromData(sent.at(1).payload, "JPG").isNull());
        // The position comes from the key of the action in the manifest, which shows that "0,0" is
        // the first of the child's keys to be sent.
        QCOMPARE(QJsonDocument::fromJson(sent.at(1).json).object().value("Position").toString(), QString("0,0"));
        // Checked on the raw bytes, because a parsed QJsonObject sorts its keys and would hide the
        // order in which they were sent.
        QVERIFY(sent.at(1).json.startsWith(R"({"Name":)"));
        QCOMPARE(sent.at(4).json, QByteArray(R"({"IP Address":"192.168.1.5"})"));
        QCOMPARE(sent.last().payload, canvas.getDevice(pelkon, "SN-U")->getUploadFinishedCommand().payload);
        // The rendering key sent nothing of its own.
        for (const ImageStruct &record : sent)
            QVERIFY(record.type != ImageStruct::KeyImage);
    }

    // The profile panel's save button uploads the profile; the progress dialog shows the record count
    // as its maximum and follows the device to the end.
    void saveButtonUploadsAndTheDialogFollows()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        OVDeviceProfileManageWidget panel;
        OVUploadDialog dialog;
        // Links the three parts: the panel's button starts the upload on the canvas, and the
        // canvas opens the dialog with the number of records.
        SettingsUploadWiring::connect(&panel, &canvas, &dialog);
        canvas.onDeviceConnected(pelkonVid, pelkonPid, "SN-S", -1, -1, 0);
        canvas.setCurrentDisplayWidget(canvas.getDeviceWidget(pelkon, "SN-S"));
        QTest::qWait(100);
        // The remembered serial number must name this device, as initTestCase left SN-U there.
        Utilities::saveCurrentSerialNumber("SN-S");
        QJsonObject address{{"IP Address", "192.168.1.6"}};
        QVERIFY(OVDeviceAddress::saveDeviceAddress(address));
        // Stored after the view is made, for the same reason as in chooseTheMainProfile, but under
        // this device's serial number.
        Utilities::saveDeviceConfig(pelkon, "main", m_folder.path() + "/main", "SN-S", QString());
        const qsizetype before = recordsOf(factory, "SN-S").size();
        auto *save = panel.findChild<QPushButton *>("saveSettings");
        QVERIFY(save);
        QSignalSpy finished(&dialog, &OVUploadDialog::sigUploadFinihed);

        save->click();
        // The same profile gives the same six records, and they are all recorded by the time
        // click() returns.
        QCOMPARE(recordsOf(factory, "SN-S").size() - before, 6);
        QVERIFY(dialog.isVisible());
        auto *bar = dialog.findChild<QProgressBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->maximum(), 6);
        QCOMPARE(bar->value(), 6);
        QCOMPARE(dialog.findChild<QLabel *>()->text(),
                 LanguageUtilities::instance()->getTranslation("UploadSuccessful", QString::fromUtf8("上传成功")));
        // wait() needs an emission that comes after it has started, so the dialog must report its
        // end from the event loop and not during the click. The button's text is compared only
        // after that.
        QVERIFY(finished.wait(1000));
        QCOMPARE(dialog.findChild<QPushButton *>()->text(),
                 LanguageUtilities::instance()->getTranslation("Close", QString::fromUtf8("关闭")));
        QVERIFY(dialog.findChild<QPushButton *>()->isEnabled());
        dialog.close();
    }

    // A device that goes while the dialog waits: the dialog says the upload failed and can be closed.
    void deviceGoneFailsTheUpload()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        OVUploadDialog dialog;
        canvas.onDeviceConnected(pelkonVid, pelkonPid, "SN-F", -1, -1, 0);
        const QPointer<OVDevice> device = canvas.getDevice(pelkon, "SN-F");
        QVERIFY(device);
        // Set up by hand, without the canvas: the dialog follows this device and expects six
        // records, which never come.
        dialog.setCurrentDevice(device);
        dialog.setMaxProgressSize(6);
        dialog.show();
        // Closed before the records are handed over, so the device has no open connection to send
        // them through.
        device->close();
        device->insertSettings({ImageStruct::command("CRT")});
        const QString failed = LanguageUtilities::instance()->getTranslation("FailedToUpload", QString::fromUtf8("上传失败"));
        // Compared by its beginning only, so the label may carry more text after the translated
        // message.
        QTRY_VERIFY(dialog.findChild<QLabel *>()->text().startsWith(failed));
        QCOMPARE(dialog.findChild<QPushButton *>()->text(),
                 LanguageUtilities::instance()->getTranslation("Close", QString::fromUtf8("关闭")));
        QVERIFY(dialog.findChild<QPushButton *>()->isEnabled());
        dialog.close();
    }

    // Remembered as current, but the view shown belongs to another model: nothing goes to that device.
    void anotherModelsViewGetsNothing()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        // The remembered device is still the model from initTestCase, while the shown view is a
        // TavrikV3. This mismatch is what has to stop the upload, and no progress may be announced
        // either.
        canvas.setCurrentDisplayWidget(canvas.getDeviceWidget("TavrikV3", "SN-T"));
        QTest::qWait(100);
        const qsizetype before = recordsOf(factory, "SN-T").size();
        QSignalSpy progress(&canvas, &OVActionCanvasWidget::sigShowUploadProgressDialog);
        canvas.sendSettingsToDevice();
        QCOMPARE(recordsOf(factory, "SN-T").size(), before);
        QCOMPARE(progress.count(), 0);
    }

    // A file over its size limit is refused before anything is sent; the dialog says so and can be closed.
    void oversizedFileIsRefused()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        OVUploadDialog dialog;
        canvas.onDeviceConnected(pelkonVid, pelkonPid, "SN-L", -1, -1, 0);
        const QPointer<OVDevice> device = canvas.getDevice(pelkon, "SN-L");
        QVERIFY(device);
        dialog.setCurrentDevice(device);
        dialog.setMaxProgressSize(2);
        dialog.show();
        const qsizetype before = recordsOf(factory, "SN-L").size();
        ImageStruct small = ImageStruct::command("CRT");
        ImageStruct large = ImageStruct::command(QByteArray(64, 'x'));
        // The command has 64 bytes and the limit is set to 63, so it is over by a single byte.
        large.limits[4] = 63;
        // The record that fits comes first in the list. That it is not sent either shows that the
        // sizes are checked for the whole list before the first record goes out.
        device->insertSettings({small, large});
        QTRY_COMPARE(dialog.findChild<QLabel *>()->text(),
                     LanguageUtilities::instance()->getTranslation("FileSizeExceededLimitSize",
                                                                   QString::fromUtf8("文件大小已超过限制大小！")));
        QVERIFY(dialog.findChild<QPushButton *>()->isEnabled());
        QCOMPARE(recordsOf(factory, "SN-L").size(), before);
        dialog.close();
    }

    // The first stage of a two-stage logo upload hides the dialog when it ends and starts the second
    // stage once; the second stage's end leaves the dialog showing its success.
    void firstStageHandsOverToTheSecond()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        OVUploadDialog dialog;
        canvas.onDeviceConnected(pelkonVid, pelkonPid, "SN-2", -1, -1, 0);
        const QPointer<OVDevice> device = canvas.getDevice(pelkon, "SN-2");
        QVERIFY(device);
        int secondStages = 0;
        // Takes the place of the code that starts the second upload. The dialog was hidden at the
        // end of the first stage, so the callback gives it the device again and shows it.
        dialog.setSecondStage(
            [&] {
                ++secondStages;
                dialog.setCurrentDevice(device);
                dialog.show();
            },
            {});
        dialog.setCurrentDevice(device);
        // Marks the coming upload as the first stage. The flag must be off again when that stage
        // has ended; otherwise the second end would start yet another stage.
        dialog.setIsPulvern183Upload(true);
        dialog.show();
        // With a maximum of 1, the single command below is enough to complete a stage.
        dialog.setMaxProgressSize(1);
        device->insertSettings({ImageStruct::command("CRT")});
        QTRY_COMPARE(secondStages, 1);
        QVERIFY(!dialog.isPulvern183Upload());
        QVERIFY(dialog.isVisible());

        // The second stage needs a maximum of its own. With the flag now off, its end leads to the
        // success text, and the counter stays at 1.
        dialog.setMaxProgressSize(1);
        device->insertSettings({ImageStruct::command("CRT")});
        const QString success = LanguageUtilities::instance()->getTranslation("UploadSuccessful", QString::fromUtf8("上传成功"));
        QTRY_COMPARE(dialog.findChild<QLabel *>()->text(), success);
        QCOMPARE(secondStages, 1);
        QVERIFY(dialog.isVisible());
        dialog.close();
    }

    // Without a device view the user is told to connect one, in a modal box, and nothing is sent.
    void withoutADeviceTheUserIsTold()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        // Fixes the language, so that the texts compared below don't depend on the system's
        // locale.
        LanguageUtilities::instance()->setLanguageString("en");
        OVActionCanvasWidget canvas;
        QSignalSpy progress(&canvas, &OVActionCanvasWidget::sigShowUploadProgressDialog);
        QString title, text;
        bool modal = false;
        // The modal box runs an event loop of its own inside sendSettingsToDevice, so the look at
        // it must be scheduled before that call. The timer fires within that loop, copies title,
        // text and modality while the box is alive, and clicks Ok; without the click the call
        // would not return.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            modal = box->isModal();
            box->button(QMessageBox::Ok)->click();
        });
        canvas.sendSettingsToDevice();
        QCOMPARE(title, LanguageUtilities::instance()->getTranslation("Tips", "提示"));
        QCOMPARE(text, LanguageUtilities::instance()->getTranslation("MakeSureDeviceConnedted", "请确保已连接设备！"));
        // The variable starts out empty, so this also shows that the timer found a box and read
        // its text.
        QVERIFY(!text.isEmpty());
        QVERIFY(modal);
        QCOMPARE(progress.count(), 0);
    }
};

// Q_OBJECT is used in a source file here, so the generated moc code has to be included after the
// class for its slots to be found.
ORVANE_TEST_MAIN(TestCanvasUpload)
#include "tst_canvasupload.moc"
