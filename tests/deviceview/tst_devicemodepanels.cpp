#include "devicemediawindows.h"
#include "devicepicturebuilder.h"
#include "devicewidgetmakers.h"
#include "ovdasvinscreensaverupdatewindow.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovgifdisplaylabel.h"
#include "ovgifdisplayupdatewindow.h"
#include "ovgiforpicturelabel.h"
#include "ovradiobutton.h"
#include "ovscreensaverlabel.h"
#include "ovscreensaverupdatewindow.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {
// A Vizezo or Dasvin view as the program builds it, its device open on a recording back end.
struct ModeView
{
    RecordingFactory factory;
    OVDeviceDisplayWidget view;
    RecordingDeviceBackend *backend = nullptr;
    explicit ModeView(const QString &model)
        : view(model, QStringLiteral("SN-MODE"))
    {
        DeviceWidgetMakers::registerAll();
        view.initWidget(model);
        backend = factory.backends.last();
        view.getCurrentDevice()->open(0x5548, 0x1009, "SN-MODE", false);
        view.show();
    }
    QPushButton *editButton(const QString &text) const
    {
        for (QPushButton *button : view.findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    OVRadioButton *modeButton(int index) const { return view.findChildren<OVRadioButton *>().value(index); }
    QWidget *part(const char *name) const { return view.findChild<QWidget *>(QLatin1String(name)); }
    // The device's mode commands, as the codes they carry.
    QList<int> modeCommands() const
    {
        QList<int> codes;
        for (const RecordingDeviceBackend::Step &step : backend->steps()) {
            if (step.step == OVDeviceStep::ModeChanged)
                codes.append(step.value);
        }
        return codes;
    }
};
}

// The Vizezo and Dasvin pictures: their notes, edit buttons and mode buttons.
class TestDeviceModePanels : public QObject
{
    Q_OBJECT

private slots:
    // The notes are the labels' own texts, with the resolution the model takes.
    void notesNameTheResolution_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("screensaverSize");
        QTest::addColumn<bool>("plenvar");
        QTest::newRow("Vizezo") << "VizezoV3" << "320*240" << false;
        QTest::newRow("Dasvin") << "Dasvin" << "320*480" << true;
    }
    void notesNameTheResolution()
    {
        QFETCH(QString, model);
        QFETCH(QString, screensaverSize);
        QFETCH(bool, plenvar);
        ModeView mode(model);
        const QList<OVScreensaverLabel *> notes = mode.view.findChildren<OVScreensaverLabel *>();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(qobject_cast<OVDasvinScreensaverLabel *>(notes.first()) != nullptr, plenvar);
        QVERIFY2(notes.first()->text().contains(screensaverSize), qPrintable(notes.first()->text()));
        QVERIFY(notes.first()->toolTip().isEmpty());
        // Beside the PLENVAR's list of screensavers the notes are narrower, and wrapped: every line
        // of them fits the label.
        QCOMPARE(notes.first()->size(), QSize(plenvar ? 200 : 360, 230));
        QVERIFY(notes.first()->wordWrap());
        const QRect room = notes.first()->contentsRect();
        const QRect text = notes.first()->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap,
                                                                     notes.first()->text());
        QVERIFY2(room.contains(text), qPrintable(QString("%1 x %2 in %3 x %4").arg(text.width()).arg(text.height())
                                                    .arg(room.width()).arg(room.height())));
        OVGifDisplayLabel *gif = mode.view.findChild<OVGifDisplayLabel *>();
        QCOMPARE(gif != nullptr, !plenvar);
        if (gif)
            QVERIFY(gif->text().contains("320*240"));
        QCOMPARE(mode.view.findChild<OVGifOrPictureLabel *>() != nullptr, plenvar);
    }

    // Each edit button makes its window once, bound to the view's device; the view closes them as it goes.
    void editButtonsOpenOneWindowEach()
    {
        auto mode = std::make_unique<ModeView>("VizezoV3");
        DeviceMediaWindows *windows = mode->view.mediaWindows();
        QVERIFY(!windows->screensaverWindow() && !windows->gifWindow());
        mode->editButton(QString::fromUtf8("编辑屏保"))->click();
        mode->editButton(QString::fromUtf8("编辑动图"))->click();
        QPointer<OVScreensaverUpdateWindow> saver = windows->screensaverWindow();
        QPointer<OVGifDisplayUpdateWindow> gif = windows->gifWindow();
        QVERIFY(saver && gif);
        QVERIFY(saver->isVisible() && gif->isVisible());
        QVERIFY(!saver->parent() && !gif->parent());
        QCOMPARE(gif->currentDevice(), mode->view.getCurrentDevice().data());
        gif->close();
        QVERIFY(!gif->currentDevice());
        mode->editButton(QString::fromUtf8("编辑动图"))->click();
        QCOMPARE(windows->gifWindow(), gif.data());
        QVERIFY(gif->isVisible());
        QCOMPARE(gif->currentDevice(), mode->view.getCurrentDevice().data());
        mode.reset();
        QVERIFY(!saver);
        QVERIFY(!gif);
    }

    void dasvinEditButtonOpensItsWindow()
    {
        ModeView mode("Dasvin");
        mode.editButton(QString::fromUtf8("编辑屏保"))->click();
        OVDasvinScreensaverUpdateWindow *window = mode.view.mediaWindows()->dasvinWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->currentDevice(), mode.view.getCurrentDevice().data());
        QVERIFY(!mode.view.mediaWindows()->screensaverWindow());
    }

    // A mode chosen by the user is sent once; one the device reported only switches the picture.
    void modeButtonsSwitchThePictureAndTellTheDevice()
    {
        ModeView mode("VizezoV3");
        QSignalSpy silenced(&mode.view, &OVDeviceDisplayWidget::sigStopAudioPlay);
        QWidget *keys = mode.part(DevicePictureBuilder::keyPanelName);
        QWidget *saver = mode.part(DevicePictureBuilder::screensaverAreaName);
        QWidget *gif = mode.part(DevicePictureBuilder::gifAreaName);
        mode.modeButton(0)->click();
        QCOMPARE(mode.modeCommands(), QList<int>{'1'});
        QCOMPARE(silenced.size(), 1);
        QVERIFY(saver->isVisible() && !keys->isVisible() && !gif->isVisible());
        // The area takes the keys' place, and the room of what it holds.
        QCOMPARE(saver->minimumSize(), keys->size().expandedTo(saver->minimumSizeHint()));
        QVERIFY(!mode.view.canSendData());

        mode.modeButton(2)->click();
        QCOMPARE(mode.modeCommands(), (QList<int>{'1', '3'}));
        QVERIFY(gif->isVisible() && !keys->isVisible() && !saver->isVisible());

        // The device reports the screensaver: the picture follows, the device is told nothing.
        mode.view.changeMode('1');
        QVERIFY(mode.modeButton(0)->isChecked());
        QVERIFY(saver->isVisible());
        QCOMPARE(mode.modeCommands(), (QList<int>{'1', '3'}));
        // The next choice of the user is sent again.
        mode.modeButton(1)->click();
        QCOMPARE(mode.modeCommands(), (QList<int>{'1', '3', '2'}));
        QVERIFY(keys->isVisible() && !saver->isVisible());
        QVERIFY(mode.view.canSendData());

        // The key mode the device reports is answered with the key mode, once.
        mode.view.changeMode('3');
        mode.view.changeMode('2');
        QCOMPARE(mode.modeCommands(), (QList<int>{'1', '3', '2', '2'}));
        QVERIFY(mode.modeButton(1)->isChecked());
        QVERIFY(keys->isVisible());
        mode.view.changeMode('9');
        QCOMPARE(mode.modeCommands().size(), 4);
    }

    void dasvinHasNoAnimationMode()
    {
        ModeView mode("Dasvin");
        QCOMPARE(mode.view.findChildren<OVRadioButton *>().size(), 2);
        mode.view.changeMode('3');
        QVERIFY(mode.modeButton(1)->isChecked());
        mode.modeButton(0)->click();
        QCOMPARE(mode.modeCommands(), QList<int>{'1'});
        QVERIFY(mode.part(DevicePictureBuilder::screensaverAreaName)->isVisible());
    }

    // In the view the default window gives it, the PLENVAR's screensaver list and its notes stand side
    // by side, neither over the other, the mode buttons beside them.
    void dasvinNotesStayBesideTheList()
    {
        ModeView mode("PLENVARDevice");
        mode.view.resize(736, 458);
        mode.modeButton(0)->click();
        QWidget *list = mode.view.findChild<OVGifOrPictureLabel *>();
        QWidget *notes = mode.view.findChild<OVScreensaverLabel *>();
        QWidget *modes = mode.modeButton(0)->parentWidget();
        QVERIFY(list && notes && modes);
        const auto inView = [&](QWidget *part) { return QRect(part->mapTo(&mode.view, QPoint()), part->size()); };
        QTRY_VERIFY(list->isVisible() && notes->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(!inView(list).intersects(inView(notes)),
                 qPrintable(QString("list right %1, notes left %2").arg(inView(list).right()).arg(inView(notes).left())));
        QVERIFY(!inView(notes).intersects(inView(modes)));
        QVERIFY(mode.view.rect().contains(inView(list)) && mode.view.rect().contains(inView(notes)));
    }
};

ORVANE_TEST_MAIN(TestDeviceModePanels)
#include "tst_devicemodepanels.moc"
