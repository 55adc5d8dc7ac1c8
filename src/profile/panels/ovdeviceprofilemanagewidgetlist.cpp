// The scene list build: which of a model's profiles get a button, in which order, and the headings
// of the keyboard families.
#include "ovdeviceprofilemanagewidget.h"

#include "devicedatasheet.h"
#include "displayorder.h"
#include "keyboardscenes.h"
#include "profilepaneltext.h"
#include "manifestvalues.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "ovradiobutton.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QSet>
#include <QHash>
#include <QJsonObject>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString keyboardName = QStringLiteral("Keyboard");
const QString headingStyle = QStringLiteral("QPushButton { text-align: left; padding-left: 0px; color: rgb(230,230,230);"
                                            " border: none; background-color: #2D2D2D; }");

QPushButton *heading(QWidget *parent, const QString &text, const QString &icon)
{
    auto *button = new QPushButton(text, parent);
    QFont font = button->font();
    font.setWeight(QFont::Bold);
    button->setFont(font);
    button->setFixedHeight(50);
    button->setIconSize(QSize(32, 32));
    button->setIcon(QIcon(icon));
    button->setStyleSheet(headingStyle);
    return button;
}

// The scene that was current when the keyboard heading was last clicked.
QPointer<OVRadioButton> &lastRegularSceneButton()
{
    static QPointer<OVRadioButton> button;
    return button;
}

void moveToFront(QStringList &order, const QString &name)
{
    order.removeAll(name);
    order.prepend(name);
}
}

