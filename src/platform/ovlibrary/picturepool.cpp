#include "picturepool.h"

#include <atomic>
#include <utility>

PicturePool::PicturePool(int capacity, Make make)
    : m_capacity(size_t(qMax(1, capacity)))
    , m_make(std::move(make))
{
    m_pictures.reserve(m_capacity);
}

QImage PicturePool::make(const QSize &size, QImage::Format format) const
{
    return m_make ? m_make(size, format) : QImage(size, format);
}

QImage &PicturePool::take(const QSize &size, QImage::Format format)
{
    QImage *unused = nullptr;
    for (QImage &picture : m_pictures) {
        // Held by the pool alone: its last reader has let it go, and nobody can take it up again.
        if (!picture.isDetached())
            continue;
        if (picture.size() != size || picture.format() != format) {
            unused = unused ? unused : &picture;
            continue;
        }
        // What that reader did with the pixels comes before what is written now.
        std::atomic_thread_fence(std::memory_order_acquire);
        // Writing access without a copy; the new cache key tells the picture's readers it changed.
        picture.bits();
        return picture;
    }
    if (m_pictures.size() < m_capacity) {
        m_pictures.push_back(make(size, format));
        return m_pictures.back();
    }
    // A picture of another size makes way first; while every one is held, the oldest.
    QImage *replaced = unused;
    if (!replaced) {
        replaced = &m_pictures[m_oldest];
        m_oldest = (m_oldest + 1) % m_capacity;
    }
    *replaced = make(size, format);
    return *replaced;
}
