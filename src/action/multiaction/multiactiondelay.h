#pragma once

#include <QString>

// An item's delay in milliseconds as the list's delay editor shows and changes it: never negative,
// never beyond the largest int.
namespace MultiActionDelay {
constexpr int step = 500;
constexpr int fallback = 1000;

// The typed text as a delay: 0 for text that is not a whole number, bounded to 0 .. INT_MAX.
int parsed(const QString &text);
// One step up, stopping at INT_MAX.
int raised(int delay);
// One step down, stopping at 0.
int lowered(int delay);
}
