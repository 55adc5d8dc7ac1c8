/*
 * Renders the keys of the current main profile through one hidden key and passes pictures and
 * settings to the device in a single list. Top-level actions go into folder 1, and a folder action
 * is followed directly by the actions of its child profile, one level deep. The device address, if
 * there is one, and the finishing command close the list. Device and model are checked before the
 * command lock is taken and the uploading flag is set.
 */
#include "ovactioncanvaswidget.h"

#include "custommessagebox.h"
#include "dataformatconversion.h"
#include "devicedatasheet.h"
#include "imagestruct.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovdeviceaddress.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "utilities.h"

#include <QDir>
#include <QScopeGuard>

// The current main profile of the model that keeps its settings on the device, uploaded as one list.

namespace {
const QString uploadModel = QStringLiteral("Orvane[Pelkon]");
const QString folderAction = QStringLiteral("com.verrow.orvane.profile.openchild");

void showTip(const char *key, const char *defaultText)
{
    LanguageUtilities *language = LanguageUtilities::instance();
    CustomMessageBox::showInformation(language, nullptr, language->getTranslation("Tips", QStringLiteral("提示")),
                                      language->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText)),
                                      QMessageBox::Ok, QMessageBox::NoButton);
}

int locationOf(const ActionData &action)
{
    // A missing or unreadable part counts as 0, since value gives an empty string past the end:
    // "3" is read as 3 and 0.
    const QStringList cell = action.coordinates.split(',');
    return DeviceDatasheet::getLocationByCoordinates(uploadModel, cell.value(0).toInt(), cell.value(1).toInt());
}
}

// The renderer is reused from record to record, so the action must be set before the picture is
// taken, and a movie left running is stopped first.
ImageStruct OVActionCanvasWidget::settingsRecord(OVActionCanvasLabel *renderer, const ActionData &action, int folder)
{
    renderer->setActionData(action, false);
    // The rendering key only renders: nothing it does reaches the device.
    renderer->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    renderer->tryToStopMotionGraphMovie();
    ImageStruct record;
    record.type = ImageStruct::SettingsRecord;
    record.settingsFolder = folder;
    record.settingsLocation = locationOf(action);
    const QPixmap picture = renderer->getThisPixmap();
    // An action without a picture still gets its record, with an empty payload, so its settings
    // and place are not lost.
    if (picture.isNull())
        emit sigPrintLog(QStringLiteral("无法获取图标数据"));
    else
        record.payload = DataFormatConversion::QPixmapToQByteArrayUseQBuffer(picture, "JPG", -1, false, 0);
    const QJsonObject description{{"Name", action.Name},         {"Position", action.coordinates},
                                  {"Settings", action.Settings}, {"State", action.State},
                                  {"States", action.States},     {"UUID", action.UUID}};
    record.json = QJsonDocument(description).toJson(QJsonDocument::Compact);
    return record;
}

void OVActionCanvasWidget::sendSettingsToDevice()
{
    // A second call during an upload returns here without a message.
    if (Utilities::getCurrentDevice() != uploadModel || m_uploading)
        return;
    if (!m_currentView) {
        showTip("MakeSureDeviceConnedted", "请确保已连接设备！");
        return;
    }
    // Only a device of the model itself takes its settings.
    const QPointer<OVDevice> device = m_currentView->getCurrentDevice();
    if (!device || !device->isHidDeviceOpen() || device->getCurrentDeviceUUID() != uploadModel)
        return;
    QMutexLocker locker(&m_commandLock);
    m_uploading = true;
    // Clears the flag on each way out from here on, including the return for an empty profile.
    // Being declared after the locker, it runs while the lock is still held.
    const auto done = qScopeGuard([this] { m_uploading = false; });

    OVProfileManager *store = OVProfileManager::instance();
    const QString mainPath = store->getCurrentMainOVProfilePath();
    const QList<ActionData> actions = store->getProfileData(store->getCurrentMainOVProfileName(), mainPath).getActionDataList();
    if (actions.isEmpty()) {
        showTip("PleaseSetOperations", "请先配置相关操作，再进行保存！");
        return;
    }
    auto *renderer = new OVActionCanvasLabel(device, nullptr);
    renderer->setLocation(-10086);
    renderer->hide();
    QList<ImageStruct> records;
    for (const ActionData &action : actions) {
        records.append(settingsRecord(renderer, action, 1));
        // Only top-level folder actions are opened; a folder action inside a child profile is
        // recorded like any other.
        if (action.UUID != folderAction)
            continue;
        const QString child = action.Settings.value("ProfileUUID").toString();
        const QString childPath = QDir::toNativeSeparators(mainPath + "/profiles/" + child);
        // The folder number comes from the location of the folder's own key, just recorded: a
        // folder key at location 4 puts its children into folder 5. The line must therefore run
        // before the children are appended.
        const int folder = records.last().settingsLocation + 1;
        for (const ActionData &inner : store->getProfileData(child, childPath).getActionDataList())
            records.append(settingsRecord(renderer, inner, folder));
    }
    renderer->deleteLater();
    const QJsonDocument address = OVDeviceAddress::getDeviceAddress();
    if (!address.isEmpty()) {
        ImageStruct record;
        record.type = ImageStruct::Address;
        record.json = address.toJson(QJsonDocument::Compact);
        records.append(record);
    }
    records.append(device->getUploadFinishedCommand());
    // The total includes the closing records: ten actions, an address and the finishing command
    // make 12. It is announced before the list is handed over.
    emit sigShowUploadProgressDialog(device, int(records.size()));
    device->insertSettings(records);
}
