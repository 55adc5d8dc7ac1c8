#pragma once

#include <QString>

// Which models take the light-strip packets: brightness (LBLIG), colour, mode and reset (SETLB,
// QUCMD, DELED) with their LED count, and the sleep-follow option; by model identifier and by USB
// vendor and product. Exact, case-sensitive matches; built once from constant rows.
class LightStripTable
{
public:
    // The LED count of a model or pair the colour list does not hold.
    static constexpr unsigned defaultLedCount = 24;

    static bool brightnessSupported(const QString &model);
    static bool brightnessSupported(unsigned vid, unsigned pid);
    static bool colorSupported(const QString &model);
    static bool colorSupported(unsigned vid, unsigned pid);
    static unsigned ledCount(const QString &model);
    static unsigned ledCount(unsigned vid, unsigned pid);
    static bool sleepFollowSupported(const QString &model);
    static bool sleepFollowSupported(unsigned vid, unsigned pid);
};
