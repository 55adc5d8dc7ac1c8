#include "deviceshowwidgetlog.h"
#include "tovrin75showwidget.h"

#include "backgroundwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDebug>
#include <QJsonArray>
#include <QLabel>
#include <QMutexLocker>
#include <QPointer>

// The strip in the main profile: the "touchbar" container of its items, the row's "widgetCurrX",
// the rebuild from the profile, and the strip's background picture.

namespace {
const QString containerKey = QStringLiteral("touchbar");
const QString positionKey = QStringLiteral("widgetCurrX");
const char *const emptyProfile = "the profile data is empty";
constexpr int resumeAfterRebuildMs = 50;
}

void Tovrin75ShowWidget::setCurrentMainProfileName(const QString &name)
{
    currentMainProfileName = name;
    currentProfileName = name;
}

void Tovrin75ShowWidget::setCurrentMainProfilePath(const QString &path)
{
    currentMainProfilePath = path;
    currentProfilePath = path;
}

QString Tovrin75ShowWidget::getCurrentMainProfilePath() const { return currentMainProfilePath; }

int Tovrin75ShowWidget::getWidgetCurrx() const { return widgetCurrX; }

QList<OVActionCanvasLabel *> Tovrin75ShowWidget::getListLable() const { return labels; }

void Tovrin75ShowWidget::initGridData() {}

void Tovrin75ShowWidget::endInteractions()
{
    if (QWidget::mouseGrabber() == stripBackground)
        stripBackground->releaseMouse();
    if (dragGhost)
        dragGhost->hide();
    dragSource = nullptr;
    dragSourceIndex = -1;
    dragging = false;
    touchActive = false;
    unsetCursor();
    pressedItem = nullptr;
}