void OVDeviceProfileManageWidget::clearSceneList()
{
    sceneScrollArea->show();
    while (QLayoutItem *item = sceneListLayout->takeAt(0)) {
        if (item->layout()) {
            while (QLayoutItem *inner = item->layout()->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    delete sceneHeadingButton;
    delete sceneShareButton;
    sceneButtons.clear();
}

OVRadioButton *OVDeviceProfileManageWidget::newSceneButton(const ProfileInformation &profile, const QString &deviceUUID)
{
    auto *button = new OVRadioButton(sceneListContainer);
    button->setDeviceUUID(deviceUUID);
    button->setCallbackFunc(callback);
    button->setNoneStyle();
    button->setFixedHeight(40);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    button->setText(profile.Name);
    sceneButtons.insert(button, profile);
    connect(button, &OVRadioButton::clicked, this, [this, button](bool checked) {
        if (checked)
            onClickProfileItem(button);
    });
    return button;
}

void OVDeviceProfileManageWidget::connectContextMenu(OVRadioButton *button)
{
    connect(button, &OVRadioButton::customContextMenuRequested, this,
            [this, button](const QPoint &pos) { showProfileContextMenu(button, pos); });
}

void OVDeviceProfileManageWidget::initProfileWidgetDisplay(const QString &deviceUUID)
{
    if (deviceUUID != ProfilePanelText::noSceneListModel)
        clearSceneList();
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    OVProfileManager *store = OVProfileManager::instance();
    QList<ProfileInformation> profiles = store->getManifestProfileNameList().value(deviceUUID);
    const QString currentMain = store->getCurrentMainOVProfileName();
    const QString serial = Utilities::getCurrentSerialNumber();
    const int family = DeviceDatasheet::getOriginType(deviceUUID);
    const bool keyboardFamily = family == KeyboardScenes::keyboardFamily || family == KeyboardScenes::groupFamily;

    // The model's style is in place before the buttons come, so each is polished once.
    applyListStyle(deviceUUID);
    const QStringList display = DisplayOrder::completed(deviceUUID, profiles);
    if (keyboardFamily && !deviceIdsByModel.contains(deviceUUID))
        getDeviceInfo(deviceUUID);

    // Every step below costs the same whatever the number of scenes: thousands of them build in
    // time linear in their number.
    QHash<QString, QList<qsizetype>> byFolder;
    byFolder.reserve(profiles.size());
    for (qsizetype i = 0; i < profiles.size(); ++i)
        byFolder[profiles.at(i).profileName].append(i);
    QStringList order;
    QSet<QString> ordered;
    // Bindings to the current serial number reach the store's list at once before anything reads
    // it back, else once after the loop.
    bool bound = false;
    const auto storeBindings = [&] {
        if (bound)
            store->updateDeviceProfileData(deviceUUID, profiles);
        bound = false;
    };
    keyboardSceneShown = false;
    bool first = true;
    for (const QString &name : std::as_const(display)) {
        qsizetype taken = -1;
        for (const qsizetype i : byFolder.value(name)) {
            if (!serial.isEmpty() && profiles.at(i).DeviceSerialNumber.isEmpty()
                && edition != QLatin1String("PlaskirWistel")) {
                profiles[i].DeviceSerialNumber = serial;
                bound = true;
                ProfileData data = store->getProfileData(profiles.at(i).profileName, profiles.at(i).profilePath);
                if (!data.isEmpty()) {
                    data.DeviceSerialNumber = serial;
                    QJsonObject manifest = data.manifest.object();
                    manifest.insert(QStringLiteral("DeviceSerialNumber"), serial);
                    data.manifest.setObject(manifest);
                    store->saveProfileData(data);
                }
            }
            if (!ordered.contains(name)) {
                ordered.insert(name);
                order.append(name);
            }
            if (ProfilePanelText::isListedFor(profiles.at(i), serial)) {
                taken = i;
                break;
            }
        }
        if (taken < 0 || deviceUUID == ProfilePanelText::noSceneListModel)
            continue;
        const ProfileInformation profile = profiles.at(taken);
        OVRadioButton *button = newSceneButton(profile, deviceUUID);
        sceneListLayout->addWidget(button);
        if (!keyboardFamily)
            connectContextMenu(button);
        if (family == KeyboardScenes::keyboardFamily) {
            if (profile.Name != keyboardName) {
                connectContextMenu(button);
            } else if (keyboardSceneShown) {
                storeBindings();
                renameDuplicateKeyboard(profile, deviceUUID);
                button->setText(QStringLiteral("Keyboard_"));
                profiles = store->getManifestProfileNameList().value(deviceUUID);
            } else if (KeyboardScenes::hasKeyboardMark(profile.profilePath)) {
                moveToFront(order, profile.profileName);
                keyboardSceneShown = true;
                addKeyboardHeadings(button, deviceUUID);
            }
        } else if (family == KeyboardScenes::groupFamily) {
            if (!KeyboardScenes::groupNames().contains(profile.Name)) {
                connectContextMenu(button);
            } else if (KeyboardScenes::hasKeyboardMark(profile.profilePath)) {
                moveToFront(order, profile.profileName);
                groupSceneButtons.insert(profile.Name, button);
                groupSceneProfiles.insert(profile.Name, profile);
                keyboardSceneShown = true;
                addGroupHeadings(deviceUUID);
                sceneListLayout->removeWidget(button);
                sceneListLayout->insertWidget(1, button);
            }
        }
        if (profile.profileName == currentMain || first)
            makeCurrent(button);
        first = false;
    }
    storeBindings();

    if (family == KeyboardScenes::groupFamily && !groupSceneButtons.isEmpty()) {
        const QStringList &groups = KeyboardScenes::groupNames();
        for (auto name = groups.crbegin(); name != groups.crend(); ++name) {
            OVRadioButton *button = groupSceneButtons.value(*name);
            if (!button)
                continue;
            sceneListLayout->removeWidget(button);
            sceneListLayout->insertWidget(1, button);
            moveToFront(order, groupSceneProfiles.value(*name).profileName);
        }
    }
    groupSceneButtons.clear();
    store->updateOrderdeviceUUIDManifestProfileNameList(deviceUUID, order);
    Utilities::updateDisplayProfileList(edition, deviceUUID, order);
    publishSceneCount();
}

void OVDeviceProfileManageWidget::addKeyboardHeadings(OVRadioButton *keyboardScene, const QString &deviceUUID)
{
    static const QStringList sharingModels{QStringLiteral("SibrowPro"), QStringLiteral("SibrowProEU"),
                                           QStringLiteral("SibrowProWUS"), QStringLiteral("SibrowProUS")};
    keyboardHeadingButton =
        heading(sceneListContainer, ProfilePanelText::text(QStringLiteral("Keyboard Scene"), QStringLiteral("Keyboard Scene")), QStringLiteral(":/images/Sibrowpro/Keyboard.png"));
    sceneListLayout->insertWidget(0, keyboardHeadingButton);
    sceneListLayout->removeWidget(keyboardScene);
    sceneListLayout->insertWidget(1, keyboardScene);
    connect(keyboardHeadingButton, &QPushButton::clicked, this, [this, keyboardScene = QPointer<OVRadioButton>(keyboardScene)] {
        lastRegularSceneButton() = currentClickedButton;
        if (keyboardScene)
            keyboardScene->click();
    });
    sceneShareButton = new QPushButton(sceneListContainer);
    sceneShareButton->setIcon(QIcon(QStringLiteral(":/images/Tovrin75/B.png")));
    sceneShareButton->setIconSize(QSize(32, 32));
    connectShareButton(deviceUUID, QStringLiteral("264,265,266"));
    sceneHeadingButton =
        heading(sceneListContainer, ProfilePanelText::text(QStringLiteral("Orvane Scenes"), QStringLiteral("Orvane Scenes")), QStringLiteral(":/images/Sibrowpro/orvane.png"));
    sceneShareButton->setFixedHeight(50);
    sceneShareButton->setStyleSheet(QStringLiteral("QPushButton { background-color: #2D2D2D; }"));
    if (sharingModels.contains(deviceUUID)) {
        insertHeadingRow();
    } else {
        sceneShareButton->hide();
        sceneListLayout->insertWidget(2, sceneHeadingButton);
    }
    connect(sceneHeadingButton, &QPushButton::clicked, this, [this, keyboardScene = QPointer<OVRadioButton>(keyboardScene)] {
        if (!keyboardScene || currentClickedButton != keyboardScene)
            return;
        if (QPointer<OVRadioButton> &last = lastRegularSceneButton()) {
            OVRadioButton *button = last;
            last.clear();
            button->click();
            return;
        }
        for (int position = positionOf(keyboardScene) + 1; position < sceneListLayout->count(); ++position) {
            if (OVRadioButton *button = sceneButtonAt(position)) {
                button->click();
                return;
            }
        }
    });
    sceneListLayout->insertSpacing(2, 36);
}

void OVDeviceProfileManageWidget::addGroupHeadings(const QString &deviceUUID)
{
    if (!keyboardHeadingButton) {
        keyboardHeadingButton =
            heading(sceneListContainer, ProfilePanelText::text(keyboardName, keyboardName), QStringLiteral(":/images/Sibrowpro/Keyboard.png"));
        sceneListLayout->insertWidget(0, keyboardHeadingButton);
    }
    if (sceneHeadingButton)
        return;
    sceneShareButton = new QPushButton(sceneListContainer);
    sceneShareButton->setIcon(QIcon(QStringLiteral(":/images/Tovrin75/B.png")));
    sceneShareButton->setIconSize(QSize(32, 32));
    connectShareButton(deviceUUID, QStringLiteral("290,291,292"));
    sceneHeadingButton = heading(sceneListContainer, ProfilePanelText::text(QStringLiteral("Themes"), QStringLiteral("Themes")), QStringLiteral(":/images/Tovrin75/A.png"));
    insertHeadingRow();
    sceneListLayout->insertSpacing(2, 36);
}

void OVDeviceProfileManageWidget::insertHeadingRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignTop);
    row->setSpacing(0);
    row->addWidget(sceneHeadingButton);
    row->addWidget(sceneShareButton);
    row->addStretch();
    sceneListLayout->insertLayout(2, row);
}

void OVDeviceProfileManageWidget::renameDuplicateKeyboard(const ProfileInformation &profile, const QString &model)
{
    OVProfileManager *store = OVProfileManager::instance();
    ProfileData data = store->getProfileData(profile.profileName, profile.profilePath);
    if (!data.isEmpty()) {
        data.Name = QStringLiteral("Keyboard_");
        QJsonObject manifest = data.manifest.object();
        manifest.remove(QStringLiteral("IsKeyBoard"));
        manifest.insert(QStringLiteral("Name"), QStringLiteral("Keyboard_"));
        data.manifest.setObject(manifest);
        store->saveProfileData(data);
    }
    QList<ProfileInformation> list = store->getManifestProfileNameList().value(model);
    for (ProfileInformation &entry : list) {
        if (entry.profileName == profile.profileName && entry.profilePath == profile.profilePath) {
            entry.Name = QStringLiteral("Keyboard_");
            break;
        }
    }
    store->updateDeviceProfileData(model, list);
}
