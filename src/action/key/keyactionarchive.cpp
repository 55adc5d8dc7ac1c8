/*
 * Lays out one action as a folder tree under OVAction, then has the profile manager pack that tree
 * and waits for its finished signal. A folder that cannot be created ends the work with an empty
 * path, while an unopened manifest or a refused child profile is only logged and the packing goes
 * on. The tree is left in the caller's folder, beside the archive.
 */
#include "keyactionarchive.h"

#include "actiondata.h"
#include "actionkeylog.h"
#include "keypicturefiles.h"
#include "ovprofilemanager.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace {
// Packing a large child profile may take a while; a hung archive tool must not hold the drag forever.
constexpr int packTimeoutMs = 60000;

QString quoted(const QString &text)
{
    return QStringLiteral(" \"%1\"").arg(text);
}

// Waits in a local event loop, so the calling thread keeps handling events meanwhile. The loop is
// also the connection's context object: when it is destroyed on return the connection goes with
// it, and the lambda's references to locals cannot be used afterwards.
bool packFolder(const QString &source, const QString &target)
{
    OVProfileManager *store = OVProfileManager::instance();
    QEventLoop loop;
    bool packed = false;
    QObject::connect(store, &OVProfileManager::sigExportProfileFinished, &loop,
                     [&](const QString &finished, bool succeeded) {
                         // The store emits this signal for other exports as well; only the one for
                         // our target may end the wait.
                         if (finished != target)
                             return;
                         packed = succeeded;
                         loop.quit();
                     });
    if (!store->exportProfile(source, target))
        return false;
    QTimer::singleShot(packTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // After a timeout packed is still false, so a half-written archive is not reported as done.
    return packed && QFileInfo(target).isFile();
}
}

// Separators and control characters become underscores first, then leading dots go: "../a" turns
// into ".._a" and ends as "_a".
QString KeyActionArchive::fileNameOf(const QString &name)
{
    QString safe;
    for (const QChar c : name)
        safe.append(c == '/' || c == '\\' || c.category() == QChar::Other_Control ? QChar('_') : c);
    // No hidden file, and never "." or "..".
    while (safe.startsWith('.'))
        safe.remove(0, 1);
    // A name such as "..." is empty by now and falls back to "Action".
    safe = safe.trimmed().left(100);
    return safe.isEmpty() ? QStringLiteral("Action") : safe;
}

QString KeyActionArchive::pack(const ActionData &action, const QString &profilePath, const QString &mainProfilePath,
                               const QString &folder, const QDateTime &stamp)
{
    const QString root = folder + "/OVAction";
    if (!QDir().mkpath(root)) {
        qCCritical(lcActionKey).noquote() << "cannot create the tempPath folder:" + quoted(root);
        return QString();
    }
    QFile manifest(QDir::toNativeSeparators(root + "/manifest.json"));
    if (manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
        manifest.write(QJsonDocument(Utilities::getActionDataObject(action)).toJson(QJsonDocument::Indented));
    else
        qCWarning(lcActionKey).noquote() << "cannot create the JSON file:" + quoted(manifest.errorString());
    // Closing writes out the buffered JSON before the packing reads the folder.
    manifest.close();
    const QString images = root + "/Images";
    if (!QDir().mkpath(images)) {
        qCCritical(lcActionKey).noquote() << "cannot create the images folder:" + quoted(images);
        return QString();
    }
    for (const QJsonValue &state : action.States) {
        const QString name = state.toObject().value("Image").toString();
        const QString source = KeyPictureFiles::fileInside(profilePath + "/Images", name);
        // A state whose picture does not resolve to an existing file is skipped, so the archive
        // can hold fewer pictures than the manifest has states.
        if (!source.isEmpty() && QFileInfo(source).isFile())
            Utilities::copyFileToPath(source, images + "/" + name, true);
    }
    if (action.UUID == QLatin1String("com.verrow.orvane.profile.openchild")) {
        const QString profiles = root + "/profiles";
        if (!QDir().mkpath(profiles)) {
            qCCritical(lcActionKey).noquote() << "cannot create the images folder:" + quoted(profiles);
            return QString();
        }
        // Only a child profile folder of the key's own main profile goes into the archive.
        const QString child = action.Settings.value("ProfileUUID").toString();
        const QString childPath = ProfilePaths::childFolderPath(mainProfilePath, child);
        if (ProfilePaths::isProfileFolderName(child) && ProfilePaths::isInside(mainProfilePath + "/profiles", childPath))
            Utilities::copyDirectoryFiles(childPath, profiles + "/" + child, true);
        else
            qCWarning(lcActionKey).noquote() << "child profile left out of the action archive:" + quoted(child);
    }
    // The target lies next to root, not inside it, so the archive is not part of its own input.
    const QString target = QDir::toNativeSeparators(folder + "/" + fileNameOf(action.Name) + "_"
                                                    + stamp.toString(QStringLiteral("yyyyMMddhhmmss")) + ".OVAction");
    return packFolder(root, target) ? target : QString();
}
