/*
 * Splits a record's payload into equally sized, numbered reports, keeping no state between calls.
 */
#include "hidreportframer.h"

#include <QtEndian>

#include <algorithm>

int HidReportFramer::maxPayload(int reportSize)
{
    const qint64 chunk = reportSize - headerSize;
    if (chunk <= 0)
        return 0;
    // Sequence numbers have 16 bits, so 65536 reports is the ceiling: size 64 allows 55 * 65536 =
    // 3604480 bytes, while size 512 reaches largestRecord first. The 64-bit product cannot
    // overflow.
    return int(std::min<qint64>(largestRecord, chunk * 0x10000));
}

QList<QByteArray> HidReportFramer::frame(const ImageStruct &record, int reportSize, quint8 reportId)
{
    const qsizetype length = record.payload.size();
    if (length > maxPayload(reportSize) || reportSize <= headerSize)
        return {};
    const qsizetype chunk = reportSize - headerSize;
    // Rounds up: with 503 payload bytes per report, 504 bytes need 2 reports. The minimum of 1
    // covers an empty payload.
    const qsizetype count = std::max<qsizetype>(1, (length + chunk - 1) / chunk);
    QList<QByteArray> reports;
    reports.reserve(count);
    for (qsizetype sequence = 0; sequence < count; ++sequence) {
        QByteArray report(1 + reportSize, '\0');
        uchar *bytes = reinterpret_cast<uchar *>(report.data());
        bytes[0] = reportId;
        bytes[1] = uchar(record.type);
        qToBigEndian<quint16>(quint16(record.location), bytes + 2);
        qToBigEndian<quint16>(quint16(sequence), bytes + 4);
        qToBigEndian<quint32>(quint32(length), bytes + 6);
        const qsizetype offset = sequence * chunk;
        const qsizetype part = std::min(chunk, length - offset);
        if (part > 0)
            std::copy_n(record.payload.constData() + offset, part, report.data() + 1 + headerSize);
        reports.append(report);
    }
    return reports;
}
