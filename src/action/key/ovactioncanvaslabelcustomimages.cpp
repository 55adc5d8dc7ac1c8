#include "ovactioncanvaslabel.h"

#include "keymodelgroups.h"
#include "keypicturefiles.h"
#include "keypresseffect.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMovie>
#include <QMutex>

namespace {
const QString legacyStateImage = QStringLiteral("state0.png");

using KeyPictureFiles::fileInside;

// Renames every state "Image" equal to from in a state array; true when one changed.
bool renameImage(QJsonArray &states, const QString &from, const QString &to)
{
    bool changed = false;
    for (int i = 0; i < states.size(); ++i) {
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
    static QMutex mutex;
    static QHash<QString, quint64> made; // folder -> the page folder's generation when it was made
    const quint64 generation = KeyPictureFiles::generation({page});
    const QMutexLocker locker(&mutex);
    const auto found = made.constFind(folder);
    if (found != made.constEnd() && found.value() == generation)
        return;
    QDir().mkpath(folder);
    made.insert(folder, generation);
}
}

QString OVActionCanvasLabel::getCustomImagesAbsolutePath(const QString &name)
{
    if (getCurrentProfilePath().isEmpty())
        return QString();
    const QString folder = getCurrentProfilePath() + "/Images";
    makeImagesFolder(getCurrentProfilePath(), folder);
    if (name != legacyStateImage)
        return fileInside(folder, name);

    const QString legacy = getOldCustomImagesAbsolutePath(name);
    if (!QFileInfo(legacy).isFile())
        return fileInside(folder, name);
    const QString newName = OVProfileManager::instance()->getCustomImagesName(getCurrentProfilePath(), "png");
    const QString moved = fileInside(folder, newName);
    if (!QFile::copy(legacy, moved))
        return fileInside(folder, name);
    Utilities::deleteFile(legacy);

    // The reference moves with the file, wherever the action named it.
    bool changed = renameImage(actionData.States, name, newName);
    for (int i = 0; i < actionData.Actions.size(); ++i) {
        QJsonObject item = actionData.Actions.at(i).toObject();
        QJsonArray states = item.value("States").toArray();
        if (!renameImage(states, name, newName))
            continue;
        item.insert("States", states);
        actionData.Actions.replace(i, item);
        changed = true;
    }
    if (changed)
        storeAction();
    return moved;
}

QString OVActionCanvasLabel::getOldCustomImagesAbsolutePath(const QString &name) const
{
    return QDir::toNativeSeparators(
        QString("%1/%2,%3/CustomImages/%4").arg(getCurrentProfilePath()).arg(getColumn()).arg(getRow()).arg(name));
}

// Deletes a state picture this key no longer shows, unless another reference in the page names
// it; with onlyStored, also unless it is a name the program gave (not one a plugin chose).
void OVActionCanvasLabel::deleteReplacedImage(const QString &name, bool onlyStored)
{
    if (name.isEmpty() || (onlyStored && !OVProfileManager::isCustomImagesName(name)))
        return;
    // -1: the page is not loaded, so who else names the file is unknown.
    const int references = OVProfileManager::instance()->countImageReferences(getCurrentProfileName(),
                                                                              getCurrentProfilePath(), name);
    if (references < 0 || references > 1)
        return;
    Utilities::deleteFile(getCustomImagesAbsolutePath(name));
}

void OVActionCanvasLabel::removeCustomImages()
{
    if (getCurrentProfilePath().isEmpty())
        return;
    const QDir legacyFolder(getOldCustomImagesAbsolutePath(QString()));
    for (const QString &file : legacyFolder.entryList(QDir::Files | QDir::Hidden))
        Utilities::deleteFile(legacyFolder.filePath(file));

    // A picture another key of the page still names stays; an unknown count keeps it too.
    const QString self = actionData.ActionID.isEmpty() ? QStringLiteral("%1,%2").arg(getColumn()).arg(getRow())
                                                       : actionData.ActionID;
    const auto removeUnlessNamed = [this, &self](const QString &image) {
        if (image.isEmpty())
            return;
        const int others = OVProfileManager::instance()->countImageReferences(getCurrentProfileName(),
                                                                              getCurrentProfilePath(), image, self);
        if (others == 0)
            Utilities::deleteFile(getCustomImagesAbsolutePath(image));
    };
    for (const QJsonValue &state : std::as_const(actionData.States))
        removeUnlessNamed(state.toObject().value("Image").toString());
    for (const QJsonValue &value : std::as_const(actionData.Actions)) {
        const QJsonObject item = value.toObject();
        if (item.isEmpty())
            continue;
        const QJsonArray states = item.value("States").toArray();
        const int index = actionData.State;
        removeUnlessNamed(index >= 0 && index < states.size() ? states.at(index).toObject().value("Image").toString()
                                                              : QString());
    }

    if (getCurrentDevice() && KeyModelGroups::isFullScreen(getCurrentDeviceUUID())) {
        m_pressEffect->empty();
        removeUnlessNamed(actionData.Settings.value("motionEffects").toString());
    }
}

FileInformation OVActionCanvasLabel::getFileInformation(const QString &path) const
{
    return FileInformation::getFileInformation(path);
}
