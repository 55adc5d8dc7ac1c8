#pragma once

#include <QByteArray>

// What a key-pad's input report says: "KEY", then the key's code and its state, one byte each.
namespace HidInputReport {
// False for a report that is no key report.
bool readKey(const QByteArray &report, int &code, int &state);
}
