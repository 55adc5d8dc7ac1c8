/*
 * Drives the application's own update, from reading a JSON information document to handing the
 * installer download to the base class. checkForUpdates admits one check at a time; runCheck
 * fetches the document, stores it with the version it names, and then either offers that version
 * or, in a foreground check, says why there is no offer. startUpdate and skipThisVersion act on
 * what the check stored and fetch no information again, so a check has to come first. The build's
 * public key is process-wide state, and a window without a key stops before the document is
 * fetched.
 */
#include "updater.h"

#include "custommessagebox.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "programfolders.h"
#include "updatelog.h"
#include "utilities.h"
#include "versionrules.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

namespace {
// A function-local static exists from its first use on, so the key can be set at any point of
// start-up. The reference lets setBuildPublicKey assign through it.
QByteArray &buildKey()
{
    static QByteArray key;
    return key;
}

// A missing or wrongly typed level reads as an empty object or string in QJsonObject, so a
// malformed document ends as an empty version, which runCheck treats as unreadable.
QString versionOf(const QJsonObject &information)
{
    return information.value("CurrentVersion").toObject().value("Version").toString();
}

// Both separators are refused on every platform, as are the two dot names, so the name cannot lead
// out of the folder it is joined to. A space (0x20) passes, while 0x1f and 0x7f do not.
bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains('\\')
        || name.contains('/'))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}
}

// Has to run before a window is built with the one-argument constructor, which reads the key at
// that moment.
void Updater::setBuildPublicKey(const QByteArray &publicKeyPem)
{
    buildKey() = publicKeyPem;
}

QByteArray Updater::buildPublicKey()
{
    return buildKey();
}

Updater::Updater(QWidget *parent)
    : Updater(buildPublicKey(), parent)
{
}

Updater::Updater(const QByteArray &publicKeyPem, QWidget *parent)
    : UpdateWindowBase(publicKeyPem, parent)
    , m_edition(OVCoreConfiguration::getSoftwareUUID())
    , m_skip(new QPushButton(this))
{
    setObjectName(QStringLiteral("Updater"));
    setWindowTitle(text("AppUpdates", "应用更新"));
    m_skip->setObjectName(QStringLiteral("updateSkip"));
    m_skip->setFixedSize(160, 24);
    setDisplayText(m_skip, text("SkipThisVersion", "忽略此版本"));
    m_skip->hide();
    // Needs the button row that the base constructor has already built.
    insertAfterOk(m_skip);
    connect(m_skip, &QPushButton::clicked, this, &Updater::skipThisVersion);
    connect(m_start, &QPushButton::clicked, this, &Updater::startUpdate);
    connect(m_redownload, &QPushButton::clicked, this, &Updater::startUpdate);
    setStyleSheet(QStringLiteral(
        "QWidget { background-color: rgb(212, 208, 200); }QLabel { background-color: rgb(212, 208, 200); }"
        "QPushButton { background-color: rgb(212, 208, 200); border: 1px solid rgb(122, 122, 122); border-radius: "
        "5px 5px 0px 0px; }QPushButton:hover { background-color: rgb(225, 225, 225); }"
        // Dark text on the light grey, whatever the desktop's colours.
        "QWidget { color: black; }"));
    if (publicKeyPem.isEmpty())
        qCWarning(lcUpdate) << "This build trusts no update key: no application update is offered.";
}

void Updater::setEdition(const QString &edition)
{
    m_edition = edition;
}

bool Updater::needToUpdate3(const QString &newVersion, const QString &oldVersion, int depth)
{
    return VersionRules::needToUpdate3(newVersion, oldVersion, depth);
}

bool Updater::needToUpdate2(const QString &newVersion)
{
    return VersionRules::needToUpdate3(newVersion, Utilities::getSoftwareVersion(), 2);
}

bool Updater::needToUpdate(const QString &newVersion)
{
    return VersionRules::needToUpdate3(newVersion, Utilities::getSoftwareVersion(), 4);
}

// The checks run on the decoded name: a last part "..%2Fx" holds no slash until it is decoded to
// "../x", which is then refused. An address ending in a slash leaves an empty name and is refused
// too. Without any slash, lastIndexOf gives -1 and the whole text is taken as the name.
QString Updater::getFileName(const QString &url)
{
    // The address's last part as the name it stands for: "Orvane%20Setup.deb" names "Orvane Setup.deb",
    // the name the signed manifest gives the installer.
    const QString name = QUrl::fromPercentEncoding(url.mid(url.lastIndexOf('/') + 1).toUtf8());
    if (!isPlainFileName(name))
        return {};
    const QString folder = QDir::toNativeSeparators(Utilities::getOrvaneUpdatePath() + "/");
    // mkpath also succeeds when the folder is already there, so an empty result here means it
    // could not be created.
    if (!QDir().mkpath(folder))
        return {};
    return QDir(folder).absoluteFilePath(name);
}

void Updater::checkForUpdates(bool inBackground, int mode)
{
    qCInfo(lcUpdate) << "checkForUpdates";
    if (m_checking || isDownloading())
        return;
    m_checking = true;
    // The check waits on the network, and the window may be deleted meanwhile; m_checking may be
    // reset only if it still exists.
    const QPointer<Updater> guard(this);
    runCheck(inBackground, mode);
    if (guard)
        m_checking = false;
}

