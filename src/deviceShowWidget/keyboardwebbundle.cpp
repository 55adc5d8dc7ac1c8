#include "keyboardwebbundle.h"

#include "datafolders.h"
#include "deviceshowwidgetlog.h"
#include "downloader.h"
#include "signaturecheck.h"
#include "utilities.h"
#include "webbundlekey.h"
#include "zipmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUuid>

namespace {
QByteArray &key()
{
    static QByteArray pem = QByteArray(configuredWebBundleKey).trimmed();
    return pem;
}

QString absolute(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

QString readVersion(const QString &versionFile)
{
    QFile file(versionFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("0.0.0");
    const QJsonValue version = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("version"));
    return version.isString() ? version.toString() : QStringLiteral("0.0.0");
}

// Whether the path lies inside the folder (both resolved).
bool isInside(const QString &path, const QString &folder)
{
    const QString inner = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString outer = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}
}

KeyboardWebBundle *KeyboardWebBundle::instance()
{
    static KeyboardWebBundle *bundle = new KeyboardWebBundle;
    return bundle;
}

KeyboardWebBundle::KeyboardWebBundle() = default;

QString KeyboardWebBundle::webFolder() { return absolute(Utilities::getAppDataLocation() + "/keyboardWeb"); }
QString KeyboardWebBundle::pageFolder() { return absolute(Utilities::getAppDataLocation() + "/keyboardWeb/page"); }
QString KeyboardWebBundle::versionFile() { return absolute(pageFolder() + "/version.json"); }
QString KeyboardWebBundle::pageFile() { return absolute(pageFolder() + "/index.html"); }

void KeyboardWebBundle::setTrustedKey(const QByteArray &publicKeyPem) { key() = publicKeyPem; }
QByteArray KeyboardWebBundle::trustedKey() { return key(); }
bool KeyboardWebBundle::isRunning() const { return m_running; }

void KeyboardWebBundle::install()
{
    QDir().mkpath(pageFolder());
    if (!QFileInfo::exists(versionFile()))
        Utilities::copyDirectoryFiles(absolute(DataFolders::keyboardWebBundle()), webFolder(), true);
}

QString KeyboardWebBundle::installedVersion() { return readVersion(versionFile()); }

bool KeyboardWebBundle::isTrustedSource(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    if (address.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress host(address.host());
    return address.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}

bool KeyboardWebBundle::checkForUpdate()
{
    if (m_running)
        return false;
    m_running = true;
    // The check waits on the network: it runs once the caller has returned.
    QTimer::singleShot(0, this, &KeyboardWebBundle::run);
    return true;
}

void KeyboardWebBundle::run()
{
    const QString current = installedVersion();
    const QString informationUrl = Utilities::getUpdateInformationUrl();
    if (informationUrl.isEmpty())
        return finish(false, QStringLiteral("no update information address"));
    if (!isTrustedSource(QUrl(informationUrl)))
        return finish(false, QStringLiteral("the update information address is neither https nor this machine"));
    Downloader downloader;
    downloader.setTransferTimeout(transferTimeoutMs);
    downloader.setDownloadTimeLimit(downloadTimeLimitMs);
    downloader.setSizeCap(largestBundle);
    const QJsonObject information = QJsonDocument::fromJson(downloader.downloadAppInformation(informationUrl, true)).object();
    const QJsonObject entry = information.value(QLatin1String("SibrowWeb")).toObject();
    const QString offered = entry.value(QLatin1String("Version")).toString();
    if (!Utilities::haveNewVersion(current, offered))
        return finish(false, QStringLiteral("no newer bundle offered"));

    const QString downloadUrl = entry.value(QLatin1String("downloadURL")).toString();
    const QUrl address(downloadUrl);
    const QString name = address.fileName();
    if (!isTrustedSource(address))
        return finish(false, QStringLiteral("the bundle's address is neither https nor this machine"));
    if (name.isEmpty() || !name.endsWith(QLatin1String(".zip")))
        return finish(false, QStringLiteral("the bundle's address names no zip archive"));
    if (trustedKey().isEmpty())
        return finish(false, QStringLiteral("this build trusts no key for web page bundles"));
    const bool redirects = address.scheme() == QLatin1String("https");
    const QByteArray signature = downloader.downloadAppInformation(downloadUrl + QStringLiteral(".sig"), redirects,
                                                                   BoundedReply::Kind::Signature);
    if (signature.isEmpty())
        return finish(false, QStringLiteral("the bundle has no signature"));

    const QString folder = DataFolders::update();
    QDir().mkpath(folder);
    const QString target = QDir::toNativeSeparators(folder + "/" + name);
    QFile::remove(target);
    QString received;
    connect(&downloader, &Downloader::sigDownloadCompleted, this, [&received](const QString &path) { received = path; });
    downloader.readyToDownload(downloadUrl, target, 4, redirects);
    if (received.isEmpty() || !QFileInfo::exists(target))
        return finish(false, QStringLiteral("the bundle was not downloaded"));
    QString refusal;
    if (!SignatureCheck::verifyFile(target, signature, trustedKey(), &refusal)) {
        QFile::remove(target);
        return finish(false, refusal);
    }
    unpack(target, offered);
}

void KeyboardWebBundle::unpack(const QString &archive, const QString &offered)
{
    m_staging = absolute(webFolder() + "/.page-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QDir().mkpath(m_staging);
    m_unpacker = new ZipManager(ZipManager::UnPackage, this);
    connect(m_unpacker, &ZipManager::unPackageFinish, this,
            [this, offered](const QString &folder, const QString &name) { onUnpacked(folder, name, offered); });
    connect(m_unpacker, &ZipManager::unPackageError, this,
            [this](const QString &, const QString &, const QString &reason) { finish(false, reason); });
    m_unpacker->unPackage(archive, m_staging, "utf-8", QString(), true);
}

void KeyboardWebBundle::onUnpacked(const QString &folder, const QString &name, const QString &offered)
{
    const QString content = absolute(folder + "/" + name);
    if (!isInside(content, m_staging))
        return finish(false, QStringLiteral("the bundle's content lies outside its folder"));
    if (!QFileInfo(content + "/index.html").isFile() || !QFileInfo(content + "/version.json").isFile())
        return finish(false, QStringLiteral("the bundle holds no index.html and version.json"));
    // An older bundle served under a newer number changes nothing.
    const QString unpacked = readVersion(content + "/version.json");
    if (!Utilities::haveNewVersion(installedVersion(), unpacked))
        return finish(false, QStringLiteral("the bundle's own version %1 is not newer (offered %2)").arg(unpacked, offered));
    if (!swapIn(content))
        return finish(false, QStringLiteral("the page folder could not be replaced"));
    qCInfo(lcDeviceShowWidget).noquote() << "keyboard web page: bundle" << unpacked << "installed";
    finish(true, QString());
    emit bundleReplaced();
}

bool KeyboardWebBundle::swapIn(const QString &content)
{
    const QString page = pageFolder();
    const QString old = page + ".old";
    Utilities::deleteFileOrFolder(old);
    QDir dir;
    if (QFileInfo::exists(page) && !dir.rename(page, old))
        return false;
    if (!dir.rename(content, page)) {
        dir.rename(old, page);
        return false;
    }
    Utilities::deleteFileOrFolder(old);
    return true;
}

void KeyboardWebBundle::finish(bool replaced, const QString &reason)
{
    if (!replaced && !reason.isEmpty())
        qCInfo(lcDeviceShowWidget).noquote() << "keyboard web page: no update:" << reason;
    if (m_unpacker)
        m_unpacker->deleteLater();
    if (!m_staging.isEmpty())
        Utilities::deleteFileOrFolder(m_staging);
    m_staging.clear();
    m_running = false;
    emit checkFinished(replaced, reason);
}
