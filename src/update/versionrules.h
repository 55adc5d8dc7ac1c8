#pragma once

#include <QPair>
#include <QString>

// How application and firmware version texts ("3.10.204.0814", "V1.2_RERO.02.007") are ordered.
class VersionRules
{
public:
    // Application versions, four "." fields (a missing or non-numeric field reads 0): true when
    // newVersion is newer at the first field where the two differ and that field is within depth.
    static bool needToUpdate3(const QString &newVersion, const QString &oldVersion, int depth);

    // Firmware versions by their third, then fourth field only (whole decimal fields, else 0).
    static bool needToUpdateFirmware(const QString &candidate, const QString &installed);

    // The firmware checker's order from field firstField on: a leading "v" dropped, missing fields
    // "0", each field its leading digits, then the rest compared locale-aware. Negative when a is older.
    static int compareVersion(const QString &a, const QString &b, int firstField);
    // A field's leading decimal digits as a number (0 when none or too large) and the rest.
    static QPair<int, QString> parseField(const QString &field);
    // "Version_RERO" for an installed version of four or more fields with "_RERO" in its second, else "Version".
    static QString judgeScreenManufacturer(const QString &localVersion);
};
