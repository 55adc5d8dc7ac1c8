#include "multiactionkind.h"

#include "languageutilities.h"

#include <array>

namespace {
struct KindRow
{
    const char *actionType;
    const char *translationKey;
    const char *defaultText;
};

constexpr std::array<KindRow, 6> kinds{{
    {"com.verrow.orvane.multiactions.routine", "Multiaction", "操作流程"},
    {"com.verrow.orvane.system.KnobOperatingGroup", "KnobOperationGroup", "旋钮操作组"},
    {"com.verrow.orvane.multiactions.LunBo", "MultiactionActionLunBo", "插件轮播"},
    {"com.verrow.orvane.multiactions.toggle", "MultiactionActionToggle", "单步"},
    {"com.verrow.orvane.multiactions.ActionWheel", "MultiactionActionWheel", "Action Wheel"},
    {"com.verrow.orvane.multiactions.ActionTrigger", "MultiactionActionTrigger", "Action Trigger"},
}};

bool known(int kind)
{
    return kind >= 0 && kind < int(kinds.size());
}
}

namespace MultiActionKind {
QString actionType(int kind)
{
    return known(kind) ? QString::fromLatin1(kinds[size_t(kind)].actionType) : QString();
}

QString headerText(int kind)
{
    if (!known(kind))
        return QString();
    const KindRow &row = kinds[size_t(kind)];
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(row.translationKey),
                                                         QString::fromUtf8(row.defaultText));
}

bool isRoutine(const QString &type)
{
    return type == actionType(Routine);
}

bool keepsIndex(const QString &type)
{
    return type == actionType(Toggle) || type == actionType(ActionWheel) || type == actionType(KnobOperationGroup);
}

bool isKnobOperationGroup(const QString &type)
{
    return type == actionType(KnobOperationGroup);
}
}
