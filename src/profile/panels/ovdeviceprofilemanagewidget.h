#pragma once

#include "profileinformation.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class OVBaseSelectButton;
class OVRadioButton;
class ProfilePanelPrompts;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidgetItem;

// The scene panel beside the canvas: the shown device's scenes (profiles) to switch, add, delete and
// reorder, the remembered-device selector and the tool bar; every request goes out as a signal.
// Defined over ovdeviceprofilemanagewidget*.cpp: construction here, the list build (list), switching
// (switch) and list upkeep (upkeep).
class OVDeviceProfileManageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVDeviceProfileManageWidget(QWidget *parent = nullptr);
    ~OVDeviceProfileManageWidget() override;

    // Replaces the modal menus and dialogs (tests); the panel owns it.
    void setPrompts(std::unique_ptr<ProfilePanelPrompts> prompts);
    void setCallbackFunc(std::function<bool()> callback);
    // Builds the scene list of the model from scratch (ovdeviceprofilemanagewidgetlist.cpp).
    void initProfileWidgetDisplay(const QString &deviceUUID);
    void updateEquipmentModelImage(const QString &deviceUUID);
    void updateDeviceStyle(const QString &deviceUUID);
    // The stored profiles of the scene buttons in layout order.
    QList<ProfileInformation> getProfileInformationList() const;
    void showProfileContextMenu(OVRadioButton *button, const QPoint &pos);
    OVRadioButton *GetNextAvailableOVRadioButton(int start) const;
    OVRadioButton *GetPreviousAvailableOVRadioButton(int start) const;

signals:
    void askProfileManageChanged(bool &isRefresh);
    void sigSelectTheme(QWidgetItem *theme);
    void sigThemeNameChaged(QWidgetItem *theme, const QString &newThemeName);
    void sigSelectProfile(const ProfileInformation &profileInformation);
    void sigSelectProfileAndUpdatePage(const ProfileInformation &profileInformation, int page);
    void sigCreateProfile();
    void sigRemoveProfile(const ProfileInformation &profileInformation);
    void sigOpenEditProfileWidget();
    void sigRenameProfile(const ProfileInformation &profileInformation);
    void sigShareProfile(const ProfileInformation &profileInformation);
    void sigUsbDeviceChanged(const QString &device, const QString &currentDeviceSerialNumber);
    void sigHasMultipleDevicesChanged(bool hasMultipleDevices);
    void sigSaveSettings();
    void sigUpdateLanguageCombox();
    void sigShowTransferMode(bool mode);

