/*
 * Changes environment variables and the organisation name of the running process and compares the
 * paths DataFolders gives with QStandardPaths or with paths read earlier. Such a change outlives
 * the function that makes it, and a failed QtTest check returns at once. So both cases collect
 * their results in locals, put the old values back and only then check what they collected.
 */
#include "datafolders.h"
#include "testenvironment.h"

// The data folder follows what QStandardPaths follows, though it is not worked out on every call.
class TestDataFolders : public QObject
{
    Q_OBJECT

private slots:
    void followsTheEnvironmentAndNames_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("organization");
        QTest::newRow("XDG_DATA_HOME changes") << QByteArray("XDG_DATA_HOME") << QString("Verrow");
        QTest::newRow("HOME changes, no XDG_DATA_HOME") << QByteArray("HOME") << QString("Verrow");
        // The empty variable name leaves the environment alone; only the organisation name differs
        // in this row.
        QTest::newRow("organisation changes") << QByteArray() << QString("Other");
    }

    void followsTheEnvironmentAndNames()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, organization);
        QCOMPARE(DataFolders::appData(), TestEnvironment::instance().appData());
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray home = qgetenv("HOME");
        const QString place = TestEnvironment::instance().home() + "/elsewhere";
        // QStandardPaths prefers XDG_DATA_HOME to HOME, so a new HOME has no effect on the data
        // path until the other is unset.
        if (variable == "HOME")
            qunsetenv("XDG_DATA_HOME");
        if (!variable.isEmpty())
            qputenv(variable.constData(), place.toUtf8());
        QCoreApplication::setOrganizationName(organization);
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QString changed = DataFolders::appData();
        const QString plugins = DataFolders::plugins();
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("HOME", home);
        QCoreApplication::setOrganizationName("Verrow");
        // In the organisation row the path stays under the test home; in the other two it must
        // have moved to the elsewhere folder.
        QVERIFY(expected.startsWith(variable.isEmpty() ? TestEnvironment::instance().home() : place));
        QCOMPARE(changed, expected);
        QCOMPARE(plugins, expected + "/plugins");
        QCOMPARE(DataFolders::appData(), TestEnvironment::instance().appData());
    }

    // A moment keeps the folder it first found; a change made just before a moment is seen in it.
    void aMomentKeepsTheFolderItFound()
    {
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QString place = TestEnvironment::instance().home() + "/elsewhere";
        const QString before = DataFolders::appData();
        QString inside;
        QString nested;
        {
            const DataFolders::Moment moment;
            QCOMPARE(DataFolders::appData(), before);
            qputenv("XDG_DATA_HOME", place.toUtf8());
            inside = DataFolders::appData();
            // The inner moment begins after the variable has changed, yet it must keep the outer
            // one's folder: nested is expected under before, not under place.
            const DataFolders::Moment inner;
            nested = DataFolders::plugins();
        }
        const QString after = DataFolders::appData();
        QString next;
        {
            const DataFolders::Moment moment;
            // With the outer moment over, a new one looks the folder up again and finds the
            // changed place.
            next = DataFolders::appData();
        }
        qputenv("XDG_DATA_HOME", dataHome);
        QString restored;
        {
            const DataFolders::Moment moment;
            restored = DataFolders::appData();
        }
        QCOMPARE(inside, before);
        QCOMPARE(nested, before + "/plugins");
        QVERIFY(after.startsWith(place));
        QCOMPARE(next, after);
        QCOMPARE(restored, before);
    }
};

ORVANE_TEST_MAIN(TestDataFolders)
#include "tst_datafolders.moc"
