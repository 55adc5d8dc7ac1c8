/*
 * Compares a device's installed firmware with an information document and offers a newer one,
 * leaving the upgrade itself to whoever receives sigStartTheFirmwareUpgrade. A check runs through
 * runCheck, which stores the device under offer before the window opens, because the start button
 * and the skip box act on that stored device. Checks that arrive during another check or an open
 * offer go into m_pending. They are taken one at a time, either when a check ends without a
 * visible window or when the window closes. MandatoryFirmwareUpgrade takes a shorter path that
 * opens no offer and uses no queue.
 */
#include "updaterfirmware.h"

#include "custommessagebox.h"
#include "devicedatasheet.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "updatelog.h"
#include "utilities.h"
#include "versionrules.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {
constexpr int checkedFamily = 10;

// Set on the two buttons themselves, since a widget's own style sheet wins over the one set on the
// window, whose QWidget rules would otherwise apply to them as well.
const QString buttonStyle = QStringLiteral(
    "QPushButton { background-color: rgb(212, 208, 200); border: 1px solid rgb(122, 122, 122); border-radius: 5px 5px "
    "0px 0px; }QPushButton:hover { background-color: rgb(225, 225, 225); }QPushButton { color: black; }");

void showNoNetwork()
{
    CustomMessageBox::showError(LanguageUtilities::instance(), nullptr,
                                LanguageUtilities::instance()->getTranslation("Error", "错误"),
                                LanguageUtilities::instance()->getTranslation("NoNetwork", "无法连接到网络！"),
                                QMessageBox::Ok, QMessageBox::NoButton);
}
}

// The base gets an empty key because this class never calls startDownload: startUpdate only emits
// a signal.
UpdaterFirmware::UpdaterFirmware(QWidget *parent)
    : UpdateWindowBase(QByteArray(), parent)
    , m_edition(OVCoreConfiguration::getSoftwareUUID())
    , m_skip(new QCheckBox(this))
{
    setObjectName(QStringLiteral("UpdaterFirmware"));
    setWindowTitle(text("UpdateFirmware", "更新固件"));
    setFixedSize(640, 450);
    m_skip->setObjectName(QStringLiteral("updateSkip"));
    m_skip->setFixedSize(120, 24);
    // The box is placed by hand, outside the layout. At 120 by 24 it ends at x 620 and y 444,
    // inside the fixed 640 by 450 window; changing the window size means moving it too.
    m_skip->move(500, 420);
    m_skip->setStyleSheet(QStringLiteral("QCheckBox::indicator { margin-top: 1px; }"));
    setDisplayText(m_skip, text("SkipThisVersion", "忽略此版本"));
    m_skip->hide();
    // toggled also fires when code changes the box, which is why isShowUpdateWidget blocks signals
    // while resetting it.
    connect(m_skip, &QCheckBox::toggled, this, &UpdaterFirmware::skipThisVersion);
    connect(m_start, &QPushButton::clicked, this, &UpdaterFirmware::startUpdate);
    connect(m_redownload, &QPushButton::clicked, this, &UpdaterFirmware::startUpdate);
    m_start->setStyleSheet(buttonStyle);
    m_notNow->setStyleSheet(buttonStyle);
    // Dark text on the light grey, whatever the desktop's colours.
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(212, 208, 200); }QLabel { background-color: rgb(212, "
                                 "208, 200); }QWidget { color: black; }"));
}

void UpdaterFirmware::setEdition(const QString &edition)
{
    m_edition = edition;
}

bool UpdaterFirmware::needToUpdateFirmware(const QString &candidate, const QString &installed)
{
    return VersionRules::needToUpdateFirmware(candidate, installed);
}

// A model passes by its family or by its exact, case-sensitive name. Only checkForUpdates asks
// this; the mandatory upgrade takes whatever model it is given.
bool UpdaterFirmware::isCheckedModel(const QString &model)
{
    static const QStringList listed = {"Teskar", "OskarvenVindal32", "YabbetPro", "Trumvel032", "Vindal32", "TeskarE"};
    return DeviceDatasheet::getOriginType(model) == checkedFamily || listed.contains(model);
}

