#include "configfile.h"
#include "freeport.h"
#include "mcpserver.h"
#include "mcpserverwiring.h"
#include "mcpsettingrow.h"
#include "testenvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
bool listensOn(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}
}

// The MCP server's owner and its settings row, without a secret store (none runs here): the server
// exists only while switched on, starts once the store has answered, a taken port is shown, and the
// token lasts for the run.
class TestMcpServerWiring : public QObject
{
    Q_OBJECT

private:
    quint16 m_port = 0;

private slots:
    void init()
    {
        m_port = freeLoopbackPort();
        ConfigFile::setValue("MCP/Port", m_port);
        ConfigFile::remove("MCP/Enabled");
    }

    void offByDefault()
    {
        McpSettingRow row;
        McpServerWiring wiring(&row, nullptr);
        QVERIFY(!wiring.server());
        QVERIFY(!row.isSwitchedOn());
        QVERIFY(!listensOn(m_port));
        QVERIFY(row.statusText().contains("off"));
    }

    void switchStartsAndStopsTheServer()
    {
        McpSettingRow row;
        McpServerWiring wiring(&row, nullptr);
        emit row.sigEnabledChanged(true);
        // Nothing waits for the store: the row says what the server waits for.
        QVERIFY2(row.statusText().contains("waiting for the keyring"), qPrintable(row.statusText()));
        QTRY_VERIFY(wiring.server() && wiring.server()->isListening());
        QVERIFY(listensOn(m_port));
        QCOMPARE(ConfigFile::value("MCP/Enabled", false).toBool(), true);
        const QLineEdit *token = row.findChild<QLineEdit *>("mcpTokenEdit");
        QCOMPARE(token->text().size(), 64);
        QCOMPARE(token->echoMode(), QLineEdit::Password);
        QTRY_VERIFY(row.findChild<QLabel *>("mcpTokenNote")->text().contains("until the program ends"));
        QVERIFY(row.findChild<QLabel *>("mcpAddressLabel")->text().contains(QString("127.0.0.1:%1/mcp").arg(m_port)));

        const QString before = token->text();
        row.findChild<QPushButton *>("mcpRenewTokenButton")->click();
        QVERIFY(token->text() != before);
        QCOMPARE(token->text().size(), 64);

        emit row.sigEnabledChanged(false);
        QVERIFY(!wiring.server());
        QVERIFY(!listensOn(m_port));
        QCOMPARE(ConfigFile::value("MCP/Enabled", true).toBool(), false);
        QVERIFY(token->text().isEmpty());
    }

    void switchedOnAtStart()
    {
        ConfigFile::setValue("MCP/Enabled", true);
        McpSettingRow row;
        {
            McpServerWiring wiring(&row, nullptr);
            QVERIFY(row.isSwitchedOn());
            QTRY_VERIFY(listensOn(m_port));
        }
        // Gone with its owner.
        QVERIFY(!listensOn(m_port));
    }

    // A port another program holds is said to be that, and the row offers a free one; taken, it
    // becomes the server's port and the server listens there.
    void takenPortIsShownWithAnotherOne()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, m_port));
        ConfigFile::setValue("MCP/Enabled", true);
        McpSettingRow row;
        row.show();
        McpServerWiring wiring(&row, nullptr);
        QTRY_VERIFY(wiring.server() && !wiring.server()->isListening());
        QVERIFY2(row.statusText().contains(QString("Port %1 is used by another program").arg(m_port)),
                 qPrintable(row.statusText()));
        QVERIFY(row.findChild<QLineEdit *>("mcpTokenEdit")->text().isEmpty());
        auto *other = row.findChild<QPushButton *>("mcpOtherPortButton");
        QVERIFY(other && other->isVisible());
        bool ok = false;
        const quint16 offered = other->text().section(' ', -1).toUShort(&ok);
        QVERIFY2(ok && offered != m_port, qPrintable(other->text()));

        other->click();
        QVERIFY(wiring.server() && wiring.server()->isListening());
        QVERIFY(listensOn(offered));
        QCOMPARE(ConfigFile::value("MCP/Port", 0).toInt(), int(offered));
        QVERIFY(row.findChild<QLabel *>("mcpAddressLabel")->text().contains(QString("127.0.0.1:%1/mcp").arg(offered)));
        QVERIFY(!other->isVisible());
    }
};

ORVANE_TEST_MAIN(TestMcpServerWiring)
#include "tst_mcpserverwiring.moc"
