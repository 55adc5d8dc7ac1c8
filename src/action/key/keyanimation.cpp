/*
 * Turns a key's picture into a QMovie and steps it frame by frame, keeping each frame's encoded
 * payload and delay so that later rounds need no decoding. The start functions pick a file and
 * pass it to startFrames(), which resets the shared state; the tick handlers then advance the
 * index, decode if needed and have the key produce its picture. Movie, index and cache change
 * under a recursive frame mutex, which the tick handlers release while the key renders. A skip
 * counter above zero counts clock ticks to ignore, and -2 switches clock ticks off altogether.
 */
#include "keyanimation.h"

#include "framestep.h"
#include "keydata.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "motiongraphsource.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QMovie>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>

// Animated keys advance on the ticks of their device view's clock, at the pace of each frame's
// delay and of the link to the devices; a plugin's animation and the virtual device's keys step on
// the key's own timer.

namespace {
const QString actionWheel = QStringLiteral("com.verrow.orvane.multiactions.ActionWheel");
const QString actionTrigger = QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger");
const QString knobGroupUuid = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");
constexpr int slowLinkAnimatedKeys = 10;

// Animation bytes to play from a file of their own in the runtime folder; null when none can be made.
std::unique_ptr<QTemporaryFile> playableFile(const QByteArray &bytes)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The trailing X characters are replaced to make the name unique. The file is deleted with its
    // QTemporaryFile object, so the owner must keep it as long as the movie plays.
    auto file = std::make_unique<QTemporaryFile>(folder + "/orvane-motion-XXXXXX");
    if (!file->open())
        return nullptr;
    file->write(bytes);
    // The movie opens the file by name through a handle of its own, so the bytes must have left
    // this object's buffer.
    file->flush();
    return file;
}
}

KeyAnimation::KeyAnimation(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement,
                           KeyPluginPictures &pluginPictures, std::function<bool()> recordsWatched,
                           std::function<QObject *()> deviceView, std::function<QWidget *()> managingView)
    : m_key(key)
    , m_data(data)
    , m_placement(placement)
    , m_pluginPictures(pluginPictures)
    , m_recordsWatched(std::move(recordsWatched))
    , m_deviceView(std::move(deviceView))
    , m_managingView(std::move(managingView))
{
}

KeyAnimation::~KeyAnimation() = default;

// An open device is not required when the key's records are being watched, but a device object is.
bool KeyAnimation::deviceTakesPictures() const
{
    OVDevice *device = m_placement.device();
    return device && (device->isHidDeviceOpen() || m_recordsWatched());
}

void KeyAnimation::startFrames(QMovie *movie)
{
    QMutexLocker locker(&m_frameMutex);
    // The old movie is deleted only when a different one replaces it; passing the current movie
    // again just resets the counters.
    if (movie && movie != m_movie) {
        movie->setParent(&m_key);
        delete m_movie.data();
    }
    m_movie = movie;
    // A null or invalid movie gets an empty cache, which also makes the last line let go of the
    // clock.
    m_frames = MotionGraphFrameCache(movie && movie->isValid() ? movie->frameCount() : 0);
    // One before the first frame, so the first step lands on frame 0.
    m_frameIndex = -1;
    m_pluginPictures.setMotionGraphImage(QImage());
    m_skipTicks = 0;
    holdClock(m_frames.frameCount > 0);
}

// m_clockHeld pairs each hold with one release, so repeated starts or stops of this key do not add
// up on a clock it shares with others.
void KeyAnimation::holdClock(bool hold)
{
    if (hold == m_clockHeld)
        return;
    m_clockHeld = hold;
    if (hold)
        FrameStep::holdClock(m_clock);
    else
        FrameStep::releaseClock(m_clock);
}

