#pragma once

#include <QByteArray>

// A touch-coordinate report of a screen that turns its picture, as the device sends it: size bytes
// (16 in full), the point at bytes 10 to 13 (read there wherever the header lies), then the seven
// header bytes at offset (from offset 4 on they cover the top byte of x).
inline QByteArray coordinateReport(int offset, int x, int y, int size = 16)
{
    QByteArray report(16, '\0');
    report[10] = char(x >> 8);
    report[11] = char(x & 0xff);
    report[12] = char(y >> 8);
    report[13] = char(y & 0xff);
    report.replace(offset, 7, QByteArray("ACK\0ARX", 7));
    report.truncate(size);
    return report;
}
