#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;

// A file handed to the program from outside, taken in without trusting what its path names: opened
// once on a worker thread without blocking, and refused unless it is a regular file no larger than
// an archive may be (ArchiveUnpacker::maxArchiveBytes). Questions name the file that was opened (a link's target), a look at
// its content reads that same opening, and the copy made once the user agreed comes from it too,
// never more than the size it had when it was opened. Copies of the object share the opening.
class HandedOverFile
{
public:
    // A private copy of the file; its folder goes once the last copy of this object is gone.
    class Copy
    {
    public:
        QString path() const { return m_path; }

    private:
        friend class HandedOverFile;
        struct Folder;
        QString m_path;
        std::shared_ptr<const Folder> m_folder;
    };

    using Opened = std::function<void(const HandedOverFile &file)>;
    using Taken = std::function<void(const Copy &copy)>;
    using Refused = std::function<void(const QString &reason)>;
    // Reads what the questions need from the opened file (by the path given), on the worker.
    using Look = std::function<void(const QString &openedFile)>;

    // Opens the file on a worker and runs look there when given; opened then gets the file on
    // context's thread, refused gets why not. Neither runs once context has gone.
    static void open(const QString &path, QObject *context, Look look, Opened opened, Refused refused);

    // The path it was handed over by.
    QString handedPath() const;
    // The file that was opened, links resolved.
    QString openedPath() const;
    // Whether the handed path names another path than the file opened (a link on the way).
    bool cameByLink() const;

    // Copies the file into a new folder ".handover-XXXXXX" under parentFolder on a worker. taken gets
    // the copy, of the handed file's name, on context's thread; it goes when taken returns unless
    // taken keeps it. refused gets why not. Neither runs once context has gone.
    void take(const QString &parentFolder, QObject *context, Taken taken, Refused refused) const;

private:
    struct Opening;
    explicit HandedOverFile(std::shared_ptr<const Opening> opening);

    std::shared_ptr<const Opening> m_opening;
};