void UpdaterFirmware::checkForUpdates(bool background, int, const QString &model, const QString &installedVersion)
{
    qCInfo(lcUpdate) << "checkForUpdates";
    if (!isCheckedModel(model))
        return;
    // An open offer blocks new checks even when no check is running, because another result would
    // replace the device that the buttons act on.
    if (m_busy || isDownloading() || (m_offerOpen && isVisible())) {
        // Repeated reports of the same device and version are queued once. The background flag is
        // not compared, so the entry keeps the flag of its first request.
        const bool queued = std::any_of(m_pending.cbegin(), m_pending.cend(), [&](const Pending &pending) {
            return pending.model == model && pending.installedVersion == installedVersion;
        });
        if (!queued)
            m_pending.append({background, model, installedVersion});
        return;
    }
    m_busy = true;
    const QPointer<UpdaterFirmware> guard(this);
    runCheck(background, model, installedVersion);
    if (!guard)
        return;
    m_busy = false;
    // With a window on screen the queue waits for closeEvent. Otherwise the next check starts from
    // the event loop, after this call has returned, so a long queue does not nest calls.
    if (!isVisible())
        QTimer::singleShot(0, this, &UpdaterFirmware::runNextPending);
}

// Looks up CurrentVersion, then the device's update-tool name, then Version; a device that is not
// listed gives an empty version. The result tells only whether the body was a JSON object, so true
// does not mean that the device was found.
bool UpdaterFirmware::fetchInformation(const QString &model, QString *deviceName, QString *newest)
{
    m_informationAddress = Utilities::getFirmwareInformationUrl();
    const QByteArray body = fetch(m_informationAddress);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    m_information = document.object();
    *deviceName = OVCoreConfiguration::GetDevNameFromUpdateTool(model);
    *newest = m_information.value("CurrentVersion").toObject().value(*deviceName).toObject().value("Version").toString();
    return document.isObject();
}

void UpdaterFirmware::runCheck(bool background, const QString &model, const QString &installedVersion)
{
    const QPointer<UpdaterFirmware> guard(this);
    if (!checkIsNetworkOnline()) {
        if (!background)
            showNoNetwork();
        return;
    }
    QString deviceName;
    QString newest;
    fetchInformation(model, &deviceName, &newest);
    if (!guard)
        return;
    const bool newer = needToUpdateFirmware(newest, installedVersion);
    // The skip is kept per model and matches one exact version: after skipping 1.2.0, a newer
    // 1.2.1 is offered. The application window instead compares by order.
    const bool skipped = newer && Utilities::getisSkipDeviceUUIDFirmwareVersion(model) == newest;
    qCInfo(lcUpdate).noquote() << "Firmware of" << model << installedVersion << "; the information file offers"
                               << (newest.isEmpty() ? QStringLiteral("nothing") : newest) << (skipped ? "(skipped)" : "");
    if (newer && !skipped) {
        // The offer's device is what Start Update and the skip box act on, until it closes.
        m_model = model;
        m_deviceName = deviceName;
        m_newestVersion = newest;
        const QJsonObject notes = m_information.value("CurrentVersion")
                                      .toObject()
                                      .value(deviceName)
                                      .toObject()
                                      .value("ReleaseNotes")
                                      .toObject();
        showOffer(notes, Utilities::getLanguageString(m_edition), newest);
        return;
    }
    if (background)
        return;
    m_message->setText(text("AlreadyIsLastVersion", "你当前使用的版本已经是最新版本了！\n%1 %2 是最新版本。")
                           .arg(deviceName, installedVersion));
    isShowUpdateWidget(false, QString(), QString());
    raise();
    show();
}

