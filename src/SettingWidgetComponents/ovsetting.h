#pragma once

#include "settingprompts.h"

#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CoordinatesInfoWidget;
class LightSpripBrightness;
class LightSpripColor;
class LightStripToggleSwitch;
class ScreenOffDisconnectOption;
class SibrowProKeycapSkinWidget;
class YabbetProBackgroundMenu;
class YabbetProLightStripMenu;
class FontStyleGlobalWidget;
class GlobalHotKey;
class McpSettingRow;
class OVDevice;
class OVProfileConfigurator;
class OVProfileEditor;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QKeySequenceEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class Updater;
class UpdaterFirmware;
class ovUpdateCheckVersion;
struct ProfileInformation;
struct VirtualOrvaneConfig;

// The settings window: General, Device, Scene, Plugins and Device address pages behind a tab bar,
// following the main window's current device.
class OVSetting : public QWidget
{
    Q_OBJECT

public:
    // Hardware families with rows of their own: light control and vibration, keyboards.
    static constexpr int lightFamily = 8;
    static constexpr int keyboardFamily = 9;

    explicit OVSetting(QWidget *parent = nullptr);
    // The window as the given edition builds it.
    OVSetting(const QString &edition, QWidget *parent);
    ~OVSetting() override;

    // The window registered at its construction; null before it exists.
    static OVSetting *GetInstance();

    void setPrompts(std::unique_ptr<SettingPrompts> prompts);
    // The page's current device, null once the device object is gone; widgets that talk to the
    // device hold this reference.
    QPointer<OVDevice> &currentDevice();

    void setCurrentDevice(OVDevice *device);
    void updateDisplay(QString model, QString serial);
    void setHasMultipleRememberedDevices(bool multiple);
    void updateForgetDeviceButtonVisibility();
    void updateDeviceBrightDisplay(const QString &model, const QString &serial);
    // Milliseconds of a screen-off index (0 for keyboards; -10087 follows the system).
    qint64 getScreenOffTime(int index) const;
    int getDefaultScreenOffTimeIndex() const;
    bool isCompleteHotkey(const QString &text) const;

    // The screenshot options the key-icon editor passes to the capture tool.
    QCheckBox *proportionalScalingBox() const;
    QCheckBox *roundedCornersBox() const;
    QCheckBox *circularBox() const;
    // The Device page's touch-strip switches; the main window stores what they are set to.
    QCheckBox *touchSlideBox() const;
    QCheckBox *touchClickBox() const;
    // The host-system box; other parts read and select its item by text.
    QComboBox *osComboBox() const;
    // The host system the box starts from, whether or not the window exists: 0 Windows, 1 Mac.
    static int keyboardOsIndex();
    // The MCP server's row of the General page; the main window drives it.
    McpSettingRow *mcpSettingRow() const;
    // The Device page's light-strip rows and zone menu, and the KeyCap Skin page.
    LightSpripBrightness *lightStripBrightness() const { return m_lightStripBrightness; }
    LightSpripColor *lightStripColor() const { return m_lightStripColor; }
    ScreenOffDisconnectOption *screenOffDisconnectOption() const { return m_screenOffOption; }
    LightStripToggleSwitch *lightStripToggleSwitch() const { return m_ledSwitch; }
    YabbetProLightStripMenu *lightStripMenu() const { return m_lightStripMenu; }
    YabbetProBackgroundMenu *backgroundMenu() const { return m_backgroundMenu; }
    SibrowProKeycapSkinWidget *keycapSkinWidget() const { return m_keycapSkin; }

    // The Scene page: the profile editor and its binding panel (ovsettingpages.cpp).
    OVProfileEditor *profileEditor() const;
    OVProfileConfigurator *profileConfigurator() const;
    // A profile created elsewhere joins the editor's list as its current row; one to remove is
    // confirmed there first.
    void updateProfileEditWidgetDisplay(const ProfileInformation &information, bool isRemove);
    void renameProfile(const ProfileInformation &information);
    void openEditProfileWidget();
    // The Plugins page takes dropped plugins only while this is set; nothing in the program sets it
    // (ovsettingplugindrop.cpp).
    void setPluginDropEnabled(bool enabled);
    // Installs a ".ovPlugin" folder or a ".ovPlugin.zip" archive into the plugins folder, records it
    // for the current device and announces it; false when it is neither or cannot be staged.
    bool importPlugin(const QString &path);
    // Shares the scene through the editor, whose list first follows the shown device.
    void shareProfile(const ProfileInformation &information);
    // The editor lists the device's scenes anew; the binding panel waits for a selection.
    void initEditProfileWidget(const QString &model, const QString &serial);

