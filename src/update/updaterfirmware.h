#pragma once

#include "updatewindowbase.h"

#include <QJsonObject>
#include <QList>

class QCheckBox;

// The firmware update dialog: compares a connected device's firmware with the firmware information
// file and offers a newer one with its release notes; Start Update asks for the firmware update
// tool. An open offer keeps its device: checks that come meanwhile wait and run once it is closed.
class UpdaterFirmware : public UpdateWindowBase
{
    Q_OBJECT
public:
    explicit UpdaterFirmware(QWidget *parent = nullptr);

    void setEdition(const QString &edition);
    // One check of a device's installed firmware; the second argument changes nothing.
    void checkForUpdates(bool background, int mode, const QString &model, const QString &installedVersion);
    // Asks for the tool at once when the file offers a newer firmware: no window, no skip record.
    void MandatoryFirmwareUpgrade(const QString &model, const QString &installedVersion);
    void isShowUpdateWidget(bool offer, const QString &version, const QString &notesHtml) override;

    static bool needToUpdateFirmware(const QString &candidate, const QString &installed);

signals:
    // The update-tool name of the device under offer.
    void sigStartTheFirmwareUpgrade(const QString &deviceName);

public slots:
    void startUpdate();
    void skipThisVersion(bool skip);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Pending
    {
        bool background;
        QString model;
        QString installedVersion;
    };

    static bool isCheckedModel(const QString &model);
    void runCheck(bool background, const QString &model, const QString &installedVersion);
    // The information file's entry for the device; false when the file gave no JSON document.
    bool fetchInformation(const QString &model, QString *deviceName, QString *newest);
    void runNextPending();

    QString m_edition;
    QString m_model;
    QString m_deviceName;
    bool m_busy = false;
    bool m_offerOpen = false;
    QCheckBox *m_skip = nullptr;
    QString m_newestVersion;
    QString m_informationAddress;
    QJsonObject m_information;
    QList<Pending> m_pending;
};
