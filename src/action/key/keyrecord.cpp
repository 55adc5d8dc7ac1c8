#include "keyrecord.h"

#include "builtinimagenames.h"
#include "datafolders.h"
#include "decodedpictures.h"
#include "devicehandoverlock.h"
#include "folderwatch.h"
#include "framestep.h"
#include "holdpictures.h"
#include "imagedecorations.h"
#include "keyanimation.h"
#include "keydata.h"
#include "keyface.h"
#include "keyhandover.h"
#include "keyimagenames.h"
#include "keyimagerecord.h"
#include "keymodelgroups.h"
#include "keyorientation.h"
#include "keypicturedecoration.h"
#include "keypicturefiles.h"
#include "keypicturefit.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "recentkeypayloads.h"
#include "volumecontroller.h"

#include <QMutexLocker>

namespace {
// The mark artwork, loaded with the first key.
struct MarkArtwork
{
    QImage alert;
    QImage ok;
};

MarkArtwork &markArtwork()
{
    static MarkArtwork artwork;
    return artwork;
}

// Changes of the settings folder: the key image size follows a setting (large icons).
quint64 settingsGeneration()
{
    static FolderWatch watch;
    return watch.generationInDataFolder(&DataFolders::config);
}
}

KeyRecord::KeyRecord(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPluginPictures &pictures,
                     KeyAnimation &animation, KeyHandOver &handOver, PictureParts parts, Hooks hooks)
    : m_key(key), m_data(data), m_placement(placement), m_pictures(pictures), m_animation(animation),
      m_handOver(handOver), m_parts(parts), m_hooks(std::move(hooks))
{
    MarkArtwork &artwork = markArtwork();
    if (artwork.alert.isNull())
        artwork.alert.load(QStringLiteral(":/images/568_1.png"));
    if (artwork.ok.isNull())
        artwork.ok.load(QStringLiteral(":/images/OK385_1.png"));
}

// The key's last composed picture and device payload, kept while nothing that shapes them changes,
// so that a press or a second redraw of an unchanged key costs a comparison.

KeyPictureInputs KeyRecord::pictureInputs(bool withFrame) const
{
    // The folder counts below are taken with one read of the change queue.
    const FolderWatch::Moment moment;
    const ActionData &action = m_data.action;
    KeyPictureInputs inputs;
    inputs.model = m_placement.model();
    inputs.uuid = action.UUID;
    const KeyPluginPictures::Shown shown = m_pictures.shown();
    surroundings(inputs);
    inputs.state = action.State;
    // A state that needs repair, an animation frame and the page numbers (read from the profile) are
    // composed every time.
    // Item pictures hang on the items' plugin pictures too: composed every time.
    const bool itemPicture = !action.Actions.isEmpty()
                             && (inputs.uuid == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.toggle")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.LunBo")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger")
                                 || (inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.routine")
                                     && action.Settings.value("Step").toInt(0) == 1));
    inputs.cacheable = !itemPicture && !(withFrame && shown.frame)
                       && inputs.uuid != QLatin1String("com.verrow.orvane.page.indicator")
                       && inputs.uuid != QLatin1String("com.verrow.orvane.page.change")
                       && (inputs.state == 0 || inputs.state < action.States.size());
    if (!inputs.cacheable)
        return inputs;
    inputs.controller = m_placement.controller();
    inputs.location = m_placement.location();
    inputs.widgetSize = m_key.size();
    inputs.alertMark = withFrame && m_alertMark;
    inputs.okMark = withFrame && m_okMark;
    inputs.background = shown.background;
    inputs.pluginPicture = shown.picture;
    inputs.states = action.States;
    inputs.settings = action.Settings;
    inputs.actions = action.Actions;
    inputs.userTitleEnabled = action.UserTitleEnabled;
    inputs.item = m_key.multiActionItemIndex;
    inputs.pluginTitle = shown.title;
    inputs.manifestTitles = action.ManifestTitles;
    inputs.target = shown.target;
    inputs.pageGotoChecked = m_placement.pageGotoChecked();
    inputs.hosted = m_parts.face.isHostedItem();
    inputs.pluginFolder = m_placement.pluginFilePath();
    inputs.profilePath = m_placement.profilePath();
    inputs.microphoneMuted =
        BuiltinImageNames::showsMicrophoneMute(inputs.uuid, inputs.model, inputs.controller == QLatin1String("Knob"))
        && VolumeController().isMicrophoneMute();
    inputs.level = m_parts.decoration.level(QString(), -2);
    return inputs;
}

