#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <vector>

// A few pictures one thread writes again and again (a video's frames): a picture is written anew only
// once nobody else holds it, so a stream of pictures costs no new memory a picture, and a picture
// handed on is never written while it is still read.
class PicturePool
{
public:
    // Makes a new picture of the size and format; QImage's own allocation unless given.
    using Make = std::function<QImage(const QSize &size, QImage::Format format)>;

    explicit PicturePool(int capacity, Make make = {});

    // A picture of the size and format that nobody else holds, to be written before it is handed on:
    // a free one of the pool (its cache key new), else a new one, in place of the oldest when the pool
    // is full (the pictures still held stay with their holders). Null when no picture can be made.
    QImage &take(const QSize &size, QImage::Format format);

private:
    QImage make(const QSize &size, QImage::Format format) const;

    const size_t m_capacity;
    const Make m_make;
    std::vector<QImage> m_pictures;
    size_t m_oldest = 0;
};
