/*
 * Draws a knob key against a real sound server and checks the pixels. For each test, init resets
 * the source, builds a page whose key 0,0 carries the action, and opens a device on a backend that
 * records what is submitted. A test then changes the source through pactl and reads the picture
 * back, from the recorded payload or from getThisImage. The source outlives each test, so init's
 * reset is what gives them the same start.
 */
#include "keypage.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "volumecontroller.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A microphone knob follows the mute state of the default source of a private PulseAudio server,
// changed from outside with pactl: its picture and its level bar.

namespace {
const QString microphone = QStringLiteral("com.verrow.orvane.quickcontrol.microphone");

// The sent picture is decoded from a payload, so channels are compared with some slack. The two
// fill colours differ by 150 in red and 140 in green, so a slack of 40 cannot take one for the
// other.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

bool saveFilled(const QString &path, const QColor &colour)
{
    QImage picture(176, 112, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}
}

class TestMicrophoneKnob : public QObject
{
    Q_OBJECT
    QTemporaryDir m_plugin;
    std::unique_ptr<KeyPage> m_page;
    // Owned by the device in m_pro, to which init hands it, so it is used only between init and
    // cleanup.
    RecordingDeviceBackend *m_backend = nullptr;
    std::unique_ptr<OVDevice> m_pro;

    // Blocks until pactl has exited, for up to 5 s, so that the next line of a test sees the
    // change. If pactl cannot be started the result is empty, which initTestCase catches.
    static QString pactl(const QStringList &arguments)
    {
        QProcess process;
        process.start("pactl", arguments);
        process.waitForFinished(5000);
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    OVActionCanvasLabel *knob() const { return m_page->key(0, 0); }

    // The picture the device was handed last.
    QImage sentPicture()
    {
        // Dropping earlier records makes the first one left belong to this send. With no record,
        // the null image reads as black and fails both colour checks.
        m_backend->clear();
        knob()->sendThisPixmap();
        const QList<ImageStruct> records = m_backend->records();
        return records.isEmpty() ? QImage() : QImage::fromData(records.first().payload);
    }

private slots:
    void initTestCase()
    {
        // Without this variable pactl would reach the session's own server, and the tests would
        // mute the user's microphone.
        QVERIFY2(!qEnvironmentVariable("PULSE_SERVER").isEmpty(), "run under tests/platform/with_pulseaudio.sh");
        QVERIFY2(pactl({"get-source-mute", "@DEFAULT_SOURCE@"}).startsWith("Mute:"), "no default source");
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        QVERIFY(QDir().mkpath(m_plugin.filePath("Images")));
        QVERIFY(saveFilled(m_plugin.filePath("Images/YabbetPro_micUnmuteDefaultAction.png"), QColor(20, 160, 20)));
        QVERIFY(saveFilled(m_plugin.filePath("Images/YabbetPro_micUnmuteDefaultAction_off.png"), QColor(170, 20, 20)));
    }

    void init()
    {
        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "0"});
        pactl({"set-source-volume", "@DEFAULT_SOURCE@", "40%"});
        m_page = std::make_unique<KeyPage>();
        // Images/mic names no file made here, so a green or red pixel shows that one of the two
        // pictures saved above took its place.
        const QJsonObject action{{"UUID", microphone}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", "Images/mic"}, {"ShowTitle", false}}}}};
        QVERIFY(m_page->create(QJsonObject{{"0,0", action}}));
        m_page->load();
        m_backend = new RecordingDeviceBackend;
        m_pro = std::make_unique<OVDevice>(std::unique_ptr<RecordingDeviceBackend>(m_backend));
        m_pro->setCurrentDeviceUUID("YabbetPro");
        QVERIFY(m_pro->open(1, 2, "SN-P", false));
        knob()->setCurrentDevice(m_pro.get());
        knob()->setController("Knob");
        knob()->setPluginFilePath(m_plugin.path());
    }

    void cleanup()
    {
        // The key was given a raw pointer to the device, so the page goes first.
        m_page.reset();
        m_pro.reset();
    }

    void cleanupTestCase()
    {
        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "0"});
        OVPluginManager::release();
        OVProfileManager::release();
    }

    void membersReadTheServer()
    {
        VolumeController volume;
        QCOMPARE(volume.getMicrophoneVolume(), 40);
        QVERIFY(!volume.isMicrophoneMute());
        // The same object has to see the change: a value kept from the first reading would fail.
        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "1"});
        QVERIFY(volume.isMicrophoneMute());
    }

    // Muting from outside turns the knob's picture to the muted one at its next send, and back.
    void pictureFollowsTheMute()
    {
        QString name = "Images/mic";
        knob()->getProcessImage(name, microphone, -2);
        QCOMPARE(name, QString("Images/YabbetPro_micUnmuteDefaultAction"));
        QVERIFY(near(sentPicture().pixelColor(30, 30), QColor(20, 160, 20)));

        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "1"});
        name = "mine.png";
        knob()->getProcessImage(name, microphone, -2);
        QCOMPARE(name, QString("Images/YabbetPro_micUnmuteDefaultAction_off"));
        QVERIFY(near(sentPicture().pixelColor(30, 30), QColor(170, 20, 20)));

        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "0"});
        // No getProcessImage call this time: the send alone has to notice the change.
        QVERIFY(near(sentPicture().pixelColor(30, 30), QColor(20, 160, 20)));
    }

    // The level bar shows the source's volume, and disappears while it is muted.
    void levelBarFollowsTheSource()
    {
        pactl({"set-source-volume", "@DEFAULT_SOURCE@", "100%"});
        QImage picture = knob()->getThisImage(true);
        QVERIFY(picture.pixelColor(150, 85).lightness() > 200);
        pactl({"set-source-volume", "@DEFAULT_SOURCE@", "10%"});
        picture = knob()->getThisImage(true);
        QVERIFY(picture.pixelColor(150, 85).lightness() < 200);
        // The green fill has a lightness of (160 + 20) / 2 = 90, so a value above that shows the
        // unfilled part of the bar, not the bare picture.
        QVERIFY(picture.pixelColor(150, 85).lightness() > 90);
        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "1"});
        picture = knob()->getThisImage(true);
        QVERIFY(near(picture.pixelColor(150, 85), QColor(170, 20, 20)));
    }
};

ORVANE_TEST_MAIN(TestMicrophoneKnob)
#include "tst_microphoneknob.moc"
