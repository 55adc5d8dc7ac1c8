#include "soundboard.h"

#include "canvaslog.h"
#include "mediaplayer.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"

#include <QDebug>
#include <QMediaDevices>

#include <algorithm>

namespace {
const QString playAudio = QStringLiteral("com.verrow.orvane.soundboard.playaudio");

// The default output when its description is the name, else the first output of that name; null
// (the default output) when none has it.
QAudioDevice outputByName(const QString &name)
{
    const QAudioDevice preferred = QMediaDevices::defaultAudioOutput();
    if (preferred.description() == name)
        return preferred;
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    const auto it = std::find_if(outputs.cbegin(), outputs.cend(),
                                 [&name](const QAudioDevice &device) { return device.description() == name; });
    return it != outputs.cend() ? *it : QAudioDevice();
}

bool holdsSounds(const QString &uuid)
{
    static const QStringList kinds{"com.verrow.orvane.system.KnobOperatingGroup", "com.verrow.orvane.multiactions.routine",
                                   "com.verrow.orvane.multiactions.LunBo", "com.verrow.orvane.multiactions.toggle",
                                   "com.verrow.orvane.multiactions.ActionTrigger", "com.verrow.orvane.multiactions.ActionWheel",
                                   "com.verrow.orvane.multiactions.random", playAudio};
    return kinds.contains(uuid);
}

// One play's values, read afresh from the key or the item.
struct SoundRequest
{
    QString actionID;
    QString file;
    double volume = 0.5;
    QString output;
    int behaviour = 0;
    int fadeType = 0;
    int fadeDuration = 1;

    void read(const QString &id, const QJsonObject &settings)
    {
        actionID = id;
        file = settings.value("path").toString();
        volume = settings.value("volume").toInt(50) / 100.0;
        output = settings.value("outputType").toString();
        behaviour = settings.value("actionType").toInt(0);
        fadeType = std::clamp(settings.value("fadeType").toInt(0), 0, 3);
        fadeDuration = std::clamp(settings.value("fadeDuration").toInt(1), 1, 5);
    }
};

void configure(MediaPlayer *player, const SoundRequest &request)
{
    player->setActionID(request.actionID);
    player->setLoops(1);
    player->setSource(request.file);
    player->setVolume(float(request.volume));
    player->setFadeType(request.fadeType);
    player->setFadeDuration(request.fadeDuration);
    player->setAudioDevice(outputByName(request.output));
    player->setAudioActionType(request.behaviour);
}
}

Soundboard::Soundboard(KeyList keys, QObject *parent) : QObject(parent), m_keys(std::move(keys)) {}

Soundboard::~Soundboard()
{
    delete m_current;
    qDeleteAll(m_released);
}

MediaPlayer *Soundboard::currentPlayer()
{
    // Made at the first sound: the media back end costs a tenth of a second at start.
    if (!m_current)
        replaceCurrent();
    return m_current;
}

void Soundboard::replaceCurrent()
{
    m_current = new MediaPlayer;
    connect(m_current, &MediaPlayer::sigStartPlaying, this, &Soundboard::startPlaying);
    connect(m_current, &MediaPlayer::sigStopPlaying, this, &Soundboard::stopPlaying);
}

void Soundboard::startAudioPlay(OVActionCanvasLabel *key, int index)
{
    if (!key || !holdsSounds(key->getActionData().UUID)) {
        qCInfo(lcCanvas) << "0606" << 9192;
        return;
    }
    SoundRequest request;
    if (key->getActionData().UUID == playAudio) {
        request.read(key->getActionID(), key->getThisSettings());
    } else if (index >= 0 && index < key->getMultiActionData().size()) {
        const QJsonObject item = key->getMultiActionItemData(index);
        if (item.value("UUID").toString() == playAudio)
            request.read(item.value("ActionID").toString(), item.value("Settings").toObject());
    }
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("jorvesta") && request.behaviour > 0)
        ++request.behaviour;
    if (request.actionID.isEmpty() || request.file.isEmpty())
        return;
    qCInfo(lcCanvas) << "0606" << 8846;

    const QString currentID = currentPlayer()->getActionID();
    if (!currentID.isEmpty() && currentID != request.actionID) {
        m_current->disconnect(this);
        m_current->stop();
        m_current->deleteLater();
        stopPlaying(currentID);
        replaceCurrent();
    } else if (currentID == request.actionID && request.behaviour == 1) {
        // The older instance plays on, no longer mirrored on the key, and is freed when it ends.
        MediaPlayer *released = m_current;
        released->disconnect(this);
        connect(released, &MediaPlayer::sigStopPlaying, this, [this, released] {
            m_released.removeOne(released);
            released->deleteLater();
        });
        m_released.append(released);
        replaceCurrent();
    }
    configure(m_current, request);
    switch (request.behaviour) {
    case 3:
        m_current->setLoops(-1);
        [[fallthrough]];
    case 0:
        if (m_current->currentPlaybackState() == 1)
            m_current->fadeStop();
        else
            m_current->play();
        break;
    case 1:
        m_current->play();
        break;
    case 2:
        if (m_current->currentPlaybackState() == 1) {
            MediaPlayer *fading = m_current;
            fading->disconnect(this);
            connect(fading, &MediaPlayer::sigStopPlaying, this, [this, fading] {
                m_released.removeOne(fading);
                fading->deleteLater();
            });
            m_released.append(fading);
            fading->fadeStop();
            replaceCurrent();
            configure(m_current, request);
            m_current->play();
        } else {
            m_current->replay();
        }
        break;
    default:
        break;
    }
}

void Soundboard::stopAudioPlay(const QString &actionID)
{
    // Without a player nothing has sounded yet.
    if (!m_current || (!actionID.isEmpty() && actionID != m_current->getActionID()))
        return;
    m_current->stop();
    while (!m_released.isEmpty()) {
        MediaPlayer *player = m_released.takeFirst();
        player->disconnect(this);
        player->stop();
        player->deleteLater();
    }
}

void Soundboard::adjustAudioPlayVolume(OVActionCanvasLabel *key, const QString &actionID, double volume)
{
    if (key && m_current && actionID == m_current->getActionID())
        m_current->setVolume(float(volume));
}

void Soundboard::startPlaying(const QString &actionID) { showState(actionID, 1); }

void Soundboard::stopPlaying(const QString &actionID) { showState(actionID, 0); }

void Soundboard::showState(const QString &actionID, int state)
{
    if (actionID.isEmpty())
        return;
    for (OVActionCanvasLabel *key : m_keys()) {
        if (key->getActionData().UUID != playAudio || key->getActionID() != actionID)
            continue;
        if (key->getState(-2) != state) {
            key->setState(state);
            key->updateThisPixmap();
            key->tryToStartMotionGraphMovie();
            key->sendThisPixmap();
            emit key->tryToUpdateChoosingLabelPixmap(key);
        }
        return;
    }
}

void Soundboard::updateSomeActionStatus(OVActionCanvasLabel *key)
{
    if (!key || key->getActionData().UUID != playAudio || key->getState(-2) != 1)
        return;
    const QString playing = m_current ? m_current->getActionID() : QString();
    const bool sounds = m_current && m_current->currentPlaybackState() == 1
                        && (playing.isEmpty() || playing == key->getActionID());
    key->setState(sounds ? 1 : 0);
    key->updateThisPixmap();
}
