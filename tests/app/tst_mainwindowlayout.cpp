#include "languageutilities.h"
#include "orvane.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsystemtrayicon.h"
#include "ovtoolbarrightwidget.h"
#include "ovtoolbarwidget.h"
#include "testenvironment.h"

#include <QLayout>

// The VENDROSK_DECK edition's window: the toolbar and scene list stand beside the canvas inside the
// middle column, under the top row, and the canvas takes the room it is given.
class TestMainWindowLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<Orvane> m_window;

    QRect placeOf(const QWidget *widget) const
    {
        return QRect(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
    }

private slots:
    void initTestCase()
    {
        OVSystemTrayIcon::assumeTrayAvailable(true);
        OVCoreConfiguration::setBuildEdition("VENDROSK_DECK");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        m_window = std::make_unique<Orvane>();
        m_window->resize(1400, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase() { m_window.reset(); }

    void toolbarColumnStandsBesideTheCanvas()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        QVERIFY(canvas && inspector);
        const QRect toolbar = placeOf(m_window->toolbarWidget());
        const QRect topRow = placeOf(m_window->toolbarRightWidget());
        const QRect drawn = placeOf(canvas);
        // Under the top row, left of the canvas, beside it; the inspector spans below both.
        QVERIFY2(topRow.bottom() < toolbar.top(), qPrintable(QString("%1 %2").arg(topRow.bottom()).arg(toolbar.top())));
        QVERIFY(toolbar.right() < drawn.left());
        QVERIFY(toolbar.top() < drawn.bottom() && drawn.top() < toolbar.bottom());
        QVERIFY(placeOf(inspector).top() > drawn.bottom());
        QVERIFY(placeOf(inspector).left() <= toolbar.left());
        QCOMPARE(canvas->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(canvas->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QVERIFY(m_window->styleSheet().contains("#232323"));
    }
};

ORVANE_TEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
