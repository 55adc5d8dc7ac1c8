/*
 * Points the process's home, XDG and temporary folders into one temporary root by setting
 * environment variables, which processes started later inherit. This has to happen before anything
 * reads those paths.
 */
#include "testenvironment.h"

#include "editionregistration.h"
#include "webengineloader.h"

#include <QDir>

#include <cstdlib>

// tempPath() is read before TMPDIR changes below, so the root lies in the temporary folder the
// process was started with.
TestEnvironment::TestEnvironment()
    : m_root(QDir::tempPath() + "/orvane-test-XXXXXX")
{
    const QString root = m_root.path();
    const struct
    {
        const char *variable;
        const char *folder;
    } folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    for (const auto &entry : folders) {
        const QString path = root + "/" + entry.folder;
        QDir().mkpath(path);
        ::setenv(entry.variable, QFile::encodeName(path).constData(), 1);
    }
    // The XDG rules want the runtime folder open to its owner only, and Qt checks its permissions.
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    registerEditionWithCatalogue();
    // A test program is not beside the web engine module: it is told where the build put it.
    WebEngineLoader::setSearchFolders({QStringLiteral(ORVANE_WEBENGINE_DIR)});
}

QString TestEnvironment::home() const
{
    return m_root.path() + "/home";
}

QString TestEnvironment::appData() const
{
    return home() + "/.local/share/Verrow/Orvane";
}

TestEnvironment &TestEnvironment::instance()
{
    // Built on the first call and destroyed at exit, which removes the folders.
    static TestEnvironment environment;
    return environment;
}
