// Draws the background videos and the motion effects the libraries ship with: four looping MP4
// clips of 800 x 480 in "videoBackground", four key effects of 96 x 96 in
// "motionGraphLib/motionGraphLib" and two larger press effects in "motionGraphLib/fullMotionLib",
// as GIFs that loop forever and leave the key seen around them. Plain QPainter shapes, no fonts and
// no randomness, so every build gives the same files; each animation's first frame already shows
// it, for its thumbnail.
//
// usage: orvane-backgroundart <install data folder>

#include "ffmpeglibrary.h"
#include "framevideos.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstring>
#include <functional>

namespace {
constexpr double pi = 3.14159265358979323846;

// A picture at the time t of its loop, 0 <= t < 1; the loop closes on itself.
using Scene = std::function<void(QPainter &, const QSize &, double t)>;

// --- Background videos ---------------------------------------------------------------------

void aurora(QPainter &painter, const QSize &size, double t)
{
    // The sky covers the whole picture first, because the image handed in by writeVideo starts
    // with undefined pixels. The other background scenes begin with a full fill for the same
    // reason.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(6, 10, 34));
    sky.setColorAt(1, QColor(14, 36, 60));
    painter.fillRect(QRect(QPoint(0, 0), size), sky);
    const QColor ribbons[] = {QColor(60, 230, 160, 90), QColor(40, 170, 230, 80), QColor(170, 90, 240, 70)};
    for (int ribbon = 0; ribbon < 3; ++ribbon) {
        QPainterPath path;
        // At a height of 480 the ribbons are centred at 144, 216 and 288.
        const double middle = size.height() * (0.3 + 0.15 * ribbon);
        for (int x = 0; x <= size.width(); x += 8) {
            // Time enters as whole turns, one for the first wave and two for the second, so t = 1
            // would give the same picture as t = 0. The opposite signs make the waves run in
            // opposite directions. Together they move a ribbon at most 54 pixels from its middle.
            const double wave = std::sin(x * 0.012 + 2 * pi * t + ribbon * 1.7) * 40
                                + std::sin(x * 0.031 - 2 * pi * t * 2 + ribbon) * 14;
            x == 0 ? path.moveTo(x, middle + wave) : path.lineTo(x, middle + wave);
        }
        // No brush is set, so the open path is stroked as a band and not filled.
        painter.setPen(QPen(ribbons[ribbon], 46, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }
}

// Seven lines at y = 60 to 420 on a 480 high picture. Lower lines swing wider, from 6 up to 18
// pixels, and are more opaque, which makes them look nearer. The waves travel right by one
// wavelength a loop.
void ocean(QPainter &painter, const QSize &size, double t)
{
    QLinearGradient water(0, 0, 0, size.height());
    water.setColorAt(0, QColor(90, 190, 230));
    water.setColorAt(1, QColor(8, 40, 100));
    painter.fillRect(QRect(QPoint(0, 0), size), water);
    for (int line = 0; line < 7; ++line) {
        QPainterPath path;
        const double y = size.height() * (line + 1) / 8.0;
        for (int x = 0; x <= size.width(); x += 8)
            x == 0 ? path.moveTo(x, y) : path.lineTo(x, y + std::sin(x * 0.02 - 2 * pi * t + line) * (6 + line * 2));
        painter.setPen(QPen(QColor(255, 255, 255, 40 + line * 10), 3));
        painter.drawPath(path);
    }
}

void sunset(QPainter &painter, const QSize &size, double t)
{
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 20, 80));
    sky.setColorAt(0.55, QColor(220, 70, 110));
    sky.setColorAt(1, QColor(250, 170, 60));
    painter.fillRect(QRect(QPoint(0, 0), size), sky);
    const QPointF sun(size.width() / 2.0, size.height() * 0.72);
    // Swings between 98 and 122 and returns to its start after one loop. The halo reaches 1.8
    // times as far and fades to fully transparent at its rim, so no edge shows.
    const double glow = 110 + 12 * std::sin(2 * pi * t);
    QRadialGradient halo(sun, glow * 1.8);
    halo.setColorAt(0, QColor(255, 230, 150, 200));
    halo.setColorAt(1, QColor(255, 230, 150, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(sun, glow * 1.8, glow * 1.8);
    painter.setBrush(QColor(255, 220, 120));
    painter.drawEllipse(sun, 70, 70);
    // Clouds drift one width a loop.
    painter.setBrush(QColor(90, 30, 90, 110));
    for (int cloud = 0; cloud < 4; ++cloud) {
        // On an 800 wide picture, cloud 3 at t = 0.5 is at 600 + 400 = 1000, which wraps to 200.
        const double x = std::fmod(cloud * size.width() / 4.0 + t * size.width(), size.width() * 1.0);
        // Each cloud is drawn twice, one width apart. At x = 700 it runs past the right edge, and
        // its copy at -100 shows the remaining 160 pixels at the left.
        for (const double shift : {-1.0 * size.width(), 0.0})
            painter.drawRoundedRect(QRectF(x + shift, size.height() * (0.18 + 0.09 * cloud), 260, 26), 13, 13);
    }
}

void embers(QPainter &painter, const QSize &size, double t)
{
    QRadialGradient ground(size.width() / 2.0, size.height() * 1.1, size.width() * 0.8);
    ground.setColorAt(0, QColor(120, 30, 10));
    ground.setColorAt(1, QColor(12, 4, 4));
    painter.fillRect(QRect(QPoint(0, 0), size), ground);
    painter.setPen(Qt::NoPen);
    for (int ember = 0; ember < 48; ++ember) {
        // Fixed places from the ember's number; each rises a whole number of screens a loop.
        const double x0 = std::fmod(ember * 137.508, 1.0 * size.width());
        const double y0 = std::fmod(ember * 211.7 + ember * ember * 13.1, 1.0 * size.height());
        const int rises = 1 + ember % 2;
        // Two heights are added because an ember climbs less than two heights within the loop, and
        // fmod would return a negative result for a negative value. With y0 = 100, t = 0.75 and
        // two rises on 480 rows: 100 - 720 + 960 = 340.
        const double y = std::fmod(y0 - t * rises * size.height() + 2.0 * size.height(), 1.0 * size.height());
        // The sway also makes a whole number of swings a loop, so each ember ends where it began.
        const double x = x0 + std::sin(2 * pi * t * rises + ember) * 18;
        const double radius = 2 + ember % 4;
        QRadialGradient spark(x, y, radius * 3);
        spark.setColorAt(0, QColor(255, 210, 120, 230));
        spark.setColorAt(1, QColor(255, 90, 20, 0));
        painter.setBrush(spark);
        painter.drawEllipse(QPointF(x, y), radius * 3, radius * 3);
    }
}

bool writeVideo(const QString &path, const Scene &scene)
{
    const QSize size(800, 480);
    constexpr int fps = 24;
    // 72 frames, with t running from 0 to 71/72. Drawing t = 1 as well would show the first
    // picture twice in a row at the loop's seam.
    constexpr int frames = 3 * fps;
    QList<QByteArray> jpegs;
    for (int frame = 0; frame < frames; ++frame) {
        QImage picture(size, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        scene(painter, size, double(frame) / frames);
        // The painter must let go of the picture before it is saved.
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "JPEG", 92))
            return false;
        jpegs.append(jpeg);
    }
    Transcode::createMp4FromImage(jpegs, path, size.width(), size.height(), fps, 2'500'000);
    // The call above gives no result that is used here, so success is judged by a file that exists
    // and is not empty.
    return QFileInfo::exists(path) && QFileInfo(path).size() > 0;
}

// --- Press effects ---------------------------------------------------------------------------

// An effect is drawn as light on nothing (a grey level per pixel) and coloured by its palette.
void ripple(QPainter &painter, const QSize &size, double t)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double reach = size.width() / 2.0 - 3;
    for (int ring = 0; ring < 2; ++ring) {
        // The quarter shift puts the rings at phases 0.25 and 0.75 in the first frame, so both are
        // visible at once. Opacity falls to nothing as the phase nears 1, which hides the jump
        // back to the centre.
        const double phase = std::fmod(t + ring * 0.5 + 0.25, 1.0);
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 1.0 - phase), 3 + 4 * (1 - phase)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, reach * phase + 4, reach * phase + 4);
    }
}

