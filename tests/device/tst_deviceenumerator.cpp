/*
 * Runs DeviceEnumerator and OVDevice against a fake hidapi listing and compares what they report
 * with known records. Before each test, init() rebuilds three linked hid_device_info nodes and
 * installs two callables that stand in for listing and releasing, and count their calls. The
 * enumerator is a single shared instance whose list outlives a test, so the tests that read it
 * call enumerate() first. The call counters then show whether each listing handed out was also
 * given back.
 */
#include "deviceenumerator.h"
#include "hidenumeration.h"
#include "ovdevice.h"
#include "testenvironment.h"

#include <vector>

// The HID device list, with hidapi's listing replaced by a fixed set of three devices.
class TestDeviceEnumerator : public QObject
{
    Q_OBJECT

private:
    // Storage for the fake linked list. The next pointers refer to elements of this vector, so it
    // must not grow or be reassigned after they are set without linking it again.
    std::vector<hid_device_info> m_present;
    int m_enumerateCalls = 0;
    int m_freeCalls = 0;
    bool m_devicesPresent = true;

    void installFakeListing()
    {
        // Value-initialised records clear whatever an earlier test changed and leave unset texts
        // null and unset numbers 0. The last record keeps a null next, which ends the list.
        m_present.assign(3, hid_device_info{});
        m_present[0].path = const_cast<char *>("/dev/hidraw0");
        m_present[0].serial_number = const_cast<wchar_t *>(L"A1");
        m_present[0].manufacturer_string = const_cast<wchar_t *>(L"Maker");
        m_present[0].product_string = const_cast<wchar_t *>(L"Pad");
        m_present[0].vendor_id = 0x6603;
        m_present[0].product_id = 0x1014;
        m_present[0].release_number = 0x0210;
        m_present[0].usage_page = 0xFFA0;
        m_present[0].usage = 1;
        m_present[0].interface_number = 2;
        m_present[0].bus_type = HID_API_BUS_USB;
        // No texts but the path.
        m_present[1].path = const_cast<char *>("/dev/hidraw1");
        m_present[1].vendor_id = 0x6603;
        m_present[1].product_id = 0x1014;
        m_present[1].interface_number = -1;
        m_present[2].path = const_cast<char *>("/dev/hidraw2");
        m_present[2].serial_number = const_cast<wchar_t *>(L"B2");
        m_present[2].vendor_id = 0x0300;
        m_present[2].product_id = 0x3016;
        m_present[2].bus_type = HID_API_BUS_BLUETOOTH;
        m_present[0].next = &m_present[1];
        m_present[1].next = &m_present[2];

        // Both callables capture this and read the members at call time, so a test can change
        // m_devicesPresent or a record after installation and the next listing shows it.
        HidEnumeration::setFunctions(
            [this](unsigned short vendorId, unsigned short productId) -> hid_device_info * {
                ++m_enumerateCalls;
                // In hidapi a vendor and product id of 0 match every device. The fake does no
                // filtering, so a narrower request would get wrong answers; it aborts instead.
                if (vendorId != 0 || productId != 0)
                    qFatal("the enumerator must ask for every device");
                return m_devicesPresent ? &m_present[0] : nullptr;
            },
            [this](hid_device_info *devices) {
                ++m_freeCalls;
                QCOMPARE(devices, &m_present[0]);
            });
    }

private slots:
    void init()
    {
        m_enumerateCalls = 0;
        m_freeCalls = 0;
        m_devicesPresent = true;
        installFakeListing();
    }

    void cleanupTestCase()
    {
        // The installed callables hold a pointer to this object, so they are replaced before it is
        // destroyed.
        HidEnumeration::setFunctions({}, {});
    }