void KeyRecord::surroundings(KeyPictureInputs &inputs) const
{
    // The counts come first: a change while the inputs are read shows at the next ask.
    Surroundings now;
    now.folders = FolderWatch::anyGeneration();
    now.manifests = OVPluginManager::manifestGeneration();
    now.dataFolders = DataFolders::generation();
    now.serialNumber = m_placement.deviceSerialNumber();
    {
        QMutexLocker locker(&m_surroundingsLock);
        const Surroundings &known = m_surroundings;
        if (known.valid && known.folders == now.folders && known.manifests == now.manifests
            && known.dataFolders == now.dataFolders
            && known.titleStyles.isSharedWith(FontStyleGlobalWidget::deviceFontStyleGlobal)
            && known.model == inputs.model && known.serialNumber == now.serialNumber && known.uuid == inputs.uuid) {
            inputs.pluginRemoved = known.pluginRemoved;
            inputs.deviceTitleStyle = known.deviceTitleStyle;
            inputs.pictureFolders = known.pictureFolders;
            inputs.settingsFolder = known.settingsFolder;
            return;
        }
    }
    now.titleStyles = FontStyleGlobalWidget::deviceFontStyleGlobal;
    now.model = inputs.model;
    now.uuid = inputs.uuid;
    now.pluginRemoved = !inputs.uuid.isEmpty() && OVPluginManager::isPluginRemoved(inputs.model, inputs.uuid);
    now.deviceTitleStyle = FontStyleGlobalWidget::styleOf(inputs.model, now.serialNumber);
    now.pictureFolders = DecodedPictures::folderGeneration();
    now.settingsFolder = settingsGeneration();
    now.valid = true;
    inputs.pluginRemoved = now.pluginRemoved;
    inputs.deviceTitleStyle = now.deviceTitleStyle;
    inputs.pictureFolders = now.pictureFolders;
    inputs.settingsFolder = now.settingsFolder;
    QMutexLocker locker(&m_surroundingsLock);
    m_surroundings = std::move(now);
}

QImage KeyRecord::shownPicture(int &frame)
{
    QMutexLocker frameLocker(&m_animation.frameLock());
    frame = -1;
    QImage picture = m_key.currentImage(true);
    if (m_animation.showsFrame())
        frame = m_animation.frameIndex();
    return picture;
}

QImage KeyRecord::rememberPicture(const KeyPictureInputs &inputs, const QImage &picture, bool announced)
{
    if (!inputs.cacheable)
        return picture;
    QMutexLocker locker(&m_memoLock);
    // The same pixels again keep the remembered image, and with it the payloads encoded from it; so
    // do the pixels of the picture before it.
    if (m_memo.picture.isNull() || !(m_memo.picture == picture)) {
        const bool returning = !m_previousMemo.picture.isNull() && m_previousMemo.picture == picture;
        if (returning)
            std::swap(m_memo, m_previousMemo);
        // A new picture: the one before stays at hand, with its payloads, should the inputs return.
        else if (m_memo.inputs.cacheable)
            m_previousMemo = std::exchange(m_memo, KeyPictureMemo());
        if (!returning)
            m_memo.picture = picture;
    }
    m_memo.inputs = inputs;
    m_memo.announced = announced;
    return m_memo.picture;
}

std::optional<std::pair<QImage, bool>> KeyRecord::recall(const KeyPictureInputs &inputs)
{
    if (!inputs.cacheable)
        return std::nullopt;
    QMutexLocker locker(&m_memoLock);
    if (!(m_memo.inputs == inputs) && m_previousMemo.inputs == inputs)
        std::swap(m_memo, m_previousMemo);
    if (m_memo.inputs == inputs)
        return std::make_pair(m_memo.picture, m_memo.announced);
    return std::nullopt;
}

QByteArray KeyRecord::rememberedPayload(const QImage &picture, const QString &model, int cap, qint64 orientation)
{
    QMutexLocker locker(&m_memoLock);
    if (picture.cacheKey() == m_memo.encodedPicture && model == m_memo.encodedModel && cap == m_memo.encodedCap
        && orientation == m_memo.encodedOrientation)
        return m_memo.payload;
    return {};
}

void KeyRecord::rememberPayload(const QImage &picture, const QString &model, int cap, qint64 orientation,
                                const QByteArray &payload)
{
    QMutexLocker locker(&m_memoLock);
    // Only the key's own picture: a one-off picture would push it out.
    if (picture.cacheKey() != m_memo.picture.cacheKey())
        return;
    m_memo.encodedPicture = picture.cacheKey();
    m_memo.encodedModel = model;
    m_memo.encodedCap = cap;
    m_memo.encodedOrientation = orientation;
    m_memo.payload = payload;
}

