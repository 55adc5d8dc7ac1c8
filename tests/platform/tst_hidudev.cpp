#include "hiddevicebackend.h"
#include "hidtransport.h"
#include "ovdevice.h"
#include "testenvironment.h"

#include <QJsonDocument>

// GLib names a member "signals", which Qt defines as a keyword.
#undef signals
#include <umockdev.h>
#define signals Q_SIGNALS

// The HID back end over what Linux reports, on umockdev's simulated sysfs (run with its preload
// library): hidapi lists the simulated hidraw node of a USB key-pad with the identifiers, serial
// number and usage its sysfs entries hold, and the back end reads the firmware version from the
// USB device's release number (bcdDevice). The node's file is the back end's own seam.
class TestHidUdev : public QObject
{
    Q_OBJECT

    UMockdevTestbed *m_testbed = nullptr;

    // A USB key-pad of vendor 0x1200, product 0x2006 with one vendor-defined HID interface (usage
    // page 0xFFA0, usage 1) and its hidraw node; its release number is bcdDevice.
    void addKeyPad(const char *serial, const char *bcdDevice, const char *hidraw)
    {
        const QByteArray usbName = QByteArray("1-") + hidraw;
        gchar *usb = umockdev_testbed_add_device(m_testbed, "usb", usbName.constData(), nullptr, "idVendor", "1200",
                                                 "idProduct", "2006", "bcdDevice", bcdDevice, "serial", serial,
                                                 "manufacturer", "Test", "product", "Key-pad", nullptr, "DEVTYPE",
                                                 "usb_device", nullptr);
        const QByteArray interfaceName = usbName + ":1.0";
        gchar *interface = umockdev_testbed_add_device(m_testbed, "usb", interfaceName.constData(), usb,
                                                       "bInterfaceNumber", "00", nullptr, "DEVTYPE", "usb_interface",
                                                       nullptr);
        const QByteArray hidName = QByteArray("0003:1200:2006.") + hidraw;
        gchar *hid = umockdev_testbed_add_device(m_testbed, "hid", hidName.constData(), interface, nullptr,
                                                 "HID_ID", "0003:00001200:00002006", "HID_NAME", "Test Key-pad",
                                                 "HID_UNIQ", serial, nullptr);
        // Usage page 0xFFA0, usage 1, one application collection.
        guint8 descriptor[] = {0x06, 0xA0, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
                                     0x75, 0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0xC0};
        umockdev_testbed_set_attribute_binary(m_testbed, hid, "report_descriptor", descriptor, sizeof(descriptor));
        const QByteArray devName = QByteArray("/dev/") + hidraw;
        gchar *node = umockdev_testbed_add_device(m_testbed, "hidraw", hidraw, hid, nullptr, "DEVNAME",
                                                  devName.constData(), nullptr);
        umockdev_testbed_set_attribute_link(m_testbed, node, "device", "..");
        g_free(node);
        g_free(hid);
        g_free(interface);
        g_free(usb);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariable("LD_PRELOAD").contains("libumockdev-preload"),
                 "needs umockdev's preload library (install umockdev)");
        m_testbed = umockdev_testbed_new();
        // The node's file: opened, never read from or written to by this test.
        HidTransport::setFunctions({[](const char *) { return reinterpret_cast<hid_device *>(0x1); },
                                    [](hid_device *) {}, [](hid_device *, unsigned char *, size_t, int) { return 0; },
                                    [](hid_device *, const unsigned char *, size_t length) { return int(length); }});
    }

    void cleanupTestCase()
    {
        HidTransport::setFunctions({});
        g_object_unref(m_testbed);
    }

    // "V2." is the first generation the catalogue's rules look for, "V3" a newer one.
    void firmwareIsWhatLinuxReports_data()
    {
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<QByteArray>("bcdDevice");
        QTest::addColumn<QString>("firmware");
        QTest::newRow("first generation") << QByteArray("UDEV1") << QByteArray("0213") << "V2.1.3";
        QTest::newRow("newer") << QByteArray("UDEV2") << QByteArray("0302") << "V3.0.2";
    }

    void firmwareIsWhatLinuxReports()
    {
        QFETCH(QByteArray, serial);
        QFETCH(QByteArray, bcdDevice);
        QFETCH(QString, firmware);
        const QByteArray node = "hidraw" + serial.right(1);
        addKeyPad(serial.constData(), bcdDevice.constData(), node.constData());
        OVDevice device(std::make_unique<HidDeviceBackend>());
        QVERIFY2(device.open(0x1200, 0x2006, QString::fromLatin1(serial), 0xFFA0, 1, 0, 1),
                 qPrintable(QJsonDocument(OVDevice::getAllConnectedDevices()).toJson()));
        QCOMPARE(device.getFirmwareVersion(), firmware);
        device.close();
    }
};

ORVANE_TEST_MAIN(TestHidUdev)
#include "tst_hidudev.moc"
