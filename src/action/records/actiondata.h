#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One placed action, or one action described by a plugin manifest.
struct ActionData
{
    // The empty action: coordinates "-1,-1", SupportedInMultiActions, VisibleInActionsList and
    // UserTitleEnabled true, everything else empty, false or 0.
    ActionData();
    // An action description (manifest entry, drag or clipboard payload): every present key is read,
    // except "State", which stays 0.
    explicit ActionData(const QJsonObject &description);
    ActionData(int column, int row, const QString &ActionID, const QJsonArray &Actions, const QString &Icon,
               const QString &Name, const QString &PropertyInspectorPath, int State, const QJsonArray &States,
               const QJsonArray &Controllers, bool SupportedInMultiActions, bool OnlySupportedInMultiActions,
               const QString &Tooltip, const QString &UUID, bool DisableCaching, bool VisibleInActionsList,
               bool UserTitleEnabled);

    // Whether an action of this type keeps its "Actions" item list in the profile form.
    static bool isMultiActionFamily(const QString &uuid);
    // The plugin context of an action identifier: the identifier without its dashes.
    static QString contextOf(const QString &actionID) { return QString(actionID).remove(QLatin1Char('-')); }

    QString coordinates;
    QString ActionID;
    QJsonArray Actions;
    QString Icon;
    QString Name;
    QString PropertyInspectorPath;
    QJsonObject Settings;
    QJsonObject SoftwareSettings;
    int State = 0;
    QJsonArray States;
    QString Controller;
    QJsonArray Controllers;
    bool SupportedInMultiActions = true;
    bool OnlySupportedInMultiActions = false;
    QString Tooltip;
    QString UUID;
    bool DisableCaching = false;
    bool VisibleInActionsList = true;
    bool UserTitleEnabled = true;
    QString setTitleString;
    QString setImageString;
    // The titles the plugin's manifest gives the action's states, by state; read from the manifest
    // when the action is installed, never stored.
    QStringList ManifestTitles;
};
