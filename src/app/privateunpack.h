#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class ZipManager;

// Unpacks one archive through the archive tool into a temporary folder of its own: the archive is
// copied in first, so its source may go at once. done gets the folder holding the content (the
// archive's one top folder, else the target) and the target, or failed gets why the archive was
// refused; then the temporary folder (unless kept after success) and the unpacker are released.
class PrivateUnpack : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QString &contentFolder, const QString &target)>;
    using Failed = std::function<void(const QString &reason)>;

    // False, with nothing started, when the archive cannot be copied into a new folder under parent.
    static bool start(const QString &archive, const QString &parentFolder, QObject *context, Done done,
                      bool keepFolder = false, Failed failed = {});

private:
    PrivateUnpack(const QString &parentFolder, Done done, Failed failed, QObject *context);
    void finish(const QString &contentFolder);
    QString target() const;

    QTemporaryDir m_folder;
    Done m_done;
    Failed m_failed;
    ZipManager *m_unpacker = nullptr;
};