void pulse(QPainter &painter, const QSize &size, double t)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Between 0.22 and 0.40 of the width: about 21 to 38 pixels on a 96 pixel key, starting at
    // about 30.
    const double radius = size.width() * (0.22 + 0.18 * (0.5 + 0.5 * std::sin(2 * pi * t)));
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(0.6, QColor::fromRgbF(0.7, 0.7, 0.7));
    // Black is level 0, which the palette makes transparent, so the glow's rim merges into the
    // key.
    glow.setColorAt(1, Qt::black);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
}

void sparkle(QPainter &painter, const QSize &size, double t)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    painter.translate(centre);
    // A quarter turn a loop. The origin was moved to the centre first, so the turn and the rays
    // start from there.
    painter.rotate(360.0 * t / 4);
    for (int ray = 0; ray < 8; ++ray) {
        // The last factor lies between 0.5 and 1, so a long ray on a 96 pixel key measures about
        // 20 to 40 pixels. Adding the ray's number keeps the rays from growing in step.
        const double length = size.width() * (ray % 2 ? 0.22 : 0.42) * (0.75 + 0.25 * std::sin(2 * pi * t + ray));
        painter.setPen(QPen(Qt::white, ray % 2 ? 3 : 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, 0), QPointF(length, 0));
        painter.rotate(45);
    }
}

