#pragma once

#include "updatewindowbase.h"

#include <QJsonObject>

// The application update window: finds out whether the update information file offers a newer
// version, shows its release notes, downloads the installer and hands it over once its signature
// checks out against the key the build trusts; without a key nothing is offered.
class Updater : public UpdateWindowBase
{
    Q_OBJECT
public:
    // The key of the running build, set once by main from the configure-time option.
    static void setBuildPublicKey(const QByteArray &publicKeyPem);
    static QByteArray buildPublicKey();

    explicit Updater(QWidget *parent = nullptr);
    Updater(const QByteArray &publicKeyPem, QWidget *parent);

    // The edition whose rules and notes language apply; the running edition unless set.
    void setEdition(const QString &edition);
    // One check: mode 1 (the settings page) offers any version newer in its first three fields,
    // mode 2 (start-up) one newer in the first two (three in "VENDROSK_DECK") than the built-in and
    // the skipped version. A background check shows nothing but an offer.
    void checkForUpdates(bool inBackground, int mode);
    void isShowUpdateWidget(bool hasNewVersion, const QString &version, const QString &releaseNotes) override;

    static bool needToUpdate3(const QString &newVersion, const QString &oldVersion, int depth);
    static bool needToUpdate2(const QString &newVersion);
    static bool needToUpdate(const QString &newVersion);
    // The download target in the update folder for the address's last component; empty when that
    // is not a plain file name.
    static QString getFileName(const QString &url);

public slots:
    void startUpdate();
    void skipThisVersion();

private:
    void runCheck(bool inBackground, int mode);
    bool isNewer(int mode) const;

    QString m_edition;
    bool m_checking = false;
    QPushButton *m_skip = nullptr;
    QString m_newestVersion;
    QString m_informationAddress;
    QJsonObject m_information;
};
