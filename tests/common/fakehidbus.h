#pragma once

#include "hidenumeration.h"
#include "hidtransport.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Stands in for the HID bus behind the HID back end's two doors (the device listing and the device
// files): each interface is listed with what Linux reports for it (identifiers, serial number, USB
// release number, usage) and opens as a file that keeps what is written and hands out queued
// reports. An interface that goes away is no longer listed, and its open file fails from then on,
// as a hidraw node that is gone does.
class FakeHidBus
{
public:
    struct Interface
    {
        QByteArray path;
        std::wstring serial;
        hid_device_info info{};
        bool present = true;
        QMutex mutex;
        QWaitCondition writeGate;
        bool gateClosed = false;
        QList<QByteArray> written;
        QList<QByteArray> input;
        std::atomic<bool> unplugged{false};
        std::atomic<int> opens{0};
        std::atomic<int> closes{0};

        int writtenCount()
        {
            QMutexLocker locker(&mutex);
            return int(written.size());
        }
        QList<QByteArray> writtenReports()
        {
            QMutexLocker locker(&mutex);
            return written;
        }
        // The key location of the last report written, or -1.
        int lastWrittenLocation()
        {
            QMutexLocker locker(&mutex);
            return written.isEmpty() ? -1 : quint8(written.last().at(3));
        }
        // A report the device sends.
        void feed(const QByteArray &report)
        {
            QMutexLocker locker(&mutex);
            input.append(report);
        }
        // While closed, writes wait.
        void setGate(bool closed)
        {
            QMutexLocker locker(&mutex);
            gateClosed = closed;
            writeGate.wakeAll();
        }
    };

    FakeHidBus()
    {
        HidEnumeration::setFunctions([this](unsigned short vid, unsigned short pid) { return list(vid, pid); },
                                     [](hid_device_info *) {});
        HidTransport::setFunctions({
            [this](const char *path) -> hid_device * {
                for (const auto &candidate : m_interfaces) {
                    if (candidate->present && candidate->path == path) {
                        ++candidate->opens;
                        return reinterpret_cast<hid_device *>(candidate.get());
                    }
                }
                return nullptr;
            },
            [](hid_device *device) { ++of(device).closes; },
            [](hid_device *device, unsigned char *data, size_t length, int milliseconds) {
                Interface &file = of(device);
                if (file.unplugged)
                    return -1;
                QMutexLocker locker(&file.mutex);
                if (file.input.isEmpty()) {
                    locker.unlock();
                    QThread::msleep(uint(qMin(milliseconds, 5)));
                    return 0;
                }
                const QByteArray report = file.input.takeFirst().left(int(length));
                std::copy(report.begin(), report.end(), data);
                return int(report.size());
            },
            [](hid_device *device, const unsigned char *data, size_t length) {
                Interface &file = of(device);
                QMutexLocker locker(&file.mutex);
                while (file.gateClosed)
                    file.writeGate.wait(&file.mutex);
                if (file.unplugged)
                    return -1;
                file.written.append(QByteArray(reinterpret_cast<const char *>(data), int(length)));
                return int(length);
            },
        });
    }
    ~FakeHidBus()
    {
        HidEnumeration::setFunctions({}, {});
        HidTransport::setFunctions({});
    }

    Interface &add(int vid, int pid, const QString &serial, unsigned short releaseNumber = 0, int usagePage = 0xFFA0,
                   int usage = 1)
    {
        auto made = std::make_unique<Interface>();
        made->path = "/dev/fake-hidraw" + QByteArray::number(int(m_interfaces.size()));
        made->serial = serial.toStdWString();
        made->info.vendor_id = quint16(vid);
        made->info.product_id = quint16(pid);
        made->info.release_number = releaseNumber;
        made->info.usage_page = quint16(usagePage);
        made->info.usage = quint16(usage);
        made->info.bus_type = HID_API_BUS_USB;
        m_interfaces.push_back(std::move(made));
        return *m_interfaces.back();
    }

    // The interface goes away: no longer listed, its open file fails.
    void remove(Interface &gone)
    {
        gone.present = false;
        gone.unplugged = true;
        gone.setGate(false);
    }

private:
    static Interface &of(hid_device *device) { return *reinterpret_cast<Interface *>(device); }

    hid_device_info *list(unsigned short vid, unsigned short pid)
    {
        m_listed.clear();
        for (const auto &candidate : m_interfaces) {
            if (!candidate->present || (vid && candidate->info.vendor_id != vid)
                || (pid && candidate->info.product_id != pid))
                continue;
            hid_device_info listed = candidate->info;
            listed.path = candidate->path.data();
            listed.serial_number = candidate->serial.data();
            m_listed.push_back(listed);
        }
        for (size_t i = 0; i < m_listed.size(); ++i)
            m_listed[i].next = i + 1 < m_listed.size() ? &m_listed[i + 1] : nullptr;
        return m_listed.empty() ? nullptr : m_listed.data();
    }

    std::list<std::unique_ptr<Interface>> m_interfaces;
    std::vector<hid_device_info> m_listed;
};
