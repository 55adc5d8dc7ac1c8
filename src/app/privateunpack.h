#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class ZipManager;

// Unpacks one archive through the archive tool into a temporary folder of its own: the archive is
// copied in first, so its source may go at once. done gets the folder holding the content (the
// archive's one top folder, else the target) and the target; then the temporary folder (unless
// kept) and the unpacker are released.
class PrivateUnpack : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QString &contentFolder, const QString &target)>;

    // False, with nothing started, when the archive cannot be copied into a new folder under parent.
    static bool start(const QString &archive, const QString &parentFolder, QObject *context, Done done,
                      bool keepFolder = false);

private:
    PrivateUnpack(const QString &parentFolder, Done done, QObject *context);
    void finish(const QString &contentFolder);
    QString target() const;

    QTemporaryDir m_folder;
    Done m_done;
    ZipManager *m_unpacker = nullptr;
};
