#include "ovactioncanvaslabel.h"

#include "framestep.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "motiongraphsource.h"
#include "motiongraphtipsdialog.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMovie>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

// Starting an animated key icon: which image animates, the file its movie reads, and the
// connection to the device view's frame clock.

namespace {
const QString actionWheel = QStringLiteral("com.verrow.orvane.multiactions.ActionWheel");
const QString actionTrigger = QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger");
const QString knobOperatingGroup = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");
constexpr int slowLinkAnimatedKeys = 10;

// Animation bytes to play from a file of their own in the runtime folder; null when none can be made.
std::unique_ptr<QTemporaryFile> playableFile(const QByteArray &bytes)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    auto file = std::make_unique<QTemporaryFile>(folder + "/orvane-motion-XXXXXX");
    if (!file->open())
        return nullptr;
    file->write(bytes);
    file->flush();
    return file;
}
}

bool OVActionCanvasLabel::deviceTakesPictures() const
{
    return getCurrentDevice()
           && (getCurrentDevice()->isHidDeviceOpen()
               || isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)));
}

QString OVActionCanvasLabel::motionGraphActionType() const
{
    QString type = getActionUUID();
    if (actionData.UUID == knobOperatingGroup) {
        const int index = actionData.Settings.value("Index").toInt(0);
        if (index >= 0 && index < actionData.Actions.size()) {
            const QString item = actionData.Actions.at(index).toObject().value("UUID").toString();
            if (!item.isEmpty())
                type = item;
        }
    }
    return type;
}

QString OVActionCanvasLabel::motionGraphMoviePath(const MotionGraphSource &source)
{
    const QString &image = source.image;
    QByteArray bytes;
    bool ownFile = false;
    if (source.isScrambled()) {
        const QString custom = getCustomImagesAbsolutePath(image);
        bytes = custom.isEmpty() ? QByteArray() : Utilities::decryptImageGif(custom);
        if (bytes.isNull() && !source.pluginPath.isEmpty())
            bytes = Utilities::decryptImageGif(source.pluginPath);
        ownFile = true;
    } else if (image.startsWith(QLatin1String("data:image/gif;base64,"), Qt::CaseInsensitive)) {
        bytes = QByteArray::fromBase64(image.mid(22).toUtf8());
        ownFile = true;
    }
    if (ownFile) {
        motionGraphTmpFile = playableFile(bytes);
        return motionGraphTmpFile ? motionGraphTmpFile->fileName() : QString();
    }
    // Looked up again only when the picture names another file or its folders changed: a title
    // change touches no file.
    const QString inPlugin = KeyPictureFiles::insidePluginFolder(getPluginFilePath(), image);
    const QString key = image + QChar(0) + getCurrentProfilePath() + QChar(0) + getPluginFilePath();
    const quint64 generation = KeyPictureFiles::generation(
        {getCurrentProfilePath().isEmpty() ? QString() : getCurrentProfilePath() + "/Images",
         inPlugin.isEmpty() ? QString() : QFileInfo(inPlugin).absolutePath()});
    if (key == motionGraphLookupKey && generation == motionGraphLookupGeneration)
        return motionGraphLookupFile;
    QString file = KeyPictureFiles::readable(getCustomImagesAbsolutePath(image), {getCurrentProfilePath()});
    if (file.isEmpty())
        file = KeyPictureFiles::readable(inPlugin, {getPluginFilePath()});
    motionGraphLookupKey = key;
    motionGraphLookupGeneration = generation;
    motionGraphLookupFile = file;
    return file;
}

QString OVActionCanvasLabel::animatedMoviePath()
{
    const QString type = motionGraphActionType();
    const QString model = getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString();
    const QString firmware = getCurrentDevice() ? getCurrentDevice()->getFirmwareVersion() : QString();
    if (!Utilities::isSupportMotionGraphDevices(model, firmware))
        return {};
    if (type == actionWheel || type == actionTrigger || !deviceTakesPictures())
        return {};

    if (actionData.State != 0 && actionData.State >= actionData.States.size())
        setState(0, true);
    QString image = getImage(actionData.State, true, -2);
    changeDeviceImage(image, type);
    getProcessImage(image, type, -2);
    if (image.isEmpty() && OVPluginManager::instance()) {
        const QJsonArray states =
            OVPluginManager::instance()->findActionDataFromPluginByUUID(type).value("States").toArray();
        if (actionData.State >= 0 && actionData.State < states.size())
            image = states.at(actionData.State).toObject().value("Image").toString();
    }
    const MotionGraphSource source = MotionGraphSource::of(image, getPluginFilePath());
    return source.animated ? motionGraphMoviePath(source) : QString();
}

