// Products a link asks for: the account service names the product's address and name; once the
// user agrees, the file is downloaded and installed by its kind.
#include "ovuser.h"

#include "custommessagebox.h"
#include "downloader.h"
#include "folderchild.h"
#include "languageutilities.h"
#include "ovbackgroundlibrary.h"
#include "ovhttprequest.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "ovstorecachehandler.h"
#include "peertext.h"
#include "stagedinstall.h"
#include "storecontent.h"
#include "storelog.h"
#include "storetext.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {
const char failurePicture[] = ":/images/check_error_icon.png";
constexpr int toastTimeMs = 3000;

QString downloadsFolder()
{
    return QDir::toNativeSeparators(Utilities::getAppDataLocation() + QStringLiteral("/downloads"));
}

// The product kinds as a question names them.
struct ProductKind
{
    OVUser::Product product;
    const char *key;
    const char *fallback;
};
const ProductKind productKinds[] = {
    {OVUser::Product::Plugin, "ProductKindPlugin", "插件"},
    {OVUser::Product::IconPack, "ProductKindIconPack", "图标包"},
    {OVUser::Product::Scene, "ProductKindScene", "场景"},
    {OVUser::Product::NumberKeycap, "ProductKindNumberKeycap", "数字键帽"},
    {OVUser::Product::KeycapSkin, "ProductKindKeycapSkin", "键帽皮肤"},
    {OVUser::Product::AnimatedBackground, "ProductKindAnimatedBackground", "动态背景"},
    {OVUser::Product::Bundle, "ProductKindBundle", "内容合集"},
};

bool endsWithAny(const QString &text, std::initializer_list<const char *> suffixes, Qt::CaseSensitivity cs)
{
    for (const char *suffix : suffixes) {
        if (text.endsWith(QLatin1String(suffix), cs))
            return true;
    }
    return false;
}
}

void OVUser::onGetPlugin(const QString &token, const QString &productID) { requestProduct(Product::Plugin, token, productID); }
void OVUser::onGetGruvelPlugin(const QString &token, const QString &productID) { requestProduct(Product::Plugin, token, productID); }
void OVUser::onGetIconPack(const QString &token, const QString &productID) { requestProduct(Product::IconPack, token, productID); }
void OVUser::onGetGruvelIconPack(const QString &token, const QString &productID) { requestProduct(Product::IconPack, token, productID); }
void OVUser::onGetScene(const QString &token, const QString &productID) { requestProduct(Product::Scene, token, productID); }
void OVUser::onGetGruvelScene(const QString &token, const QString &productID) { requestProduct(Product::Scene, token, productID); }
void OVUser::onGetNumberKeycap(const QString &token, const QString &productID) { requestProduct(Product::NumberKeycap, token, productID); }
void OVUser::onGetSibrowKeycap(const QString &token, const QString &productID) { requestProduct(Product::KeycapSkin, token, productID); }
void OVUser::onGetAnimatedBackground(const QString &token, const QString &productID) { requestProduct(Product::AnimatedBackground, token, productID); }
void OVUser::onGetOVbundle(const QString &token, const QString &productID) { requestProduct(Product::Bundle, token, productID); }

void OVUser::requestProduct(Product product, const QString &token, const QString &productID)
{
    if (productID.isEmpty()) {
        qCWarning(lcStore) << "Product link without a product; nothing is fetched";
        return;
    }
    if (m_isLogin && !m_token.isEmpty()) {
        fetchProductInfo(product, productID);
        return;
    }
    // Nobody is signed in: a link's token is used only to sign in, once the user agrees, and the
    // product is asked for after that.
    signInFromLink(token, PendingProduct{product, productID});
}

void OVUser::fetchProductInfo(Product product, const QString &productID)
{
    auto *request = new OVHttpRequest(this);
    connect(request, &OVHttpRequest::onHttpRequestReturn, this,
            [this, request, product](const QString &, const QString &, const QString &, const QString &body) {
                request->deleteLater();
                onProductInfo(product, body);
            });
    // The identifier is one path segment, whatever the link held.
    request->getHttpRequest(m_token, QStringLiteral("/user/productInfo/get/")
                                         + QString::fromLatin1(QUrl::toPercentEncoding(productID)));
}

