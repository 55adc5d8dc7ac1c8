#pragma once

#include <QString>

// How often the window's device, profile and page handlers ran ("onUsbDeviceChanged",
// "onProfileChanged", "onPageChanged"), for marks that must go when what they point at changes.
// GUI thread only.
namespace ChangeCounters {
void bump(const QString &handler);
// Zero for a handler that never ran.
int value(const QString &handler);
}
