#pragma once

#include <QAtomicInt>
#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// One fetch of one content list: the list as JSON, compared with the cached copy, every entry whose picture is
// available recorded, the missing pictures downloaded; `finished()` once every entry is done.
class AbstractFetcher : public QObject
{
    Q_OBJECT
public:
    explicit AbstractFetcher(const QString &language, QObject *parent = nullptr);

    // Runs on the fetcher's own thread.
    void start();

    virtual QString requestUrl() const = 0;
    virtual QString subDirectory() const = 0;
    virtual void recordImageInfo(const QImage &image, const QString &link, const QJsonObject &entry) = 0;

    static bool ensureFolderExists(const QString &path);
    static QString buildPath(const QString &folder, const QString &subFolder, const QString &fileName);
    // True when the data file holds exactly these bytes, they form a JSON object and every picture is cached.
    static bool isJsonUnchanged(const QByteArray &bytes, const QString &dataFilePath);
    static bool saveJsonToFile(const QByteArray &bytes, const QString &path);

signals:
    void finished();
    void updated();

protected:
    QString language() const;
    // A text field of an entry, trimmed; empty when missing or not a text.
    static QString entryText(const QJsonObject &entry, const QString &key);

    // Guards the subclass's result.
    mutable QRecursiveMutex m_mutex;

private:
    void fetchJson(const QString &address);
    void handleJsonReply(QNetworkReply *reply);
    void parseJsonAndRecordItems(const QJsonDocument &document);
    bool handleSingleImageItem(const QJsonObject &entry);
    void handlePictureReply(QNetworkReply *reply, const QString &pictureUrl, const QString &filePath,
                            const QString &link, const QJsonObject &entry);
    void completePicture(const QImage &image, const QString &link, const QJsonObject &entry);
    QString folderPath() const;

    QString m_language;
    QNetworkAccessManager *m_network = nullptr;
    QAtomicInt m_pending;
    QString m_cacheRoot;
};
