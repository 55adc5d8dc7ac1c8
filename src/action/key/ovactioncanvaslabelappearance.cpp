#include "ovactioncanvaslabel.h"

#include "dataformatconversion.h"
#include "devicedatasheet.h"
#include "keyanimation.h"
#include "ovdevice.h"
#include "pagenumberpreference.h"

#include <QReadLocker>

namespace {
QByteArray pngBytes(const QImage &image)
{
    return DataFormatConversion::QImageToQByteArray(image, "png", 100, false, 0.0, false, false);
}

// A whole JSON number as an int; fallback for anything else.
int wholeNumber(const QJsonValue &value, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    return number == static_cast<int>(number) ? static_cast<int>(number) : fallback;
}
}

void OVActionCanvasLabel::setbackgroundColor(const QColor &colour)
{
    const int current = getState(-2);
    if (current >= 0 && current < actionData.States.size()) {
        QJsonObject state = actionData.States.at(current).toObject();
        state.insert("backgroundColor", colour.name());
        actionData.States.replace(current, state);
    }
    storeAction();
}

QColor OVActionCanvasLabel::getbackgroundColor(int state) const
{
    const int index = state == -1 ? getState(-2) : state;
    if (index >= 0 && index < actionData.States.size()) {
        const QColor colour(actionData.States.at(index).toObject().value("backgroundColor").toString());
        if (colour.isValid())
            return colour;
    }
    const int family = device ? DeviceDatasheet::getOriginType(getCurrentDeviceUUID()) : 0;
    return QColor(family == 14 ? QStringLiteral("#000000") : QStringLiteral("#aa00ff"));
}

void OVActionCanvasLabel::setbackgroundTransparency(int percent)
{
    const int current = getState(-2);
    if (current >= 0 && current < actionData.States.size()) {
        QJsonObject state = actionData.States.at(current).toObject();
        state.insert("transparency", percent);
        actionData.States.replace(current, state);
    }
    storeAction();
}

int OVActionCanvasLabel::getbackgroundTransparency(int state) const
{
    const int index = state == -1 ? getState(-2) : state;
    if (index < 0 || index >= actionData.States.size())
        return 0;
    return wholeNumber(actionData.States.at(index).toObject().value("transparency"), 0);
}

void OVActionCanvasLabel::setTmpDisplayString(const QString &text)
{
    tmpDisplayString = text;
    tryToStartMotionGraphMovie();
}

QString OVActionCanvasLabel::getTmpDisplayString() const { return tmpDisplayString; }

void OVActionCanvasLabel::setYouTubeViewersCounts(const QString &count)
{
    if (actionData.UUID != QLatin1String("com.verrow.orvane.youtube.viewers"))
        return;
    tmpDisplayString = count.isEmpty() ? QStringLiteral("0") : count;
    tryToStartMotionGraphMovie();
    updateThisPixmap();
    tryToStartMotionGraphMovie();
    sendThisPixmap();
    emit tryToUpdateChoosingLabelPixmap(this);
}

QByteArray OVActionCanvasLabel::getTmpDisplayImageData() const
{
    QReadLocker locker(&tmpDisplayLock);
    return tmpDisplayImageData;
}

QByteArray OVActionCanvasLabel::getTmpBackgroundImage() const { return tmpBackgroundImage; }

void OVActionCanvasLabel::setTmpBackgroundImageRect(const QRect &rect) { tmpBackgroundImageRect = rect; }

QRect OVActionCanvasLabel::getTmpBackgroundImageRect() const { return tmpBackgroundImageRect; }

void OVActionCanvasLabel::setTmpTopPictureImage(const QImage &image) { tmpTopPictureImage = pngBytes(image); }

QByteArray OVActionCanvasLabel::getTmpTopPictureImage() const { return tmpTopPictureImage; }

void OVActionCanvasLabel::setTmpTransparentBackgroundImage(const QImage &image)
{
    tmpTransparentBackgroundImage = pngBytes(image);
}

QByteArray OVActionCanvasLabel::getTmpTransparentBackgroundImage() const { return tmpTransparentBackgroundImage; }

void OVActionCanvasLabel::setTmpMotionGraphImage(const QImage &image) { tmpMotionGraphImage = image; }

QImage OVActionCanvasLabel::getTmpMotionGraphImage() const { return tmpMotionGraphImage; }

void OVActionCanvasLabel::setPageGotoChecked(bool checked) { pageGotoChecked = checked; }

// An animated page-goto key encodes its frames with the number drawn in: they are encoded anew.
void OVActionCanvasLabel::clearPageGotoAtionImages()
{
    if (actionData.UUID != QLatin1String("com.verrow.orvane.page.goto"))
        return;
    m_animation->dropEncodedFrames();
}

void OVActionCanvasLabel::updatePageGotoCheckedState()
{
    pageGotoChecked = PageNumberPreference::isShownForCurrentDevice();
    clearPageGotoAtionImages();
    updateThisPixmap();
    sendThisPixmap();
}

void OVActionCanvasLabel::setGreyPlaceholder(bool grey) { greyPlaceholder = grey; }

bool OVActionCanvasLabel::isGreyPlaceholder() const { return greyPlaceholder; }

int OVActionCanvasLabel::getPageIndex() const
{
    const QJsonValue value = actionData.Settings.value("PageIndex");
    return value.isUndefined() ? 1 : wholeNumber(value, 0);
}

void OVActionCanvasLabel::setPageIndex(int index)
{
    actionData.Settings.insert("PageIndex", index);
    storeAction();
}

QString OVActionCanvasLabel::getActionProfileUUID() const
{
    const QJsonObject settings =
        multiActionItemIndex == -1 ? actionData.Settings : getMultiActionItemSettingsData(multiActionItemIndex);
    return settings.value("ProfileUUID").toString();
}

void OVActionCanvasLabel::setActionProfileUUID(const QString &uuid)
{
    QJsonObject settings = getSettings(-1);
    if (settings.value("ProfileUUID").toString() == uuid)
        return;
    settings.insert("ProfileUUID", uuid);
    setSettings(settings);
}

int OVActionCanvasLabel::getTouchbarWidth() const
{
    return wholeNumber(actionData.Settings.value("touchbarWidth"), 0);
}

bool OVActionCanvasLabel::disableCaching() const { return actionData.DisableCaching; }
