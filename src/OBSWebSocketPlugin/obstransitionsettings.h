#pragma once

#include "obsrecord.h"

#include <QMetaType>

// A scene transition: the answer of GetCurrentSceneTransition or one of GetSceneTransitionList's.
class OBSTransitionSettings : public OBSRecord
{
public:
    OBSTransitionSettings() = default;
    explicit OBSTransitionSettings(const QJsonObject &data);

    QString transitionName() const;
    QString transitionKind() const;
    int transitionDuration() const;
    bool transitionFixed() const;
    bool transitionConfigurable() const;
    QJsonObject transitionSettings() const;
};

Q_DECLARE_METATYPE(OBSTransitionSettings)
