/*
 * Drives a whole device view of the touch-strip model against a recording backend, so that what
 * goes to the device can be read back as packets and what comes from it can be fed in as reports.
 * StripView stores the mode, builds the view, opens its device and keeps that device's backend.
 * The tests then click widgets or call readReport, and check the records or the codes carried by
 * sigHandleKeyEvents. The stored mode belongs to a model and serial, so a second StripView in a
 * test overwrites the mode the first one was built with.
 */
#include "devicewidgetmakers.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "touchbarreport.h"
#include "utilities.h"
#include "viewtouchstrip.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QUuid>
#include <QtEndian>

// The device view of a touch-strip model with its strip: the strip's picture paced to the device,
// the knob-mode switch, the strip's touch reports, and the strip among the view's keys.

namespace {
const QString model = QStringLiteral("YabbetPro");
const QString serial = QStringLiteral("SN-VIEW");
const QByteArray clearPacket = QByteArray::fromHex("43525400004247434C4500FF");
// The length is given because the word holds two zero bytes: 3 + 2 + 5 = 10. Taken from the
// literal alone, the array would end at the first zero, after CRT, and match other commands too.
const QByteArray pictureWord("CRT\0\0BGPIC", 10);

// A view of the model whose device is open, in the mode given.
struct StripView
{
    // Declared before the view, so it is in place while the view is built and is destroyed after
    // it.
    RecordingFactory factory;
    OVDeviceDisplayWidget view{model, serial};
    RecordingDeviceBackend *backend = nullptr;

    explicit StripView(bool controlBarMode)
    {
        // Stored before initWidget, since the buttons, the strip's visibility and its sending are
        // expected to match the stored mode once the view is set up.
        Utilities::setTouchBarMode(model, serial, controlBarMode);
        DeviceWidgetMakers::registerAll();
        view.initWidget(model);
        view.openDevice(0x5548, 0x1008, serial, 0xFFA0, 1, 0);
        // last() needs a list that is not empty, so this comes after the view has had its backend
        // made.
        backend = factory.backends.last();
    }
    OVActionTouchBarWidget *strip() const { return view.getTouchBarWidget(); }
    // Keeps the order of the records and drops the other types. The strip picture's data is a
    // Command record too and follows its header, so headers and raw picture bytes stand side by
    // side in the list.
    QList<QByteArray> commands() const
    {
        QList<QByteArray> packets;
        for (const ImageStruct &record : backend->records())
            if (record.type == ImageStruct::Command)
                packets << record.payload;
        return packets;
    }
    int pictureCount() const
    {
        int count = 0;
        // The bool adds 1 or 0. The word stands in the header, not in the data after it, so a
        // picture of two records counts once.
        for (const QByteArray &packet : commands())
            count += packet.startsWith(pictureWord);
        return count;
    }
};

// Argument 1 of the signal is the event code; argument 2, which the tests read themselves, is the
// position or value. The codes stay in the order of emission, so one comparison checks both their
// order and their number.
QList<int> codes(const QSignalSpy &spy)
{
    QList<int> found;
    for (const QList<QVariant> &arguments : spy)
        found << arguments.at(1).toInt();
    return found;
}
}

class TestTouchStripView : public QObject
{
    Q_OBJECT

private slots:
    void theStripIsTheRealEditorSetUpForTheModel()
    {
        StripView shown(true);
        OVActionTouchBarWidget *strip = shown.strip();
        QVERIFY(strip);
        QCOMPARE(strip->size(), QSize(405, 68));
        QVERIFY(strip->isSendImage());
        QVERIFY(shown.view.touchStrip().knobModeGroup()->button(1)->isChecked());
        // isVisibleTo tells whether the strip would show if the view did, so no window has to be
        // on screen.
        QVERIFY(strip->isVisibleTo(&shown.view));
        StripView knobs(false);
        QVERIFY(!knobs.strip()->isSendImage());
        QVERIFY(!knobs.strip()->isVisibleTo(&knobs.view));
        QVERIFY(knobs.view.touchStrip().knobModeGroup()->button(0)->isChecked());
    }

