#include "testenvironment.h"
#include "testtime.h"
#include "udevusbmonitor.h"

#include <QSignalSpy>

// GLib names a member "signals", which Qt defines as a keyword.
#undef signals
#include <umockdev.h>
#define signals Q_SIGNALS

// The udev monitor against umockdev's simulated sysfs and uevents (run under umockdev-wrapper).
class TestUdevUsbMonitor : public QObject
{
    Q_OBJECT

private:
    UMockdevTestbed *m_testbed = nullptr;

    QString addDevice(const char *name, const char *vendor, const char *product, const char *serial)
    {
        gchar *path = umockdev_testbed_add_device(m_testbed, "usb", name, nullptr, "idVendor", vendor, "idProduct",
                                                  product, nullptr, "DEVTYPE", "usb_device", "ID_VENDOR_ID", vendor,
                                                  "ID_MODEL_ID", product, "ID_SERIAL_SHORT", serial, nullptr);
        const QString result = QString::fromUtf8(path);
        g_free(path);
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariable("LD_PRELOAD").contains("libumockdev-preload"),
                 "needs umockdev's preload library (install umockdev)");
        m_testbed = umockdev_testbed_new();
    }

    void cleanupTestCase()
    {
        g_object_unref(m_testbed);
    }

    void arrivalAndRemovalCarryTheIds()
    {
        // Present before the monitor started: its removal is reported too.
        const QString present = addDevice("1-1", "6603", "1014", "XYZ1234");
        UdevUsbMonitor monitor;
        QSignalSpy arrived(&monitor, &UsbDeviceMonitor::deviceArrived);
        QSignalSpy removed(&monitor, &UsbDeviceMonitor::deviceRemoved);
        QVERIFY(monitor.start());

        const QString plugged = addDevice("1-2", "0483", "5750", "S2");
        umockdev_testbed_uevent(m_testbed, plugged.toUtf8().constData(), "add");
        QVERIFY(arrived.wait(testTime(3000)));
        QCOMPARE(arrived[0], (QVariantList{0x0483, 0x5750, "S2"}));

        umockdev_testbed_uevent(m_testbed, present.toUtf8().constData(), "remove");
        umockdev_testbed_remove_device(m_testbed, present.toUtf8().constData());
        QVERIFY(removed.wait(testTime(3000)));
        QCOMPARE(removed[0], (QVariantList{0x6603, 0x1014, "XYZ1234"}));

        monitor.stop();
        umockdev_testbed_uevent(m_testbed, plugged.toUtf8().constData(), "remove");
        QTest::qWait(300);
        QCOMPARE(removed.size(), 1);
    }
};

ORVANE_TEST_MAIN(TestUdevUsbMonitor)
#include "tst_udevusbmonitor.moc"
