#include "pluginlog.h"
#include "pluginloglimit.h"
#include "testenvironment.h"

#include <QTest>

namespace {
QStringList *collected = nullptr;

void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (collected && qstrcmp(context.category, "orvane.plugin") == 0)
        collected->append(message);
}
}

// What the log keeps of the lines a plugin causes: five in each second per plugin, then one line
// with the count of the others once the second is over, on a clock the test moves.
class TestPluginLogLimit : public QObject
{
    Q_OBJECT

    QStringList m_lines;
    qint64 m_now = 0;
    QtMessageHandler m_previous = nullptr;

    PluginLogLimit::Clock clock()
    {
        return [this] { return m_now; };
    }
    static QString line(const QString &plugin, const QString &text)
    {
        return QString("%1: %2").arg(plugin, text);
    }
    static QString dropped(const QString &plugin, int count)
    {
        return QString("Plugin \"%1\" %2 lines dropped (more than 5 a second)").arg(plugin).arg(count);
    }
    // Writes the line as the plugin's when the limit admits it.
    static void log(PluginLogLimit &limit, const QString &plugin, const QString &text)
    {
        if (limit.admit(plugin))
            qCInfo(lcPlugin).noquote() << line(plugin, text);
    }

private slots:
    void init()
    {
        m_lines.clear();
        m_now = 100000;
        collected = &m_lines;
        m_previous = qInstallMessageHandler(collect);
    }
    void cleanup()
    {
        qInstallMessageHandler(m_previous);
        collected = nullptr;
    }

    // Twelve in one second: five logged; the next message, a second after the first, follows the
    // count of the seven; each plugin has seconds of its own.
    void countedOnceTheSecondIsOver()
    {
        PluginLogLimit limit(clock());
        for (int i = 1; i <= 12; ++i)
            log(limit, "a.ovPlugin", QString("a%1").arg(i));
        m_now += 999;
        for (int i = 1; i <= 5; ++i)
            log(limit, "b.ovPlugin", QString("b%1").arg(i));
        QCOMPARE(m_lines, QStringList({line("a.ovPlugin", "a1"), line("a.ovPlugin", "a2"), line("a.ovPlugin", "a3"),
                                       line("a.ovPlugin", "a4"), line("a.ovPlugin", "a5"), line("b.ovPlugin", "b1"),
                                       line("b.ovPlugin", "b2"), line("b.ovPlugin", "b3"), line("b.ovPlugin", "b4"),
                                       line("b.ovPlugin", "b5")}));
        m_lines.clear();
        m_now += 1;
        log(limit, "a.ovPlugin", "a13");
        QCOMPARE(m_lines, QStringList({dropped("a.ovPlugin", 7), line("a.ovPlugin", "a13")}));
        // b's second, which dropped nothing, ends without a line.
        m_lines.clear();
        m_now += 999;
        log(limit, "b.ovPlugin", "b6");
        QCOMPARE(m_lines, QStringList{line("b.ovPlugin", "b6")});
    }

    // A plugin that falls silent after its flood still gets its count, from the timer.
    void countedWhenThePluginFallsSilent()
    {
        PluginLogLimit limit(clock());
        for (int i = 1; i <= 8; ++i)
            log(limit, "quiet.ovPlugin", QString("q%1").arg(i));
        QCOMPARE(m_lines.size(), 5);
        m_now += 1000;
        QTRY_COMPARE(m_lines.size(), 6);
        QCOMPARE(m_lines.last(), dropped("quiet.ovPlugin", 3));
    }
};

ORVANE_TEST_MAIN(TestPluginLogLimit)
#include "tst_pluginloglimit.moc"
