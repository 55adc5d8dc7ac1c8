#include "abstractfetcher.h"

#include "boundedreply.h"
#include "imagebuildertask.h"
#include "navigationcache.h"
#include "navigationlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QUrl>

namespace {
// A stalled service must not keep a fetch thread for ever.
constexpr int transferTimeoutMs = 30000;

QNetworkRequest plainRequest(const QString &address)
{
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(transferTimeoutMs);
    return request;
}

QNetworkReply *boundedGet(QNetworkAccessManager *network, const QString &address, BoundedReply::Kind kind)
{
    QNetworkReply *reply = network->get(plainRequest(address));
    BoundedReply::bound(reply, kind);
    return reply;
}

// The answer's bytes; a failed request, or one past its kind's limit, yields none.
QByteArray takeBody(QNetworkReply *reply)
{
    reply->deleteLater();
    QString refusal;
    const QByteArray body = BoundedReply::body(reply, &refusal);
    if (!refusal.isEmpty())
        qCWarning(lcNavigation).noquote() << "Navigation:" << refusal;
    if (reply->error() != QNetworkReply::NoError || !refusal.isEmpty())
        return {};
    return body;
}

QJsonArray dataArray(const QJsonDocument &document)
{
    return document.object().value(QStringLiteral("data")).toArray();
}
}

AbstractFetcher::AbstractFetcher(const QString &language, QObject *parent)
    : QObject(parent), m_language(language), m_cacheRoot(NavigationCache::rootPath())
{
}

QString AbstractFetcher::language() const
{
    return m_language;
}

QString AbstractFetcher::entryText(const QJsonObject &entry, const QString &key)
{
    return entry.value(key).toString().trimmed();
}

QString AbstractFetcher::folderPath() const
{
    return m_cacheRoot + subDirectory();
}

void AbstractFetcher::start()
{
    m_network = new QNetworkAccessManager(this);
    m_network->setProxy(QNetworkProxy::NoProxy);
    ensureFolderExists(m_cacheRoot);
    ensureFolderExists(folderPath());
    fetchJson(requestUrl());
}

bool AbstractFetcher::ensureFolderExists(const QString &path)
{
    return QDir().mkpath(path);
}

QString AbstractFetcher::buildPath(const QString &folder, const QString &subFolder, const QString &fileName)
{
    return QDir(QDir(folder).filePath(subFolder)).filePath(fileName);
}

void AbstractFetcher::fetchJson(const QString &address)
{
    QNetworkReply *reply = boundedGet(m_network, address, BoundedReply::Kind::Information);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleJsonReply(reply); });
}

void AbstractFetcher::handleJsonReply(QNetworkReply *reply)
{
    const QByteArray bytes = takeBody(reply);
    const QString dataFile = buildPath(m_cacheRoot, subDirectory(), NavigationCache::dataFileName());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        emit finished();
        return;
    }
    if (isJsonUnchanged(bytes, dataFile)) {
        parseJsonAndRecordItems(document);
        emit finished();
        return;
    }
    saveJsonToFile(bytes, dataFile);
    emit updated();
    m_pending.storeRelaxed(0);
    for (const QJsonValue &element : dataArray(document)) {
        if (handleSingleImageItem(element.toObject()))
            m_pending.ref();
    }
    if (m_pending.loadRelaxed() == 0)
        emit finished();
}

bool AbstractFetcher::isJsonUnchanged(const QByteArray &bytes, const QString &dataFilePath)
{
    QFile file(dataFilePath);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QDir folder = QFileInfo(dataFilePath).absoluteDir();
    for (const QJsonValue &element : dataArray(document)) {
        const QString picture = entryText(element.toObject(), QStringLiteral("picture"));
        if (!picture.isEmpty() && !QFileInfo::exists(folder.filePath(NavigationCache::pictureFileName(picture))))
            return false;
    }
    return true;
}

void AbstractFetcher::parseJsonAndRecordItems(const QJsonDocument &document)
{
    for (const QJsonValue &element : dataArray(document)) {
        const QJsonObject entry = element.toObject();
        const QString picture = entryText(entry, QStringLiteral("picture"));
        if (picture.isEmpty())
            continue;
        const QImage image(buildPath(m_cacheRoot, subDirectory(), NavigationCache::pictureFileName(picture)));
        if (!image.isNull())
            recordImageInfo(image, entryText(entry, QStringLiteral("link")), entry);
    }
}

bool AbstractFetcher::saveJsonToFile(const QByteArray &bytes, const QString &path)
{
    return NavigationCache::writeFile(path, bytes);
}

bool AbstractFetcher::handleSingleImageItem(const QJsonObject &entry)
{
    const QString picture = entryText(entry, QStringLiteral("picture"));
    if (picture.isEmpty())
        return false;
    const QString filePath = buildPath(m_cacheRoot, subDirectory(), NavigationCache::pictureFileName(picture));
    const QString link = entryText(entry, QStringLiteral("link"));
    if (QFileInfo::exists(filePath)) {
        const QImage image(filePath);
        if (!image.isNull())
            recordImageInfo(image, link, entry);
        return false;
    }
    QNetworkReply *reply = boundedGet(m_network, picture, BoundedReply::Kind::Picture);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, picture, filePath, link, entry] { handlePictureReply(reply, picture, filePath, link, entry); });
    return true;
}

void AbstractFetcher::handlePictureReply(QNetworkReply *reply, const QString &pictureUrl, const QString &filePath,
                                         const QString &link, const QJsonObject &entry)
{
    auto *task = new ImageBuilderTask(pictureUrl, link, filePath, takeBody(reply));
    connect(
        task, &ImageBuilderTask::imageReady, this,
        [this, entry](const QImage &image, const QString &builtLink, const QString &) {
            completePicture(image, builtLink, entry);
        },
        Qt::QueuedConnection);
    QThreadPool::globalInstance()->start(task);
}

void AbstractFetcher::completePicture(const QImage &image, const QString &link, const QJsonObject &entry)
{
    recordImageInfo(image, link, entry);
    if (!m_pending.deref())
        emit finished();
}
