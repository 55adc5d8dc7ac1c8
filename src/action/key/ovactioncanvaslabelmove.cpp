#include "actionkeylog.h"
#include "ovactioncanvaslabel.h"

#include "devicehandoverlock.h"
#include "keyactionarchive.h"
#include "keyplacement.h"
#include "keypointer.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// Moving a key's action by drag: the drag start, and the move or swap when it lands on another key.

namespace {
const QString movePrefix = QStringLiteral("com.verrow.orvane.");

// The action shows a grey placeholder: the chosen application's icon of an open-applications action,
// else the current state's picture, or its "isGrey" without one.
bool isGreyAction(const ActionData &action)
{
    const QJsonObject state = action.States.at(action.State).toObject();
    QString image = state.value("Image").toString();
    if (action.UUID == movePrefix + "system.openApps") {
        const QJsonArray applications = action.Settings.value("applications").toArray();
        image = applications.at(action.Settings.value("appId").toInt()).toObject().value("image").toString();
    }
    return image.isEmpty() ? state.value("isGrey").toBool(false) : image.contains(QLatin1String("_grey"));
}
}

void OVActionCanvasLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Packing the archive and the drag run event loops of their own: moves meanwhile start nothing.
    static bool dragging = false;
    if (dragging || !haveAction() || getActionUUID() == movePrefix + "profile.backtoparent" || isGreyAction(actionData)
        || !m_pointer->leftHeld()
        || (event->position().toPoint() - m_pointer->pressPosition()).manhattanLength()
               < QApplication::startDragDistance())
        return;
    dragging = true;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setParent(this);
    data->setText(m_placement->fileInformation().targetPath.isEmpty() ? QStringLiteral("ovActionCanvasLabel")
                                                                      : m_placement->fileInformation().targetPath);
    drag->setHotSpot(m_pointer->pressPosition());
    drag->setPixmap(pixmap().scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    actionData.Controller = getController();
    // A file manager may copy the dropped archive after the drop: it stays until the next drag or exit.
    static std::unique_ptr<QTemporaryDir> dragOutFolder;
    dragOutFolder = std::make_unique<QTemporaryDir>();
    if (!dragOutFolder->isValid())
        qCCritical(lcActionKey).noquote() << QStringLiteral("cannot create the temporary folder: \"%1\"").arg(dragOutFolder->errorString());
    // Without an archive the key still moves inside the program; it only cannot leave it.
    const QPointer<OVActionCanvasLabel> self(this);
    const QString archive = KeyActionArchive::pack(actionData, getCurrentProfilePath(), getCurrentMainProfilePath(),
                                                   dragOutFolder->path(), QDateTime::currentDateTime());
    if (self) {
        if (!archive.isEmpty())
            data->setUrls({QUrl::fromLocalFile(archive)});
        drag->setMimeData(data);
        // Qt frees the drag: on X11 a program dropped on may still ask for its data after exec returns.
        drag->exec(Qt::MoveAction);
    }
    dragging = false;
}

void OVActionCanvasLabel::exchangeTmpDisplayData(OVActionCanvasLabel *a, OVActionCanvasLabel *b)
{
    if (!a || !b)
        return;
    // Setting a title restarts the key's animation with it.
    const QString titleA = a->getTmpDisplayString();
    a->setTmpDisplayString(b->getTmpDisplayString());
    b->setTmpDisplayString(titleA);
    // One key's lock at a time.
    const QByteArray imageA = a->getTmpDisplayImageData();
    const QByteArray imageB = b->getTmpDisplayImageData();
    a->setTmpDisplayImageData(imageB);
    b->setTmpDisplayImageData(imageA);
    const int targetA = a->getTarget();
    a->setTarget(b->getTarget());
    b->setTarget(targetA);
}

void OVActionCanvasLabel::emptyAfterMove()
{
    const QPoint place = Utilities::getCoordinatesByLocation(getCurrentDeviceUUID(), getLocation());
    OVProfileManager::instance()->onRemoveAction(getCurrentProfileName(), getCurrentProfilePath(), place.x(),
                                                 place.y());
    setActionData(ActionData(), false);
    clearThisPixmap();
}

void OVActionCanvasLabel::handOverWith(OVActionCanvasLabel *source)
{
    QMutexLocker locker(&deviceHandOverLock());
    QList<ImageStruct> records;
    for (OVActionCanvasLabel *key : {this, source}) {
        QImage picture = key->currentImage(true);
        const ImageStruct record = key->getThisImageDataStruct(picture);
        if (record.payload.isEmpty())
            continue;
        emit key->sigSendImageData(key->actionData.ActionID, key->getLocation(), key->getColumn(), key->getRow(),
                                   record.payload.toBase64());
        records.append(record);
    }
    if (!getCurrentDevice() || !getCurrentDevice()->isHidDeviceOpen() || records.isEmpty())
        return;
    if (getController() != QLatin1String("SecondaryScreen"))
        records.append(getCurrentDevice()->getTrailingRecord());
    getCurrentDevice()->sendDataList(records, false);
}