public slots:
    // List upkeep (ovdeviceprofilemanagewidgetupkeep.cpp)
    void onAddProfile(const ProfileInformation &profileInformation);
    // Adds the scene at the end of the list without marking it: the mark stays on the scene shown.
    void onListProfile(const ProfileInformation &profileInformation);
    void onProfileAppIdentifierChanged(const ProfileInformation &newProfileInformation);
    void onRenameProfile(const ProfileInformation &newProfileInformation);
    void onDeleteProfile(const ProfileInformation &profileInformation);
    void onAdjustProfileDisplaySequence(int from, int to);
    // Switching (ovdeviceprofilemanagewidgetswitch.cpp)
    void onSwitchProfile(const QString &deviceUUID, const QString &ProfileUUID, QString serialNumber);
    void onSwitchProfile(const QString &deviceUUID, const QString &ProfileUUID, int page, QString serialNumber);
    void onSwitchToDefaultProfile(const QString &deviceUUID, QString serialNumber);
    void onSwitchToPreviousProfile(const QString &deviceUUID, QString serialNumber);
    void onSwitchToNextProfile(const QString &deviceUUID, QString serialNumber);
    void onSwitchToDefaultTheme();
    // "*" in any binding slot makes the default scene.
    static bool isDefaultScene(const ProfileInformation &profile);
    OVRadioButton *getCurrentClickedButton() const;
    OVRadioButton *getPreClickedButton() const;
    void onClickProfileItem(OVRadioButton *tmpProfielItem);
    void onClickRemoveProfile();
    void onDeviceChanged(int index);
    // Remembered devices (ovdeviceprofilemanagewidgetdevices.cpp)
    bool hasMultipleDevices() const;
    void setCurrentDisplayDevice(const QString &device, const QString &serialNumber);
    void updateDisplayDeviceList(const QString &device, const QString &serialNumber);
    void refreshDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber);
    // Switches to another remembered device, then drops this one with its profiles.
    void forgetDevice(const QString &deviceUUID, const QString &serialNumber);
    // Lists the on-screen virtual device among the remembered devices, or takes it off the list
    // (switching to another device when it was shown) with its scenes kept.
    void setVirtualDeviceListed(bool listed);
    // Renames a remembered device's selector item when it connects with its serial number.
    void changeDisplayDevice(const QString &oldName, const QString &oldSerial, const QString &newName,
                             const QString &newSerial);
    // Asks the marketplace for the id of the model's family (ovdeviceprofilemanagewidgetsharing.cpp).
    void getDeviceInfo(const QString &deviceUUID);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Switches to another remembered device and drops this one from the list (forgetting its stored
    // current profile when asked); the dropped item's name, empty when it was not listed or is the
    // only one.
    QString unlistDevice(const QString &deviceUUID, const QString &serialNumber, bool forgetProfile);
    bool isShownDevice(const QString &deviceUUID, const QString &serialNumber) const;
    OVRadioButton *sceneButtonAt(int position) const;
    // The first scene whose folder name starts with the prefix; null when none.
    OVRadioButton *sceneStartingWith(const QString &prefix) const;
    // Both onSwitchProfile: the scene whose folder name starts with the identifier, with the page
    // when page is not -1; "PreviousScene" goes back, any other unmatched identifier forward.
    void switchByIdentifier(const QString &deviceUUID, const QString &ProfileUUID, const QString &serialNumber, int page);
    int positionOf(const OVRadioButton *button) const;
    // Makes the button current and checked.
    void makeCurrent(OVRadioButton *button);
    OVRadioButton *newSceneButton(const ProfileInformation &profile, const QString &deviceUUID);
    // The scene list's colours for the model.
    void applyListStyle(const QString &deviceUUID);
    // Both adds: the scene's button at the end of the list; null for a model that lists no scenes.
    OVRadioButton *appendScene(const ProfileInformation &profile);
    void connectContextMenu(OVRadioButton *button);
    void storeDisplayOrder(const QString &model) const;
    // Tells the store how many scenes the panel lists, for the key widget's rotation drop.
    void publishSceneCount() const;
    QStringList displayOrder() const;
    void clearSceneList();
    // The keyboard headings of the two keyboard families (ovdeviceprofilemanagewidgetlist.cpp).
    void addKeyboardHeadings(OVRadioButton *keyboardScene, const QString &deviceUUID);
    void addGroupHeadings(const QString &deviceUUID);
    // The ordinary-scenes heading and the share button in one row at position 2.
    void insertHeadingRow();
    // The share button opens the model's scene-sharing page, with the default ids until the marketplace named them.
    void connectShareButton(const QString &deviceUUID, const QString &defaultIds);
    // Renames a duplicate "Keyboard" profile "Keyboard_" in its manifest and the store's list.
    void renameDuplicateKeyboard(const ProfileInformation &profile, const QString &model);
    void fillDeviceSelector();
    // Sets the shown text of the selector's item (list name, serial) to the user's name for it.
    void showDisplayName(const QString &device, const QString &serialNumber);
    // The other device's neighbour by offset (-1 previous, +1 next) in its stored list.
    void switchOtherDevice(const QString &deviceUUID, const QString &serialNumber, int offset);
    void switchShownDevice(int offset);

    std::function<bool()> callback;
    QWidget *sceneListContainer = nullptr;
    QScrollArea *sceneScrollArea = nullptr;
    QVBoxLayout *sceneListLayout = nullptr;
    QWidget *profileEditToolWidget = nullptr;
    QWidget *deviceManageWidget = nullptr;
    QLabel *deviceTipsLabel = nullptr;
    OVBaseSelectButton *deviceSelectButton = nullptr;
    QPushButton *saveSettingsButton = nullptr;
    QLabel *modelPictureLabel = nullptr;
    QHash<OVRadioButton *, ProfileInformation> sceneButtons;
    QPointer<OVRadioButton> currentClickedButton;
    QPointer<OVRadioButton> preClickedButton;
    bool keyboardSceneShown = false;
    QPointer<QPushButton> keyboardHeadingButton;
    QPointer<QPushButton> sceneHeadingButton;
    QPointer<QPushButton> sceneShareButton;
    QHash<QString, OVRadioButton *> groupSceneButtons;
    QHash<QString, ProfileInformation> groupSceneProfiles;
    QMap<QString, QString> deviceIdsByModel;
    QSet<QString> deviceInfoRequests;
    std::unique_ptr<ProfilePanelPrompts> m_prompts;
};
