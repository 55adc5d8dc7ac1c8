#include "keyeventtext.h"

#include <QJsonDocument>

bool KeyEventText::Inputs::operator==(const Inputs &other) const
{
    return column == other.column && row == other.row && state == other.state
           && isInMultiAction == other.isInMultiAction && userDesiredState == other.userDesiredState
           && event == other.event && actionUUID == other.actionUUID && context == other.context
           && device == other.device && controller == other.controller && settings == other.settings;
}

QByteArray KeyEventText::text(const Inputs &inputs, const std::function<QJsonObject()> &message)
{
    Kept &kept = m_kept[inputs.event];
    if (kept.text.isNull() || !(kept.inputs == inputs))
        kept = {inputs, QJsonDocument(message()).toJson(QJsonDocument::Compact)};
    return kept.text;
}
