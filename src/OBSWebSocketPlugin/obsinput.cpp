#include "obsinput.h"

OBSInput::OBSInput(const QJsonObject &data) : OBSRecord(data) {}

QString OBSInput::inputName() const
{
    return text(QStringLiteral("inputName"));
}

void OBSInput::setInputName(const QString &value)
{
    set(QStringLiteral("inputName"), value);
}

QString OBSInput::inputKind() const
{
    return text(QStringLiteral("inputKind"));
}

void OBSInput::setInputKind(const QString &value)
{
    set(QStringLiteral("inputKind"), value);
}

QString OBSInput::unversionedInputKind() const
{
    return text(QStringLiteral("unversionedInputKind"));
}

void OBSInput::setUnversionedInputKind(const QString &value)
{
    set(QStringLiteral("unversionedInputKind"), value);
}

bool OBSInput::inputMuted() const
{
    return boolean(QStringLiteral("inputMuted"));
}

void OBSInput::setInputMuted(bool value)
{
    set(QStringLiteral("inputMuted"), value);
}

QJsonObject OBSInput::inputSettings() const
{
    return object(QStringLiteral("inputSettings"));
}

void OBSInput::setInputSettings(const QJsonObject &value)
{
    set(QStringLiteral("inputSettings"), value);
}

QJsonObject OBSInput::defaultInputSettings() const
{
    return object(QStringLiteral("defaultInputSettings"));
}

void OBSInput::setDefaultInputSettings(const QJsonObject &value)
{
    set(QStringLiteral("defaultInputSettings"), value);
}

QJsonObject OBSInput::getInputData() const
{
    return m_data;
}

void OBSInput::setInputData(const QJsonObject &data)
{
    m_data = data;
}
