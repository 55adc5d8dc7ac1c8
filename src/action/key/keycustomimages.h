#pragma once

#include <QString>

class KeyData;
class KeyPlacement;
class KeyPressEffect;

// The key's own picture files in its page's "Images" folder: found, moved in from the legacy name, deleted.
class KeyCustomImages
{
public:
    KeyCustomImages(KeyData &data, const KeyPlacement &placement, KeyPressEffect &pressEffect);

    // The file of a picture name inside the page's Images folder (made on first use); empty without a
    // page or for a name that would leave the folder. The legacy "state0.png" is moved in first.
    QString absolutePath(const QString &name);
    // The file of a name in the key's legacy "CustomImages" folder.
    QString legacyPath(const QString &name) const;
    // Deletes a state picture this key no longer shows, unless another reference in the page names
    // it; with onlyStored, also unless it is a name the program gave (not one a plugin chose).
    void deleteReplaced(const QString &name, bool onlyStored);
    // Deletes the key's legacy pictures and every picture of its action no other key of the page names.
    void removeAll();

private:
    KeyData &m_data;
    const KeyPlacement &m_placement;
    KeyPressEffect &m_pressEffect;
};
