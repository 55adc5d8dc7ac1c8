#include "configfile.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QImage>
#include <QProcess>

// The keycap skin panel of the real program in an X window under openbox, with the recording back
// end standing in for a "Qeltra-Gorvat" stored in its calculator picture mode: the panel shows under
// the picture with its five styles, and a style chosen in it reaches the device. Screenshots stay in
// the build tree.

namespace {
const QString serialNumber = QStringLiteral("GV-1");
// The style list's background.
const QRgb styleListColour = qRgb(0x3d, 0x3d, 0x3d);
// The caps of the first built-in style's picture.
const QRgb styleOneCap = qRgb(52, 52, 60);

QList<QByteArray> commandPayloads(const QString &path)
{
    QList<QByteArray> found;
    for (const QByteArray &line : readFile(path).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 5 && fields[0] == "record" && fields[1] == serialNumber.toUtf8() && fields[2] == "15")
            found.append(fields[4] == "-" ? QByteArray() : QByteArray::fromBase64(fields[4]));
    }
    return found;
}
}

class TestKeycapSkinWindow : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_records;

    void saveScreen(const QString &name) const
    {
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/keycapskin-%1.png").arg(name));
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    void chosenStyleReachesTheDevice()
    {
        const QString model = QStringLiteral("Qeltra-Gorvat");
        ConfigFile::setValue("OrvaneCurrentDevice/Device", model);
        ConfigFile::setValue("OrvaneCurrentDevice/" + model + "/SerialNumber", serialNumber);
        ConfigFile::setValue("Gorvat/actionLocation", 204);
        m_records = TestEnvironment::instance().home() + "/records-keycap.txt";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:0x6603:0x1011:%1:V1.0.0,everymodel,out=%2").arg(serialNumber, m_records));
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_BINARY)));
        QRect main;
        QVERIFY2(!(main = WindowDriver::waitForMainWindow(m_orvane->processId(), 1001)).isEmpty(),
                 qPrintable(m_orvane->logText()));
        // The calculator mode is told to the device once it is open.
        QVERIFY2(QTest::qWaitFor([&] { return readFile(m_records).contains("record " + serialNumber.toUtf8()); },
                                 testTime(20000)),
                 qPrintable(m_orvane->logText()));

        // The style list lies under the keycaps of the style's picture.
        QRect styleList;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QImage screen = WindowDriver::screen();
                const QRect caps = WindowDriver::colourArea(screen, styleOneCap);
                if (caps.isEmpty())
                    return false;
                const QRect below(caps.left() - 100, caps.bottom(), caps.width() + 200, 120);
                styleList = WindowDriver::colourArea(screen.copy(below), styleListColour).translated(below.topLeft());
                return styleList.width() >= 80 && styleList.height() >= 20;
            },
            testTime(10000)));
        saveScreen("panel");
        const int before = commandPayloads(m_records).size();

        // The list opens with its five styles; the fourth one is chosen from the keyboard.
        const QPoint centre = styleList.center();
        QVERIFY(WindowDriver::xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"}));
        QTest::qWait(testTime(500));
        saveScreen("list");
        QVERIFY(WindowDriver::xdotool({"key", "Down", "Down", "Down", "Return"}));
        QVERIFY2(QTest::qWaitFor([&] { return commandPayloads(m_records).mid(before).contains(QByteArray::fromHex("4D5F5604")); },
                                 testTime(5000)),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(300));
        saveScreen("style4");
    }
};

ORVANE_TEST_MAIN(TestKeycapSkinWindow)
#include "tst_keycapskinwindow.moc"
