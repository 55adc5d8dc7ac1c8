#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

// Makes a folder refuse new files for the length of a test, also when the test runs as root
// (there through the immutable attribute); restores it when it goes out of scope.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path)
        : m_path(path)
    {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!writable())
            return;
        m_immutable = QProcess::execute("chattr", {"+i", m_path}) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            QProcess::execute("chattr", {"-i", m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // False when neither way could stop writes here.
    bool isReadOnly() { return !writable(); }

private:
    bool writable()
    {
        QFile probe(m_path + "/.probe");
        const bool opened = probe.open(QIODevice::WriteOnly);
        if (opened)
            probe.remove();
        return opened;
    }

    QString m_path;
    bool m_immutable = false;
};
