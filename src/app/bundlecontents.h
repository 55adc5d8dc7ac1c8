#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a content bundle holds: the archives it installs, by kind, in the order they are installed
// (icon packs from icons/, scenes from profiles/, plugins from plugins/; each folder at the
// bundle's top or else under its one top folder; files only, names ignoring letter case), and
// whether it can be installed at all. The same rule reads the bundle's entries before it is asked
// about and its unpacked folder before it is installed.
class BundleContents
{
public:
    enum class Kind { IconPack, Scene, Plugin };
    struct Part
    {
        Kind kind;
        QString path; // relative to the unpacked bundle, "/" between folders
    };
    // More parts than this, and the bundle is refused whole.
    static constexpr qsizetype maxParts = 5000;

    // From the bundle's entries: relative paths, a folder's ending in "/".
    static BundleContents fromEntries(const QStringList &entries);
    // From the folder the bundle was unpacked into.
    static BundleContents fromFolder(const QString &folder);
    // From the archive, reading only its entry names; unreadable gets why it cannot be read.
    static BundleContents fromArchive(const QString &archive, QString *unreadable);

    const QList<Part> &parts() const { return m_parts; }
    qsizetype count(Kind kind) const;
    // Why the bundle cannot be installed as it stands (no part, or too many); empty when it can.
    QString refusal() const;

private:
    QList<Part> m_parts;
};
