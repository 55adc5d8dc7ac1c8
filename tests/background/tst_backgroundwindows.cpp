#include "ovdevicebackgrounddisplaywidget.h"
#include "ovfrostelcaptool.h"
#include "ovfrostelprogress.h"
#include "testenvironment.h"
#include "toolbarwindow_wistel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QThread>

#include <algorithm>

// The small background windows: the capture tool's region and the toolbar it places under it, the
// sliding notice asked for from a worker thread, and the layer behind the keys.

namespace {
void mouse(QWidget *widget, QEvent::Type type, const QPoint &point)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The x of each place a widget is moved to.
struct MoveRecorder : QObject
{
    explicit MoveRecorder(QList<int> *moves)
        : m_moves(moves)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            m_moves->append(static_cast<QMoveEvent *>(event)->pos().x());
        return false;
    }
    QList<int> *m_moves;
};
}

class TestBackgroundWindows : public QObject
{
    Q_OBJECT
private slots:
    void captureToolPlacesItsToolbar()
    {
        auto *tool = new ovfrostelCapTool(nullptr, nullptr);
        connect(tool, &ovfrostelCapTool::selectionCompleted, tool, &ovfrostelCapTool::onSelectionCompleted,
                Qt::DirectConnection);
        tool->setRectangleMode(true);
        mouse(tool, QEvent::MouseButtonPress, QPoint(100, 100));
        for (int step = 1; step <= 10; ++step)
            mouse(tool, QEvent::MouseMove, QPoint(100 + 40 * step, 100 + 30 * step));
        mouse(tool, QEvent::MouseButtonRelease, QPoint(500, 400));
        ToolbarWindow_Wistel *toolbar = tool->toolbar();
        QVERIFY(toolbar);
        QCOMPARE(toolbar->geometry(), QRect(120, 411, 360, 48));
        QCOMPARE(toolbar->GetWlabel()->text(), QString("W:  401PX"));
        QCOMPARE(toolbar->GetHlabel()->text(), QString("H:  301PX"));
        // The toolbar's making lets the region move.
        QVERIFY(tool->canMove());
        // Escape closes the tool, which goes with its toolbar.
        const QPointer<ovfrostelCapTool> guarded(tool);
        QTest::keyClick(tool, Qt::Key_Escape);
        QTRY_VERIFY(!guarded);
    }

    void noticeSlidesInFromAWorkerThread()
    {
        QWidget window;
        window.resize(400, 300);
        auto *notice = new ovFrostelProgress(&window);
        window.show();
        QList<int> moves;
        MoveRecorder recorder(&moves);
        notice->installEventFilter(&recorder);
        QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
        QThread *worker = QThread::create([notice] { emit notice->sigShowProgress(QStringLiteral("Hi"), 200); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->width(), 120);
        QTRY_COMPARE_WITH_TIMEOUT(notice->x(), 205, 10000);
        // Past the place it had before it showed, it slides from 86 on.
        moves.removeAll(0);
        QCOMPARE(moves.first(), 86);
        QVERIFY(std::is_sorted(moves.begin(), moves.end()));
        QCOMPARE(notice->text(), QString("Hi"));
        QTRY_VERIFY(!notice->isVisible());
    }

    // The layer keeps its picture as given and paints a scaled copy; a plugin's picture stands over it.
    void layerKeepsItsPicture()
    {
        OVDeviceBackGroundDisplayWidget layer(nullptr, "Pestow", "SN");
        layer.resize(450, 260);
        QImage picture(800, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        layer.setBackgroundImage(picture);
        QImage painted(layer.size(), QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        layer.render(&painted);
        QCOMPARE(layer.image().size(), QSize(800, 480));
        QCOMPARE(painted.pixelColor(225, 130), QColor(Qt::darkGreen));
        QImage plugin(100, 100, QImage::Format_RGB32);
        plugin.fill(Qt::red);
        layer.setPluginImage(plugin);
        layer.setBackgroundImage(QImage());
        QVERIFY(layer.showsPluginImage());
        QCOMPARE(layer.image().pixelColor(0, 0), QColor(Qt::red));
        layer.removePluginImage();
        QVERIFY(layer.image().isNull());
        // The device's next picture takes the layer back.
        layer.setBackgroundImage(picture);
        QVERIFY(!layer.showsPluginImage());
        QCOMPARE(layer.image().size(), QSize(800, 480));
    }
};

ORVANE_TEST_MAIN(TestBackgroundWindows)
#include "tst_backgroundwindows.moc"
