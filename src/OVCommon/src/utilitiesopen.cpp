#include "commonlog.h"
#include "utilities.h"

#include "boundedreply.h"
#include "desktopentry.h"
#include "oneshotthread.h"
#include "openfailures.h"
#include "peertext.h"
#include "processlist.h"
#include "replywait.h"
#include "webpageopener.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <csignal>

namespace {
constexpr int requestTransferTimeoutMs = 30000;

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Starts an application (a desktop entry or an executable) with arguments, without a shell.
bool launchApplication(const QString &path, const QStringList &arguments)
{
    if (DesktopEntry::isDesktopFile(path)) {
        const DesktopEntry entry(path);
        return entry.isApplication() && entry.launch(arguments);
    }
    if (isExecutableFile(path))
        return QProcess::startDetached(path, arguments, QString());
    return false;
}

// Programs that unrelated processes share: shells and launchers, interpreters (the plugins' Node.js
// among them) and the services of the user's session. Ending "their" processes would end others.
bool isSharedProgram(const QString &program)
{
    static const QStringList shared{
        "sh", "bash", "dash", "zsh", "fish", "env", "flatpak", "snap", "gio", "xdg-open", "nohup", "sudo",
        "python", "python3", "perl", "java", "node", "nodejs", "gjs", "ruby", "php", "lua", "luajit", "mono",
        "electron", "dotnet", "tclsh", "wish", "Rscript",
        "systemd", "dbus-daemon", "dbus-broker", "pipewire", "pipewire-pulse", "wireplumber", "pulseaudio",
        "Xorg", "Xwayland", "gnome-shell", "gnome-session-binary", "plasmashell", "kwin_x11", "kwin_wayland",
        "xdg-desktop-portal", "gvfsd", "at-spi-bus-launcher", "ssh-agent", "gpg-agent"};
    // A versioned name (python3.11, which python3 resolves to; lua5.4) is the same program.
    static const QRegularExpression versionSuffix("[0-9.]+$");
    const QString name = QFileInfo(program).fileName();
    return shared.contains(name) || shared.contains(QString(name).remove(versionSuffix));
}

// The arguments an entry's command always passes (its script, its options), up to the first field code.
QStringList fixedArguments(const DesktopEntry &entry)
{
    QStringList arguments = DesktopEntry::splitExec(entry.exec()).mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).contains('%'))
            return arguments.mid(0, i);
    }
    return arguments;
}
}

void Utilities::openWebUrl(const QString &url)
{
    const QString text = url.trimmed();
    WebPageOpener::open(text, [text] {
        // Addresses come from pages and plugins too: the log takes a cut of them.
        if (QUrl(text, QUrl::TolerantMode).scheme().isEmpty())
            qCCritical(lcCommon) << "operator()" << "cannot open the web URL:" << PeerText::cut(text);
        else
            qCCritical(lcCommon) << "operator()" << "cannot open the URL with a scheme:" << PeerText::cut(text);
        OpenFailures::instance()->reportWebPage(text);
    });
}

void Utilities::openWebUrl(const QString &url, const QString &browserPath)
{
    if (browserPath.isEmpty()) {
        openWebUrl(url);
        return;
    }
    QString address = url.trimmed();
    if (!address.startsWith("http://") && !address.startsWith("https://"))
        address.prepend("https://");
    const QUrl parsed(address, QUrl::TolerantMode);
    if (!parsed.isValid())
        return;

    const bool isBrowser = (DesktopEntry::isDesktopFile(browserPath) && DesktopEntry(browserPath).isApplication())
        || isExecutableFile(browserPath);
    if (!isBrowser) {
        qCWarning(lcCommon) << "openWebUrl: the browser path is invalid or not an .app bundle:" << browserPath;
        if (!QDesktopServices::openUrl(parsed)) {
            qCCritical(lcCommon) << "openWebUrl: starting the open command failed, arguments:" << QStringList{address};
            OpenFailures::instance()->reportWebPage(address);
        }
        return;
    }
    if (!launchApplication(browserPath, {address})) {
        qCCritical(lcCommon) << "openWebUrl: starting the open command failed, arguments:" << QStringList{browserPath, address};
        OpenFailures::instance()->reportWebPage(address);
    }
}

bool Utilities::openExternalWebUrl(const QString &url)
{
    const QString text = url.trimmed();
    if (!WebPageOpener::isWebAddress(text)) {
        qCWarning(lcCommon) << "openExternalWebUrl: only http and https addresses are opened, refused:"
                            << PeerText::cut(text);
        return false;
    }
    openWebUrl(text);
    return true;
}