    // The update windows and the firmware checker, made with the window (ovsettingupdates.cpp).
    Updater *updater() const;
    UpdaterFirmware *updaterFirmware() const;
    void checkForUpdatesInBackground();
    void checkForUpdatesInBackground2(int mode);
    void closeUpdateWindow();
    // A connected device's firmware offered for update when the update tool can handle it.
    void checkForUpdaterFirmwaresInBackground(const QString &model, const QString &firmwareVersion);
    // True unless the update tool names a minimum firmware for the model; it names none here.
    static bool GetDevUpdateToolCanUpdate_Version(const QString &model, const QString &firmwareVersion);
    void MandatoryFirmwareUpgrade(const QString &model, const QString &firmwareVersion);
    void updateAutomaticallyDetectState();

    // Whether the action library offers a plugin's actions for a model; the OBS switch shows it.
    void setPluginOfferedTest(std::function<bool(const QString &pluginFolder, const QString &model)> test);

public slots:
    void onToolButtonClicked();
    void switchLanguage(int index);
    void onUpdateLanguageCombox();
    void saveCurrentDeviceDisplayName();
    void resetCurrentDeviceDisplayName();
    void forgetCurrentDevice();
    void bootUpItemClicked(QTreeWidgetItem *item, int column);
    void ResetCurrentDev();
    void openCacheFolder();
    void resetApplicationData();
    void calibrateFunction(OVDevice *device);
    void setDeviceRotaSensitivity(int value, int kind);
    void onRotateAngleChanged(int index);
    void onSibrowProOsComboChanged(int index);
    void clickLargeIconCheckBox(bool on);
    // The Plugins page's OBS switch: the built-in OBS plugin is recorded as enabled or not for the
    // current device, and the action library lists its actions or not.
    void clickEnableOBSPluginCheckBox(bool on);
    void onScreenOffTimeChanged(qint64 ms);
    void checkForUpdates();
    void updateFirmware();
    // The boot logo (ovsettinglogo.cpp): a picture chosen for the current device, uploaded with the
    // main window's upload dialog; the Pulvern183 takes a second stage once the first has finished.
    void changedLogo();
    void changedLogoPulvern183();
    // The first stage did not finish: the second stage's picture and device are forgotten.
    void dropLogoSecondStage();

signals:
    void sigActionRingShowPos(QPoint point);
    void sigAddKeycapSkin(const QString &skinDirName, const QString &skinName);
    // The virtual device's rows (ovsettingvirtualdevice.cpp), each after its value is stored.
    void sigChangedVirtualOrvaneLabelBackgroundColor(QColor color);
    void sigChangedVirtualOrvaneLabelBorderColor(QColor color);
    void sigChangedVirtualOrvaneLabelSize(int size);
    void sigChangedVirtualOrvaneLabelTransparency(int percent);
    void sigChangedVirtualOrvaneRCLayout(bool isRows, int value);
    void sigNullLabelisHide(bool hide);
    void sigVirtualDeviceIsMove(bool movable);
    // The virtual device's hot key was pressed.
    void sigHotKeyToVirtualOrvane();
    // The virtual device was switched on or off: it is listed among the devices or not.
    void sigVirtualDeviceListed(bool listed);
    void sigCloseUploadProgressDialog();
    void sigComboxIdxChanged(int index, const QString &model, const QString &serial);
    void sigCreateProfile();
    void sigDeviceDisplayNameChanged(const QString &model, const QString &serial);
    void sigDeviceRotaSensitivity(int value, int kind);
    void sigDisplayAngleChanged(OVDevice *device);
    void sigFontStyleGlobalChanged();
    void sigForgetDeviceRequested(const QString &model, const QString &serial);
    void sigLoadPlugin(const QString &pluginName, const QString &pluginPath);
    void sigOSComboxIndexChanged(int index, bool fromDevice);
    void sigPrintLog(const QString &text);
    void sigProfileAppIdentifierChanged(const ProfileInformation &information);
    void sigProfileItemPositionChanged(int from, int to);
    void sigRemoveProfile(const ProfileInformation &information, bool removeFiles);
    void sigRenameProfile(const ProfileInformation &information);
    void sigResetApplicationData();
    void sigRestartApplication();
    void sigShowDebuggerWindow();
    void sigStartInstallNewVersion();
    void sigShowUploadProgressDialog(const QString &model, const QString &serial);
    void sigSetIsPulvern183UpLoad(bool firstStage);
    // Part of the window's signal set for its peers; no row of the window raises them.
    void sigSetWatchDogEnabled(bool enabled);
    void sigUpdateHotKeyLabel(const QString &label, const QKeySequence &sequence);
    void sigSwitchProfile(const QString &model, const QString &serial, QString profile);
    void sigUpdateDeviceBrightnessDisplay();
    void sigUpdateActionList(const QString &pluginName, const QString &pluginPath, bool isEnable);
    void sigUpdateKeycapSkinWidget();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Tab { General, Screenshot, Device, Scene, Plugins, DeviceAddress, KeycapSkin, Style, TabCount };

