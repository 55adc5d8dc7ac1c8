#pragma once

#include "virtualorvaneconfig.h"
#include "actiondata.h"
#include "vediofloatpair.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QString>

class QLabel;
struct KeyImagePreferences;

// Static helpers shared by the whole program: data folders, the main settings file and its values.
// The definitions are split by family over the utilities*.cpp files.
class Utilities
{
public:
    Utilities() = default;
    ~Utilities() = default;

    // Data folders (utilitiespaths.cpp)
    static QString getAppDataLocation();
    static QString getOrvaneConfigPath();
    static QString getOrvaneConfigFilePath();
    static QString getOrvanePluginsPath();
    // The built-in plugins beside the program, without a closing separator.
    static QString getBuiltInPluginsPath();
    static QString getOrvaneIconsPath();
    static QString getOrvaneProfilePath();
    static QString getOrvaneAudioPath();
    static QString getOrvaneImagesPath();
    static QString getOrvaneStoreCachePath();
    static QString getOrvaneUpdatePath();
    static QString getOrvaneNumberkeypadPath();
    static QString getOrvaneMotionGraphPath();
    static QString defaultProfilesRoot();

    // Current device, serial numbers and display names (utilitiesdevice.cpp)
    static QString getCurrentDevice();
    static void saveCurrentDevice(const QString &deviceUUID);
    static QString getDeviceSerialNumber(const QString &deviceUUID);
    static QString getCurrentSerialNumber();
    static void saveCurrentSerialNumber(const QString &serialNumber);
    static QString getDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber,
                                        const QString &defaultName);
    static void setDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber,
                                     const QString &name);
    static QString deviceDisplayNameKey(const QString &deviceUUID, const QString &serialNumber);

    // Start-up and update records, ending a process (utilitiesrecords.cpp)
    static void updateLoadingState(int state);
    static int getLoadingState();
    static void updateLoadingErrorInfo(const QString &errorInfo);
    static QString getLoadingErrorInfo();
    static void updateResetDataState(bool reset);
    static bool isResetData();
    static void updateResetCurrentDataState(bool reset);
    static bool isResetCurrentData();
    static void setResetCurrentDataPluginName(const QStringList &paths);
    static QStringList getResetCurrentDataPluginName();
    static bool isFirstRun();
    static void setFirstRunFinished();
    static bool isCopyDefaultProfile();
    static void alreadyCopyDefaultProfile();
    static void updateSkipThisVersion(const QString &version);
    static QString getisSkipThisVersion();
    static void updateSkipDeviceUUIDFirmwareVersion(const QString &deviceUUID, const QString &version);
    static QString getisSkipDeviceUUIDFirmwareVersion(const QString &deviceUUID);
    // Whether the running version differs from the recorded one in its first count fields.
    static bool softwareVersionDifferent(quint8 count);
    // SIGTERM to the process: 0 when sent, 1 when it failed, -1 for a process id of 0 or less.
    static int killProcessByPID(int pid);

    // Global preference flags (utilitiespreferences.cpp)
    static bool getShowQueryExitApplicationDialogFlag();
    static void setShowQueryExitApplicationDialogFlag(bool show);
    static bool getShowQueryReplaceActionDialogFlag();
    static void setShowQueryReplaceActionDialogFlag(bool show);
    static bool getShowQueryDeleteActionDialogFlag();
    static void setShowQueryDeleteActionDialogFlag(bool show);
    static bool getShowQueryMotionGraphTipsDialogFlag();
    static void setShowQueryMotionGraphTipsDialogFlag(bool show);
    static bool getOverwriteFilePromptDialogFlag();
    static void setOverwriteFilePromptDialogFlag(bool prompt);
    // Read once per run; the setter writes the file before it returns.
    static bool isAutomaticallyDetect();
    static void setAutomaticallyDetect(bool detect);
    static bool isWatchDogEnabled();
    static void setWatchDogEnabled(bool enabled);
    static bool getDwimmelAskNoMoreStatement();
    static void setDwimmelAskNoMoreStatement(bool askNoMore);
    static bool isTouchSlide();
    static void setTouchSlide(bool enable);
    static bool isTouchClick();
    static void setTouchClick(bool enable);
    static int getLightControlMode();
    static void setLightControlMode(int mode);
    static bool getEnableVibration();
    static void setEnableVibration(bool enable);
    static bool getTeskarToggleSwitch();
    static void setTeskarToggleSwitch(bool pageOnLeft);

    // Virtual on-screen device (utilitiesvirtualdevice.cpp)
    static VirtualOrvaneConfig getVirtualOrvaneConfig();
    // False when the settings file could not be written.
    static bool setVirtualOrvaneConfig(const VirtualOrvaneConfig &config);

    // Per-device key-state memory and device flags (utilitiesdevicestate.cpp)
    // Group name -> action name -> state, kept per model and current language.
    using ActionStateMap = QMap<QString, QMap<QString, int>>;
    static void saveCurrentActionState(const QString &deviceUUID, const ActionStateMap &states);
    static ActionStateMap loadCurrentActionState(const QString &deviceUUID);
    static bool isTouchBarMode(const QString &deviceUUID, const QString &serialNumber);
    static void setTouchBarMode(const QString &deviceUUID, const QString &serialNumber, bool enable);
    static bool getTimeGradient(const QString &deviceUUID, const QString &serialNumber);
    static void setTimeGradient(const QString &deviceUUID, const QString &serialNumber, bool enable);
    // Counts the changes made through setTimeGradient, so readers may keep the flag they read.
    static int timeGradientChanges();
    static bool isFirstConnection(const QString &deviceUUID, const QString &serialNumber);
    static void setFirstConnection(const QString &deviceUUID, const QString &serialNumber, bool first);
    static int getSensitivityValue(const QString &deviceUUID, const QString &serialNumber);
    static void setSensitivityValue(const QString &deviceUUID, const QString &serialNumber, int value);
    static int getSlideSwitchMode(const QString &serialNumber);
    static void setSlideSwitchMode(int mode, const QString &serialNumber);
    static int getSkinCap();
    static void saveSkinCap(int index);
    // One value for all devices; the model identifier is not part of the key.
    static bool loadScreenDeviceState(const QString &deviceUUID);
    static void saveScreenDeviceState(const QString &deviceUUID, bool stayLit);

    // Per-device settings and dialog folders (utilitiesdevicesettings.cpp)
    static bool useLargeIcon();
    static void saveUseLargeIconFlags(bool large);
    static int getRotationAngle();
    static void saveRotationAngle(int angle);
    static int getRotationAngleDevice(const QString &deviceUUID, const QString &serialNumber);
    static void saveRotationAngleDevice(const QString &deviceUUID, const QString &serialNumber, qint64 angle);
    static QString getSaveFilePath();
    static void saveSaveFilePath(const QString &path);
    static QString getOpenFilePath();
    static void saveOpenFilePath(const QString &path);
    static QString getSelectAudioFilePath();
    static void saveSelectAudioFilePath(const QString &path);
    static qint64 getScreenOffTime(const QString &deviceUUID, const QString &serialNumber);
    static void saveScreenOffTime(const QString &deviceUUID, qint64 time, const QString &serialNumber);
    static int getDeviceBrightness(const QString &edition, const QString &deviceUUID, const QString &serialNumber);
    static void saveDeviceBrightness(const QString &deviceUUID, int value, const QString &serialNumber);
    static int getDeviceRotaSensitivity(const QString &deviceUUID, const QString &serialNumber, int knob);
    static void saveDeviceRotaSensitivity(const QString &deviceUUID, int value, const QString &serialNumber, int knob);
    static QPoint getDevicePoint(const QString &deviceUUID, const QString &serialNumber);
    static void saveDevicePoint(const QString &deviceUUID, const QString &serialNumber, QPoint point);
    static int getDeviceLightBrightness(const QString &edition, const QString &deviceUUID, const QString &serialNumber);
    static void saveDeviceLightBrightness(const QString &deviceUUID, int value, const QString &serialNumber);
    static QString getLightColor(const QString &deviceUUID, const QString &serialNumber, int index);
    static void setLightColor(const QString &deviceUUID, const QString &serialNumber, QString color, int index);
    static qint64 getIpid();
    static void saveIpid(qint64 ipId);

    // Version comparison (utilitiesversion.cpp)
    static bool haveNewVersion(QString installed, QString offered);
    static bool isVersionInRange(const QString &version, const QString &minimum, const QString &maximum,
                                 bool includeMinimum, bool includeMaximum);

    // Localised plugin files and the default font (utilitieslocalisedfiles.cpp)
    static QString getTranslatedFilePath(const QString &edition, const QString &folder);
    static QString getTranslatedFilePath(const QString &edition, const QString &parentFolder, const QString &folderName);
    static QString getPluginOrLocalizationTranslatedText(const QString &path, const QString &key);
    static QString getActionTranslatedText(const QString &path, const QString &section, const QString &key);
    static QString getSoftwareDefaultFontFamily();

    // Language selection and translated texts (utilitieslanguage.cpp)
    static int getLanguage(const QString &edition);
    static void saveLanguage(int index);
    static QString getLanguageString(const QString &edition);
    static QString getTranslatedFileName(const QString &edition);
    static QString getLanguageStringName(const QString &edition);
    static void saveLanguageStringName(const QString &languageString);
    static int getEnglishCode(const QString &edition);
    static int getSimplifiedChineseCode(const QString &edition);
    static int getTraditionalChinesesCode(const QString &edition);
    static int getRussianCode(const QString &edition);
    static bool isSceneNameExist(const QString &key, const QString &text);
    static QString getCurrentLanguageSceneName(const QString &key, const QString &defaultText);
    // Why a page or scene switching action cannot go on a key (the profile has one page, or the
    // device one scene): one text for both.
    static QString navigationRefusal();

    // Random texts and salted digests (utilitiesrandom.cpp)
    static QString getRandomString(unsigned int length, bool capitals, bool lowerCase);
    static QString getRandomString(unsigned int length, bool capitals, bool lowerCase, bool symbols);
    static QString getRandomString(unsigned int shortest, unsigned int longest, bool capitals, bool lowerCase,
                                   bool symbols);
    static QString generateSalt();
    static QString generateSecret(const QString &first, const QString &second);
    static bool checkAuthenticationString(const QString &first, const QString &second, const QString &expected);

    // Stored user token and user information, enciphered (utilitiesuserdata.cpp)
    static QString getUserDataKey();
    static QString getManifestSecondKey();
    static bool saveUserToken(const QString &token);
    static QString getUserToken();
    static QString getUserTokenDecryptECB();
    static bool saveLocalUserInfo(const QString &userInfo);
    static QString getLocalUserInfo();

    // Action record in its JSON form (utilitiesactionrecord.cpp)
    static ActionData QJsonObjectToActionData(const QJsonObject &object);
    static QJsonObject getActionDataObject(const ActionData &action);

    // Data URIs (utilitiesdatauri.cpp)
    static QByteArray getImageFromDataURIScheme(const QString &dataUri);
    static QString getTextFromDataURIScheme(const QString &dataUri);

    // Models and USB devices the application drives (utilitiesdevicesupport.cpp)
    static bool isSoftwareSupportDevice(const QString &model);
    static bool isSoftwareSupportDevice(int vid, int pid);
    static bool isLampControlDevice(int vid, int pid);

    // Firmware flags that device connections record, by model identifier (utilitiesfirmware.cpp)
    static QMap<QString, bool> Dev_firmware_Ver;

    // Package descriptors, plain or enciphered (utilitiespackages.cpp)
    static bool isEncryptedPackage(const QString &folder);
    static QJsonObject getManifestJsonData(const QString &folder);
    static QJsonObject decryptAsManifestJson(const QString &filePath);
    static QJsonObject decryptAsManifestJson2(const QString &filePath);
    static QJsonArray getIconsJsonData(const QString &folder);
    static QJsonArray decryptAsIconsJson(const QString &filePath);
    static bool createLoadingPackageFile(const QString &jsonFilePath, const QString &target);
    static bool createLoadingPackageFile(const QByteArray &json, const QString &target);
    static bool createLoadingPackageFile(const QJsonDocument &document, const QString &target);
    static QByteArray decryptImageGif(const QString &filePath);

    // Display-profile lists per model in DataCache.db (utilitiesprofilelist.cpp)
    static QStringList getDisplayProfileList(const QString &edition, const QString &model,
                                             const QStringList &defaults);
    static void updateDisplayProfileList(const QString &edition, const QString &model, const QStringList &names);
    static void insertDisplayProfileItem(const QString &edition, const QString &model, const QString &name);
    static void deleteDisplayProfileItem(const QString &edition, const QString &model, const QString &name);
    static void updateDisplayProfileItem(const QString &edition, const QString &model, const QString &newName,
                                         const QString &oldName);

    // Device descriptions and registration information for plugins (utilitiesdeviceinfo.cpp,
    // utilitiesplugininfo.cpp)
    static QJsonObject getDeviceInfo(const QString &model, const QString &serialNumber);
    static QJsonObject getDeviceInfo(int vendorId, int productId, const QString &serialNumber);
    static QJsonObject prepareInfo(const QString &edition, const QString &plugin, const QJsonObject &manifest,
                                   const QList<std::pair<QString, QString>> &devices);
    static QJsonObject prepareInfo(const QString &edition, const QString &pluginFolder,
                                   const QList<std::pair<QString, QString>> &devices);
    static quint16 getsARandomServerPort();

    // Categories of actions and plugins (utilitiescategories.cpp)
    static QString getPluginCategory(const QString &folderName, const QString &parentFolder,
                                     const QString &defaultCategory, const QString &edition);
    static QString getActionCategory(const QString &actionUuid, const QString &pluginFolder,
                                     const QString &defaultCategory, const QString &edition);

    // Images, application names and icons, host addresses (utilitiesimage.cpp)
    static QByteArray QImageToQByteArray(const QImage &image, const char *format, qint32 quality, bool rotate,
                                         qreal angle, bool mirrorHorizontally, bool mirrorVertically);
    static QByteArray QImageToQByteArray2(const QImage &image, const char *format, qint32 quality, bool rotate,
                                          qreal angle, bool mirrorHorizontally, bool mirrorVertically);
    static QPixmap resizeAndCenterPixmap(const QPixmap &pixmap, QSize size);
    static QImage resizeImage(QImage &image, int width, int height, QColor fillColor);
    static bool pixmapIsOnly48Bit(const QPixmap &pixmap);
    static bool QLabelDisplaysTextAdaptively(QLabel *label);
    // A desktop entry's Name, else the file name without its last extension.
    static QString getApplicationFileName(QString path);
    // A desktop entry's themed icon, else the file's icon; null when the path does not exist.
    static QPixmap getApplicationIcon(QString path);
    static QString getHostIpAddress();
    static QString getHostMacAddress();

    // File and folder operations; no delete follows a symbolic link (utilitiesfiles.cpp)
    static bool copyFileToPath(QString source, QString target, bool overwrite);
    static bool copyDirectoryFiles(const QString &fromDir, const QString &toDir, bool overwrite);
    static void deleteDir(const QString &path);
    static bool deleteFileOrFolder(const QString &path);
    static bool deleteFile(const QString &path);
    static bool deleteFolder(const QString &path);
    static bool deleteFolderContentsExcept(const QString &folder, const QStringList &keptFolderNames);
    static bool judgeDir(QDir dir);
    static QString getMatchingFileName(const QString &path);
    static bool hasIsKeyBoardField(const QString &path, bool *flag);

    // Opening URLs, files and applications (utilitiesopen.cpp)
    static void openWebUrl(const QString &url);
    static void openWebUrl(const QString &url, const QString &browserPath);
    // For addresses from plugins and pages: only http and https (or no scheme) are opened.
    static bool openExternalWebUrl(const QString &url);
    static void openFile(const QString &path, bool isCmd, const QStringList &arguments, bool openShowState);
    static void openFileUrl(const QString &path);
    static void OpenApp(QString path);
    // Ends the user's processes running the application at path; false when path is no application.
    static bool closeApplication(QString path, bool forceOut);
    static void openExecutableFile(const QString &path, const QStringList &arguments);
    static void sendHttpReqult(QString &url, int method);
    static QStringList splitCommandLineArguments(const QString &text);
    static bool checkApplicationLaunchState(const QString &path);

    // Installed applications as desktop entries (utilitiesapps.cpp)
    static QStringList listApplications(const QString &folder);
    static QStringList getExecutablefiles();
    static void getApps();
    static QImage getAppsImage(QString path);
    // Held by every reader of the three lists; getApps holds it only while it replaces them.
    static QMutex appListMutex;
    static QStringList pathList;
    static QStringList nameList;
    static QList<QImage> imageList;

    // Machine information and browsers (utilitiesmachine.cpp)
    static QString getOSUniqueID();
    static QString getChipInfo();
    static QString getMotherboardInfo();
    static QString getCpuInfo();
    static QMap<QString, QString> getBrowsersFromStartMenuInternet();
    static QString getDefaultBrowserPath();

    // Base addresses of the maker's services, settings of the main settings file (utilitiesservices.cpp)
    static QString getPortalBaseUrl();
    static QString getSoftwareServiceBaseUrl();
    static QString getLinksServiceBaseUrl();
    // The AI service's token-login hosts, primary and fallback.
    static QString getAIServiceBaseUrl();
    static QString getAIServiceFallbackBaseUrl();
    // The application and firmware update information files: the edition's addresses unless
    // "Services/UpdateInformationUrl" or "Services/FirmwareInformationUrl" names another.
    static QString getUpdateInformationUrl();
    static QString getFirmwareInformationUrl();
    // Where the store page's content lies; the page offers it as the start of an item's address.
    static QString getStoreContentBaseUrl();

    // Device catalogue look-ups, forwarded to DeviceDatasheet with the preferences they need
    // (utilitiescatalogue.cpp)
    // HID usage and packet size: false leaves the outputs untouched
    static bool get_usagePage_usage_reportId(int &usagePage, int &usage, int &reportId, const QString &uuid);
    static bool getDevicePacketSize(const QString &uuid, int &packetSize, int &packetSizePlusOne);

    // Key locations
    static int mapToDeviceLocation(const QString &uuid, int index);
    static int mapToSoftwareLocation(const QString &uuid, int code);

    // Key coordinates, column and row; -1 or (-1, -1) for no key
    static int getLocationByCoordinates(const QString &uuid, int c, int r);
    static int getLocationByCoordinates(const QString &uuid, QPoint &coordinates);
    static int getLocationByCoordinates(const QString &uuid, const QString &coordinates);
    static QPoint getCoordinatesByLocation(const QString &uuid, int n);

    // Key image size and encoding
    static QSize getDeviceSize(const QString &uuid, const QString &controller, QSize size, int flag);
    static QByteArray getImageByteArrayData(const QString &uuid, const QString &serialNumber, QImage &image,
                                            qint32 limit);
    // The rotations and flags a device's pictures are encoded with, read from the settings file.
    static KeyImagePreferences keyImagePreferences(const QString &uuid, const QString &serialNumber);
    static QByteArray getImageByteArrayDataFormat(const QString &uuid, QImage &image, int rotate, int limit);

    // Capabilities
    static bool isSupportDisplayLogoAfterUpload(const QString &model);
    static QStringList getSupportAdjustLED();
    static QStringList getSupportAdjustBrightnessDevices();
    static QStringList getSupportGetDeviceVersionDevices();
    static QStringList getSupportPagesDevices();
    static QStringList getUnsupportedPagesDevices();
    static bool isSupportMotionGraphDevices(const QString &model, const QString &firmwareVersion);
    static bool isDeviceSupportCard(const QString &model, const QJsonObject &action);

    // Firmware update tool
    static bool GetDevUpdateToolCanUpdate_dev(QString model);
    static QString GetDevNameFromUpdateTool(QString model);

    // Each device's current profile in the main settings file
    static bool getDeviceConfig(const QString &uuid, QString &profileName, QString &profilePath,
                                QString serialNumber);
    static bool saveDeviceConfig(const QString &uuid, const QString &profileName, const QString &profilePath,
                                 QString serialNumber, QString profileMarker);

    // The background record's settings-file form (utilitiesbackground.cpp): the writers of a device
    // given by model and serial number (video paths returned, empty when nothing was copied; false when
    // a picture was not saved), the removal of its seven file keys and their files, and a suffix swap.
    static QString SaveVedioJson_FullScreen(const QString &modelId, const QString &serial, VedioFloatPair layout,
                                            QString source, QString sourceName);
    static QString SaveVedioJson(const QString &modelId, const QString &serial, VedioFloatPair layout,
                                 QString source, QString sourceName, bool upper);
    static bool SaveVedioJson_Image(const QString &modelId, const QString &serial, VedioFloatPair_IMAGE position,
                                    QPixmap upperUi, QPixmap lowerUi, QImage devicePicture, QImage shownCrop,
                                    QString sourceName, bool keysArea, bool whole);
    static void clearAllBackGround(const QString &modelId, const QString &serial);
    static QString modifySuffix(const QString &path, const QString &suffix);

    // Version and system (utilities.cpp)
    static QString getSoftwareVersion();
    static QString getSoftwareVersionRecord();
    static void setSoftwareVersionRecord();
    static QString getSysInfo();
};

// Decrypts AES-256-GCM data laid out as IV (12 bytes), ciphertext, tag (16 bytes) under a 32-byte key;
// the output is untouched on failure (utilitiesuserdata.cpp).
bool decryptFile(const QByteArray &encryptedData, const QByteArray &key, QByteArray &output);
