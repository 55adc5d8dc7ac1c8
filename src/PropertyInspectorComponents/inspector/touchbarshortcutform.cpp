#include "touchbarshortcutform.h"

#include "ovactioncanvaslabel.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>

namespace {
struct Shortcut
{
    const char *key;      // translation key; null for a text shown as it is
    const char *fallback; // the shortcut text
};

const QHash<QString, Shortcut> &shortcuts()
{
    static const QHash<QString, Shortcut> table{
        {QStringLiteral("com.verrow.orvane.touchbar.notificationcenter"), {nullptr, "⌃⌥⌘T"}},
        {QStringLiteral("com.verrow.orvane.touchbar.dndmode"), {nullptr, "⌃⌥⌘W"}},
        {QStringLiteral("com.verrow.orvane.touchbar.dictation"), {"ControlTwice", "连按两下Control键"}},
        {QStringLiteral("com.verrow.orvane.touchbar.inputmethod"), {"ControlSpace", "⌃空格键"}},
        {QStringLiteral("com.verrow.orvane.touchbar.showdesktop"), {nullptr, "F11"}},
        {QStringLiteral("com.verrow.orvane.touchbar.screenlock"), {nullptr, "⌃⌘Q"}},
        {QStringLiteral("com.verrow.orvane.touchbar.focusonsearch"), {"CommandSpace", "⌘空格键"}},
    };
    return table;
}
}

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

bool TouchbarShortcutForm::isTouchbarAction(const QString &actionUUID)
{
    return actionUUID.startsWith(QLatin1String("com.verrow.orvane.touchbar."));
}

bool TouchbarShortcutForm::handles(const QString &actionUUID) const
{
    return shortcuts().contains(actionUUID);
}

void TouchbarShortcutForm::fill(OVActionCanvasLabel *key)
{
    const Shortcut shortcut = shortcuts().value(key->getActionUUID());
    m_shortcut->setText(shortcut.key ? text(shortcut.key, shortcut.fallback) : QString::fromUtf8(shortcut.fallback));
}
