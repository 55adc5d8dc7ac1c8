#include "actiontipform.h"

#include "ovactioncanvaslabel.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace {
struct ActionTip
{
    const char *key;      // translation key
    const char *fallback; // text when the key has no translation
};

const QHash<QString, ActionTip> &actionTips()
{
    static const QHash<QString, ActionTip> tips{
        {QStringLiteral("com.verrow.orvane.profile.backtoparent"),
         {"dirReturnedTip", "Close the folder and return to the previous level."}},
        {QStringLiteral("com.verrow.orvane.page.previous"),
         {"PreviousPageActionTip", "Go to the previous page\nif on the first page, switch to the last page."}},
        {QStringLiteral("com.verrow.orvane.page.next"),
         {"NextPageActionTip", "Go to the next page\nif on the last page, switch to the first page."}},
        {QStringLiteral("com.verrow.orvane.page.change"),
         {"ChangePageActionTip", "Turn left: Previous Page\nTurn right:Next Page\nPress: First Page"}},
        {QStringLiteral("com.verrow.orvane.page.indicator"),
         {"pageIndicatorTip", "The currently displayed page cannot be hidden."}},
    };
    return tips;
}
}

ActionTipForm::ActionTipForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_tip(new QLabel(this))
{
    setObjectName(QStringLiteral("actionTipForm"));
    m_tip->setObjectName(QStringLiteral("actionTipLabel"));
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setFixedHeight(64);
    m_tip->setContentsMargins(40, 0, 0, 0);
    layout()->addWidget(m_tip);
}

bool ActionTipForm::handles(const QString &actionUUID) const
{
    return actionTips().contains(actionUUID);
}

void ActionTipForm::fill(OVActionCanvasLabel *key)
{
    const ActionTip tip = actionTips().value(key->getActionUUID());
    m_tip->setText(text(tip.key, tip.fallback));
}
