/*
 * Opens a media file through FFmpeg under fixed limits and hands back a context whose streams are
 * already probed. The public open and hasVideoTrack both go through the private open and differ in
 * the demuxer list they pass. A context that comes back non-null belongs to the caller, who must
 * close it.
 */
#include "ffmpeginput.h"

#include "ffmpegresources.h"

#include <QFile>

const char *FfmpegInput::formats() { return "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,gif"; }

QString FfmpegInput::errorText(int code)
{
    return QString::fromUtf8(FFmpeg::errorText(code));
}

int FfmpegInput::open(const QString &path, AVFormatContext **context, AVDictionary **options,
                      const QString &decryptionKey)
{
    return open(path, formats(), context, options, decryptionKey);
}

bool FfmpegInput::hasVideoTrack(const QString &path)
{
    const QByteArray sounds = QByteArray(formats()) + ",wav,mp3,aiff,flac,ogg";
    AVFormatContext *opened = nullptr;
    if (open(path, sounds.constData(), &opened, nullptr, QString()) < 0)
        return false;
    // Closes the file on both returns below.
    const FFmpeg::Input input(opened);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream *stream = input->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return true;
    }
    return false;
}

int FfmpegInput::open(const QString &path, const char *containers, AVFormatContext **context, AVDictionary **options,
                      const QString &decryptionKey)
{
    *context = nullptr;
    // Takes the settings when the caller passes no dictionary. It stays null otherwise, so freeing
    // it below does not touch the caller's.
    AVDictionary *own = nullptr;
    AVDictionary **dictionary = options ? options : &own;
    FFmpeg::av_dict_set(dictionary, "protocol_whitelist", "file", 0);
    FFmpeg::av_dict_set(dictionary, "format_whitelist", containers, 0);
    if (!decryptionKey.isEmpty())
        FFmpeg::av_dict_set(dictionary, "decryption_key", decryptionKey.toLatin1().constData(), 0);
    // "file:" keeps a name with a colon a file name.
    const QByteArray url = "file:" + QFile::encodeName(path);
    int result = FFmpeg::avformat_open_input(context, url.constData(), nullptr, dictionary);
    FFmpeg::av_dict_free(&own);
    if (result < 0) {
        *context = nullptr;
        return result;
    }
    result = FFmpeg::avformat_find_stream_info(*context, nullptr);
    if (result < 0)
        FFmpeg::avformat_close_input(context);
    // avformat_find_stream_info may return a positive number on success, which becomes 0 here.
    return result < 0 ? result : 0;
}
