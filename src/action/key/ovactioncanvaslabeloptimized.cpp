/*
 * Picture helpers that divide the work: the composer builds pictures and names their variants, the
 * record keeps the cached ones, and the picture fit handles sizes.
 */
#include "ovactioncanvaslabel.h"

#include "keypicturecomposer.h"
#include "keypicturefit.h"
#include "keyrecord.h"
#include "keystatepictures.h"

// The cached variant of the picture (the record's); nothing shows it.
QImage OVActionCanvasLabel::getOptimizedImage(bool device) { return m_record->optimizedImage(device); }

// The device flag is the only input taken from the caller. A picture is found again only under the
// same key text that it was stored with.
QString OVActionCanvasLabel::generateCacheKey(bool device) const { return m_composer->variantKey(device); }

QImage OVActionCanvasLabel::getCachedImage(const QString &key) const { return m_record->cachedImage(key); }

void OVActionCanvasLabel::cacheImage(const QString &key, const QImage &picture) { m_record->cacheImage(key, picture); }

QImage OVActionCanvasLabel::getBaseImage(bool device) { return m_composer->baseImage(device); }

// Passing true asks for the special picture with every trigger counted.
QImage OVActionCanvasLabel::getSpecialActionImage(bool device) { return m_composer->specialPicture(device, true); }

QImage OVActionCanvasLabel::adjustImageSize(const QImage &picture) { return m_pictureFit->adjust(picture); }

bool OVActionCanvasLabel::isLargeButtonDevice() const { return m_pictureFit->isLargeButtonDevice(); }

QSize OVActionCanvasLabel::getDeviceSize() { return m_pictureFit->deviceSize(); }

QImage OVActionCanvasLabel::loadImageFromPath(const QString &path) { return m_statePictures->load(path); }

// For scrambled picture files; ordinary ones go through loadImageFromPath, and the choice between
// the two is the caller's.
QImage OVActionCanvasLabel::loadEncryptedImage(const QString &path) { return KeyStatePictures::loadScrambled(path); }
