#pragma once

#include <QString>

// The model groups the backgrounds branch on (exact model identifiers and hardware families).
namespace BackgroundModels {
// "Pestow", "KivvelE" and "PlaskirKivvel": one full screen, frames through the view's queue.
bool isPestowGroup(const QString &model);
// "Teskar", "TeskarE", "Vindal32", "OskarvenVindal32", "Trumvel032" and hardware family 10.
bool isTeskarGroup(const QString &model);
// The other models of hardware family 14.
bool isStripFamily(const QString &model);
// The three groups: the background covers the whole screen and lives in the main profile's manifest.
bool isWholeScreen(const QString &model);
}
