#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class LoadingBox;
class QAbstractButton;
class QNetworkReply;
class QProcess;

// The settings window's firmware checker: fetches the firmware information file while a busy box
// shows, compares the device's firmware with it and offers the update; an accepted update starts the
// firmware update tool ("UpdaterFirmwareToolV3" beside the program, or in ORVANE_FIRMWARE_TOOL_DIR).
class ovUpdateCheckVersion : public QObject
{
    Q_OBJECT
public:
    explicit ovUpdateCheckVersion(QObject *parent = nullptr);
    ~ovUpdateCheckVersion() override;

    // The button disabled while a check runs.
    void setFirmwareButton(QAbstractButton *button);
    void setEdition(const QString &edition);
    // Starts one check of the device's firmware; returns at once.
    void checkVersion(const QString &deviceName, const QString &localVersion);
    // Starts the tool for the device, without waiting; a failed start is shown.
    void runUpgradeFirmware(const QString &deviceName);

    static int compareVersion(const QString &a, const QString &b, int firstField);
    static QPair<int, QString> parseField(const QString &field);
    // The server's key for the stored local version: "Version" or "Version_RERO".
    QString judgeScreenManufacturer() const;
    static QString firmwareToolPath();

public slots:
    void onReplyFinished(QNetworkReply *reply);

private:
    void showLatest();

    QNetworkAccessManager m_manager;
    QString m_deviceName;
    QString m_localVersion;
    QString m_edition;
    QPointer<LoadingBox> m_loadingBox;
    QPointer<QAbstractButton> m_button;
};
