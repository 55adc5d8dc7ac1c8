#include "notificationcache.h"

#include "asidecopy.h"
#include "downloadlog.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
// The whole file's object; state tells why there is none.
QJsonObject readObject(const QString &path, NotificationCache::State *state)
{
    QFile file(path);
    if (!file.exists()) {
        *state = NotificationCache::State::Missing;
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *state = NotificationCache::State::Unreadable;
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    file.close();
    *state = document.isObject() ? NotificationCache::State::Read : NotificationCache::State::Unparsable;
    return document.object();
}
}

NotificationCache::NotificationCache(const QString &path)
    : m_path(path)
{
}

QString NotificationCache::defaultPath()
{
    return QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/data/application_cache.json");
}

QString NotificationCache::path() const
{
    return m_path;
}

NotificationCache::Content NotificationCache::read() const
{
    Content content;
    const QJsonObject object = readObject(m_path, &content.state);
    content.notifications = object.value(QStringLiteral("notifications")).toArray();
    return content;
}

bool NotificationCache::write(const QJsonArray &notifications) const
{
    State state = State::Missing;
    QJsonObject object = readObject(m_path, &state);
    if (state == State::Unreadable) {
        qCWarning(lcDownload) << "The notification cache does not open; it is left as it is:" << m_path;
        return false;
    }
    if (state == State::Unparsable && !setAside())
        return false;
    QJsonArray kept = notifications;
    while (kept.size() > maximumNotices)
        kept.removeFirst();
    object.insert(QStringLiteral("notifications"), kept);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 || !file.commit()) {
        qCWarning(lcDownload) << "Could not write the notification cache" << m_path << file.errorString();
        return false;
    }
    return true;
}

// The unparsable file is copied to the first free "<name>.unreadable[.N]" beside it.
bool NotificationCache::setAside() const
{
    const QString aside = AsideCopy::make(m_path);
    if (aside.isEmpty()) {
        qCWarning(lcDownload) << "Could not set the unparsable notification cache aside; it is left as it is:" << m_path;
        return false;
    }
    qCWarning(lcDownload) << "The notification cache did not parse; it was set aside as" << aside;
    return true;
}
