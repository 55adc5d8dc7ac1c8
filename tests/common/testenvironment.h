#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// Gives a test process its own HOME, XDG folders and temporary folder, so nothing touches the
// user's data, and the build's web engine module; made before the application object, removed
// when the process ends.
class TestEnvironment
{
public:
    TestEnvironment();

    QString home() const;
    // <AppData> for organisation "Verrow" and application "Orvane" under this HOME.
    QString appData() const;

    static TestEnvironment &instance();

private:
    QTemporaryDir m_root;
};

// Like QTEST_MAIN, with the temporary environment and the program's names set first, and the shared
// OpenGL contexts a web engine loaded later needs, as the program sets them.
#define ORVANE_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                       \
    {                                                                                                      \
        TestEnvironment::instance();                                                                       \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                        \
        QApplication app(argc, argv);                                                                      \
        QCoreApplication::setOrganizationName("Verrow");                                                   \
        QCoreApplication::setApplicationName("Orvane");                                                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                           \
        TestObject tc;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                              \
    }
