#include "touchbarshortcutform.h"

#include "builtinactiontable.h"
#include "ovactioncanvaslabel.h"

#include <QHBoxLayout>
#include <QLabel>

TouchbarShortcutForm::TouchbarShortcutForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_shortcut(new QLabel(this))
{
    setObjectName(QStringLiteral("touchbarShortcutForm"));
    m_shortcut->setObjectName(QStringLiteral("touchbarShortcut"));
    m_shortcut->setFixedHeight(24);
    m_shortcut->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addRow(caption("ShortcutKey_", "快捷键："))->addWidget(m_shortcut, 1);
}


void TouchbarShortcutForm::fill(OVActionCanvasLabel *key)
{
    const BuiltinActionTable::PanelFill shortcut = BuiltinActionTable::fill(key->getActionUUID());
    m_shortcut->setText(shortcut.textKey ? text(shortcut.textKey, shortcut.text) : QString::fromUtf8(shortcut.text));
}
