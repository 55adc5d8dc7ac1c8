#pragma once

#include <QString>

// Devices sold for one region need that region's user interface language in some editions.
class RegionalDeviceCheck
{
public:
    struct Result
    {
        bool switchNeeded = false;
        QString message;
        QString switchText;
        int languageIndex = -1; // -1: no language of this edition fits, so no switch is offered
    };

    // Whether the edition checks regions at all.
    static bool appliesTo(const QString &edition);
    // The pair's verdict for the current language; switchNeeded false means connect.
    static Result check(const QString &edition, int vid, int pid);
};
