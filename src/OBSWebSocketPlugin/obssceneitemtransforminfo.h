#pragma once

#include "obsrecord.h"

#include <QMetaType>

// The transform of a scene item, kept whole.
class OBSSceneItemTransformInfo : public OBSRecord
{
public:
    OBSSceneItemTransformInfo() = default;
    explicit OBSSceneItemTransformInfo(const QJsonObject &data);

    QJsonObject getSceneItemTransformData() const;
    void setSceneItemTransformData(const QJsonObject &data);
};

Q_DECLARE_METATYPE(OBSSceneItemTransformInfo)
