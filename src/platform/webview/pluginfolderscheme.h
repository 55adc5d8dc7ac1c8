#pragma once

#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// Serves the files of plugin folders to web pages, each folder as an origin of its own
// ("orvane-plugin://<id>/<path>"): a page reads the regular files of its own folder and keeps its own
// storage, and neither local files nor another folder's files are within its reach.
class PluginFolderScheme : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    static QByteArray schemeName();
    // Makes the scheme known to the engine; before the engine's first profile or view.
    static void registerScheme();
    // The address of the file at path inside folder, served from the folder's own origin; empty when
    // the file is not inside the folder.
    static QString url(const QString &folder, const QString &path);
    // Serves the scheme in the profile's pages; once per profile.
    static void installOn(QWebEngineProfile *profile);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    explicit PluginFolderScheme(QObject *parent);
};