// Unlike checkForUpdates, a call during another check or a download is dropped, not queued, and a
// skipped version is not looked up.
void UpdaterFirmware::MandatoryFirmwareUpgrade(const QString &model, const QString &installedVersion)
{
    if (m_busy || isDownloading())
        return;
    m_busy = true;
    const QPointer<UpdaterFirmware> guard(this);
    if (!checkIsNetworkOnline()) {
        showNoNetwork();
        m_busy = false;
        return;
    }
    QString deviceName;
    QString newest;
    const bool parsed = fetchInformation(model, &deviceName, &newest);
    if (!guard)
        return;
    // A reply that is not a JSON object is reported with the same message as a missing network.
    if (!parsed)
        showNoNetwork();
    // Stored before startUpdate, which emits the device name from the member.
    m_model = model;
    m_deviceName = deviceName;
    m_newestVersion = newest;
    if (needToUpdateFirmware(newest, installedVersion))
        startUpdate();
    m_busy = false;
}

// m_offerOpen is what makes checkForUpdates queue, so it follows the kind of content shown: a
// plain message does not hold back further checks, an offer does.
void UpdaterFirmware::isShowUpdateWidget(bool offer, const QString &version, const QString &notesHtml)
{
    releaseWebView();
    m_offerOpen = offer;
    if (!offer) {
        m_progress->hide();
        m_skip->hide();
        m_ok->show();
        for (QPushButton *button : {m_start, m_notNow, m_redownload, m_cancel})
            button->hide();
        return;
    }
    m_message->setText(text("HaveNewFirmwareVersion", "检测到新版本固件") + LanguageUtilities::instance()->colon() + version);
    showNotes(notesHtml);
    m_progress->hide();
    m_ok->hide();
    {
        // Each offer starts unticked: a tick of an earlier offer recorded nothing for this one.
        const QSignalBlocker blocker(m_skip);
        // Unblocked, this would emit toggled(false) on a ticked box and reach skipThisVersion,
        // which would overwrite the skip record of the device now stored in m_model.
        m_skip->setChecked(false);
    }
    setDisplayText(m_skip, text("SkipThisVersion", "忽略此版本"));
    setDisplayText(m_start, text("StartUpdate", "开始更新"));
    setDisplayText(m_notNow, text("NotUpdate", "暂不更新"));
    for (QWidget *control : {static_cast<QWidget *>(m_skip), static_cast<QWidget *>(m_start),
                             static_cast<QWidget *>(m_notNow)})
        control->show();
    // The notes view is created after the box and would be stacked above it, since the box lies
    // outside the layout.
    m_skip->raise();
    m_redownload->hide();
    m_cancel->hide();
}

void UpdaterFirmware::startUpdate()
{
    emit sigStartTheFirmwareUpgrade(m_deviceName);
}

// Takes effect at each click without closing the window; unticking passes an empty version for the
// same model in place of the offered one.
void UpdaterFirmware::skipThisVersion(bool skip)
{
    Utilities::updateSkipDeviceUUIDFirmwareVersion(m_model, skip ? m_newestVersion : QString());
}

void UpdaterFirmware::closeEvent(QCloseEvent *event)
{
    // Cleared first, so that runNextPending no longer takes the offer for open.
    m_offerOpen = false;
    UpdateWindowBase::closeEvent(event);
    // Deferred to the event loop so that this close is finished before the next check may show the
    // window again.
    if (!m_pending.isEmpty())
        QTimer::singleShot(0, this, &UpdaterFirmware::runNextPending);
}

void UpdaterFirmware::runNextPending()
{
    // Returning here loses nothing: the entry stays queued, and the end of the running check or
    // the closing of the offer schedules another try.
    if (m_pending.isEmpty() || m_busy || (m_offerOpen && isVisible()))
        return;
    const Pending next = m_pending.takeFirst();
    // The mode argument is ignored by checkForUpdates, so 1 has no meaning here.
    checkForUpdates(next.background, 1, next.model, next.installedVersion);
}
