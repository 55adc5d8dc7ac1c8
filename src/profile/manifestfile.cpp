#include "manifestfile.h"

#include "profilelog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonParseError>
#include <QSaveFile>

namespace ManifestFile {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    const std::unique_ptr<QSaveFile> file = prepareBytes(path, bytes);
    return file && commit(*file);
}

std::unique_ptr<QSaveFile> prepareBytes(const QString &path, const QByteArray &bytes)
{
    auto file = std::make_unique<QSaveFile>(path);
    // Unbuffered, so a short write shows in the count written.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCCritical(lcProfile) << "cannot open the file:" << path << "error:" << file->errorString();
        return nullptr;
    }
    const qint64 written = file->write(bytes);
    if (written != bytes.size()) {
        qCCritical(lcProfile) << "writing the profile file failed:" << path << "expected:" << bytes.size() << "written:" << written
                    << "error:" << file->errorString();
        file->cancelWriting();
        return nullptr;
    }
    return file;
}

bool commit(QSaveFile &file)
{
    if (!file.commit()) {
        qCCritical(lcProfile) << "saving the profile file failed:" << file.fileName() << "error:" << file.errorString();
        return false;
    }
    return true;
}

bool writeDocument(const QString &path, const QJsonDocument &document)
{
    return writeBytes(path, document.toJson(QJsonDocument::Indented));
}

bool readBytes(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcProfile) << "cannot open the file:" << path;
        return false;
    }
    bytes = file.readAll();
    return true;
}

QJsonObject validObject(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.object();
}

bool isValid(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return !validObject(file.readAll()).isEmpty();
}

bool readPlainBytes(const QString &manifestPath, QByteArray &bytes)
{
    const QFileInfo info(manifestPath);
    if (info.fileName() != QLatin1String("manifest.json")
        || QFile::exists(QDir::toNativeSeparators(info.absolutePath() + "/manifest.loadingPackage")))
        return false;
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

QJsonObject validPlainObject(const QString &manifestPath)
{
    QByteArray bytes;
    if (!readPlainBytes(manifestPath, bytes))
        return {};
    return validObject(bytes);
}

bool holdsOlderTitleKeys(const QJsonObject &actions)
{
    // Read without copying, since nearly every manifest holds none.
    for (const QJsonValue &record : actions) {
        const QJsonArray states = record.toObject().value(QLatin1String("States")).toArray();
        for (const QJsonValue &state : states) {
            const QJsonObject object = state.toObject();
            for (const QLatin1String &key : olderTitleKeys) {
                if (object.contains(key))
                    return true;
            }
        }
    }
    return false;
}

bool isReadyToUse(const QJsonObject &manifest)
{
    const QJsonValue actions = manifest.value(QLatin1String("Actions"));
    return actions.isObject() && !holdsOlderTitleKeys(actions.toObject());
}

QString moveAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString aside = path + ".corrupt-" + stamp;
    for (int n = 1; QFile::exists(aside); ++n)
        aside = path + ".corrupt-" + stamp + "-" + QString::number(n);
    if (!QFile::rename(path, aside)) {
        qCCritical(lcProfile) << "cannot move the damaged profile file away:" << path;
        return {};
    }
    qCWarning(lcProfile) << "the damaged profile file was moved to:" << aside;
    return aside;
}
}
