#pragma once

#include <QString>

struct AVDictionary;
struct AVFormatContext;

// The one way a media file is opened for reading: local files only (no network, no other protocol)
// and only the containers of videos and GIFs, so a playlist or a list of other files is refused. The
// stream information is read too.
class FfmpegInput
{
public:
    // 0 on success, else FFmpeg's error code and *context null. options, when given, is filled and
    // handed to the demuxer; the caller frees it. A non-empty decryptionKey (hexadecimal) reads an
    // encrypted video.
    static int open(const QString &path, AVFormatContext **context, AVDictionary **options = nullptr,
                    const QString &decryptionKey = QString());
    // Whether a local media file has a video track (a cover picture is not one); false when it
    // cannot be read. Sound containers are taken as well as those of videos.
    static bool hasVideoTrack(const QString &path);
    // FFmpeg's text for an error code.
    static QString errorText(int code);
    // The containers taken.
    static const char *formats();

private:
    static int open(const QString &path, const char *containers, AVFormatContext **context, AVDictionary **options,
                    const QString &decryptionKey);
};
