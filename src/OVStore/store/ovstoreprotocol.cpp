// What the store page asks for: each request confirmed by the user, answered to the page, and the
// downloads, store records and signals that follow.
#include "ovstore.h"

#include "custommessagebox.h"
#include "folderchild.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovstorecachehandler.h"
#include "peertext.h"
#include "serviceaddress.h"
#include "storecontent.h"
#include "storelog.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>

namespace {
// The store the page shows: none when the address names no server (a build's placeholder), so that
// the page says so instead of blaming the network.
QString storeAddress()
{
    const QString address = Utilities::getStoreContentBaseUrl().trimmed();
    return ServiceAddress::isPlaceholder(QUrl(address)) ? QString() : address;
}
}

struct StorePageRequest
{
    QString module;
    QString event;
    QString title;
    QJsonObject payload;
    StoreContent content;
};

struct StoreInstallKind
{
    enum Presence { Plugin, IconPack, None };
    const char *request;
    Presence presence;
    QString (*folder)();
    const char *confirmEvent;
    const char *cancelEvent;
    const char *key;
    const char *fallback;
    const char *logText;
    // The earlier download of the same name goes before the new one starts.
    bool replacesEarlierDownload;
};

namespace {
using Kind = StoreInstallKind;

// Scenes are always downloaded: an imported profile gets a folder name of its own, so no name tells
// whether one is present.
const Kind installKinds[] = {
    {"requestInstallPlugin", Kind::Plugin, &Utilities::getOrvanePluginsPath, "confirmInstallPlugin",
     "cancelInstallPlugin", "SureInstallPlugin", "确定要安装插件“%1”吗？", "请求安装插件", true},
    {"requestInstallIconPack", Kind::IconPack, &Utilities::getOrvaneIconsPath, "confirmInstallIconPack",
     "cancelInstallIconPack", "SureInstallIconLibrary", "确定要安装图标库“%1”吗？", "请求安装图标库", true},
    {"requestDownloadAudio", Kind::None, &Utilities::getOrvaneAudioPath, "confirmDownloadAudio", "cancelDownloadAudio",
     "SureDownFile", "确定要下载“%1”吗？", "请求下载音频文件", false},
    {"requestInstallScenes", Kind::None, &Utilities::getOrvaneProfilePath, "confirmInstallScenes",
     "cancelInstallPlugin", "SureInstallProfile", "确定要安装场景“%1”吗？", "请求下载场景", true},
};

const Kind *installKind(const QString &event)
{
    for (const Kind &kind : installKinds) {
        if (event == QLatin1String(kind.request))
            return &kind;
    }
    return nullptr;
}

QString joined(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(folder + '/' + name);
}
}

QString OVStore::cancelEventOf(const QString &folder)
{
    for (const StoreInstallKind &kind : installKinds) {
        if (QDir::cleanPath(kind.folder()) == QDir::cleanPath(folder))
            return QString::fromLatin1(kind.cancelEvent);
    }
    return QString();
}

void OVStore::onMessageReceived(const QString &message)
{
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    StorePageRequest request;
    request.module = object.value("orvaneStoreModule").toString();
    request.event = object.value("orvaneStoreEvent").toString();
    request.payload = object.value("payload").toObject();
    request.title = request.payload.value("title").toString();
    request.content = StoreContent::fromUrl(request.payload.value("url").toString());

    const QString &event = request.event;
    qCDebug(lcStore) << "Store page asks" << PeerText::cut(request.module) << PeerText::cut(event);
    if (event == QLatin1String("registerIndex")) {
        answer(request.module, QStringLiteral("hello"), helloPayload());
    } else if (event == QLatin1String("showOrvane")) {
        emit sigShowOrvane();
    } else if (event == QLatin1String("openLibrary")) {
        Utilities::openFileUrl(Utilities::getOrvaneAudioPath());
    } else if (event == QLatin1String("openUrl")) {
        if (StoreContent::isWebAddress(request.content.url))
            Utilities::openWebUrl(request.content.url);
        else
            qCWarning(lcStore).noquote() << "Store page: only web addresses are opened, not" << PeerText::cut(request.content.url);
    } else if (event == QLatin1String("requestUninstallPlugin")) {
        requestUninstallPlugin(request);
    } else if (event == QLatin1String("requestUninstallIconPack")) {
        requestUninstallIconPack(request);
    } else if (event == QLatin1String("requestDeleteAudio")) {
        requestDeleteAudio(request);
    } else if (event == QLatin1String("downloadCompleted")) {
        // Only a file the page's own browser download brought in this run; never a path the page names.
        const QString path = request.payload.value("downloadFilePath").toString();
        if (m_browserDownloads.contains(path))
            completeByFileName(path);
        else
            qCWarning(lcStore).noquote() << "Store page: not a download of this run, left alone:" << PeerText::cut(path);
    } else if (const StoreInstallKind *kind = installKind(event)) {
        requestInstall(request, *kind);
    }
}

