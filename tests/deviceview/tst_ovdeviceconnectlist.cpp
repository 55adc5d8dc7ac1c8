/*
 * Fills the bar with OVDevice objects that are opened on a recording back end, so no hardware is
 * needed, and then reads the entries back as texts and selection flags. Selection means two things
 * here: in the drop-down it marks the devices that have a place in the bar, in the bar it marks
 * the current device. Clicks go to the entry widgets themselves, and their effect is read from the
 * bar, the drop-down and the signal for a chosen device.
 */
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdeviceconnectlabel.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdevicelistwidget.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The bar of connected devices and its drop-down, with devices that record.

namespace {
struct Devices
{
    // Holding the devices by unique_ptr keeps the raw pointers given out by add() valid when the
    // vector grows. They end with this struct.
    std::vector<std::unique_ptr<OVDevice>> owned;
    OVDevice *add(const QString &model, int vid, int pid, const QString &serial)
    {
        auto device = std::make_unique<OVDevice>(std::make_unique<RecordingDeviceBackend>());
        device->setCurrentDeviceUUID(model);
        device->open(vid, pid, serial, -1, -1, 0, 1);
        owned.push_back(std::move(device));
        // The local pointer is empty after the move, so the device is fetched from the vector.
        return owned.back().get();
    }
};

QStringList texts(const QList<OVDeviceConnectLabel *> &entries)
{
    QStringList found;
    for (OVDeviceConnectLabel *entry : entries)
        found << entry->text();
    return found;
}

// The flags come in the order of the entries, so one comparison checks their number and position
// as well.
QList<bool> selection(const QList<OVDeviceConnectLabel *> &entries)
{
    QList<bool> found;
    for (OVDeviceConnectLabel *entry : entries)
        found << entry->isSelected();
    return found;
}

// A picture of the widget in the build tree, for a look at it.
void keepPicture(QWidget *widget, const QString &name)
{
    // The result of save() is not looked at: a folder that cannot be written costs the picture,
    // not the test.
    widget->grab().save(QStringLiteral(DEVICEVIEW_SCREENSHOT_DIR) + "/" + name + ".png");
}
}

