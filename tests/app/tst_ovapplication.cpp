/*
 * Sends synthetic presses, a key and a move to a shown widget and counts the pressedWindow
 * signals, with main creating the OVApplication that the test reaches through qApp.
 */
#include "ovapplication.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QWidget>

// The application object's press notice: at most one a second, for mouse presses only.
class TestOVApplication : public QObject
{
    Q_OBJECT

private slots:
    void pressesAreReportedOnceASecond()
    {
        QWidget window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *application = qobject_cast<OVApplication *>(qApp);
        QSignalSpy pressed(application, &OVApplication::pressedWindow);

        QTest::mousePress(&window, Qt::LeftButton);
        QTest::mouseRelease(&window, Qt::LeftButton);
        QCOMPARE(pressed.size(), 1);
        QTest::qWait(300);
        QTest::mousePress(&window, Qt::LeftButton);
        QTest::mouseRelease(&window, Qt::LeftButton);
        QCOMPARE(pressed.size(), 1);

        // By now a second has passed since both presses, so the key and the move stay unreported
        // because of their kind, not the time limit; the right-button press that follows shows
        // that a notice was due.
        QTest::qWait(1000);
        QTest::keyClick(&window, Qt::Key_A);
        QTest::mouseMove(&window, QPoint(10, 10));
        QCOMPARE(pressed.size(), 1);
        QTest::mousePress(&window, Qt::RightButton);
        QCOMPARE(pressed.size(), 2);
    }
};

int main(int argc, char *argv[])
{
    TestEnvironment::instance();
    OVApplication application(argc, argv);
    TestOVApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ovapplication.moc"
