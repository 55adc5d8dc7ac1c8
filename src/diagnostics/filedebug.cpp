#include "filedebug.h"

#include "inspectionreport.h"

#include <QDir>

FileDebug::FileDebug(const QString &path)
    : m_file(path)
{
    if (m_file.open(QIODevice::Append | QIODevice::Text)) {
        m_stream.setDevice(&m_file);
        m_stream.setEncoding(QStringConverter::Utf8);
    }
}

FileDebug::~FileDebug()
{
    QMutexLocker locker(&m_lock);
    if (m_file.isOpen() && !m_lineEmpty) {
        m_stream << '\n';
        m_stream.flush();
    }
    if (m_file.isOpen())
        m_file.close();
}

FileDebug fileDebug()
{
    const QString folder = InspectionReport::folder();
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    return FileDebug(InspectionReport::filePath());
}
