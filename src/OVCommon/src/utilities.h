#pragma once

#include "actiondata.h"

#include <QJsonDocument>
#include <QString>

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

    // Version and system (utilities.cpp)
    static QString getSoftwareVersion();
    static QString getSoftwareVersionRecord();
    static void setSoftwareVersionRecord();
    static QString getSysInfo();
};

// Decrypts AES-256-GCM data laid out as IV (12 bytes), ciphertext, tag (16 bytes) under a 32-byte key;
// the output is untouched on failure (utilitiesuserdata.cpp).
bool decryptFile(const QByteArray &encryptedData, const QByteArray &key, QByteArray &output);
