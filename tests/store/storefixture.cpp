/*
 * Gives store tests a TLS server with content held in memory, and builds the zip archives it can
 * hand out. A request is answered from the content registered by serve(), then by the fallback if
 * one is set, and otherwise with 404. The archive functions run a Python script and return the
 * bytes, which are empty on failure.
 */
#include "storefixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

bool StoreContentServer::start()
{
    if (!m_server.listenTls() || !HttpTestServer::trustTestCertificate())
        return false;
    // The handler captures this object, which must therefore outlive the server's use of it.
    m_server.setHandler([this](const HttpTestServer::Request &request) {
        const QString path = QString::fromUtf8(request.path);
        if (m_content.contains(path))
            return HttpTestServer::fileResponse(request, m_content.value(path));
        if (fallback)
            return fallback(request);
        HttpTestServer::Response missing;
        missing.status = 404;
        return missing;
    });
    return true;
}

// Serving a path again replaces its content.
void StoreContentServer::serve(const QString &path, const QByteArray &content)
{
    m_content.insert(path, content);
}

QStringList StoreContentServer::gets() const
{
    QStringList paths;
    for (const HttpTestServer::Request &request : m_server.requests()) {
        if (request.method == "GET")
            paths.append(QString::fromUtf8(request.path));
    }
    return paths;
}

QByteArray StoreFixture::zipped(const QStringList &specs)
{
    QTemporaryDir folder;
    const QString archive = folder.filePath("made.zip");
    QProcess python;
    python.start("python3", QStringList{QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/makezip.py"), archive} + specs);
    // Also covers a Python that cannot be started or takes over 20 seconds.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {};
    QFile file(archive);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray StoreFixture::pluginArchive(const QString &folder, const QString &actionUuid, const QString &actionName,
                                       int padding)
{
    // No code: the plugin is listed, nothing is started.
    const QJsonObject action{{"UUID", actionUuid}, {"Name", actionName}, {"Icon", "icon"}, {"States", QJsonArray{QJsonObject{}}}};
    const QJsonObject manifest{{"Name", actionName}, {"Author", "Store test"}, {"Version", "1.0.0"},
                               {"Actions", QJsonArray{action}}};
    // Each spec names its kind, path and content: "f:" is followed by text, "b:" by a size.
    QStringList specs{"f:" + folder + "/manifest.json="
                      + QString::fromUtf8(QJsonDocument(manifest).toJson(QJsonDocument::Compact))};
    if (padding > 0)
        specs.append("b:" + folder + "/padding.bin=" + QString::number(padding));
    return zipped(specs);
}
