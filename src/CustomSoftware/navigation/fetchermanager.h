#pragma once

#include "pictureentry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class AbstractFetcher;
class QThread;

// Runs the discovery fetch and then the tutorial fetch, each on a worker thread of its own that ends with its
// fetch, and tells the navigation pages on the GUI thread when each result is ready.
class FetcherManager : public QObject
{
    Q_OBJECT
public:
    // The one manager; its threads are stopped when the application object goes away.
    static std::shared_ptr<FetcherManager> instance();

    explicit FetcherManager(QObject *parent = nullptr);
    ~FetcherManager() override;

    // Starts a run, discovery first; ignored while a discovery fetch is running.
    void start(const QString &language);
    void startDiscovery(const QString &language);
    void startTutorial(const QString &language);

    // Results, read in reaction to the ready signals.
    const PictureEntryList &getDiscoveryData() const;
    const TutorialContent &getTutorialData() const;
    void clearDiscoveryData();
    void clearTutorialData();

    // Ends every running fetch and waits for its thread.
    void stopThreads();

signals:
    void discoveryReady();
    void tutorialReady();

private:
    // Moves the fetcher to a new thread that deletes it when the thread ends, and starts the thread.
    QThread *startWorkerThread(AbstractFetcher *fetcher);
    static void releaseInstance();

    static std::shared_ptr<FetcherManager> _instance;
    bool _isRunning = false;
    QList<QThread *> m_threads;
    PictureEntryList m_discoveryData;
    TutorialContent m_tutorialData;
};
