/*
 * Serves one shared, read-only table from family number to name.
 */
#include "devicefamilynames.h"

const QHash<int, QString> &getDeviceFamilyNames()
{
    // A function-local static is filled on the first call, thread-safely, and lives until the
    // program ends, so the returned reference stays valid.
    static const QHash<int, QString> names{
        {1, QStringLiteral("Tavrik")},    {2, QStringLiteral("TavrikS")}, {3, QStringLiteral("Vizezo")},
        {4, QStringLiteral("Luntra")},    {5, QStringLiteral("Gorvat")},  {6, QStringLiteral("Yabbet")},
        {7, QStringLiteral("Plonda")},    {8, QStringLiteral("YabbetPro")}, {9, QStringLiteral("Sibrow")},
        {10, QStringLiteral("Teskar")},   {11, QStringLiteral("Pestow")}, {12, QStringLiteral("Mini")},
        {13, QStringLiteral("Dasvin")},   {14, QStringLiteral("Tovrin75")},
    };
    return names;
}
