#pragma once

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QTextStream>

// One line of a report file: opened for appending when made, each value written and flushed at
// once, the line ended and the file closed when it goes. A file that cannot be opened swallows the
// values.
class FileDebug
{
public:
    explicit FileDebug(const QString &path);
    ~FileDebug();
    FileDebug(const FileDebug &) = delete;
    FileDebug &operator=(const FileDebug &) = delete;

    template<typename T>
    FileDebug &operator<<(const T &value)
    {
        QMutexLocker locker(&m_lock);
        if (m_file.isOpen()) {
            m_stream << value;
            m_stream.flush();
            m_lineEmpty = false;
        }
        return *this;
    }

private:
    QFile m_file;
    QTextStream m_stream;
    QMutex m_lock;
    bool m_lineEmpty = true;
};

// A line of the run's inspection report (InspectionReport::filePath), its folder made when missing.
FileDebug fileDebug();
