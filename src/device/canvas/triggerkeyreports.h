#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>

// The KEY command packets a plugin's list of key presses and releases becomes, one per element.
namespace TriggerKeyReports {
// The HID consumer usage of a media key code; 0 for any other code.
quint16 keyToHidConsumer(unsigned int code);
QList<QByteArray> build(const QJsonArray &keyList);
}
