#pragma once

#include <QWebEngineUrlSchemeHandler>

#include <functional>

class QWebEngineProfile;

// Serves the plugin folder scheme: the regular files of the folder an origin id stands for, to that
// folder's own pages only.
class PluginFolderSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using FolderOf = std::function<QString(const QString &originId)>;

    // Makes the scheme known to the engine; before the engine's first profile or page.
    static void registerScheme(const QByteArray &name);
    // Serves the scheme in the profile's pages; once per profile.
    static void installOn(QWebEngineProfile *profile, const QByteArray &name, const FolderOf &folderOf);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    PluginFolderSchemeHandler(const QByteArray &name, const FolderOf &folderOf, QObject *parent);

    QByteArray m_name;
    FolderOf m_folderOf;
};
