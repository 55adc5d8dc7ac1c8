#include "usbeventtracker.h"

#include <QStringList>

namespace {
int hexValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

UsbEventTracker::Event identify(const QHash<QString, QString> &properties)
{
    UsbEventTracker::Event event;
    event.vendorId = hexValue(properties.value("ID_VENDOR_ID"));
    event.productId = hexValue(properties.value("ID_MODEL_ID"));
    if (event.vendorId == 0 || event.productId == 0) {
        const QStringList product = properties.value("PRODUCT").split('/');
        if (product.size() >= 2) {
            event.vendorId = hexValue(product[0]);
            event.productId = hexValue(product[1]);
        }
    }
    event.serialNumber = properties.value("ID_SERIAL_SHORT");
    return event;
}
}

std::optional<UsbEventTracker::Event> UsbEventTracker::onEvent(const QString &action, const QString &devicePath,
                                                               const QHash<QString, QString> &properties)
{
    if (action == QLatin1String("add")) {
        Event event = identify(properties);
        if (event.vendorId == 0 || event.productId == 0)
            return std::nullopt;
        event.arrived = true;
        m_present.insert(devicePath, event);
        return event;
    }
    if (action == QLatin1String("remove")) {
        Event event = m_present.contains(devicePath) ? m_present.take(devicePath) : identify(properties);
        if (event.vendorId == 0 || event.productId == 0)
            return std::nullopt;
        event.arrived = false;
        return event;
    }
    return std::nullopt;
}
