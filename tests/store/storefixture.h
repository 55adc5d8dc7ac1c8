#pragma once

#include "httptestserver.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Store content as a server hands it out: archives made by zip as the test asks, served over the
// test run's TLS with byte ranges, every request recorded.
class StoreContentServer
{
public:
    // Listens for HTTPS and makes this process trust the run's certificate.
    bool start();
    HttpTestServer &server() { return m_server; }
    // Serves the bytes at the path ("/name").
    void serve(const QString &path, const QByteArray &content);
    QString url(const QString &path) const { return m_server.url(path); }
    // The paths asked for with GET, in order.
    QStringList gets() const;
    // Set to answer for paths nothing is served at; 404 otherwise.
    std::function<HttpTestServer::Response(const HttpTestServer::Request &)> fallback;

private:
    HttpTestServer m_server;
    QHash<QString, QByteArray> m_content;
};

namespace StoreFixture {
// An archive written by tests/tools/makezip.py with its specs; empty on failure.
QByteArray zipped(const QStringList &specs);
// A plugin folder archive holding one action of its own.
QByteArray pluginArchive(const QString &folder, const QString &actionUuid, const QString &actionName, int padding = 0);
}
