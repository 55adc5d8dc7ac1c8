#include "actiondata.h"
#include "custommessagebox.h"
#include "devicewidgetmakers.h"
#include "languageutilities.h"
#include "myhline.h"
#include "orbelkactionringactioncanvaslabel.h"
#include "orbelkbutton.h"
#include "orbelkwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profilefixture.h"
#include "qeltraorbelkactionringwidget.h"
#include "qeltraorbelkdialpodwidget.h"
#include "recordingfactory.h"
#include "rotarywidget.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSignalSpy>

// The dial pod's panel in its device view, as the program registers it: the dial-pod and ring
// pages, the action-ring key's road to the ring page and to the overlay, the knob's turns, and the
// ring's animations and looks.

namespace {
const QString model = QStringLiteral("Qeltra-Orbelk-Dialpod");
const QString serial = QStringLiteral("RING-SN");
const QString ringUUID = QStringLiteral("com.verrow.orvane.actionRing");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
constexpr int ccw = 96;
constexpr int cw = 97;

QJsonObject action(const QString &type, const QJsonObject &settings = {})
{
    return {{"UUID", type},
            {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
            {"Name", type.section('.', -1)},
            {"Controller", "Keypad"},
            {"Settings", settings},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
}

ActionData ringAction(const QString &profile)
{
    ActionData data;
    data.UUID = ringUUID;
    data.ActionID = QStringLiteral("RING-ACTION-1");
    data.Settings = {{"ProfileUUID", profile}};
    return data;
}

// The ring's own geometry animations of a slot key: its opening and its closing one.
QList<QPropertyAnimation *> slotAnimations(QeltraOrbelkActionRingWidget *ring, QObject *key)
{
    QList<QPropertyAnimation *> found;
    for (QPropertyAnimation *animation : ring->findChildren<QPropertyAnimation *>(Qt::FindDirectChildrenOnly)) {
        if (animation->targetObject() == key)
            found.append(animation);
    }
    return found;
}

int alphaAt(const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)); }

// What the widget paints over a transparent ground.
QImage painted(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
}

class TestActionRing : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingFactory> m_factory;
    std::unique_ptr<OVDeviceDisplayWidget> m_view;
    ProfileData m_main;
    QList<CustomMessageBox::Asked> m_asked;

    OrbelkWidget *panel() const { return m_view->getOrbelkWidget(); }
    QeltraOrbelkActionRingWidget *ring() const { return panel()->RACtionWidget(); }
    OrbelkActionRingActionCanvasLabel *slotKey(int index) const
    {
        return static_cast<OrbelkActionRingActionCanvasLabel *>(ring()->RactionV().at(index));
    }
    OVActionCanvasLabel *dialKey(int index) const { return panel()->dialpodWidget()->RactionV().at(index); }
    // A child profile of the main one whose eight slots hold hotkeys; its folder name.
    QString childWithEightSlots()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData child = store->createFolderActionProfile(model, m_main.profileName, ringUUID);
        QJsonObject actions;
        for (int index = 0; index < QeltraOrbelkActionRingWidget::slotCount; ++index)
            actions.insert(slotKey(index)->getActionData().coordinates, action(hotkey));
        store->onInsertActions(child.profileName, child.profilePath, actions);
        store->flushManifests();
        return child.profileName;
    }
    int loadedSlots() const
    {
        int loaded = 0;
        for (int index = 0; index < QeltraOrbelkActionRingWidget::slotCount; ++index)
            loaded += slotKey(index)->getActionUUID() == hotkey ? 1 : 0;
        return loaded;
    }
    void openOverlay(QPoint at)
    {
        ring()->setRingShowPos(at);
        m_view->displayActionWidget(ringAction(QString()));
        QVERIFY(ring()->RRotaryWidgetIsShow());
        QTRY_VERIFY(ring()->selectedKey() == slotKey(0));
        QTRY_COMPARE(slotKey(0)->size(), QSize(54, 54));
    }

