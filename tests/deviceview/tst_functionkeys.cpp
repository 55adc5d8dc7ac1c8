#include "configfile.h"
#include "devicewidgetmakers.h"
#include "imagestruct.h"
#include "ovdevicedisplaywidget.h"
#include "ovreplacewidget.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

// The "Pomdrel" keyboard's function-key window in its device view, as the program registers it:
// its F-key row, the choice stored at once, and the "KEYNUM" packet of every key's function sent
// when the view closes the window.

namespace {
const QString model = QStringLiteral("Pomdrel");
constexpr int pomdrelVid = 0x1200, pomdrelPid = 0x2000;
constexpr int playOrPause = 7;
constexpr int mute = 9;
constexpr int none = 12;

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
}

class TestFunctionKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingFactory> m_factory;
    std::unique_ptr<OVDeviceDisplayWidget> m_view;

    OVReplaceWidget *window() const { return m_view->getReplaceWidget(); }
    RecordingDeviceBackend *backend() const { return m_factory->backends.last(); }
    QList<QByteArray> keynumPackets() const
    {
        QList<QByteArray> packets;
        for (const ImageStruct &record : backend()->records()) {
            if (record.type == ImageStruct::Command && record.payload.startsWith(QByteArray("CRT\0\0KEYNUM", 11)))
                packets.append(record.payload);
        }
        return packets;
    }
    void build(const QString &serial)
    {
        m_view = std::make_unique<OVDeviceDisplayWidget>(model, serial);
        m_view->initWidget(model);
        QVERIFY(m_view->openDevice(pomdrelVid, pomdrelPid, serial, 0xFFA0, 1, 0));
        QVERIFY(window());
        m_view->show();
    }
    void pressKey(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window(), &press);
    }
    void pressAt(const QPoint &local)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(window()->mapToGlobal(local)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window(), &press);
    }

