#include "ovdevicedisplaywidget.h"

#include "viewkeypadpacks.h"

// Keycap packs from the store (viewkeypadpacks.h).

void OVDeviceDisplayWidget::tickMessageError(const QString &title, const QString &content)
{
    m_keypadPacks->showError(title, content);
}

void OVDeviceDisplayWidget::onAddKeyPadPack(const QString &keypad, const QString &name)
{
    m_keypadPacks->add(keypad, name);
}
