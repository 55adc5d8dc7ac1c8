/*
 * Holds the parts of the FFmpeg owners and helpers that take more than a single call: closing an
 * output, setting up a full-range scaler and wording an error.
 */
#include "ffmpegresources.h"

namespace FFmpeg {

void OutputFree::operator()(AVFormatContext *output) const
{
    // The file is closed first, because freeing the context does not close it and would lose the
    // pointer to it.
    if (output->pb && !(output->oformat->flags & AVFMT_NOFILE))
        FFmpeg::avio_closep(&output->pb);
    FFmpeg::avformat_free_context(output);
}

SwsContext *fullRangeScaler(SwsContext *cached, int sourceWidth, int sourceHeight, AVPixelFormat sourceFormat,
                            int width, int height, int flags)
{
    SwsContext *scaler = FFmpeg::sws_getCachedContext(cached, sourceWidth, sourceHeight, sourceFormat, width, height,
                                                      AV_PIX_FMT_YUV420P, flags, nullptr, nullptr, nullptr);
    if (!scaler)
        return nullptr;
    int *inverse = nullptr;
    int *table = nullptr;
    int sourceRange = 0;
    int range = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    // The current settings are read and put back with only the destination range changed, to 1 for
    // full range.
    if (FFmpeg::sws_getColorspaceDetails(scaler, &inverse, &sourceRange, &table, &range, &brightness, &contrast,
                                         &saturation) >= 0)
        FFmpeg::sws_setColorspaceDetails(scaler, inverse, sourceRange, table, 1, brightness, contrast, saturation);
    return scaler;
}

QByteArray errorText(int code)
{
    // Without the libraries av_strerror would do nothing and leave the text empty.
    if (!FFmpeg::functions())
        return QByteArrayLiteral("FFmpeg's libraries are not loaded");
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    FFmpeg::av_strerror(code, text, sizeof text);
    return QByteArray(text);
}

}
