/*
 * Provides the window, the network access and the download run that the update dialogs build on. A
 * run fetches a manifest and its signature, checks them, downloads the installer, checks the file
 * and gives it to the desktop. From the finished download on, each step travels as a HandOver
 * through advance on the GUI thread, while runStage does the slow work on a thread of its own and
 * comes back to advance. Cancelling sets a flag shared by the steps of one run, which advance
 * reads before anything else. Waiting calls may outlive the window, so code after them tests a
 * QPointer before touching members.
 */
#include "updatewindowbase.h"

#include "custommessagebox.h"
#include "desktophandover.h"
#include "downloader.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "qtcefviewwidget.h"
#include "updatelog.h"
#include "updatemanifest.h"
#include "utilities.h"
#include "zipmanager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaEnum>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int downloadParts = 8;
constexpr qint64 kib = 1024;
// How long xdg-open may take to say that no handler takes the installer.
constexpr int handOverWaitMs = 10000;
}

// What the hand-over thread found; read on the GUI thread once it has ended.
// One finished download on its way to the desktop, step by step; read on the GUI thread between
// the steps.
struct UpdateWindowBase::HandOver
{
    // The stage names what is already done, not what comes next: advance reacts to Checked by
    // starting the hand-over.
    enum class Stage { Downloaded, Checked, HandedOver };
    Stage stage = Stage::Downloaded;
    QString path;
    // Holds the reason of the latest stage: why the file was refused after the check, or why it
    // could not be opened after the hand-over.
    QString error;
    // Meaningful only from Checked on, as opened is only once the stage is HandedOver.
    bool verified = false;
    bool opened = false;
    // Shared and not a plain copy, so a cancel reaches steps already under way. It is atomic
    // because it is held by objects that cross threads.
    std::shared_ptr<std::atomic<bool>> cancelled; // of the run it belongs to
};

// Builds the controls shared by the dialogs and leaves the progress bar and the buttons hidden.
// Start and Redownload are not connected here: subclasses connect them to their own startUpdate.
UpdateWindowBase::UpdateWindowBase(const QByteArray &publicKeyPem, QWidget *parent)
    : QWidget(parent)
    , m_publicKey(publicKeyPem)
{
    setAttribute(Qt::WA_ShowModal);
    setWindowFlags(Qt::WindowCloseButtonHint);
    setMinimumSize(480, 320);

    m_message = new QLabel(text("HaveNewVersion_", "检测到新版本：V"), this);
    m_message->setObjectName(QStringLiteral("updateMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->addWidget(m_message);
    m_content->addSpacing(5);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("updateProgress"));
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setMinimum(0);
    m_progress->hide();

    // Each row holds the address of a member pointer, which the loop fills in. The order of the
    // rows is the order of the buttons on screen.
    const struct
    {
        QPushButton **button;
        const char *name;
        const char *key;
        const char *fallback;
        int width;
    } buttons[] = {
        {&m_ok, "updateOk", "Ok", "确定", 40},
        {&m_start, "updateStart", "StartUpdate", "开始更新", 80},
        {&m_notNow, "updateNotNow", "NotUpdate", "暂不更新", 80},
        {&m_redownload, "updateRedownload", "Redownload", "重新下载", 80},
        {&m_cancel, "updateCancel", "Cancel", "取消", 40},
    };
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch();
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(entry.name));
        const QString label = text(entry.key, entry.fallback);
        // Never narrower than its text in the running language, so nothing is cut.
        button->setFixedSize(qMax(entry.width, button->fontMetrics().horizontalAdvance(label) + 12), 24);
        // The size has to be fixed before this call, which shortens the text to the button's
        // current width. A 50 pixel label on a 40 pixel button gives 62, so it stays whole.
        setDisplayText(button, label);
        button->hide();
        m_buttonRow->addWidget(button);
        *entry.button = button;
    }
    m_buttonRow->addStretch();
    connect(m_ok, &QPushButton::clicked, this, &UpdateWindowBase::doNotUpdate);
    connect(m_notNow, &QPushButton::clicked, this, &UpdateWindowBase::doNotUpdate);
    connect(m_cancel, &QPushButton::clicked, this, &UpdateWindowBase::cancelUpdate);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_content);
    layout->addSpacing(5);
    layout->addWidget(m_progress);
    layout->addSpacing(5);
    layout->addLayout(m_buttonRow);
}

