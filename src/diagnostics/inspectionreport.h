#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The device inspection report a user hands to support: the system's lines, then every HID device
// the device library sees as a fixed-width table (122 characters), appended to
// <AppData>/InspectionReport/InspectionReport-<run stamp>.txt; every report of a run goes to one file.
class InspectionReport
{
public:
    // The run's start stamp ("yyyy-MM-dd-hh-mm-ss") that names the file; set once at start-up.
    static void setRunStamp(const QString &stamp);
    // <AppData>/InspectionReport/, with native separators.
    static QString folder();
    static QString filePath();

    // Appends one report of the devices the device library enumerates now.
    static void write();
    static void write(const QJsonArray &devices);

    static QString headerRow();
    static QString separatorRow();
    // The row of the device at index: numbers never cut, texts cut to their column.
    static QString deviceRow(int index, const QJsonObject &device);

private:
    // The time it took covers the enumeration, when asked for.
    static void write(const QJsonArray &given, bool enumerate);
};