    static QString text(const QString &key, const QString &fallback);
    QString editionStyle(const QString &dark, const QString &vendroskDeck) const;
    QWidget *makePage(const QString &style);
    QVBoxLayout *centredColumn(QWidget *page);
    QWidget *row(QWidget *page, QVBoxLayout *column, const QString &name, int margin = 0);
    void styleComboBox(QComboBox *box, int maxVisible) const;
    QSlider *makeSlider(QWidget *parent, int minimum, int maximum) const;
    void showTab(Tab tab);

    void buildGeneralPage();
    void buildLanguageBox(QWidget *page);
    void buildStartupTree(QWidget *page);
    void buildDevicePage();
    void buildDeviceIdentityRows(QVBoxLayout *column);
    void buildDeviceOptionRows(QVBoxLayout *column);
    void buildLightStripRows(QVBoxLayout *column);
    void buildKeycapSkinPage();
    // The zone's light swatch of the device view shown takes the colour.
    void onZoneColorChanged(int zone, const QColor &colour);
    void updateLightStripRows(bool shown);
    void buildScenePage();
    void buildPluginsPage();
    // A drag or drop on the Plugins page; true when it was the page's to take.
    bool pluginDropEvent(QEvent *event);
    void buildDeviceAddressPage();
    void buildScreenshotPage();
    void buildStylePage();
    void createUpdateWindows();
    void buildVirtualDeviceSwitch(QVBoxLayout *column);
    void buildVirtualDeviceRows(QVBoxLayout *column);
    // Reads the stored virtual-device record, changes it and writes it back.
    void storeVirtualConfig(const std::function<void(VirtualOrvaneConfig &)> &change);
    void onVirtualColourEdited(QLineEdit *edit);
    void showVirtualColours();
    void loadVirtualDeviceRows();

    void onScreenOffIndexChanged(int index);
    void onDeviceRotateChanged(int index);
    void onBrightnessChanged(int value);
    void onLightBrightnessChanged(int value);
    void onSensitivityChanged(int index);
    void onLightControlChanged(int index);
    void onVibrationToggled(bool on);
    void onCalibrateClicked();
    void onActionRingPosition(QPoint point);
    // Hands the stage's logo records to the device, or tells that the picture is too large.
    void sendLogo(OVDevice *device, const QImage &picture, int stage);
    void loadStartupItems();
    void loadDeviceRows(const QString &model, const QString &serial);
    void showObsSwitch(const QString &model);
    void showDeviceName();

    static OVSetting *s_instance;

    QString m_edition;
    QPointer<OVDevice> m_currentDevice;
    std::unique_ptr<SettingPrompts> m_prompts;
    QString m_comboStyle;
    QString m_scrollStyle;
    QString m_sliderStyle;
    bool m_hasMultipleRememberedDevices = false;
    bool m_currentDeviceOpen = false;
    QString m_currentModel;
    QString m_currentSerial;
    int m_committedLanguageIndex = -1;

    QToolButton *m_tabButtons[TabCount] = {};
    QWidget *m_pages[TabCount] = {};
    QButtonGroup *m_tabGroup = nullptr;
    QMap<QString, QWidget *> m_rows;

    // Scene page
    OVProfileEditor *m_profileEditor = nullptr;
    OVProfileConfigurator *m_profileConfigurator = nullptr;
    QString m_sceneModel; // the device the editor lists
    QString m_sceneSerial;

