#include "inspectorbench.h"
#include "keypage.h"
#include "testenvironment.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>

namespace {
const QString password = QStringLiteral("com.verrow.orvane.system.password");

// The entry the secret store holds for the account, through the store's own command-line tool.
QString lookup(const QString &account)
{
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", "Orvane", "user", account});
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Run without a reachable store (ORVANE_NO_SECRET_STORE set) or with one.
bool storeExpected()
{
    return qEnvironmentVariableIsEmpty("ORVANE_NO_SECRET_STORE");
}
}

// The password form on a real key: the password goes to the secret store and never into the
// manifest; a clear text of an older profile moves there when the key is shown; an unreachable store
// is reported and nothing is kept in clear.
class TestPasswordForm : public QObject
{
    Q_OBJECT

    InspectorBench m_bench;

    QString account() const
    {
        return m_bench.key()->getCurrentProfilePath().section('/', -1) + "/" + m_bench.key()->getActionID();
    }
    QByteArray manifestText() const
    {
        m_bench.storedAction();
        QFile file(m_bench.key()->getCurrentProfilePath() + "/manifest.json");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
    }

    void typedPasswordIsInTheStoreOnly()
    {
        if (!storeExpected())
            QSKIP("runs with the keyring");
        QVERIFY(m_bench.show(password, {}));
        QTest::keyClicks(m_bench.find<QLineEdit>("passwordField"), "pa55word");
        QCOMPARE(lookup(account()), QStringLiteral("pa55word"));
        QVERIFY(!m_bench.storedSettings().contains("pastedText"));
        QVERIFY(!manifestText().contains("pa55word"));
        QVERIFY(m_bench.find<QLabel>("passwordStoreError")->isHidden());
    }

    void olderClearTextMovesIntoTheStore()
    {
        if (!storeExpected())
            QSKIP("runs with the keyring");
        QVERIFY(m_bench.show(password, {{"pastedText", "legacy1"}}));
        QCOMPARE(m_bench.find<QLineEdit>("passwordField")->text(), QStringLiteral("legacy1"));
        QCOMPARE(lookup(account()), QStringLiteral("legacy1"));
        QVERIFY(!m_bench.key()->getSettings(-2).contains("pastedText"));
        QVERIFY(!manifestText().contains("legacy1"));
    }

    // A 33rd character is refused by the field.
    void passwordStopsAt32Characters()
    {
        if (!storeExpected())
            QSKIP("runs with the keyring");
        QVERIFY(m_bench.show(password, {}));
        QTest::keyClicks(m_bench.find<QLineEdit>("passwordField"), QString(33, 'x'));
        QCOMPARE(lookup(account()), QString(32, 'x'));
    }

    void unreachableStoreShowsTheError()
    {
        if (storeExpected())
            QSKIP("runs without a secret store");
        QVERIFY(m_bench.show(password, {}));
        QTest::keyClicks(m_bench.find<QLineEdit>("passwordField"), "pa55word");
        QVERIFY(!m_bench.find<QLabel>("passwordStoreError")->isHidden());
        QVERIFY(!m_bench.storedSettings().contains("pastedText"));
        QVERIFY(!manifestText().contains("pa55word"));
    }
};

ORVANE_TEST_MAIN(TestPasswordForm)
#include "tst_passwordform.moc"
