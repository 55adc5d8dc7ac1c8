#pragma once

#include "backgroundlibrarywindow.h"
#include "interactivepluginactionbackgrounddata.h"

#include <QList>

// The background library of the magnetic-key models: dynamic backgrounds (the background videos)
// and interactive ones, the actions of installed plugins that draw the background themselves. Apply
// hands on the choice: (path, 0, none) for a video, (icon, 1, the action) for an interactive one;
// Delete removes a user's video or uninstalls a user's plugin after a question.
class OVBackgroundLibraryKivvel : public BackgroundLibraryWindow
{
    Q_OBJECT
public:
    explicit OVBackgroundLibraryKivvel(QWidget *parent = nullptr, int mode = 0);

    void initLocalIconsWidget();
    void initCustomIconsWidget();
    void loadBackgroundVideo(const QString &fileName, const QString &folderPath);
    void initInteractivePlugin();
    void rearrangeInteractiveLabels();
    QList<QLabel *> getAllLabel() const;
    void uninstallThisIconLibraryTriggered(QLabel *thumbnail);
    QList<QLabel *> interactiveThumbnails() const;
    QWidget *dynamicHeader() const;
    QWidget *interactiveHeader() const;

    // Every interactive-background action of the plugins loaded, in their order; a plugin loaded
    // again replaces its entries. Filled from a plugin's manifest when it says "InteractiveBackground".
    static QList<InteractivePluginActionBackgroundData> InteractivePluginActionList;
    static void addInteractivePluginActionBackgroundData(const QJsonObject &manifest, const QString &pluginDirectory,
                                                         const QString &pluginFolderName);

signals:
    void sigSelectVideoPath(const QString &videoPath, int mode, const InteractivePluginActionBackgroundData &interactiveAction);

protected:
    QList<QLabel *> selectableThumbnails() const override;
    bool thumbnailDeletable(QLabel *label) const override;
    void onApply() override;
    void onDelete() override;

private:
    // The plugin's folder when it lies directly in the user's plugins folder; empty otherwise.
    static QString ownPluginFolder(const InteractivePluginActionBackgroundData &entry);

    Section m_dynamic;
    Section m_interactive;
    QList<QLabel *> m_interactiveThumbnails;
};
