#include "devicepicturefamily.h"
#include "mainroad.h"
#include "modelspage.h"
#include "orvaneprocess.h"
#include "recordtail.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QHash>

using namespace WindowDriver;

Q_DECLARE_METATYPE(ModelsPage::Family)

// docs/models.md followed as written, family by family: each start line, run in a fresh home with
// nothing written before, shows the family's view, and the device gets the first record the page
// says. Screenshots stay in the build tree.

namespace {
// The start line's backend setting with its example paths moved into the run's home.
QString backendOf(const QString &startLine, const QString &home)
{
    QString setting = startLine.section(' ', 0, 0).section('=', 1);
    setting.replace("/tmp/reports", home + "/reports.txt");
    setting.replace("/tmp/records.txt", home + "/records.txt");
    return setting;
}

// The share, in thousandths, of the picture's pixels that stand out from its ground (its commonest
// colour): an empty canvas has none, the thin frames of a grid of empty keys some tens.
int drawnShare(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & 0xffffff];
    }
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(ground))
            ground = it.key();
    }
    int standing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            standing += qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                                + qAbs(qBlue(pixel) - qBlue(ground))
                            > 36
                        ? 1
                        : 0;
        }
    }
    return int(qint64(standing) * 1000 / qMax(1, picture.width() * picture.height()));
}
}

class TestModelsWalk : public QObject
{
    Q_OBJECT

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = missingTool({"xdotool"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
    }

    void familyAsThePageHasIt_data()
    {
        QTest::addColumn<ModelsPage::Family>("family");
        QString error;
        const QList<ModelsPage::Family> families = ModelsPage::read(ModelsPage::path(), &error);
        QVERIFY2(!families.isEmpty(), qPrintable(error));
        for (const ModelsPage::Family &family : families) {
            if (!family.startLine.isEmpty())
                QTest::newRow(qPrintable(family.name)) << family;
        }
    }

    void familyAsThePageHasIt()
    {
        QFETCH(ModelsPage::Family, family);
        const QString home = TestEnvironment::instance().home() + "/" + QString(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(QDir().mkpath(home));
        QFile(home + "/reports.txt").open(QIODevice::WriteOnly);
        const QString serialNumber = family.startLine.section(':', 3, 3).section(',', 0, 0);
        RecordTail tail(home + "/records.txt", serialNumber);

        OrvaneProcess orvane(home);
        orvane.environment().insert("QT_QPA_PLATFORM", "xcb");
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", backendOf(family.startLine, home));
        QVERIFY(orvane.start());
        const QRect window = waitForMainWindow(orvane.processId(), 1000);
        QVERIFY2(!window.isEmpty(), qPrintable(orvane.logText().right(3000)));

        const int pictureFamily = DevicePictureFamily::of(family.model, family.model);
        QVERIFY2(orvane.waitForLog(QString("The view of %1 is drawn as picture family %2 ")
                                       .arg(family.model).arg(pictureFamily)),
                 qPrintable(orvane.logText().right(3000)));
        // The device is the one shown: the title tells its state. A dial pod is not detected until it
        // tells its state.
        const QString states = family.model == QLatin1String("Qeltra-Orbelk-Dialpod")
                                   ? QStringLiteral("Device connected|No device detected!")
                                   : QStringLiteral("Device connected|Partner device not connected");
        QVERIFY2(!waitForNamedWindow(orvane.processId(), " - (" + states + ")$").isEmpty(),
                 qPrintable(orvane.logText().right(3000)));
        // The view fills the middle of the window with its keys and panels.
        const QPoint centre = viewCentre(window);
        const QRect middle(centre - QPoint(300, 150), QSize(600, 300));
        int share = 0;
        const bool drawn = QTest::qWaitFor([&] { return (share = drawnShare(screen().copy(middle))) >= 20; },
                                           testTime(15000));
        screen().save(shotPath("modelswalk-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".png"));
        QVERIFY2(drawn, qPrintable(QString("%1 thousandths of the view's middle drawn").arg(share)));

        if (family.firstRecord.isEmpty()) {
            QCOMPARE(orvane.stop(), 0);
            return;
        }
        const QList<QByteArray> words = family.firstRecord.split(' ');
        QVERIFY2(QTest::qWaitFor([&] { tail.read(); return !tail.records.isEmpty(); }, testTime(20000)),
                 qPrintable(orvane.logText().right(3000)));
        const MainRoad::DeviceRecord &first = tail.records.first();
        QCOMPARE(QByteArray::number(first.type), words.value(0));
        QCOMPARE(QByteArray::number(first.location), words.value(1));
        QVERIFY2(first.payload.startsWith(words.value(2)), first.payload.left(16).toHex().constData());
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestModelsWalk)
#include "tst_modelswalk.moc"
