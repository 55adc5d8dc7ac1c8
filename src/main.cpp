#include "browserconfiguration.h"
#include "editionregistration.h"
#include "languageutilities.h"
#include "logfilehandler.h"
#include "orvane.h"
#include "ovapplication.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "qcefconfig.h"
#include "qcefcontext.h"
#include "quitsignalwatcher.h"
#include "splashscreenlauncher.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QLocale>
#include <QSysInfo>
#include <QThread>

int main(int argc, char *argv[])
{
    OVCoreConfiguration::setBuildEdition(QStringLiteral(ORVANE_EDITION));
    registerEditionWithCatalogue();

    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    // Dump folder: created before anything logs, which also creates the data folder.
    const QString dumpPath = QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/dumps");
    QDir().mkpath(dumpPath);

    LogFileHandler::setLogFileName(QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss"));
    qInstallMessageHandler(outputMessage);

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    OVApplication application(argc, argv);
    const bool runInBackground = QCoreApplication::arguments().contains(QStringLiteral("--RunInBackground"));

    const int instanceResult = application.initLocalServer(QStringLiteral("@Calvex_Orvane_LocalServer_Name_"));
    if (instanceResult != 0)
        return instanceResult;

    QCefConfig browserConfig;
    fillBrowserConfiguration(browserConfig);
    QPointer<QCefContext> browserContext = new QCefContext(&application, argc, argv, &browserConfig);

    qInfo() << QStringLiteral("6.4.3");
    qInfo() << Utilities::getSysInfo();
    qInfo() << QSysInfo::kernelVersion();
    qInfo() << QLocale::languageToString(QLocale::system().language());
    qInfo() << Utilities::getSoftwareVersion();

    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    LanguageUtilities::instance()->initLanguage(edition);
    QObject::connect(&application, &QObject::destroyed, [] { delete LanguageUtilities::instancePointer; });
    LanguageUtilities::instance()->setLanguageString(Utilities::getLanguageString(edition));

    SplashScreenLauncher splashScreen;
    if (!runInBackground)
        splashScreen.start(edition);

    if (const int pause = OVCoreConfiguration::getStartupPause())
        QThread::msleep(pause);

    int result = 0;
    {
        Orvane window;
        application.installEventFilter(&window);
        window.setGlobalCefContext(browserContext.data());
        QObject::connect(&application, &OVApplication::receivedMessage, &window,
                         [&window](const QByteArray &message) { window.restoreWindow(QString::fromUtf8(message)); });
        QGuiApplication::setQuitOnLastWindowClosed(false);

        splashScreen.close();

        QuitSignalWatcher quitWatcher;
        QObject::connect(&quitWatcher, &QuitSignalWatcher::quitRequested, &window, &Orvane::quitApp);

        if (runInBackground)
            window.setWindowOpacity(0.0);
        window.show();
        window.runInBackground(QCoreApplication::arguments());

        qInfo("Run a.exec().");
        result = application.exec();
        OVDevice::exitLibrary();
    }
    return result;
}
