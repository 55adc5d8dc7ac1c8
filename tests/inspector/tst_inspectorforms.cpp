#include "inspectorbench.h"
#include "keypage.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {
const QString website = QStringLiteral("com.verrow.orvane.system.website");
const QString text = QStringLiteral("com.verrow.orvane.system.text");
const QString network = QStringLiteral("com.verrow.orvane.network.udp");

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
}

// The native forms on a real key of a page on disk: what each control writes, and that showing a
// key writes nothing.
class TestInspectorForms : public QObject
{
    Q_OBJECT

    InspectorBench m_bench;

    // One user step on the shown form.
    void perform(const QString &step)
    {
        if (step == "show")
            return;
        if (step == "type example.com")
            QTest::keyClicks(m_bench.find<QLineEdit>("websiteAddress"), "example.com");
        else if (step == "pick the default browser")
            m_bench.find<QComboBox>("websiteBrowser")->setCurrentIndex(0);
        else if (step == "type 5001 characters")
            m_bench.find<QTextEdit>("textField")->setPlainText(QString(5001, 'a'));
        else if (step == "type a text")
            QTest::keyClicks(m_bench.find<QTextEdit>("textField"), "hi");
        else if (step == "click Enter")
            m_bench.find<QCheckBox>("textEnter")->click();
        else if (step == "click copy and paste")
            m_bench.find<QCheckBox>("textCopyAndPaste")->click();
        else if (step == "type port 99999")
            QTest::keyClicks(m_bench.find<QLineEdit>("networkPort"), "99999");
        else if (step == "type 10.0.0") {
            m_bench.find<QLineEdit>("networkAddress")->clear();
            QTest::keyClicks(m_bench.find<QLineEdit>("networkAddress"), "10.0.0");
        }
        else if (step == "type port 65535")
            QTest::keyClicks(m_bench.find<QLineEdit>("networkPort"), "65535");
        else if (step == "type 10.0.0.7")
            QTest::keyClicks(m_bench.find<QLineEdit>("networkAddress"), "10.0.0.7");
        else if (step == "type packet 010a")
            QTest::keyClicks(m_bench.find<QTextEdit>("networkPacket"), "010a");
        else
            QFAIL(qPrintable("unknown step " + step));
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
    }

    void controlsWriteTheirSettings_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("website: the address as typed") << website << QByteArray("{}") << "type example.com"
                                                       << QByteArray(R"({"path":"example.com"})") << QStringList();
        QTest::newRow("website: showing keeps an unlisted browser")
            << website << QByteArray(R"({"path":"a","browser":"/opt/none/browser"})") << "show"
            << QByteArray(R"({"path":"a","browser":"/opt/none/browser"})") << QStringList();
        QTest::newRow("website: showing a new key writes no browser")
            << website << QByteArray(R"({"path":"a"})") << "show" << QByteArray(R"({"path":"a"})")
            << QStringList{"browser"};
        QTest::newRow("website: the default browser is the empty path")
            << website << QByteArray(R"({"browser":"/opt/none/browser"})") << "pick the default browser"
            << QByteArray(R"({"browser":""})") << QStringList();
        QTest::newRow("text: typed text") << text << QByteArray("{}") << "type a text"
                                          << QByteArray(R"({"pastedText":"hi"})") << QStringList();
        QTest::newRow("text: showing writes no switches") << text << QByteArray(R"({"pastedText":"x"})") << "show"
                                                          << QByteArray(R"({"pastedText":"x"})")
                                                          << QStringList{"useCopyAndPaste", "isSendingEnter"};
        QTest::newRow("text: Enter") << text << QByteArray("{}") << "click Enter"
                                     << QByteArray(R"({"isSendingEnter":true})") << QStringList();
        QTest::newRow("text: copy and paste off") << text << QByteArray("{}") << "click copy and paste"
                                                  << QByteArray(R"({"useCopyAndPaste":false})") << QStringList();
        QTest::newRow("network: port 65535") << network << QByteArray("{}") << "type port 65535"
                                             << QByteArray(R"({"networkPort":"65535"})") << QStringList();
        QTest::newRow("network: port 99999 is refused") << network << QByteArray("{}") << "type port 99999"
                                                        << QByteArray(R"({"networkPort":"9999"})") << QStringList();
        QTest::newRow("network: a half-typed address is not stored")
            << network << QByteArray(R"({"networkIP":"1.2.3.4"})") << "type 10.0.0"
            << QByteArray(R"({"networkIP":"1.2.3.4"})") << QStringList();
        QTest::newRow("network: a whole address") << network << QByteArray("{}") << "type 10.0.0.7"
                                                  << QByteArray(R"({"networkIP":"10.0.0.7"})") << QStringList();
        QTest::newRow("network: bytes in pairs") << network << QByteArray("{}") << "type packet 010a"
                                                 << QByteArray(R"({"networkPacket":"01 0a"})") << QStringList();
    }

    void controlsWriteTheirSettings()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, before);
        QFETCH(QString, step);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, absent);
        QVERIFY(m_bench.show(action, json(before.constData())));
        perform(step);
        const QJsonObject stored = m_bench.storedSettings();
        const QJsonObject expected = json(after.constData());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(stored.value(it.key()) == it.value(), QJsonDocument(stored).toJson().constData());
        for (const QString &key : absent)
            QVERIFY2(!stored.contains(key), qPrintable(key));
    }

    // The text stops at 5000 characters; the field keeps what was typed, the counter what is stored.
    void textStopsAtTheLimit()
    {
        QVERIFY(m_bench.show(text, {}));
        perform("type 5001 characters");
        QCOMPARE(m_bench.storedSettings().value("pastedText").toString().size(), 5000);
        QCOMPARE(m_bench.find<QTextEdit>("textField")->toPlainText().size(), 5001);
        QCOMPARE(m_bench.find<QLabel>("textCounter")->text(), QStringLiteral("5000 / 5000"));
    }

    // Only the form of the key's action shows.
    void oneFormShows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("form");
        QTest::newRow("website") << website << "websiteForm";
        QTest::newRow("text") << text << "textForm";
        QTest::newRow("network") << network << "networkForm";
        QTest::newRow("password") << "com.verrow.orvane.system.password"
                                  << "passwordForm";
    }

    void oneFormShows()
    {
        QFETCH(QString, action);
        QFETCH(QString, form);
        QVERIFY(m_bench.show(action, {}));
        for (const char *name : {"websiteForm", "textForm", "networkForm", "passwordForm"})
            QCOMPARE(m_bench.find<QWidget>(name)->isVisible(), form == QLatin1String(name));
    }
};

ORVANE_TEST_MAIN(TestInspectorForms)
#include "tst_inspectorforms.moc"
