/*
 * Chains two fetches: discovery runs first, and its completion handler stores the result,
 * announces it and starts the tutorial fetch. Each fetcher lives on its own worker thread, while
 * the handlers and stored results belong to the manager's thread. The list of threads lets a
 * shutdown stop and wait for those still there.
 */
#include "fetchermanager.h"

#include "discoveryfetcher.h"
#include "tutorialfetcher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

std::shared_ptr<FetcherManager> FetcherManager::_instance;

std::shared_ptr<FetcherManager> FetcherManager::instance()
{
    if (!_instance) {
        _instance = std::make_shared<FetcherManager>();
        // Runs while the application object is still there, before the process tears down its statics.
        qAddPostRoutine(&FetcherManager::releaseInstance);
    }
    return _instance;
}

// Stops the threads explicitly, because another holder of the shared pointer would keep the
// destructor from running at the reset.
void FetcherManager::releaseInstance()
{
    if (_instance)
        _instance->stopThreads();
    _instance.reset();
}

FetcherManager::FetcherManager(QObject *parent) : QObject(parent) {}

FetcherManager::~FetcherManager()
{
    stopThreads();
}

void FetcherManager::start(const QString &language)
{
    if (_isRunning)
        return;
    _isRunning = true;
    startDiscovery(language);
}

void FetcherManager::startDiscovery(const QString &language)
{
    // Created without a parent, since Qt does not move an object that has one to another thread.
    auto *fetcher = new DiscoveryFetcher(language);
    const QPointer<DiscoveryFetcher> guard(fetcher);
    const QPointer<QThread> thread = startWorkerThread(fetcher);
    // With the manager as context and a queued connection, the handler runs on the manager's
    // thread, not on the worker that emits the signal.
    connect(
        fetcher, &AbstractFetcher::finished, this,
        [this, guard, thread, language] {
            // The result is copied before `quit()`, because the end of the thread deletes the
            // fetcher that owns it.
            if (guard)
                m_discoveryData = guard->getResult();
            if (thread)
                thread->quit();
            emit discoveryReady();
            startTutorial(language);
        },
        Qt::QueuedConnection);
    // Queued to the fetcher, so `start()` runs in the worker's event loop instead of on the
    // calling thread.
    QMetaObject::invokeMethod(fetcher, &AbstractFetcher::start, Qt::QueuedConnection);
}

void FetcherManager::startTutorial(const QString &language)
{
    auto *fetcher = new TutorialFetcher(language);
    const QPointer<TutorialFetcher> guard(fetcher);
    const QPointer<QThread> thread = startWorkerThread(fetcher);
    connect(
        fetcher, &AbstractFetcher::finished, this,
        [this, guard, thread] {
            if (guard)
                m_tutorialData = guard->getResult();
            if (thread)
                thread->quit();
            emit tutorialReady();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(fetcher, &AbstractFetcher::start, Qt::QueuedConnection);
    // Cleared once the tutorial fetch is queued, not when it is done, so `start()` accepts a new
    // run from here on.
    _isRunning = false;
}

QThread *FetcherManager::startWorkerThread(AbstractFetcher *fetcher)
{
    auto *thread = new QThread;
    fetcher->moveToThread(thread);
    // Deleted on its own thread as the thread ends, so its network objects go where they lived.
    connect(thread, &QThread::finished, fetcher, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, [this, thread] { m_threads.removeOne(thread); });
    m_threads.append(thread);
    thread->start(QThread::InheritPriority);
    return thread;
}

void FetcherManager::stopThreads()
{
    // The list is emptied first: each deletion below triggers the `destroyed` handler, which then
    // finds nothing to remove while the loop walks its own copy.
    const QList<QThread *> threads = std::exchange(m_threads, {});
    for (QThread *thread : threads) {
        // `quit()` only ends the event loop once the current handler returns, so `wait()` must
        // follow before the thread object may be deleted.
        thread->quit();
        thread->wait();
        delete thread;
    }
}

const PictureEntryList &FetcherManager::getDiscoveryData() const
{
    return m_discoveryData;
}

const TutorialContent &FetcherManager::getTutorialData() const
{
    return m_tutorialData;
}

void FetcherManager::clearDiscoveryData()
{
    m_discoveryData.clear();
}

void FetcherManager::clearTutorialData()
{
    m_tutorialData.clear();
}
