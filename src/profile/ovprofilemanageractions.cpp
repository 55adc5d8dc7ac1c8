#include "ovprofilemanager.h"
#include "profilelog.h"

#include "passwordsecrets.h"

#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {
QString emptyMessage(const char *operation)
{
    return QString::fromUtf8(operation) + " " + "the profile data is empty";
}

// Puts the record at item j of card i of the card list; indexes out of range change nothing.
void placeCardItem(QJsonObject &actions, const QString &coordinates, const QJsonObject &record)
{
    const QStringList parts = coordinates.split(',');
    if (parts.size() < 3)
        return;
    bool cardOk = false;
    bool itemOk = false;
    const int card = parts.at(1).toInt(&cardOk, 10);
    const int item = parts.at(2).toInt(&itemOk, 10);
    QJsonObject cardList = actions.value(QLatin1String("cardList")).toObject();
    QJsonArray cards = cardList.value(QLatin1String("Actions")).toArray();
    if (!cardOk || !itemOk || card < 0 || card >= cards.size() || item < 0)
        return;
    QJsonObject cardObject = cards.at(card).toObject();
    QJsonArray items = cardObject.value(QLatin1String("Actions")).toArray();
    if (item < items.size())
        items.replace(item, record);
    else if (item == items.size())
        items.append(record);
    else
        return;
    cardObject.insert(QLatin1String("Actions"), items);
    cards.replace(card, cardObject);
    cardList.insert(QLatin1String("Actions"), cards);
    actions.insert(QLatin1String("cardList"), cardList);
}

// Puts the record at item n of a touch-strip container; n past the end appends.
void placeStripItem(QJsonObject &actions, const QString &section, const QString &coordinates,
                    const QJsonObject &record)
{
    const QString container = section.left(section.size() - 8);
    const QStringList parts = coordinates.split(',');
    const int index = parts.size() < 2 ? -1 : parts.at(1).toInt(nullptr, 10);
    QJsonObject containerObject = actions.value(container).toObject();
    QJsonArray items = containerObject.value(QLatin1String("Actions")).toArray();
    if (index < 0)
        return;
    if (index < items.size())
        items.replace(index, record);
    else
        items.append(record);
    containerObject.insert(QLatin1String("Actions"), items);
    actions.insert(container, containerObject);
}
}

bool OVProfileManager::onInsertAction(const QString &profileName, const QString &profilePath,
                                      const ActionData &action)
{
    QString name = profileName;
    QString path = profilePath;
    if (action.Controller == QLatin1String("btn")) {
        name = action.Icon;
        path = QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + action.Icon);
    }
    return editManifest(name, path, emptyMessage("onInsertAction"), [&action](QJsonObject &manifest) {
        if (!manifest.contains(QLatin1String("Actions")))
            return false;
        QJsonObject actions = manifest.value(QLatin1String("Actions")).toObject();
        const QJsonObject record = Utilities::getActionDataObject(action);
        const QString section = action.coordinates.section(',', 0, 0);
        if (section == QLatin1String("cardListSubitems"))
            placeCardItem(actions, action.coordinates, record);
        else if (section.startsWith(QLatin1String("touchbar")) && section.endsWith(QLatin1String("Subitems")))
            placeStripItem(actions, section, action.coordinates, record);
        else if (actions.value(action.coordinates) == QJsonValue(record))
            return false; // the record as stored: a redraw or a repeat writes nothing
        else
            actions.insert(action.coordinates, record);
        manifest.insert(QLatin1String("Actions"), actions);
        return true;
    });
}

