#pragma once

#include <QJsonObject>
#include <QString>

// One edition configuration file from the resources, read and parsed once per path and kept.
class EditionConfigurationFile
{
public:
    enum class Status { Missing, OpenFailed, ParseFailed, Loaded };

    // Returns the kept result for the path, reading the file on the first call.
    static EditionConfigurationFile load(const QString &path);

    Status status() const { return m_status; }
    // The parser's error text when the file did not parse.
    QString errorText() const { return m_errorText; }
    QJsonObject root() const { return m_root; }

private:
    static EditionConfigurationFile read(const QString &path);

    Status m_status = Status::Missing;
    QString m_errorText;
    QJsonObject m_root;
};