    void copiesEveryDevice()
    {
        DeviceEnumerator &enumerator = DeviceEnumerator::instance();
        enumerator.enumerate();
        QCOMPARE(m_enumerateCalls, 1);
        QCOMPARE(m_freeCalls, 1);
        QCOMPARE(enumerator.devices().size(), 3);

        // The copies own their texts: the listing can change after it was released.
        m_present[0].serial_number = const_cast<wchar_t *>(L"changed");
        const HidDeviceInfoRAII &first = enumerator.devices().at(0);
        QCOMPARE(first.path, std::string("/dev/hidraw0"));
        QVERIFY(first.serialNumber == L"A1");
        QVERIFY(first.manufacturer == L"Maker");
        QVERIFY(first.product == L"Pad");
        QCOMPARE(first.vendorId, quint16(0x6603));
        QCOMPARE(first.productId, quint16(0x1014));
        QCOMPARE(first.releaseNumber, quint16(0x0210));
        QCOMPARE(first.usagePage, quint16(0xFFA0));
        QCOMPARE(first.usage, quint16(1));
        QCOMPARE(first.interfaceNumber, 2);
        QCOMPARE(first.busType, HID_API_BUS_USB);

        const HidDeviceInfoRAII &second = enumerator.devices().at(1);
        // The second record has null text pointers; the copy must turn them into empty strings
        // rather than read through them.
        QVERIFY(second.serialNumber.empty());
        QVERIFY(second.manufacturer.empty());
        QCOMPARE(second.interfaceNumber, -1);
        QCOMPARE(enumerator.devices().at(2).busType, HID_API_BUS_BLUETOOTH);
    }

    void secondCallReplacesTheList()
    {
        DeviceEnumerator &enumerator = DeviceEnumerator::instance();
        enumerator.enumerate();
        enumerator.enumerate();
        QCOMPARE(enumerator.devices().size(), 3);

        m_devicesPresent = false;
        enumerator.enumerate();
        QVERIFY(enumerator.devices().isEmpty());
        // Three listings were requested but the last returned null, so there was nothing to
        // release: two calls, not three.
        QCOMPARE(m_freeCalls, 2);
    }

    void findsByIdentifiersAndSerialNumber()
    {
        DeviceEnumerator &enumerator = DeviceEnumerator::instance();
        enumerator.enumerate();
        // A null serial number matches any device. Records 0 and 1 share these ids, so this also
        // fixes that the first one in list order wins.
        const auto any = enumerator.findHidDevice(QString(), 0x6603, 0x1014);
        QVERIFY(any.has_value());
        QCOMPARE(any->path, std::string("/dev/hidraw0"));
        const auto bySerial = enumerator.findHidDevice("B2", 0x0300, 0x3016);
        QVERIFY(bySerial.has_value());
        QCOMPARE(bySerial->path, std::string("/dev/hidraw2"));
        // Serial A1 exists, but on the device with ids 0x6603 and 0x1014, so a serial number match
        // alone is not enough.
        QVERIFY(!enumerator.findHidDevice("A1", 0x0300, 0x3016).has_value());
        QVERIFY(!enumerator.findHidDevice(QString(), 0x6603, 0x1015).has_value());
    }

    void pureRecordRoundTrip()
    {
        DeviceEnumerator::instance().enumerate();
        for (const HidDeviceInfoRAII &device : DeviceEnumerator::instance().devices()) {
            // The plain record has its own allocated texts and must be released with
            // freePureHidDeviceInfo(), not with hidapi's release function, which m_freeCalls
            // counts.
            hid_device_info pure = device.toPureHidDeviceInfo();
            QVERIFY(pure.next == nullptr);
            QCOMPARE(pure.release_number, device.releaseNumber);
            QCOMPARE(pure.bus_type, device.busType);
            // An empty text becomes a null pointer, not an empty allocated string.
            QCOMPARE(pure.serial_number == nullptr, device.serialNumber.empty());
            QCOMPARE(pure.manufacturer_string == nullptr, device.manufacturer.empty());
            // Converting back before the release proves that null texts and filled ones both
            // survive the round trip.
            const HidDeviceInfoRAII copy(pure);
            QCOMPARE(copy.path, device.path);
            QVERIFY(copy.serialNumber == device.serialNumber);
            QVERIFY(copy.product == device.product);
            HidDeviceInfoRAII::freePureHidDeviceInfo(pure);
            QVERIFY(pure.path == nullptr && pure.serial_number == nullptr && pure.manufacturer_string == nullptr
                    && pure.product_string == nullptr);
        }
    }

    void programDeviceListUsesTheSameDoor()
    {
        const QJsonArray devices = OVDevice::getAllConnectedDevices();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices.at(0).toObject().value("SerialNumber").toString(), QString("A1"));
        QCOMPARE(devices.at(2).toObject().value("PID").toInt(), 0x3016);
        // One release for the whole call shows that the program's list went through the replaced
        // functions and listed the devices once.
        QCOMPARE(m_freeCalls, 1);
    }
};

ORVANE_TEST_MAIN(TestDeviceEnumerator)
#include "tst_deviceenumerator.moc"
