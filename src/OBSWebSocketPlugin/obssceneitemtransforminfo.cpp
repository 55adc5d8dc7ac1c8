/*
 * Wraps the transform's JSON object without reading single values, handing it out and replacing it
 * whole.
 */
#include "obssceneitemtransforminfo.h"

OBSSceneItemTransformInfo::OBSSceneItemTransformInfo(const QJsonObject &data) : OBSRecord(data) {}

QJsonObject OBSSceneItemTransformInfo::getSceneItemTransformData() const
{
    return m_data;
}

void OBSSceneItemTransformInfo::setSceneItemTransformData(const QJsonObject &data)
{
    m_data = data;
}