void OVUser::onProductInfo(Product product, const QString &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body.toUtf8()).object();
    const QJsonObject data = answer.value("data").toObject();
    if (answer.value("code").toInt() != 200) {
        qCWarning(lcStore) << "The account service did not name the product; code" << answer.value("code").toInt();
        failProduct(QString(), storeText("ProductNotNamed", "账户服务没有给出该产品"));
        return;
    }
    const QString url = data.value("url").toString();
    const StoreContent content = StoreContent::fromUrl(url);
    // The name goes into the program's question, notices and download list.
    const QString name =
        PeerText::shown(data.value("name").toString().isEmpty() ? content.fileName : data.value("name").toString());
    if (!content.isFetchable() || !content.hasPlainNames()) {
        failProduct(name, storeText("ProductNotFetchable", "其地址既不是 https 也不属于本地测试商店，或没有指向一个普通文件"));
        return;
    }
    if (!confirmProduct(product, name, content.url)) {
        qCInfo(lcStore).noquote() << "The user declined the product of a link:" << name;
        return;
    }
    startDownload(product, url, name);
}

QString OVUser::productKindName(Product product)
{
    const ProductKind *kind = std::find_if(std::begin(productKinds), std::end(productKinds),
                                           [product](const ProductKind &row) { return row.product == product; });
    return kind == std::end(productKinds)
               ? QString()
               : LanguageUtilities::instance()->getTranslation(QLatin1String(kind->key), QString::fromUtf8(kind->fallback));
}

bool OVUser::confirmProduct(Product product, const QString &name, const QString &url)
{
    LanguageUtilities *language = LanguageUtilities::instance();
    const QString text = language->getTranslation(QStringLiteral("InstallFromLink"),
                                                  QStringLiteral("一个链接请求安装%1“%2”，来自 %3。要安装吗？"))
                             .arg(productKindName(product), name, QUrl(url).host());
    return CustomMessageBox::showQuestion(
               language, nullptr,
               language->getTranslation(QStringLiteral("InstallFromLinkTitle"), QStringLiteral("从链接安装")), text)
           == QMessageBox::Yes;
}

void OVUser::startDownload(Product product, const QString &url, const QString &name)
{
    const StoreContent content = StoreContent::fromUrl(url);
    const QString shown = name.isEmpty() ? content.fileName : name;
    if (!content.isFetchable() || !content.hasPlainNames()) {
        failProduct(shown, storeText("ProductNotFetchable", "其地址既不是 https 也不属于本地测试商店，或没有指向一个普通文件"));
        return;
    }
    const QString key = content.fileName;
    if (m_downloads.contains(key)) {
        qCWarning(lcStore).noquote() << "Already downloading" << key;
        return;
    }
    QDir().mkpath(downloadsFolder());
    const QString target = QDir::toNativeSeparators(downloadsFolder() + '/' + key);
    const QPointer<Downloader> downloader = new Downloader(this);
    m_downloads.insert(key, downloader);
    emit sigCreateDownloadItem(key, shown, QUrl(content.url).host());
    connect(downloader, &Downloader::sigUpdateDownloadProgressWithTotalSize, this,
            [this, key](int received, int total) { emit sigUpdateDownloadProgress(key, received, total); });
    bool completed = false;
    connect(downloader, &Downloader::sigDownloadCompleted, this, [&completed] { completed = true; });
    // Returns when the download has ended; events run meanwhile, a Cancel among them.
    const QPointer<OVUser> self(this);
    downloader->readyToDownload(content.url, target, 4, true);
    if (!self)
        return;
    const bool cancelled = !downloader || downloader->isCancel();
    const QString why = downloader ? downloader->failureReason() : QString();
    m_downloads.remove(key);
    if (downloader) {
        downloader->disconnect(this);
        downloader->deleteLater();
    }
    emit sigDownloadFinished(key);
    if (cancelled) {
        Utilities::deleteFile(target);
        qCInfo(lcStore).noquote() << "Download cancelled:" << key;
    } else if (!completed) {
        failProduct(shown,
                    why.isEmpty() ? storeText("StoreDownloadBroke", "下载没有完成")
                                  : storeText("StoreDownloadFailed", "下载失败：%1").arg(why),
                    target);
    } else {
        install(product, target, shown);
    }
}

void OVUser::cancelAllDownloads()
{
    const QList<QPointer<Downloader>> running = m_downloads.values();
    for (const QPointer<Downloader> &downloader : running) {
        if (downloader)
            downloader->cancelDownload();
    }
}

void OVUser::onCancelDownload(const QString &key, const QString &)
{
    if (const QPointer<Downloader> downloader = m_downloads.value(key))
        downloader->cancelDownload();
}

