#include "ovdevicedisplaywidget.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include "ovactioncanvaslabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QtTest>

namespace {
// The mean colour of a small patch of a picture: a reading that a pixel of rounding does not decide.
QColor meanColour(const QImage &picture, const QRect &patch)
{
    int red = 0, green = 0, blue = 0, count = 0;
    for (int y = patch.top(); y <= patch.bottom(); ++y) {
        for (int x = patch.left(); x <= patch.right(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            red += colour.red();
            green += colour.green();
            blue += colour.blue();
            ++count;
        }
    }
    return count == 0 ? QColor() : QColor(red / count, green / count, blue / count);
}

// Counts the paint events a widget receives while it lives.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget *widget, int &count) : m_widget(widget), m_count(count) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    QWidget *m_widget;
    int &m_count;
};

// A device view in a dark window, with a margin of the window's ground around it.
struct ViewInWindow
{
    explicit ViewInWindow(const QString &serialNumber)
    {
        window.setStyleSheet(QStringLiteral("QWidget { background-color: #232323; border: none; }"));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 20, 20, 20);
        view = new OVDeviceDisplayWidget(QStringLiteral("Orvane[TavrikSV3]"), serialNumber);
        layout->addWidget(view);
        view->initWidget(QStringLiteral("Orvane[TavrikSV3]"));
        window.resize(900, 600);
        window.show();
    }

    RecordingFactory factory;
    QWidget window;
    OVDeviceDisplayWidget *view = nullptr;
};
}

// A device view whose own ground hides what lies beneath it is painted alone under a changed key;
// one whose ground leaves any pixel showing keeps its parents painted beneath it. A key on that
// ground alone is painted alone.

class TestViewGround : public QObject
{
    Q_OBJECT

private slots:
    void groundDecidesWhetherParentsShow_data()
    {
        QTest::addColumn<QString>("viewSheet");
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<QColor>("corner");
        const QColor window(35, 35, 35);
        QTest::newRow("inherited solid ground") << QString() << true << window;
        QTest::newRow("own solid ground") << QStringLiteral("QWidget { background-color: rgb(45, 45, 45); }") << true
                                          << QColor(45, 45, 45);
        QTest::newRow("rounded ground") << QStringLiteral("QWidget { background-color: rgb(45, 45, 45); border-radius: 24px; }")
                                        << false << window;
        QTest::newRow("see-through ground") << QStringLiteral("QWidget { background: rgba(45, 45, 45, 128); }") << false
                                            << QColor(40, 40, 40);
    }

    void groundDecidesWhetherParentsShow()
    {
        QFETCH(QString, viewSheet);
        QFETCH(bool, opaque);
        QFETCH(QColor, corner);
        ViewInWindow shown(QStringLiteral("SN-G"));
        QWidget &window = shown.window;
        OVDeviceDisplayWidget *view = shown.view;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->setStyleSheet(viewSheet);
        QCOMPARE(view->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
        const QImage shot = window.grab().toImage();
        const QColor seen = meanColour(shot, QRect(view->geometry().topLeft() + QPoint(1, 1), QSize(3, 3)));
        QVERIFY2(qAbs(seen.red() - corner.red()) <= 1 && seen.green() == seen.red(),
                 qPrintable(seen.name()));

        // The same view made larger checks its ground again.
        window.resize(1000, 700);
        QTRY_COMPARE(view->width(), 960);
        QCOMPARE(view->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
    }

    // A key that stands on the view's ground alone paints that ground under its rounded corners
    // itself: a repaint of the key repaints nothing beneath it, and the window looks as when the view
    // paints beneath. A widget beneath the key, or a ground that lets the window show, leaves the
    // painting beneath the key to the view again.
    void keyOnTheGroundAlonePaintsItsPiece_data()
    {
        QTest::addColumn<QString>("viewSheet");
        QTest::addColumn<bool>("widgetBeneath");
        QTest::addColumn<bool>("viewPaintedUnderKey");
        const QString solid = QStringLiteral("QWidget { background-color: rgb(45, 45, 45); }");
        QTest::newRow("solid ground") << solid << false << false;
        QTest::newRow("gradient ground")
            << QStringLiteral("OVDeviceDisplayWidget { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, "
                              "stop: 0 rgb(20, 60, 20), stop: 1 rgb(120, 20, 160)); }")
            << false << false;
        QTest::newRow("widget beneath the key") << solid << true << true;
        QTest::newRow("rounded ground")
            << QStringLiteral("QWidget { background-color: rgb(45, 45, 45); border-radius: 24px; }") << false << true;
    }

    void keyOnTheGroundAlonePaintsItsPiece()
    {
        QFETCH(QString, viewSheet);
        QFETCH(bool, widgetBeneath);
        QFETCH(bool, viewPaintedUnderKey);
        ViewInWindow shown(QStringLiteral("SN-K"));
        QWidget &window = shown.window;
        OVDeviceDisplayWidget *view = shown.view;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->setStyleSheet(viewSheet);
        OVActionCanvasLabel *key = view->getActionCanvasLabelList().value(4);
        QVERIFY(key && key->parentWidget() == view);
        QImage face(key->size(), QImage::Format_RGB32);
        face.fill(QColor(30, 30, 200));
        key->setPixmap(QPixmap::fromImage(face));
        if (widgetBeneath) {
            auto *beneath = new QLabel(view);
            beneath->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(200, 30, 30); }"));
            beneath->setGeometry(key->geometry().adjusted(-4, -4, 4, 4));
            beneath->show();
            beneath->lower();
        }
        // What lies beneath the key's corners, painted by the view and its children alone.
        key->hide();
        const QImage beneath = window.grab().toImage();
        key->show();
        QTRY_COMPARE(key->testAttribute(Qt::WA_OpaquePaintEvent), !viewPaintedUnderKey);

        int viewPaints = 0;
        int keyPaints = 0;
        const PaintCounter viewCounter(view, viewPaints);
        const PaintCounter keyCounter(key, keyPaints);
        face.fill(QColor(30, 200, 30));
        key->setPixmap(QPixmap::fromImage(face));
        QTRY_VERIFY(keyPaints > 0);
        QCOMPARE(viewPaints > 0, viewPaintedUnderKey);

        const QImage shot = window.grab().toImage();
        const QPoint corner = key->mapTo(&window, QPoint(0, 0));
        const QImage middle = shot.copy(QRect(corner + QPoint(key->width() / 3, key->height() / 3), key->size() / 3));
        for (int y = 0; y < middle.height(); ++y) {
            for (int x = 0; x < middle.width(); ++x)
                QCOMPARE(middle.pixelColor(x, y), QColor(30, 200, 30));
        }
        // Within a step of rounding: the key's layer is drawn apart, then laid over the window.
        for (const QPoint &at : {QPoint(0, 0), QPoint(key->width() - 2, key->height() - 2), QPoint(0, key->height() - 2)}) {
            const QRect patch(corner + at, QSize(2, 2));
            const QColor seen = meanColour(shot, patch);
            const QColor expected = meanColour(beneath, patch);
            QVERIFY2(qAbs(seen.red() - expected.red()) <= 2 && qAbs(seen.green() - expected.green()) <= 2
                         && qAbs(seen.blue() - expected.blue()) <= 2,
                     qPrintable(seen.name() + " for " + expected.name()));
        }
    }

    void aViewWithoutStyledGroundIsNeverOpaque()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view(QStringLiteral("Orvane[TavrikSV3]"), QStringLiteral("SN-H"));
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.testAttribute(Qt::WA_OpaquePaintEvent));
    }
};

ORVANE_TEST_MAIN(TestViewGround)
#include "tst_viewground.moc"