bool OVProfileManager::onUpdateActionTmpData(const QString &profileName, const QString &profilePath,
                                             const ActionData &action)
{
    QMutexLocker editLocker(&m_editLock);
    ProfileData data = getProfileData(profileName, profilePath);
    if (data.manifest.isEmpty()) {
        qCCritical(lcProfile).noquote() << emptyMessage("onUpdateActionTmpData");
        return false;
    }
    QJsonObject manifest = data.manifest.object();
    if (!manifest.contains(QLatin1String("Actions")))
        return true;
    // Only the run-time title and image join the stored record; the rest of it stays as it is.
    QJsonObject actions = manifest.value(QLatin1String("Actions")).toObject();
    QJsonObject record = actions.value(action.coordinates).toObject();
    if (record.isEmpty())
        record = Utilities::getActionDataObject(action);
    record.insert(QLatin1String("setTitleString"), action.setTitleString);
    record.insert(QLatin1String("setImageString"), action.setImageString);
    actions.insert(action.coordinates, record);
    manifest.insert(QLatin1String("Actions"), actions);
    data.manifest = QJsonDocument(manifest);
    addTemporaryProfileData(data);
    return true;
}

bool OVProfileManager::onInsertProfile(const QString &profileName, const QString &profilePath,
                                       const QJsonObject &manifest)
{
    return editManifest(profileName, profilePath, emptyMessage("onInsertProfile"), [&manifest](QJsonObject &current) {
        current = manifest;
        return true;
    });
}

bool OVProfileManager::onInsertActions(const QString &profileName, const QString &profilePath,
                                       const QJsonObject &actions)
{
    return editManifest(profileName, profilePath, emptyMessage("onInsertActions"), [&actions](QJsonObject &manifest) {
        if (!manifest.contains(QLatin1String("Actions")))
            return false;
        manifest.insert(QLatin1String("Actions"), actions);
        return true;
    });
}

bool OVProfileManager::onRemoveAction(const QString &profileName, const QString &profilePath, int column, int row)
{
    const QString key = QStringLiteral("%1,%2").arg(column).arg(row);
    return editManifest(profileName, profilePath, QStringLiteral("the profile data is empty"), [&](QJsonObject &manifest) {
        QJsonObject actions = manifest.value(QLatin1String("Actions")).toObject();
        if (!manifest.contains(QLatin1String("Actions")) || !actions.contains(key))
            return false;
        PasswordSecrets::forget(QFileInfo(profilePath).fileName(), actions.value(key).toObject());
        actions.remove(key);
        manifest.insert(QLatin1String("Actions"), actions);
        return true;
    });
}

bool OVProfileManager::onRemoveActionByCoordinates(const QString &profileName, const QString &profilePath,
                                                   const QString &coordinates)
{
    if (coordinates.isEmpty())
        return false;
    return editManifest(profileName, profilePath, QStringLiteral("onRemoveActionByCoordinates: the profile data is empty"),
                        [&](QJsonObject &manifest) {
                            QJsonObject actions = manifest.value(QLatin1String("Actions")).toObject();
                            if (!manifest.contains(QLatin1String("Actions")) || !actions.contains(coordinates))
                                return false;
                            PasswordSecrets::forget(QFileInfo(profilePath).fileName(),
                                                    actions.value(coordinates).toObject());
                            actions.remove(coordinates);
                            manifest.insert(QLatin1String("Actions"), actions);
                            return true;
                        });
}

ActionData OVProfileManager::onGetAction(const QString &profileName, const QString &profilePath, int column, int row)
{
    ActionData action(-1, -1, QString(), QJsonArray(), QString(), QString(), QString(), 0, QJsonArray(), QJsonArray(),
                      true, false, QString(), QString(), false, true, true);
    const ProfileData data = getProfileData(profileName, profilePath);
    if (data.manifest.isEmpty()) {
        qCCritical(lcProfile) << "the profile data is empty";
        return action;
    }
    action.coordinates = QStringLiteral("%1,%2").arg(column).arg(row);
    const QJsonObject record =
        data.manifest.object().value(QLatin1String("Actions")).toObject().value(action.coordinates).toObject();
    action.ActionID = record.value(QLatin1String("ActionID")).toString();
    action.Settings = record.value(QLatin1String("Settings")).toObject();
    action.Controller = record.value(QLatin1String("Controller")).toString();
    action.Name = record.value(QLatin1String("Name")).toString();
    action.State = record.value(QLatin1String("State")).toInt(0);
    action.States = record.value(QLatin1String("States")).toArray();
    action.UUID = record.value(QLatin1String("UUID")).toString();
    return action;
}
