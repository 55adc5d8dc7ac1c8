#pragma once

#include "mainroad.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A recording back end's record file read as it grows: the records and steps handed to one device
// since the file was last read, so a test can follow a device that is sent a frame 25 times a second
// without reading the whole file again.
class RecordTail
{
public:
    struct Step
    {
        QByteArray word; // the step's command word ("DIRECTION")
        int value = 0;
        QByteArray data;
    };

    RecordTail(const QString &path, const QString &serialNumber);

    // Reads the lines completed since the last read; what they hold is appended below.
    void read();
    // Forgets what was read so far; the next read starts at the end of the file.
    void skipToEnd();
    // Reads what came and tells whether a record handed to the device so far starts so.
    bool sentRecordStarting(const QByteArray &start);

    QList<MainRoad::DeviceRecord> records;
    QList<Step> steps;

private:
    QString m_path;
    QByteArray m_serialNumber;
    qint64 m_offset = 0;
};
