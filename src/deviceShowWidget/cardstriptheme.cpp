/*
 * Applies a theme to a profile in two independent steps, one for the manifest and one for the
 * pictures. merge works on JSON in memory and lets a theme value replace the profile's only after
 * the name checks for that key pass. replaceImages works on disk and swaps folders by renaming, so
 * a failure along the way can be undone. Neither calls the other, and merge leaves saving its
 * result to the caller.
 */
#include "cardstriptheme.h"

#include "deviceshowwidgetlog.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QUuid>

namespace {
// These keys stay exactly as the profile has them, even when the theme carries its own.
const QStringList identityKeys{"DeviceModel", "DeviceSerialNumber", "Name", "DeviceUUID"};
const QStringList pictureKeys{"ThemeBackground", "ThemeBackgroundCover", "allMotionEffects"};

// A file name of the profile's Images folder: one component, not "." or "..", no separator.
bool isPlainName(const QString &name)
{
    // An empty name passes, as it means that no picture is set. "key.png" passes too, while
    // "a/key.png" is refused.
    return name.isEmpty()
           || (name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
               && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)));
}

// A value that is not an object is refused. "Current" may be missing or empty, but the entries of
// "Pages" must pass the folder-name check.
bool pagesArePlain(const QJsonValue &value)
{
    if (!value.isObject())
        return false;
    const QJsonObject pages = value.toObject();
    const QString current = pages.value(QLatin1String("Current")).toString();
    if (!current.isEmpty() && !ProfilePaths::isProfileFolderName(current))
        return false;
    for (const QJsonValue &page : pages.value(QLatin1String("Pages")).toArray()) {
        if (!ProfilePaths::isProfileFolderName(page.toString()))
            return false;
    }
    return true;
}

// Every state picture and background name of the actions (and their items) is plain.
bool statesArePlain(const QJsonArray &states)
{
    for (const QJsonValue &state : states) {
        const QJsonObject object = state.toObject();
        const QString image = object.value(QLatin1String("Image")).toString();
        // A picture embedded as a data: URI may contain slashes in its base64 text, so it is
        // exempt from the file-name rule.
        if (!image.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) && !isPlainName(image))
            return false;
        if (!isPlainName(object.value(QLatin1String("backGroundImage")).toString()))
            return false;
    }
    return true;
}

// Recurses through nested "Actions" arrays, so one bad name at any depth fails the whole action.
bool actionIsPlain(const QJsonObject &action)
{
    if (!statesArePlain(action.value(QLatin1String("States")).toArray()))
        return false;
    for (const QJsonValue &item : action.value(QLatin1String("Actions")).toArray()) {
        if (!actionIsPlain(item.toObject()))
            return false;
    }
    return true;
}

bool actionsArePlain(const QJsonValue &value)
{
    if (!value.isObject())
        return false;
    const QJsonObject actions = value.toObject();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (it.value().isObject() && !actionIsPlain(it.value().toObject()))
            return false;
    }
    return true;
}
}

// Works key by key at the top level, without merging inside values. If one item of one action
// names "../x.png", the whole "Actions" value is refused and the profile keeps its own actions.
// Keys that have no check are taken as they are.
QJsonObject CardStripTheme::merge(const QJsonObject &profile, const QJsonObject &theme, QStringList *refused)
{
    QJsonObject merged = profile;
    for (auto it = theme.begin(); it != theme.end(); ++it) {
        const QString key = it.key();
        if (identityKeys.contains(key))
            continue;
        bool plain = true;
        if (key == QLatin1String("Pages"))
            plain = pagesArePlain(it.value());
        else if (key == QLatin1String("Actions"))
            plain = actionsArePlain(it.value());
        else if (pictureKeys.contains(key))
            plain = isPlainName(it.value().toString());
        if (!plain) {
            qCWarning(lcDeviceShowWidget) << "Theme key refused:" << key;
            // Refused keys are appended, so a list that already has entries keeps them.
            if (refused)
                refused->append(key);
            continue;
        }
        merged.insert(key, it.value());
    }
    return merged;
}

bool CardStripTheme::replaceImages(const QString &themePath, const QString &profilePath)
{
    const QString source = QDir(themePath).filePath(QStringLiteral("Images"));
    // isDir follows links, so a link to a folder needs its own test.
    if (!QFileInfo(source).isDir() || QFileInfo(source).isSymLink()) {
        qCWarning(lcDeviceShowWidget) << "Theme without Images: the profile keeps its pictures" << themePath;
        return false;
    }
    const QString target = QDir(profilePath).filePath(QStringLiteral("Images"));
    // The copy lies beside Images in the profile folder, so putting it in place is a rename and
    // not another copy. The random suffix keeps it clear of leftover folders.
    const QString fresh = target + QStringLiteral(".theme-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!Utilities::copyDirectoryFiles(source, fresh, true)) {
        qCWarning(lcDeviceShowWidget) << "Theme pictures not copied: the profile keeps its pictures" << source;
        QDir(fresh).removeRecursively();
        return false;
    }
    const QString old = target + QStringLiteral(".old-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool hadImages = QFileInfo::exists(target);
    // The old folder is moved aside and not deleted, because the rename below needs the name free
    // and a failure there needs the old pictures back.
    if (hadImages && !QDir().rename(target, old)) {
        QDir(fresh).removeRecursively();
        return false;
    }
    if (!QDir().rename(fresh, target)) {
        if (hadImages)
            QDir().rename(old, target);
        QDir(fresh).removeRecursively();
        return false;
    }
    // The old pictures are deleted last, once the new folder stands under its final name.
    if (hadImages)
        QDir(old).removeRecursively();
    return true;
}
