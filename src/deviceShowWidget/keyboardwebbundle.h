#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class ZipManager;

// The keyboards' web page bundle in the data folder (<AppData>/keyboardWeb/page): copied from the
// program on first use, replaced by a newer one the update information file offers ("SibrowWeb":
// "Version", "downloadURL"). A bundle is installed only when it came over https or from this machine,
// its detached Ed25519 signature at downloadURL + ".sig" verifies with the trusted key, it unpacks
// safely and its own version is newer; it is unpacked beside the page folder and swapped in by
// renaming. One update runs at a time in the process; a check asked for meanwhile is dropped.
class KeyboardWebBundle : public QObject
{
    Q_OBJECT
public:
    static KeyboardWebBundle *instance();

    static QString webFolder();
    static QString pageFolder();
    static QString versionFile();
    static QString pageFile();
    // The page folder exists; the program's bundle is copied when the version file is missing.
    static void install();
    // The installed bundle's "version", "0.0.0" when it cannot be read.
    static QString installedVersion();
    // Whether bundles from the address may be installed: https, or http from this machine.
    static bool isTrustedSource(const QUrl &address);

    // The Ed25519 public key (PEM) bundles must be signed with: the one the build was configured
    // with unless set here; none refuses every update.
    static void setTrustedKey(const QByteArray &publicKeyPem);
    static QByteArray trustedKey();
    // The limits of each request (inactivity) and of the archive's download.
    static constexpr int transferTimeoutMs = 5000;
    static constexpr int downloadTimeLimitMs = 120000;
    static constexpr qint64 largestBundle = 64 * 1024 * 1024;

    // Checks the update information once control returns to the event loop; false while an update
    // runs already.
    bool checkForUpdate();
    bool isRunning() const;

signals:
    // A newer bundle is in place: the pages load again.
    void bundleReplaced();
    // The check ended, with or without a new bundle (the reason when none).
    void checkFinished(bool replaced, const QString &reason);

private:
    KeyboardWebBundle();
    void run();
    void unpack(const QString &archive, const QString &offered);
    void onUnpacked(const QString &folder, const QString &name, const QString &offered);
    // Puts the unpacked content in place of the page folder; false leaves the old one.
    bool swapIn(const QString &content);
    void finish(bool replaced, const QString &reason);

    bool m_running = false;
    QPointer<ZipManager> m_unpacker;
    QString m_staging;
};
