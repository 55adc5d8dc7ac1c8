/*
 * Names the folders and files the program uses, from two bases: the user's data folder and the
 * program's own folders, some of which an environment variable can replace. Paths in the data
 * folder go through appData, which asks a memo shared by all threads. Outside a Moment each call
 * compares what the folder depends on; inside one, only the thread's first call does. The
 * functions only build paths and create nothing.
 */
#include "datafolders.h"

#include "programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <atomic>

namespace {
// The data folder, worked out again only when what it follows changes: the two environment
// variables, the program's names and the test mode. Paths are asked on every key press.
class AppDataMemo
{
public:
    // The inputs are read on every call, which is cheaper than working the location out; only a
    // difference leads to QStandardPaths. The lock covers comparison and update, so no thread sees
    // a new path with old inputs.
    QString path()
    {
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray home = qgetenv("HOME");
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        const bool testMode = QStandardPaths::isTestModeEnabled();
        QMutexLocker locker(&m_mutex);
        if (!m_valid || dataHome != m_dataHome || home != m_home || organization != m_organization
            || application != m_application || testMode != m_testMode) {
            const QString path = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
            // The first result leaves the generation at 0, and so does a changed input that gives
            // the same folder. Only a move, such as from /a to /b, raises it, which lets a holder
            // of derived data compare numbers instead of paths.
            if (m_valid && path != m_path)
                m_generation.fetch_add(1, std::memory_order_release);
            m_path = path;
            m_dataHome = dataHome;
            m_home = home;
            m_organization = organization;
            m_application = application;
            m_testMode = testMode;
            m_valid = true;
        }
        return m_path;
    }

    // The folder of the last path(), without looking at what it follows.
    QString lastPath()
    {
        // Empty until path() has run once, so appData calls this only after a path() in the same
        // moment.
        QMutexLocker locker(&m_mutex);
        return m_path;
    }

    // Read without the mutex, and without looking at the inputs: a change shows here only after
    // some path() call has noticed it.
    quint64 generation() const { return m_generation.load(std::memory_order_acquire); }

private:
    QMutex m_mutex;
    bool m_valid = false;
    QByteArray m_dataHome;
    QByteArray m_home;
    QString m_organization;
    QString m_application;
    bool m_testMode = false;
    QString m_path;
    std::atomic<quint64> m_generation{0};
};

// The moments open on this thread, and whether the outermost one has worked the folder out.
thread_local int momentDepth = 0;
thread_local bool knownInMoment = false;

QString appDataFolder(const QString &name)
{
    return DataFolders::appData() + "/" + name;
}

AppDataMemo &appDataMemo()
{
    // Never destroyed: log lines written while the program's statics go still ask for it.
    static AppDataMemo *const memo = new AppDataMemo;
    return *memo;
}
}

QString DataFolders::appData()
{
    AppDataMemo *const memo = &appDataMemo();
    // With no moment open, a changed variable or name is seen by the very next call.
    if (momentDepth == 0)
        return memo->path();
    // The memo is shared, so this can be a folder that another thread's path() has renewed since.
    if (knownInMoment)
        return memo->lastPath();
    knownInMoment = true;
    return memo->path();
}

quint64 DataFolders::generation() { return appDataMemo().generation(); }

DataFolders::Moment::Moment()
{
    // Only the outermost moment clears the flag: going from depth 0 to 1 forces a fresh check,
    // going from 1 to 2 keeps the folder already known.
    if (momentDepth++ == 0)
        knownInMoment = false;
}

// The depth belongs to the thread, so a moment must end on the thread that began it. The flag may
// stay set, as it is not looked at while the depth is 0.
DataFolders::Moment::~Moment() { --momentDepth; }

QString DataFolders::config() { return appDataFolder("config"); }
QString DataFolders::plugins() { return appDataFolder("plugins"); }
QString DataFolders::icons() { return appDataFolder("icons"); }
QString DataFolders::profiles() { return appDataFolder("profiles"); }
QString DataFolders::audio() { return appDataFolder("audio"); }
QString DataFolders::images() { return appDataFolder("images"); }
QString DataFolders::applicationIcons() { return images() + "/appsImage"; }
QString DataFolders::storeCache() { return appDataFolder("storecache"); }
QString DataFolders::cache() { return appDataFolder("cache"); }
QString DataFolders::update() { return appDataFolder("update"); }
QString DataFolders::numberKeypad() { return appDataFolder("keypad"); }
QString DataFolders::motionGraph() { return appDataFolder("motionGraphLib"); }

QString DataFolders::configFile()
{
    // Despite its ending, ConfigFile reads and writes this file in INI format.
    return QDir::toNativeSeparators(config() + "/" + "OrvaneConfig.plist");
}

QString DataFolders::defaultProfilesRoot()
{
    // An empty variable counts as unset. Both results end in a separator, so a file name can be
    // appended directly; the keyboard, plugin and test paths below add none.
    const QString overridden = qEnvironmentVariable("ORVANE_DEFAULT_PROFILES");
    if (!overridden.isEmpty())
        return QDir::toNativeSeparators(overridden + "/");
    return QDir::toNativeSeparators(ProgramFolders::data() + "/" + "defaultData" + "/" + "defaultProfiles" + "/");
}

QString DataFolders::defaultData()
{
    return QDir::toNativeSeparators(ProgramFolders::data() + "/defaultData/");
}

QString DataFolders::keyboardWebBundle()
{
    const QString overridden = qEnvironmentVariable("ORVANE_KEYBOARD_WEB");
    if (!overridden.isEmpty())
        return QDir::toNativeSeparators(overridden);
    return QDir::toNativeSeparators(ProgramFolders::data() + "/keyboardWeb");
}

QString DataFolders::builtInPlugins()
{
    return QDir::toNativeSeparators(ProgramFolders::data() + "/plugins");
}

QString DataFolders::testProfilesRoot()
{
    const QString overridden = qEnvironmentVariable("ORVANE_TEST_PROFILES");
    if (!overridden.isEmpty())
        return QDir::toNativeSeparators(overridden);
    return QDir::toNativeSeparators(ProgramFolders::beside() + "/" + "TestProfiles");
}