void KeyAnimation::stop()
{
    QMutexLocker locker(&m_frameMutex);
    delete m_timer.data();
    delete m_movie.data();
    // The movie is deleted first because it may still have this file open; resetting the pointer
    // removes the file from disk.
    m_tmpFile.reset();
    // From here on both clock handlers return at once, although their connection to the clock
    // stays in place.
    m_skipTicks = -2;
    m_frameIndex = -1;
    m_pluginPictures.setMotionGraphImage(QImage());
    m_frames = MotionGraphFrameCache(0);
    holdClock(false);
}

bool KeyAnimation::isPlaying() const { return !m_movie.isNull(); }

QByteArray KeyAnimation::cachedFramePayload()
{
    QMutexLocker locker(&m_frameMutex);
    // A mark, a shared-background slice or the plugin-removed picture lies where the frame would.
    const int index = m_frameIndex;
    // An empty result covers three cases: no frame is current (index -1 before the first tick),
    // the frame has not been encoded yet, or something else is drawn in its place.
    return m_movie && index >= 0 && index < m_frames.frameImages.size() && showsFrame() ? m_frames.frameImages.at(index)
                                                                                        : QByteArray();
}

void KeyAnimation::keepFramePayload(int frame, const QByteArray &payload)
{
    QMutexLocker locker(&m_frameMutex);
    // The payload is made while the frame mutex is free, so the animation may have moved on: a
    // payload for frame 4 that arrives when frame 5 is current is dropped.
    if (frame == m_frameIndex && frame < m_frames.frameImages.size())
        m_frames.frameImages[frame] = payload;
}

// Delays and the current index stay. An emptied entry makes decodeFrame() decode that frame again
// when its turn comes, so the animation goes on without a restart.
void KeyAnimation::dropEncodedFrames()
{
    QMutexLocker locker(&m_frameMutex);
    for (QByteArray &frame : m_frames.frameImages)
        frame.clear();
}

void KeyAnimation::onFrameTick(int interval)
{
    // With a counter of 2, two ticks pass unused and the third shows a frame.
    if (m_skipTicks > 0) {
        --m_skipTicks;
        return;
    }
    OVDevice *device = m_placement.device();
    if (m_skipTicks == -2 || !device)
        return;
    const bool slowLink = FrameStep::isSlowLinkModel(device->getCurrentDeviceUUID());
    // On a slow link with a background video only the view's first ten animated keys move.
    QObject *view = m_deviceView();
    if (slowLink && view && view->property("backgroundVideoPlaying").toBool()) {
        // Stays false when the view has no such method, so the key then stands still. The direct
        // connection makes the answer available on the next line.
        bool ranked = false;
        QMetaObject::invokeMethod(view, "getcurrLabel", Qt::DirectConnection, Q_RETURN_ARG(bool, ranked),
                                  Q_ARG(OVActionCanvasLabel *, &m_key));
        if (!ranked)
            return;
    }
    QMutexLocker locker(&m_frameMutex);
    const int index = nextFrame();
    if (index < 0)
        return;
    showFrame(locker, index);
    // The lock was released during the send, so the cache may have been replaced by a shorter one;
    // value() then gives 0 where at() would be out of range.
    m_skipTicks = FrameStep::ticksFor(m_frames.frameDelays.value(index), interval);
    if (slowLink)
        FrameStep::adaptThrottle(FrameStep::packetsPerSecond());
    // Only slow links adapt the throttle, but its level is a lower bound for all keys: 2 ticks
    // from the delay and a level of 4 give 4.
    m_skipTicks = std::max(m_skipTicks, FrameStep::throttleLevel());
}

void KeyAnimation::onCardStripFrameTick(int interval)
{
    if (m_skipTicks > 0) {
        --m_skipTicks;
        return;
    }
    if (m_skipTicks == -2)
        return;
    QMutexLocker locker(&m_frameMutex);
    const int index = nextFrame();
    if (index < 0)
        return;
    decodeFrame(index);
    // The strip sends its whole picture itself: the record only fills the frame cache.
    locker.unlock();
    m_key.getThisImageDataStruct(nullptr);
    locker.relock();
    const int ticks = FrameStep::ticksFor(m_frames.frameDelays.value(index), interval);
    // At least three ticks are skipped, so the strip's items change on every fourth tick at the
    // fastest: 1 becomes 3, while 6 stays 6.
    m_skipTicks = ticks < 4 ? 3 : ticks;
}

