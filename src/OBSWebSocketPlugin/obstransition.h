#pragma once

#include "obsrecord.h"
#include "obstransitionsettings.h"

#include <QList>
#include <QMetaType>

// The answer of GetSceneTransitionList.
class OBSTransition : public OBSRecord
{
public:
    OBSTransition() = default;
    // From the text of a whole response message.
    explicit OBSTransition(const QString &message);

    QString currentSceneTransitionName() const;
    QString currentSceneTransitionKind() const;
    QList<OBSTransitionSettings> transitions() const;
};

Q_DECLARE_METATYPE(OBSTransition)
