#include "pictureturn.h"

#include "picturepool.h"

#include <QColorSpace>

#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define ORVANE_TURN_SSSE3 1
#endif

// The picture is read in bands of four rows, left to right: four streams the processor fetches ahead,
// while the rows it writes, a few pixels each, stay in the cache between bands.

namespace {
struct Planes
{
    const uchar *source;
    qsizetype sourceStride;
    int width;
    int height;
    uchar *target;
    qsizetype stride;
    int turns;

    // Where the picture's pixel (x, y) goes: a quarter turn clockwise writes column x as row x from
    // its right end, three quarters write it as row width - 1 - x from its left end.
    uchar *at(int x, int y) const
    {
        switch (turns) {
        case 1:
            return target + x * stride + (height - 1 - y) * 3;
        case 2:
            return target + (height - 1 - y) * stride + (width - 1 - x) * 3;
        case 3:
            return target + (width - 1 - x) * stride + y * 3;
        default:
            return target + y * stride + x * 3;
        }
    }
    QRgb pixel(int x, int y) const { return reinterpret_cast<const QRgb *>(source + y * sourceStride)[x]; }
};

void put(uchar *to, QRgb pixel)
{
    to[0] = uchar(qRed(pixel));
    to[1] = uchar(qGreen(pixel));
    to[2] = uchar(qBlue(pixel));
}

// One pixel at a time, those the blocks leave: from column left on in the rows above top, and every
// pixel of the rows from top on.
void turnRest(const Planes &planes, int left, int top)
{
    for (int y = 0; y < planes.height; ++y)
        for (int x = y < top ? left : 0; x < planes.width; ++x)
            put(planes.at(x, y), planes.pixel(x, y));
}

#ifdef ORVANE_TURN_SSSE3
// Four pixels of 32 bits packed into twelve bytes of red, green and blue, written without touching
// the bytes after them.
__attribute__((target("ssse3"))) inline void putFour(uchar *to, __m128i pixels)
{
    const __m128i packing = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m128i packed = _mm_shuffle_epi8(pixels, packing);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(to), packed);
    const int last = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
    std::memcpy(to + 8, &last, 4);
}

// Blocks of four by four pixels: loaded by rows, swapped into columns for a quarter turn, each row
// or column written as one run of the turned picture.
__attribute__((target("ssse3"))) void turnBlocks(const Planes &planes)
{
    const int width = planes.width & ~3;
    const int height = planes.height & ~3;
    for (int y = 0; y < height; y += 4) {
        const uchar *row = planes.source + y * planes.sourceStride;
        for (int x = 0; x < width; x += 4) {
            __m128i lines[4];
            for (int k = 0; k < 4; ++k)
                lines[k] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + k * planes.sourceStride + x * 4));
            if (planes.turns % 2 == 0) {
                for (int k = 0; k < 4; ++k) {
                    // A half turn writes each run backwards, ending where it starts unturned.
                    if (planes.turns == 2)
                        putFour(planes.at(x + 3, y + k), _mm_shuffle_epi32(lines[k], 0x1b));
                    else
                        putFour(planes.at(x, y + k), lines[k]);
                }
                continue;
            }
            // Column j of the block; a quarter turn clockwise takes it from the bottom up.
            if (planes.turns == 1) {
                std::swap(lines[0], lines[3]);
                std::swap(lines[1], lines[2]);
            }
            const __m128i low = _mm_unpacklo_epi32(lines[0], lines[1]);
            const __m128i lowNext = _mm_unpacklo_epi32(lines[2], lines[3]);
            const __m128i high = _mm_unpackhi_epi32(lines[0], lines[1]);
            const __m128i highNext = _mm_unpackhi_epi32(lines[2], lines[3]);
            const __m128i columns[4] = {_mm_unpacklo_epi64(low, lowNext), _mm_unpackhi_epi64(low, lowNext),
                                        _mm_unpacklo_epi64(high, highNext), _mm_unpackhi_epi64(high, highNext)};
            for (int j = 0; j < 4; ++j)
                putFour(planes.at(x + j, planes.turns == 1 ? y + 3 : y), columns[j]);
        }
    }
    turnRest(planes, width, height);
}
#endif

void turn(const Planes &planes)
{
#ifdef ORVANE_TURN_SSSE3
    static const bool blocks = __builtin_cpu_supports("ssse3");
    if (blocks) {
        turnBlocks(planes);
        return;
    }
#endif
    turnRest(planes, 0, 0);
}
}

QImage PictureTurn::toRgb888(const QImage &picture, int quarterTurns)
{
    // Qt's turn drops a colour space, its writers write one: such a picture is left to them.
    if (picture.format() != QImage::Format_RGB32 || picture.isNull() || !picture.textKeys().isEmpty()
        || picture.colorSpace().isValid())
        return {};
    const int turns = (quarterTurns % 4 + 4) % 4;
    const int width = picture.width();
    const int height = picture.height();
    // A picture being encoded is let go before the next one is turned: two cover a thread.
    thread_local PicturePool pool(2);
    QImage &turned = pool.take(turns % 2 ? QSize(height, width) : QSize(width, height), QImage::Format_RGB888);
    if (turned.isNull())
        return {};
    turned.setDevicePixelRatio(picture.devicePixelRatio());
    // Qt keeps the resolution's sides as they were when it turns a picture.
    turned.setDotsPerMeterX(picture.dotsPerMeterX());
    turned.setDotsPerMeterY(picture.dotsPerMeterY());
    turned.setOffset(picture.offset());
    turn({picture.constBits(), picture.bytesPerLine(), width, height, turned.bits(), turned.bytesPerLine(), turns});
    return turned;
}