void orbit(QPainter &painter, const QSize &size, double t)
{
    const QRectF path(8, 8, size.width() - 16, size.height() - 16);
    painter.setBrush(Qt::NoBrush);
    // A fading trail behind the dot.
    for (int step = 0; step < 12; ++step) {
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, (12 - step) / 14.0), 6, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Subtracting 360 * t therefore moves the head clockwise from the top, and each step adds
        // 10 degrees behind it, for a trail of 120 degrees.
        painter.drawArc(path, int((90 - 360 * t + step * 10) * 16), 10 * 16);
    }
    // Here y grows downwards, so the angle starts at -pi / 2 to be at the top as well. At t = 0.25
    // both the dot and the head of the trail are at three o'clock; change the two formulas
    // together.
    const double angle = 2 * pi * t - pi / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(path.center().x() + std::cos(angle) * path.width() / 2,
                                path.center().y() + std::sin(angle) * path.height() / 2),
                        7, 7);
}

void shockwave(QPainter &painter, const QSize &size, double t)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Starting at 0.15 gives the first frame a visible ring, about 23 pixels in radius at a size
    // of 320. As the phase grows the ring gets wider, thinner and fainter.
    const double phase = 0.15 + 0.85 * t;
    const double radius = (size.width() / 2.0 - 6) * phase;
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 1.0 - 0.8 * phase), 10 * (1.2 - phase)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.5 * (1.0 - phase)), 4));
    painter.drawEllipse(centre, radius * 0.7, radius * 0.7);
}

void burst(QPainter &painter, const QSize &size, double t)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Starts at 0.2 for the same reason: at a size of 320 the first frame's rays run from 14.4 to
    // 28.8 pixels. Sixteen turns of 22.5 degrees complete the circle.
    const double phase = 0.2 + 0.8 * t;
    painter.translate(centre);
    for (int ray = 0; ray < 16; ++ray) {
        const double inner = size.width() * 0.45 * phase * 0.5;
        const double outer = size.width() * 0.45 * phase;
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 1.0 - 0.7 * phase), 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(inner, 0), QPointF(outer, 0));
        painter.rotate(360.0 / 16);
    }
}