// The key picture's device record and its hand-over. One lock for all keys keeps records of
// different keys from interleaving with their trailing records.

int KeyRecord::maxDataSize(int limit) const
{
    const OVDevice *device = m_placement.device();
    if (!device)
        return limit;
    return KeyImageRecord::maxDataSize(device->getCurrentDeviceUUID(), device->getCurrentConnectMethod(), limit);
}

int KeyRecord::recordCap() const
{
    const bool still = m_animation.frameIndex() == -1 && !m_pictures.showsMotionGraphImage();
    return maxDataSize(still ? KeyImageRecord::StillCap : KeyImageRecord::FrameCap);
}

void KeyRecord::clearDevice()
{
    OVDevice *device = m_placement.device();
    if (m_placement.controller() == QLatin1String("SecondaryScreen"))
        m_key.sendThisPixmap();
    else if (device && device->isHidDeviceOpen())
        device->clearAllKeys();
}

ImageStruct KeyRecord::deviceRecord(const QString &model) const
{
    return KeyImageRecord::record(model, m_placement.controller(), m_placement.location(),
                                  m_pictures.backgroundImageRect());
}

ImageStruct KeyRecord::emptyRecord() const { return ImageStruct::keyImage(m_placement.location(), QByteArray()); }

ImageStruct KeyRecord::record(QImage &picture)
{
    OVDevice *device = m_placement.device();
    if (!device)
        return emptyRecord();
    const int cap = recordCap();
    const QString model = device->getCurrentDeviceUUID();
    ImageStruct record = deviceRecord(model);
    if (picture.isNull())
        return record;
    const KeyImagePreferences orientation = KeyOrientation::of(model, m_placement.deviceSerialNumber());
    record.payload = rememberedPayload(picture, model, cap, KeyOrientation::packed(orientation));
    if (record.payload.isEmpty()) {
        record.payload =
            RecentKeyPayloads::encoded(model, KeyImageRecord::deviceForm(picture, model), cap, orientation);
        rememberPayload(picture, model, cap, KeyOrientation::packed(orientation), record.payload);
    }
    return record;
}

ImageStruct KeyRecord::currentRecord(QImage *out)
{
    // A cached frame needs no composing.
    if (!out) {
        const ImageStruct cached = cachedFrameRecord();
        if (!cached.payload.isEmpty())
            return cached;
    }
    int frame = -1;
    QImage picture = shownPicture(frame);
    if (out) {
        OVDevice *device = m_placement.device();
        *out = device ? KeyImageRecord::deviceForm(picture, device->getCurrentDeviceUUID()) : picture;
        return device ? deviceRecord(device->getCurrentDeviceUUID()) : emptyRecord();
    }
    return frameRecord(picture, frame);
}

ImageStruct KeyRecord::cachedFrameRecord()
{
    // A frame of an animation encoded on an earlier loop goes as it was.
    const QByteArray cached = m_animation.cachedFramePayload();
    OVDevice *device = m_placement.device();
    if (cached.isEmpty() || !device)
        return emptyRecord();
    ImageStruct record = deviceRecord(device->getCurrentDeviceUUID());
    record.payload = cached;
    return record;
}

ImageStruct KeyRecord::frameRecord(QImage &picture, int frame)
{
    const ImageStruct cached = cachedFrameRecord();
    if (!cached.payload.isEmpty())
        return cached;
    ImageStruct shown = record(picture);
    if (frame >= 0)
        m_animation.keepFramePayload(frame, shown.payload);
    return shown;
}

void KeyRecord::send(QImage *picture)
{
    // A device that shows a given picture itself takes it; no record of it follows.
    OVDevice *device = m_placement.device();
    if (device && picture && device->offerPicture(*picture))
        return;
    if (device && device->getCurrentDeviceUUID() == QLatin1String("Qeltra-Orbelk-Dialpod"))
        return;
    QMutexLocker sendLocker(&deviceHandOverLock());
    if (m_placement.sendImageState() != OVActionCanvasLabel::SendToDevice)
        return;
    // The picture, its orientation and its memo checks are looked up with one read of the folder changes.
    const FolderWatch::Moment moment;
    // While the hardware key is held its pressed look goes, made from the key's own picture (a
    // given picture too gives way to it).
    if (m_hooks.keyHeld())
        handOver(pressedRecord());
    else
        handOver(picture ? record(*picture) : currentRecord(nullptr));
}

