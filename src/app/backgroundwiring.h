#pragma once

#include <QObject>

#include <memory>

class BackgroundKeyTools;
class QWidget;
class ovFrostelProgress;

// The main window's share of the backgrounds: its sliding notice, which the background parts reach
// from any thread, the windows a key opens, and the background video library.
class BackgroundWiring : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundWiring(QWidget *window);
    ~BackgroundWiring() override;

    ovFrostelProgress *progress() const;
    // A new background video library, for browsing and deleting (no parent, mode 0).
    void showBackgroundLibraryWindow();

private:
    ovFrostelProgress *m_progress;
    std::unique_ptr<BackgroundKeyTools> m_keyTools;
};
