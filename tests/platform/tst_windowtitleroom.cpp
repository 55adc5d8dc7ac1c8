#include "testenvironment.h"
#include "windowtitleroom.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

// Titled windows are shown at least as wide as their title needs, whatever they hold, so that the
// window manager need not cut it; a fixed width and an untitled window are left as they are.
class TestWindowTitleRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowTitleRoom::install(); }

    void shownWideEnough_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("messageBox");
        QTest::newRow("a small question under the program's name") << "HEMBRAST orvane" << false;
        QTest::newRow("a message box with a short text") << "HEMBRAST orvane" << true;
        QTest::newRow("a message box with a long title") << "Configuration of the device failed to upload" << true;
    }
    void shownWideEnough()
    {
        QFETCH(QString, title);
        QFETCH(bool, messageBox);
        std::unique_ptr<QWidget> window;
        if (messageBox) {
            window = std::make_unique<QMessageBox>(QMessageBox::Warning, title, "Done.", QMessageBox::Ok);
        } else {
            auto *dialog = new QDialog;
            dialog->setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
            dialog->setMinimumSize(200, 120);
            (new QVBoxLayout(dialog))->addWidget(new QLabel("Delete this action?"));
            window.reset(dialog);
        }
        window->setWindowTitle(title);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY2(window->width() >= WindowTitleRoom::titleWidth(window.get()),
                 qPrintable(QString("%1 < %2").arg(window->width()).arg(WindowTitleRoom::titleWidth(window.get()))));
    }

    void fixedWidthAndNoTitleKept()
    {
        QDialog fixed;
        fixed.setWindowTitle("A title far longer than the dialog is wide, as a Part fixes it");
        fixed.setFixedSize(160, 80);
        fixed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixed));
        QCOMPARE(fixed.width(), 160);

        QDialog untitled;
        untitled.resize(120, 80);
        untitled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&untitled));
        QCOMPARE(untitled.minimumWidth(), 0);
    }
};

ORVANE_TEST_MAIN(TestWindowTitleRoom)
#include "tst_windowtitleroom.moc"