void Utilities::openFile(const QString &path, bool isCmd, const QStringList &arguments, bool openShowState)
{
    Q_UNUSED(isCmd)
    Q_UNUSED(openShowState)
    if (!QFileInfo::exists(path))
        return;
    if (arguments.isEmpty()) {
        openFileUrl(path);
        return;
    }
    if (!launchApplication(path, arguments))
        qCCritical(lcCommon) << "openWebUrl: starting the open command failed, arguments:" << (QStringList{path} + arguments);
}

void Utilities::openFileUrl(const QString &path)
{
    const QString trimmed = path.trimmed();
    const QString untrimmed = path;
    OneShotThread::run([trimmed, untrimmed] {
        const QUrl first = trimmed.startsWith("file://") ? QUrl(trimmed, QUrl::TolerantMode)
                                                          : QUrl::fromLocalFile(trimmed);
        if (QDesktopServices::openUrl(first))
            return;
        if (untrimmed != trimmed && QDesktopServices::openUrl(QUrl::fromLocalFile(untrimmed)))
            return;
        qCCritical(lcCommon) << "operator()" << "cannot open the file URL:" << first.toString();
    });
}

void Utilities::OpenApp(QString path)
{
    OneShotThread::run([path] {
        if (DesktopEntry::isDesktopFile(path) || isExecutableFile(path)) {
            if (!launchApplication(path, {}))
                qCCritical(lcCommon) << "OpenApp: cannot start" << path;
            return;
        }
        openFileUrl(path);
    });
}

bool Utilities::closeApplication(QString path, bool forceOut)
{
    path.replace('\\', '/');
    if (!QFileInfo::exists(path))
        return false;

    QString program;
    QStringList arguments;
    if (DesktopEntry::isDesktopFile(path)) {
        const DesktopEntry entry(path);
        program = entry.executablePath();
        arguments = fixedArguments(entry);
    } else if (isExecutableFile(path)) {
        program = path;
    }
    const QString canonical = QFileInfo(program).canonicalFilePath();
    if (canonical.isEmpty() || isSharedProgram(program) || isSharedProgram(canonical)) {
        qCWarning(lcCommon) << "closeApplication: not an application, nothing ended:" << path;
        return false;
    }

    // An entry's processes are those running its whole command, not every user of its program.
    const int signal = forceOut ? SIGKILL : SIGTERM;
    for (const ProcessList::Process &process : ProcessList::findByProgram(canonical, arguments))
        ProcessList::sendSignal(process.pid, signal);
    return true;
}

void Utilities::openExecutableFile(const QString &path, const QStringList &arguments)
{
    if (path.isEmpty()) {
        qCCritical(lcCommon) << "openExecutableFile" << "the path of the file to open cannot be empty!";
        return;
    }
    auto *process = new QProcess;
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->setWorkingDirectory(QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath());
    process->start(path, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(30000))
        process->deleteLater();
}

void Utilities::sendHttpReqult(QString &url, int method)
{
    url = url.trimmed();
    const QString address = url;
    OneShotThread::run([address, method] {
        QNetworkRequest request(QUrl(address, QUrl::TolerantMode));
        request.setRawHeader("Content-Type", "application/json");
        request.setTransferTimeout(requestTransferTimeoutMs);
        QNetworkAccessManager manager;
        QNetworkReply *reply = nullptr;
        switch (method) {
        case 1: reply = manager.post(request, QByteArray()); break;
        case 3: reply = manager.put(request, QByteArray()); break;
        case 4: reply = manager.deleteResource(request); break;
        default: reply = manager.get(request); break;
        }
        // Nobody reads the answer: it ends with its head.
        BoundedReply::bound(reply, BoundedReply::Kind::Status);
        waitForReply(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool cutAfterHead = !BoundedReply::refusal(reply).isEmpty();
        if ((reply->error() != QNetworkReply::NoError && !cutAfterHead) || status >= 400) {
            qCCritical(lcCommon, "request protobufHttp found error ... code: %d %d\n%s", status,
                       static_cast<int>(reply->error()), reply->errorString().toLocal8Bit().constData());
        }
        delete reply;
    });
}

QStringList Utilities::splitCommandLineArguments(const QString &text)
{
    QStringList arguments;
    QString current;
    QChar openQuote;
    for (const QChar c : text) {
        if (openQuote.isNull()) {
            if (c == ' ') {
                if (!current.isEmpty())
                    arguments << current;
                current.clear();
            } else if (c == '"' || c == '\'') {
                openQuote = c;
            } else {
                current += c;
            }
        } else if (c == openQuote) {
            openQuote = QChar();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        arguments << current;
    return arguments;
}

bool Utilities::checkApplicationLaunchState(const QString &path)
{
    Q_UNUSED(path)
    return false;
}
