#include "bootlogo.h"
#include "custommessagebox.h"
#include "languageutilities.h"
#include "mainwindowfixture.h"
#include "ovcoreconfiguration.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovsetting.h"
#include "ovuploaddialog.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
const QString model = QStringLiteral("Pulvern183");
const QString serialNumber = QStringLiteral("LOGO-1");

// Chooses the picture the test names and remembers what the window told.
struct LogoPrompts : SettingPrompts
{
    QString picture;
    QStringList *told;
    explicit LogoPrompts(QStringList *messages) : told(messages) {}
    void information(QWidget *, const QString &, const QString &text) override { told->append(text); }
    bool question(QWidget *, const QString &, const QString &) override { return true; }
    QString openFile(QWidget *, const QString &, const QString &) override { return picture; }
};

// Shows and hides of a window, in order.
struct ShownLog : QObject
{
    QStringList events;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            events.append("show");
        else if (event->type() == QEvent::Hide)
            events.append("hide");
        return false;
    }
};
}

// The boot logo of the settings window, uploaded with the main window's upload dialog: one stage, or
// two for the Pulvern183.
class TestBootLogo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    RecordingFactory m_factory;
    std::unique_ptr<Orvane> m_window;
    OVSetting *m_setting = nullptr;
    OVUploadDialog *m_dialog = nullptr;
    LogoPrompts *m_prompts = nullptr;
    QStringList m_told;
    QPointer<RecordingDeviceBackend> m_backend; // the key-pad's

    QList<ImageStruct> logos() const
    {
        QList<ImageStruct> found;
        for (const ImageStruct &record : m_backend->records()) {
            if (record.type == ImageStruct::BootLogo)
                found.append(record);
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        // A box of the program fails the test instead of waiting for a hand.
        CustomMessageBox::setAnswerer([](const CustomMessageBox::Asked &box) {
            qWarning().noquote() << "unexpected box:" << box.text;
            return QMessageBox::Ok;
        });
        // The edition of the test devices, which takes the Pulvern183.
        OVCoreConfiguration::setBuildEdition("VEMLOST");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        LanguageUtilities::instance()->setLanguageString("en");
        m_window = std::make_unique<Orvane>();
        m_window->settingWindow(); // as after the window's first drawing
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        QVERIFY(canvas);
        QSignalSpy connected(canvas, &OVActionCanvasWidget::sigDeviceConnected);
        canvas->onDeviceConnected(0x0400, 0x1001, serialNumber, -1, -1, 0);
        QVERIFY(connected.wait(5000)); // the main window has pointed the settings window at the view it shows
        QTRY_VERIFY(canvas->getDevice(model, serialNumber) && canvas->getDevice(model, serialNumber)->isHidDeviceOpen());
        for (const QPointer<RecordingDeviceBackend> &backend : m_factory.backends) {
            if (backend && backend->address().serialNumber == serialNumber)
                m_backend = backend;
        }
        QVERIFY(m_backend);
        m_backend->setUploadScript(*RecordingDeviceBackend::UploadScript::parse("4:1-3:finished:5"));
        m_setting = topLevelWindow<OVSetting>();
        m_dialog = topLevelWindow<OVUploadDialog>();
        QVERIFY(m_setting && m_dialog);
        // The window follows the key-pad as it follows the one the main window shows.
        m_setting->setCurrentDevice(canvas->getDevice(model, serialNumber));
        auto prompts = std::make_unique<LogoPrompts>(&m_told);
        m_prompts = prompts.get();
        m_setting->setPrompts(std::move(prompts));
        m_setting->show();
        m_setting->findChild<QToolButton *>("tab2")->click(); // the Device page
        QVERIFY(m_setting->findChild<QPushButton *>("logoButton")->isVisible());
    }

    void cleanupTestCase() { m_window.reset(); }

    // The first stage's end hides the dialog and starts the second, which shows it again and ends.
    void twoStageLogoFollowsBothStages()
    {
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        m_prompts->picture = m_folder.filePath("logo.png");
        QVERIFY(picture.save(m_prompts->picture));
        ShownLog shown;
        m_dialog->installEventFilter(&shown);
        m_setting->findChild<QPushButton *>("logoButton")->click();
        QVERIFY2(m_dialog->isVisible(), qPrintable(m_told.join(", ")));
        QCOMPARE(m_dialog->isPulvern183Upload(), true);
        auto *message = m_dialog->findChild<QLabel *>();
        QTRY_COMPARE(logos().size(), 2);
        QTRY_COMPARE(message->text(), QString("Upload successful"));
        QCOMPARE(shown.events, (QStringList{"show", "hide", "show"}));
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_dialog->isPulvern183Upload());
        const QSize area = BootLogo::logoSize(model);
        QVERIFY(area.isValid());
        QCOMPARE(logos().at(0).location, 1);
        QCOMPARE(logos().at(1).location, 2);
        QCOMPARE(QImage::fromData(logos().at(0).payload, "JPG").size(), QSize(area.width(), area.height() / 2));
        QVERIFY(m_told.isEmpty());
        m_dialog->removeEventFilter(&shown);
        m_dialog->close();
    }

    // A first stage that fails, is refused by the device or is closed unfinished drops the second
    // stage: the next upload's end, a configuration's, sends no old logo.
    void unfinishedFirstStageDropsTheSecond_data()
    {
        QTest::addColumn<QString>("firstStage");
        QTest::newRow("failed") << "4:1:error";
        QTest::newRow("refused as too large") << "4:1:exceeded";
        QTest::newRow("closed while it runs") << "4:1:hold";
    }
    void unfinishedFirstStageDropsTheSecond()
    {
        QFETCH(QString, firstStage);
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        m_prompts->picture = m_folder.filePath("logo-dropped.png");
        QVERIFY(picture.save(m_prompts->picture));
        m_backend->setUploadScript(*RecordingDeviceBackend::UploadScript::parse(firstStage));
        const int before = int(logos().size());
        m_setting->findChild<QPushButton *>("logoButton")->click();
        QVERIFY(m_dialog->isVisible());
        QTRY_COMPARE(logos().size(), before + 1);
        if (firstStage.endsWith("hold"))
            m_dialog->close();
        else // the failure is shown with the Close button enabled
            QTRY_VERIFY(m_dialog->findChild<QPushButton *>()->isEnabled());

        m_backend->setUploadScript(*RecordingDeviceBackend::UploadScript::parse("4:1-3:finished:5"));
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        emit canvas->sigShowUploadProgressDialog(canvas->getDevice(model, serialNumber), 2);
        canvas->getDevice(model, serialNumber)->insertSettings({ImageStruct::command("CRT"), ImageStruct::command("CRT")});
        QTRY_COMPARE(m_dialog->findChild<QLabel *>()->text(), QString("Upload successful"));
        QCOMPARE(logos().size(), before + 1);
        m_dialog->close();
    }

    // A logo too large once encoded closes the dialog and says so; nothing is sent.
    void oversizeLogoClosesTheDialog()
    {
        QImage noise(BootLogo::logoSize(model), QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, QRandomGenerator::global()->generate());
        }
        m_prompts->picture = m_folder.filePath("noise.png");
        QVERIFY(noise.save(m_prompts->picture));
        const int before = int(logos().size());
        m_setting->findChild<QPushButton *>("logoButton")->click();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(logos().size(), before);
        QCOMPARE(m_told, QStringList{LanguageUtilities::instance()->getTranslation("LogoFileSizeWarning", QString())});
    }
};

ORVANE_TEST_MAIN(TestBootLogo)
#include "tst_bootlogo.moc"
