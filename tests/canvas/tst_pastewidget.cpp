#include "changecounters.h"
#include "ovactioncanvaslabel.h"
#include "pastewidget.h"
#include "testenvironment.h"

#include <QTest>

// The marks over keys that took an action: where they sit, which keys get one, and what ends them.
class TestPasteWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_canvas;
    PasteWidget *m_overlay = nullptr;
    QWidget *m_view = nullptr;

    OVActionCanvasLabel *addKey(const QRect &geometry, const QString &controller)
    {
        auto *key = new OVActionCanvasLabel(nullptr, m_view);
        key->setController(controller);
        key->setGeometry(geometry);
        return key;
    }

private slots:
    void init()
    {
        m_canvas = std::make_unique<QWidget>();
        m_canvas->resize(600, 400);
        // Keys sit two levels under the canvas, as in a device view.
        auto *frame = new QWidget(m_canvas.get());
        frame->setGeometry(20, 30, 500, 300);
        m_view = new QWidget(frame);
        m_view->setGeometry(5, 7, 400, 200);
        m_overlay = new PasteWidget(m_canvas.get());
        m_canvas->show();
    }

    void cleanup() { m_canvas.reset(); }

    void marksSitAtTheLowerRightOfKeys()
    {
        addKey(QRect(10, 10, 65, 65), "Keypad");
        addKey(QRect(100, 10, 65, 65), "Knob");
        QList<OVActionCanvasLabel *> keys = m_view->findChildren<OVActionCanvasLabel *>();
        m_overlay->ShowPixmapInActionLabel(keys, 5000);
        QVERIFY(m_overlay->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return !m_overlay->markedRects().isEmpty(); }, 1000));
        // (20+5+10) + 65/1.3 and (30+7+10) + 65/1.3, truncated.
        QCOMPARE(m_overlay->markedRects(), (QList<QRect>{QRect(85, 97, 16, 16)}));
        QVERIFY(m_overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // Whatever changes what the keys show ends the marks within a tick; so does the time.
    void marksGoWhenTheViewChanges_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<int>("durationMs");
        QTest::newRow("page") << "onPageChanged" << 5000;
        QTest::newRow("profile") << "onProfileChanged" << 5000;
        QTest::newRow("device") << "onUsbDeviceChanged" << 5000;
        QTest::newRow("time up") << QString() << 100;
    }

    void marksGoWhenTheViewChanges()
    {
        QFETCH(QString, handler);
        QFETCH(int, durationMs);
        OVActionCanvasLabel *key = addKey(QRect(10, 10, 65, 65), "Keypad");
        m_overlay->ShowPixmapInActionLabel({key}, durationMs);
        QVERIFY(QTest::qWaitFor([&] { return !m_overlay->markedRects().isEmpty(); }, 1000));
        QElapsedTimer clock;
        clock.start();
        if (!handler.isEmpty())
            ChangeCounters::bump(handler);
        QVERIFY(QTest::qWaitFor([&] { return m_overlay->isHidden(); }, 2000));
        QVERIFY(m_overlay->markedRects().isEmpty());
        if (!handler.isEmpty())
            QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    }

    // A key deleted while marked is skipped; a second start marks only its own keys.
    void deletedKeysAreSkippedAndRestartsReplace()
    {
        OVActionCanvasLabel *first = addKey(QRect(10, 10, 65, 65), "Keypad");
        OVActionCanvasLabel *second = addKey(QRect(100, 10, 65, 65), "Keypad");
        m_overlay->ShowPixmapInActionLabel({first, second}, 5000);
        QVERIFY(QTest::qWaitFor([&] { return m_overlay->markedRects().size() == 2; }, 1000));
        delete first;
        QVERIFY(QTest::qWaitFor([&] { return m_overlay->markedRects().size() == 1; }, 1000));
        OVActionCanvasLabel *third = addKey(QRect(200, 10, 65, 65), "Keypad");
        m_overlay->ShowPixmapInActionLabel({third}, 5000);
        QTest::qWait(50);
        QCOMPARE(m_overlay->markedRects(), (QList<QRect>{QRect(275, 97, 16, 16)}));
    }
};

ORVANE_TEST_MAIN(TestPasteWidget)
#include "tst_pastewidget.moc"
