#include "ovactioncanvasvirtualdevicelabel.h"

#include "framestep.h"
#include "motiongraphsource.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryFile>
#include <QTimer>

OVActionCanvasVirtualDeviceLabel::OVActionCanvasVirtualDeviceLabel(OVDevice *device)
    : OVActionCanvasLabel(device, nullptr)
{
}

void OVActionCanvasVirtualDeviceLabel::sendThisPixmap()
{
    // The composition announces the plain picture itself.
    const QImage picture = getThisImage(true);
    emit sigIconChanged(roundedPicture(picture), getLocation());
}

QImage OVActionCanvasVirtualDeviceLabel::roundedPicture(const QImage &picture)
{
    QImage rounded(picture.size(), QImage::Format_ARGB32);
    rounded.fill(Qt::transparent);
    if (picture.isNull())
        return rounded;
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int radius = picture.height() / 4;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rounded.rect()), radius, radius);
    painter.setClipPath(clip);
    painter.drawImage(0, 0, picture);
    return rounded;
}

void OVActionCanvasVirtualDeviceLabel::tryToStartMotionGraphMovie()
{
    QMutexLocker startLocker(&motionGraphStartMutex);
    tryToStopMotionGraphMovie();
    QMutexLocker locker(&motionGraphMutex);
    if (actionData.State != 0 && actionData.State >= actionData.States.size())
        setState(0, true);
    const QString type = getActionUUID();
    QString image = getImage(actionData.State, true, -2);
    changeDeviceImage(image, type);
    getProcessImage(image, type, -2);
    if (image.isEmpty() && OVPluginManager::instance()) {
        const QJsonArray states = OVPluginManager::instance()->findActionDataFromPluginByUUID(type).value("States").toArray();
        if (actionData.State >= 0 && actionData.State < states.size())
            image = states.at(actionData.State).toObject().value("Image").toString();
    }
    const MotionGraphSource source = MotionGraphSource::of(image, getPluginFilePath());
    if (!source.animated)
        return;
    QString moviePath;
    if (MotionGraphSource::isDataUri(source.image)) {
        // Any image data URI (GIF, WEBP) decodes through the one shared decoder.
        const QByteArray bytes = Utilities::getImageFromDataURIScheme(source.image);
        auto file = std::make_unique<QTemporaryFile>();
        if (bytes.isEmpty() || !file->open() || file->write(bytes) != bytes.size() || !file->flush())
            return;
        moviePath = file->fileName();
        motionGraphTmpFile = std::move(file);
    } else {
        moviePath = motionGraphMoviePath(source);
    }
    if (moviePath.isEmpty())
        return;
    if (!motionGraphTimer) {
        motionGraphTimer = new QTimer(this);
        motionGraphTimer->setTimerType(Qt::PreciseTimer);
        connect(motionGraphTimer, &QTimer::timeout, this, &OVActionCanvasVirtualDeviceLabel::onFrameTick);
    }
    startMotionGraphFrames(new QMovie(moviePath, QByteArray(), this));
    // The key's own timer paces it, not a view's clock.
    frameSkipTicks = -2;
    if (motionGraphFrames.frameCount >= 2)
        motionGraphTimer->start(1);
}

void OVActionCanvasVirtualDeviceLabel::onFrameTick()
{
    QMutexLocker locker(&motionGraphMutex);
    if (motionGraphTimer)
        motionGraphTimer->stop();
    const int total = motionGraphFrames.frameCount;
    if (!motionGraphMovie || total < 1)
        return;
    motionGraphFrameIndex = motionGraphFrameIndex + 1 < total ? motionGraphFrameIndex + 1 : 0;
    const int index = motionGraphFrameIndex;
    motionGraphMovie->jumpToFrame(index);
    setTmpMotionGraphImage(motionGraphMovie->currentImage());
    const int delay = qMax(FrameStep::shortestFrameMs, motionGraphMovie->nextFrameDelay());
    locker.unlock();
    sendThisPixmap();
    locker.relock();
    if (motionGraphTimer)
        motionGraphTimer->start(delay);
}