void KeyRecord::handOver(const ImageStruct &record)
{
    if (record.payload.isEmpty())
        return;
    if (m_hooks.recordWatched())
        m_hooks.announceRecord(m_handed.of(record.payload));
    if (m_handOver.handOver({record}))
        FrameStep::countSentImage(record.payload.size());
}

// The pressed look, while the hardware key is held.

ImageStruct KeyRecord::pressedRecord()
{
    const FolderWatch::Moment moment; // one read of the folder changes for the look-ups below
    int frame = -1;
    return pressedLook(shownPicture(frame));
}

ImageStruct KeyRecord::pressedLook(const QImage &picture)
{
    OVDevice *device = m_placement.device();
    if (!device || picture.isNull())
        return emptyRecord();
    const QString model = device->getCurrentDeviceUUID();
    const int cap = recordCap();
    const KeyImagePreferences orientation = KeyOrientation::of(model, m_placement.deviceSerialNumber());
    ImageStruct record = deviceRecord(model);
    // A press of an unchanged key sends the pressed look it encoded before.
    {
        QMutexLocker locker(&m_memoLock);
        if (picture.cacheKey() == m_memo.pressedPicture && model == m_memo.pressedModel && cap == m_memo.pressedCap
            && KeyOrientation::packed(orientation) == m_memo.pressedOrientation) {
            record.payload = m_memo.pressedPayload;
            return record;
        }
    }
    // A marked key keeps its mark whole, at the common pressed size.
    const bool marked = m_alertMark || m_okMark;
    const bool deep = !marked && (model == QLatin1String("Pestow") || model == QLatin1String("KivvelE")
                                  || model == QLatin1String("PlaskirKivvel"));
    const QImage shown = KeyImageRecord::deviceForm(picture, model);
    QImage pressed = deep ? ImageDecorations::pressedLook(shown, 0.6, 0.2)
                          : ImageDecorations::pressedLook(shown, 0.8, 0.1);
    if (!marked && KeyModelGroups::isSibrowPro(model)) {
        const QImage hold = holdPicture();
        if (!hold.isNull())
            pressed = hold;
    }
    record.payload = RecentKeyPayloads::encoded(model, pressed, cap, orientation);
    QMutexLocker locker(&m_memoLock);
    if (picture.cacheKey() == m_memo.picture.cacheKey()) {
        m_memo.pressedPicture = picture.cacheKey();
        m_memo.pressedModel = model;
        m_memo.pressedCap = cap;
        m_memo.pressedOrientation = KeyOrientation::packed(orientation);
        m_memo.pressedPayload = record.payload;
    }
    return record;
}

QImage KeyRecord::holdPicture() const
{
    const int count = int(m_data.action.States.size());
    const int state = m_data.action.State >= 0 && m_data.action.State < count ? m_data.action.State : 0;
    const QString image = m_parts.imageNames.image(state, false, -2);
    const QString folder = m_placement.pluginFilePath();
    if (image.isEmpty() || folder.isEmpty())
        return {};
    return HoldPictures::picture(KeyPictureFiles::insidePluginFolder(folder, image + QStringLiteral("_hold.jpg")));
}

// The alert and OK marks.

void KeyRecord::showMarks(bool alert, bool ok)
{
    m_alertMark = alert;
    m_okMark = ok;
    m_key.sendThisPixmap();
}

bool KeyRecord::isAlertMarked() const { return m_alertMark; }

bool KeyRecord::isOkMarked() const { return m_okMark; }

void KeyRecord::clearMarks()
{
    m_alertMark = false;
    m_okMark = false;
}

QImage KeyRecord::marked(const QImage &picture) const
{
    return ImageDecorations::overlaid(picture, m_alertMark ? markArtwork().alert : markArtwork().ok);
}

bool KeyRecord::isMarkBusy() const { return m_markBusy; }

void KeyRecord::setMarkBusy(bool busy) { m_markBusy = busy; }

// The cached variant of the key picture.

QImage KeyRecord::optimizedImage(bool device)
{
    const QString key = m_key.generateCacheKey(device);
    const QImage cached = cachedImage(key);
    if (!cached.isNull())
        return cached;
    QImage picture = m_key.getBaseImage(device);
    if (picture.isNull())
        picture = m_key.getSpecialActionImage(device);
    if (picture.isNull())
        return picture;
    picture = m_parts.fit.adjust(picture);
    cacheImage(key, picture);
    return picture;
}

QImage KeyRecord::cachedImage(const QString &key) const { return m_imageCache.value(key); }

void KeyRecord::cacheImage(const QString &key, const QImage &picture)
{
    if (!picture.isNull())
        m_imageCache.insert(key, picture);
}
