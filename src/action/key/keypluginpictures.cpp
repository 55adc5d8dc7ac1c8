/*
 * Keeps the pictures and text a plugin supplies for one key and hands out copies, so setters and
 * readers can run on different threads. Still images are encoded to PNG, and SVG bytes rendered,
 * before the lock is taken, which keeps that work out of the locked section. Plain accessors go
 * through read() and write(); methods that touch several fields or the item hash lock for
 * themselves and must not call those two meanwhile, because the lock is not recursive.
 */
#include "keypluginpictures.h"

#include "dataformatconversion.h"
#include "devicedatasheet.h"
#include "keydata.h"

#include <QBuffer>
#include <QSet>
#include <QReadLocker>
#include <QWriteLocker>

namespace {
constexpr int svgFamily = 14;

QByteArray pngBytes(const QImage &image)
{
    return DataFormatConversion::QImageToQByteArray(image, "png", 100, false, 0.0, false, false);
}

bool looksLikeSvg(const QByteArray &bytes)
{
    // An svg tag beyond the first 512 bytes goes unnoticed unless the text opens with an XML
    // prolog. A prolog of some other XML document counts too; svgAsPng() returns such bytes
    // unchanged if they do not render.
    const QByteArray probe = bytes.left(512).trimmed().toLower();
    return probe.startsWith("<svg") || probe.startsWith("<?xml") || probe.contains("<svg");
}

// SVG bytes as PNG; the input unchanged when it does not render.
QByteArray svgAsPng(const QByteArray &bytes)
{
    const QImage picture = QImage::fromData(bytes, "SVG");
    if (picture.isNull())
        return bytes;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "PNG") ? png : bytes;
}
}

void KeyPluginPictures::setDisplayString(const QString &text) { write(m_displayString, text); }

QString KeyPluginPictures::displayString() const { return read(m_displayString); }

void KeyPluginPictures::setDisplayImageData(const QByteArray &data, const QString &model)
{
    // An empty model skips the datasheet lookup, and its data is stored as it came.
    const bool svgModel = !model.isEmpty() && DeviceDatasheet::getOriginType(model) == svgFamily;
    write(m_displayImageData, svgModel && looksLikeSvg(data) ? svgAsPng(data) : data);
}

QByteArray KeyPluginPictures::displayImageData() const { return read(m_displayImageData); }

void KeyPluginPictures::clearPluginPictures(bool keepOwn)
{
    QWriteLocker locker(&m_lock);
    m_itemImageData.clear();
    if (!keepOwn)
        m_displayImageData.clear();
}

void KeyPluginPictures::setItemImageData(const QString &context, const QByteArray &data)
{
    // Reader, writer and keepItemImagesOf() all pass the context through contextOf(), so their
    // hash keys match. An empty result is ignored here.
    const QString id = KeyData::contextOf(context);
    if (id.isEmpty())
        return;
    QWriteLocker locker(&m_lock);
    if (data.isEmpty())
        m_itemImageData.remove(id);
    else
        m_itemImageData.insert(id, data);
}

QByteArray KeyPluginPictures::itemImageData(const QString &context) const
{
    const QString id = KeyData::contextOf(context);
    QReadLocker locker(&m_lock);
    // An unknown context gives an empty array, the same answer as a removed picture.
    return m_itemImageData.value(id);
}

void KeyPluginPictures::keepItemImagesOf(const QJsonArray &items)
{
    // The wanted contexts are gathered before locking; an empty item list therefore drops every
    // picture.
    QSet<QString> contexts;
    for (const QJsonValue &item : items) {
        const QString context = KeyData::contextOf(item.toObject().value("ActionID").toString());
        if (!context.isEmpty())
            contexts.insert(context);
    }
    QWriteLocker locker(&m_lock);
    // erase() returns the next entry, so the iterator advances by itself only past an entry that
    // stays.
    for (auto it = m_itemImageData.begin(); it != m_itemImageData.end();) {
        if (contexts.contains(it.key()))
            ++it;
        else
            it = m_itemImageData.erase(it);
    }
}

void KeyPluginPictures::setBackgroundImage(const QImage &image) { write(m_backgroundImage, pngBytes(image)); }

QByteArray KeyPluginPictures::backgroundImage() const { return read(m_backgroundImage); }

void KeyPluginPictures::setBackgroundImageRect(const QRect &rect) { write(m_backgroundImageRect, rect); }

QRect KeyPluginPictures::backgroundImageRect() const { return read(m_backgroundImageRect); }

void KeyPluginPictures::setTopPictureImage(const QImage &image) { write(m_topPictureImage, pngBytes(image)); }

QByteArray KeyPluginPictures::topPictureImage() const { return read(m_topPictureImage); }

void KeyPluginPictures::setTransparentBackgroundImage(const QImage &image)
{
    write(m_transparentBackgroundImage, pngBytes(image));
}

QByteArray KeyPluginPictures::transparentBackgroundImage() const { return read(m_transparentBackgroundImage); }

void KeyPluginPictures::setMotionGraphImage(const QImage &image) { write(m_motionGraphImage, image); }

QImage KeyPluginPictures::motionGraphImage() const { return read(m_motionGraphImage); }

bool KeyPluginPictures::showsMotionGraphImage() const
{
    QReadLocker locker(&m_lock);
    return !m_motionGraphImage.isNull();
}

KeyPluginPictures::Shown KeyPluginPictures::shown() const
{
    QReadLocker locker(&m_lock);
    // The values follow the member order of Shown, which aggregate initialisation relies on.
    return {m_backgroundImage, m_displayImageData, m_displayString, m_target, !m_motionGraphImage.isNull()};
}

void KeyPluginPictures::setTarget(int target) { write(m_target, target); }

int KeyPluginPictures::target() const { return read(m_target); }

void KeyPluginPictures::setKnobLabelIsMask(bool mask) { write(m_knobLabelIsMask, mask); }

bool KeyPluginPictures::knobLabelIsMask() const { return read(m_knobLabelIsMask); }
