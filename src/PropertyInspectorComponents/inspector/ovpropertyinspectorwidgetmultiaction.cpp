// The panel while the multi-action editor is open: the multi-action's own settings, its items'
// forms and delays.
#include "ovpropertyinspectorwidget.h"

#include "builtinactiontable.h"
#include "ovmultiactiondelaysconfigwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovpluginmanager.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {
const QString delayItem = QStringLiteral("com.verrow.orvane.multiactions.delay");
const QString folderBack = QStringLiteral("com.verrow.orvane.profile.backtoparent");
}

void OVPropertyInspectorWidget::onShowMultiActionConfigWidget()
{
    m_deleteButton->hide();
    m_tutorialButton->hide();
    m_multiActionItemMode = true;
}

void OVPropertyInspectorWidget::onHideMultiActionConfigWidget()
{
    if (m_multiActionItemMode) {
        m_preview->setClickable(true);
        m_delays->hide();
        m_titleStyleButton->show();
    }
    m_deleteButton->show();
    OVActionCanvasLabel *key = editedKey();
    m_multiActionItemMode = false;
    m_editedItemIndex = -1;
    if (!key)
        return;
    // The item's page goes while the key still addresses the item.
    key->setPropertyInspectorContext(QString());
    key->multiActionItemIndex = -1;
    emit key->sigShowActionPropertyInspectorWidget(key);
}

void OVPropertyInspectorWidget::onMultiActionCurrentItemChanged(int itemRow, const QString &actionUUID)
{
    if (!m_multiActionItemMode)
        return;
    OVActionCanvasLabel *key = editedKey();
    if (key) {
        key->setPropertyInspectorContext(QString());
        key->multiActionItemIndex = itemRow;
    }
    m_editedItemIndex = itemRow;
    if (BuiltinActionTable::fill(actionUUID).panel == BuiltinActionTable::Panel::MultiAction) {
        m_preview->setClickable(true);
        m_delays->hide();
        m_titleStyleButton->show();
        showMultiActionConfigWidget();
        return;
    }
    if (actionUUID == delayItem) {
        m_preview->setClickable(false);
        m_delays->hide();
        m_titleStyleButton->hide();
    } else {
        m_preview->setClickable(key && key->getThisActionUUID() == QLatin1String("com.verrow.orvane.multiactions.LunBo"));
    }
    showMultiActionItemConfigWidget(itemRow, actionUUID);
}

void OVPropertyInspectorWidget::showMultiActionConfigWidget()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    // The multi-action's own settings, not an item's.
    key->multiActionItemIndex = -1;
    m_editedItemIndex = -1;
    key->setPropertyInspectorContext(QString());
    m_titleEdit->setEnabled(key->userTitleEnabled());
    initAllActionsConfigWidgetDisplay();
    m_preview->setPixmap(key->pixmap());
    fillHeader(key);
    showPanel(BuiltinActionTable::fill(key->getThisActionUUID()).panel, key);
    fillTitle(key, key->getActionData().States);
}

void OVPropertyInspectorWidget::showMultiActionItemConfigWidget(int row, const QString &uuid)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    key->setPropertyInspectorContext(QString());
    key->multiActionItemIndex = row;
    m_editedItemIndex = row;
    m_preview->setMultiActionItemPixmap(key->getMultiActionItemPixmap(row));
    m_titleEdit->setEnabled(true);
    initAllActionsConfigWidgetDisplay();
    const QJsonObject item = key->getMultiActionItemData(row);
    if (OVPluginManager *plugins = OVPluginManager::instance()) {
        const QString category = plugins->getActionCategory(uuid);
        m_category->setText(category.isEmpty() ? QString() : category + QStringLiteral("："));
    }
    m_actionName->setText(item.value(QStringLiteral("Name")).toString());
    if (uuid.isEmpty())
        return;
    showPanel(BuiltinActionTable::itemFill(uuid).panel, key);
    const QJsonArray states = item.value(QStringLiteral("States")).toArray();
    const QSignalBlocker quiet(m_titleEdit);
    m_titleEdit->setPlainText(states.isEmpty() ? QString() : states.at(0).toObject().value(QStringLiteral("Title")).toString());
}

void OVPropertyInspectorWidget::onShowMultiActionDelaysConfigWidget()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || m_editedItemIndex < 0)
        return;
    const QJsonObject delays = key->getMultiActionItemDelaysData(m_editedItemIndex);
    const QSignalBlocker quiet(m_delays);
    m_delays->setMultiActionDelays(delays.value(QStringLiteral("Delay1")).toInt(1), delays.value(QStringLiteral("Delay2")).toInt(100));
    m_delays->show();
}

void OVPropertyInspectorWidget::onHideMultiActionDelaysConfigWidget()
{
    m_delays->hide();
}

void OVPropertyInspectorWidget::onMultiActionDelaysChanged(int delay1, int delay2)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || m_editedItemIndex < 0)
        return;
    key->setMultiActionItemDelaysData({{QStringLiteral("Delay1"), delay1}, {QStringLiteral("Delay2"), delay2}},
                                      m_editedItemIndex);
}

void OVPropertyInspectorWidget::keyPressEvent(QKeyEvent *event)
{
    OVActionCanvasLabel *key = editedKey();
    const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (m_multiActionItemMode && m_editedItemIndex >= 0 && key && m_preview->isOnClickStyles()
        && event->modifiers() == Qt::NoModifier && deleteKey
        && key->getMultiActionItemData(m_editedItemIndex).value(QStringLiteral("UUID")).toString() != folderBack)
        emit sigDeleteMultiActionItemData();
    QWidget::keyPressEvent(event);
}