void OVActionCanvasLabel::tryToStartMotionGraphMovie()
{
    // The card strip paces its items on its own clock.
    if (m_placement->managementWidget() && m_placement->managementWidget()->inherits("Tovrin75ShowWidget")) {
        tryToStopMotionGraphMovie();
        Tovrin75TryToStartMotionGraphMovie();
        return;
    }
    if (actionData.UUID == actionWheel || actionData.UUID == actionTrigger)
        return;
    QMutexLocker startLocker(&motionGraphStartMutex);
    tryToStopMotionGraphMovie();
    QMutexLocker locker(&motionGraphMutex);
    const QString moviePath = animatedMoviePath();
    if (moviePath.isEmpty())
        return;

    const QString model = getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString();
    QObject *view = deviceView();
    if (view) {
        frameSkipTicks = 0;
        auto *clock = view->findChild<QTimer *>(FrameStep::clockName, Qt::FindDirectChildrenOnly);
        if (clock && motionGraphUnattached) {
            motionGraphUnattached = false;
            motionGraphClock = clock;
            const int interval = clock->interval();
            connect(clock, &QTimer::timeout, this, [this, interval] { onMotionGraphFrameTick(interval); });
        }
    }
    if (view && FrameStep::isSlowLinkModel(model) && view->property("backgroundVideoPlaying").toBool()) {
        int animated = 0;
        QMetaObject::invokeMethod(view, "getcurrMotionGraphNumber", Qt::DirectConnection, Q_RETURN_ARG(int, animated));
        if (animated >= slowLinkAnimatedKeys) {
            if (Utilities::getShowQueryMotionGraphTipsDialogFlag())
                showQueryMotionGraphTipsDialog();
            return;
        }
    }
    // Without a view the movie is made but no clock moves it.
    const int skip = frameSkipTicks;
    startMotionGraphFrames(new QMovie(moviePath, QByteArray(), this));
    frameSkipTicks = skip;
}

void OVActionCanvasLabel::Tovrin75TryToStartMotionGraphMovie()
{
    QMutexLocker startLocker(&motionGraphStartMutex);
    QMutexLocker locker(&motionGraphMutex);
    const QString moviePath = animatedMoviePath();
    if (moviePath.isEmpty())
        return;
    frameSkipTicks = 0;
    QWidget *view = m_placement->managementWidget();
    QTimer *clock = view ? view->findChild<QTimer *>(FrameStep::clockName, Qt::FindDirectChildrenOnly) : nullptr;
    if (clock && motionGraphUnattached) {
        motionGraphUnattached = false;
        motionGraphClock = clock;
        const int interval = clock->interval();
        connect(clock, &QTimer::timeout, this, [this, interval] { onTovrin75MotionGraphFrameTick(interval); });
    }
    startMotionGraphFrames(new QMovie(moviePath, QByteArray(), this));
}

void OVActionCanvasLabel::showQueryMotionGraphTipsDialog() { MotionGraphTipsDialog::showOnce(); }

void OVActionCanvasLabel::tryToStartMotionGraphMovie(QString image)
{
    tryToStopMotionGraphMovie();
    QMutexLocker locker(&motionGraphMutex);
    const QString model = getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString();
    const QString firmware = getCurrentDevice() ? getCurrentDevice()->getFirmwareVersion() : QString();
    if (!Utilities::isSupportMotionGraphDevices(model, firmware) || actionData.UUID == actionWheel
        || actionData.UUID == actionTrigger || !deviceTakesPictures())
        return;
    const bool dataUri = MotionGraphSource::isDataUri(image);
    if (!dataUri && !image.endsWith(QLatin1String(".gif")) && !image.endsWith(QLatin1String(".webp")))
        return;
    QString moviePath;
    if (dataUri) {
        const QString gif = QStringLiteral("data:image/gif;base64,");
        const QString webp = QStringLiteral("data:image/webp;base64,");
        const bool isGif = image.startsWith(gif, Qt::CaseInsensitive);
        if (!isGif && !image.startsWith(webp, Qt::CaseInsensitive))
            return;
        motionGraphTmpFile = playableFile(QByteArray::fromBase64(image.mid((isGif ? gif : webp).size()).toUtf8()));
        moviePath = motionGraphTmpFile ? motionGraphTmpFile->fileName() : QString();
    } else {
        moviePath = motionGraphMoviePath(MotionGraphSource{image, QString(), true});
    }
    if (moviePath.isEmpty())
        return;
    motionGraphTimer = new QTimer(this);
    motionGraphTimer->setTimerType(Qt::PreciseTimer);
    connect(motionGraphTimer, &QTimer::timeout, this, &OVActionCanvasLabel::onMotionGraphTimerTimeout);
    startMotionGraphFrames(new QMovie(moviePath, QByteArray(), this));
    // The key's own timer paces this animation, not the view's clock.
    frameSkipTicks = -2;
    if (motionGraphFrames.frameCount >= 1)
        motionGraphTimer->start(1);
}
