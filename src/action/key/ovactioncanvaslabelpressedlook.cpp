#include "ovactioncanvaslabel.h"

#include "holdpictures.h"
#include "keypicturefiles.h"
#include "keyrecord.h"

#include <QMutexLocker>

// The key's device record as it stands and, while the hardware key is held, its pressed look
// (keyrecord.cpp); the animation frame they show.

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage *out) { return m_record->currentRecord(out); }

QImage OVActionCanvasLabel::shownPicture(int &frame)
{
    QMutexLocker frameLocker(&motionGraphMutex);
    frame = -1;
    QImage picture = currentImage(true);
    if (showsMotionGraphFrame())
        frame = motionGraphFrameIndex;
    return picture;
}

void OVActionCanvasLabel::keepFramePayload(int frame, const QByteArray &payload)
{
    QMutexLocker frameLocker(&motionGraphMutex);
    if (frame == motionGraphFrameIndex && frame < motionGraphFrames.frameImages.size())
        motionGraphFrames.frameImages[frame] = payload;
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
