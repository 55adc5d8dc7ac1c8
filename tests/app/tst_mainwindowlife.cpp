#include "languageutilities.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovsystemtrayicon.h"
#include "ovuploaddialog.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QPushButton>

namespace {
QDialog *exitDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->objectName() == "ExitConfirmation")
            return dialog;
    }
    return nullptr;
}

// A device whose uploads stay running until they are stopped.
class HeldUploadBackend : public RecordingDeviceBackend
{
public:
    void submitUpload(const QList<ImageStruct> &) override {}
};

QPushButton *button(QDialog *dialog, const char *key, const char *fallback)
{
    const QString text = LanguageUtilities::instance()->getTranslation(key, fallback);
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}
}

// The window's life: closing puts the program away and showing it brings everything back; leaving
// from the tray asks first, with "ask no more", and quits.
class TestMainWindowLife : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Orvane> m_window;

private slots:
    void initTestCase()
    {
        m_window = makeMainWindow();
    }

    void cleanupTestCase() { m_window.reset(); }

    // Closing hides every window of the program; showing it again brings them back.
    void closePutsEveryWindowAway()
    {
        QWidget other;
        other.show();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->close();
        QVERIFY(m_window->isHidden());
        QVERIFY(other.isHidden());
        m_window->showOrvane();
        QVERIFY(m_window->isVisible());
        QVERIFY(other.isVisible());
    }

    // Without a tray nothing could bring a hidden window back: closing asks to exit and hides nothing.
    void closeWithoutATrayAsksToExit()
    {
        OVSystemTrayIcon::assumeTrayAvailable(false);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->close();
        QDialog *dialog = exitDialog();
        OVSystemTrayIcon::assumeTrayAvailable(true);
        QVERIFY(dialog);
        QVERIFY(m_window->isVisible());
        button(dialog, "Cancel", "取消")->click();
        QTRY_VERIFY(!exitDialog());
        QVERIFY(m_window->isVisible());
    }

    // A window minimized while maximized comes back maximized.
    void minimizedMaximizedWindowComesBackMaximized()
    {
        m_window->showMaximized();
        QTRY_VERIFY(m_window->isMaximized());
        m_window->showMinimized();
        QTRY_VERIFY(m_window->isMinimized());
        m_window->showOrvane();
        QTRY_VERIFY(!m_window->isMinimized());
        QVERIFY(m_window->isMaximized());
        m_window->showNormal();
    }

    // With only the tray icon left, the question opens in the program's dark look, in the middle of
    // the screen.
    void exitQuestionWithTheWindowHidden()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->close();
        QVERIFY(m_window->isHidden());
        m_window->exitOrvane();
        QDialog *dialog = exitDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        const QRect screen = dialog->screen()->availableGeometry();
        const QPoint off = dialog->frameGeometry().center() - screen.center();
        QVERIFY2(qAbs(off.x()) < 40 && qAbs(off.y()) < 40,
                 qPrintable(QString("%1,%2 off the middle").arg(off.x()).arg(off.y())));
        const QImage shot = dialog->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
        }
        QVERIFY2(dark > shot.width() * shot.height() / 2, "the question is not dark");
        const QRect text = dialog->findChild<QLabel *>()->geometry() & shot.rect();
        int light = 0;
        for (int y = text.top(); y <= text.bottom(); ++y) {
            for (int x = text.left(); x <= text.right(); ++x)
                light += qGray(shot.pixel(x, y)) > 180 ? 1 : 0;
        }
        QVERIFY2(light > 20, "the question's text does not stand out");
        button(dialog, "Cancel", "取消")->click();
        QTRY_VERIFY(!exitDialog());
        m_window->showOrvane();
        QVERIFY(m_window->isVisible());
    }

    // Cancel keeps the program and the question; asking again brings the open question forward.
    void cancelKeepsTheQuestion()
    {
        QVERIFY(Utilities::getShowQueryExitApplicationDialogFlag());
        m_window->exitOrvane();
        QDialog *dialog = exitDialog();
        QVERIFY(dialog);
        m_window->exitOrvane();
        QCOMPARE(exitDialog(), dialog);
        dialog->findChild<QCheckBox *>()->setChecked(true);
        button(dialog, "Cancel", "取消")->click();
        QTRY_VERIFY(!exitDialog());
        QVERIFY(Utilities::getShowQueryExitApplicationDialogFlag());
    }

    // Exit with "ask no more" ticked stores the switch and ends the event loop with 0.
    void exitWithAskNoMoreQuits()
    {
        m_window->exitOrvane();
        QDialog *dialog = exitDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        const QImage shot = dialog->grab().toImage();
        QVERIFY(shot.save(QStringLiteral(ORVANE_SCREENSHOT_DIR "/exitdialog.png")));
        QVERIFY(shot.width() >= 200 && shot.height() >= 120);
        dialog->findChild<QCheckBox *>()->setChecked(true);
        QTimer::singleShot(0, button(dialog, "Exit", "退出"), &QPushButton::click);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Utilities::getShowQueryExitApplicationDialogFlag());
    }

    // With the question switched off, exit quits at once.
    void exitWithoutQuestionQuits()
    {
        QTimer::singleShot(0, m_window.get(), &Orvane::exitOrvane);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!exitDialog());
    }

    // Quitting closes the settings window and lets the inspector's key go.
    void quitClosesTheSettingsWindowAndTheInspectorsKey()
    {
        auto *setting = topLevelWindow<OVSetting>();
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        QVERIFY(setting && inspector);
        m_window->showSettingWindow();
        QVERIFY(setting->isVisible());
        OVActionCanvasLabel key(nullptr, nullptr);
        inspector->getActionPropertyInspectorLabel()->setActionCanvasLabel(&key);
        QTimer::singleShot(0, m_window.get(), &Orvane::quitApp);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!setting->isVisible());
        QVERIFY(!inspector->getActionPropertyInspectorLabel()->getActionCanvasLabel());
    }

    // Quitting closes the upload dialog, which stops an upload still running.
    void quitStopsARunningUpload()
    {
        auto backend = std::make_unique<HeldUploadBackend>();
        HeldUploadBackend *held = backend.get();
        OVDevice device(std::move(backend));
        QVERIFY(device.open(0x483, 0x5751, "SN-Q", -1, -1, 0, 1));
        OVUploadDialog *dialog = topLevelWindow<OVUploadDialog>();
        QVERIFY(dialog);
        dialog->setCurrentDevice(&device);
        dialog->setMaxProgressSize(3);
        dialog->show();
        device.insertSettings({ImageStruct::command("CRT"), ImageStruct::command("CRT")});
        held->clear();
        QTimer::singleShot(0, m_window.get(), &Orvane::quitApp);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(dialog->isHidden());
        QList<OVDeviceStep> steps;
        for (const auto &step : held->steps())
            steps.append(step.step);
        QCOMPARE(steps, QList<OVDeviceStep>{OVDeviceStep::StopUpload});
    }
};

ORVANE_TEST_MAIN(TestMainWindowLife)
#include "tst_mainwindowlife.moc"
