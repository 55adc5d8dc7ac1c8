/*
 * Looks a picture up among recent encodings and, on a miss, encodes it and puts it at the front of
 * a list bounded by bytes. The list and its byte count are shared by all threads under one mutex,
 * which is free while the encoding runs.
 */
#include "recentkeypayloads.h"

#include <QHashFunctions>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace RecentKeyPayloads {
namespace {
constexpr qsizetype budgetBytes = 4 * 1024 * 1024;

struct Entry
{
    QString model;
    int cap = 0;
    KeyImagePreferences preferences;
    size_t hash = 0;
    QImage picture;
    QByteArray payload;
};

QMutex mutex;
QList<Entry> entries; // most recent first
qsizetype keptBytes = 0;

size_t pixelHash(const QImage &picture)
{
    return qHashMulti(qHashBits(picture.constBits(), size_t(picture.sizeInBytes())), picture.width(),
                      picture.height(), int(picture.format()));
}
}

QByteArray encoded(const QString &model, const QImage &picture, int cap, const KeyImagePreferences &preferences)
{
    const size_t hash = pixelHash(picture);
    {
        QMutexLocker locker(&mutex);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries.at(i);
            // The hash and cheap fields are compared first; the full pixel comparison comes last
            // and settles hash collisions.
            if (entry.hash == hash && entry.cap == cap && entry.model == model && entry.preferences == preferences
                && entry.picture == picture) {
                entries.move(i, 0);
                return entries.constFirst().payload;
            }
        }
    }
    const QByteArray payload = DeviceDatasheet::getImageByteArrayData(model, picture, cap, preferences);
    const qsizetype bytes = picture.sizeInBytes() + payload.size();
    // A failed encoding is not remembered, so the next call tries again; an entry over the budget
    // alone would push out all others.
    if (payload.isEmpty() || bytes > budgetBytes)
        return payload;
    QMutexLocker locker(&mutex);
    entries.prepend(Entry{model, cap, preferences, hash, picture, payload});
    keptBytes += bytes;
    // The new entry fits the budget by itself, so the loop stops before reaching it.
    while (keptBytes > budgetBytes) {
        const Entry &last = entries.constLast();
        keptBytes -= last.picture.sizeInBytes() + last.payload.size();
        entries.removeLast();
    }
    return payload;
}
}