private slots:
    void initTestCase() { DeviceWidgetMakers::registerAll(); }

    void init()
    {
        ProfileFixture::reset();
        m_factory = std::make_unique<RecordingFactory>();
        m_main = OVProfileManager::instance()->createProfile(model, serial);
        Utilities::saveDeviceConfig(model, m_main.profileName, m_main.profilePath, serial, QString());
        m_view = std::make_unique<OVDeviceDisplayWidget>(model, serial);
        m_view->initWidget(model);
        m_view->initPageWidget();
        m_asked.clear();
        CustomMessageBox::setAnswerer([this](const CustomMessageBox::Asked &asked) {
            m_asked.append(asked);
            return QMessageBox::Ok;
        });
    }

    void cleanup()
    {
        CustomMessageBox::setAnswerer({});
        m_view.reset();
        m_factory.reset();
    }

    // Six dial-pod keys at 1 to 6 and eight ring slots at 8 to 15 join the view's keys; the panel
    // starts on the dial-pod page, whose keys show only while the pointer is over it.
    void panelBuildsBothPages()
    {
        QVERIFY(panel());
        QList<int> locations;
        for (OVActionCanvasLabel *key : m_view->getActionCanvasLabelList())
            locations.append(key->getLocation());
        for (int location : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15})
            QVERIFY2(locations.contains(location), qPrintable(QString::number(location)));
        // The slots keep their actions under their own places in a profile.
        for (int index = 0; index < QeltraOrbelkActionRingWidget::slotCount; ++index) {
            const QPoint place = Utilities::getCoordinatesByLocation(model, index + 8);
            QCOMPARE(slotKey(index)->getActionData().coordinates, QString("%1,%2").arg(place.x()).arg(place.y()));
        }
        QCOMPARE(dialKey(3)->getController(), QString("Knob"));
        QCOMPARE(dialKey(5)->getController(), QString("Keypad"));
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
        QCOMPARE(panel()->size(), QSize(730, 400));
        m_view->show();
        QVERIFY(dialKey(0)->isHidden());
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(panel()->dialpodWidget(), &enter);
        QVERIFY(!dialKey(0)->isHidden());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(panel()->dialpodWidget(), &leave);
        QVERIFY(dialKey(0)->isHidden());
        // The key-pad button changes nothing.
        emit panel()->button(OrbelkWidget::keyPadPage)->clicked();
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
    }

    // The ring button without a selected action-ring key warns in the interface language; with one
    // it shows the ring page and puts the library in ring mode.
    void ringButtonNeedsARingKey()
    {
        m_view->show();
        QSignalSpy ringMode(m_view.get(), &OVDeviceDisplayWidget::sigSetOnConfigActionRing);
        LanguageUtilities *language = LanguageUtilities::instance();
        language->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        language->setLanguageString("en");
        emit panel()->button(OrbelkWidget::ringPage)->clicked();
        language->setLanguageString("zh_CN");
        emit panel()->button(OrbelkWidget::ringPage)->clicked();
        QCOMPARE(m_asked.size(), 2);
        QCOMPARE(m_asked.first().kind, CustomMessageBox::Kind::Warning);
        QCOMPARE(m_asked.first().title, QString("Orvane"));
        QCOMPARE(m_asked.first().text,
                 QString("You have not chosen the Action Ring plugin!\n\tSo the Action Ring settings page cannot be opened."));
        QCOMPARE(m_asked.last().text, QString::fromUtf8("您并未选择Action Ring插件!\n\t故无法进入Action Ring配置页面"));
        m_asked.clear();
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
        QVERIFY(ringMode.isEmpty());

        dialKey(1)->setActionData(ringAction(childWithEightSlots()), false);
        dialKey(1)->changeToClickStyles();
        emit panel()->button(OrbelkWidget::ringPage)->clicked();
        QCOMPARE(m_asked.size(), 0);
        QCOMPARE(panel()->GetCurrentShowWidget(), ring());
        QVERIFY(!ringMode.isEmpty() && ringMode.last().at(0).toBool());
        QCOMPARE(loadedSlots(), 8);
        // Showing the window docks the ring and the panel shows the dial pod again.
        m_view->closeActionRingWidgetSteps();
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
        QVERIFY(!ringMode.last().at(0).toBool());
    }

    // Only one profile folder in the main profile's "profiles" folder loads into the slots; the
    // page bar keeps its profile otherwise and no manifest changes.
    void ringProfileMustBeAChildFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("loaded");
        QTest::newRow("child") << QString() << 8;
        QTest::newRow("parent folder") << QStringLiteral("../x.ovProfile") << 0;
        QTest::newRow("absolute") << QStringLiteral("/tmp/x.ovProfile") << 0;
        QTest::newRow("missing") << QStringLiteral("F00D0000-0000-0000-0000-000000000000.ovProfile") << 0;
    }

    void ringProfileMustBeAChildFolder()
    {
        QFETCH(QString, name);
        QFETCH(int, loaded);
        const QString child = childWithEightSlots();
        const QByteArray manifest = readFile(m_main.profilePath + "/manifest.json");
        m_view->show();
        m_view->displayActionWidget(ringAction(name.isEmpty() ? child : name));
        QCOMPARE(panel()->GetCurrentShowWidget(), ring());
        QCOMPARE(loadedSlots(), loaded);
        QCOMPARE(m_view->getPageWidget()->getCurrentProfileName(), loaded ? child : m_main.profileName);
        QVERIFY(!ring()->RRotaryWidgetIsShow());
        QCOMPARE(readFile(m_main.profilePath + "/manifest.json"), manifest);
        // The same key again goes back to the dial pod.
        m_view->displayActionWidget(ringAction(name.isEmpty() ? child : name));
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
    }

    // With the window out of view the ring opens over the desktop, centred on the show point; the
    // second knob rests; the keys slide out by 81 pixels towards their places and slot 0 grows.
    void overlayOpensAtTheShowPoint()
    {
        OVActionCanvasLabel *secondKnob = dialKey(4);
        // The settings window's point reaches the ring through the view.
        m_view->setActionRingShowPos(QPoint(500, 400));
        QCOMPARE(ring()->ringShowPos(), QPoint(500, 400));
        m_view->displayActionWidget(ringAction(QString()));
        RotaryWidget *overlay = ring()->overlay();
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->geometry(), QRect(365, 265, 270, 270));
        QVERIFY(overlay->windowFlags().testFlag(Qt::Tool));
        QVERIFY(overlay->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(overlay->testAttribute(Qt::WA_TranslucentBackground));
        const QPoint shift[] = {{0, 81}, {81, 81}, {81, 0}, {81, -81}, {0, -81}, {-81, -81}, {-81, 0}, {-81, 81}};
        for (int index = 0; index < 8; ++index) {
            QCOMPARE(slotKey(index)->parentWidget(), overlay);
            const QPoint place = QeltraOrbelkActionRingWidget::overlayPosition(index);
            QCOMPARE(slotKey(index)->geometry(), QRect(place + shift[index], QSize(45, 45)));
        }
        QCOMPARE(secondKnob->getLocation(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(slotKey(7)->pos(), QeltraOrbelkActionRingWidget::overlayPosition(7), 1000);
        QTRY_COMPARE(ring()->selectedKey(), slotKey(0));
        QVERIFY(slotKey(0)->isEnlarging() || slotKey(0)->geometry() == QRect(108, 10, 54, 54));
        QVERIFY(!slotKey(0)->isShadowShown() || !slotKey(0)->isEnlarging());
        QTRY_COMPARE(slotKey(0)->geometry(), QRect(108, 10, 54, 54));
        slotKey(0)->repaint();
        QVERIFY(slotKey(0)->isShadowShown());
        // The line under slot 0 becomes an opaque blue bar as wide as the key was, 8 pixels below it.
        QTRY_COMPARE(ring()->line(0)->geometry(), QRect(113, 68, 45, 4));
        QTRY_COMPARE(ring()->line(0)->backgroundColor(), QColor(0, 0, 255, 255));

        // Without a show point the ring opens at the pointer.
        ring()->closeActionRingWidgetSteps();
        QVERIFY(!overlay->isVisible());
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
        QCursor::setPos(300, 200);
        ring()->setRingShowPos(QPoint(-1, -1));
        m_view->displayActionWidget(ringAction(QString()));
        QCOMPARE(overlay->geometry().center() + QPoint(1, 1), QCursor::pos());
    }

    // Three turn events one way make one step; a change of direction starts counting again.
    void knobTurnsMoveTheSelection_data()
    {
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("position");
        QTest::newRow("2 CW then 1 CCW: no step") << QList<int>{cw, cw, ccw} << 0 << 0;
        QTest::newRow("3 CW: upper right") << QList<int>{cw, cw, cw} << 7 << 1;
        QTest::newRow("3 CCW: upper left") << QList<int>{ccw, ccw, ccw} << 1 << -1;
        QTest::newRow("24 CW: back to the top") << QList<int>(24, cw) << 0 << 0;
        QTest::newRow("other locations are not turns") << QList<int>{1, 5, 5} << 0 << 0;
    }

    void knobTurnsMoveTheSelection()
    {
        QFETCH(QList<int>, turns);
        QFETCH(int, selected);
        QFETCH(int, position);
        openOverlay(QPoint(400, 400));
        for (int location : turns)
            emit m_view->sigHandleKeyEvents(m_view->getCurrentDevice(), location, 1);
        QCOMPARE(ring()->selectedIndex(), selected);
        QCOMPARE(ring()->position(), position);
        if (selected != 0) {
            QTRY_COMPARE(slotKey(selected)->size(), QSize(54, 54));
            QTRY_COMPARE(slotKey(0)->size(), QSize(45, 45));
            QTRY_COMPARE(ring()->line(selected)->width(), 45);
            QTRY_COMPARE(ring()->line(0)->geometry(), QRect(133, 72, 4, 4));
            QTRY_COMPARE(ring()->line(0)->backgroundColor().alpha(), 1);
        }
    }

    // Closing with slot 0 enlarged moves by 97.2 pixels (97 along positive axes, 98 along negative
    // ones); afterwards the ring is docked, its keys back on the page.
    void closingSlidesInAndDocks()
    {
        openOverlay(QPoint(400, 400));
        QTRY_COMPARE(slotKey(0)->geometry(), QRect(108, 10, 54, 54));
        QTRY_VERIFY(!slotKey(7)->geometry().isEmpty() && slotKey(7)->pos() == QPoint(180, 37));
        ring()->closeActionRingWidgetAnimation();
        const QPoint expected[] = {{108, 107}, {143, 134}, {121, 104}, {143, 75}, {113, 97}, {82, 75}, {104, 104}, {82, 134}};
        for (int index = 0; index < 8; ++index) {
            const QList<QPropertyAnimation *> animations = slotAnimations(ring(), slotKey(index));
            QCOMPARE(animations.size(), 2);
            QCOMPARE(animations.at(1)->endValue().toRect(), QRect(expected[index], QSize(54, 54)));
        }
        QTRY_VERIFY(!ring()->RRotaryWidgetIsShow());
        QCOMPARE(slotKey(3)->parentWidget(), ring());
        QCOMPARE(slotKey(3)->geometry(), QRect(QeltraOrbelkActionRingWidget::pagePosition(3), QSize(45, 45)));
        QVERIFY(ring()->openActionID().isEmpty());
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
    }

    // The window shown while the ring still opens: the keys stay docked on the page.
    void dockingWhileOpeningKeepsThePage()
    {
        ring()->setRingShowPos(QPoint(400, 400));
        m_view->displayActionWidget(ringAction(QString()));
        ring()->closeActionRingWidgetSteps();
        QTest::qWait(300);
        for (int index = 0; index < 8; ++index) {
            QCOMPARE(slotKey(index)->parentWidget(), ring());
            QCOMPARE(slotKey(index)->geometry(),
                     QRect(QeltraOrbelkActionRingWidget::pagePosition(index), QSize(45, 45)));
        }
    }

    // A right press on the overlay closes the ring; a left drag moves it and keeps it open.
    void overlayMouse()
    {
        openOverlay(QPoint(400, 400));
        RotaryWidget *overlay = ring()->overlay();
        const QPoint start = overlay->pos();
        const QPointF inside(135, 200);
        QMouseEvent press(QEvent::MouseButtonPress, inside, overlay->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &press);
        QMouseEvent move(QEvent::MouseMove, inside + QPointF(30, 20), overlay->mapToGlobal(inside) + QPointF(30, 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, overlay->mapToGlobal(inside) + QPointF(30, 20),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &release);
        QCOMPARE(overlay->pos(), start + QPoint(30, 20));
        QVERIFY(ring()->RRotaryWidgetIsShow());
        QMouseEvent right(QEvent::MouseButtonPress, inside, overlay->mapToGlobal(inside), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &right);
        QTRY_VERIFY(!ring()->RRotaryWidgetIsShow());
    }

    // The same ring key pressed while the ring is open runs the selected slot and closes the ring.
    void samePressRunsTheSlotAndCloses()
    {
        const QString child = childWithEightSlots();
        ring()->setRingShowPos(QPoint(400, 400));
        m_view->displayActionWidget(ringAction(child));
        QCOMPARE(loadedSlots(), 8);
        QTRY_COMPARE(ring()->selectedKey(), slotKey(0));
        for (int turn = 0; turn < 3; ++turn)
            emit m_view->sigHandleKeyEvents(m_view->getCurrentDevice(), cw, 1);
        QCOMPARE(ring()->selectedKey(), slotKey(7));
        m_view->displayActionWidget(ringAction(child));
        QTRY_VERIFY(!ring()->RRotaryWidgetIsShow());
        QVERIFY(ring()->openActionID().isEmpty());
    }

    // Pressed again while the ring still slides open, the same key does nothing: no slot is selected
    // yet and the ring stays open. Once the slide has ended, slot 0 is selected and the key runs it
    // and closes the ring.
    void samePressWhileOpeningIsIgnored()
    {
        const QString child = childWithEightSlots();
        ring()->setRingShowPos(QPoint(400, 400));
        m_view->displayActionWidget(ringAction(child));
        QVERIFY(ring()->isOpening());
        QCOMPARE(ring()->selectedKey(), nullptr);
        m_view->displayActionWidget(ringAction(child));
        QCOMPARE(ring()->openActionID(), ringAction(child).ActionID);
        QTRY_COMPARE(ring()->selectedKey(), slotKey(0));
        QVERIFY(ring()->RRotaryWidgetIsShow());
        QVERIFY(!ring()->isAnimating());
        m_view->displayActionWidget(ringAction(child));
        QTRY_VERIFY(!ring()->RRotaryWidgetIsShow());
        QVERIFY(ring()->openActionID().isEmpty());
        QCOMPARE(panel()->GetCurrentShowWidget(), panel()->dialpodWidget());
        for (int index = 0; index < 8; ++index) {
            QCOMPARE(slotKey(index)->parentWidget(), ring());
            QCOMPARE(slotKey(index)->geometry(),
                     QRect(QeltraOrbelkActionRingWidget::pagePosition(index), QSize(45, 45)));
        }
    }

    // The slots' looks: round with a 2-pixel border on the page, borderless and translucent in the
    // overlay; a dial-pod control is a rounded square that turns blue when selected.
    void keyLooks()
    {
        OrbelkActionRingActionCanvasLabel *docked = slotKey(2);
        docked->changeStyles(false);
        QVERIFY(docked->styleSheet().contains("border-width: 2px"));
        QVERIFY(docked->styleSheet().contains("border-radius: 22px"));
        QVERIFY(docked->styleSheet().contains("rgba(35, 35, 35, 255)"));
        docked->setIsActionRingMode(true);
        docked->changeStyles(true);
        QVERIFY(docked->styleSheet().contains("border-width: 0px"));
        QVERIFY(docked->styleSheet().contains("border-radius: 22px"));
        QVERIFY(docked->styleSheet().contains("rgba(35, 35, 35, 100)"));
        QVERIFY(docked->styleSheet().contains("rgb(0, 120, 255)"));
        auto *control = static_cast<OrbelkActionRingActionCanvasLabel *>(dialKey(0));
        control->changeStyles(true);
        QVERIFY(control->styleSheet().contains("border-radius: 13px"));
        QVERIFY(control->styleSheet().contains("border-color: rgb(0, 120, 255)"));
        control->changeStyles(false);
        QVERIFY(control->styleSheet().contains("border-color: rgb(0, 0, 0)"));
    }

    // The pointer line paints a round dot at its default width and a bar with round ends otherwise.
    void lineDotOrBar()
    {
        MyHLine line;
        line.setBackgroundColor(QColor(0, 0, 255, 255));
        line.setDefaultSize();
        const QImage dot = painted(line);
        QCOMPARE(dot.size(), QSize(4, 4));
        QVERIFY(alphaAt(dot, 0, 0) < 128);
        QVERIFY(alphaAt(dot, 2, 2) > 200);
        line.resize(45, 4);
        const QImage bar = painted(line);
        QVERIFY(alphaAt(bar, 0, 0) < 128);
        QVERIFY(alphaAt(bar, 3, 0) > 200); // an ellipse of that size would leave it clear
        QVERIFY(alphaAt(bar, 44, 3) < 128);
    }
};

ORVANE_TEST_MAIN(TestActionRing)
#include "tst_actionring.moc"
