#pragma once

#include "obsrecord.h"

#include <QMetaType>

// An input of OBS: an element of GetInputList's "inputs", or the data of InputCreated.
class OBSInput : public OBSRecord
{
public:
    OBSInput() = default;
    explicit OBSInput(const QJsonObject &data);

    QString inputName() const;
    void setInputName(const QString &value);
    QString inputKind() const;
    void setInputKind(const QString &value);
    QString unversionedInputKind() const;
    void setUnversionedInputKind(const QString &value);
    bool inputMuted() const;
    void setInputMuted(bool value);
    QJsonObject inputSettings() const;
    void setInputSettings(const QJsonObject &value);
    QJsonObject defaultInputSettings() const;
    void setDefaultInputSettings(const QJsonObject &value);
    QJsonObject getInputData() const;
    void setInputData(const QJsonObject &data);
};

Q_DECLARE_METATYPE(OBSInput)
