/*
 * Judges drags over the strip and turns accepted drops into stored changes. A drag is judged once
 * on entry, and the drop handler then branches on the object name of the mime data without
 * repeating those checks. Drags that are neither action nor theme depend on the enter step,
 * because it creates the hidden item that the drop later moves into labels. The whole drop runs
 * under displayMutex, which getSendDeviceImage also takes, so no frame is composed from a
 * half-made change.
 */
#include "deviceshowwidgetlog.h"
#include "tovrin75showwidget.h"

#include "cardstriptheme.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonArray>
#include <QMimeData>
#include <QMutexLocker>

// What the strip takes from drags: library actions become cards or key items at the cell dropped
// on, a theme replaces the profile's look, anything else goes to a new item that handles it.

namespace {
const QString actionDrag = QStringLiteral("ovAction");
const QString themeDrag = QStringLiteral("ovTheme");
const QString cardKind = QStringLiteral("Card");

QString dropText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

void tellLimit()
{
    KeyPrompts::current().tell(dropText("Tips", "提示"),
                               dropText("labelMaxNumberTip", "The label cannot exceed 36 characters."));
}
}

// A false answer has already shown the limit message, so callers refuse without telling the user
// again.
bool Tovrin75ShowWidget::canAddAction()
{
    if (labels.size() < maxItems)
        return true;
    tellLimit();
    return false;
}

// The tests run from cheap to specific, and a theme is tested first so that a themed strip refuses
// without the limit message.
bool Tovrin75ShowWidget::acceptsActionDrag(const QMimeData *data)
{
    if (isTheme || !canAddAction())
        return false;
    const QJsonObject action = data->property("ovActionData").toJsonObject();
    const QJsonArray controllers = action.value(QLatin1String("Controllers")).toArray();
    // An action that names no controllers fits anywhere; one that names some must include Keypad
    // or Card.
    if (!controllers.isEmpty() && !controllers.contains(QStringLiteral("Keypad")) && !controllers.contains(cardKind))
        return false;
    const QJsonObject manifest =
        OVPluginManager::instance()->getPrivatePluginsData().value(data->property("ovPluginName").toString());
    // Actions of plugins without the PrivateAPI flag, or of plugins missing from the private list,
    // are accepted here. The identifiers below are compared only for the flagged ones.
    if (!manifest.value(QLatin1String("PrivateAPI")).toBool(false))
        return true;
    const QString uuid = action.value(QLatin1String("UUID")).toString();
    if (uuid == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")
        || uuid == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger")
        || uuid == QLatin1String("com.verrow.orvane.profile.openchild"))
        return false;
    if (uuid == QLatin1String("com.verrow.orvane.profile.rotate") && OVProfileManager::instance()->shownSceneCount <= 1) {
        KeyPrompts::current().tell(dropText("Tips", "提示"),
                                   Utilities::navigationRefusal());
        // Refused after its message: a profile switch with nowhere to go does nothing.
        return false;
    }
    return true;
}

void Tovrin75ShowWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // The drag starts out refused, so each early return below leaves it refused unless a branch
    // accepts it. Drags that began in the strip or in one of its children belong to the
    // rearranging code and are left alone.
    event->setAccepted(false);
    if (event->source() && (event->source() == this || isAncestorOf(qobject_cast<QWidget *>(event->source()))))
        return;
    const QMimeData *data = event->mimeData();
    if (data->objectName() == themeDrag) {
        // A theme needs an empty strip or one that already shows a theme, so it never replaces
        // items the user placed one by one.
        if (labels.isEmpty() || isTheme)
            event->acceptProposedAction();
        else
            tellLimit();
        return;
    }
    if (data->objectName() == actionDrag) {
        if (acceptsActionDrag(data))
            event->acceptProposedAction();
        return;
    }
    if (!canAddAction())
        return;
    // An earlier drag may have left without dropping, and its hidden item is discarded here. An
    // item already in labels belongs to the strip and must survive.
    if (dragEnterItem && !labels.contains(dragEnterItem))
        dragEnterItem->deleteLater();
    dragEnterItem = createBtn(ActionData(), int(labels.size()), 0);
    dragEnterItem->hide();
    // The item itself answers the event, so acceptance of these drags depends on what it can
    // handle.
    dragEnterItem->dragEnterEventPublic(event);
}