// The colours of an effect's light: nothing (transparent) for no light, then its colour darker to
// full, then towards white for the brightest light.
QList<quint32> effectPalette(const QColor &colour)
{
    QList<quint32> palette(256);
    palette[0] = 0; // transparent: the key shows through
    for (int level = 1; level < 256; ++level) {
        const double light = level / 255.0;
        const double towardsWhite = light > 0.75 ? (light - 0.75) / 0.25 : 0.0;
        // Up to three quarters of full light the colour rises from dark to full strength; above
        // that it is mixed with white. For (60, 190, 255), level 128 has strength 0.67 and gives
        // (40, 127, 171), while level 255 gives pure white.
        const double strength = std::min(1.0, light / 0.75);
        const auto channel = [&](int value) {
            return int(std::lround((value * strength) * (1 - towardsWhite) + 255 * towardsWhite));
        };
        // Fully opaque, because a GIF pixel is either transparent or not. Soft edges therefore
        // turn into darker colours rather than partly clear ones.
        palette[level] = qRgba(channel(colour.red()), channel(colour.green()), channel(colour.blue()), 255);
    }
    return palette;
}

// The scene's frames as a GIF coloured by the palette, delayMs apart, looping forever.
bool writeEffect(const QString &path, const QSize &size, int frames, int delayMs, const QColor &colour,
                 const Scene &scene)
{
    const QByteArray file = QFile::encodeName(path);
    AVFormatContext *output = nullptr;
    if (FFmpeg::avformat_alloc_output_context2(&output, nullptr, "gif", file.constData()) < 0 || !output)
        return false;
    const AVCodec *encoder = FFmpeg::avcodec_find_encoder(AV_CODEC_ID_GIF);
    AVStream *stream = FFmpeg::avformat_new_stream(output, nullptr);
    AVCodecContext *codec = encoder ? FFmpeg::avcodec_alloc_context3(encoder) : nullptr;
    AVFrame *frame = FFmpeg::av_frame_alloc();
    AVPacket *packet = FFmpeg::av_packet_alloc();
    // From here on "written" carries the first failure along: later steps are skipped, but control
    // still reaches the clean-up at the end, which copes with null pointers.
    bool written = stream && codec && frame && packet;
    if (written) {
        codec->width = size.width();
        codec->height = size.height();
        codec->pix_fmt = AV_PIX_FMT_PAL8;
        // GIF delays are counted in hundredths of a second, so one tick is 10 ms.
        codec->time_base = {1, 100};
        stream->time_base = codec->time_base;
        written = FFmpeg::avcodec_open2(codec, encoder, nullptr) >= 0
                  && FFmpeg::avcodec_parameters_from_context(stream->codecpar, codec) >= 0
                  && FFmpeg::avio_open(&output->pb, file.constData(), AVIO_FLAG_WRITE) >= 0;
    }
    AVDictionary *options = nullptr;
    FFmpeg::av_dict_set(&options, "loop", "0", 0);
    written = written && FFmpeg::avformat_write_header(output, &options) >= 0;
    FFmpeg::av_dict_free(&options);
    const QList<quint32> palette = effectPalette(colour);
    const auto drain = [&] {
        while (FFmpeg::avcodec_receive_packet(codec, packet) == 0) {
            // Writing the header may change the stream's time base, so the packet times are
            // converted from the codec's.
            FFmpeg::av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The write comes first in the expression so that it is attempted for each packet,
            // while an earlier failure still stays recorded.
            written = FFmpeg::av_interleaved_write_frame(output, packet) >= 0 && written;
            FFmpeg::av_packet_unref(packet);
        }
    };
    for (int index = 0; written && index < frames; ++index) {
        QImage light(size, QImage::Format_Grayscale8);
        // Pixels the scene leaves alone must be 0, the transparent palette entry.
        light.fill(0);
        QPainter painter(&light);
        painter.setRenderHint(QPainter::Antialiasing);
        scene(painter, size, double(index) / frames);
        painter.end();
        // The encoder may still hold the previous frame's buffer, so each round drops this
        // reference and takes a new buffer. Unreferencing also resets the format and size, which
        // is why they are set again.
        FFmpeg::av_frame_unref(frame);
        frame->format = AV_PIX_FMT_PAL8;
        frame->width = size.width();
        frame->height = size.height();
        if (FFmpeg::av_frame_get_buffer(frame, 32) < 0) {
            written = false;
            break;
        }
        // The grey level is used directly as the palette index. Rows are copied one at a time
        // because either side may pad its lines.
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(frame->data[0] + y * frame->linesize[0], light.constScanLine(y), size_t(size.width()));
        // A PAL8 frame carries its palette in the second plane, as 256 entries of 32 bits.
        std::memcpy(frame->data[1], palette.constData(), 256 * sizeof(quint32));
        // 40 ms gives steps of 4 ticks. Delays should be multiples of 10 ms, since the division
        // drops the rest.
        frame->pts = index * (delayMs / 10);
        written = FFmpeg::avcodec_send_frame(codec, frame) >= 0;
        drain();
    }
    // A null frame tells the encoder that no more will come; the packets it still holds must be
    // written before the trailer.
    if (written && FFmpeg::avcodec_send_frame(codec, nullptr) >= 0)
        drain();
    written = written && FFmpeg::av_write_trailer(output) >= 0;
    FFmpeg::av_packet_free(&packet);
    FFmpeg::av_frame_free(&frame);
    FFmpeg::avcodec_free_context(&codec);
    // Freeing the format context does not close the file, so it is closed while output still
    // exists.
    FFmpeg::avio_closep(&output->pb);
    FFmpeg::avformat_free_context(output);
    return written;
}
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: orvane-backgroundart <install data folder>\n";
        // Exit code 2 means wrong arguments; 1 means that a folder or file could not be made.
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString videos = root.filePath("videoBackground");
    const QString keyEffects = root.filePath("motionGraphLib/motionGraphLib");
    const QString fullEffects = root.filePath("motionGraphLib/fullMotionLib");
    // mkpath also succeeds for a folder that is already there, so the program can be run again on
    // the same data folder.
    for (const QString &folder : {videos, keyEffects, fullEffects}) {
        if (!QDir().mkpath(folder)) {
            err << "cannot make " << folder << "\n";
            return 1;
        }
    }
    const struct
    {
        const char *name;
        Scene scene;
    } clips[] = {{"Aurora.mp4", aurora}, {"Ocean.mp4", ocean}, {"Sunset.mp4", sunset}, {"Embers.mp4", embers}};
    for (const auto &clip : clips) {
        if (!writeVideo(videos + "/" + clip.name, clip.scene)) {
            err << "cannot write " << clip.name << "\n";
            return 1;
        }
    }
    const struct
    {
        QString folder;
        const char *name;
        QSize size;
        int frames;
        QColor colour;
        Scene scene;
    } effects[] = {
        {keyEffects, "Ripple.gif", QSize(96, 96), 16, QColor(60, 190, 255), ripple},
        {keyEffects, "Pulse.gif", QSize(96, 96), 16, QColor(255, 120, 60), pulse},
        {keyEffects, "Sparkle.gif", QSize(96, 96), 16, QColor(255, 220, 80), sparkle},
        {keyEffects, "Orbit.gif", QSize(96, 96), 20, QColor(150, 255, 140), orbit},
        {fullEffects, "Shockwave.gif", QSize(320, 320), 20, QColor(120, 160, 255), shockwave},
        {fullEffects, "Burst.gif", QSize(320, 320), 20, QColor(255, 140, 200), burst},
    };
    for (const auto &effect : effects) {
        // At 40 ms a frame, 16 frames last 0.64 s and 20 frames 0.8 s. The first failure ends the
        // run and leaves the files already written in place.
        if (!writeEffect(effect.folder + "/" + effect.name, effect.size, effect.frames, 40, effect.colour,
                         effect.scene)) {
            err << "cannot write " << effect.name << "\n";
            return 1;
        }
    }
    return 0;
}
