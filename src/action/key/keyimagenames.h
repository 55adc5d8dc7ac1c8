#pragma once

#include <QJsonArray>
#include <QString>

class KeyBuiltinNames;
class KeyCustomImages;
class KeyData;
class KeyPlacement;
class KeyPluginPictures;
class OVActionCanvasLabel;

// The picture names the key's states store: read, set by the user or a plugin, reset to the plugin's
// defaults, the replaced files deleted. Which picture a name gives is KeyStatePicture's.
class KeyImageNames
{
public:
    KeyImageNames(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement,
                  KeyPluginPictures &pluginPictures, const KeyBuiltinNames &names, KeyCustomImages &customImages);

    // The "Image" name of a state: of item n (n >= 0), of the item at the Settings' "Index" of a
    // toggle or knob group when followIndex is set, else of the key's own or selected item's states.
    QString image(int state, bool followIndex, int item) const;
    // The current state's picture name, of the key or its selected item; the replaced custom file
    // goes, and a page change on a knob of the models that show it on every page is stored on every
    // page.
    void setImage(const QString &name);
    void setBackgroundImage(const QString &name);
    // Every state back to the plugin's default picture, and the grey copies on the other pages.
    void reset();
    // Whether the current state's picture differs from the plugin's default.
    bool canReset() const;
    // Deletes the custom file the current state names under field, of the key or its selected item.
    void removeOldStateFile(const QString &field);

private:
    // Stores the defaults' grey pictures on the grey copies of the key on the other pages.
    void resetGreyCopies(const QJsonArray &defaults);

    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    const KeyPlacement &m_placement;
    KeyPluginPictures &m_pluginPictures;
    const KeyBuiltinNames &m_names;
    KeyCustomImages &m_customImages;
};