// A stage thread still running is not waited for: its connection to this window ends with the
// window, and the thread object deletes itself. The downloader has no parent, so it is released
// here, and through deleteLater because one of its waiting calls may still be on the stack.
UpdateWindowBase::~UpdateWindowBase()
{
    releaseWebView();
    if (m_downloader) {
        stopDownload();
        m_downloader->deleteLater();
    }
}

QString UpdateWindowBase::text(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

// The row starts with a stretch at index 0 and Ok at 1, so the control lands at 2, before Start.
void UpdateWindowBase::insertAfterOk(QWidget *control)
{
    m_buttonRow->insertWidget(m_buttonRow->indexOf(m_ok) + 1, control);
}

// The text is cut for the width the button has now and is not cut again on a resize; the tooltip
// keeps it whole.
void UpdateWindowBase::setDisplayText(QAbstractButton *button, const QString &text)
{
    button->setText(button->fontMetrics().elidedText(text, Qt::ElideRight, button->width()));
    button->setToolTip(text);
}

void UpdateWindowBase::setDisplayText(QLabel *label, const QString &text)
{
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
    label->setToolTip(text);
}

// Creates and connects the downloader on first use, so that later code can rely on m_downloader.
bool UpdateWindowBase::checkIsNetworkOnline()
{
    if (!m_downloader) {
        m_downloader = new Downloader;
        connect(m_downloader, &Downloader::sigDownloadCompleted, this, &UpdateWindowBase::downloadCompleted);
        connect(m_downloader, &Downloader::sigGetContentLength, this, &UpdateWindowBase::updateTotalLength);
        connect(m_downloader, &Downloader::sigUpdateDownloadProgress, this, &UpdateWindowBase::updateDownloadProgress);
        connect(m_downloader, &Downloader::sigDownloadError, this, &UpdateWindowBase::downloadError);
    }
    return m_downloader->checkIsNetworkOnline();
}

bool UpdateWindowBase::isDownloading() const
{
    return m_downloader && m_downloader->isDownloading();
}

// Returns an empty array for an empty address, and also when the downloader was deleted during the
// wait. No member is touched after the wait, but callers must still test their own guard, because
// the window may be gone.
QByteArray UpdateWindowBase::fetch(const QString &address, BoundedReply::Kind kind)
{
    // Called for its side effect of creating the downloader; the answer is not used.
    checkIsNetworkOnline();
    if (address.isEmpty())
        return {};
    const QPointer<Downloader> downloader(m_downloader);
    const QByteArray body = downloader->downloadAppInformation(address, true, kind);
    return downloader ? body : QByteArray();
}

void UpdateWindowBase::showOffer(const QJsonObject &notes, const QString &language, const QString &version)
{
    QString address = notes.value(language).toString();
    // English stands in for a missing language. If that is missing too, fetch gets an empty
    // address and the offer appears with blank notes.
    if (address.isEmpty())
        address = notes.value("en").toString();
    const QPointer<UpdateWindowBase> guard(this);
    const QString html = QString::fromUtf8(fetch(address, BoundedReply::Kind::Notes));
    if (!guard)
        return;
    isShowUpdateWidget(true, version, html);
    raise();
    show();
}

void UpdateWindowBase::releaseWebView()
{
    if (!m_notesView)
        return;
    QtCefViewWidget *view = m_notesView;
    // Cleared before the view is taken down, so that the handlers set in showNotes and a second
    // call of this method find null. That lets closing, the destructor and a change of content all
    // call it.
    m_notesView = nullptr;
    view->clearJSDialogMap();
    view->disconnect();
    disconnect(view, nullptr, this, nullptr);
    if (view->browserIsLoading())
        view->browserStopLoad();
    view->close();
    delete view;
}

// Expects releaseWebView to have run, because the member is overwritten without deleting an older
// view.
void UpdateWindowBase::showNotes(const QString &html)
{
    // Notes come from the network: shown as a document, without scripts.
    QCefSetting setting;
    setting.setBackgroundColor(QColor(212, 208, 200));
    setting.setJavascript(false);
    setting.setJavascriptAccessClipboard(false);
    auto *view = new QtCefViewWidget(QString(), &setting, this);
    view->setObjectName(QStringLiteral("updateNotes"));
    m_notesView = view;
    connect(view, &QCefView::loadingStateChanged, this, [this](int, bool loading, bool, bool) {
        if (loading && m_notesView)
            m_notesView->setLoadStateChangedBeforeCefBrowserCreated(false);
    });
    connect(view, &QCefView::loadStart, this, [this] {
        if (m_notesView)
            m_notesView->setLoadStateChangedBeforeCefBrowserCreated(false);
    });
    view->setWindowIcon(windowIcon());
    if (!html.isEmpty())
        view->navigateToString(html);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    // The stretch of 1 gives the notes the spare height.
    m_content->addWidget(view, 1);
    view->show();
}

// The range of 100 is provisional until updateTotalLength sets the real one. Controls added by a
// subclass are not touched here and have to be hidden by it.
void UpdateWindowBase::showConnecting()
{
    m_message->setText(text("TryToConnectToServer", "尝试连接到服务器..."));
    m_progress->setMaximum(100);
    m_progress->setValue(0);
    m_progress->show();
    for (QPushButton *button : {m_ok, m_start, m_notNow, m_redownload})
        button->hide();
    m_cancel->show();
}

void UpdateWindowBase::startDownload(const QString &downloadUrl, const QString &target, const QString &version)
{
    m_cancelled = false;
    m_errorShown = false;
    m_offeredVersion = version;
    m_manifest = UpdateManifest();
    // A fresh flag, not a reset of the old one: a step left over from a cancelled run still holds
    // its own flag and stays cancelled, although m_cancelled has just been cleared.
    m_handOverCancelled = std::make_shared<std::atomic<bool>>(false);
    const QPointer<UpdateWindowBase> guard(this);
    // The signed manifest first: nothing is downloaded that it does not describe, nor more of it.
    const QByteArray manifest = fetch(downloadUrl + QStringLiteral(".manifest"), BoundedReply::Kind::Information);
    // The user may cancel or close the window while the fetch waits; stopDownload then sets
    // m_cancelled, and the run ends here without a message.
    if (!guard || m_cancelled)
        return;
    const QByteArray signature = fetch(downloadUrl + QStringLiteral(".sig"), BoundedReply::Kind::Signature);
    if (!guard || m_cancelled)
        return;
    // A document the server does not have is said as such, not as a signature of no bytes.
    const QString absent = manifest.isEmpty()    ? QStringLiteral(".manifest")
                           : signature.isEmpty() ? QStringLiteral(".sig")
                                                 : QString();
    if (!absent.isEmpty()) {
        showRefusal(UpdateManifest::Fault::Unverified,
                    QStringLiteral("no %1 file could be fetched from %2").arg(absent, downloadUrl + absent));
        return;
    }
    // Ties the signed manifest to this offer: it is checked against the local file name, the
    // version announced by the information document and the version now running.
    const UpdateManifest checked = UpdateManifest::check(manifest, signature, m_publicKey, QFileInfo(target).fileName(),
                                                         version, Utilities::getSoftwareVersion());
    if (!checked.isValid()) {
        showRefusal(checked.fault(), checked.error());
        return;
    }
    // Kept only once valid, because runStage later judges the downloaded file by it.
    m_manifest = checked;
    const QPointer<Downloader> downloader(m_downloader);
    // Set before the request starts, so the signed size already bounds the transfer.
    downloader->setSizeCap(checked.size());
    const quint64 length = downloader->readyToDownload(downloadUrl, target, downloadParts, true);
    if (!guard || !downloader || m_cancelled)
        return;
    // Zero length has three readings. Without a file and without an error shown, the server
    // offered nothing, which is said here. If downloadError has already written its message, only
    // the buttons are left to change. If the target exists and no error was shown, nothing is
    // done.
    if (length == 0 && !QFile::exists(target) && !m_errorShown)
        showDownloadFailure(QStringLiteral("the server did not offer %1").arg(downloadUrl));
    else if (length == 0 && m_errorShown)
        showEnded();
}

// Swaps Cancel for Ok and leaves the message and the progress bar as they are.
void UpdateWindowBase::showEnded()
{
    m_ok->show();
    m_cancel->hide();
}

// A version mismatch gets its own headline naming the announced version; the other faults share
// one. The detailed reason follows on the next line in both cases.
void UpdateWindowBase::showRefusal(UpdateManifest::Fault fault, const QString &reason)
{
    qCCritical(lcUpdate).noquote() << "The update is not downloaded:" << reason;
    const QString headline =
        fault == UpdateManifest::Fault::VersionDiffers
            ? text("UpdateVersionDiffers", "更新服务器提供版本 %1，但其签名的安装包不是这个版本，未下载任何内容。").arg(m_offeredVersion)
            : text("UpdateNotVerified", "无法校验此更新的签名说明，未下载任何内容。");
    m_message->setText(headline + "\n" + reason);
    showEnded();
}

void UpdateWindowBase::showDownloadFailure(const QString &reason)
{
    qCCritical(lcUpdate).noquote() << "downloadError" << reason;
    m_message->setText(QStringLiteral("Download error: ") + reason);
    m_errorShown = true;
    showEnded();
}

void UpdateWindowBase::updateTotalLength(qint64 length)
{
    m_message->setText(text("DwonloadingNewVersion", "正在下载新版本，请稍候..."));
    // The bar counts KiB, so an installer of several GiB fits its range.
    m_progress->setMaximum(int(std::min<qint64>((std::max<qint64>(length, 0) + kib - 1) / kib, INT_MAX)));
}

void UpdateWindowBase::updateDownloadProgress(int bytes)
{
    // Rounds up like the total, so the last byte reaches the maximum exactly. The value is clamped
    // because QProgressBar ignores values outside its range.
    m_progress->setValue(std::min(int((qint64(bytes) + kib - 1) / kib), m_progress->maximum()));
}

void UpdateWindowBase::downloadError(QNetworkReply::NetworkError code, const QString &text)
{
    // Stopping a download can itself raise errors, which must not replace what the window shows
    // after a cancel.
    if (m_cancelled)
        return;
    qCCritical(lcUpdate).noquote() << "downloadError" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code)
                                   << text;
    m_message->setText(text.isEmpty() ? QStringLiteral("Download error: %1").arg(int(code))
                                      : QStringLiteral("Download error: ") + text);
    m_errorShown = true;
}

