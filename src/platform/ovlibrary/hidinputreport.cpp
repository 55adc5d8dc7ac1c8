/*
 * Recognises key reports of five or more bytes, leaving code and state untouched otherwise.
 */
#include "hidinputreport.h"

namespace HidInputReport {
bool readKey(const QByteArray &report, int &code, int &state)
{
    if (report.size() < 5 || !report.startsWith("KEY"))
        return false;
    code = quint8(report[3]);
    state = quint8(report[4]);
    return true;
}
}
