#pragma once

#include <QByteArray>

// The touch-bar reports of a touch-strip model as its device sends them: a press (state 1 touching,
// 0 released) and a slide, each with the touch x.
namespace TouchBarReport {
inline QByteArray press(int state, int x)
{
    QByteArray report("ACK\0\0OK", 7);
    report += QByteArray(3, '\0');
    report += char(state);
    report += char(x >> 8);
    report += char(x & 0xFF);
    return report;
}

inline QByteArray slide(int x)
{
    QByteArray report("ACK\0ARX", 7);
    report += QByteArray(3, '\0');
    report += char(x >> 8);
    report += char(x & 0xFF);
    report += '\0';
    return report;
}
}