QJsonObject OVStore::helloPayload() const
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString device = Utilities::getCurrentDevice();
    const QString cachePath = Utilities::getOrvaneStoreCachePath() + QStringLiteral("/StoreCache.json");
    QString cacheData;
    QFile cache(cachePath);
    if (cache.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(cache.readAll());
        if (!document.isNull())
            cacheData = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    }
    return QJsonObject{
        {"device", device},
        {"softwareUUID", edition},
        {"version", Utilities::getSoftwareVersion()},
        {"language", device == QLatin1String("Gastrel_Kestor15") ? QStringLiteral("en")
                                                                  : Utilities::getTranslatedFileName(edition)},
        {"discoverCustomParameter", OVCoreConfiguration::getStoreDiscoverCustomParameter()},
        {"defaultDisplay", m_section},
        {"platform", QSysInfo::productType()},
        {"platformVersion", QSysInfo::kernelVersion()},
        {"orvaneStoreCachePath", cachePath},
        {"orvaneStoreCacheData", cacheData},
        {"contentBaseUrl", storeAddress()},
    };
}

bool OVStore::confirm(const char *logText, const char *key, const char *fallback, const QString &title) const
{
    qCInfo(lcStore).noquote() << QString::fromUtf8(logText);
    LanguageUtilities *language = LanguageUtilities::instance();
    const QString text =
        language->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback)).arg(PeerText::shown(title));
    return CustomMessageBox::showQuestion(language, nullptr,
                                          language->getTranslation(QStringLiteral("Store"), QStringLiteral("商店")), text,
                                          QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
           == QMessageBox::Ok;
}

void OVStore::answer(const QString &module, const QString &event, QJsonObject payload)
{
    sendMessage(QJsonObject{{"orvaneStoreModule", module}, {"orvaneStoreEvent", event}, {"payload", payload}});
}

void OVStore::requestInstall(const StorePageRequest &request, const StoreInstallKind &kind)
{
    const StoreContent &content = request.content;
    const QString cancelEvent = QString::fromLatin1(kind.cancelEvent);
    const QJsonObject titled{{"title", request.title}};
    if (!content.isFetchable() || !content.hasPlainNames()) {
        qCWarning(lcStore).noquote() << "Store page: refused, not an https address of a plain file name:"
                                     << PeerText::cut(content.url);
        answer(request.module, cancelEvent, titled);
        return;
    }
    if (isDownloading(content.fileName)) {
        qCWarning(lcStore).noquote() << "Store page: refused, already downloading" << content.fileName;
        answer(request.module, cancelEvent, titled);
        return;
    }
    if (!confirm(kind.logText, kind.key, kind.fallback, request.title)) {
        answer(request.module, cancelEvent, titled);
        return;
    }
    const QString folder = kind.folder();
    QJsonObject payload = titled;
    QString event = QString::fromLatin1(kind.confirmEvent);
    OVStoreDownloadItem item{nullptr, Utilities::getCurrentDevice(), request.module, content.url, content.fileName,
                             folder, request.title, 0};
    if (kind.replacesEarlierDownload && kind.presence != StoreInstallKind::IconPack) {
        deleteEarlierDownload(folder, content.fileName);
        deleteBrowserDownload(content.fileName);
    }
    const bool present = kind.presence == StoreInstallKind::Plugin
                             ? OVStoreCacheHandler::isPluginInstall(request.title, content.baseName)
                                   || OVStoreCacheHandler::isPluginExist(content.baseName)
                         : kind.presence == StoreInstallKind::IconPack ? OVStoreCacheHandler::isIconExist(content.baseName)
                                                                   : false;
    if (present) {
        payload.insert("needToDownload", false);
        event = QStringLiteral("downloadCompleted");
        if (kind.presence == StoreInstallKind::Plugin) {
            OVStoreCacheHandler::updateStoreCacheData(request.module, request.title, content.baseName, QString(),
                                                      content.url, QStringLiteral("install"));
            emit sigShowRedownloadedPlugin(content.baseName, Utilities::getOrvanePluginsPath());
        } else {
            m_downloads.append(item);
        }
    } else {
        payload.insert("needToDownload", true);
        payload.insert("softwareDownload", true);
        item.downloader = new Downloader;
        QTimer::singleShot(0, this, [this, item] { startDownload(item); });
        m_downloads.append(item);
    }
    if (kind.presence == StoreInstallKind::IconPack) {
        deleteEarlierDownload(folder, content.fileName);
        deleteBrowserDownload(content.fileName);
    }
    answer(request.module, event, payload);
}

