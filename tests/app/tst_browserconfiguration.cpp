/*
 * Fills a fresh QCefConfig through fillBrowserConfiguration, turns it into the line of switches
 * with QCefContext::chromiumFlags, and searches that line for switch names that must be absent and
 * for two that must be present. Each test builds its own configuration, so the tests share no
 * state and can run in any order.
 */
#include "browserconfiguration.h"
#include "qcefconfig.h"
#include "qcefcontext.h"
#include "testenvironment.h"

// The switches the program's browser configuration hands to the web engine.
class TestBrowserConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void unsafeSwitchesAreNotPassed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mixed content") << "allow-running-insecure-content";
        QTest::newRow("bad certificates on localhost") << "allow-insecure-localhost";
        QTest::newRow("experimental features") << "enable-experimental-web-platform-features";
        QTest::newRow("local files reading local files") << "allow-file-access-from-files";
        QTest::newRow("same-origin policy off") << "disable-web-security";
        QTest::newRow("camera and microphone without asking") << "auto-accept-camera-and-microphone-capture";
    }

    void unsafeSwitchesAreNotPassed()
    {
        QFETCH(QString, name);
        QCefConfig config;
        fillBrowserConfiguration(config);
        const QByteArray flags = QCefContext::chromiumFlags(config);
        // An empty line would let the absence check below pass for every row, so it is ruled out
        // first.
        QVERIFY2(!flags.isEmpty(), "the configuration passes no switches at all");
        // The blanks around both strings make this a whole-word match that also works for the
        // first and last switch on the line.
        QVERIFY2(!(" " + flags + " ").contains(" --" + name.toLatin1() + " "), flags.constData());
    }

    // What stays: media for the pages that play or capture it.
    void mediaSwitchesStay()
    {
        QCefConfig config;
        fillBrowserConfiguration(config);
        const QByteArray flags = QCefContext::chromiumFlags(config);
        // The value is part of the match, so a changed autoplay policy fails as well as a missing
        // one.
        QVERIFY2(flags.contains("--autoplay-policy=no-user-gesture-required"), flags.constData());
        QVERIFY2(flags.contains("--enable-media-stream"), flags.constData());
    }
};

ORVANE_TEST_MAIN(TestBrowserConfiguration)
#include "tst_browserconfiguration.moc"
