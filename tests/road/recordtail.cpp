/*
 * Follows a growing text file by byte offset: read() parses the lines finished since the last call
 * and appends them to two lists, sentRecordStarting() reads first and then searches the records
 * kept, and skipToEnd() empties both lists and moves the offset to the file's current size.
 */
#include "recordtail.h"

#include <QFile>

#include <algorithm>

RecordTail::RecordTail(const QString &path, const QString &serialNumber)
    : m_path(path)
    , m_serialNumber(serialNumber.toUtf8())
{
}

void RecordTail::read()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
        return;
    const QByteArray added = file.readAll();
    // A line the program is still writing is read next time.
    const qsizetype end = added.lastIndexOf('\n');
    if (end < 0)
        return;
    // With "ab\ncd" added, end is 2 and the offset moves on 3 bytes, so "cd" is read again once
    // its newline is there.
    m_offset += end + 1;
    for (const QByteArray &line : added.left(end).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 5 || fields[1] != m_serialNumber)
            continue;
        const QByteArray last = fields[4] == "-" ? QByteArray() : fields[4];
        if (fields[0] == "record")
            records.append({fields[2].toInt(), fields[3].toInt(), QByteArray::fromBase64(last)});
        else if (fields[0] == "step")
            steps.append({fields[2], fields[3].toInt(), QByteArray::fromHex(last)});
    }
}

bool RecordTail::sentRecordStarting(const QByteArray &start)
{
    read();
    return std::any_of(records.cbegin(), records.cend(),
                       [&start](const MainRoad::DeviceRecord &record) { return record.payload.startsWith(start); });
}

void RecordTail::skipToEnd()
{
    records.clear();
    steps.clear();
    m_offset = QFile(m_path).size();
}
