/*
 * Builds a virtual device of two rows and two columns before each test and checks the view's keys,
 * the deck's labels that mirror them, and what the profile store or a plugin learns of a change. A
 * key's location is its row times 8 plus its column, so it does not depend on the width of the
 * grid. Layout changes go through setRCLayout, which either refuses a size or keeps the keys whose
 * location remains and removes the others. Tests of a single label or key build it on the stack,
 * apart from the deck.
 */
#include "ovactioncanvaslabel.h"
#include "ovactioncanvasvirtualdevicelabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "pluginserverfixture.h"
#include "profiledata.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"
#include "virtualdevicebtn.h"
#include "virtualdevicelabel.h"
#include "virtualdevicewidget.h"
#include "virtualorvane.h"

#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>

// The virtual device: its keys keep their places through layout changes, its deck mirrors them and
// runs them, and removed keys say goodbye to their plugin first.

namespace {
const QString model = QStringLiteral("VirtualOrvane");

// Keeps the order of the list, so a comparison checks which keys exist and also the order in which
// the view holds them.
QList<int> locations(const QList<OVActionCanvasLabel *> &keys)
{
    QList<int> result;
    for (const OVActionCanvasLabel *key : keys)
        result.append(key->getLocation());
    return result;
}

// The ActionID is new on each call, so two keys given the same type still hold two separate
// actions.
void giveAction(OVActionCanvasLabel *key, const QString &type)
{
    ActionData action;
    action.UUID = type;
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    action.Name = QStringLiteral("Test");
    action.States = QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}};
    key->setActionData(action, false);
}

// Sends the event directly, so the widget's handlers have run when this returns. The point is in
// the widget's own coordinates. A release reports no button as held, because the one it names has
// just come up.
void mouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
}

class TestVirtualDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingFactory> m_factory;
    // Declared after the factory, so it is destroyed first even where cleanup has not run.
    std::unique_ptr<OVDeviceDisplayWidget> m_view;

    VirtualOrvane *virtualDevice() const { return m_view->getVirtualOrvane(); }