// Expects the frame mutex to be held. With three frames the index runs 0, 1, 2, 0; with none it
// becomes 0 and the bounds check turns that into -1. The movie's own count is checked as well,
// since it can differ from the cache's.
int KeyAnimation::nextFrame()
{
    m_frameIndex = m_frameIndex + 1 < m_frames.frameCount ? m_frameIndex + 1 : 0;
    const int index = m_frameIndex;
    if (!m_movie || index < 0 || index >= m_movie->frameCount() || index >= m_frames.frameDelays.size())
        return -1;
    return index;
}

void KeyAnimation::decodeFrame(int index)
{
    // A cached payload is enough to show the frame, and its delay was stored when it was first
    // decoded.
    if (!m_frames.frameImages.at(index).isEmpty())
        return;
    m_movie->jumpToFrame(index);
    m_pluginPictures.setMotionGraphImage(m_movie->currentImage());
    // Read after the jump because the movie reports the delay of the frame it currently stands on.
    m_frames.frameDelays[index] = m_movie->nextFrameDelay();
}

void KeyAnimation::showFrame(QMutexLocker<QRecursiveMutex> &locker, int index)
{
    decodeFrame(index);
    if (deviceTakesPictures()) {
        // Released so that other threads are not blocked for the length of a send. Movie, timer
        // and cache may be gone or replaced when the lock is back, so callers must check them
        // again.
        locker.unlock();
        m_key.sendThisPixmap();
        locker.relock();
    }
}

void KeyAnimation::onTimerTimeout()
{
    QMutexLocker locker(&m_frameMutex);
    // Stopped for the length of the work and restarted with the shown frame's delay. The early
    // return below leaves it stopped, which ends the animation until the next start.
    if (m_timer)
        m_timer->stop();
    const int total = m_frames.frameCount;
    m_frameIndex = m_frameIndex + 1 < total ? m_frameIndex + 1 : 0;
    const int index = m_frameIndex;
    if (!m_movie || index >= m_movie->frameCount() || index >= m_frames.frameDelays.size())
        return;
    showFrame(locker, index);
    // A frame declaring no delay (or a few ms) would resend as fast as the loop turns.
    if (m_timer && index < m_frames.frameDelays.size())
        m_timer->start(std::max(FrameStep::shortestFrameMs, m_frames.frameDelays.at(index)));
}

// True only when the decoded frame is what the key really shows; a mark, a plugin background or a
// removed plugin hides it. An action without a UUID skips the plugin check.
bool KeyAnimation::showsFrame() const
{
    const QString uuid = m_data.action.UUID;
    return m_frameIndex >= 0 && !m_pluginPictures.motionGraphImage().isNull() && !m_key.isAlertMarked()
           && !m_key.isOkMarked() && m_pluginPictures.backgroundImage().isEmpty()
           && (uuid.isEmpty() || !OVPluginManager::isPluginRemoved(m_placement.model(), uuid));
}

QString KeyAnimation::actionType() const
{
    QString type = m_data.actionUUID();
    const ActionData action = m_data.action;
    // A knob group takes the type of its selected item: Index 1 of two actions gives the second
    // one's UUID. An index out of range or an item without a UUID keeps the group's own type.
    if (action.UUID == knobGroupUuid) {
        const int index = action.Settings.value("Index").toInt(0);
        if (index >= 0 && index < action.Actions.size()) {
            const QString item = action.Actions.at(index).toObject().value("UUID").toString();
            if (!item.isEmpty())
                type = item;
        }
    }
    return type;
}