private slots:
    void initTestCase() { DeviceWidgetMakers::registerAll(); }

    void init()
    {
        for (int fKey = 0; fKey < OVReplaceWidget::fKeyCount; ++fKey)
            ConfigFile::remove(QStringLiteral("buttonSelectedIndex_%1").arg(fKey));
        m_factory = std::make_unique<RecordingFactory>();
    }

    void cleanup()
    {
        m_view.reset();
        m_factory.reset();
    }

    // The row of twelve F-keys stands in the view; a window of its own opens under a clicked key.
    void rowOpensTheWindowUnderTheKey()
    {
        build("FK-ROW");
        QCOMPARE(window()->parentWidget(), nullptr);
        QVERIFY(window()->windowFlags().testFlag(Qt::Popup));
        const QList<QPushButton *> keys = window()->fKeyButtons();
        QCOMPARE(keys.size(), 12);
        QVERIFY(m_view->isAncestorOf(keys.first()));
        QCOMPARE(keys.at(4)->toolTip(), window()->functionNames().last());
        keys.at(4)->click();
        QVERIFY(window()->isVisible());
        const QPoint corner = keys.at(4)->mapToGlobal(QPoint(0, 0));
        QCOMPARE(window()->pos(), QPoint(corner.x(), corner.y() + keys.at(4)->height() + 10));
        QCOMPARE(window()->currentFKey(), 4);
    }

    // F1 set to PlayOrPause, then Escape: the window hides and one packet goes, its checksum
    // 00 00 00 CE at 11 and the code 01 CD 00 00 at 15; Escape while hidden sends nothing.
    void escapeCommitsOnce()
    {
        build("FK-ESC");
        window()->fKeyButtons().at(0)->click();
        window()->functionButtons().at(playOrPause)->click();
        QCOMPARE(ConfigFile::value("buttonSelectedIndex_0", -1).toInt(), playOrPause);
        QCOMPARE(window()->fKeyButtons().at(0)->toolTip(), window()->functionNames().at(playOrPause));
        pressKey(Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
        QCOMPARE(keynumPackets().size(), 1);
        const QByteArray packet = keynumPackets().first();
        QCOMPARE(packet.size(), 63);
        QCOMPARE(packet.mid(11, 4), hex("000000CE"));
        QCOMPARE(packet.mid(15, 4), hex("01CD0000"));
        QCOMPARE(packet.mid(19), QByteArray(44, '\0'));
        QVERIFY(!window()->functionButtons().at(playOrPause)->isChecked());
        pressKey(Qt::Key_Escape);
        QCOMPARE(keynumPackets().size(), 1);
    }

    // A press outside the shown window commits, one inside keeps it open.
    void pressOutsideCommits()
    {
        build("FK-OUT");
        window()->fKeyButtons().at(2)->click();
        pressAt(QPoint(100, 100));
        QVERIFY(window()->isVisible());
        QVERIFY(keynumPackets().isEmpty());
        pressAt(QPoint(-20, 50));
        QVERIFY(!window()->isVisible());
        QCOMPARE(keynumPackets().size(), 1);
        QCOMPARE(keynumPackets().first().mid(11), QByteArray(52, '\0'));
    }

    // The view's filter closes the window and commits, yet swallows none of the events it watches:
    // each goes on to the window.
    void filterLetsEveryEventThrough_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("commits");
        QTest::newRow("Escape, shown") << true << true << QPoint() << true;
        QTest::newRow("press outside, shown") << true << false << QPoint(-20, 50) << true;
        QTest::newRow("press inside, shown") << true << false << QPoint(100, 100) << false;
        QTest::newRow("Escape, hidden") << false << true << QPoint() << false;
    }

    void filterLetsEveryEventThrough()
    {
        QFETCH(bool, shown);
        QFETCH(bool, escape);
        QFETCH(QPoint, at);
        QFETCH(bool, commits);
        build("FK-FILTER");
        if (shown)
            window()->fKeyButtons().at(3)->click();
        QCOMPARE(window()->isVisible(), shown);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(window()->mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QEvent *event = escape ? static_cast<QEvent *>(&key) : &press;
        QObject *filter = m_view.get();
        QVERIFY(!filter->eventFilter(window(), event));
        QCOMPARE(keynumPackets().size(), commits ? 1 : 0);
        QCOMPARE(window()->isVisible(), shown && !commits);
    }

    // After a restart with F2 saved as Mute, committing F1 carries both codes; a saved 12 (None)
    // writes zeros and shows None's tool tip.
    void storedChoicesSurviveARestart_data()
    {
        QTest::addColumn<int>("f2");
        QTest::addColumn<QByteArray>("checksum");
        QTest::addColumn<QByteArray>("f2Code");
        QTest::newRow("F2 Mute") << mute << hex("000001B1") << hex("01E20000");
        QTest::newRow("F2 None") << none << hex("000000CE") << hex("00000000");
        QTest::newRow("F2 out of range") << 40 << hex("000000CE") << hex("00000000");
    }

    void storedChoicesSurviveARestart()
    {
        QFETCH(int, f2);
        QFETCH(QByteArray, checksum);
        QFETCH(QByteArray, f2Code);
        ConfigFile::setValue("buttonSelectedIndex_0", playOrPause);
        ConfigFile::setValue("buttonSelectedIndex_1", f2);
        build("FK-RESTART");
        QCOMPARE(window()->fKeyButtons().at(1)->toolTip(),
                 window()->functionNames().value(f2, window()->functionNames().last()));
        window()->fKeyButtons().at(0)->click();
        QVERIFY(window()->functionButtons().at(playOrPause)->isChecked());
        QCOMPARE(window()->titleLabel()->text(), window()->functionNames().at(playOrPause));
        pressKey(Qt::Key_Escape);
        QCOMPARE(keynumPackets().size(), 1);
        const QByteArray packet = keynumPackets().first();
        QCOMPARE(packet.mid(11, 4), checksum);
        QCOMPARE(packet.mid(15, 4), hex("01CD0000"));
        QCOMPARE(packet.mid(19, 4), f2Code);
    }

    // A key that carries a function wears a mark, and the line under the row names the function of
    // each such key, at once when it is picked and again after a restart; None takes both away.
    void boundKeysShowTheirFunction()
    {
        build("FK-BOUND");
        QLabel *line = window()->bindingsLabel();
        QVERIFY(line);
        QVERIFY(m_view->isAncestorOf(line));
        QVERIFY(line->text().isEmpty());
        const auto named = [this](int fKey, int function) {
            return QStringLiteral("F%1 %2").arg(fKey + 1).arg(window()->functionNames().at(function)).replace(' ', QChar(0x00A0));
        };
        window()->fKeyButtons().at(0)->click();
        window()->functionButtons().at(playOrPause)->click();
        window()->pomdrelSendData();
        window()->hide();
        window()->fKeyButtons().at(2)->click();
        window()->functionButtons().at(mute)->click();
        QCOMPARE(line->text(), named(0, playOrPause) + " · " + named(2, mute));
        for (int fKey = 0; fKey < OVReplaceWidget::fKeyCount; ++fKey)
            QCOMPARE(window()->isMarkedBound(fKey), fKey == 0 || fKey == 2);
        // The line stands between the F-key row and the keyboard's keys.
        const QPushButton *f1 = window()->fKeyButtons().first();
        QVERIFY(line->mapTo(m_view.get(), QPoint(0, 0)).y() >= f1->mapTo(m_view.get(), QPoint(0, f1->height())).y());

        m_view.reset();
        build("FK-BOUND");
        QCOMPARE(window()->bindingsLabel()->text(), named(0, playOrPause) + " · " + named(2, mute));
        QVERIFY(window()->isMarkedBound(2));
        window()->fKeyButtons().at(2)->click();
        window()->functionButtons().at(none)->click();
        QCOMPARE(window()->bindingsLabel()->text(), named(0, playOrPause));
        QVERIFY(!window()->isMarkedBound(2));
    }

    // Other models get no F-key row.
    void otherModelsHaveNoRow()
    {
        OVDeviceDisplayWidget view(QStringLiteral("Orvane[TavrikV2]"), "FK-OTHER");
        view.initWidget(view.getCurrentDeviceUUID());
        const QList<QPushButton *> buttons = view.findChildren<QPushButton *>();
        QVERIFY(std::none_of(buttons.cbegin(), buttons.cend(),
                             [](const QPushButton *button) { return button->property("buttonId").isValid(); }));
    }
};

ORVANE_TEST_MAIN(TestFunctionKeys)
#include "tst_functionkeys.moc"
