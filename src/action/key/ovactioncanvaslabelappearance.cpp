#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "keyanimation.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "ovdevice.h"
#include "pagenumberpreference.h"


namespace {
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
    const int family = getCurrentDevice() ? DeviceDatasheet::getOriginType(getCurrentDeviceUUID()) : 0;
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
    m_pluginPictures->setDisplayString(text);
    tryToStartMotionGraphMovie();
}

QString OVActionCanvasLabel::getTmpDisplayString() const { return m_pluginPictures->displayString(); }

// A viewer-count key shows the live viewer count ("0" for an empty one) after its title and
// sends its picture; every other key ignores it.
void OVActionCanvasLabel::setYouTubeViewersCounts(const QString &count)
{
    if (actionData.UUID != QLatin1String("com.verrow.orvane.youtube.viewers"))
        return;
    m_pluginPictures->setDisplayString(count.isEmpty() ? QStringLiteral("0") : count);
    tryToStartMotionGraphMovie();
    updateThisPixmap();
    tryToStartMotionGraphMovie();
    sendThisPixmap();
    emit tryToUpdateChoosingLabelPixmap(this);
}

QByteArray OVActionCanvasLabel::getTmpDisplayImageData() const { return m_pluginPictures->displayImageData(); }

QByteArray OVActionCanvasLabel::getTmpBackgroundImage() const { return m_pluginPictures->backgroundImage(); }

void OVActionCanvasLabel::setTmpBackgroundImageRect(const QRect &rect)
{
    m_pluginPictures->setBackgroundImageRect(rect);
}

QRect OVActionCanvasLabel::getTmpBackgroundImageRect() const { return m_pluginPictures->backgroundImageRect(); }

void OVActionCanvasLabel::setTmpTopPictureImage(const QImage &image) { m_pluginPictures->setTopPictureImage(image); }

QByteArray OVActionCanvasLabel::getTmpTopPictureImage() const { return m_pluginPictures->topPictureImage(); }

void OVActionCanvasLabel::setTmpTransparentBackgroundImage(const QImage &image)
{
    m_pluginPictures->setTransparentBackgroundImage(image);
}

QByteArray OVActionCanvasLabel::getTmpTransparentBackgroundImage() const
{
    return m_pluginPictures->transparentBackgroundImage();
}

void OVActionCanvasLabel::setTmpMotionGraphImage(const QImage &image) { m_pluginPictures->setMotionGraphImage(image); }

QImage OVActionCanvasLabel::getTmpMotionGraphImage() const { return m_pluginPictures->motionGraphImage(); }

void OVActionCanvasLabel::setPageGotoChecked(bool checked) { m_placement->setPageGotoChecked(checked); }

// A page-goto key drops its encoded animation frames; the next ones show the current number.
// An animated page-goto key encodes its frames with the number drawn in: they are encoded anew.
void OVActionCanvasLabel::clearPageGotoAtionImages()
{
    if (actionData.UUID != QLatin1String("com.verrow.orvane.page.goto"))
        return;
    m_animation->dropEncodedFrames();
}

// Takes the stored page-number choice again, then redraws and sends the picture.
void OVActionCanvasLabel::updatePageGotoCheckedState()
{
    setPageGotoChecked(PageNumberPreference::isShownForCurrentDevice());
    clearPageGotoAtionImages();
    updateThisPixmap();
    sendThisPixmap();
}

// Set by the device view while the key shows a grey placeholder state: an action dropped on it
// replaces it without asking.
void OVActionCanvasLabel::setGreyPlaceholder(bool grey) { m_pointer->setGreyPlaceholder(grey); }

bool OVActionCanvasLabel::isGreyPlaceholder() const { return m_pointer->isGreyPlaceholder(); }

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