QString KeyAnimation::moviePath(const MotionGraphSource &source)
{
    const QString &image = source.image;
    QByteArray bytes;
    bool ownFile = false;
    if (source.isScrambled()) {
        // The profile's custom copy is tried first, the plugin's file only when that gives no
        // bytes.
        const QString custom = m_key.getCustomImagesAbsolutePath(image);
        bytes = custom.isEmpty() ? QByteArray() : Utilities::decryptImageGif(custom);
        if (bytes.isNull() && !source.pluginPath.isEmpty())
            bytes = Utilities::decryptImageGif(source.pluginPath);
        ownFile = true;
    } else if (image.startsWith(QLatin1String("data:image/gif;base64,"), Qt::CaseInsensitive)) {
        // The prefix tested above is 22 characters long, so the base64 text begins at index 22.
        bytes = QByteArray::fromBase64(image.mid(22).toUtf8());
        ownFile = true;
    }
    if (ownFile) {
        // Replacing the pointer deletes the previous temporary file, so the old movie has to be
        // stopped before this is called.
        m_tmpFile = playableFile(bytes);
        return m_tmpFile ? m_tmpFile->fileName() : QString();
    }
    // Looked up again only when the picture names another file or its folders changed: a title
    // change touches no file.
    const QString pluginFilePath = m_placement.pluginFilePath();
    const QString currentProfilePath = m_placement.profilePath();
    const QString inPlugin = KeyPictureFiles::insidePluginFolder(pluginFilePath, image);
    // The null characters keep the parts apart: without them "a" with "bc" and "ab" with "c" would
    // give the same key.
    const QString key = image + QChar(0) + currentProfilePath + QChar(0) + pluginFilePath;
    const quint64 generation = KeyPictureFiles::generation(
        {currentProfilePath.isEmpty() ? QString() : currentProfilePath + "/Images",
         inPlugin.isEmpty() ? QString() : QFileInfo(inPlugin).absolutePath()});
    // An empty result is remembered as well, so a picture that was not found is not searched for
    // again until the key or the generation changes.
    if (key == m_lookupKey && generation == m_lookupGeneration)
        return m_lookupFile;
    // A picture in the profile wins over the plugin's file of the same name.
    QString file = KeyPictureFiles::readable(m_key.getCustomImagesAbsolutePath(image), {currentProfilePath});
    if (file.isEmpty())
        file = KeyPictureFiles::readable(inPlugin, {pluginFilePath});
    m_lookupKey = key;
    m_lookupGeneration = generation;
    m_lookupFile = file;
    return file;
}

QString KeyAnimation::currentStateImage(const QString &type)
{
    ActionData action = m_data.action;
    // State 2 with two stored states is out of range and is reset to 0. State 0 is accepted even
    // with an empty list, which avoids a pointless reset. The local copy is read again because
    // setState changes m_data, not the copy.
    if (action.State != 0 && action.State >= action.States.size()) {
        m_data.setState(0, true);
        action = m_data.action;
    }
    QString image = m_key.getImage(action.State, true, -2);
    m_key.changeDeviceImage(image, type);
    m_key.getProcessImage(image, type, -2);
    // With no picture from the key itself, the state list in the plugin's description of this type
    // is used, if it has an entry for the current state.
    if (image.isEmpty() && OVPluginManager::instance()) {
        const QJsonArray states =
            OVPluginManager::instance()->findActionDataFromPluginByUUID(type).value("States").toArray();
        if (action.State >= 0 && action.State < states.size())
            image = states.at(action.State).toObject().value("Image").toString();
    }
    return image;
}

// Not a mere query: it can reset the key's state through currentStateImage() and replace the
// temporary file through moviePath(). The model and device checks come first so that neither
// happens for a key that cannot animate.
QString KeyAnimation::animatedMoviePath()
{
    const QString type = actionType();
    OVDevice *device = m_placement.device();
    const QString model = device ? device->getCurrentDeviceUUID() : QString();
    const QString firmware = device ? device->getFirmwareVersion() : QString();
    if (!Utilities::isSupportMotionGraphDevices(model, firmware))
        return {};
    if (type == actionWheel || type == actionTrigger || !deviceTakesPictures())
        return {};

    const MotionGraphSource source = MotionGraphSource::of(currentStateImage(type), m_placement.pluginFilePath());
    return source.animated ? moviePath(source) : QString();
}

