#include "pestowframesender.h"

#include "motioneffectchoice.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QElapsedTimer>
#include <QMovie>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <iterator>

PestowFrameSender::PestowFrameSender(const QString &model, Send send)
    : m_model(model)
    , m_send(std::move(send))
{
}

PestowFrameSender::~PestowFrameSender()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    if (m_thread)
        m_thread->wait();
}

void PestowFrameSender::start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QStringLiteral("PestowFrameSender"));
    m_thread->start(QThread::InheritPriority);
}

void PestowFrameSender::enqueue(const QImage &frame, float x, float y)
{
    QMutexLocker locker(&m_mutex);
    m_frames.append({frame, x, y});
    // The device takes a frame every 31 ms: frames a faster decoder leaves behind are dropped.
    while (m_frames.size() > queueLimit)
        m_frames.removeFirst();
    m_wake.wakeOne();
}

void PestowFrameSender::clearFrameQueue()
{
    QMutexLocker locker(&m_mutex);
    m_frames.clear();
}

int PestowFrameSender::queuedFrames() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_frames.size());
}

void PestowFrameSender::setKeys(const QList<KeyInfo> &keys)
{
    QMutexLocker locker(&m_mutex);
    m_keys = keys;
}

void PestowFrameSender::keyChanged(const KeyInfo &key, bool pressed)
{
    QMutexLocker locker(&m_mutex);
    for (KeyInfo &known : m_keys)
        if (known.key == key.key)
            known = key;
    if (pressed) {
        if (!m_heldKeys.contains(key.key))
            m_heldKeys.append(key.key);
    } else {
        m_heldKeys.removeAll(key.key);
        m_idlePasses = 0;
    }
    m_idle = m_heldKeys.isEmpty();
    m_wake.wakeOne();
}

void PestowFrameSender::setMainProfile(const QString &name, const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_profileName = name;
    m_profilePath = path;
}

PestowFrameSender::Paths PestowFrameSender::manifestPaths() const
{
    QString name;
    QString path;
    {
        QMutexLocker locker(&m_mutex);
        name = m_profileName;
        path = m_profilePath;
    }
    if (path.isEmpty())
        return {};
    const QJsonObject manifest = OVProfileManager::instance()->getProfileData(name, path).manifest.object();
    return {MotionEffectChoice::pageFile(path, manifest.value(QStringLiteral("BottomPixMap_DEV")).toString()),
            MotionEffectChoice::pageFile(path, manifest.value(QStringLiteral("FullPixMap_VEDIO_DEV")).toString())};
}

QImage PestowFrameSender::loadStill(const QString &path)
{
    QImage still;
    if (path.isEmpty() || !still.load(path)) {
        still = QImage(width, height, QImage::Format_RGB32);
        still.fill(Qt::black);
    }
    return still;
}

void PestowFrameSender::run()
{
    Paths remembered = manifestPaths();
    QImage still = loadStill(remembered.still);
    Frame current{still, 0, 0};
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer lastVideoFrame;
    for (;;) {
        bool framed = false;
        bool keysHeld = false;
        {
            QMutexLocker locker(&m_mutex);
            keysHeld = !m_idle;
            if (m_frames.isEmpty() && m_idle) {
                if (m_idlePasses > effectLimit) {
                    while (!m_stop && m_frames.isEmpty() && m_idle)
                        m_wake.wait(&m_mutex);
                } else {
                    ++m_idlePasses;
                }
            }
            if (m_stop)
                return;
            if (!m_frames.isEmpty()) {
                current = m_frames.takeFirst();
                still = current.image;
                framed = true;
            }
        }
        const Paths now = manifestPaths();
        bool send = true;
        if (now.still != remembered.still && !framed) {
            remembered.still = now.still;
            still = loadStill(now.still);
            send = false;
        }
        if (now.video != remembered.video) {
            remembered.video = now.video;
            if (!framed && send) {
                still = loadStill(QString());
                send = false;
            }
        }
        // While a video plays its frames are the pictures: a pass without one sends nothing unless a
        // key's effect moves, so the frames reach the device at the video's pace.
        const bool videoPlays = lastVideoFrame.isValid() && lastVideoFrame.elapsed() < 2 * VideoFrames::framePeriodMs;
        if (send && !framed && videoPlays && !keysHeld && !m_effectsDrawn)
            send = false;
        if (send) {
            const HandOverPacer::Scope paced(framed ? &m_videoPacer : nullptr);
            m_send(specialEffectFunction(still), current.x, current.y);
            if (framed)
                lastVideoFrame.start();
        }
        const qint64 elapsed = timer.elapsed();
        if (elapsed <= passPeriodMs - 1)
            QThread::msleep(ulong(passPeriodMs - elapsed));
        timer.restart();
    }
}