void Tovrin75ShowWidget::updateData()
{
    qCInfo(lcDeviceShowWidget) << "updateData" << "1";
    emit sigShowAddActionTipsWidget();
    endInteractions();
    sendPaused = true;
    {
        QMutexLocker locker(&displayMutex);
        for (OVActionCanvasLabel *label : std::as_const(labels)) {
            if (!label)
                continue;
            label->willDisappear();
            label->hide();
            label->setParent(nullptr);
            label->deleteLater();
        }
        labels.clear();
        placedCards.clear();
        decodedPictures.clear();
        if (backgroundItem) {
            backgroundItem->deleteLater();
            backgroundItem = nullptr;
        }
        dragEnterItem = nullptr;
        qDeleteAll(slotWidgets);
        cellPictures.clear();
        slotWidgets.clear();
        while (QLayoutItem *item = cardRow->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        cardRow->move(0, 0);
        firstVisibleCell = 0;
        widgetCurrX = 0;
        backgroundApplied = false;
        isTheme = false;
        stripBackground->setBackgroundPixmap(QPixmap());

        widgetCurrX = getWidgetCurrXFormProfile();
        firstVisibleCell = qBound(0, widgetCurrX / -cellPitch, cellCount - 1);
        const ProfileData profile = OVProfileManager::instance()->getProfileData(currentProfileName, currentProfilePath);
        if (profile.manifest.isEmpty())
            qCCritical(lcDeviceShowWidget) << "updateData" << emptyProfile;
        const QJsonObject manifest = profile.manifest.object();
        isTheme = manifest.value(QLatin1String("isTheme")).toBool(false);
        ActionData container;
        for (const ActionData &action : profile.getActionDataList()) {
            if (action.coordinates == containerKey) {
                container = action;
                break;
            }
        }
        for (const QJsonValue &element : std::as_const(container.Actions))
            labels.append(createBtn(ActionData(element.toObject()), 0, 0));
        backgroundItem = createBtn(ActionData(), 0, 0);
        backgroundItem->hide();
        updateDisplay();
    }
    QTimer::singleShot(resumeAfterRebuildMs, this, [this] { setSendPaused(false); });
}

void Tovrin75ShowWidget::saveAllProfile()
{
    // One store, with the cards' cells ("SoftwareSettings") and the position: a failed write or a
    // crash cannot leave the items without them.
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->getProfileData(currentProfileName, currentProfilePath);
    if (profile.manifest.isEmpty()) {
        qCCritical(lcDeviceShowWidget) << "saveAllProfile" << emptyProfile;
        return;
    }
    QJsonObject actions = profile.manifest.object().value(QLatin1String("Actions")).toObject();
    QJsonArray items;
    for (int index = 0; index < labels.size(); ++index) {
        OVActionCanvasLabel *label = labels.at(index);
        label->setLocation(index);
        label->setColumn(index);
        label->setRow(index);
        label->setTouchbarItemOrder(index);
        // The kind is the item's: a card made by a drop is stored as one.
        ActionData action = label->getActionData();
        action.Controller = label->getController();
        items.append(Utilities::getActionDataObject(action));
    }
    ActionData container;
    container.coordinates = containerKey;
    container.UUID = containerKey;
    container.Settings.insert(positionKey, widgetCurrX);
    QJsonObject stored = Utilities::getActionDataObject(container);
    stored.insert(QLatin1String("Actions"), items);
    actions.insert(containerKey, stored);
    actions.insert(positionKey, widgetCurrX);
    store->onInsertActions(currentProfileName, currentProfilePath, actions);
}

bool Tovrin75ShowWidget::saveWidgetCurrXToProfile()
{
    if (currentProfilePath.isEmpty())
        return false; // no profile given yet: nothing to store
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->getProfileData(currentProfileName, currentProfilePath);
    if (profile.manifest.isEmpty()) {
        qCCritical(lcDeviceShowWidget) << "saveWidgetCurrXToProfile" << emptyProfile;
        return false;
    }
    QJsonObject actions = profile.manifest.object().value(QLatin1String("Actions")).toObject();
    if (actions.value(positionKey) == QJsonValue(widgetCurrX))
        return true; // stored already: nothing is written
    actions.insert(positionKey, widgetCurrX);
    QJsonObject container = actions.value(containerKey).toObject();
    if (!container.isEmpty()) {
        QJsonObject settings = container.value(QLatin1String("Settings")).toObject();
        settings.insert(positionKey, widgetCurrX);
        container.insert(QLatin1String("Settings"), settings);
        actions.insert(containerKey, container);
    }
    return store->onInsertActions(currentProfileName, currentProfilePath, actions);
}

qint32 Tovrin75ShowWidget::getWidgetCurrXFormProfile()
{
    const ProfileData profile = OVProfileManager::instance()->getProfileData(currentProfileName, currentProfilePath);
    if (profile.manifest.isEmpty()) {
        qCCritical(lcDeviceShowWidget) << "getWidgetCurrXFormProfile" << emptyProfile;
        return 0;
    }
    return profile.manifest.object().value(QLatin1String("Actions")).toObject().value(positionKey).toInt(0);
}

int Tovrin75ShowWidget::getTotalWidth()
{
    int total = 0;
    for (OVActionCanvasLabel *label : std::as_const(labels))
        total += Tovrin75Constants::widthClass(label->getTouchbarWidth()) + 1;
    return total;
}

void Tovrin75ShowWidget::setBackgroundImage(const QImage &image)
{
    if (image.isNull())
        return;
    bool show = false;
    {
        QMutexLocker locker(&backgroundMutex);
        backgroundImage = image;
        if (!backgroundApplied) {
            backgroundApplied = true;
            show = true;
        }
    }
    wakeFrameCycle();
    if (!show)
        return;
    // A video decoder calls from its own thread: the widget changes on the GUI thread.
    QPointer<Tovrin75ShowWidget> self(this);
    QMetaObject::invokeMethod(this, [self, image] {
        if (self)
            self->showStripBackground(image);
    });
}

void Tovrin75ShowWidget::setWidgetBackgroundImage(const QImage &image)
{
    if (!stripBackground)
        return;
    {
        QMutexLocker locker(&backgroundMutex);
        backgroundImage = image;
    }
    wakeFrameCycle();
    showStripBackground(image);
}

void Tovrin75ShowWidget::showStripBackground(const QImage &image)
{
    stripBackground->setBackgroundPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}