void KeyAnimation::start()
{
    // The card strip paces its items on its own clock.
    QWidget *managing = m_managingView();
    if (managing && managing->inherits("Tovrin75ShowWidget")) {
        stop();
        startOnCardStrip();
        return;
    }
    const QString uuid = m_data.action.UUID;
    if (uuid == actionWheel || uuid == actionTrigger)
        return;
    // Keeps two starts from interleaving between stop() and startFrames(). Where both mutexes are
    // used this one is taken first; the opposite order somewhere could deadlock.
    QMutexLocker startLocker(&m_startMutex);
    stop();
    QMutexLocker locker(&m_frameMutex);
    const QString path = animatedMoviePath();
    if (path.isEmpty())
        return;

    const QString model = m_placement.model();
    QObject *view = m_deviceView();
    if (view) {
        m_skipTicks = 0;
        auto *clock = view->findChild<QTimer *>(FrameStep::clockName, Qt::FindDirectChildrenOnly);
        // The clock is connected once per key; later starts reuse that connection and only change
        // the skip counter. The interval is read here and captured, so ticks are counted with this
        // value from then on.
        if (clock && m_unattached) {
            m_unattached = false;
            m_clock = clock;
            const int interval = clock->interval();
            QObject::connect(clock, &QTimer::timeout, &m_key, [this, interval] { onFrameTick(interval); });
        }
    }
    if (view && FrameStep::isSlowLinkModel(model) && view->property("backgroundVideoPlaying").toBool()) {
        int animated = 0;
        QMetaObject::invokeMethod(view, "getcurrMotionGraphNumber", Qt::DirectConnection, Q_RETURN_ARG(int, animated));
        // Nine animated keys still let this one start, ten do not. If the view cannot answer, the
        // count stays 0 and the key may play.
        if (animated >= slowLinkAnimatedKeys) {
            if (Utilities::getShowQueryMotionGraphTipsDialogFlag())
                OVActionCanvasLabel::showQueryMotionGraphTipsDialog();
            return;
        }
    }
    // Without a view the movie is made but no clock moves it.
    const int skip = m_skipTicks;
    startFrames(new QMovie(path, QByteArray(), &m_key));
    // startFrames() has just set the counter to 0. Restoring the saved value keeps the -2 from
    // stop() when there is no view, and 0 when there is one.
    m_skipTicks = skip;
}

// Relies on start() having called stop() before, as it does not clear the earlier animation's
// timer itself.
void KeyAnimation::startOnCardStrip()
{
    QMutexLocker startLocker(&m_startMutex);
    QMutexLocker locker(&m_frameMutex);
    const QString path = animatedMoviePath();
    if (path.isEmpty())
        return;
    m_skipTicks = 0;
    QWidget *managing = m_managingView();
    QTimer *clock =
        managing ? managing->findChild<QTimer *>(FrameStep::clockName, Qt::FindDirectChildrenOnly) : nullptr;
    // The flag is shared with start(), so a key stays connected to whichever clock it found first.
    if (clock && m_unattached) {
        m_unattached = false;
        m_clock = clock;
        const int interval = clock->interval();
        QObject::connect(clock, &QTimer::timeout, &m_key, [this, interval] { onCardStripFrameTick(interval); });
    }
    startFrames(new QMovie(path, QByteArray(), &m_key));
}

// Callers must have called stop() first, since the old timer's pointer is overwritten here. The
// movie and timer belong to the key as QObject children and go when it goes.
void KeyAnimation::playOnOwnTimer(const QString &path, const std::function<void()> &onTick, int leastFrames)
{
    m_timer = new QTimer(&m_key);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer, &QTimer::timeout, &m_key, onTick);
    startFrames(new QMovie(path, QByteArray(), &m_key));
    // The key's own timer paces this animation, not the view's clock.
    m_skipTicks = -2;
    // The first tick comes after about a millisecond; the handler then sets the pace from the
    // frame delays. With fewer frames than leastFrames the timer stays idle.
    if (m_frames.frameCount >= leastFrames)
        m_timer->start(1);
}

