#include "touchbarreports.h"

#include <QTimer>

namespace {
constexpr int minimumLength = 13;
constexpr int heldPressMs = 500;
constexpr int releaseAfterPressMs = 50;

bool startsWith(const QByteArray &report, const char *bytes, int length)
{
    return report.size() >= length && report.startsWith(QByteArray::fromRawData(bytes, length));
}

quint16 word(const QByteArray &report, int offset)
{
    return quint16(quint8(report.at(offset)) << 8 | quint8(report.at(offset + 1)));
}
}

quint16 TouchBarReports::lastValue = 0;
bool TouchBarReports::pressPending = false;
quint16 TouchBarReports::previousState = 0;
quint16 TouchBarReports::previousKey = 0;
quint32 TouchBarReports::touchCount = 0;

bool TouchBarReports::handle(const QByteArray &report, QObject *context, const Emit &emitCode)
{
    if (report.size() < minimumLength)
        return false;
    if (startsWith(report, "ACK\0\0OK", 7)) {
        lastValue = 0;
        const quint16 state = quint8(report.at(10));
        const quint16 key = word(report, 11);
        if (previousState == 0 && state == 1 && key != 0) {
            pressPending = true;
            const quint32 touch = ++touchCount;
            emitCode(151, key);
            // Only the touch still on the strip presses: a quick touch before it had its own timer.
            QTimer::singleShot(heldPressMs, context, [emitCode, key, touch] {
                if (!pressPending || touch != touchCount)
                    return;
                pressPending = false;
                emitCode(152, key);
            });
        } else if (previousState == 1 && state == 0 && key != 0 && key == previousKey) {
            if (pressPending) {
                pressPending = false;
                emitCode(152, key);
                QTimer::singleShot(releaseAfterPressMs, context, [emitCode, key] {
                    emitCode(153, key);
                    previousKey = 0;
                    previousState = 0;
                });
            } else {
                emitCode(153, previousKey);
            }
        }
        previousState = state;
        previousKey = key;
        lastValue = key;
        return true;
    }
    if (startsWith(report, "ACK\0ARX", 7)) {
        const quint16 value = word(report, 10);
        if (value != lastValue) {
            emitCode(121, value);
            lastValue = value;
            pressPending = false;
        }
        return true;
    }
    return false;
}
