#include "ffmpegresources.h"

namespace FFmpeg {

void OutputFree::operator()(AVFormatContext *output) const
{
    if (output->pb && !(output->oformat->flags & AVFMT_NOFILE))
        avio_closep(&output->pb);
    avformat_free_context(output);
}

QByteArray errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QByteArray(text);
}

}
