// The mouse side of the action library: category clicks, the action drag, the double-click add
// and the plugin context menu.
#include "ovactiontreewidget.h"

#include "actiondata.h"
#include "actiontreeroles.h"
#include "imagebtnbox.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "ovsearchwidget.h"
#include "plugindata.h"
#include "utilities.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidgetAction>

using namespace ActionTreeRoles;

namespace {
const char menuStyle[] =
    "QMenu { background-color: rgb(71, 71, 71); padding: 4px; } QMenu::spearator { height: 2px; } QMenu::item { "
    "color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 6px 6px 6px 6px; }QMenu::item:selected { "
    "background-color: rgb(0, 120, 255); }QMenu::item QLabel { color: rgb(120, 120, 120); background-color: rgb(71, "
    "71, 71); padding: 6px 6px 6px 3px; }";
}

bool OVActionTreeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: clearPress(); break;
        case QEvent::MouseButtonPress: onViewportPress(static_cast<QMouseEvent *>(event), false); break;
        case QEvent::MouseButtonDblClick: onViewportPress(static_cast<QMouseEvent *>(event), true); break;
        case QEvent::MouseMove: {
            // A drag needs the left button still held: a release the viewport never saw (it went to
            // a drag or another window) ends the press too.
            const auto *move = static_cast<QMouseEvent *>(event);
            if (!(move->buttons() & Qt::LeftButton))
                clearPress();
            if (!pressed || !pressedIndex.isValid())
                break;
            QTreeWidgetItem *row = itemFromIndex(pressedIndex);
            if (!row || row->data(0, CategoryRowRole).toBool())
                break;
            const QPoint position = move->position().toPoint();
            if ((position - pressPosition).manhattanLength() >= QApplication::startDragDistance())
                startDrag();
            break;
        }
        default: break;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

void OVActionTreeWidget::clearPress()
{
    pressed = false;
    pressPosition = QPoint(0, 0);
    pressedIndex = QPersistentModelIndex();
    pressedRect = QRect();
}

void OVActionTreeWidget::onViewportPress(QMouseEvent *event, bool doubleClick)
{
    const QPoint position = event->position().toPoint();
    QTreeWidgetItem *row = itemAt(position);
    if (!row)
        return;
    if (event->button() == Qt::RightButton) {
        const QPersistentModelIndex index(indexFromItem(row));
        QTimer::singleShot(0, this, [this, index] {
            if (index.isValid())
                showRightClickMenu(itemFromIndex(index), QCursor::pos());
        });
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (treeItemSupportsTutorial(row) && tutorialButtonRect(row).contains(position)) {
        openItemTutorial(row);
        return;
    }
    if (row->data(0, CategoryRowRole).toBool()) {
        lastClickedName = row->data(0, DisplayNameRole).toString();
        lastClickPosition = position;
        const ImagebtnBox *visibility = searchWidget ? searchWidget->visibilitySwitch() : nullptr;
        const bool inCheckStrip = visibility && visibility->isChecked()
            && position.x() - visualItemRect(row).left() < visibility->checkStripWidth();
        if (!inCheckStrip)
            row->setExpanded(!row->isExpanded());
        row->setData(0, ActionJsonRole, row->isExpanded());
        viewport()->update();
        return;
    }
    if (doubleClick && Utilities::getCurrentDevice() != QLatin1String("Tovrin75")) {
        ActionData action(row->data(0, ActionJsonRole).toJsonObject());
        action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
        if (!multiActionEditing)
            AddAction(action);
    }
    pressed = true;
    pressPosition = position;
    pressedIndex = QPersistentModelIndex(indexAt(position));
    pressedRect = visualItemRect(row);
    lastClickedName = row->data(0, DisplayNameRole).toString();
    lastClickPosition = position;
    update();
}

QMimeData *OVActionTreeWidget::dragPayload(const QTreeWidgetItem *row)
{
    auto *payload = new QMimeData;
    payload->setObjectName(QStringLiteral("ovAction"));
    payload->setProperty("ovActionData", row->data(0, ActionJsonRole).toJsonObject());
    payload->setProperty("ovPluginData", row->data(0, PluginManifestRole).toJsonObject());
    payload->setProperty("ovPluginDirPath", row->data(0, PluginDirRole).toString());
    payload->setProperty("ovPluginName", row->data(0, PluginNameRole).toString());
    if (row->data(0, ThemeModelRole).toString() == QLatin1String("Tovrin75")) {
        payload->setObjectName(QStringLiteral("ovTheme"));
        payload->setProperty("ovThemeData", row->data(0, ActionJsonRole).toJsonObject());
        payload->setProperty("ovThemePath", row->data(0, PluginDirRole).toString());
        payload->setProperty("ovThemeName", row->data(0, PluginNameRole).toString());
    }
    return payload;
}

void OVActionTreeWidget::startDrag()
{
    QTreeWidgetItem *row = itemFromIndex(pressedIndex);
    if (!row)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragPayload(row));
    const QPixmap picture = grab(pressedRect);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    drag->deleteLater();
    // The drag took the release with it: the press ends with the drop or its cancellation.
    clearPress();
    if (result == Qt::MoveAction)
        emit sigPluginDragResult(true);
    else if (result == Qt::IgnoreAction)
        emit sigPluginDragResult(false);
}

void OVActionTreeWidget::showRightClickMenu(QTreeWidgetItem *item, const QPoint &globalPosition)
{
    if (!item)
        return;
    if (item->data(0, CategoryRowRole).toBool()) {
        if (item->childCount() == 0)
            return;
        item = item->child(0);
    }
    PluginData plugin(item->data(0, PluginManifestRole).toJsonObject());
    plugin.pluginDirPath = item->data(0, PluginDirRole).toString();
    plugin.pluginFolderName = item->data(0, PluginNameRole).toString();
    if (plugin.PrivateAPI || plugin.pluginFolderName.isEmpty()
        || QDir::toNativeSeparators(plugin.pluginDirPath) == QDir::toNativeSeparators(builtInPluginsFolder()))
        return;
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    if (edition == QLatin1String("KALVETTI")
        && (plugin.pluginFolderName == QLatin1String("com.calvex.orvane.switchAudio.ovPlugin")
            || plugin.pluginFolderName == QLatin1String("com.calvex.orvane.discord.ovPlugin")))
        return;

    QMenu menu;
    menu.clear();
    menu.setStyleSheet(QString::fromLatin1(menuStyle));
    const QString translationFile =
        Utilities::getTranslatedFilePath(edition, plugin.pluginDirPath, plugin.pluginFolderName);
    QString name = Utilities::getPluginOrLocalizationTranslatedText(translationFile, QStringLiteral("Name"));
    if (name.isEmpty())
        name = plugin.Name;
    auto *title = new QWidgetAction(&menu);
    title->setDefaultWidget(new QLabel(name + ' ' + plugin.Version, &menu));
    title->setEnabled(false);
    menu.addAction(title);
    QAction *uninstall = menu.addAction(
        LanguageUtilities::instance()->getTranslation(QStringLiteral("Uninstall"), QStringLiteral("卸载...")));
    connect(uninstall, &QAction::triggered, this, [this, plugin] { displayConfirmationUninstallPluginWindow(plugin); });
    menu.exec(globalPosition);
}