    void pictureHeaders()
    {
        StripView shown(true);
        QImage picture(100, 60, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QByteArray encoded;
        // The call fills encoded with the picture's bytes and returns the header alone, whose
        // bytes 10 to 13 give the length of encoded, high byte first.
        const QByteArray jpegHeader = shown.view.constructImageData_BackGround(picture, 10, 20, encoded, 1, false);
        QCOMPARE(jpegHeader.size(), 23);
        QCOMPARE(int(jpegHeader.at(22)), 1);
        QCOMPARE(qFromBigEndian<quint32>(jpegHeader.constData() + 10), quint32(encoded.size()));

        // Opening the view may have left records already; mid(before) keeps those that this one
        // call adds.
        const int before = int(shown.backend->records().size());
        // The fractions show that a position is cut, not rounded: 10.9 arrives as 10, where
        // rounding would give 11.
        shown.view.SendTouchbarData(picture, 10.9f, 20.2f, true, shown.view.getCurrentDevice());
        const QList<ImageStruct> records = shown.backend->records().mid(before);
        QCOMPARE(records.size(), 2);
        const QByteArray header = records.at(0).payload;
        QCOMPARE(header.size(), 24);
        QCOMPARE(header.left(10), pictureWord);
        // Four big-endian 16-bit fields follow one another: x at byte 14, y at 16, width at 18,
        // height at 20. They end at byte 21, which leaves 22 and 23 for the closing 01 FF.
        QCOMPARE(qFromBigEndian<quint16>(header.constData() + 14), quint16(10));
        QCOMPARE(qFromBigEndian<quint16>(header.constData() + 16), quint16(20));
        QCOMPARE(qFromBigEndian<quint16>(header.constData() + 18), quint16(100));
        QCOMPARE(qFromBigEndian<quint16>(header.constData() + 20), quint16(60));
        QCOMPARE(header.right(2), QByteArray::fromHex("01FF"));
        QCOMPARE(records.at(0).flag, quint8(0));
        QCOMPARE(records.at(1).flag, quint8(1));
        QCOMPARE(QImage::fromData(records.at(1).payload, "PNG").size(), QSize(100, 60));

        // A strip that does not send takes nothing.
        StripView knobs(false);
        const int none = int(knobs.backend->records().size());
        knobs.view.SendTouchbarData(picture, 0, 0, false, knobs.view.getCurrentDevice());
        QCOMPARE(int(knobs.backend->records().size()), none);
    }

    // The first change goes at once, later ones wait for the rest of 33 ms and go as one.
    void pacing()
    {
        StripView shown(true);
        OVActionTouchBarWidget *strip = shown.strip();
        QTest::qWait(60); // a quiet spell after any picture of the start
        const int start = shown.pictureCount();
        // The quiet spell was longer than 33 ms, so this picture goes out within the call, before
        // the event loop runs again.
        strip->showTouchBarWidget();
        QCOMPARE(shown.pictureCount(), start + 1);
        QElapsedTimer clock;
        // Started after the first picture has left, so it reads slightly less than the true gap.
        // The bound of 25 ms allows for that and still tells a paced picture from one sent at
        // once.
        clock.start();
        strip->showTouchBarWidget();
        strip->showTouchBarWidget();
        QCOMPARE(shown.pictureCount(), start + 1);
        QTRY_COMPARE(shown.pictureCount(), start + 2);
        QVERIFY2(clock.elapsed() >= 25, qPrintable(QString::number(clock.elapsed())));
        // Longer than another 33 ms: if the two waiting changes were not joined, the second would
        // go out in this time and make the count start + 3.
        QTest::qWait(50);
        QCOMPARE(shown.pictureCount(), start + 2);
        const QList<QByteArray> packets = shown.commands();
        // The last command is the picture's data, not its header. Its size is its own, 800 x 130,
        // while the widget measures 405 x 68.
        const QImage sent = QImage::fromData(packets.last(), "PNG");
        QCOMPARE(sent.size(), QSize(800, 130));
    }

    void knobModeClearsTheStripAndResendsItsKeys()
    {
        StripView shown(true);
        int knobSlots = 0;
        for (OVActionCanvasLabel *key : shown.view.getActionCanvasLabelList()) {
            // Knob keys are told from the others by their size. The count of 4 below guards this:
            // with another size the loop would quietly give no key an action.
            if (key->size() != QSize(100, 64))
                continue;
            ActionData action;
            action.UUID = QStringLiteral("com.example.knob.action");
            action.States = QJsonArray{QJsonObject{{"Image", ""}}};
            key->setActionData(action, false);
            ++knobSlots;
        }
        QCOMPARE(knobSlots, 4);
        // Cleared after the actions are set, so that the records checked below come from the
        // click.
        shown.backend->clear();
        shown.view.touchStrip().knobModeGroup()->button(0)->click();
        QVERIFY(!Utilities::isTouchBarMode(model, serial));
        QVERIFY(!shown.strip()->isSendImage());
        QVERIFY(shown.commands().contains(clearPacket));
        // One picture for each of the four keys that were given an action; a fifth would mean that
        // other keys are sent again.
        int keyPictures = 0;
        for (const ImageStruct &record : shown.backend->records())
            keyPictures += record.type == ImageStruct::KeyImage;
        QCOMPARE(keyPictures, 4);
    }

    // A device-driven change clicks the button: the picture follows the stored mode.
    void deviceDrivenModeChangeMovesThePicture()
    {
        StripView shown(false);
        shown.view.changeYabbetProTouchbarMode(true);
        QVERIFY(Utilities::isTouchBarMode(model, serial));
        QVERIFY(shown.view.touchStrip().knobModeGroup()->button(1)->isChecked());
        QVERIFY(shown.strip()->isVisibleTo(&shown.view));
        shown.view.changeYabbetProTouchbarMode(false);
        QTRY_VERIFY(shown.view.touchStrip().knobModeGroup()->button(0)->isChecked());
        QVERIFY(!shown.strip()->isVisibleTo(&shown.view));

        // A view without the buttons changes nothing, not even the stored mode.
        RecordingFactory factory;
        OVDeviceDisplayWidget other("Qeltra-Yabbet", "SN-OTHER");
        other.initWidget("Qeltra-Yabbet");
        // Set to false first, so that a write of true by the next call would show.
        Utilities::setTouchBarMode("Qeltra-Yabbet", "SN-OTHER", false);
        other.changeYabbetProTouchbarMode(true);
        QVERIFY(!Utilities::isTouchBarMode("Qeltra-Yabbet", "SN-OTHER"));
    }

    void arrowsScrollTheStrip()
    {
        StripView shown(true);
        QList<QPushButton *> arrows;
        // The arrows are found by size. The clicks below rely on the order of findChildren, which
        // follows the order of the child lists.
        for (QPushButton *button : shown.view.findChildren<QPushButton *>())
            if (button->size() == QSize(24, 24))
                arrows << button;
        QCOMPARE(arrows.size(), 2);
        arrows.first()->click(); // the right arrow
        // Scrolling right moves the contents to the left, hence the negative offset; the other
        // arrow brings it back to 0.
        QCOMPARE(shown.strip()->getWidgetCurrX(), -76);
        arrows.last()->click();
        QCOMPARE(shown.strip()->getWidgetCurrX(), 0);
    }

    void shortTouch()
    {
        StripView shown(true);
        QSignalSpy events(&shown.view, &OVDeviceDisplayWidget::sigHandleKeyEvents);
        shown.backend->readReport(TouchBarReport::press(1, 54));
        QCOMPARE(codes(events), QList<int>{151});
        // Well below the 480 ms after which heldTouch sees 152 come by itself, so 151 still stands
        // alone when the finger lifts. The lift then brings 152 at once and 153 after a short
        // delay.
        QTest::qWait(200);
        QElapsedTimer clock;
        shown.backend->readReport(TouchBarReport::press(0, 54));
        clock.start();
        QCOMPARE(codes(events), (QList<int>{151, 152}));
        QTRY_COMPARE(codes(events), (QList<int>{151, 152, 153}));
        QVERIFY(clock.elapsed() >= 45);
        for (const QList<QVariant> &arguments : events)
            QCOMPARE(arguments.at(2).toInt(), 54);
    }

    void heldTouch()
    {
        StripView shown(true);
        QSignalSpy events(&shown.view, &OVDeviceDisplayWidget::sigHandleKeyEvents);
        QElapsedTimer clock;
        // Started before the report, so the time read cannot be shorter than the hold itself. Here
        // 152 comes with the finger still down, and the lift adds 153 at once without a second
        // 152.
        clock.start();
        shown.backend->readReport(TouchBarReport::press(1, 230));
        QTRY_COMPARE(codes(events), (QList<int>{151, 152}));
        QVERIFY(clock.elapsed() >= 480);
        shown.backend->readReport(TouchBarReport::press(0, 230));
        QCOMPARE(codes(events), (QList<int>{151, 152, 153}));
        QCOMPARE(events.last().at(2).toInt(), 230);
    }

    // A quick touch's hold timer does not press for the next touch: that one presses at its own time.
    void quickTouchesPressTheirOwnItems()
    {
        StripView shown(true);
        QSignalSpy events(&shown.view, &OVDeviceDisplayWidget::sigHandleKeyEvents);
        shown.backend->readReport(TouchBarReport::press(1, 54));
        shown.backend->readReport(TouchBarReport::press(0, 54));
        QTRY_COMPARE(codes(events), (QList<int>{151, 152, 153}));
        // The first touch began at least some 45 ms before this clock. If its hold timer were
        // still to press, 152 would come that much too early, near 435 ms, and the bound of 480
        // would fail.
        QElapsedTimer clock;
        clock.start();
        shown.backend->readReport(TouchBarReport::press(1, 230));
        QTRY_COMPARE_WITH_TIMEOUT(codes(events), (QList<int>{151, 152, 153, 151, 152}), 3000);
        QVERIFY(clock.elapsed() >= 480);
        QCOMPARE(events.last().at(2).toInt(), 230);
        shown.backend->readReport(TouchBarReport::press(0, 230));
    }

    void slidesGiveOneEventPerValue()
    {
        StripView shown(true);
        QSignalSpy events(&shown.view, &OVDeviceDisplayWidget::sigHandleKeyEvents);
        shown.backend->readReport(TouchBarReport::slide(300));
        // The repeated 300 gives no event and the 320 after it does: three reports, two codes.
        shown.backend->readReport(TouchBarReport::slide(300));
        shown.backend->readReport(TouchBarReport::slide(320));
        QCOMPARE(codes(events), (QList<int>{121, 121}));
        QCOMPARE(events.last().at(2).toInt(), 320);

        // Outside touch-bar mode the reports mean nothing.
        StripView knobs(false);
        QSignalSpy none(&knobs.view, &OVDeviceDisplayWidget::sigHandleKeyEvents);
        knobs.backend->readReport(TouchBarReport::slide(100));
        QCOMPARE(none.count(), 0);
    }

    void stripItemsAreKeysOfTheView()
    {
        StripView shown(true);
        // Counted before the profile is loaded, so own + 2 holds however many keys the model has.
        const int own = int(shown.view.getActionCanvasLabelList().size());
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData profile = store->createProfile(model, serial);
        QJsonArray items;
        for (int i = 0; i < 2; ++i)
            items.append(QJsonObject{{"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                     {"UUID", "com.example.strip.action"},
                                     {"States", QJsonArray{QJsonObject{{"Image", ""}}}}});
        // The items must be in the store first: updateProfileInfo gets only names and paths, and
        // the view loads the items by them.
        QVERIFY(store->onInsertActions(profile.profileName, profile.profilePath,
                                       {{"touchbar", QJsonObject{{"UUID", "touchbar"}, {"Actions", items}}}}));
        shown.view.updateProfileInfo(profile.profileName, profile.profilePath, profile.profileName, profile.profilePath);
        QCOMPARE(int(shown.view.getActionCanvasLabelList().size()), own + 2);
        // A list of pointers, so the later comparison shows that the labels were kept, not made
        // again with equal contents.
        const QList<OVActionCanvasLabel *> loaded = shown.strip()->getListLable();
        // The same main profile, or none, leaves the strip as it is.
        shown.view.updateProfileInfo(profile.profileName, profile.profilePath, profile.profileName, profile.profilePath);
        shown.view.updateProfileInfo(QString(), QString(), QString(), QString());
        QCOMPARE(shown.strip()->getListLable(), loaded);
        QCOMPARE(shown.strip()->getCurrentMainProfilePath(), profile.profilePath);
        QList<OVActionCanvasLabel *> none;
        shown.view.willDisappearLabels(none); // with the strip: the view's keys and the strip's items
    }

    void redrawFollowsInControlBarMode()
    {
        StripView shown(true);
        QSignalSpy changed(shown.strip(), &OVActionTouchBarWidget::sigTouchBarImageChanged);
        shown.view.refreshDisplay();
        // Counted after refreshDisplay has returned, so the wait below is met only by a change
        // that comes later, from the event loop.
        const int now = int(changed.count());
        QTRY_VERIFY(changed.count() > now);
        // The light knobs send their colours again with the display.
        int lights = 0;
        for (const QByteArray &packet : shown.commands())
            lights += packet.startsWith(QByteArray("CRT\0\0SETLB", 10));
        QVERIFY(lights >= 4);
    }

    void pageSwitcherFollowsTheCanvas()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("VizezoV3", "SN-VZ");
        view.initWidget("VizezoV3");
        QPushButton *left = nullptr;
        // Found by size. The parent is what gets checked, since the switch hides the widget that
        // holds the button and not the button alone.
        for (QPushButton *button : view.findChildren<QPushButton *>())
            if (button->size() == QSize(60, 32))
                left = button;
        QVERIFY(left);
        view.setSwitchLeftRightWidgetHidden(true);
        QVERIFY(!left->parentWidget()->isVisibleTo(&view));
        view.setSwitchLeftRightWidgetHidden(false);
        QVERIFY(left->parentWidget()->isVisibleTo(&view));
    }
};

ORVANE_TEST_MAIN(TestTouchStripView)
#include "tst_touchstripview.moc"
