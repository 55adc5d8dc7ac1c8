#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The texts of password actions, kept in the secret store instead of profile manifests: one entry
// per profile folder and ActionID. Clear text found in a manifest moves to the store when the
// manifest is written; the entry goes when its action is removed.
class PasswordSecrets
{
public:
    static bool isPasswordAction(const QString &uuid);
    // The manifest without the texts of its password actions and items, each stored first; a text
    // the store refuses stays, and its ActionID is added to refused the first time it is refused.
    static QJsonDocument takeOutOfManifest(const QString &profileFolder, const QJsonDocument &manifest,
                                           QStringList *refused = nullptr);
    // Removes the entries of the password action of a record and of its items.
    static void forget(const QString &profileFolder, const QJsonObject &record);
    // The text of a password action; empty when the store has none.
    static QString read(const QString &profileFolder, const QString &actionID);
    // The profile folder a manifest path belongs to.
    static QString folderOfManifest(const QString &manifestPath);
};
