#include "ovactioncanvaslabel.h"

#include "keycopylist.h"
#include "keymodelgroups.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovdevice.h"

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QWidgetAction>

// The key's context menu: copy, paste and delete of its action; the press effects of a key on the
// background layer of a full-screen model.

namespace {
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

// The main window's copy list for a key of a live device view; null for other keys.
QList<QMimeData *> *OVActionCanvasLabel::deviceCopyList() const
{
    return getCurrentDevice() && deviceView() && getTriggerSlotIndex() == -1 ? KeyCopyList::current() : nullptr;
}

// The context menu's Copy and Paste on a key of the device picture: the main window's copy list
// refilled with this key's record, or its first record pasted here.
void OVActionCanvasLabel::copyAction()
{
    if (!haveAction() || getActionUUID() == QLatin1String("com.verrow.orvane.profile.backtoparent"))
        return;
    if (getTriggerSlotIndex() != -1) {
        myCopy();
        return;
    }
    QList<QMimeData *> *list = deviceCopyList();
    if (!list)
        return;
    qDeleteAll(*list);
    list->clear();
    MultiMyCopy(list);
    CurrentCopyDevice = getCurrentDevice()->getCurrentDeviceUUID();
}

void OVActionCanvasLabel::pasteAction()
{
    if (getActionUUID() == QLatin1String("com.verrow.orvane.profile.backtoparent"))
        return;
    if (getTriggerSlotIndex() != -1) {
        myPaste();
        return;
    }
    QList<QMimeData *> *list = deviceCopyList();
    if (list && !list->isEmpty())
        MultiMyPaste(list->first(), false);
}

// The context menu's entries for this key; showMenu opens it at the cursor.
void OVActionCanvasLabel::buildMenu(QMenu &menu)
{
    QFile sheet(QStringLiteral(":/qss/QMenu.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        menu.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const QList<QMimeData *> *list = deviceCopyList();
    const bool pasteAvailable = (list && list->size() == 1) || havePasteData();
    const QString copyText = menuText("Copy", QStringLiteral("拷贝        Ctrl+C"));
    const QString pasteText = menuText("Paste", QStringLiteral("粘贴        Ctrl+V"));
    if (haveAction())
        menu.addAction(copyText, this, &OVActionCanvasLabel::copyAction);
    else
        addPlaceholder(menu, copyText);
    if (pasteAvailable)
        menu.addAction(pasteText, this, &OVActionCanvasLabel::pasteAction);
    else
        addPlaceholder(menu, pasteText);
    if (haveAction()) {
        menu.addSeparator();
        menu.addAction(menuText("Delete", QStringLiteral("删除")), this, &OVActionCanvasLabel::requestDeleteAction)
            ->setFont(QFont());
    }
    if (offersBackgroundMenu())
        addBackgroundEntries(menu);
    const bool onLayer = parentWidget() && parentWidget()->inherits("OVDeviceBackGroundDisplayWidget");
    if (onLayer && getCurrentDevice() && KeyModelGroups::isFullScreen(getCurrentDevice()->getCurrentDeviceUUID())) {
        menu.addSeparator();
        const QString reset = menuText("resetMotionEffects", QStringLiteral("重置动效"));
        if (haveAction()) {
            menu.addAction(menuText("MotionEffectsLib", QStringLiteral("动效库")), this,
                           &OVActionCanvasLabel::onSelectMotionEffectsLib);
            menu.addAction(reset, this, &OVActionCanvasLabel::onResetMotionEffectsAction);
        } else {
            addPlaceholder(menu, menuText("keyMotionEffectsLib", QStringLiteral("按键动效库")));
            addPlaceholder(menu, reset);
        }
    }
}

void OVActionCanvasLabel::showMenu()
{
    QMenu menu;
    buildMenu(menu);
    KeyPrompts::current().openMenu(menu, QCursor::pos());
}
