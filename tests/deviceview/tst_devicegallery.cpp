/*
 * Builds real widgets for a list of model names, waits until each window is exposed, grabs it into
 * an image and saves that as a PNG. A test fails when a file can't be written or when a checked
 * picture is nearly blank; nothing is compared with a reference image. The tests declare a
 * RecordingFactory ahead of the widgets, so it outlives them.
 */
#include "devicepicturefamily.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"
#include "virtualdevicewidget.h"
#include "virtualorvane.h"

#include <QSet>

// A picture of every model family's view, of the virtual device's deck and of the canvas holding
// two devices of two families, left in the build tree to be looked at.

namespace {
// GALLERY_DIR is joined to the file name while compiling, so the build has to define it as a
// string literal.
QString shot(const QString &name)
{
    return QStringLiteral(GALLERY_DIR "/gallery-%1.png").arg(name);
}

// A picture of something: more than a handful of colours.
bool showsSomething(const QImage &image)
{
    // Sampling one pixel in seven both ways keeps this quick: an image of 1100 by 900 needs 158 *
    // 129 = 20382 reads. A null image has no rows, leaves the set empty and so counts as showing
    // nothing.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    }
    return colours.size() > 2;
}

void giveAction(OVActionCanvasLabel *key)
{
    ActionData action;
    action.UUID = QStringLiteral("com.verrow.test.gallery");
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    action.States = QJsonArray{QJsonObject{{"Image", ""}, {"Title", "Key"}}};
    key->setActionData(action, false);
}
}

class TestDeviceGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip raised in initTestCase skips the whole class, so without a display no picture is
        // attempted.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
    }

    void everyFamily_data()
    {
        QTest::addColumn<QString>("model");
        for (const char *model :
             {"TavrikV3", "Teskar", "PlondaV3", "Orvane[TavrikSV3]", "Pestow", "Morskal-1", "Lunkett-2", "Pomdrel",
              "Qeltra-Luntra", "Luntra-R", "Pom-drel", "Qeltra-Yabbet", "YabbetPro", "SibrowPro", "Varnisk",
              "Qeltra-Zorpin", "Orvane[Moskiv]", "Qeltra-Gorvat", "VizezoV3", "Dasvin", "VEMLOST", "TeskarMini",
              "Qeltra-Orbelk-Dialpod", "Qeltra-Orbelk-KeyPad", "Hulmet", "Tovrin75", "VirtualOrvane"})
            QTest::newRow(model) << QString::fromLatin1(model);
    }

    void everyFamily()
    {
        QFETCH(QString, model);
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, QStringLiteral("GALLERY"));
        view.initWidget(model);
        view.initPageWidget();
        view.resize(1100, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(100);
        const QImage image = view.grab().toImage();
        // Brackets are dropped from the file name but hyphens stay: Orvane[TavrikSV3] is saved as
        // gallery-OrvaneTavrikSV3.png, while Pomdrel and Pom-drel keep separate files.
        QVERIFY(image.save(shot(QString(model).remove(QRegularExpression("[^A-Za-z0-9-]")))));
        // The hosted views are stand-ins until their subsystems register them.
        const QList<OVActionCanvasLabel *> keys = view.getActionCanvasLabelList();
        // isHidden() is true for keys hidden explicitly, so a view whose keys are all hidden, or
        // that has none, is saved without the colour check.
        if (std::any_of(keys.cbegin(), keys.cend(), [](const OVActionCanvasLabel *key) { return !key->isHidden(); }))
            QVERIFY(showsSomething(image));
    }

    void deck()
    {
        VirtualOrvaneConfig config;
        config.Rows = 2;
        config.Columns = 3;
        // The 2 by 3 layout is stored before the view is built; it gives the six keys that make
        // index 4 below valid.
        QVERIFY(Utilities::setVirtualOrvaneConfig(config));
        RecordingFactory factory;
        OVDeviceDisplayWidget view("VirtualOrvane", QString());
        view.initWidget("VirtualOrvane");
        const QList<OVActionCanvasLabel *> keys = view.getActionCanvasLabelList();
        giveAction(keys.at(0));
        giveAction(keys.at(4));
        for (OVActionCanvasLabel *key : {keys.at(0), keys.at(4)})
            key->sendThisPixmap();
        QVERIFY(view.toggleVirtualOrvane());
        VirtualDeviceWidget *deck = view.getVirtualOrvane()->getVirtualDeviceWidget();
        QVERIFY(QTest::qWaitForWindowExposed(deck));
        QTest::qWait(100);
        const QImage image = deck->grab().toImage();
        QVERIFY(image.save(shot("deck")));
        QVERIFY(showsSomething(image));
    }

    void canvasWithTwoDevices()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.resize(900, 600);
        OVDeviceDisplayWidget *first = canvas.createDeviceWidget("Orvane[TavrikSV3]", "GALLERY-A");
        OVDeviceDisplayWidget *second = canvas.createDeviceWidget("Qeltra-Gorvat", "GALLERY-B");
        QVERIFY(first && second);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTest::qWait(100);
        QVERIFY(canvas.grab().toImage().save(shot("canvas-first")));
        // The second device is brought to the front for another picture of the same canvas, and
        // the colour check is made on this one.
        canvas.setCurrentDisplayWidget(second);
        QTest::qWait(100);
        const QImage image = canvas.grab().toImage();
        QVERIFY(image.save(shot("canvas-second")));
        QVERIFY(showsSomething(image));
    }
};

// The Q_OBJECT class lives in a .cpp, so its moc file has to be included after it.
ORVANE_TEST_MAIN(TestDeviceGallery)
#include "tst_devicegallery.moc"
