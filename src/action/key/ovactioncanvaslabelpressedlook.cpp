#include "ovactioncanvaslabel.h"

#include "holdpictures.h"
#include "imagestruct.h"
#include "keyanimation.h"
#include "keypicturefiles.h"
#include "keyrecord.h"

#include <QMutexLocker>

// The key's device record as it stands and, while the hardware key is held, its pressed look
// (keyrecord.cpp); the animation frame they show.

// The key's record as it stands, and its pressed look (the record's).
ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage *out) { return m_record->currentRecord(out); }

// The key's composed picture as it stands, and the animation frame it shows (-1 for none).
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

// The plugin's picture of the current state for a held keyboard key; null when it has none.
QImage OVActionCanvasLabel::changeDeviceScaledImage()
{
    const int count = int(actionData.States.size());
    const int state = actionData.State >= 0 && actionData.State < count ? actionData.State : 0;
    const QString image = getImage(state, false, -2);
    if (image.isEmpty() || getPluginFilePath().isEmpty())
        return {};
    return HoldPictures::picture(
        KeyPictureFiles::insidePluginFolder(getPluginFilePath(), image + QStringLiteral("_hold.jpg")));
}
