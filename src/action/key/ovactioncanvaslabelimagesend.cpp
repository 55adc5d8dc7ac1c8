#include "ovactioncanvaslabel.h"

#include "keyanimation.h"
#include "keyimagerecord.h"
#include "keyrecord.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"

#include <QMetaMethod>
#include <QMutexLocker>

// The key picture's device record, its hand-over and the marks (keyrecord.cpp does the work).

int OVActionCanvasLabel::getImageMaxDataSize(int limit) const
{
    return getCurrentDevice() ? KeyImageRecord::maxDataSize(getCurrentDevice()->getCurrentDeviceUUID(),
                                                            getCurrentDevice()->getCurrentConnectMethod(), limit)
                              : limit;
}

// The byte cap of the key's record: a still picture's, or an animation frame's.
int OVActionCanvasLabel::recordCap() const
{
    const bool still = m_animation->frameIndex() == -1 && getTmpMotionGraphImage().isNull();
    return getImageMaxDataSize(still ? KeyImageRecord::StillCap : KeyImageRecord::FrameCap);
}

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage &picture) { return m_record->record(picture); }

void OVActionCanvasLabel::sendThisPixmap() { m_record->send(nullptr); }

void OVActionCanvasLabel::sendThisPixmap(QImage &image) { m_record->send(&image); }

void OVActionCanvasLabel::SendWarnOrOk(bool warn, bool ok) { m_record->showMarks(warn, ok); }

bool OVActionCanvasLabel::isAlertMarked() const { return m_record->isAlertMarked(); }

bool OVActionCanvasLabel::isOkMarked() const { return m_record->isOkMarked(); }

void OVActionCanvasLabel::clearThisImgStatus() { m_record->clearMarks(); }

bool OVActionCanvasLabel::isMarkBusy() const { return m_record->isMarkBusy(); }

void OVActionCanvasLabel::setMarkBusy(bool busy) { m_record->setMarkBusy(busy); }

void OVActionCanvasLabel::clearAllPixmap()
{
    if (getController() == QLatin1String("SecondaryScreen"))
        sendThisPixmap();
    else if (getCurrentDevice() && getCurrentDevice()->isHidDeviceOpen())
        getCurrentDevice()->clearAllKeys();
}

QPixmap OVActionCanvasLabel::getThisPixmap()
{
    // The state picture with its title: no marks, animation frames or multi-action faces.
    if (OVPluginManager::isPluginRemoved(getCurrentDeviceUUID(), actionData.UUID))
        return getPluginRemovedPixmap();
    if (!getTmpBackgroundImage().isEmpty())
        return getTmpDisplayPixmap(getTmpBackgroundImage());
    const QByteArray pluginBytes = getTmpDisplayImageData();
    if (!pluginBytes.isEmpty())
        return getTmpDisplayPixmap(pluginBytes);
    QPixmap pixmap = QPixmap::fromImage(statePicture(repairedState(), false, true));
    drawTextToPixmap(pixmap, true);
    return pixmap;
}
