#pragma once

#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

class KeyBuiltinNames;
class KeyData;
class KeyPictureFit;
class OVActionCanvasLabel;

// Finds the picture a state names (files of the profile or plugin, built-in names, the plugin's defaults) and decorates it.
class KeyStatePicture
{
public:
    KeyStatePicture(OVActionCanvasLabel &key, const KeyData &data, const KeyBuiltinNames &names, const KeyPictureFit &fit);

    // The key's state index, state 0 in place of one outside its states (stored on the key's thread).
    int repairedState();
    // The state picture found by name, fitted to the key image size, with decorated its device title
    // and level bar; the default picture for a key with an action when none loads, null for one
    // without. A state whose stored picture is gone takes the plugin's default, with everyState every
    // state the plugin describes does. forDevice: the picture the device shows (a stepping routine
    // shows its item).
    QImage picture(int state, bool decorated, bool everyState, bool forDevice);
    // Hosted keys (touch-strip items) only, nothing for others: the ground of the current state (its
    // colour, its "backGroundImage" and its transparency).
    QImage hostedGround(const QSize &size);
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
    OVActionCanvasLabel &m_key;
    const KeyData &m_data;
    const KeyBuiltinNames &m_names;
    const KeyPictureFit &m_fit;
};