class TestOVDeviceConnectList : public QObject
{
    Q_OBJECT

private slots:
    void baseNames_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("suffix");
        // The last four characters of SN-ABCDEF are CDEF, and an underscore joins them to the
        // model's name. Without a serial number the underscore goes too.
        QTest::newRow("long serial: last four") << "SN-ABCDEF" << "_CDEF";
        QTest::newRow("short serial: all of it") << "12" << "_12";
        QTest::newRow("no serial: the name alone") << "" << "";
    }

    void baseNames()
    {
        QFETCH(QString, serial);
        QFETCH(QString, suffix);
        Devices devices;
        OVDeviceConnectLabel entry(devices.add("TavrikV3", 0x6603, 0x1005, serial), nullptr);
        QCOMPARE(entry.getBaseName(), OVCoreConfiguration::getDeviceInfoName("TavrikV3") + suffix);
        entry.refreshDisplayName();
        QCOMPARE(entry.text(), entry.getBaseName());
    }

    // A name longer than the bar's button is drawn smaller; one too long even then keeps its start
    // and its serial number, shortened in the middle; a short one is shown whole.
    void longNamesKeepTheirSerialNumber()
    {
        Devices devices;
        OVDeviceConnectListWidget bar(nullptr);
        bar.appendDevice(devices.add("Qeltra-Orbelk-Dialpod", 0x5548, 0x1039, "SN1"));
        bar.appendDevice(devices.add("TavrikV3", 0x6603, 0x1005, "SN2"));
        const QList<OVDeviceConnectLabel *> entries = bar.findChildren<OVDeviceConnectLabel *>();
        QCOMPARE(entries.size(), 2);
        for (OVDeviceConnectLabel *entry : entries) {
            const QString shown = entry->shownText();
            const QFontMetrics drawn(entry->shownFont());
            // The text has to fit the entry's width less 12 pixels. It is measured with the font
            // it is drawn in, which may be smaller than the entry's own.
            QVERIFY2(drawn.horizontalAdvance(shown) <= entry->width() - 12, qPrintable(shown));
            // This holds because SN1 and SN2 are shorter than four characters. A longer serial
            // number appears in the name by its last four alone, and the whole of it would not be
            // found at the end.
            QVERIFY2(shown.endsWith(entry->getSerialNumber()), qPrintable(shown));
            QCOMPARE(entry->toolTip(), entry->text());
            QVERIFY(entry->shownFont().pointSizeF() <= entry->font().pointSizeF());
            QVERIFY(entry->shownFont().pointSizeF() >= 6);
            // A name that fits at the normal size must not be shrunk.
            if (entry->fontMetrics().horizontalAdvance(entry->text()) <= entry->width() - 12)
                QCOMPARE(entry->shownFont().pointSizeF(), entry->font().pointSizeF());
            // A name that fits at the drawn size must be whole. Otherwise the size must already be
            // down to 6 points before the middle gives way to an ellipsis, with the first four
            // characters kept.
            if (drawn.horizontalAdvance(entry->text()) <= entry->width() - 12)
                QCOMPARE(shown, entry->text());
            else
                QVERIFY2(entry->shownFont().pointSizeF() == 6 && shown.contains(QChar(0x2026))
                             && shown.left(4) == entry->text().left(4),
                         qPrintable(shown));
        }
    }

    // Four devices: three in the bar, the fourth only in the drop-down and unselected.
    void fourDevicesAndTheDropDown()
    {
        QWidget window;
        window.resize(520, 200);
        auto *bar = new OVDeviceConnectListWidget(&window);
        Devices devices;
        QList<OVDevice *> added;
        for (const char *serial : {"SN-0001", "SN-0002", "SN-0003", "SN-0004"}) {
            added << devices.add("TavrikV3", 0x6603, 0x1005, serial);
            bar->appendDevice(added.last());
        }
        // Appending a device a second time adds no entry, so the drop-down still has four below.
        bar->appendDevice(added.first()); // listed already
        const QString name = OVCoreConfiguration::getDeviceInfoName("TavrikV3");
        QCOMPARE(texts(bar->barEntries()), (QStringList{name + "_0001", name + "_0002", name + "_0003"}));
        OVDeviceListWidget *dropDown = bar->dropDown();
        QCOMPARE(dropDown->entries().size(), 4);
        QCOMPARE(selection(dropDown->entries()), (QList<bool>{true, true, true, false}));
        QCOMPARE(bar->getDeviceconnectlist().size(), 4);
        // One entry gives a height of 54, as the removal test shows, so the second row adds 34
        // pixels: the entry's 24 and 10 more.
        QCOMPARE(dropDown->height(), 88); // two rows of 24-pixel entries

        // isVisible() is false for a child of a window that is not shown, so the window comes
        // first.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bar->toggleFloatingWindow();
        QVERIFY(dropDown->isVisible());
        // The drop-down opens directly under the bar with their left edges in line.
        QCOMPARE(dropDown->pos(), QPoint(bar->x(), bar->y() + bar->height()));
        keepPicture(&window, "device-list");

        // The fourth cannot be chosen while three are; it can once one is let go.
        QTest::mouseClick(dropDown->entries().at(3), Qt::LeftButton);
        // The click on the fourth entry changed nothing. Letting the second go then leaves two in
        // the bar, which makes room for it.
        QCOMPARE(bar->barEntries().size(), 3);
        QTest::mouseClick(dropDown->entries().at(1), Qt::LeftButton);
        QTest::mouseClick(dropDown->entries().at(3), Qt::LeftButton);
        QCOMPARE(texts(bar->barEntries()), (QStringList{name + "_0001", name + "_0003", name + "_0004"}));
    }

    void choosingAndRemovingTheCurrentDevice()
    {
        QWidget window;
        auto *bar = new OVDeviceConnectListWidget(&window);
        Devices devices;
        OVDevice *first = devices.add("TavrikV3", 0x6603, 0x1005, "SN-0001");
        OVDevice *second = devices.add("TavrikV3", 0x6603, 0x1005, "SN-0002");
        bar->appendDevice(first);
        bar->appendDevice(second);
        // The spy starts after the devices are appended, so it counts the click and nothing from
        // the set-up.
        QSignalSpy chosen(bar, &OVDeviceConnectListWidget::sigSetCurrentDevice);
        OVDeviceConnectLabel *entry = bar->barEntries().at(1);
        QTest::mouseClick(entry, Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        // The signal carries the name with the short suffix, ending in _0002, and separately the
        // whole serial number SN-0002.
        QCOMPARE(chosen.first().at(0).toString(), entry->getBaseName());
        QCOMPARE(chosen.first().at(1).toString(), QString("SN-0002"));
        QCOMPARE(selection(bar->barEntries()), (QList<bool>{false, true}));

        // A name that matches no entry leaves the bar without a current device.
        bar->updateCurrentDeviceStyle("no such device");
        QCOMPARE(selection(bar->barEntries()), (QList<bool>{false, false}));
        // The second device is made current again, so that the removal below hits the current one.
        bar->updateCurrentDeviceStyle(entry->getBaseName());
        bar->removeDevice(second);
        // The device that remains does not become current by itself.
        QCOMPARE(selection(bar->barEntries()), (QList<bool>{false}));
        QCOMPARE(bar->dropDown()->entries().size(), 1);
        // One entry left means one row: 88 less the 34 pixels of the second row.
        QCOMPARE(bar->dropDown()->height(), 54);
    }
};

ORVANE_TEST_MAIN(TestOVDeviceConnectList)
#include "tst_ovdeviceconnectlist.moc"
