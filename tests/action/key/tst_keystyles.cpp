/*
 * Checks how a key label turns its device model, controller, location, size and selection into a
 * style sheet, and how it paints its part of a picture shared by the grid. Both data-driven tests
 * build a fresh device on a recording back end plus one key, set the inputs, and then read the
 * result back. The first compares the sheet text and the stored frame numbers after changeStyles;
 * the second renders the key off screen and looks at its centre pixel. A last test sets a
 * controller without calling changeStyles and expects the existing sheet to survive.
 */
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include <QPainter>

// The frame changeStyles gives a key: its style sheet and the frame the painting clips to.

class TestKeyStyles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with styleSheetAndFrame through the _data suffix and runs that slot once
    // per row. Values are streamed in column order and must match the column types exactly, hence
    // 3.0 rather than 3 for a qreal.
    void styleSheetAndFrame_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<int>("location");
        // Used as both width and height, so W and H in the row names are the same number.
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("hosted");
        QTest::addColumn<QString>("sheet");
        // In the three frame columns -1.0 is compared literally for the knob radius, but is only a
        // filler for the keypad values of rows that are hosted or not "Keypad".
        QTest::addColumn<qreal>("keypadBorder");
        QTest::addColumn<qreal>("keypadRadius");
        QTest::addColumn<qreal>("knobRadius");
        // Chained arg() calls fill the lowest marker first, so the colour must be passed before
        // the radius. The spacing matters, as the sheet is compared as plain text.
        const QString b = "QLabel {    border-width: 3px;   border-style: solid;   border-color: rgb(%1);   "
                          "border-radius: %2px;   background-color: rgb(35, 35, 35);}";
        const QString grey = "71, 71, 71";
        const QString blue = "0, 120, 255";
        // 76 / 4 = 19, both in the sheet and in the stored radius. The empty model makes the test
        // pass a null device.
        QTest::newRow("no device: template B, W/4") << "" << "Keypad" << 1 << 76 << false << false
                                                    << b.arg(grey).arg(19) << 3.0 << 19.0 << -1.0;
        QTest::newRow("selected differs by the border colour") << "TavrikV3" << "Keypad" << 1 << 76 << true << false
                                                               << b.arg(blue).arg(19) << 3.0 << 19.0 << -1.0;
        // 52 / 8 = 6.5 is cut to 6, and the stored radius is the whole number too.
        QTest::newRow("Teskar: 1 px, keycap, W/8")
            << "Teskar" << "Keypad" << 1 << 52 << false << false
            << "QLabel {    border-width: 1px;   border-style: solid;   border-color: rgb(71, 71, 71);   border-radius: "
               "6px;   background-color: rgb(35, 35, 35);background-image: url(:/images/Teskar/TeskarBtn.png) ;}"
            << 1.0 << 6.0 << -1.0;
        QTest::newRow("Pestow: transparent")
            << "Pestow" << "Keypad" << 1 << 64 << false << false
            << "QLabel {    border-width: 3px;   border-style: solid;   border-color: rgb(71, 71, 71);   border-radius: "
               "16px;   background-color: rgb(35, 35, 35);background: transparent;}"
            << 3.0 << 16.0 << -1.0;
        // The sheet and the stored frame differ here: 50 / 8 gives 6 in the sheet, while 50 / 4
        // gives a stored radius of 12, not 12.5.
        QTest::newRow("Gorvat: B at W/8, floats of W/4") << "Qeltra-Gorvat" << "Keypad" << 1 << 50 << false << false
                                                         << b.arg(grey).arg(6) << 3.0 << 12.0 << -1.0;
        // Only the sheet drops the border; the stored frame still has width 3 and radius 36 / 4 =
        // 9.
        QTest::newRow("Gorvat strip key loses its border")
            << "Qeltra-Gorvat" << "Keypad" << 16 << 36 << false << false
            << "QLabel { border: none; background-color: rgb(20, 20, 20); }" << 3.0 << 9.0 << -1.0;
        QTest::newRow("family 8 knob: radius 10") << "YabbetPro" << "Knob" << 11 << 100 << false << false
                                                  << "QLabel { border: none; background-color: rgb(20, 20, 20); "
                                                     "border-radius: 10px; }"
                                                  << -1.0 << -1.0 << 10.0;
        // 112 / 2 = 56 appears in the sheet alone: the stored knob radius stays -1, unlike the
        // family 8 knob above.
        QTest::newRow("other knob: W/2, selected darker") << "Qeltra-Luntra" << "Knob" << 7 << 112 << true << false
                                                          << "QLabel { border: none; background-color: rgb(0, 0, 0); "
                                                             "border-radius: 56px; }"
                                                          << -1.0 << -1.0 << -1.0;
        QTest::newRow("Luntra round key") << "Qeltra-Luntra " << "Keypad" << 11 << 76 << false << false
                                          << "QLabel { border: none; background-color: rgb(20, 20, 20);border-radius: "
                                             "38px; }"
                                          << 3.0 << 19.0 << -1.0;
        // This sheet is bare declarations without a QLabel selector. Its 38px is unrelated to the
        // stored radius, 50 / 4 cut to 12.
        QTest::newRow("Plonda scene key")
            << "PlondaV3" << "Keypad" << 17 << 50 << true << false
            << "border-radius: 38px;   border-image:  url( :/images/defaultScene.jpg)" << 3.0 << 12.0 << -1.0;
        QTest::newRow("hosted keypad: A at H/8")
            << "Tovrin75" << "Keypad" << 1 << 80 << false << true
            << "QLabel {    border-width: 2px;   border-style: solid;   border-color: rgb(71, 71, 71);   border-radius: "
               "10px;   background-color: rgb(35, 35, 35);}"
            << -1.0 << -1.0 << -1.0;
        QTest::newRow("secondary screen") << "Orvane[TavrikSV3]" << "Information" << 16 << 64 << false << false
                                          << "QLabel { border: none; background-color: rgb(20, 20, 20); }" << -1.0
                                          << -1.0 << -1.0;
        // A key without any width must still give a well-formed sheet with "0px".
        QTest::newRow("zero width: radius 0") << "TavrikV3" << "Keypad" << 1 << 0 << false << false
                                              << b.arg(grey).arg(0) << 3.0 << 0.0 << -1.0;
    }

    void styleSheetAndFrame()
    {
        QFETCH(QString, model);
        QFETCH(QString, controller);
        QFETCH(int, location);
        QFETCH(int, side);
        QFETCH(bool, selected);
        QFETCH(bool, hosted);
        QFETCH(QString, sheet);
        QFETCH(qreal, keypadBorder);
        QFETCH(qreal, keypadRadius);
        QFETCH(qreal, knobRadius);
        // Declared before the key, so it is destroyed after the key that points to it.
        OVDevice device(std::make_unique<RecordingDeviceBackend>());
        device.setCurrentDeviceUUID(model);
        OVActionCanvasLabel key(model.isEmpty() ? nullptr : &device, nullptr);
        // The radii are derived from the size, so this and the other setters come before
        // changeStyles.
        key.setFixedSize(side, side);
        key.setHostedItem(hosted);
        key.setLocation(location);
        key.setController(controller);
        key.changeStyles(selected);
        QCOMPARE(key.styleSheet(), sheet);
        // Keys begin as grid keys: other kinds keep the frame of that start, which is not theirs to check.
        if (controller == QLatin1String("Keypad") && !hosted) {
            QCOMPARE(key.getKeypadBorderWidth(), keypadBorder);
            QCOMPARE(key.getKeypadCornerRadius(), keypadRadius);
        }
        // Checked for keypad rows as well, which proves that styling them leaves the knob radius
        // at -1.
        QCOMPARE(key.getKnobCornerRadius(), knobRadius);
    }

    void sharedPictureSlice_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QRect>("slice");
        QTest::addColumn<bool>("painted");
        QTest::newRow("family 8, location 11") << "YabbetPro" << 11 << 64 << 16 << QRect(0, 0, 64, 64) << true;
        QTest::newRow("family 8, location 7") << "YabbetPro" << 7 << 64 << 16 << QRect(80, 80, 64, 64) << true;
        // One step is side plus gap, 52 + 16 = 68. Location 1 lies three steps down at y = 3 * 68
        // + 27 = 231, so the rows count from the bottom; location 32 is seven steps right in the
        // top row.
        QTest::newRow("8 x 4, location 1") << "Teskar" << 1 << 52 << 16 << QRect(4, 3 * 68 + 27, 52, 52) << true;
        QTest::newRow("8 x 4, location 32") << "Teskar" << 32 << 52 << 16 << QRect(7 * 68 + 4, 27, 52, 52) << true;
        // Same slice as with a gap of 16, so a key that painted despite the gap of -1 would show
        // green and fail.
        QTest::newRow("8 x 4 without a gap") << "Teskar" << 1 << 52 << -1 << QRect(4, 3 * 68 + 27, 52, 52) << false;
        // The green square sits at the origin, so falling back to the picture's top left corner
        // would be noticed.
        QTest::newRow("family 8, location 3: no slice") << "YabbetPro" << 3 << 64 << 16 << QRect(0, 0, 64, 64) << false;
        QTest::newRow("other model: no slice") << "TavrikV3" << 1 << 64 << 16 << QRect(0, 0, 64, 64) << false;
    }

    // The key's slice of the shared picture shows through its transparent face, and only there.
    void sharedPictureSlice()
    {
        QFETCH(QString, model);
        QFETCH(int, location);
        QFETCH(int, side);
        QFETCH(int, gap);
        QFETCH(QRect, slice);
        QFETCH(bool, painted);
        // Large enough for the farthest slices, which end at x = 532 and y = 283.
        QPixmap shared(800, 400);
        shared.fill(Qt::red);
        {
            // The inner scope ends the painter before the pixmap is handed to the key.
            QPainter painter(&shared);
            painter.fillRect(slice, Qt::green);
        }
        OVDevice device(std::make_unique<RecordingDeviceBackend>());
        device.setCurrentDeviceUUID(model);
        OVActionCanvasLabel key(&device, nullptr);
        key.setFixedSize(side, side);
        key.setLocation(location);
        key.setController("Keypad");
        key.setGridGap(gap);
        // Replaces whatever sheet the key has by now, since an opaque face would hide the picture.
        key.setStyleSheet("QLabel { background: transparent; border: none; }");
        key.setKeypadBackgroundPixmap(shared);
        const QImage image = key.grab().toImage();
        const QColor centre = image.pixelColor(side / 2, side / 2);
        QCOMPARE(centre == QColor(Qt::green), painted);
        // Red means the picture was painted from the wrong place, which a row expecting no slice
        // would otherwise let through as merely "not green".
        QVERIFY(centre != QColor(Qt::red));
    }

    void touchStripItemKeepsItsSheet()
    {
        OVActionCanvasLabel key(nullptr, nullptr);
        key.setStyleSheet("QLabel { color: red; }");
        key.setController("TouchbarItem");
        QCOMPARE(key.styleSheet(), QString("QLabel { color: red; }"));
    }
};

// The class is declared in a source file, so its moc output has to be included after it.
ORVANE_TEST_MAIN(TestKeyStyles)
#include "tst_keystyles.moc"