void Tovrin75ShowWidget::dropEvent(QDropEvent *event)
{
    const int x = int(std::lround(event->position().x()));
    const int third = width() / 3;
    // The strip is split into thirds counted from the first visible cell. At a width of 900, x =
    // 299 gives the first, 300 the second and 600 the third; pixels left over by the integer
    // division fall to the third.
    const int cell = x < third ? firstVisibleCell : x < 2 * third ? firstVisibleCell + 1 : firstVisibleCell + 2;
    if (event->source() && (event->source() == this || isAncestorOf(qobject_cast<QWidget *>(event->source()))))
        return;
    QMutexLocker locker(&displayMutex);
    const QMimeData *data = event->mimeData();
    if (data->objectName() == actionDrag) {
        dropAction(event, cell);
    } else if (data->objectName() == themeDrag) {
        dropTheme(data);
    } else if (dragEnterItem) {
        OVActionCanvasLabel *item = dragEnterItem;
        // Cleared before the item joins labels, so a later drag starts with an item of its own.
        dragEnterItem = nullptr;
        item->dropEventPublic(event);
        labels.append(item);
        saveAllProfile();
        updateDisplay();
    }
}

void Tovrin75ShowWidget::dropAction(QDropEvent *event, int cell)
{
    const QJsonObject dragged = event->mimeData()->property("ovActionData").toJsonObject();
    const bool card = dragged.value(QLatin1String("Controller")).toString() == cardKind;
    OVActionCanvasLabel *item = createBtn(ActionData(), int(labels.size()), 0);
    // The controller is set before the item handles the drop, so it is already a card when the
    // action arrives.
    if (dragged.value(QLatin1String("Controllers")).toArray().contains(cardKind))
        item->setController(cardKind);
    item->dropEventPublic(event);
    if (!card && item->getController() != cardKind) {
        // A key item takes its width from a class chosen by its touchbarWidth setting, with 72
        // standing in when the setting is absent or not a number.
        const int widthClass =
            Tovrin75Constants::widthClass(item->getThisSettings().value(QLatin1String("touchbarWidth")).toInt(72));
        item->setFixedSize(Tovrin75Constants::Tovrin75LabelWidth[widthClass], 36);
    } else {
        item->setController(cardKind);
        configureTovrin75CardLabel(item, cell);
        // The card takes the cell dropped on: a card there and the cards after it move one cell on.
        if (cell < cellCount && cell < slotWidgets.size()
            && !slotWidgets.at(cell)->findChildren<OVActionCanvasLabel *>().isEmpty()) {
            for (OVActionCanvasLabel *other : std::as_const(placedCards)) {
                // Cards on pages 1 and 2 move to 2 and 3 when the drop lands on cell 1, while a
                // card on page 0 stays. The new card is skipped so that it keeps its cell.
                const int page = getCardPageIndex(other);
                if (other != item && page >= cell)
                    setCardPageIndex(other, page + 1);
            }
        }
    }
    labels.append(item);
    saveAllProfile();
    updateDisplay();
}

void Tovrin75ShowWidget::dropTheme(const QMimeData *data)
{
    const QString themePath = data->property("ovThemePath").toString();
    const QJsonObject theme = data->property("ovThemeData").toJsonObject();
    // The strip's captured background goes before the theme brings its own.
    if (backgroundItem)
        backgroundItem->ClearCapImage();
    // The order matters: the merged manifest is stored first, then the theme's pictures go into
    // the profile folder, and updateData runs once both are in place. With an empty manifest there
    // is nothing to merge into, so the method ends without the signal.
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->getProfileData(currentProfileName, currentProfilePath);
    if (profile.manifest.isEmpty()) {
        qCCritical(lcDeviceShowWidget) << "dropEvent" << "the profile data is empty";
        return;
    }
    store->onInsertProfile(currentProfileName, currentProfilePath, CardStripTheme::merge(profile.manifest.object(), theme));
    CardStripTheme::replaceImages(themePath, currentProfilePath);
    updateData();
    emit sigThemeApplied();
}
