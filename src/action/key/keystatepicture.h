#pragma once

#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

class KeyBuiltinNames;
class KeyCustomImages;
class KeyData;
class KeyImageNames;
class KeyPictureDecoration;
class KeyPictureFit;
class KeyPlacement;
class KeyPluginPictures;
class KeyPointer;
class OVActionCanvasLabel;

// Decides which picture a state of the key or of a multi-action item shows: the name it stores or
// the built-in rules give, the files it is looked for in, the plugin's defaults; then fitted and decorated.
class KeyStatePicture
{
public:
    // The forms of an item picture: for the device, stored (a missing image is replaced by the
    // action's default and stored), without storing, the inspector's preview.
    enum class ItemForm { Send, Stored, DontSet, Preview };

    KeyStatePicture(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement, const KeyPointer &pointer,
                    const KeyPluginPictures &pluginPictures, const KeyBuiltinNames &names,
                    const KeyImageNames &imageNames, KeyCustomImages &customImages, KeyPictureFit &fit,
                    const KeyPictureDecoration &decoration);

    // The key's state index, state 0 in place of one outside its states (stored on the key's thread).
    int repairedState();
    // The state picture found by name, fitted to the key image size, with decorated its device title
    // and level bar; the default picture for a key with an action when none loads, null for one
    // without. A state whose stored picture is gone takes the plugin's default, with everyState every
    // state the plugin describes does. forDevice: the picture the device shows (a stepping routine
    // shows its item).
    QImage picture(int state, bool decorated, bool everyState, bool forDevice);
    // The picture of item n in the given form; null for no such item or no picture. Every form but
    // DontSet stores the action's default in place of a missing state image.
    QImage item(int n, ItemForm form);
    // The picture a key of the action shows when the name the rules chose has no file: the plugin's
    // icon from folder; null when it has none.
    QImage pluginDefaultPicture(const QString &actionUUID, const QString &folder) const;
    // The icon of the application an open-applications action or item chose ("appId" of its
    // "applications"), read only from the program's application-icon folder; null otherwise.
    static QImage applicationIcon(const QJsonObject &settings);
    // A picture by a stored name: a data URI, a scrambled animation, or a file inside the profiles
    // or the plugin's folder; null otherwise.
    QImage load(const QString &path);
    static QImage loadScrambled(const QString &path);

private:
    // A found item picture fitted to the form: the preview square, or the device size with the
    // item's title (and its level bar for the device).
    QImage finishItem(QImage picture, int n, ItemForm form);

    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    const KeyPlacement &m_placement;
    const KeyPointer &m_pointer;
    const KeyPluginPictures &m_pluginPictures;
    const KeyBuiltinNames &m_names;
    const KeyImageNames &m_imageNames;
    KeyCustomImages &m_customImages;
    KeyPictureFit &m_fit;
    const KeyPictureDecoration &m_decoration;
};
