#include "ovactioncanvaslabel.h"

#include "keyanimation.h"
#include "keydata.h"
#include "keyinstall.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "pagenumberpreference.h"

void OVActionCanvasLabel::setbackgroundColor(const QColor &colour) { m_data->setBackgroundColour(colour); }

QColor OVActionCanvasLabel::getbackgroundColor(int state) const { return m_data->backgroundColour(state); }

void OVActionCanvasLabel::setbackgroundTransparency(int percent) { m_data->setBackgroundTransparency(percent); }

int OVActionCanvasLabel::getbackgroundTransparency(int state) const { return m_data->backgroundTransparency(state); }

void OVActionCanvasLabel::setTmpDisplayString(const QString &text) { m_install->showDisplayString(text); }

QString OVActionCanvasLabel::getTmpDisplayString() const { return m_pluginPictures->displayString(); }

void OVActionCanvasLabel::setYouTubeViewersCounts(const QString &count) { m_install->showViewerCount(count); }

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

// An animated page-goto key encodes its frames with the number drawn in: they are encoded anew.
void OVActionCanvasLabel::clearPageGotoAtionImages()
{
    if (actionData.UUID == QLatin1String("com.verrow.orvane.page.goto"))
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

int OVActionCanvasLabel::getPageIndex() const { return m_data->pageIndex(); }

void OVActionCanvasLabel::setPageIndex(int index) { m_data->setPageIndex(index); }

QString OVActionCanvasLabel::getActionProfileUUID() const { return m_data->profileUUID(); }

void OVActionCanvasLabel::setActionProfileUUID(const QString &uuid) { m_data->setProfileUUID(uuid); }

int OVActionCanvasLabel::getTouchbarWidth() const { return m_data->touchbarWidth(); }

bool OVActionCanvasLabel::disableCaching() const { return actionData.DisableCaching; }
