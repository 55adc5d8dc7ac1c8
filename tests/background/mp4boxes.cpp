/*
 * Walks the boxes of an MP4 held in memory once, at construction, and flattens the tree into a
 * list in file order, a parent ahead of its children. The accessors then take the first box of a
 * type and cut bytes at fixed offsets out of its payload, so an absent or short box gives empty or
 * shortened bytes rather than an error.
 */
#include "mp4boxes.h"

#include <QtEndian>

namespace {
quint32 word(const QByteArray &data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}
}

Mp4Boxes::Mp4Boxes(const QByteArray &file)
    : m_file(file)
{
    scan(0, m_file.size());
}

void Mp4Boxes::scan(qsizetype from, qsizetype to)
{
    static const QList<QByteArray> containers{"moov", "trak", "mdia", "minf", "stbl", "sinf", "schi", "dinf", "edts"};
    qsizetype at = from;
    while (at + 8 <= to) {
        quint64 size = word(m_file, at);
        const QByteArray type = m_file.mid(at + 4, 4);
        qsizetype header = 8;
        if (size == 1) {
            size = qFromBigEndian<quint64>(m_file.constData() + at + 8);
            header = 16;
        } else if (size == 0) {
            size = quint64(to - at);
        }
        if (size < quint64(header) || at + qsizetype(size) > to)
            return;
        const qsizetype payload = at + header;
        const qsizetype end = at + qsizetype(size);
        m_boxes.append({type, payload, end - payload});
        // Children start after the parent's own fields: stsd has 8 bytes of them (version, flags
        // and entry count), a video sample entry 78. Without the skip those bytes would be read as
        // a box header.
        if (containers.contains(type))
            scan(payload, end);
        else if (type == "stsd")
            scan(payload + 8, end);
        else if (type == "encv" || type == "mp4v" || type == "avc1")
            scan(payload + 78, end);
        at = end;
    }
}

QByteArray Mp4Boxes::payload(const char *type) const
{
    for (const Box &box : m_boxes)
        if (box.type == type)
            return m_file.mid(box.payload, box.size);
    return {};
}

QByteArray Mp4Boxes::scheme() const { return payload("schm").mid(4, 4); }
QByteArray Mp4Boxes::keyIdentifier() const { return payload("tenc").mid(8, 16); }

QByteArray Mp4Boxes::firstSampleIv() const
{
    const QByteArray tenc = payload("tenc");
    const int ivSize = tenc.size() > 7 ? quint8(tenc.at(7)) : 0;
    const QByteArray senc = payload("senc");
    return word(senc, 4) > 0 ? senc.mid(8, ivSize) : QByteArray();
}

QByteArray Mp4Boxes::firstSample() const
{
    const QByteArray sizes = payload("stsz");
    const QByteArray chunks = payload("stco");
    if (sizes.size() < 12 || chunks.size() < 12)
        return {};
    // A nonzero size at offset 4 holds for every sample. At zero the sizes form a table from
    // offset 12, so a first entry of 500 gives 500 bytes from the first chunk's offset.
    const quint32 fixed = word(sizes, 4);
    const quint32 size = fixed ? fixed : word(sizes, 12);
    return m_file.mid(word(chunks, 8), size);
}
