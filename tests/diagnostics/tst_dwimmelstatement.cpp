#include "dwimmelstatement.h"
#include "testenvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

// The usage statement: its text and buttons, and what each way of closing it returns.
class TestDwimmelStatement : public QObject
{
    Q_OBJECT

private slots:
    void closingWays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("accept") << "statementAccept" << int(QDialog::Accepted);
        QTest::newRow("quit") << "statementQuit" << int(QDialog::Rejected);
        QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected);
        QTest::newRow("close button") << "close" << int(QDialog::Rejected);
    }

    void closingWays()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        DwimmelStatement statement;
        QCOMPARE(statement.windowTitle(), QString("产品使用声明"));
        QCOMPARE(statement.size(), QSize(520, 450));
        QVERIFY(statement.findChild<QLabel *>("statementText")->text().startsWith("一、免责声明"));
        QCOMPARE(statement.findChild<QPushButton *>("statementAccept")->text(), QString("同意使用"));
        QCOMPARE(statement.findChild<QPushButton *>("statementQuit")->geometry(), QRect(280, 400, 100, 30));
        QTimer::singleShot(0, &statement, [&] {
            if (how == QLatin1String("Escape"))
                QTest::keyClick(&statement, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                statement.close();
            else
                statement.findChild<QPushButton *>(how)->click();
        });
        QCOMPARE(statement.exec(), result);
    }

    void statementHasItsFourSections()
    {
        const QString text = DwimmelStatement::statementText();
        for (const char *heading : {"一、免责声明", "二、声明的修改", "三、争议解决", "四、补充条款"})
            QVERIFY2(text.contains(QString::fromUtf8(heading)), heading);
    }
};

ORVANE_TEST_MAIN(TestDwimmelStatement)
#include "tst_dwimmelstatement.moc"
