#pragma once

#include "builtinimagenames.h"

#include <QString>

class KeyData;
class KeyPlacement;
class KeyPointer;

// Names the built-in actions' fixed pictures as the key's device, controller, settings, page and grey test choose them.
class KeyBuiltinNames
{
public:
    KeyBuiltinNames(const KeyData &data, const KeyPlacement &placement, const KeyPointer &pointer);

    // The key's device, controller kind and grey test, as the name tables take them.
    BuiltinImageKey imageKey() const;
    // Whether the built-in picture is drawn grey: the key on another page than the main one, at a
    // grey coordinate, in a state marked "isGrey".
    bool drawnGrey() const;
    // The whole-number "actionIdx" of item's settings (as getSettings picks them); 0 otherwise.
    int actionIndex(int item) const;
    // The 1-based place of the key's page among its main profile's pages; -1 when absent.
    int pagePlace() const;

    QString multimedia(int actionIndex) const;
    QString deviceBrightness(int actionIndex) const;
    QString systemVolume() const;
    QString pageChange() const;
    QString switchProfile(int item) const;

    // Whether the key's picture is named by the built-in rules of the action: its stored name is
    // empty, or the plugin's default picture that earlier manifests stored for these actions.
    bool takesBuiltinPicture(const QString &name, const QString &actionUUID) const;
    // The name the rules choose in place of image for item, then the knob's variant of it.
    void applyRules(QString &image, const QString &actionUUID, int item) const;
    // The model's variant of a plugin picture name, when the plugin holds a file of it.
    void applyDeviceVariant(QString &image, const QString &actionUUID) const;

private:
    const KeyData &m_data;
    const KeyPlacement &m_placement;
    const KeyPointer &m_pointer;
};
