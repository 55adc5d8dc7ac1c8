#include "ovdevicedisplaywidget.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QBoxLayout>
#include <QtTest>

// A device view whose own ground hides what lies beneath it is painted alone under a changed key;
// one whose ground leaves any pixel showing keeps its parents painted beneath it.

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
        RecordingFactory factory;
        QWidget window;
        window.setStyleSheet(QStringLiteral("QWidget { background-color: #232323; border: none; }"));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 20, 20, 20);
        auto *view = new OVDeviceDisplayWidget(QStringLiteral("Orvane[TavrikSV3]"), QStringLiteral("SN-G"));
        layout->addWidget(view);
        view->initWidget(QStringLiteral("Orvane[TavrikSV3]"));
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->setStyleSheet(viewSheet);
        QCOMPARE(view->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
        const QImage shot = window.grab().toImage();
        const QColor seen = shot.pixelColor(view->geometry().topLeft() + QPoint(1, 1));
        QVERIFY2(qAbs(seen.red() - corner.red()) <= 1 && seen.green() == seen.red(),
                 qPrintable(seen.name()));

        // The same view made larger checks its ground again.
        window.resize(1000, 700);
        QTRY_COMPARE(view->width(), 960);
        QCOMPARE(view->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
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
