#include "switchprofileform.h"

#include "devicedatasheet.h"
#include "inspectortext.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovbaseselectbutton.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "profileinformation.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString profileSuffix = QStringLiteral(".ovProfile");
const QString previousScene = QStringLiteral("PreviousScene");
constexpr int firstSceneIndex = 3;

QWidget *selectorRow(QWidget *parent, const QString &caption, OVBaseSelectButton *selector)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    selector->setParent(row);
    selector->setFixedHeight(24);
    selector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->addWidget(InspectorText::caption(caption, row));
    line->addWidget(selector, 1);
    return row;
}

// The page count of a profile: the "Pages" array of its manifest's "Pages" object.
int pageCount(const QString &profileName, const QString &profilePath)
{
    const ProfileData data = OVProfileManager::instance()->getProfileData(profileName, profilePath);
    return int(data.manifest.object().value("Pages").toObject().value("Pages").toArray().size());
}
}

SwitchProfileForm::SwitchProfileForm(InspectorFormHost *host, std::function<QList<ProfileInformation>()> shownProfiles,
                                     QWidget *parent)
    : InspectorForm(host, parent)
    , m_shownProfiles(std::move(shownProfiles))
    , m_device(new OVBaseSelectButton(this))
    , m_scene(new OVBaseSelectButton(this))
    , m_page(new OVBaseSelectButton(this))
    , m_knobTip(new QLabel(this))
{
    setObjectName(QStringLiteral("switchProfileForm"));
    m_device->setObjectName(QStringLiteral("switchDevice"));
    m_scene->setObjectName(QStringLiteral("switchScene"));
    m_page->setObjectName(QStringLiteral("switchPage"));
    auto *rows = static_cast<QVBoxLayout *>(layout());
    QWidget *deviceRow = selectorRow(this, text("Device", "设备") + LanguageUtilities::instance()->colon(), m_device);
    deviceRow->hide();
    m_sceneRow = selectorRow(this, text("Scene_", "场景："), m_scene);
    m_pageRow = selectorRow(this, text("Page_", "页码："), m_page);
    m_knobTip->setObjectName(QStringLiteral("switchKnobTip"));
    m_knobTip->setFixedWidth(400);
    m_knobTip->setAlignment(Qt::AlignCenter);
    m_knobTip->setText(text("CCW", "左旋：") + " " + text("PreviousScene", "上一个场景") + "\n" + text("CW", "右旋：") + " "
                       + text("NextScene", "下一个场景") + "\n" + text("Press_", "按下：") + "  "
                       + text("DefaultScene", "默认场景"));
    rows->addWidget(deviceRow);
    rows->addWidget(m_sceneRow);
    rows->addWidget(m_pageRow);
    rows->addWidget(m_knobTip);
    connect(m_scene, &OVBaseSelectButton::sigIndexChanged, this, &SwitchProfileForm::onSwitchProfileItemChanged);
    connect(m_device, &OVBaseSelectButton::sigIndexChanged, this, &SwitchProfileForm::onSwitchDeviceItemChanged);
    connect(m_page, &OVBaseSelectButton::sigIndexChanged, this, &SwitchProfileForm::onPageIndexChanged);
}

void SwitchProfileForm::setConnectedDevices(std::function<QList<QPointer<OVDevice>>()> connectedDevices)
{
    m_connectedDevices = std::move(connectedDevices);
}


bool SwitchProfileForm::listsScene(const QString &model, const ProfileInformation &profile)
{
    const int family = DeviceDatasheet::getOriginType(model);
    return !((family == 9 || family == 14) && profile.Name == QLatin1String("Keyboard"));
}

QList<ProfileInformation> SwitchProfileForm::candidates(QString *model) const
{
    const QHash<int, QString> devices = m_device->getItemIndexUUID();
    *model = devices.value(m_device->getDefaultItemIndex());
    if (model->isEmpty()) {
        *model = Utilities::getCurrentDevice();
        return m_shownProfiles ? m_shownProfiles() : QList<ProfileInformation>();
    }
    const QString serial = m_device->getHIddenItem(m_device->getDefaultItemIndex());
    QList<ProfileInformation> found;
    for (const ProfileInformation &profile : OVProfileManager::instance()->getProfileInformationList(*model)) {
        if (profile.DeviceSerialNumber == serial)
            found.append(profile);
    }
    return found;
}

int SwitchProfileForm::listScenes(const QList<ProfileInformation> &profiles, const QString &model,
                                  const QString &profileUUID)
{
    m_scene->clearItems();
    m_scene->setItems({text("PreviousScene", "上一个场景"), text("NextScene", "下一个场景")}, {QString(), QString()});
    m_scene->addSeparatorItem();
    QHash<int, QString> folders{{0, previousScene + profileSuffix}, {1, QString()}, {2, QString()}};
    m_listed.clear();
    int match = -1;
    for (const ProfileInformation &profile : profiles) {
        if (!listsScene(model, profile))
            continue;
        const int index = int(folders.size());
        m_scene->insertItem(index, profile.Name, QString());
        folders.insert(index, profile.profileName);
        m_listed.append(profile);
        if (!profileUUID.isEmpty() && profile.profileName.contains(profileUUID))
            match = index;
    }
    m_scene->setItemIndexUUID(folders);
    return match;
}