void OVStore::requestUninstallPlugin(const StorePageRequest &request)
{
    const QString baseName = request.content.baseName;
    const QJsonObject titled{{"title", request.title}};
    if (!FolderChild::isPlainName(baseName)) {
        qCWarning(lcStore).noquote() << "Store page: refused, not a plain plugin name:" << PeerText::cut(request.content.url);
        answer(request.module, QStringLiteral("cancelUninstallPlugin"), titled);
        return;
    }
    const bool confirmed = confirm("请求卸载插件", "SureUninstallPlugin", "确定要卸载插件“%1”吗？", request.title);
    answer(request.module, confirmed ? QStringLiteral("confirmUninstallPlugin") : QStringLiteral("cancelUninstallPlugin"),
           titled);
    if (!confirmed)
        return;
    if (OVStoreCacheHandler::isPluginInstall(request.title, baseName))
        emit sigUninstallPlugin(baseName, Utilities::getOrvanePluginsPath());
    else
        answer(QStringLiteral("plugins"), QStringLiteral("uninstall"), titled);
}

void OVStore::requestUninstallIconPack(const StorePageRequest &request)
{
    const StoreContent &content = request.content;
    QString event = QStringLiteral("cancelUninstallIconPack");
    if (!FolderChild::isPlainName(content.baseName)) {
        qCWarning(lcStore).noquote() << "Store page: refused, not a plain icon pack name:" << PeerText::cut(content.url);
    } else if (confirm("请求卸载图标库", "SureUninstallIconLibrary", "确定要卸载图标库“%1”吗？", request.title)) {
        event = QStringLiteral("confirmUninstallIconPack");
        OVStoreCacheHandler::updateStoreCacheData(request.module, request.title, content.baseName, QString(),
                                                  content.url, QStringLiteral("uninstall"));
        emit sigUninstallIconPack(content.baseName, Utilities::getOrvaneIconsPath());
    }
    answer(request.module, event, QJsonObject{{"title", request.title}});
}

void OVStore::requestDeleteAudio(const StorePageRequest &request)
{
    const StoreContent &content = request.content;
    QString event = QStringLiteral("cancelDeleteAudio");
    if (!content.hasPlainNames()) {
        qCWarning(lcStore).noquote() << "Store page: refused, not a plain audio name:" << PeerText::cut(content.url);
    } else if (confirm("请求删除音频文件", "SureDeleteFile", "确定要删除“%1”吗？", request.title)) {
        event = QStringLiteral("confirmDeleteAudio");
        // The download itself, or the folder an archive was unpacked to.
        const QString audio = Utilities::getOrvaneAudioPath();
        for (const QString &name : {content.fileName, content.baseName}) {
            const QString path = FolderChild::path(audio, audio, name);
            if (!path.isEmpty())
                Utilities::deleteFileOrFolder(path);
        }
        OVStoreCacheHandler::updateStoreCacheData(request.module, request.title, content.baseName, QString(),
                                                  content.url, QStringLiteral("uninstall"));
    }
    answer(request.module, event, QJsonObject{{"title", request.title}});
}

void OVStore::deleteEarlierDownload(const QString &folder, const QString &fileName)
{
    const QString path = joined(folder, fileName);
    if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
        Utilities::deleteFile(path);
}

void OVStore::deleteBrowserDownload(const QString &fileName)
{
    const QString path = joined(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), fileName);
    if (m_browserDownloads.remove(path))
        Utilities::deleteFile(path);
}
