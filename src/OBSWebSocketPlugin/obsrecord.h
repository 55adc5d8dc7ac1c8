#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Base of the OBS data records: one JSON object, read member by member with fixed defaults.
class OBSRecord
{
public:
    OBSRecord() = default;
    explicit OBSRecord(const QJsonObject &data);

protected:
    // Keeps "d"."responseData" of a whole response message text.
    static OBSRecord fromResponse(const QString &message);

    QString text(const QString &key) const;
    bool boolean(const QString &key) const;
    int integer(const QString &key) const;
    double real(const QString &key) const;
    QJsonObject object(const QString &key) const;
    QJsonArray array(const QString &key) const;
    QStringList textList(const QString &key) const;
    void set(const QString &key, const QJsonValue &value);

    QJsonObject m_data;
};
