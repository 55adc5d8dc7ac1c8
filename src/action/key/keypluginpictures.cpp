#include "keypluginpictures.h"

#include "dataformatconversion.h"
#include "devicedatasheet.h"

#include <QBuffer>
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

QString itemId(const QString &context)
{
    QString id = context;
    id.remove('-');
    return id;
}
}

void KeyPluginPictures::setDisplayString(const QString &text)
{
    QWriteLocker locker(&m_lock);
    m_displayString = text;
}

QString KeyPluginPictures::displayString() const
{
    QReadLocker locker(&m_lock);
    return m_displayString;
}

void KeyPluginPictures::setDisplayImageData(const QByteArray &data, const QString &model)
{
    QWriteLocker locker(&m_lock);
    const bool svgModel = !model.isEmpty() && DeviceDatasheet::getOriginType(model) == svgFamily;
    m_displayImageData = svgModel && looksLikeSvg(data) ? svgAsPng(data) : data;
}

QByteArray KeyPluginPictures::displayImageData() const
{
    QReadLocker locker(&m_lock);
    return m_displayImageData;
}

void KeyPluginPictures::clearPluginPictures(bool keepOwn)
{
    QWriteLocker locker(&m_lock);
    m_itemImageData.clear();
    if (!keepOwn)
        m_displayImageData.clear();
}

void KeyPluginPictures::setItemImageData(const QString &context, const QByteArray &data)
{
    const QString id = itemId(context);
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
    const QString id = itemId(context);
    QReadLocker locker(&m_lock);
    return m_itemImageData.value(id);
}

void KeyPluginPictures::keepItemImages(const QSet<QString> &contexts)
{
    QWriteLocker locker(&m_lock);
    for (auto it = m_itemImageData.begin(); it != m_itemImageData.end();) {
        if (contexts.contains(it.key()))
            ++it;
        else
            it = m_itemImageData.erase(it);
    }
}

void KeyPluginPictures::setBackgroundImage(const QImage &image)
{
    const QByteArray bytes = pngBytes(image);
    QWriteLocker locker(&m_lock);
    m_backgroundImage = bytes;
}

QByteArray KeyPluginPictures::backgroundImage() const
{
    QReadLocker locker(&m_lock);
    return m_backgroundImage;
}

void KeyPluginPictures::setBackgroundImageRect(const QRect &rect)
{
    QWriteLocker locker(&m_lock);
    m_backgroundImageRect = rect;
}

QRect KeyPluginPictures::backgroundImageRect() const
{
    QReadLocker locker(&m_lock);
    return m_backgroundImageRect;
}

void KeyPluginPictures::setTopPictureImage(const QImage &image)
{
    const QByteArray bytes = pngBytes(image);
    QWriteLocker locker(&m_lock);
    m_topPictureImage = bytes;
}

QByteArray KeyPluginPictures::topPictureImage() const
{
    QReadLocker locker(&m_lock);
    return m_topPictureImage;
}

void KeyPluginPictures::setTransparentBackgroundImage(const QImage &image)
{
    const QByteArray bytes = pngBytes(image);
    QWriteLocker locker(&m_lock);
    m_transparentBackgroundImage = bytes;
}

QByteArray KeyPluginPictures::transparentBackgroundImage() const
{
    QReadLocker locker(&m_lock);
    return m_transparentBackgroundImage;
}

void KeyPluginPictures::setMotionGraphImage(const QImage &image)
{
    QWriteLocker locker(&m_lock);
    m_motionGraphImage = image;
}

QImage KeyPluginPictures::motionGraphImage() const
{
    QReadLocker locker(&m_lock);
    return m_motionGraphImage;
}

void KeyPluginPictures::setTarget(int target)
{
    QWriteLocker locker(&m_lock);
    m_target = target;
}

int KeyPluginPictures::target() const
{
    QReadLocker locker(&m_lock);
    return m_target;
}

void KeyPluginPictures::setKnobLabelIsMask(bool mask)
{
    QWriteLocker locker(&m_lock);
    m_knobLabelIsMask = mask;
}

bool KeyPluginPictures::knobLabelIsMask() const
{
    QReadLocker locker(&m_lock);
    return m_knobLabelIsMask;
}
