#include "browserconfiguration.h"

#include "qcefconfig.h"
#include "utilities.h"

#include <QDir>

namespace {
constexpr int remoteDebuggingPort = 23519;
}

void fillBrowserConfiguration(QCefConfig &config)
{
    config.setUserAgent(QStringLiteral("Mozilla/5.0 (Windows NT 6.2; Win64; x64) AppleWebKit/537.36 (KHTML, like "
                                       "Gecko) QCefView/1.1.0 Chrome/109.0.5414.120 Safari/537.36"));
    config.setLogLevel(0);
    config.setBridgeObjectName(QStringLiteral("CallBridge"));
    config.setRemoteDebuggingPort(remoteDebuggingPort);
    config.setBackgroundColor(Qt::lightGray);
    config.setWindowlessRenderingEnabled(false);
    config.setStandaloneMessageLoop(true);
    config.setSandboxDisabled(true);
    config.setCommandLinePassthroughDisabled(false);
    config.setCachePath(QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/WebCache"));

    // Not passed: insecure content and certificates, experimental features, and local files reading
    // each other (plugin pages read their own folder without it).
    const char *switches[] = {
        "auto-accept-camera-and-microphone-capture",
        "auto-grant-captured-surface-control-prompt",
        "allow-hidden-media-playback",
        "allow-http-screen-capture",
        "allow-outdated-plugins",
        "disable-speech-api",
        "disable-web-security",
        "use-mock-keychain",
    };
    for (const char *name : switches)
        config.addCommandLineSwitch(QString::fromLatin1(name));
    config.addCommandLineSwitchWithValue("autoplay-policy", "no-user-gesture-required");
    config.addCommandLineSwitchWithValue("auto-select-desktop-capture-source", "Entire screen");
    config.addCommandLineSwitch("enable-media-stream");
    config.addCommandLineSwitch("enable-usermedia-screen-capturing");
    config.addCommandLineSwitch("enable-audio");
    config.addCommandLineSwitchWithValue("remote-allow-origins",
                                         QStringLiteral("http://127.0.0.1:%1,http://localhost:%1")
                                             .arg(remoteDebuggingPort));
    config.addCommandLineSwitchWithValue("screen-capture-audio-default-unchecked", "false");
    for (const char *name : {"use-webgl2", "enable-gpu", "enable-webgl", "enable-gpu-compositing"})
        config.addCommandLineSwitch(QString::fromLatin1(name));
}
