#include "ovactioncanvaslabel.h"

#include "holdpictures.h"
#include "keyanimation.h"
#include "keypicturefiles.h"
#include "keyrecord.h"

#include <QMutexLocker>

// The key's device record as it stands and, while the hardware key is held, its pressed look
// (keyrecord.cpp); the animation frame they show.

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage *out) { return m_record->currentRecord(out); }

QImage OVActionCanvasLabel::shownPicture(int &frame)
{
    QMutexLocker frameLocker(&m_animation->frameLock());
    frame = -1;
    QImage picture = currentImage(true);
    if (m_animation->showsFrame())
        frame = m_animation->frameIndex();
    return picture;
}

ImageStruct OVActionCanvasLabel::getThisScaledImageDataStruct(QImage *) { return m_record->pressedRecord(); }

QImage OVActionCanvasLabel::changeDeviceScaledImage()
{
    const int count = int(actionData.States.size());
    const int state = actionData.State >= 0 && actionData.State < count ? actionData.State : 0;
    const QString image = getImage(state, false, -2);
    if (image.isEmpty() || pluginFilePath.isEmpty())
        return {};
    return HoldPictures::picture(KeyPictureFiles::insidePluginFolder(pluginFilePath, image + QStringLiteral("_hold.jpg")));
}