    // General page
    QPushButton *m_checkUpdatesButton = nullptr;
    QComboBox *m_languageBox = nullptr;
    QLabel *m_deviceNameLabel = nullptr;
    QLineEdit *m_deviceNameEdit = nullptr;
    QPushButton *m_restoreNameButton = nullptr;
    QPushButton *m_forgetButton = nullptr;
    QTreeWidget *m_startupTree = nullptr;
    McpSettingRow *m_mcpRow = nullptr;
    QTreeWidgetItem *m_powerOnItem = nullptr;
    QTreeWidgetItem *m_minimizeItem = nullptr;
    QCheckBox *m_statementBox = nullptr;
    QPushButton *m_resetDeviceButton = nullptr;
    QCheckBox *m_detectBox = nullptr;
    QLabel *m_poweredByLabel = nullptr;

    // Device page
    QLabel *m_serialValue = nullptr;
    QLabel *m_firmwareValue = nullptr;
    QPushButton *m_updateFirmwareButton = nullptr;
    QComboBox *m_rotateBox = nullptr;
    QComboBox *m_osBox = nullptr;
    QComboBox *m_toggleSwitchBox = nullptr;
    QComboBox *m_screenOffBox = nullptr;
    QComboBox *m_screenOffBox2 = nullptr;
    QComboBox *m_deviceRotateBox = nullptr;
    QSlider *m_brightnessSlider = nullptr;
    QSlider *m_lightBrightnessSlider = nullptr;
    QComboBox *m_lightControlBox = nullptr;
    QComboBox *m_sensitivityBox = nullptr;
    QPushButton *m_calibrateButton = nullptr;
    QSlider *m_wheelSlider = nullptr;
    QSlider *m_dialSlider = nullptr;
    QRadioButton *m_followMouseRadio = nullptr;
    QRadioButton *m_fixedRadio = nullptr;
    CoordinatesInfoWidget *m_coordinates = nullptr;
    QCheckBox *m_largeIconBox = nullptr;
    QPushButton *m_logoButton = nullptr;
    QImage m_pendingLogo; // the second stage's picture
    QPointer<OVDevice> m_logoDevice; // the device of a two-stage logo, for its second stage
    QCheckBox *m_touchSlideBox = nullptr;
    QCheckBox *m_touchClickBox = nullptr;
    QCheckBox *m_vibrationBox = nullptr;
    LightSpripBrightness *m_lightStripBrightness = nullptr;
    LightSpripColor *m_lightStripColor = nullptr;
    ScreenOffDisconnectOption *m_screenOffOption = nullptr;
    LightStripToggleSwitch *m_ledSwitch = nullptr;
    YabbetProLightStripMenu *m_lightStripMenu = nullptr;
    YabbetProBackgroundMenu *m_backgroundMenu = nullptr;
    SibrowProKeycapSkinWidget *m_keycapSkin = nullptr;

    // The virtual device
    QCheckBox *m_virtualDeviceBox = nullptr;
    QSpinBox *m_virtualRows = nullptr;
    QSpinBox *m_virtualColumns = nullptr;
    QSpinBox *m_virtualKeySize = nullptr;
    QSpinBox *m_virtualOpacity = nullptr;
    QLineEdit *m_virtualBackground = nullptr;
    QLineEdit *m_virtualBorder = nullptr;
    QHash<QLineEdit *, QPushButton *> m_virtualColourButtons;
    QCheckBox *m_virtualHideUnused = nullptr;
    QCheckBox *m_virtualMovable = nullptr;
    QKeySequenceEdit *m_virtualHotKey = nullptr;
    GlobalHotKey *m_virtualHotKeyGrab = nullptr;

    // Plugins and screenshot pages
    QLabel *m_pluginTipLabel = nullptr;
    QCheckBox *m_obsBox = nullptr;
    std::function<bool(const QString &pluginFolder, const QString &model)> m_pluginOffered;
    bool m_pluginDropEnabled = false;
    QString m_draggedPlugin; // the plugin of the drag that entered the page
    FontStyleGlobalWidget *m_fontStyleGlobal = nullptr; // the device-wide title style page
    QCheckBox *m_scaleBox = nullptr;
    QCheckBox *m_roundBox = nullptr;
    QCheckBox *m_ellipseBox = nullptr;

    // Update windows (no parent, kept for the run) and the firmware checker
    Updater *m_updater = nullptr;
    UpdaterFirmware *m_updaterFirmware = nullptr;
    ovUpdateCheckVersion *m_firmwareChecker = nullptr;
};