private slots:
    // Qt Test runs this before each test function and each data row, so a layout changed by one
    // test is 2 x 2 again for the next.
    void init()
    {
        VirtualOrvaneConfig config;
        config.Rows = 2;
        config.Columns = 2;
        // Stored before the view is made, since the first layout is taken from this config.
        QVERIFY(Utilities::setVirtualOrvaneConfig(config));
        m_factory = std::make_unique<RecordingFactory>();
        m_view = std::make_unique<OVDeviceDisplayWidget>(model, QString());
        m_view->initWidget(model);
        m_view->initPageWidget();
        QVERIFY(virtualDevice());
    }

    void cleanup()
    {
        // The reverse of the order in init: the view must not outlive the factory it was made
        // under.
        m_view.reset();
        m_factory.reset();
    }

    void firstLayoutMakesEveryKeyInRowOrder()
    {
        // Row 0 gives 0 and 1; row 1 starts at 8 and gives 8 and 9.
        QCOMPARE(locations(m_view->getActionCanvasLabelList()), QList<int>({0, 1, 8, 9}));
        QVERIFY(virtualDevice()->getVirtualDeviceWidget()->isHidden());
        QCOMPARE(virtualDevice()->getRCLayout(), qMakePair(2, 2));
        for (OVActionCanvasLabel *key : m_view->getActionCanvasLabelList()) {
            QCOMPARE(key->getController(), QStringLiteral("Keypad"));
            QCOMPARE(key->size(), QSize(90, 90));
            QVERIFY(qobject_cast<OVActionCanvasVirtualDeviceLabel *>(key));
        }
    }

    void growingKeepsTheKeysAtTheirLocations()
    {
        const QList<OVActionCanvasLabel *> before = m_view->getActionCanvasLabelList();
        QVERIFY(virtualDevice()->setRCLayout(2, 3));
        const QList<OVActionCanvasLabel *> after = m_view->getActionCanvasLabelList();
        QCOMPARE(locations(after), QList<int>({0, 1, 2, 8, 9, 10}));
        // The same objects must remain, not equal new ones. Location 8 moves from index 2 to 3 and
        // location 9 from index 3 to 4, while the new keys, 2 and 10, take indexes 2 and 5.
        QCOMPARE(after.at(0), before.at(0));
        QCOMPARE(after.at(1), before.at(1));
        QCOMPARE(after.at(3), before.at(2));
        QCOMPARE(after.at(4), before.at(3));
        // The deck has followed within setRCLayout, without a call of its own.
        QCOMPARE(virtualDevice()->getVirtualDeviceWidget()->getVirtualDeviceLabelsV().size(), 6);
        QCOMPARE(virtualDevice()->getVirtualDeviceWidget()->getVirtualDeviceLabelsV().at(2)->getLocation(), 2);
    }

    void refusedSizesChangeNothing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // The result false means that nothing was changed, so it also covers a valid size that is
        // already set.
        QTest::newRow("the current size") << 2 << 2;
        QTest::newRow("9 rows") << 9 << 2;
        QTest::newRow("9 columns") << 2 << 9;
        QTest::newRow("no rows") << 0 << 2;
        QTest::newRow("negative columns") << 2 << -1;
    }

    void refusedSizesChangeNothing()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QVERIFY(!virtualDevice()->setRCLayout(rows, columns));
        QCOMPARE(locations(m_view->getActionCanvasLabelList()), QList<int>({0, 1, 8, 9}));
    }

    void keySideFollowsTheGrid_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("side");
        QTest::newRow("1 x 1") << 1 << 1 << 90;
        // The name gives columns first, the values rows first: 4 rows of 8 columns.
        QTest::newRow("8 x 4") << 4 << 8 << 62;
        QTest::newRow("8 x 8") << 8 << 8 << 37;
        // Gives the same side as 1 x 1.
        QTest::newRow("below 1 does not divide by zero") << 0 << 0 << 90;
    }

    void keySideFollowsTheGrid()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, side);
        QCOMPARE(VirtualOrvane::keySide(rows, columns), side);
    }

    void fillersRoundTheCornersOfShownNeighbours()
    {
        const QList<OVActionCanvasLabel *> keys = m_view->getActionCanvasLabelList();
        // Keys 0 and 3 lie on the diagonal, top left and bottom right, so each of the two empty
        // labels has two shown neighbours.
        giveAction(keys.at(0), "com.verrow.test.filler");
        giveAction(keys.at(3), "com.verrow.test.filler");
        VirtualDeviceWidget *deck = virtualDevice()->getVirtualDeviceWidget();
        // The fillers are worked out from the keys' actions, so the deck is updated after these
        // are set and before the labels are read.
        deck->UpdateShow();
        const QList<VirtualDeviceLabel *> labels = deck->getVirtualDeviceLabelsV();
        QVERIFY(!labels.at(0)->isFiller());
        QVERIFY(labels.at(1)->isFiller());
        // Label 1, top right, meets both neighbours at its lower left corner; label 2, bottom
        // left, at its upper right one. So one byte of each value is set, and not the same byte.
        QCOMPARE(labels.at(1)->getArcs(), 0xFF000000u);
        QCOMPARE(labels.at(2)->getArcs(), 0x0000FF00u);
        // With empty labels shown there is no gap to fill, and the former fillers change back
        // without another UpdateShow.
        deck->setNullLabelisHide(false);
        for (VirtualDeviceLabel *label : labels)
            QVERIFY(!label->isFiller());
    }

    void aSaveWritesTheLayoutIntoTheCurrentProfile()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, QString());
        QVERIFY(!main.isEmpty());
        // The save finds the current profile through these settings: the device and serial in use,
        // then the profile stored for them. They must stand before setRCLayout is called.
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(QString());
        QVERIFY(Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, QString(), QString()));
        // The third argument asks for the save. Rows and columns differ, so a swap of Row and
        // Column would show.
        QVERIFY(virtualDevice()->setRCLayout(3, 2, true));
        const QJsonObject layout = store->getProfileData(main.profileName, main.profilePath).manifest.object().value("RCLayout").toObject();
        QCOMPARE(layout.value("Row").toInt(), 3);
        QCOMPARE(layout.value("Column").toInt(), 2);
    }

    void removedKeysTellTheirPluginFirst()
    {
        TestPlugin plugin;
        QVERIFY(PluginServerFixture::startPlugin(plugin, "virtual"));
        const QList<OVActionCanvasLabel *> keys = m_view->getActionCanvasLabelList();
        giveAction(keys.at(3), plugin.actionUUID);
        // Read now, because the key is removed by the layout change and its pointer must not be
        // used after that.
        const QString context = keys.at(3)->getContext();
        // Drops whatever giving the action has sent, so that the event found below comes from the
        // shrinking.
        plugin.peer->clearReceived();
        // One row leaves locations 0 and 1; the key with the plugin's action stands at location 9
        // and goes.
        QVERIFY(virtualDevice()->setRCLayout(1, 2));
        QVERIFY(plugin.peer->waitForEvent("willDisappear"));
        QCOMPARE(plugin.peer->receivedEvents("willDisappear").first().value("context").toString(), context);
        QCOMPARE(locations(m_view->getActionCanvasLabelList()), QList<int>({0, 1}));
    }

    void pressShrinksReleaseClicksLeavingCancels()
    {
        VirtualDeviceLabel label(nullptr);
        label.setLocation(9);
        VirtualDeviceBtn *button = label.button();
        label.show();
        QSignalSpy clicking(&label, &VirtualDeviceLabel::sigClicking);
        QSignalSpy pressed(button, &VirtualDeviceBtn::pressed);
        // The point is the middle of the button at 100 x 100. Pressed, it measures 70 x 70 with
        // its middle at (35, 35), so the release below falls inside it.
        mouse(button, QEvent::MouseButtonPress, QPoint(50, 50));
        QCOMPARE(button->size(), QSize(70, 70));
        QCOMPARE(pressed.count(), 1);
        mouse(button, QEvent::MouseButtonRelease, QPoint(35, 35));
        QCOMPARE(button->size(), QSize(100, 100));
        QCOMPARE(clicking.count(), 1);
        QCOMPARE(clicking.first().first().toInt(), 9);

        mouse(button, QEvent::MouseButtonPress, QPoint(50, 50));
        // Leaving restores the size and ends the press, so the release that follows is no click
        // and the count stays at 1.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(button->size(), QSize(100, 100));
        mouse(button, QEvent::MouseButtonRelease, QPoint(35, 35));
        QCOMPARE(clicking.count(), 1);

        mouse(button, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton);
        QCOMPARE(button->size(), QSize(100, 100));
    }

    void sizesFollowTheKeySize()
    {
        VirtualDeviceLabel label(nullptr);
        QVERIFY(label.changedLabelSize(60));
        QCOMPARE(label.getLabelBorderWidth(), 15);
        // The border stands on both sides of the key: 60 + 2 x 15 = 90. The refused 101 below
        // leaves this value as it was.
        QCOMPARE(label.getCompleteLabelSize(), 90);
        QVERIFY(!label.changedLabelSize(101));
        QCOMPARE(label.getCompleteLabelSize(), 90);
    }

    // The deck ends with the rounded picture; the device gets nothing.
    void aRecomposedKeyAnnouncesTheRoundedPictureLast()
    {
        auto made = std::make_unique<RecordingDeviceBackend>();
        // Taken before the move, which leaves made empty. The device owns the backend from then
        // on, so the pointer is good while device lives.
        RecordingDeviceBackend *backend = made.get();
        OVDevice device(std::move(made));
        device.setCurrentDeviceUUID(model);
        // Declared after the device it points to, so it is destroyed before it.
        OVActionCanvasVirtualDeviceLabel key(&device);
        key.setLocation(2);
        key.setFixedSize(72, 72);
        giveAction(&key, "com.verrow.test.picture");
        // Attached after the action is set, so it records the pictures of sendThisPixmap. More
        // than one may come, and the last is what the deck is left with.
        QSignalSpy icons(&key, &OVActionCanvasLabel::sigIconChanged);
        key.sendThisPixmap();
        QVERIFY(!icons.isEmpty());
        const QImage rounded = icons.last().first().value<QImage>();
        QCOMPARE(icons.last().at(1).toInt(), 2);
        QVERIFY(!rounded.isNull());
        QCOMPARE(rounded.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(rounded.pixelColor(rounded.width() / 2, rounded.height() / 2).alpha(), 255);
        QVERIFY(backend->records().isEmpty());
    }

    void roundingCutsTheCorners()
    {
        // This format has no alpha, so the rounded picture must be in another one to hold clear
        // corners.
        QImage plain(80, 80, QImage::Format_RGB32);
        plain.fill(Qt::red);
        const QImage rounded = OVActionCanvasVirtualDeviceLabel::roundedPicture(plain);
        QCOMPARE(rounded.size(), plain.size());
        QCOMPARE(rounded.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(rounded.pixelColor(40, 40), QColor(Qt::red));
        // The middle of the upper edge keeps its colour: only the corners are cut, not a border
        // all round.
        QCOMPARE(rounded.pixelColor(40, 0), QColor(Qt::red));
    }

    // An animated icon plays on the key's own timer and every frame reaches the deck, with no device open.
    void animatedIconPlaysOnTheDeck_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("plays");
        QTest::newRow("two frames") << QString("data:image/gif;base64,"
                                               "R0lGODlhCAAIAPAAAP8AAAAAACH5BAAFAAAAIf8LTkVUU0NBUEUyLjADAQAAACwAAAAACAAIAAACB4SPqc"
                                               "vtXQAAIfkEAAUAAAAsAAAAAAgACACAAAD/AAAAAgeEj6nL7V0AADs=")
                                    << true;
        QTest::newRow("one frame") << QString("data:image/gif;base64,"
                                              "R0lGODlhCAAIAPAAAACAAAAAACH5BAAAAAAALAAAAAAIAAgAAAIHhI+py+1dAAA7")
                                   << false;
    }

    void animatedIconPlaysOnTheDeck()
    {
        QFETCH(QString, image);
        QFETCH(bool, plays);
        TestPlugin plugin;
        // A private plugin's keys count as present on every model.
        QVERIFY(PluginServerFixture::startPlugin(plugin, "animated", {}, QJsonObject{{"PrivateAPI", true}}));
        // Lives on the stack, so it is gone before cleanup drops the view whose device it uses.
        OVActionCanvasVirtualDeviceLabel key(m_view->getCurrentDevice());
        key.setLocation(0);
        key.setFixedSize(72, 72);
        ActionData action;
        action.UUID = plugin.actionUUID;
        action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
        action.States = QJsonArray{QJsonObject{{"Image", image}}};
        key.setActionData(action, false);
        // Attached after setActionData, so the picture shown at the start is not counted and an
        // image of one frame must give no signal at all.
        QSignalSpy icons(&key, &OVActionCanvasLabel::sigIconChanged);
        key.tryToStartMotionGraphMovie();
        QTest::qWait(300);
        // The middle pixel tells the frames apart. A set holds each colour once, so two entries
        // prove that the picture changes, which a count of signals alone would not.
        QSet<QRgb> middles;
        for (const QList<QVariant> &icon : std::as_const(icons)) {
            const QImage picture = icon.first().value<QImage>();
            if (!picture.isNull())
                middles.insert(picture.pixel(picture.width() / 2, picture.height() / 2));
        }
        if (plays) {
            QVERIFY2(icons.count() >= 4, qPrintable(QString::number(icons.count())));
            QVERIFY2(middles.size() >= 2, qPrintable(QString::number(middles.size())));
        } else {
            QCOMPARE(icons.count(), 0);
        }
        QVERIFY(!m_view->getCurrentDevice()->isHidDeviceOpen());
    }

    void toggleShowsAndHidesTheDeck()
    {
        VirtualDeviceWidget *deck = virtualDevice()->getVirtualDeviceWidget();
        // The result tells whether the view has a virtual device, not whether its deck is now
        // visible: the second call hides the deck and returns true as well.
        QVERIFY(m_view->toggleVirtualOrvane());
        QVERIFY(deck->isVisible());
        QVERIFY(m_view->toggleVirtualOrvane());
        QVERIFY(!deck->isVisible());
        OVDeviceDisplayWidget other("TavrikV3", "SN-OTHER");
        other.initWidget("TavrikV3");
        QVERIFY(!other.toggleVirtualOrvane());
    }
};

ORVANE_TEST_MAIN(TestVirtualDevice)
#include "tst_virtualdevice.moc"