void Updater::runCheck(bool inBackground, int mode)
{
    const QPointer<Updater> guard(this);
    // Besides answering, this call creates the downloader on first use, which startUpdate later
    // relies on.
    if (!checkIsNetworkOnline()) {
        if (!inBackground)
            CustomMessageBox::showError(LanguageUtilities::instance(), nullptr, text("Error", "错误"),
                                        text("NoNetwork", "无法连接到网络！"), QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!hasPublicKey()) {
        if (!inBackground) {
            m_message->setText(text("NoUpdateKey", "此版本没有用于校验更新的密钥，无法提供更新。"));
            isShowUpdateWidget(false, QString(), QString());
            raise();
            show();
        }
        return;
    }
    m_informationAddress = Utilities::getUpdateInformationUrl();
    const QByteArray body = fetch(m_informationAddress);
    if (!guard)
        return;
    // A body that is not a JSON object gives an empty object here, so nothing of an earlier check
    // survives a failed one.
    m_information = QJsonDocument::fromJson(body).object();
    m_newestVersion = versionOf(m_information);
    qCInfo(lcUpdate).noquote() << "Update information from" << m_informationAddress << "offers"
                               << (m_newestVersion.isEmpty() ? QStringLiteral("nothing") : m_newestVersion);

    // Nothing readable is no answer: saying the version in use is the latest would hide the failure.
    if (m_newestVersion.isEmpty()) {
        qCWarning(lcUpdate).noquote() << "No update information could be read from" << m_informationAddress;
        if (!inBackground) {
            m_message->setText(text("UpdateInformationUnreadable", "无法读取来自 %1 的更新信息。").arg(m_informationAddress));
            isShowUpdateWidget(false, QString(), QString());
            raise();
            show();
        }
        return;
    }
    if (isNewer(mode)) {
        const QJsonObject notes = m_information.value("CurrentVersion").toObject().value("ReleaseNotes").toObject();
        showOffer(notes, Utilities::getLanguageString(m_edition), m_newestVersion);
        return;
    }
    if (inBackground)
        return;
    // The prefix is for display only: in this edition 2.3.1 is shown as "O2.3.1", while
    // comparisons use the bare version.
    const QString version = m_edition == QLatin1String("KALVETTI") ? "O" + Utilities::getSoftwareVersion()
                                                                    : Utilities::getSoftwareVersion();
    m_message->setText(
        text("AlreadyIsLastVersion", "你当前使用的版本已经是最新版本了！\n%1 %2 是最新版本。")
            .arg(OVCoreConfiguration::getSoftwareName(), version));
    isShowUpdateWidget(false, QString(), QString());
    raise();
    show();
}

// With 2.3.1 built in and 2.3.9 on offer, mode 1 compares three fields and offers it, while mode 2
// compares two, finds 2.3 on both sides and stays silent unless the edition is the deck one. A
// mode other than 1 or 2 offers nothing.
bool Updater::isNewer(int mode) const
{
    const QString builtIn = Utilities::getSoftwareVersion();
    const bool deck = m_edition == QLatin1String("VENDROSK_DECK");
    if (mode == 1)
        return needToUpdate3(m_newestVersion, builtIn, 3);
    if (mode != 2)
        return false;
    bool newer = deck ? needToUpdate3(m_newestVersion, builtIn, 3) : needToUpdate2(m_newestVersion);
    const QString skipped = Utilities::getisSkipThisVersion();
    // The offer must also be newer than the skipped version at the same depth. After skipping
    // 2.4.0, a 2.4.5 stays hidden at depth 2 and 2.5.0 is offered again.
    if (!skipped.isEmpty())
        newer = newer && needToUpdate3(m_newestVersion, skipped, deck ? 3 : 2);
    return newer;
}

// Without a new version only the buttons change and the message is left alone, so callers set
// m_message themselves. With one, the message and the notes are set from the arguments. Showing
// the window is left to the caller in both cases.
void Updater::isShowUpdateWidget(bool hasNewVersion, const QString &version, const QString &releaseNotes)
{
    // Has to precede showNotes, which overwrites the pointer to the previous notes view.
    releaseWebView();
    if (!hasNewVersion) {
        m_progress->hide();
        m_skip->hide();
        m_ok->show();
        for (QPushButton *button : {m_start, m_notNow, m_redownload, m_cancel})
            button->hide();
        return;
    }
    m_message->setText(text("HaveNewVersion_", "检测到新版本：V") + version);
    setWindowIcon(QIcon(QDir::toNativeSeparators(ProgramFolders::beside() + "/"
                                                 + OVCoreConfiguration::getSoftwareIcon())));
    showNotes(releaseNotes);
    m_progress->hide();
    m_ok->hide();
    setDisplayText(m_skip, text("SkipThisVersion", "忽略此版本"));
    setDisplayText(m_start, text("StartUpdate", "开始更新"));
    setDisplayText(m_notNow, text("NotUpdate", "暂不更新"));
    for (QPushButton *button : {m_skip, m_start, m_notNow})
        button->show();
    m_redownload->hide();
    m_cancel->hide();
}

void Updater::startUpdate()
{
    showConnecting();
    // showConnecting belongs to the base class and does not know this button, so it is hidden
    // here.
    m_skip->hide();
    if (!m_downloader)
        return;
    const QJsonObject current = m_information.value("CurrentVersion").toObject();
    // Only the last part of fileURL is used, as the local name; the bytes come from downloadURL.
    // startDownload passes that local name to the manifest check as well.
    const QString fileUrl = current.value("fileURL").toString();
    const QString target = getFileName(fileUrl);
    if (target.isEmpty()) {
        showDownloadFailure(QStringLiteral("the update names no plain file name: \"%1\"").arg(fileUrl));
        return;
    }
    startDownload(current.value("downloadURL").toString(), target, m_newestVersion);
}

void Updater::skipThisVersion()
{
    // Recorded before closing; a mode 2 check reads the skipped version back in isNewer.
    Utilities::updateSkipThisVersion(m_newestVersion);
    close();
}
