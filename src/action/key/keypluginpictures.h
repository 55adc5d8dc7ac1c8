#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>
#include <QRect>
#include <QString>

// What a plugin shows on a key (pictures, text), each field under one lock.
class KeyPluginPictures
{
public:
    // The plugin's title, drawn after the key's own.
    void setDisplayString(const QString &text);
    QString displayString() const;

    // The plugin's picture bytes, under the lock; SVG bytes become PNG on the models that take no SVG.
    void setDisplayImageData(const QByteArray &data, const QString &model);
    QByteArray displayImageData() const;
    // Empties the items' pictures and, unless keepOwn, the key's own, under one lock.
    void clearPluginPictures(bool keepOwn);

    // A multi-action item's picture by its context (dashes dropped), under the lock; empty data removes it.
    void setItemImageData(const QString &context, const QByteArray &data);
    QByteArray itemImageData(const QString &context) const;
    // Drops the pictures of items that are not among the multi-action items.
    void keepItemImagesOf(const QJsonArray &items);

    // A whole-key picture that replaces the key's (PNG bytes), and the part of the shared picture it is.
    void setBackgroundImage(const QImage &image);
    QByteArray backgroundImage() const;
    void setBackgroundImageRect(const QRect &rect);
    QRect backgroundImageRect() const;
    // Layers above and below the key's picture (PNG bytes).
    void setTopPictureImage(const QImage &image);
    QByteArray topPictureImage() const;
    void setTransparentBackgroundImage(const QImage &image);
    QByteArray transparentBackgroundImage() const;
    // The animation frame on show; null when none.
    void setMotionGraphImage(const QImage &image);
    QImage motionGraphImage() const;
    bool showsMotionGraphImage() const;

    // What the key's composed picture takes from the plugin, read under the lock at once.
    struct Shown
    {
        QByteArray background;
        QByteArray picture;
        QString title;
        int target = 0;
        bool frame = false; // an animation frame is on show
    };
    Shown shown() const;

    // The "target" of the plugin's last setTitle or setImage: the device title is drawn for 0 and 1 only.
    void setTarget(int target);
    int target() const;
    // A knob label that only masks the knob: it runs no action.
    void setKnobLabelIsMask(bool mask);
    bool knobLabelIsMask() const;

private:
    // One field read or written under the lock.
    template<typename T>
    T read(const T &field) const
    {
        QReadLocker locker(&m_lock);
        return field;
    }
    template<typename T>
    void write(T &field, const T &value)
    {
        QWriteLocker locker(&m_lock);
        field = value;
    }

    // Composition reads the fields on other threads (multi-action runs, animation frames, skin transfers).
    mutable QReadWriteLock m_lock;
    QString m_displayString;
    QRect m_backgroundImageRect;
    QByteArray m_backgroundImage;
    QByteArray m_topPictureImage;
    QByteArray m_transparentBackgroundImage;
    QImage m_motionGraphImage;
    int m_target = 0;
    bool m_knobLabelIsMask = false;
    QByteArray m_displayImageData;
    QHash<QString, QByteArray> m_itemImageData;
};
