#include "obsjson.h"

#include "jsonwholenumber.h"

#include <QJsonDocument>

namespace OBSJson {
QString text(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

bool boolean(const QJsonObject &object, const QString &key)
{
    return object.value(key).toBool();
}

int integer(const QJsonObject &object, const QString &key)
{
    return jsonWholeNumber(object.value(key));
}

double real(const QJsonObject &object, const QString &key)
{
    return object.value(key).toDouble();
}

QJsonObject object(const QJsonObject &object, const QString &key)
{
    return object.value(key).toObject();
}

QJsonArray array(const QJsonObject &object, const QString &key)
{
    return object.value(key).toArray();
}

QStringList textList(const QJsonObject &object, const QString &key)
{
    QStringList list;
    for (const QJsonValue &element : array(object, key))
        list.append(element.toString());
    return list;
}

QJsonObject messageBody(const QString &message)
{
    return QJsonDocument::fromJson(message.toUtf8()).object().value(QStringLiteral("d")).toObject();
}

QJsonObject responseData(const QString &message)
{
    return messageBody(message).value(QStringLiteral("responseData")).toObject();
}
}