void KeyAnimation::startPluginImage(const QString &image)
{
    stop();
    QMutexLocker locker(&m_frameMutex);
    OVDevice *device = m_placement.device();
    const QString model = device ? device->getCurrentDeviceUUID() : QString();
    const QString firmware = device ? device->getFirmwareVersion() : QString();
    const QString uuid = m_data.action.UUID;
    if (!Utilities::isSupportMotionGraphDevices(model, firmware) || uuid == actionWheel || uuid == actionTrigger
        || !deviceTakesPictures())
        return;
    const bool dataUri = MotionGraphSource::isDataUri(image);
    // File names are matched by lower-case extension, whereas the data URI prefixes below ignore
    // case.
    if (!dataUri && !image.endsWith(QLatin1String(".gif")) && !image.endsWith(QLatin1String(".webp")))
        return;
    QString path;
    if (dataUri) {
        const QString gif = QStringLiteral("data:image/gif;base64,");
        const QString webp = QStringLiteral("data:image/webp;base64,");
        const bool isGif = image.startsWith(gif, Qt::CaseInsensitive);
        if (!isGif && !image.startsWith(webp, Qt::CaseInsensitive))
            return;
        // Cuts off exactly the prefix that matched, as the two differ in length.
        m_tmpFile = playableFile(QByteArray::fromBase64(image.mid((isGif ? gif : webp).size()).toUtf8()));
        path = m_tmpFile ? m_tmpFile->fileName() : QString();
    } else {
        path = moviePath(MotionGraphSource{image, QString(), true});
    }
    if (path.isEmpty())
        return;
    playOnOwnTimer(path, [this] { onTimerTimeout(); }, 1);
}

// Unlike start(), this needs neither a device that takes pictures nor a model that supports
// animation, and it goes by the key's own UUID without looking into a knob group.
void KeyAnimation::startOnDeck()
{
    QMutexLocker startLocker(&m_startMutex);
    stop();
    QMutexLocker locker(&m_frameMutex);
    const QString type = m_data.actionUUID();
    const MotionGraphSource source = MotionGraphSource::of(currentStateImage(type), m_placement.pluginFilePath());
    if (!source.animated)
        return;
    QString path;
    if (MotionGraphSource::isDataUri(source.image)) {
        // Any image data URI (GIF, WEBP) decodes through the one shared decoder.
        const QByteArray bytes = Utilities::getImageFromDataURIScheme(source.image);
        auto file = std::make_unique<QTemporaryFile>();
        // An incomplete write gives up here, and the local pointer then removes the file.
        if (bytes.isEmpty() || !file->open() || file->write(bytes) != bytes.size() || !file->flush())
            return;
        path = file->fileName();
        // Moved into the member so the file outlives this function while the movie reads from it.
        m_tmpFile = std::move(file);
    } else {
        path = moviePath(source);
    }
    if (path.isEmpty())
        return;
    // A single frame needs no steps.
    playOnOwnTimer(path, [this] { onDeckFrameTick(); }, 2);
}

void KeyAnimation::onDeckFrameTick()
{
    QMutexLocker locker(&m_frameMutex);
    if (m_timer)
        m_timer->stop();
    const int total = m_frames.frameCount;
    if (!m_movie || total < 1)
        return;
    m_frameIndex = m_frameIndex + 1 < total ? m_frameIndex + 1 : 0;
    const int index = m_frameIndex;
    // Every frame is decoded on each round here; the payload cache is not consulted.
    m_movie->jumpToFrame(index);
    m_pluginPictures.setMotionGraphImage(m_movie->currentImage());
    // Taken before the lock is released, because the movie may be deleted during the send.
    const int delay = qMax(FrameStep::shortestFrameMs, m_movie->nextFrameDelay());
    locker.unlock();
    m_key.sendThisPixmap();
    locker.relock();
    // A stop() during the send deletes the timer, so it is tested again before the restart.
    if (m_timer)
        m_timer->start(delay);
}
