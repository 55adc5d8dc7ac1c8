#include "keymenu.h"

#include "keybackgrounddoors.h"
#include "keycopylist.h"
#include "keycopypaste.h"
#include "keydata.h"
#include "keydevicecommands.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keyprompts.h"
#include "keytriggerslots.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QWidgetAction>

namespace {
const QString backToParent = QStringLiteral("com.verrow.orvane.profile.backtoparent");

QString menuText(const QString &key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(key, fallback);
}

// A greyed entry that only shows its text.
void addPlaceholder(QMenu &menu, const QString &text)
{
    auto *entry = new QWidgetAction(&menu);
    auto *label = new QLabel(text, &menu);
    entry->setDefaultWidget(label);
    entry->setEnabled(false);
    menu.addAction(entry);
}
}

KeyMenu::KeyMenu(OVActionCanvasLabel &key, const KeyData &data, const KeyPlacement &placement,
                 const KeyDeviceCommands &commands, const KeyTriggerSlots &triggerSlots, KeyCopyPaste &copyPaste,
                 KeyBackgroundDoors &backgroundDoors)
    : m_key(key), m_data(data), m_placement(placement), m_commands(commands), m_triggerSlots(triggerSlots),
      m_copyPaste(copyPaste), m_backgroundDoors(backgroundDoors)
{
}

QList<QMimeData *> *KeyMenu::deviceCopyList() const
{
    return m_placement.device() && m_commands.deviceView() && m_triggerSlots.index() == -1
               ? KeyCopyList::current()
               : nullptr;
}

void KeyMenu::copyAction()
{
    if (!m_key.haveAction() || m_data.actionUUID() == backToParent)
        return;
    if (m_triggerSlots.index() != -1) {
        m_copyPaste.copyToClipboard();
        return;
    }
    QList<QMimeData *> *list = deviceCopyList();
    if (!list)
        return;
    qDeleteAll(*list);
    list->clear();
    m_copyPaste.copyTo(list);
    OVActionCanvasLabel::CurrentCopyDevice = m_placement.device()->getCurrentDeviceUUID();
}

void KeyMenu::pasteAction()
{
    if (m_data.actionUUID() == backToParent)
        return;
    if (m_triggerSlots.index() != -1) {
        m_copyPaste.pasteClipboard();
        return;
    }
    QList<QMimeData *> *list = deviceCopyList();
    if (list && !list->isEmpty())
        m_copyPaste.paste(list->first(), false);
}

void KeyMenu::build(QMenu &menu)
{
    QFile sheet(QStringLiteral(":/qss/QMenu.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        menu.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const QList<QMimeData *> *list = deviceCopyList();
    const bool pasteAvailable = (list && list->size() == 1) || m_copyPaste.clipboardTaken();
    const QString copyText = menuText("Copy", QStringLiteral("拷贝        Ctrl+C"));
    const QString pasteText = menuText("Paste", QStringLiteral("粘贴        Ctrl+V"));
    if (m_key.haveAction())
        menu.addAction(copyText, &m_key, &OVActionCanvasLabel::copyAction);
    else
        addPlaceholder(menu, copyText);
    if (pasteAvailable)
        menu.addAction(pasteText, &m_key, &OVActionCanvasLabel::pasteAction);
    else
        addPlaceholder(menu, pasteText);
    if (m_key.haveAction()) {
        menu.addSeparator();
        menu.addAction(menuText("Delete", QStringLiteral("删除")), &m_key, &OVActionCanvasLabel::requestDeleteAction)
            ->setFont(QFont());
    }
    if (m_backgroundDoors.offersMenu())
        m_backgroundDoors.addMenuEntries(menu);
    QWidget *parent = m_key.parentWidget();
    const bool onLayer = parent && parent->inherits("OVDeviceBackGroundDisplayWidget");
    OVDevice *device = m_placement.device();
    if (onLayer && device && KeyModelGroups::isFullScreen(device->getCurrentDeviceUUID())) {
        menu.addSeparator();
        const QString reset = menuText("resetMotionEffects", QStringLiteral("重置动效"));
        if (m_key.haveAction()) {
            menu.addAction(menuText("MotionEffectsLib", QStringLiteral("动效库")), &m_key,
                           &OVActionCanvasLabel::onSelectMotionEffectsLib);
            menu.addAction(reset, &m_key, &OVActionCanvasLabel::onResetMotionEffectsAction);
        } else {
            addPlaceholder(menu, menuText("keyMotionEffectsLib", QStringLiteral("按键动效库")));
            addPlaceholder(menu, reset);
        }
    }
}

void KeyMenu::show()
{
    QMenu menu;
    build(menu);
    KeyPrompts::current().openMenu(menu, QCursor::pos());
}