void OVUser::install(Product product, const QString &path, const QString &name)
{
    const QString fileName = QFileInfo(path).fileName();
    switch (product) {
    case Product::Plugin:
        if (endsWithAny(fileName, {".ovTheme", ".OVTheme"}, Qt::CaseSensitive)) {
            // Told installed when the library reports the theme's import (productInstallEnded).
            m_handedOn.insert(path, name);
            emit sigLoadThemePlugin(path, true);
            return;
        }
        break;
    case Product::Scene:
        if (!endsWithAny(fileName, {".orvaneProfile", ".OVProfile", ".gruvelProfile"}, Qt::CaseSensitive)) {
            Utilities::deleteFile(path);
            failProduct(name, storeText("ProductNotProfileArchive", "它不是配置文件压缩包"), path);
            return;
        }
        installScene(path, name);
        return;
    case Product::AnimatedBackground: {
        QString reason;
        if (OVBackgroundLibrary::installUserVideo(path, &reason).isEmpty()) {
            Utilities::deleteFile(path);
            failProduct(name, reason, path);
            return;
        }
        installed(name, path);
        return;
    }
    case Product::Bundle:
        if (!fileName.endsWith(QLatin1String(".ovbundle"), Qt::CaseInsensitive)) {
            Utilities::deleteFile(path);
            failProduct(name, storeText("ProductNotBundle", "它不是合集包"), path);
            return;
        }
        m_handedOn.insert(path, name);
        emit sigInstallBundle(path);
        return;
    default:
        break;
    }
    installFolder(product, path, name);
}

void OVUser::installScene(const QString &path, const QString &name)
{
    OVProfileManager *profiles = OVProfileManager::instance();
    auto *watch = new QObject(this);
    connect(profiles, &OVProfileManager::sigProfileArchiveImported, watch, [this, watch, path, name](const QString &archive) {
        if (archive != path)
            return;
        watch->deleteLater();
        installed(name, path);
    });
    connect(profiles, &OVProfileManager::sigImportProfileFailed, watch, [this, watch, path, name](const QString &archive) {
        if (archive != path)
            return;
        watch->deleteLater();
        Utilities::deleteFile(path);
        failProduct(name, storeText("StoreProfileNotImported", "无法导入该场景"), path);
    });
    // A product a link asked for: its scene is listed, not made current.
    if (!profiles->importProfile(path, true, OVProfileManager::ArchiveOrigin::FromOutside)) {
        delete watch;
        Utilities::deleteFile(path);
        failProduct(name, storeText("ProductNotProfileArchive", "它不是配置文件压缩包"), path);
    }
}

std::optional<QString> OVUser::takeHandedOn(const QString &path)
{
    const auto handed = m_handedOn.constFind(path);
    if (handed == m_handedOn.cend())
        return std::nullopt;
    const QString name = *handed;
    m_handedOn.erase(handed);
    // The downloaded file has served once its installer has reported.
    Utilities::deleteFile(path);
    return name;
}

void OVUser::productInstallEnded(const QString &path, const QString &failure)
{
    const std::optional<QString> name = takeHandedOn(path);
    if (!name)
        return;
    if (failure.isEmpty())
        installed(*name, path);
    else
        failProduct(*name, failure, path);
}

QString OVUser::handedOnName(const QString &path) const
{
    return m_handedOn.value(path, path);
}

void OVUser::productInstalledInPart(const QString &path, const QString &detail)
{
    const std::optional<QString> handed = takeHandedOn(path);
    if (!handed)
        return;
    const QString &name = *handed;
    const QString text = storeText("ProductInstalledInPart", "部分安装。%1").arg(detail);
    emit sigDownloadItemEnded(QFileInfo(path).fileName(), text, true);
    qCWarning(lcStore).noquote() << "Product installed in part:" << name << "-" << detail;
    emit sigPrintLog(QStringLiteral("Product installed in part: ") + name + QStringLiteral(" - ") + detail);
    emit sigCreateTmpNotification(name, text, QString::fromLatin1(failurePicture), toastTimeMs);
    keepNotice(name, text);
}

