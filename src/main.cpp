#include "applog.h"
#include "browserconfiguration.h"
#include "crashhandler.h"
#include "crashreportuploader.h"
#include "custommessagebox.h"
#include "displayconnection.h"
#include "editionregistration.h"
#include "fontfamilyselectbutton.h"
#include "keyboardwebbundle.h"
#include "builtinfonttable.h"
#include "languageutilities.h"
#include "leftoversweep.h"
#include "logfilehandler.h"
#include "logsettings.h"
#include "openfilelimit.h"
#include "orvane.h"
#include "ovapplication.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovuserinfoanddeviceinfoupload.h"
#include "qcefconfig.h"
#include "qcefcontext.h"
#include "quitsignalwatcher.h"
#include "recordingsession.h"
#include "splashscreenlauncher.h"
#include "tabletranslator.h"
#ifdef ORVANE_TEST_HOOKS
#include "testanswers.h"
#endif
#include "updatekey.h"
#include "updater.h"
#include "urlhandover.h"
#include "utilities.h"
#include "webengineloader.h"
#include "windowtitleroom.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QPointer>
#include <QLocale>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

#include <cstdio>

namespace {
// Exit status when no window can be shown (1 and 2 are the single-instance results).
constexpr int noDisplayExitCode = 3;
}

int main(int argc, char *argv[])
{
    OVCoreConfiguration::setBuildEdition(QStringLiteral(ORVANE_EDITION));
    registerEditionWithCatalogue();

    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    // Dump folder: created before anything logs, which also creates the data folder.
    const QString dumpPath = QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/dumps");
    QDir().mkpath(dumpPath);

    const QString logStamp = QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss");
    LogFileHandler::setLogFileName(logStamp);
    qInstallMessageHandler(outputMessage);
    // The settings file's rules; QT_LOGGING_RULES, read after them, still has the last word.
    if (const QString rules = LogSettings::filterRules(); !rules.isEmpty())
        QLoggingCategory::setFilterRules(rules);
    OpenFileLimit::raiseToHardLimit();
    CrashHandler::instance()->setLogFileName(logStamp);
    CrashHandler::instance()->setDumpPath(dumpPath);

    WebEngineLoader::prepareApplication();

    // Without a display Qt would abort; say why where the user sees it, and end normally.
    const QString noDisplay = DisplayConnection::unavailableReason(argc, argv);
    if (!noDisplay.isEmpty()) {
        qCCritical(lcApp).noquote() << "Cannot start:" << noDisplay;
        std::fprintf(stderr, "orvane: cannot start: %s\n", noDisplay.toLocal8Bit().constData());
        return noDisplayExitCode;
    }

    OVApplication application(argc, argv);
    WebEngineLoader::applicationMade();
    // Web pages, files and mail addresses go to the desktop, whose refusal the user is told of.
    UrlHandOver::install();
    WindowTitleRoom::install();
    // A recording back end may drive the views of models other editions carry.
    if (const RecordingSession *session = RecordingSession::instance())
        OVCoreConfiguration::admitEveryModel(session->admitsEveryModel());
    const bool runInBackground = QCoreApplication::arguments().contains(QStringLiteral("--RunInBackground"));

    const int instanceResult = application.initLocalServer(QStringLiteral("@Calvex_Orvane_LocalServer_Name_"));
    // Handed over and taken: the start did what was asked (a link opener reads 0 as success).
    if (instanceResult == 1 && application.handedOver())
        return 0;
    if (instanceResult == 2) {
        // Said where a user who started it from a menu or a terminal looks, before ending.
        const QString problem = application.listenProblem();
        std::fprintf(stderr, "orvane: cannot start: %s\n", problem.toLocal8Bit().constData());
        CustomMessageBox::showCritical(nullptr, nullptr, QStringLiteral("Orvane cannot start"), problem);
    }
    if (instanceResult != 0)
        return instanceResult;
    // Only the user's one instance keeps the log folder within its limit: a start that hands over
    // removes none of the running program's files.
    LogFileHandler::setFolderLimit(LogSettings::maxFolderSize());
    // The one instance of this user: what killed runs left is nobody's now.
    LeftoverSweep::run();
#ifdef ORVANE_TEST_HOOKS
    TestAnswers::installFromEnvironment();
#endif
    // The user's agreement is read here, on this thread, before anything may report.
    OVUserInfoAndDeviceInfoUpload::instance();
    Updater::setBuildPublicKey(QByteArray(updatePublicKeyPem));
    if (webBundlePublicKeyPem[0] != '\0')
        KeyboardWebBundle::setTrustedKey(QByteArray(webBundlePublicKeyPem));

    QCefConfig browserConfig;
    fillBrowserConfiguration(browserConfig);
    QPointer<QCefContext> browserContext = new QCefContext(&application, argc, argv, &browserConfig);

    qCInfo(lcApp) << QStringLiteral("6.4.3");
    qCInfo(lcApp) << Utilities::getSysInfo();
    qCInfo(lcApp) << QSysInfo::kernelVersion();
    qCInfo(lcApp) << QLocale::languageToString(QLocale::system().language());
    qCInfo(lcApp) << Utilities::getSoftwareVersion();

    FontFamilySelectButton::initExternalFont();
    QFont applicationFont(FontFamilySelectButton::getDefaultFontFamilyName());
    applicationFont.setPixelSize(12);
    QApplication::setFont(applicationFont);
    qCInfo(lcApp).noquote() << "Application font:" << QApplication::font().family();

    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    LanguageUtilities::instance()->initLanguage(edition);
    QObject::connect(&application, &QObject::destroyed, [] { delete LanguageUtilities::instancePointer; });
    LanguageUtilities::instance()->setLanguageString(Utilities::getLanguageString(edition));
    if (!LanguageUtilities::instance()->writesFullWidthPunctuation()) {
        QFont font = QApplication::font();
        font.setFamilies({font.family(), BuiltInFontTable::punctuationFamily()});
        QApplication::setFont(font);
    }
    TableTranslator::installFor(LanguageUtilities::instance());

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
        QObject::connect(&application, &OVApplication::pressedWindow, &window, &Orvane::pressedWindow);
        QGuiApplication::setQuitOnLastWindowClosed(false);

        splashScreen.close();

        QuitSignalWatcher quitWatcher;
        QObject::connect(&quitWatcher, &QuitSignalWatcher::quitRequested, &window, &Orvane::quitApp);

        if (runInBackground)
            window.setWindowOpacity(0.0);
        window.show();
        window.runInBackground(QCoreApplication::arguments());

        // Dumps of earlier runs go out off the GUI thread, once the window is up.
        QFuture<int> crashReports = QtConcurrent::run([dumpPath] {
            return CrashReportUploader(dumpPath, LogFileHandler::logFolder()).uploadPending();
        });
#ifdef ORVANE_TEST_HOOKS
        QTimer::singleShot(0, &CrashHandler::crashIfAskedForTest);
#endif

        qCInfo(lcApp, "Run a.exec().");
        result = application.exec();
        crashReports.waitForFinished();
    }
    // The window has closed the devices; the HID library goes last.
    OVDevice::exitLibrary();
    return result;
}
