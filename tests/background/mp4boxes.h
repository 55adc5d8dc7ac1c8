#pragma once

#include <QByteArray>
#include <QList>

// A reader of the boxes of an MP4 file, independent of FFmpeg: what the tests check of a background
// video's common encryption and of its first sample.
class Mp4Boxes
{
public:
    explicit Mp4Boxes(const QByteArray &file);

    // The payload (after the header) of the first box of the type, searched through the containers;
    // empty when none.
    QByteArray payload(const char *type) const;
    // The scheme of 'schm' ("cenc"), the default key identifier of 'tenc' (16 bytes) and the IV of
    // the first sample in 'senc' (its size as 'tenc' gives it).
    QByteArray scheme() const;
    QByteArray keyIdentifier() const;
    QByteArray firstSampleIv() const;
    // The first sample's bytes, by 'stsz' and 'stco'.
    QByteArray firstSample() const;

private:
    struct Box
    {
        QByteArray type;
        qsizetype payload = 0;
        qsizetype size = 0;
    };
    void scan(qsizetype from, qsizetype to);

    QByteArray m_file;
    QList<Box> m_boxes;
};
