#pragma once

#include "keypicturememo.h"
#include "recentbase64.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class KeyAnimation;
class KeyData;
class KeyFace;
class KeyHandOver;
class KeyImageNames;
class KeyPictureDecoration;
class KeyPictureFit;
class KeyPlacement;
class KeyPluginPictures;
class OVActionCanvasLabel;
struct ImageStruct;

// The key's picture memo and what it hands the device: the picture's inputs, payloads, pressed look, hand-over, marks.
class KeyRecord
{
public:
    // What the record asks of its key besides the key's public members.
    struct Hooks
    {
        // Whether a receiver takes the key's records in Base64, and the announcement it takes.
        std::function<bool()> recordWatched;
        std::function<void(const QByteArray &base64)> announceRecord;
        // Whether the hardware key is held down: the pressed look goes meanwhile.
        std::function<bool()> keyHeld;
    };

    // The picture parts whose answers shape the key's picture inputs and its fitted record.
    struct PictureParts
    {
        KeyFace &face;
        KeyPictureDecoration &decoration;
        KeyImageNames &imageNames;
        KeyPictureFit &fit;
    };

    KeyRecord(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPluginPictures &pictures,
              KeyAnimation &animation, KeyHandOver &handOver, PictureParts parts, Hooks hooks);

    // What shapes the key's composed picture, as it stands.
    KeyPictureInputs pictureInputs(bool withFrame) const;
    // The key's composed picture taken under the animation's frame lock, and the frame it shows (-1
    // for none).
    QImage shownPicture(int &frame);
    // The byte cap of the key's record now: a still picture's, or an animation frame's; and the
    // device's cap for a record of limit bytes (limit without a device).
    int recordCap() const;
    int maxDataSize(int limit) const;
    // Blanks the device's keys; a secondary screen gets the key's picture instead.
    void clearDevice();
    // The plugin's hold picture of the current state for a held keyboard key; null when it has none.
    QImage holdPicture() const;

    // The picture memo: a composed picture remembered with the inputs that shaped it (the
    // remembered image is returned when the pixels are the same); uncacheable inputs keep nothing.
    QImage rememberPicture(const KeyPictureInputs &inputs, const QImage &picture, bool announced);
    // The remembered picture while the inputs are the same (the one before it when they came back),
    // with whether its composition announced it; nothing when the inputs changed.
    std::optional<std::pair<QImage, bool>> recall(const KeyPictureInputs &inputs);

    // The device record of a picture: its payload encoded once per picture, model, cap and
    // orientation; no payload without a device or picture.
    ImageStruct record(QImage &picture);
    // The key's record as it stands; with out, the composed picture goes to out and nothing is encoded.
    ImageStruct currentRecord(QImage *out);
    // The record of the pressed look, sent while the hardware key is held; encoded once per picture.
    ImageStruct pressedRecord();
    // Both sends: the given picture, or the key's own when null; while held, the pressed look of the
    // key's own picture.
    void send(QImage *picture);

    // Sets the alert and OK marks and sends the picture they choose.
    void showMarks(bool alert, bool ok);
    bool isAlertMarked() const;
    bool isOkMarked() const;
    // Clears the pending marks at once, without a send.
    void clearMarks();
    // The device picture with the mark's artwork stretched over it.
    QImage marked(const QImage &picture) const;
    // Set while an alert or OK mark is shown; a second mark is dropped meanwhile.
    bool isMarkBusy() const;
    void setMarkBusy(bool busy);

    // The cached variant of the picture: only the override and multi-action pictures, fitted to the
    // device size, kept per action, state and purpose. Nothing shows it. GUI thread only.
    QImage optimizedImage(bool device);
    QImage cachedImage(const QString &key) const;
    void cacheImage(const QString &key, const QImage &picture);

private:
    // The inputs that come from outside the key: whether its plugin is gone, the device's title style
    // and the folder counts, looked up again only when a watched folder, the manifests, the data
    // folder, the title styles, the model, the device or the action changed.
    void surroundings(KeyPictureInputs &inputs) const;
    QByteArray rememberedPayload(const QImage &picture, const QString &model, int cap, qint64 orientation);
    void rememberPayload(const QImage &picture, const QString &model, int cap, qint64 orientation,
                         const QByteArray &payload);
    // The record of a picture the key shows, kept for its animation frame when it shows one; a frame
    // encoded on an earlier loop goes as it was.
    ImageStruct frameRecord(QImage &picture, int frame);
    // The record of the animation frame on show when an earlier loop encoded it; no payload otherwise.
    ImageStruct cachedFrameRecord();
    // The record of picture's pressed look: the one encoded before, else encoded now (and
    // remembered for the key's own picture); no payload without a device or picture.
    ImageStruct pressedLook(const QImage &picture);
    // Hands a record to the device and to a test device receiving the key's records.
    void handOver(const ImageStruct &record);
    // The key's record header on model, and the empty record of the key.
    ImageStruct deviceRecord(const QString &model) const;
    ImageStruct emptyRecord() const;

    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    KeyPlacement &m_placement;
    KeyPluginPictures &m_pictures;
    KeyAnimation &m_animation;
    KeyHandOver &m_handOver;
    const PictureParts m_parts;
    const Hooks m_hooks;
    QMutex m_memoLock;
    KeyPictureMemo m_memo;
    // The memo before it, at hand for a plugin picture that flips between two.
    KeyPictureMemo m_previousMemo;
    // The texts of the payloads last handed over: a key's pressed look and its pictures before and
    // after a plugin's change come round again.
    RecentBase64 m_handed{4};
    bool m_alertMark = false;
    bool m_okMark = false;
    bool m_markBusy = false;
    QMap<QString, QImage> m_imageCache;
    struct Surroundings
    {
        bool valid = false;
        quint64 folders = 0; // FolderWatch::anyGeneration
        quint64 manifests = 0; // OVPluginManager::manifestGeneration
        quint64 dataFolders = 0; // DataFolders::generation
        // The table the style was read from: held, so any change to the table leaves it.
        QMap<QString, FontStyleGlobal> titleStyles;
        QString model;
        QString serialNumber;
        QString uuid;
        bool pluginRemoved = false;
        FontStyleGlobal deviceTitleStyle;
        quint64 pictureFolders = 0;
        quint64 settingsFolder = 0;
    };
    mutable QMutex m_surroundingsLock;
    mutable Surroundings m_surroundings;
};
