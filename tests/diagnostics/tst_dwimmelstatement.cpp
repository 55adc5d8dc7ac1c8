/*
 * Opens the statement dialog modally and closes it in four ways, then builds it in several
 * languages and checks its wording and layout. The first and last cases expect Chinese text, so
 * the language case must put the language back when it leaves.
 */
#include "dwimmelstatement.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "testenvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

// The usage statement: its text and buttons, and what each way of closing it returns.
class TestDwimmelStatement : public QObject
{
    Q_OBJECT

private slots:
    // The first column holds either a button's object name or one of the words "Escape" and
    // "close", which closingWays tells apart.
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
        // exec() blocks until the dialog closes, so the closing step is queued first and runs
        // inside the dialog's own event loop. Capturing by reference is sound because exec()
        // returns before the locals end.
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

    // In each offered language the statement, its title and its buttons are that language's, with the
    // four sections, and the buttons' words fit their fixed width.
    void statementInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("English") << "en" << "Product usage statement" << "1. Disclaimer";
        QTest::newRow("German") << "de" << "Nutzungserklärung" << "1. Haftungsausschluss";
        QTest::newRow("Japanese") << "ja" << "製品の使用に関する声明" << "一、免責事項";
        // An empty title means that the window title is not compared for this language.
        QTest::newRow("Portuguese") << "pt" << "" << "1. Exoneração de responsabilidade";
    }
    void statementInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, firstLine);
        LanguageUtilities *tables = LanguageUtilities::instance();
        OVCoreConfiguration::setBuildEdition("Dwimmel");
        tables->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        tables->setLanguageString(language);
        // A failed comparison returns from the function at once, so a guard restores the language
        // on every way out; a plain call at the end would be skipped.
        const auto restore = qScopeGuard([tables] { tables->setLanguageString("zh_CN"); });
        DwimmelStatement statement;
        if (!title.isEmpty())
            QCOMPARE(statement.windowTitle(), title);
        const QString text = statement.findChild<QLabel *>("statementText")->text();
        QCOMPARE(text.section('\n', 0, 0), firstLine);
        // Counts the lines that begin with a non-space character. Only the four section headings
        // may do so, which means that body text has to be indented.
        QCOMPARE(text.count(QRegularExpression("^\\S", QRegularExpression::MultilineOption)), 4);
        for (const char *name : {"statementAccept", "statementQuit"}) {
            const QPushButton *button = statement.findChild<QPushButton *>(name);
            // The range covers the common Chinese characters. Finding one in a button shows that
            // its text was left untranslated, except in Japanese, which uses them too.
            QVERIFY(!button->text().contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]")) || language == "ja");
            // Twelve pixels are kept free beside the words: a button 100 wide has room for 88.
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 12 <= button->width(),
                     qPrintable(button->text()));
        }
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
