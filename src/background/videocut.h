#pragma once

#include <QString>

// Background videos as the device plays them: a rectangle of a video cut, padded with black where it
// leaves the picture, scaled, re-timed to 24 frames a second, re-encoded (MPEG-4 Part 2) and written
// as MP4 with common encryption ("cenc-aes-ctr", the content key, a new IV per file); and a file's
// streams copied unchanged into such a file. Both run on the caller's thread.
class VideoCut
{
public:
    // Cuts the rectangle (x, y, cropWidth, cropHeight) of the input's frames to outputWidth x
    // outputHeight (sizes made even). 0 written, -1 failed, -2 cancelled in the progress dialog (no
    // file is left). A progress dialog shows while it runs on the thread of a widget application.
    static int crop_video(const char *input, const char *output, int outputWidth, int outputHeight, int x, int y,
                          int cropWidth, int cropHeight);
    // Copies every stream of the input into an encrypted file; the output path, or empty when
    // anything failed (and no output file is left).
    static QString encryptVideo(const QString &input, const QString &output);
};
