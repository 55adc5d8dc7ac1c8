#include "triggerkeyreports.h"

#include "devicecommandpacket.h"
#include "hotkeykeyvaluehandler.h"

#include <QHash>
#include <QJsonObject>

namespace TriggerKeyReports {
namespace {
constexpr int maxHeldKeys = 6;
constexpr char consumerReport = 2;
}

quint16 keyToHidConsumer(unsigned int code)
{
    static const QHash<unsigned int, quint16> usages{{113, 0xE9}, {109, 0xEA}, {110, 0xE2},
                                                     {100, 0xCD}, {99, 0xB5},  {101, 0xB6}};
    return usages.value(code, 0);
}

QList<QByteArray> build(const QJsonArray &keyList)
{
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    QByteArray packet = DeviceCommandPacket::make("KEY", 12);
    unsigned char modifiers = 0;
    QByteArray held;
    QList<QByteArray> reports;
    for (const QJsonValue &element : keyList) {
        const QJsonObject event = element.toObject();
        const auto code = static_cast<unsigned int>(event.value("key").toInt(0));
        const bool press = event.value("downUp").toInt(0) != 0;
        const auto tableCode = static_cast<unsigned short>(code & 0xFFFF);
        if (table->isModifiers(tableCode)) {
            const unsigned char bit = table->mapToHardwareModifiersKey(tableCode);
            modifiers = press ? (modifiers | bit) : (modifiers & ~bit);
            packet[10] = char(modifiers);
        } else if (const quint16 usage = keyToHidConsumer(code)) {
            packet[9] = consumerReport;
            packet[10] = press ? char(usage & 0xFF) : '\0';
            held.clear();
        } else {
            const char key = char(table->mapToHardwareKey(tableCode));
            if (!press)
                held.replace(QByteArray(1, key), QByteArray());
            else if (held.size() < maxHeldKeys && !held.contains(key))
                held.append(key);
        }
        reports.append(packet + held);
    }
    return reports;
}
}