// Captures the flag of the current run, which then accompanies the file through the later stages.
void UpdateWindowBase::downloadCompleted(const QString &path)
{
    HandOver step;
    step.path = path;
    step.cancelled = m_handOverCancelled;
    advance(step);
}

// The order of the tests matters: a cancelled step is ended even while a question is open, and a
// step is acted on only when neither holds. It runs on the GUI thread, once after the download and
// once after each stage.
void UpdateWindowBase::advance(const HandOver &step)
{
    if (step.cancelled && step.cancelled->load()) {
        endCancelled(step);
        return;
    }
    if (m_asking) {
        qCInfo(lcUpdate).noquote() << "The download" << step.path
                                   << "has come to its next step while the cancel question is open; it waits for the answer";
        // One slot is enough, since a run has a single step under way and the next starts only
        // from here.
        m_parked = std::make_unique<HandOver>(step);
        return;
    }
    switch (step.stage) {
    case HandOver::Stage::Downloaded:
        m_message->setText(text("DownloadFinishedAndStartInstall", "新版本下载完成，开始安装..."));
        for (QPushButton *button : {m_ok, m_start, m_notNow, m_redownload})
            button->hide();
        // Cancel stays available, because the run can still be stopped before the file is handed
        // over.
        m_cancel->show();
        runStage(step);
        return;
    case HandOver::Stage::Checked:
        // The only way to the hand-over is through this test; a file that fails it is deleted.
        if (!step.verified) {
            qCCritical(lcUpdate).noquote() << "The downloaded installer is not handed over:" << step.error;
            QFile::remove(step.path);
            m_message->setText(text("InstallerNotTheSigned", "下载的安装包不是其签名说明所描述的文件，已删除，未安装。") + "\n"
                               + step.error);
            showEnded();
            return;
        }
        runStage(step);
        return;
    case HandOver::Stage::HandedOver:
        onHandedOver(step);
        return;
    }
}