void SwitchProfileForm::listPages(const QString &profileName, const QString &profilePath, int selected, int minimum)
{
    m_page->clearItems();
    const int pages = qMax(pageCount(profileName, profilePath), minimum);
    QList<QString> numbers;
    for (int page = 1; page <= pages; ++page)
        numbers.append(QString::number(page));
    m_page->setItems(numbers, QList<QString>(numbers.size()));
    m_page->setDefaultItem(qMax(selected, 0));
    m_pageRow->show();
}

void SwitchProfileForm::fill(OVActionCanvasLabel *key)
{
    const QJsonObject settings = key->getSettings(-2);
    const QString storedModel = settings.value(QStringLiteral("deviceUUID")).toString();
    const QString storedSerial = settings.value(QStringLiteral("serialNumber")).toString();
    m_device->clearItems();
    m_device->setItems({QStringLiteral("default")}, {QString()});
    QHash<int, QString> devices{{0, QString()}};
    if (storedModel.isEmpty()) {
        m_device->setDefaultItem(0);
    } else {
        const QString text = OVCoreConfiguration::getDeviceInfoName(storedModel) + "_" + storedSerial.right(4);
        m_device->insertItem(1, text, storedSerial);
        devices.insert(1, storedModel);
        m_device->setDefaultItem(text, storedSerial);
    }
    if (m_connectedDevices) {
        m_device->addSeparatorItem();
        devices.insert(int(devices.size()), QString());
        for (const QPointer<OVDevice> &device : m_connectedDevices()) {
            const QString model = device ? device->getCurrentDeviceUUID() : QString();
            if (model.isEmpty())
                continue;
            const QString serial = device->getSerialNumber();
            const int index = int(devices.size());
            m_device->insertItem(index, OVCoreConfiguration::getDeviceInfoName(model) + "_" + serial.right(4), serial);
            devices.insert(index, model);
        }
    }
    m_device->setItemIndexUUID(devices);

    QString model;
    const QString profileUUID = key->getActionProfileUUID();
    const int match = listScenes(candidates(&model), model, profileUUID);
    const int selected = profileUUID.isEmpty() ? 1 : profileUUID == previousScene ? 0 : match < 0 ? 1 : match;
    m_scene->setDefaultItem(selected);
    if (selected < firstSceneIndex) {
        m_pageRow->hide();
    } else {
        const ProfileInformation &profile = m_listed.at(selected - firstSceneIndex);
        listPages(profile.profileName, profile.profilePath, settings.value(QStringLiteral("PageIndex")).toInt(1) - 1, 0);
    }
    const bool knob = key->getController() == QLatin1String("Knob");
    m_knobTip->setVisible(knob);
    m_sceneRow->setVisible(!knob);
}

void SwitchProfileForm::onSwitchProfileItemChanged(int newItemIndex)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    writeSettings({{QStringLiteral("ProfileUUID"), m_scene->getItemIndexUUID().value(newItemIndex).remove(profileSuffix)}});
    showChangedPicture(key);
    if (newItemIndex < 2) {
        m_pageRow->hide();
        return;
    }
    // The same rule as the list: the scene found again is the one that was picked.
    const int listed = newItemIndex - firstSceneIndex;
    if (listed >= 0 && listed < m_listed.size())
        listPages(m_listed.at(listed).profileName, m_listed.at(listed).profilePath, 0, 1);
    else
        listPages(QString(), QString(), 0, 1);
}

void SwitchProfileForm::onSwitchDeviceItemChanged(int newItemIndex)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    QString model = m_device->getItemIndexUUID().value(newItemIndex);
    QString serial = m_device->getHIddenItem(newItemIndex);
    writeSettings({{QStringLiteral("deviceUUID"), model}, {QStringLiteral("serialNumber"), serial}});
    if (model.isEmpty()) {
        model = key->getCurrentDeviceUUID();
        serial = key->getThisSerialNumber();
    }
    QList<ProfileInformation> profiles;
    for (const ProfileInformation &profile : OVProfileManager::instance()->getProfileInformationList(model)) {
        if (profile.DeviceSerialNumber == serial)
            profiles.append(profile);
    }
    listScenes(profiles, model, QString());
    m_scene->setDefaultItem(1);
    onSwitchProfileItemChanged(1);
}

void SwitchProfileForm::onPageIndexChanged(int newPageIndex)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    writeSettings({{QStringLiteral("PageIndex"), newPageIndex + 1}});
}
