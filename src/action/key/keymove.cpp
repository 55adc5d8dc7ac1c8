#include "keymove.h"

#include "actionkeylog.h"
#include "devicehandoverlock.h"
#include "imagestruct.h"
#include "keyactionarchive.h"
#include "keycarousel.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keyhandover.h"
#include "keyinstall.h"
#include "keyplacement.h"
#include "keypluginevents.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "keytriggerslots.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QUrl>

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

KeyMove::KeyMove(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPointer &pointer,
                 KeyHandOver &handOver, KeyInstall &install, KeyPluginPictures &pluginPictures, KeyCarousel &carousel,
                 KeyPluginEvents &pluginEvents, KeyCustomImages &customImages, KeyTriggerSlots &triggerSlots)
    : m_key(key), m_data(data), m_placement(placement), m_pointer(pointer), m_handOver(handOver),
      m_install(install), m_pluginPictures(pluginPictures), m_carousel(carousel), m_pluginEvents(pluginEvents),
      m_customImages(customImages), m_triggerSlots(triggerSlots)
{
}

KeyMove &KeyMove::of(OVActionCanvasLabel *key) { return *key->m_move; }

void KeyMove::dragOut(QMouseEvent *event)
{
    event->accept();
    // Packing the archive and the drag run event loops of their own: moves meanwhile, on any key,
    // start nothing.
    static bool dragging = false;
    if (dragging || !m_key.haveAction() || m_data.actionUUID() == movePrefix + "profile.backtoparent"
        || isGreyAction(m_data.action) || !m_pointer.leftHeld()
        || (event->position().toPoint() - m_pointer.pressPosition()).manhattanLength()
               < QApplication::startDragDistance())
        return;
    dragging = true;
    auto *drag = new QDrag(&m_key);
    // A key taking the drop finds the dragged key as the data's parent.
    auto *data = new QMimeData;
    data->setParent(&m_key);
    const QString targetPath = m_placement.fileInformation().targetPath;
    data->setText(targetPath.isEmpty() ? QStringLiteral("ovActionCanvasLabel") : targetPath);
    drag->setHotSpot(m_pointer.pressPosition());
    drag->setPixmap(m_key.pixmap().scaled(m_key.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_data.action.Controller = m_placement.controller();
    // A file manager may copy the dropped archive after the drop: it stays until the next drag or exit.
    static std::unique_ptr<QTemporaryDir> dragOutFolder;
    dragOutFolder = std::make_unique<QTemporaryDir>();
    if (!dragOutFolder->isValid())
        qCCritical(lcActionKey).noquote()
            << QStringLiteral("cannot create the temporary folder: \"%1\"").arg(dragOutFolder->errorString());
    // Without an archive the key still moves inside the program; it only cannot leave it.
    const QPointer<OVActionCanvasLabel> self(&m_key);
    const QString archive = KeyActionArchive::pack(m_data.action, m_placement.profilePath(),
                                                   m_placement.mainProfilePath(), dragOutFolder->path(),
                                                   QDateTime::currentDateTime());
    // A key closed while packing took this part with it: only the flag is left to reset.
    if (self) {
        if (!archive.isEmpty())
            data->setUrls({QUrl::fromLocalFile(archive)});
        drag->setMimeData(data);
        // Qt frees the drag: on X11 a program dropped on may still ask for its data after exec returns.
        drag->exec(Qt::MoveAction);
    }
    dragging = false;
}

void KeyMove::exchangeTmpDisplayData(OVActionCanvasLabel *a, OVActionCanvasLabel *b)
{
    if (!a || !b)
        return;
    of(a).exchangeDisplayWith(of(b));
}

void KeyMove::exchangeDisplayWith(KeyMove &other)
{
    // Setting a title restarts the key's animation with it.
    const QString title = m_pluginPictures.displayString();
    m_install.showDisplayString(other.m_pluginPictures.displayString());
    other.m_install.showDisplayString(title);
    // One key's lock at a time.
    const QByteArray image = m_pluginPictures.displayImageData();
    const QByteArray otherImage = other.m_pluginPictures.displayImageData();
    m_pluginPictures.setDisplayImageData(otherImage, m_placement.model());
    other.m_pluginPictures.setDisplayImageData(image, other.m_placement.model());
    const int target = m_pluginPictures.target();
    m_pluginPictures.setTarget(other.m_pluginPictures.target());
    other.m_pluginPictures.setTarget(target);
}

void KeyMove::emptyAfterMove()
{
    const QPoint place = Utilities::getCoordinatesByLocation(m_placement.model(), m_placement.location());
    OVProfileManager::instance()->onRemoveAction(m_placement.profileName(), m_placement.profilePath(),
                                                 place.x(), place.y());
    m_install.install(ActionData());
    m_key.clearThisPixmap();
}

ImageStruct KeyMove::announcedRecord()
{
    QImage picture = m_key.currentImage(true);
    const ImageStruct record = m_key.getThisImageDataStruct(picture);
    if (!record.payload.isEmpty())
        emit m_key.sigSendImageData(m_data.action.ActionID, m_placement.location(), m_placement.column(),
                                    m_placement.row(), record.payload.toBase64());
    return record;
}

void KeyMove::handOverWith(OVActionCanvasLabel *source)
{
    QMutexLocker locker(&deviceHandOverLock());
    QList<ImageStruct> records;
    for (KeyMove *side : {this, &of(source)}) {
        const ImageStruct record = side->announcedRecord();
        if (!record.payload.isEmpty())
            records.append(record);
    }
    m_handOver.handOver(records);
}

bool KeyMove::addAsRoutineItem(OVActionCanvasLabel *source, const ActionData &routine, ActionData dragged)
{
    if (routine.UUID != movePrefix + "multiactions.routine"
        || !(dragged.OnlySupportedInMultiActions || dragged.SupportedInMultiActions))
        return false;
    const QString path = OVPluginManager::instance()->findPluginPathByUUID(dragged.UUID);
    const QString folder = QFileInfo(path).fileName();
    PluginData plugin(OVPluginManager::instance()->getThirdPartyPluginData(folder));
    plugin.pluginFolderName = folder;
    plugin.pluginDirPath = path;
    m_install.install(routine);
    emit m_key.sigAddMultiActionItem(&m_key, plugin, dragged, QPoint(0, 0));
    of(source).emptyAfterMove();
    m_key.updateThisPixmap();
    return true;
}

void KeyMove::moveLegacyPictures()
{
    const QString legacy = QStringLiteral("state0.png");
    for (const QJsonValue &state : std::as_const(m_data.action.States)) {
        if (state.toObject().value("Image").toString() == legacy) {
            // Copied once into Images under a new name for every state naming it, then deleted.
            m_customImages.absolutePath(legacy);
            return;
        }
    }
}

void KeyMove::exchangePageChangeOnEveryPage(OVActionCanvasLabel *source)
{
    OVProfileManager *store = OVProfileManager::instance();
    const QStringList names = store->getAllPageOVProfileNames();
    const QStringList paths = store->getAllPageOVProfilePaths();
    KeyMove *changeKey = m_data.action.UUID == movePrefix + "page.change" ? this : &of(source);
    KeyMove *otherKey = changeKey == this ? &of(source) : this;
    const KeyPlacement &changePlace = changeKey->m_placement;
    const KeyPlacement &otherPlace = otherKey->m_placement;
    for (int i = 0; i < names.size() && i < paths.size(); ++i) {
        ActionData displaced = store->onGetAction(names.at(i), paths.at(i), changePlace.column(), changePlace.row());
        store->onInsertAction(names.at(i), paths.at(i), changeKey->m_data.action);
        if (displaced.UUID.isEmpty()) {
            store->onRemoveAction(names.at(i), paths.at(i), otherPlace.column(), otherPlace.row());
            continue;
        }
        displaced.coordinates = QString("%1,%2").arg(otherPlace.column()).arg(otherPlace.row());
        store->onInsertAction(names.at(i), paths.at(i), displaced);
    }
}

void KeyMove::land(OVActionCanvasLabel *source)
{
    KeyMove &other = of(source);
    for (KeyMove *side : {this, &other}) {
        if (side->m_carousel.hasTimer() && side->m_data.actionUUID() == movePrefix + "multiactions.LunBo")
            side->m_carousel.releaseTimer();
    }
    other.moveLegacyPictures();
    moveLegacyPictures();
    const ActionData sourceCopy = other.m_data.action;
    const ActionData targetCopy = m_data.action;
    for (KeyMove *side : {&other, this}) {
        emit side->m_key.sigWillDisappearForPrivatePluginAction(side->m_data.actionUUID(), side->m_data.context());
        side->m_pluginEvents.willDisappear();
        side->m_pluginEvents.willDisappearItems({});
    }
    exchangeDisplayWith(other);
    m_install.install(sourceCopy);
    other.m_install.install(targetCopy);

    OVProfileManager *store = OVProfileManager::instance();
    // A grey placeholder does not survive a swap: its key is emptied and the swap becomes a move.
    if (m_key.haveAction() && source->haveAction()) {
        if (isGreyAction(other.m_data.action))
            other.emptyAfterMove();
        else if (isGreyAction(m_data.action))
            emptyAfterMove();
    }
    const bool pageChangeKnob = m_placement.controller() == QLatin1String("Knob")
                                && (m_data.actionUUID() == movePrefix + "page.change"
                                    || other.m_data.actionUUID() == movePrefix + "page.change");
    if (pageChangeKnob && m_key.haveAction()) {
        // Every page is written, the shown one included.
        exchangePageChangeOnEveryPage(source);
        handOverWith(source);
        if (!source->haveAction())
            source->clearThisPixmap();
    } else if (m_key.haveAction() && source->haveAction()) {
        if (!addAsRoutineItem(source, targetCopy, sourceCopy)) {
            store->onInsertAction(m_placement.profileName(), m_placement.profilePath(), m_data.action);
            store->onInsertAction(m_placement.profileName(), m_placement.profilePath(), other.m_data.action);
            handOverWith(source);
        }
    } else if (m_key.haveAction() || source->haveAction()) {
        KeyMove *filled = m_key.haveAction() ? this : &other;
        KeyMove *emptied = m_key.haveAction() ? &other : this;
        store->onInsertAction(m_placement.profileName(), m_placement.profilePath(), filled->m_data.action);
        filled->m_key.sendThisPixmap();
        const QPoint place =
            Utilities::getCoordinatesByLocation(m_placement.model(), emptied->m_placement.location());
        store->onRemoveAction(m_placement.profileName(), m_placement.profilePath(), place.x(), place.y());
        emptied->m_key.clearThisPixmap();
    }
    // A carousel keeps cycling at its new place, on either key of a swap.
    for (KeyMove *side : {this, &other}) {
        if (side->m_data.actionUUID() == movePrefix + "multiactions.LunBo")
            side->m_carousel.restart();
    }
    if (m_triggerSlots.index() != -1)
        emit m_key.sigActionTrigger(m_data.action);
    emit m_key.sigShowActionPropertyInspectorWidget(&m_key);
}
