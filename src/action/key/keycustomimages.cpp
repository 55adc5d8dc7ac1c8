/*
 * Resolves the names of a key's pictures to files in its page's Images folder, and deletes those
 * files once they are no longer needed. Lookups go through absolutePath, which makes the folder
 * and, for the legacy name, moves the old file in and renames it in the action. Both deletions
 * first ask OVProfileManager how often the page names a picture in Images, and keep the file when
 * the count is negative. The action in KeyData is shared state here: a mere path lookup can change
 * it and store it.
 */
#include "keycustomimages.h"

#include "keydata.h"
#include "keymodelgroups.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "keypresseffect.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {
const QString legacyStateImage = QStringLiteral("state0.png");

using KeyPictureFiles::fileInside;

// Renames every state "Image" equal to from in a state array; true when one changed.
bool renameImage(QJsonArray &states, const QString &from, const QString &to)
{
    bool changed = false;
    for (int i = 0; i < states.size(); ++i) {
        // at() and toObject() give a copy, so the changed state has to be put back with replace().
        // The loop goes on after a match because several states may name the same picture.
        QJsonObject state = states.at(i).toObject();
        if (state.value("Image").toString() != from)
            continue;
        state.insert("Image", to);
        states.replace(i, state);
        changed = true;
    }
    return changed;
}

// Makes the page's Images folder, once while nothing in the page's folder changes: the folder is
// asked for on every picture read.
void makeImagesFolder(const QString &page, const QString &folder)
{
    // Both statics are shared by all keys, so the mutex guards the hash and stays held while the
    // folder is made.
    static QMutex mutex;
    static QHash<QString, quint64> made; // folder -> the page folder's generation when it was made
    const quint64 generation = KeyPictureFiles::generation({page});
    const QMutexLocker locker(&mutex);
    const auto found = made.constFind(folder);
    if (found != made.constEnd() && found.value() == generation)
        return;
    QDir().mkpath(folder);
    // The generation stored is the one read before mkpath. Should making the folder change it, the
    // next call runs mkpath once more, which does no harm on an existing folder.
    made.insert(folder, generation);
}
}

// The three objects are held by reference and must outlive this one.
KeyCustomImages::KeyCustomImages(KeyData &data, const KeyPlacement &placement, KeyPressEffect &pressEffect)
    : m_data(data), m_placement(placement), m_pressEffect(pressEffect)
{
}

QString KeyCustomImages::absolutePath(const QString &name)
{
    const QString page = m_placement.profilePath();
    if (page.isEmpty())
        return QString();
    const QString folder = page + "/Images";
    makeImagesFolder(page, folder);
    if (name != legacyStateImage)
        return fileInside(folder, name);

    const QString legacy = legacyPath(name);
    if (!QFileInfo(legacy).isFile())
        return fileInside(folder, name);
    const QString newName = OVProfileManager::instance()->getCustomImagesName(page, "png");
    const QString moved = fileInside(folder, newName);
    // The copy comes before the deletion, so a failed copy leaves the legacy file and its
    // references as they were, and a later call tries the move again.
    if (!QFile::copy(legacy, moved))
        return fileInside(folder, name);
    Utilities::deleteFile(legacy);

    // The reference moves with the file, wherever the action named it.
    ActionData &action = m_data.action;
    bool changed = renameImage(action.States, name, newName);
    for (int i = 0; i < action.Actions.size(); ++i) {
        QJsonObject item = action.Actions.at(i).toObject();
        QJsonArray states = item.value("States").toArray();
        if (!renameImage(states, name, newName))
            continue;
        item.insert("States", states);
        action.Actions.replace(i, item);
        changed = true;
    }
    // An action that did not name the picture is unchanged and needs no store.
    if (changed)
        m_data.store();
    return moved;
}

QString KeyCustomImages::legacyPath(const QString &name) const
{
    // For column 2 and row 1, "state0.png" gives "2,1/CustomImages/state0.png" below the page's
    // path. An empty name gives the folder itself, which removeAll relies on.
    return QDir::toNativeSeparators(QString("%1/%2,%3/CustomImages/%4")
                                        .arg(m_placement.profilePath())
                                        .arg(m_placement.column())
                                        .arg(m_placement.row())
                                        .arg(name));
}

void KeyCustomImages::deleteReplaced(const QString &name, bool onlyStored)
{
    if (name.isEmpty() || (onlyStored && !OVProfileManager::isCustomImagesName(name)))
        return;
    // -1: the page is not loaded, so who else names the file is unknown.
    const int references = OVProfileManager::instance()->countImageReferences(m_placement.profileName(),
                                                                              m_placement.profilePath(), name);
    // A count of 0 or 1 lets the file go, while 2 or more means something else still needs it.
    // removeAll differs: it passes the key's own identity to the count and accepts 0 only.
    if (references < 0 || references > 1)
        return;
    Utilities::deleteFile(absolutePath(name));
}

void KeyCustomImages::removeAll()
{
    if (m_placement.profilePath().isEmpty())
        return;
    // The legacy files go first, so that absolutePath below finds no "state0.png" to move in,
    // which would rewrite the action while its states are being walked.
    const QDir legacyFolder(legacyPath(QString()));
    for (const QString &file : legacyFolder.entryList(QDir::Files | QDir::Hidden))
        Utilities::deleteFile(legacyFolder.filePath(file));

    // A picture another key of the page still names stays; an unknown count keeps it too.
    const ActionData &action = m_data.action;
    // An action without an id is identified by its position, such as "2,1" for column 2 and row 1.
    const QString self = action.ActionID.isEmpty()
                             ? QStringLiteral("%1,%2").arg(m_placement.column()).arg(m_placement.row())
                             : action.ActionID;
    const auto removeUnlessNamed = [this, &self](const QString &image) {
        if (image.isEmpty())
            return;
        const int others = OVProfileManager::instance()->countImageReferences(
            m_placement.profileName(), m_placement.profilePath(), image, self);
        if (others == 0)
            Utilities::deleteFile(absolutePath(image));
    };
    for (const QJsonValue &state : std::as_const(action.States))
        removeUnlessNamed(state.toObject().value("Image").toString());
    for (const QJsonValue &value : std::as_const(action.Actions)) {
        const QJsonObject item = value.toObject();
        if (item.isEmpty())
            continue;
        const QJsonArray states = item.value("States").toArray();
        const int index = action.State;
        removeUnlessNamed(index >= 0 && index < states.size() ? states.at(index).toObject().value("Image").toString()
                                                              : QString());
    }

    // The model is looked at only when there is a device. The press effect is emptied before its
    // picture, named in the key's own settings, goes through the same test as the others.
    if (m_placement.device() && KeyModelGroups::isFullScreen(m_placement.model())) {
        m_pressEffect.empty();
        removeUnlessNamed(action.Settings.value("motionEffects").toString());
    }
}
