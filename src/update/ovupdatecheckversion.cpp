/*
 * Runs a firmware check from the request to the start of the update tool. checkVersion() tests the
 * address, shows the busy state, stores the device name and local version and sends the request.
 * onReplyFinished() ends the busy state, sorts out failures, compares the versions and, if the
 * user agrees, calls runUpgradeFirmware(). The reply is judged against the name and version stored
 * last, so these fields are what joins the two halves.
 */
#include "ovupdatecheckversion.h"

#include "boundedreply.h"
#include "custommessagebox.h"
#include "firmwarecheckfailure.h"
#include "languageutilities.h"
#include "loadingbox.h"
#include "ovcoreconfiguration.h"
#include "programfolders.h"
#include "updatelog.h"
#include "utilities.h"
#include "versionrules.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>

namespace {
// Some fallbacks are Chinese literals, so the bytes are read as UTF-8.
QString translated(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

void showError(const QString &text)
{
    CustomMessageBox::showError(LanguageUtilities::instance(), nullptr, translated("Error", "错误"), text,
                                QMessageBox::Ok, QMessageBox::NoButton);
}
}

// The edition starts as the software's UUID until setEdition() replaces it. It only picks the
// language string handed to the update tool.
ovUpdateCheckVersion::ovUpdateCheckVersion(QObject *parent)
    : QObject(parent)
    , m_edition(OVCoreConfiguration::getSoftwareUUID())
{
    // One connection serves every request of this manager, so each reply ends in
    // onReplyFinished(), which also frees it.
    connect(&m_manager, &QNetworkAccessManager::finished, this, &ovUpdateCheckVersion::onReplyFinished);
}

// The box is created without a parent, so it would not go away with the checker if a check were
// still running.
ovUpdateCheckVersion::~ovUpdateCheckVersion()
{
    if (m_loadingBox)
        m_loadingBox->stop();
}

void ovUpdateCheckVersion::setFirmwareButton(QAbstractButton *button)
{
    m_button = button;
}

void ovUpdateCheckVersion::setEdition(const QString &edition)
{
    m_edition = edition;
}

int ovUpdateCheckVersion::compareVersion(const QString &a, const QString &b, int firstField)
{
    return VersionRules::compareVersion(a, b, firstField);
}

QPair<int, QString> ovUpdateCheckVersion::parseField(const QString &field)
{
    return VersionRules::parseField(field);
}

// Reads the version stored by checkVersion(), so the answer means something only after a check has
// been started.
QString ovUpdateCheckVersion::judgeScreenManufacturer() const
{
    return VersionRules::judgeScreenManufacturer(m_localVersion);
}

QString ovUpdateCheckVersion::firmwareToolPath()
{
    // The environment variable goes before the helpers folder; one that is set but empty counts as
    // unset. On Windows "C:/tools" gives "C:\tools\UpdaterFirmwareToolV3".
    const QString folder = qEnvironmentVariable("ORVANE_FIRMWARE_TOOL_DIR");
    return QDir::toNativeSeparators((folder.isEmpty() ? ProgramFolders::helpers() : folder)
                                    + "/UpdaterFirmwareToolV3");
}

void ovUpdateCheckVersion::checkVersion(const QString &deviceName, const QString &localVersion)
{
    // The address is tested before the button and the box are touched, so a refusal has no busy
    // state to undo.
    const QString unusable = FirmwareCheckFailure::unusableAddress(Utilities::getFirmwareInformationUrl());
    if (!unusable.isEmpty()) {
        qCWarning(lcUpdate).noquote() << "No firmware check:" << unusable;
        showError(unusable);
        return;
    }
    if (m_button)
        m_button->setEnabled(false);
    // m_loadingBox is the only reference to the box, so one from an earlier check must be stopped
    // before the pointer is overwritten.
    if (m_loadingBox)
        m_loadingBox->stop();
    m_loadingBox = new LoadingBox;
    m_loadingBox->start();
    // The finished signal carries only the reply, so what it is to be compared with has to be kept
    // here.
    m_deviceName = deviceName;
    m_localVersion = localVersion;
    BoundedReply::bound(m_manager.get(QNetworkRequest(QUrl(Utilities::getFirmwareInformationUrl()))),
                        BoundedReply::Kind::Information);
}

void ovUpdateCheckVersion::onReplyFinished(QNetworkReply *reply)
{
    // The deletion waits for the event loop, so the reply can still be read in the rest of this
    // method.
    reply->deleteLater();
    // The busy state ends before anything is judged, so every return below leaves the button
    // usable. The button is held by a QPointer and may be gone by now.
    if (m_button)
        m_button->setEnabled(true);
    if (m_loadingBox)
        m_loadingBox->stop();
    // A request that brought nothing, or too much, is said, not passed over in silence.
    QString refusal;
    const QByteArray body = BoundedReply::body(reply, &refusal);
    // A refusal is tested before the network error and so decides the message when both are
    // present.
    if (!refusal.isEmpty()) {
        qCWarning(lcUpdate).noquote() << "The firmware information could not be fetched:" << refusal;
        showError(FirmwareCheckFailure::unreadable(reply->url()));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcUpdate).noquote() << "The firmware information could not be fetched:" << reply->errorString();
        showError(FirmwareCheckFailure::fetchFailure(reply));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // For a body that is not a JSON object, object() is empty and the value undefined, so the
    // lookup may come before the tests.
    const QJsonValue current = document.object().value("CurrentVersion");
    if (!document.isObject() || !current.isObject()) {
        qCWarning(lcUpdate) << "The firmware information file holds no \"CurrentVersion\" object.";
        showError(FirmwareCheckFailure::unreadable(reply->url()));
        return;
    }
    const QJsonValue device = current.toObject().value(m_deviceName);
    if (!device.isObject()) {
        showLatest();
        return;
    }
    // The path is "CurrentVersion", the device name, then the key chosen from the local version. A
    // missing entry gives an empty string.
    const QString serverVersion = device.toObject().value(judgeScreenManufacturer()).toString();
    // Zero or more means that the local version is equal or newer, so an older server version is
    // not offered.
    if (compareVersion(m_localVersion, serverVersion, 2) >= 0) {
        showLatest();
        return;
    }
    const QString text = translated("LocalVersion", "本地版本") + m_localVersion + "->"
                         + translated("ServerVersion", "线上版本") + serverVersion;
    // A copy, because the message box runs its own event loop, in which another check could change
    // m_deviceName before the user answers.
    const QString deviceName = m_deviceName;
    if (QMessageBox::information(nullptr, translated("NeedToUpDate_Title", "需要更新，因为"), text,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        == QMessageBox::Ok)
        runUpgradeFirmware(deviceName);
}

void ovUpdateCheckVersion::showLatest()
{
    CustomMessageBox::showInformation(LanguageUtilities::instance(), nullptr, translated("Tips", "提示"),
                                      translated("FirmwareIsLatestVersion", "当前固件已经是最新版本了！"),
                                      QMessageBox::Ok, QMessageBox::NoButton);
}

void ovUpdateCheckVersion::runUpgradeFirmware(const QString &deviceName)
{
    const QString program = firmwareToolPath();
    // The tool's path before it starts, as a user can check it; the start waits until the box is closed.
    QMessageBox::information(nullptr, translated("Tips", "提示"),
                             translated("FirmwareToolStarting", "即将启动固件更新工具：%1").arg(program), QMessageBox::Ok);
    // The checker owns the process object. Destroying the checker while the tool runs would kill
    // the tool, as QProcess does this in its destructor.
    auto *process = new QProcess(this);
    connect(process, &QProcess::errorOccurred, this, [process, program](QProcess::ProcessError error) {
        // After a failed start QProcess sends no finished signal, so the object is freed in this
        // handler. After a crash finished does follow, and the connection below frees it.
        if (error != QProcess::FailedToStart)
            return;
        qCCritical(lcUpdate).noquote() << "The firmware update tool did not start:" << program << process->errorString();
        showError(translated("FirmwareToolNotStarted", "无法启动固件更新工具：") + program + "\n"
                  + process->errorString());
        process->deleteLater();
    });
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    qCInfo(lcUpdate).noquote() << "Starting the firmware update tool" << program << "for" << deviceName;
    // start() returns at once and reports a failure through the signals, so both connections are
    // made before it. The arguments go as a list, so a device name with spaces stays one argument.
    process->start(program, {QStringLiteral("OrvaneUpDate"), deviceName, Utilities::getLanguageString(m_edition)},
                   QIODevice::ReadWrite);
}