void UpdateWindowBase::runStage(HandOver step)
{
    auto result = std::make_shared<HandOver>(std::move(step));
    // The thread works on its own copy, as startDownload replaces m_manifest when a new run
    // begins.
    const UpdateManifest manifest = m_manifest;
    QThread *thread = QThread::create([result, manifest] {
        // The check ends the thread instead of going straight on to opening the file, so that
        // advance can notice a cancel or an open question in between. The flag is not read on the
        // thread: a stage that has started runs to its end.
        if (result->stage == HandOver::Stage::Downloaded) {
            result->error = manifest.fileRefusal(result->path);
            result->verified = result->error.isEmpty();
            result->stage = HandOver::Stage::Checked;
            return;
        }
        // The file is handed to the desktop's handler of its type; nothing is run from here.
        const DesktopHandOver::Result handedOver = DesktopHandOver::openFile(result->path, handOverWaitMs);
        result->opened = handedOver.opened;
        result->error = handedOver.failure;
        result->stage = HandOver::Stage::HandedOver;
    });
    // Lets cancelUpdate see a hand-over under way, when the downloader itself is no longer busy.
    ++m_stagesRunning;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, result] {
        // Lowered before advance, which may start the next stage and raise it again. Using the
        // window as context brings this back to the GUI thread and drops it if the window is gone,
        // and the result is read only after the worker has finished writing.
        --m_stagesRunning;
        advance(*result);
    });
    thread->start(QThread::InheritPriority);
}

