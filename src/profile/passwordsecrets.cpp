#include "passwordsecrets.h"

#include "profilelog.h"
#include "secretstore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {
const QString passwordTextKey = QStringLiteral("pastedText");

// Moves the text of one password record into the store; true when the record changed.
bool takePasswordText(const QString &profileFolder, QJsonObject &record, QStringList *refused)
{
    if (!PasswordSecrets::isPasswordAction(record.value("UUID").toString()))
        return false;
    QJsonObject settings = record.value("Settings").toObject();
    if (!settings.contains(passwordTextKey))
        return false;
    const QString actionID = record.value("ActionID").toString();
    const QString text = settings.value(passwordTextKey).toString();
    // The text leaves the manifest only once the store has it; otherwise it stays, said once.
    static QSet<QString> warned;
    const QString account = profileFolder + "/" + actionID;
    if (actionID.isEmpty() || !SecretStore::write(SecretStore::actionAccount(profileFolder, actionID), text)) {
        if (!warned.contains(account)) {
            warned.insert(account);
            if (refused)
                refused->append(actionID);
            qCWarning(lcProfile) << "The password of action" << actionID << "in" << profileFolder
                       << "could not be stored in the secret service; it stays in the profile's manifest";
        }
        return false;
    }
    settings.remove(passwordTextKey);
    record.insert("Settings", settings);
    return true;
}

// The record and its items, each passed to change; true when any changed.
bool forEachPasswordRecord(QJsonObject &record, const std::function<bool(QJsonObject &)> &change)
{
    bool changed = change(record);
    QJsonArray items = record.value("Actions").toArray();
    bool itemsChanged = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        if (change(item)) {
            items.replace(i, item);
            itemsChanged = true;
        }
    }
    if (itemsChanged)
        record.insert("Actions", items);
    return changed || itemsChanged;
}
}

bool PasswordSecrets::isPasswordAction(const QString &uuid)
{
    return uuid == QLatin1String("com.verrow.orvane.system.password")
           || uuid == QLatin1String("com.verrow.orvane.hardware.system.password");
}

QJsonDocument PasswordSecrets::takeOutOfManifest(const QString &profileFolder, const QJsonDocument &manifest,
                                                 QStringList *refused)
{
    QJsonObject root = manifest.object();
    QJsonObject actions = root.value("Actions").toObject();
    // Most manifests hold no password text: a read-only look first, so they are not copied.
    const QJsonObject &readOnly = actions;
    const bool holdsText = std::any_of(readOnly.constBegin(), readOnly.constEnd(), [](const QJsonValue &value) {
        const QJsonObject record = value.toObject();
        if (isPasswordAction(record.value("UUID").toString())
            && record.value("Settings").toObject().contains(passwordTextKey))
            return true;
        const QJsonArray items = record.value("Actions").toArray();
        return std::any_of(items.constBegin(), items.constEnd(), [](const QJsonValue &item) {
            const QJsonObject one = item.toObject();
            return isPasswordAction(one.value("UUID").toString())
                   && one.value("Settings").toObject().contains(passwordTextKey);
        });
    });
    if (!holdsText)
        return manifest;
    bool changed = false;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        QJsonObject record = it.value().toObject();
        if (forEachPasswordRecord(record, [&](QJsonObject &one) { return takePasswordText(profileFolder, one, refused); })) {
            it.value() = record;
            changed = true;
        }
    }
    if (!changed)
        return manifest;
    root.insert("Actions", actions);
    return QJsonDocument(root);
}

void PasswordSecrets::forget(const QString &profileFolder, const QJsonObject &record)
{
    QJsonObject copy = record;
    forEachPasswordRecord(copy, [&](QJsonObject &one) {
        const QString actionID = one.value("ActionID").toString();
        if (isPasswordAction(one.value("UUID").toString()) && !actionID.isEmpty())
            SecretStore::remove(SecretStore::actionAccount(profileFolder, actionID));
        return false;
    });
}

QString PasswordSecrets::read(const QString &profileFolder, const QString &actionID)
{
    if (actionID.isEmpty())
        return QString();
    return SecretStore::read(SecretStore::actionAccount(profileFolder, actionID)).value_or(QString());
}

QString PasswordSecrets::folderOfManifest(const QString &manifestPath)
{
    return QFileInfo(manifestPath).dir().dirName();
}
