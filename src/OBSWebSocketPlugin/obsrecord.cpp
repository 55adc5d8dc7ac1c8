#include "obsrecord.h"

#include "obsjson.h"

OBSRecord::OBSRecord(const QJsonObject &data) : m_data(data) {}

OBSRecord OBSRecord::fromResponse(const QString &message)
{
    return OBSRecord(OBSJson::responseData(message));
}

QString OBSRecord::text(const QString &key) const
{
    return OBSJson::text(m_data, key);
}

bool OBSRecord::boolean(const QString &key) const
{
    return OBSJson::boolean(m_data, key);
}

int OBSRecord::integer(const QString &key) const
{
    return OBSJson::integer(m_data, key);
}

double OBSRecord::real(const QString &key) const
{
    return OBSJson::real(m_data, key);
}

QJsonObject OBSRecord::object(const QString &key) const
{
    return OBSJson::object(m_data, key);
}

QJsonArray OBSRecord::array(const QString &key) const
{
    return OBSJson::array(m_data, key);
}

QStringList OBSRecord::textList(const QString &key) const
{
    return OBSJson::textList(m_data, key);
}

void OBSRecord::set(const QString &key, const QJsonValue &value)
{
    m_data.insert(key, value);
}
