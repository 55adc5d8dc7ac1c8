/*
 * Opens a modal box and answers it from within the box's own event loop. The zero timer is queued
 * before the blocking call, fires once that loop runs, copies what the box shows and clicks
 * Cancel; the comparisons follow after the call has returned.
 */
#include "custommessagebox.h"
#include "testenvironment.h"

#include <QApplication>
#include <QTimer>

class TestCustomMessageBox : public QObject
{
    Q_OBJECT

private slots:
    // The box is modal, shows its title and text with the information icon, and answers with the
    // button pressed.
    void informationBoxAnswersWithThePressedButton()
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        bool modal = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            modal = box->isModal();
            // The click comes last because it closes the box, and the values compared below must
            // have been read by then.
            box->button(QMessageBox::Cancel)->click();
        });
        const QMessageBox::StandardButton answer = CustomMessageBox::showInformation(
            nullptr, nullptr, "Tips", "Make sure a device is connected.", QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(answer, QMessageBox::Cancel);
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(title, QString("Tips"));
        QCOMPARE(text, QString("Make sure a device is connected."));
        QVERIFY(modal);
    }
};

ORVANE_TEST_MAIN(TestCustomMessageBox)
#include "tst_custommessagebox.moc"
