#pragma once

#include "boundedreply.h"
#include "updatemanifest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class Downloader;
class QFileInfo;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QtCefViewWidget;

// What the application and firmware update windows share: the text line, the progress bar, the
// buttons, the release-notes view and the downloader; and the download of an installer that is
// handed to the desktop only once its signed manifest (UpdateManifest: the download address +
// ".manifest", signed by the address + ".sig") checks out against the public key the window was
// given and describes this file at the offered version. Closing or a confirmed Cancel stops the
// download and its hand-over on either road and removes the download; while Cancel's question is
// open, a download or hand-over step that ends waits for the answer.
class UpdateWindowBase : public QWidget
{
    Q_OBJECT
public:
    UpdateWindowBase(const QByteArray &publicKeyPem, QWidget *parent);
    ~UpdateWindowBase() override;

    // Stops and deletes the release-notes view, if there is one.
    void releaseWebView();
    // Makes and wires the downloader on first use; its (always true) answer.
    bool checkIsNetworkOnline();
    bool isDownloading() const;
    // Unpacks the archive into the folder with the archive tool, waiting for its end; false when the
    // tool refused it (an entry that would leave the folder among its reasons).
    bool unpackZIP(const QFileInfo &archive, const QString &targetFolder);
    // The text elided to the control's width, the full text as its tool tip.
    void setDisplayText(QAbstractButton *button, const QString &text);
    void setDisplayText(QLabel *label, const QString &text);
    // The window's offer of a version with its notes, or (without one) its message alone.
    virtual void isShowUpdateWidget(bool offer, const QString &version, const QString &notesHtml) = 0;

signals:
    // The installer passed its check and the desktop took it.
    void sigStartInstallNewVersion();

public slots:
    // Asks while a download or its hand-over runs, then stops what runs, removes the download and
    // closes the window; what cannot be undone or removed is said in the window instead.
    void cancelUpdate();
    void doNotUpdate();
    // Checks the file against the manifest the download was started with, then hands it over, each
    // step on a thread of its own; a hand-over the desktop refuses keeps the program and the file.
    void downloadCompleted(const QString &path);
    void updateTotalLength(qint64 length);
    void updateDownloadProgress(int bytes);
    void downloadError(QNetworkReply::NetworkError code, const QString &text);

protected:
    struct HandOver;

    static QString text(const char *key, const char *fallback);
    bool hasPublicKey() const { return !m_publicKey.isEmpty(); }
    void closeEvent(QCloseEvent *event) override;
    // The connecting state: the text, the bar at 0, Cancel alone.
    void showConnecting();
    // Fetches and checks the address's signed manifest, then downloads at most the size it names
    // into target, in eight parts where the server allows ranges; returns when it has ended. A
    // refused manifest or a download that ends without a file says why and offers Ok. The file is
    // handed over only as the installer of version.
    void startDownload(const QString &downloadUrl, const QString &target, const QString &version);
    // The download cannot even start: the error is shown with Ok.
    void showDownloadFailure(const QString &reason);
    // Nothing runs any more: Ok instead of Cancel.
    void showEnded();
    // A new view of the notes (scripts and clipboard access off) below the text line.
    void showNotes(const QString &html);
    // The body of a small document, never past its kind's limit, or empty on any failure; the
    // downloader made first.
    QByteArray fetch(const QString &address, BoundedReply::Kind kind = BoundedReply::Kind::Information);
    // Offers the version in front, with its notes for the language (English where they have none)
    // fetched from their address in notes first.
    void showOffer(const QJsonObject &notes, const QString &language, const QString &version);
    // A control placed in the button row right after Ok.
    void insertAfterOk(QWidget *control);

    QVBoxLayout *m_content = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QLabel *m_message = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_notNow = nullptr;
    QPushButton *m_redownload = nullptr;
    QPushButton *m_cancel = nullptr;
    Downloader *m_downloader = nullptr;
    QPointer<QtCefViewWidget> m_notesView;

private:
    void stopDownload();
    void showRefusal(UpdateManifest::Fault fault, const QString &reason);
    // Every step of a finished download passes here on the GUI thread: it waits while Cancel's
    // question is open, ends as cancelled once its run was, and otherwise goes on.
    void advance(const HandOver &step);
    // Runs the step's next stage on a thread of its own, then advances its result.
    void runStage(HandOver step);
    void onHandedOver(const HandOver &step);
    // A step of a cancelled run: the download is removed, unless the desktop already took it;
    // false when the window says why something stayed.
    bool endCancelled(const HandOver &step);

    QByteArray m_publicKey;
    QString m_offeredVersion;
    UpdateManifest m_manifest; // of the running download; invalid until checked
    bool m_cancelled = false;
    bool m_errorShown = false;
    // Of the running download and its hand-over; set once they are stopped.
    std::shared_ptr<std::atomic<bool>> m_handOverCancelled;
    bool m_asking = false;      // Cancel's question is open
    int m_stagesRunning = 0;    // hand-over threads not yet ended
    std::unique_ptr<HandOver> m_parked; // the step that waits for the answer
};
