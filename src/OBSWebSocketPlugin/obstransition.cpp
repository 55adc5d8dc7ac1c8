/*
 * Reads the current scene transition and the list of transitions from one response message.
 */
#include "obstransition.h"

OBSTransition::OBSTransition(const QString &message) : OBSRecord(fromResponse(message)) {}

QString OBSTransition::currentSceneTransitionName() const
{
    return text(QStringLiteral("currentSceneTransitionName"));
}

QString OBSTransition::currentSceneTransitionKind() const
{
    return text(QStringLiteral("currentSceneTransitionKind"));
}

QList<OBSTransitionSettings> OBSTransition::transitions() const
{
    // An element that is not an object still adds an entry, built from an empty object, so length
    // and order match the array.
    QList<OBSTransitionSettings> list;
    for (const QJsonValue &element : array(QStringLiteral("transitions")))
        list.append(OBSTransitionSettings(element.toObject()));
    return list;
}
