#include "editionconfigurationfile.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>

EditionConfigurationFile EditionConfigurationFile::load(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, EditionConfigurationFile> loaded;

    QMutexLocker locker(&mutex);
    const auto found = loaded.constFind(path);
    if (found != loaded.constEnd())
        return found.value();
    const EditionConfigurationFile file = read(path);
    loaded.insert(path, file);
    return file;
}

EditionConfigurationFile EditionConfigurationFile::read(const QString &path)
{
    EditionConfigurationFile result;
    if (path.isEmpty() || !QFile::exists(path))
        return result;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.m_status = Status::OpenFailed;
        return result;
    }
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.m_status = Status::ParseFailed;
        result.m_errorText = parseError.errorString();
        return result;
    }
    result.m_status = Status::Loaded;
    result.m_root = document.object();
    return result;
}
