/*
 * Entry points for building the key's picture. The composer puts the whole together, the state
 * pictures supply the image of a state, the picture fit draws hosted borders, and the built-in
 * names adjust image names before loading. Composition can run off the key's thread, so changes to
 * stored data go through onKeyThread.
 */
#include "ovactioncanvaslabel.h"

#include "keybuiltinnames.h"
#include "keypicturecomposer.h"
#include "keypicturefit.h"
#include "keystatepictures.h"

#include <QThread>

// Runs a change of the key's stored data on the key's own thread: composition may run elsewhere.
void OVActionCanvasLabel::onKeyThread(std::function<void()> change)
{
    // On the key's thread the change has taken effect on return. From another thread it is queued
    // and runs later in the key's event loop, so the caller must not rely on it yet, and the
    // function must not capture references to the caller's locals.
    if (QThread::currentThread() == thread())
        change();
    else
        QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

QImage OVActionCanvasLabel::getThisImage(bool withFrame) { return m_composer->picture(withFrame); }

std::optional<QImage> OVActionCanvasLabel::overridePicture(bool withFrame, bool pluginRemoved)
{
    return m_composer->overridePicture(withFrame, pluginRemoved);
}

// everyTrigger widens or narrows what counts as special; getSpecialActionImage passes true for it.
QImage OVActionCanvasLabel::specialPicture(bool withFrame, bool everyTrigger)
{
    return m_composer->specialPicture(withFrame, everyTrigger);
}

QImage OVActionCanvasLabel::composeKeyPicture(const KeyPictureInputs &inputs, bool withFrame)
{
    return m_composer->compose(inputs, withFrame);
}

// Not const, unlike a plain getter, so a call may change the key.
int OVActionCanvasLabel::repairedState() { return m_statePictures->repairedState(); }

QImage OVActionCanvasLabel::statePicture(int state, bool decorated, bool everyState, bool forDevice)
{
    return m_statePictures->picture(state, decorated, everyState, forDevice);
}

QImage OVActionCanvasLabel::hostedGround(const QSize &size) { return m_statePictures->hostedGround(size); }

void OVActionCanvasLabel::hostedBorder(QImage &picture, int item) const { m_pictureFit->hostedBorder(picture, item); }

void OVActionCanvasLabel::updateThisPixmap() { m_composer->refresh(); }

void OVActionCanvasLabel::showEvent(QShowEvent *event)
{
    // QLabel handles the event first; after that the composer catches up on a refresh that was
    // missed.
    QLabel::showEvent(event);
    m_composer->refreshMissed();
}

QImage OVActionCanvasLabel::getTmpDisplayImage(const QByteArray &bytes, int item)
{
    return m_composer->temporary(bytes, item);
}

// The overload for a decoded animation frame; encoded bytes take the one above, which also accepts
// an item number.
QImage OVActionCanvasLabel::getTmpDisplayImage(const QImage &image) { return m_composer->animationFrame(image); }

QPixmap OVActionCanvasLabel::getTmpDisplayPixmap(const QByteArray &bytes) { return m_composer->temporaryPixmap(bytes); }

// Converts the image below to a pixmap. QPixmap belongs to the GUI thread, so code on other
// threads should take the QImage form.
QPixmap OVActionCanvasLabel::getPluginRemovedPixmap() { return QPixmap::fromImage(m_composer->pluginRemovedImage()); }

QImage OVActionCanvasLabel::getPluginRemovedImage() { return m_composer->pluginRemovedImage(); }

int OVActionCanvasLabel::getMultimediaActionIndex(int index) const { return m_builtinNames->actionIndex(index); }

// Changes the name in place: the caller's string holds the result, and a caller that still needs
// the original must copy it first. getProcessImage works the same way.
void OVActionCanvasLabel::changeDeviceImage(QString &image, const QString &actionUUID)
{
    m_builtinNames->applyDeviceVariant(image, actionUUID);
}

void OVActionCanvasLabel::getProcessImage(QString &image, const QString &actionUUID, int item)
{
    m_builtinNames->applyRules(image, actionUUID, item);
}

bool OVActionCanvasLabel::takesBuiltinPicture(const QString &name, const QString &actionUUID) const
{
    return m_builtinNames->takesBuiltinPicture(name, actionUUID);
}

QImage OVActionCanvasLabel::pluginDefaultPicture(const QString &actionUUID, const QString &folder) const
{
    return m_statePictures->pluginDefaultPicture(actionUUID, folder);
}

// Works from the settings passed in, not from the key's own action.
QImage OVActionCanvasLabel::applicationIconImage(const QJsonObject &settings)
{
    return KeyStatePictures::applicationIcon(settings);
}