void UpdateWindowBase::onHandedOver(const HandOver &step)
{
    if (!step.opened) {
        // The program stays, and so does the installer, where the user can open it.
        qCCritical(lcUpdate).noquote() << QStringLiteral("无法打开文件Url：\"%1\"").arg(QUrl::fromLocalFile(step.path).toString())
                                       << "-" << step.error;
        m_message->setText(text("InstallerNotHandedOver", "无法把安装程序交给系统（%1）。%2 继续运行；下载的安装程序保存在 %3，可以自行打开。")
                               .arg(step.error, OVCoreConfiguration::getSoftwareName(), step.path));
        showEnded();
        return;
    }
    qCInfo(lcUpdate).noquote() << "The installer was handed over:" << step.path;
    // Said before the program goes, so that nobody wonders where it went.
    const QString told = text("InstallerOpenedQuitting", "新版本 %1 的安装程序已打开。%2 现在退出，以便安装更新。")
                             .arg(m_offeredVersion, OVCoreConfiguration::getSoftwareName());
    m_message->setText(told);
    auto *box = new QMessageBox(QMessageBox::Information, windowTitle(), told, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("installerOpenedBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Emitted however the box is dismissed. open does not block, so this method returns while the
    // box is still up.
    connect(box, &QDialog::finished, this, &UpdateWindowBase::sigStartInstallNewVersion);
    box->open();
}

// Returns true when the file is gone and nothing is left to tell, so cancelUpdate may close the
// window. False means the window carries a message the user should read.
bool UpdateWindowBase::endCancelled(const HandOver &step)
{
    if (step.stage == HandOver::Stage::HandedOver && step.opened) {
        // Too late to take back: the installer runs, and the program stays as the user chose.
        qCWarning(lcUpdate).noquote() << "The installer had been handed over before the cancel:" << step.path;
        m_message->setText(text("InstallerOpenedBeforeCancel", "取消之前，安装程序已经交给系统并已打开。%1 继续运行；安装程序保存在 %2。")
                               .arg(OVCoreConfiguration::getSoftwareName(), step.path));
    } else {
        if (step.stage == HandOver::Stage::HandedOver)
            qCWarning(lcUpdate).noquote() << "The installer was not handed over either:" << step.error;
        // The download is the program's own file in its update folder.
        if (!QFile::exists(step.path) || QFile::remove(step.path)) {
            qCInfo(lcUpdate).noquote() << "The cancelled download was removed:" << step.path;
            return true;
        }
        qCCritical(lcUpdate).noquote() << "The cancelled download could not be removed:" << step.path;
        m_message->setText(text("CancelledDownloadKept", "下载已取消，但无法删除下载的文件 %1。").arg(step.path));
    }
    m_progress->hide();
    showEnded();
    // The window may already have been closed by the cancel when a stage ends late, so it is
    // brought back for the message.
    show();
    raise();
    return false;
}

// Two flags are set because they serve different readers: m_cancelled stops startDownload between
// its waits and silences downloadError, while the shared flag stops the steps of the run. The
// shared one is null until a first download has started.
void UpdateWindowBase::stopDownload()
{
    m_cancelled = true;
    if (m_handOverCancelled)
        m_handOverCancelled->store(true);
    if (!m_downloader)
        return;
    m_downloader->cancelDownload();
    // The single-request road and the document fetches stop on this signal.
    emit m_downloader->sigCancelSingleDownload();
}

void UpdateWindowBase::cancelUpdate()
{
    // Only a running download or hand-over is worth a question; otherwise Cancel stops what is left
    // and closes.
    if (isDownloading() || m_stagesRunning > 0) {
        const QPointer<UpdateWindowBase> guard(this);
        // The question runs while signals still arrive; from here on advance parks the next step
        // until there is an answer.
        m_asking = true;
        const QMessageBox::StandardButton answer = CustomMessageBox::showCritical(
            LanguageUtilities::instance(), nullptr, text("CancelDownload", "取消下载"),
            text("SureCancelDownload", "确定要取消下载？"), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
        if (!guard)
            return;
        m_asking = false;
        // The run may have been stopped while the question was open, for instance by closing the
        // window. The answer no longer counts then, and the code goes on to the cleanup below.
        const bool stopped = m_handOverCancelled && m_handOverCancelled->load();
        if (!stopped && (answer != QMessageBox::Ok || !isVisible())) {
            // The download goes on: what came meanwhile takes its next step now.
            if (m_parked)
                advance(*std::exchange(m_parked, nullptr));
            return;
        }
    }
    stopDownload();
    bool closing = true;
    // A parked step has no thread left to bring it back to advance, so its file is dealt with
    // here. A stage still running is ended later by advance, which finds the flag set.
    if (m_parked)
        closing = endCancelled(*std::exchange(m_parked, nullptr));
    if (closing)
        close();
}

void UpdateWindowBase::doNotUpdate()
{
    close();
}

// Any way of closing ends the run without a question, including the title bar button. Overrides
// must call this one, or the download goes on behind a closed window.
void UpdateWindowBase::closeEvent(QCloseEvent *event)
{
    releaseWebView();
    stopDownload();
    QWidget::closeEvent(event);
}

// Makes the asynchronous unpacking look like a plain call: the local event loop keeps the
// interface alive until one of the two signals ends it. The result stays false unless
// unPackageFinish arrives. The handlers capture local variables by reference, so they are valid
// only while this method runs.
bool UpdateWindowBase::unpackZIP(const QFileInfo &archive, const QString &targetFolder)
{
    QEventLoop loop;
    auto *unpacker = new ZipManager(ZipManager::UnPackage, this);
    unpacker->set7zipLibraryFilePath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                                              + QStringLiteral("/../Frameworks/7z.so")));
    bool unpacked = false;
    connect(unpacker, &ZipManager::unPackageFinish, this, [&] {
        unpacked = true;
        loop.quit();
    });
    connect(unpacker, &ZipManager::unPackageError, this,
            [&](const QString &path, const QString &, const QString &reason) {
                qCWarning(lcUpdate).noquote() << "The archive" << path << "was not unpacked:" << reason;
                loop.quit();
            });
    unpacker->unPackage(archive.absoluteFilePath(), targetFolder, "utf-8", QString(), false);
    loop.exec();
    // Deferred, because the signal that ended the loop may still be unwinding inside the object.
    unpacker->deleteLater();
    return unpacked;
}