// The archive kinds: one top folder moved into the kind's folder.
void OVUser::installFolder(Product product, const QString &path, const QString &name)
{
    const QFileInfo file(path);
    const QString baseName = file.completeBaseName();
    QString folder;
    QString installName = baseName;
    bool archive = file.fileName().endsWith(QLatin1String(".zip"));
    switch (product) {
    case Product::Plugin:
        archive = archive && endsWithAny(baseName, {".ovPlugin", ".gruvelPlugin"}, Qt::CaseSensitive);
        folder = Utilities::getOrvanePluginsPath();
        break;
    case Product::IconPack:
        archive = archive
                  && (baseName.endsWith(QLatin1String(".ovIconPack"))
                      || baseName.endsWith(QLatin1String(".gruvelicon"), Qt::CaseInsensitive));
        folder = Utilities::getOrvaneIconsPath();
        break;
    case Product::NumberKeycap:
        archive = archive && baseName.endsWith(QLatin1String(".ovCapPack"));
        folder = Utilities::getAppDataLocation() + QStringLiteral("/keycap");
        installName = baseName.chopped(int(qstrlen(".ovCapPack"))) + QStringLiteral(".OVcap");
        break;
    case Product::KeycapSkin:
        archive = file.fileName().endsWith(QLatin1String(".keycapskin"));
        folder = Utilities::getAppDataLocation() + QStringLiteral("/sibrowkeycap");
        break;
    default:
        archive = false;
        break;
    }
    if (!archive || !FolderChild::isPlainName(baseName) || !FolderChild::isPlainName(installName)) {
        failProduct(name, storeText("ProductWrongArchive", "它不是这类压缩包"), path);
        return;
    }
    auto *staged = new StagedInstall(path, folder, baseName, installName, this);
    if (product == Product::Plugin) {
        connect(staged, &StagedInstall::aboutToReplace, this, [folder](const QString &earlier) {
            if (OVPluginManager *plugins = OVPluginManager::instance())
                plugins->onUninstallPlugin(QFileInfo(earlier).fileName(), QDir::toNativeSeparators(folder));
        });
    }
    connect(staged, &StagedInstall::installed, this,
            [this, product, path, name, folder, installName](const QString &target, bool replaced) {
                Utilities::deleteFile(path);
                const QString parent = QDir::toNativeSeparators(folder);
                switch (product) {
                case Product::Plugin:
                    OVStoreCacheHandler::deletePluginCacheData(installName);
                    if (replaced) {
                        if (OVPluginManager *plugins = OVPluginManager::instance())
                            plugins->loadPlugin(target);
                        emit sigUpdatePlugin(installName, parent);
                    } else {
                        emit sigLoadPlugin(installName, parent);
                    }
                    break;
                case Product::IconPack:
                    if (replaced)
                        emit sigUpdateIconPack(installName, parent);
                    else
                        emit sigLoadIconPack(installName, parent);
                    break;
                case Product::NumberKeycap:
                    emit sigAddKeyPadPack(installName, name);
                    break;
                default:
                    emit sigAddKeycapSkin(installName, name);
                    break;
                }
                installed(name, path);
            });
    connect(staged, &StagedInstall::failed, this, [this, name, path](const QString &reason) {
        Utilities::deleteFile(path);
        failProduct(name, reason, path);
    });
    if (!staged->start()) {
        delete staged;
        failProduct(name, storeText("StoreNoPrivateFolder", "无法为压缩包建立私有文件夹"), path);
    }
}

void OVUser::installed(const QString &name, const QString &path)
{
    if (!path.isEmpty())
        emit sigDownloadItemEnded(QFileInfo(path).fileName(), storeText("ProductInstalled", "已安装"), false);
    qCInfo(lcStore).noquote() << "Product installed:" << name;
    emit sigPrintLog(QStringLiteral("Product installed: ") + name);
    const QString text =
        LanguageUtilities::instance()->getTranslation(QStringLiteral("ProductInstalled"), QStringLiteral("已安装"));
    emit sigCreateTmpNotification(name, text, QString(), toastTimeMs);
    keepNotice(name, text);
}

void OVUser::keepNotice(const QString &name, const QString &text)
{
    emit sigLoadingMessageNotification(QJsonObject{
        {"id", QStringLiteral("installed-") + name},
        {"title", name},
        {"content", text},
        {"time", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))},
    });
    emit sigUpdateNotificationButtonState(true);
}

void OVUser::failProduct(const QString &name, const QString &reason, const QString &path)
{
    if (!path.isEmpty())
        emit sigDownloadItemEnded(QFileInfo(path).fileName(), storeText("ProductNotInstalled", "未安装：%1").arg(reason),
                                  true);
    qCWarning(lcStore).noquote() << "Product not installed:" << name << "-" << reason;
    emit sigPrintLog(QStringLiteral("Product not installed: ") + name + QStringLiteral(" - ") + reason);
    const QString text = LanguageUtilities::instance()
                             ->getTranslation(QStringLiteral("ProductNotInstalled"), QStringLiteral("未安装：%1"))
                             .arg(reason);
    emit sigCreateTmpNotification(name, text, QString::fromLatin1(failurePicture), toastTimeMs);
}
