#pragma once

#include "imagestruct.h"

#include <QByteArray>
#include <QList>

// Cuts one write request into HID output reports and puts them back together.
//
// Every output report is 1 + reportSize bytes: the HID report id, then our header, then payload:
//
//   byte 0        report id (0 for devices without numbered reports)
//   byte 1        record type (ImageStruct::type, low byte)
//   bytes 2-3     key location, big-endian (low 16 bits)
//   bytes 4-5     sequence number of this report within the record, big-endian, from 0
//   bytes 6-9     total payload length of the record, big-endian
//   bytes 10-...  the next reportSize - 9 payload bytes; the last report is padded with zero bytes
//
// A record of length 0 still takes one report. A payload longer than maxPayload() is refused,
// never cut short.
class HidReportFramer
{
public:
    static constexpr int headerSize = 9;
    static constexpr int largestRecord = 5242880;

    // Empty when the payload is too large for a record or reportSize leaves no room for payload.
    static QList<QByteArray> frame(const ImageStruct &record, int reportSize, quint8 reportId);
    // The largest payload one record may carry with reports of this size.
    static int maxPayload(int reportSize);
};