bool PestowFrameSender::effectsPlaying() const
{
    return std::any_of(std::begin(m_effectActive), std::end(m_effectActive), [](bool active) { return active; });
}

bool PestowFrameSender::drawEffect(QPainter &painter, const KeyInfo &key, int &frameCounter, int mode)
{
    QMutexLocker locker(key.key->getMotionEffectMutex());
    QMovie *movie = key.key->getBackgroundMotionGraphMovie();
    if (!movie)
        return false;
    const int frames = movie->frameCount();
    if (frames <= 0 || !movie->isValid())
        return false;
    if (frameCounter >= frames)
        frameCounter = 0;
    movie->jumpToFrame(frameCounter);
    QImage image = movie->currentImage();
    ++frameCounter;
    if (image.isNull())
        return false;
    const QSize target = mode == 1 ? image.size() : Utilities::getDeviceSize(m_model, key.controller, image.size(), 0);
    if (target != image.size() && target.isValid())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int column = (key.location - 1) % 5;
    const int row = (key.location - 1) / 5;
    const QPoint centre(column * 163 + 103, row * 163 + 77);
    painter.drawImage(centre - QPoint(image.width() / 2, image.height() / 2), image);
    return true;
}

QImage PestowFrameSender::specialEffectFunction(const QImage &picture)
{
    QList<KeyInfo> keys;
    {
        QMutexLocker locker(&m_mutex);
        keys = m_keys;
    }
    m_frameCounters.resize(keys.size());
    // With no key held and no effect playing the picture goes as it is, not copied.
    const bool held = std::any_of(keys.cbegin(), keys.cend(), [](const KeyInfo &key) {
        return key.key && key.hasAction && key.location >= 1 && key.location <= 15 && key.key->GetIsOnKeyDown();
    });
    m_effectsDrawn = false;
    if (!held && !effectsPlaying())
        return picture;
    QImage painted = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&painted);
    for (int i = 0; i < keys.size(); ++i) {
        const KeyInfo &key = keys.at(i);
        if (!key.key || !key.hasAction || key.location < 1 || key.location > 15)
            continue;
        const int slot = key.location - 1;
        const int mode = key.key->getMotionGraphModeAllorKey();
        if (key.key->GetIsOnKeyDown()) {
            if (mode != 0)
                m_exclusiveKey = i;
            m_effectsDrawn = drawEffect(painter, key, m_frameCounters[i], mode) || m_effectsDrawn;
            m_effectActive[slot] = true;
            m_passesAfterRelease[slot] = 0;
            continue;
        }
        if (!m_effectActive[slot] || (mode != 0 && i != m_exclusiveKey))
            continue;
        // A released key with nothing to draw has no effect left to play: the pictures go as they are.
        if (!drawEffect(painter, key, m_frameCounters[i], mode)) {
            m_effectActive[slot] = false;
            m_passesAfterRelease[slot] = 0;
            continue;
        }
        m_effectsDrawn = true;
        if (++m_passesAfterRelease[slot] >= effectLimit) {
            m_effectActive[slot] = false;
            m_passesAfterRelease[slot] = 0;
        }
    }
    return painted;
}
