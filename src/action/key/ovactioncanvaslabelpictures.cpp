#include "ovactioncanvaslabel.h"

#include "keybuiltinnames.h"
#include "keypicturechoice.h"
#include "keyplacement.h"

void OVActionCanvasLabel::removeOldStateFile(const QString &key) { m_pictureChoice->removeOldStateFile(key); }

void OVActionCanvasLabel::tryToRemoveOldImage() { m_pictureChoice->removeOldStateFile(QStringLiteral("Image")); }

void OVActionCanvasLabel::tryToRemoveOldBackGroundImage()
{
    m_pictureChoice->removeOldStateFile(QStringLiteral("backGroundImage"));
}

void OVActionCanvasLabel::setbackGroundImage(const QString &name) { m_pictureChoice->setBackgroundImage(name); }

bool OVActionCanvasLabel::canResetImage() { return m_pictureChoice->canReset(); }

QString OVActionCanvasLabel::getDeviceUUIDAndSerialNumber() const
{
    return getCurrentDevice() ? getCurrentDeviceUUID() + m_placement->serialNumber() : QString();
}

int OVActionCanvasLabel::getCurrentPags() const { return m_builtinNames->pagePlace(); }
