#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One keycap style slot: a built-in style or a store skin.
struct KeycapStyleEntry
{
    QString name;
    QString path;        // the style's folder
    bool isBuiltin = true;

    bool isEmpty() const { return name.isEmpty() && path.isEmpty(); }
};

// Where the keyboard family's keycap styles live: the five built-in styles beside the program, the
// store skins in <AppData>/sibrowkeycap with their manifests, and the slot file that records which
// store skin takes which of the five slots; and the ordered image list of a style.
class KeycapSkinSets
{
public:
    static constexpr int imagesPerStyle = 12;

    // Paths from the program's folder and the data folder.
    KeycapSkinSets();
    KeycapSkinSets(const QString &builtinDir, const QString &roamingSkinDir, const QString &skinIniPath);

    // A folder name from the store or the slot file names one plain folder inside its parent.
    static bool isPlainFolderName(const QString &folder);

    // Built-in style n (1..5).
    QString builtinStyleDir(int n) const;
    QString roamingSkinDir() const { return roamingSkinDir_; }
    // The store skin's folder, empty for a name that is not one plain folder.
    QString getRoamingSkinAbsoluteDir(const QString &folder) const;
    // The absolute paths of the store skins' folders, in the file system's order.
    QStringList listRoamingAllSkinDir() const;

    QJsonObject getManifestObject(const QString &folder) const;
    QJsonArray getKeycapsArray(const QString &folder) const;
    // The manifest's "Name", "null" when it has none.
    QString getKeycapName(const QString &folder) const;
    // The images the manifest names that exist inside the skin's folder, in manifest order; empty
    // unless it names exactly twelve.
    QStringList listRoamingSkinImgAbsolutePaths(const QString &folder) const;
    // The style's images in the order they are sent.
    QStringList listSkinImgAbsolutePaths(const KeycapStyleEntry &entry) const;
    // The store skin's folder name stored for slot (0..4), empty when none.
    QString getKeycapSkinIni(qint8 slot) const;
    void setKeycapSkinIni(qint8 slot, const QString &folder) const;

private:
    QString builtinDir_;
    QString roamingSkinDir_;
    QString skinIniPath_;
};
