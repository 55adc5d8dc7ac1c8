/*
 * Shows one centred text label, filled either from the built-in action table by the key's action
 * UUID or with a text handed to showTip().
 */
#include "actiontipform.h"

#include "builtinactiontable.h"
#include "ovactioncanvaslabel.h"

#include <QLabel>
#include <QVBoxLayout>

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

void ActionTipForm::fill(OVActionCanvasLabel *key)
{
    const BuiltinActionTable::PanelFill tip = BuiltinActionTable::fill(key->getActionUUID());
    m_tip->setText(text(tip.textKey, tip.text));
}

// Unlike fill(), this also makes the form visible, so the caller needs no separate show().
void ActionTipForm::showTip(const QString &tip)
{
    m_tip->setText(tip);
    show();
}