bool OVActionCanvasLabel::addAsRoutineItem(OVActionCanvasLabel *source, const ActionData &routine, ActionData dragged)
{
    if (routine.UUID != movePrefix + "multiactions.routine"
        || !(dragged.OnlySupportedInMultiActions || dragged.SupportedInMultiActions))
        return false;
    const QString path = OVPluginManager::instance()->findPluginPathByUUID(dragged.UUID);
    const QString folder = QFileInfo(path).fileName();
    PluginData plugin(OVPluginManager::instance()->getThirdPartyPluginData(folder));
    plugin.pluginFolderName = folder;
    plugin.pluginDirPath = path;
    setActionData(routine, false);
    emit sigAddMultiActionItem(this, plugin, dragged, QPoint(0, 0));
    source->emptyAfterMove();
    updateThisPixmap();
    return true;
}

// Moves a "state0.png" picture of the old layout into Images before the action leaves the key.
void OVActionCanvasLabel::moveLegacyPictures()
{
    const QString legacy = QStringLiteral("state0.png");
    for (const QJsonValue &state : std::as_const(actionData.States)) {
        if (state.toObject().value("Image").toString() == legacy) {
            // Copied once into Images under a new name for every state naming it, then deleted.
            getCustomImagesAbsolutePath(legacy);
            return;
        }
    }
}

// A knob's page change sits at the same knob on every page: it takes its new place on each page,
// and what each page held there takes its old place.
void OVActionCanvasLabel::exchangePageChangeOnEveryPage(OVActionCanvasLabel *source)
{
    OVProfileManager *store = OVProfileManager::instance();
    const QStringList names = store->getAllPageOVProfileNames();
    const QStringList paths = store->getAllPageOVProfilePaths();
    OVActionCanvasLabel *changeKey = actionData.UUID == movePrefix + "page.change" ? this : source;
    OVActionCanvasLabel *otherKey = changeKey == this ? source : this;
    for (int i = 0; i < names.size() && i < paths.size(); ++i) {
        ActionData displaced = store->onGetAction(names.at(i), paths.at(i), changeKey->getColumn(),
                                                  changeKey->getRow());
        store->onInsertAction(names.at(i), paths.at(i), changeKey->actionData);
        if (displaced.UUID.isEmpty()) {
            store->onRemoveAction(names.at(i), paths.at(i), otherKey->getColumn(), otherKey->getRow());
            continue;
        }
        displaced.coordinates = QString("%1,%2").arg(otherKey->getColumn()).arg(otherKey->getRow());
        store->onInsertAction(names.at(i), paths.at(i), displaced);
    }
}

// The exchange with the dragged key; a key emptied by
// the move; both pictures to the device in one list; a routine target taking the dragged action.
void OVActionCanvasLabel::dropMovedKey(OVActionCanvasLabel *source)
{
    for (OVActionCanvasLabel *key : {this, source}) {
        if (key->hasCarouselTimer() && key->getActionUUID() == movePrefix + "multiactions.LunBo")
            key->releaseCarouselTimer();
    }
    source->moveLegacyPictures();
    moveLegacyPictures();
    const ActionData sourceCopy = source->actionData;
    const ActionData targetCopy = actionData;
    for (OVActionCanvasLabel *key : {source, this}) {
        emit key->sigWillDisappearForPrivatePluginAction(key->getActionUUID(), key->getContext());
        key->willDisappear();
        key->willDisappearMultiActionItems({});
    }
    exchangeTmpDisplayData(this, source);
    setActionData(sourceCopy, false);
    source->setActionData(targetCopy, false);

    OVProfileManager *store = OVProfileManager::instance();
    // A grey placeholder does not survive a swap: its key is emptied and the swap becomes a move.
    if (haveAction() && source->haveAction()) {
        if (isGreyAction(source->actionData))
            source->emptyAfterMove();
        else if (isGreyAction(actionData))
            emptyAfterMove();
    }
    const bool pageChangeKnob = getController() == QLatin1String("Knob")
                                && (getActionUUID() == movePrefix + "page.change"
                                    || source->getActionUUID() == movePrefix + "page.change");
    if (pageChangeKnob && haveAction()) {
        // Every page is written, the shown one included.
        exchangePageChangeOnEveryPage(source);
        handOverWith(source);
        if (!source->haveAction())
            source->clearThisPixmap();
    } else if (haveAction() && source->haveAction()) {
        if (!addAsRoutineItem(source, targetCopy, sourceCopy)) {
            store->onInsertAction(getCurrentProfileName(), getCurrentProfilePath(), actionData);
            store->onInsertAction(getCurrentProfileName(), getCurrentProfilePath(), source->actionData);
            handOverWith(source);
        }
    } else if (haveAction() || source->haveAction()) {
        OVActionCanvasLabel *filled = haveAction() ? this : source;
        OVActionCanvasLabel *emptied = haveAction() ? source : this;
        store->onInsertAction(getCurrentProfileName(), getCurrentProfilePath(), filled->actionData);
        filled->sendThisPixmap();
        const QPoint place = Utilities::getCoordinatesByLocation(getCurrentDeviceUUID(), emptied->getLocation());
        store->onRemoveAction(getCurrentProfileName(), getCurrentProfilePath(), place.x(), place.y());
        emptied->clearThisPixmap();
    }
    // A carousel keeps cycling at its new place, on either key of a swap.
    for (OVActionCanvasLabel *key : {this, source}) {
        if (key->getActionUUID() == movePrefix + "multiactions.LunBo")
            key->restartCarousel();
    }
    if (getTriggerSlotIndex() != -1)
        emit sigActionTrigger(actionData);
    emit sigShowActionPropertyInspectorWidget(this);
}
