/*
 * Decides whether a drag may land on a key and carries out the drop. dragEnter() records the
 * payload in the carried members and in the placement's file information, and drop() reads them
 * back later, so the two must agree on how a payload is marked. A library action or file first has
 * the key's present action taken down by replaceCurrentAction() and is then installed, while a
 * moved key is handed to KeyMove. The DropResult then decides whether the event is accepted and
 * whether the key gets its selected look.
 */
#include "keydrop.h"

#include "controllerrule.h"
#include "keycarousel.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keydeleting.h"
#include "keydevicecommands.h"
#include "keyface.h"
#include "keyinstall.h"
#include "keymodelgroups.h"
#include "keymove.h"
#include "keymultiaction.h"
#include "keyplacement.h"
#include "keypluginevents.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "keyprompts.h"
#include "keytriggerslots.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QJsonArray>
#include <QMimeData>
#include <QUrl>

namespace {
const QString dropPrefix = QStringLiteral("com.verrow.orvane.");
const QString launchImage = QStringLiteral("Images/btn_launch");

// The escapes a file drag may carry, undone in this order and no others.
const std::pair<const char *, const char *> pathEscapes[] = {
    {"%22", "\""}, {"%23", "#"}, {"%25", "%"}, {"%3C", "<"}, {"%3F", "?"}, {"%3E", ">"},
    {"%5C", "\\"}, {"%5E", "^"}, {"%60", "`"}, {"%7B", "{"}, {"%7C", "|"}, {"%7D", "}"},
};

// The path of a "file:///" drag text with its escapes undone.
QString droppedFilePath(const QString &text)
{
    QString path = text.mid(7);
    for (const auto &[escaped, plain] : pathEscapes)
        path.replace(QLatin1String(escaped), QLatin1String(plain));
    return path;
}

// The local path of a file drag: its one file URL, else its "file:///" text; empty otherwise.
QString draggedFilePath(const QMimeData *data)
{
    // File managers offer a uri-list with percent-encoded names; one item only, a key opens one thing.
    const QList<QUrl> urls = data->urls();
    // Once there are URLs, the text is not tried: several files or a remote URL give an empty
    // path.
    if (!urls.isEmpty())
        return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
    const QString text = data->text();
    return text.startsWith(QLatin1String("file:///")) ? droppedFilePath(text) : QString();
}

// An item of a hosted view runs no routine, carousel or toggle.
bool refusedByHostedItem(const KeyFace &face, const QString &uuid)
{
    static const QStringList runsItems{dropPrefix + "multiactions.routine", dropPrefix + "multiactions.LunBo",
                                       dropPrefix + "multiactions.toggle"};
    return face.isHostedItem() && runsItems.contains(uuid);
}

// The state of the open action: the item's name under its icon.
QJsonObject openState(const QString &image, const QString &title, int fontSize)
{
    return QJsonObject{{"Image", image},
                       {"MultiActionImage", ""},
                       {"Name", ""},
                       {"Title", title},
                       {"ShowTitle", true},
                       {"TitleColor", "#ffffff"},
                       {"TitleAlignment", "bottom"},
                       {"FontFamily", Utilities::getSoftwareDefaultFontFamily()},
                       {"FontStyle", "Regular"},
                       {"FontSize", fontSize},
                       {"FontUnderline", false}};
}

// The icon saved as a new picture of the profile, "Images/btn_launch" without one.
QString saveDroppedIcon(OVActionCanvasLabel &key, const KeyPlacement &placement, KeyCustomImages &customImages,
                        const QPixmap &icon)
{
    // Without an icon nothing is written to the profile, and the action shows the common launch
    // picture.
    if (icon.isNull())
        return launchImage;
    const QString name = OVProfileManager::instance()->getCustomImagesName(placement.profilePath(), "png");
    // A failed save is logged and the name is still returned, so the drop goes on.
    if (!icon.save(customImages.absolutePath(name), "PNG", 100))
        emit key.sigPrintLog(QStringLiteral("dropped icon not saved: ") + name);
    return name;
}
}

// The collaborators are held by reference and not owned, so they must outlive this object.
KeyDrop::KeyDrop(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPointer &pointer,
                 KeyCarousel &carousel, KeyMove &move, KeyFace &face, KeyMultiAction &multiAction,
                 KeyPluginEvents &pluginEvents, KeyPluginPictures &pluginPictures, KeyInstall &install,
                 KeyCustomImages &customImages, KeyTriggerSlots &triggerSlots, KeyDeviceCommands &commands)
    : m_key(key), m_data(data), m_placement(placement), m_pointer(pointer), m_carousel(carousel), m_move(move),
      m_face(face), m_multiAction(multiAction), m_pluginEvents(pluginEvents), m_pluginPictures(pluginPictures),
      m_install(install), m_customImages(customImages), m_triggerSlots(triggerSlots), m_commands(commands)
{
}

bool KeyDrop::showsKeyboardPage() const
{
    // These tests come first, so the manifest is consulted only for a key whose device view keeps
    // light values and that has a main profile.
    if (!m_commands.deviceView() || m_placement.mainProfilePath().isEmpty())
        return false;
    return Utilities::hasIsKeyBoardField(m_placement.mainProfilePath() + "/manifest.json", nullptr);
}

bool KeyDrop::keyboardPageLocked() const
{
    return KeyModelGroups::isSibrowPro(Utilities::getCurrentDevice()) && showsKeyboardPage();
}

bool KeyDrop::navigationPossible(const QString &uuid) const
{
    // A missing "Pages" entry reads as an empty array, so these three actions are refused then
    // just as with a single page.
    if (uuid == dropPrefix + "page.previous" || uuid == dropPrefix + "page.change"
        || uuid == dropPrefix + "page.next")
        return OVProfileManager::getProfilePages(m_placement.mainProfileName(), m_placement.mainProfilePath())
                   .value("Pages")
                   .toArray()
                   .size()
            > 1;
    if (uuid == dropPrefix + "profile.rotate")
        return OVProfileManager::instance()->shownSceneCount >= 2;
    return true;
}

bool KeyDrop::takesLibraryAction(QMimeData *data)
{
    const ActionData action(data->property("ovActionData").toJsonObject());
    // Navigation is tested before the controller, so the user is told about missing pages or
    // profiles even where the key's controller would refuse the action anyway. The drag data is
    // passed along because the message is limited to once per drag.
    if (!navigationPossible(action.UUID)) {
        KeyPrompts::current().tellOncePerDrag(*data, LanguageUtilities::instance()->getTranslation("Tips", "提示"),
                                              Utilities::navigationRefusal());
        return false;
    }
    if (!ControllerRule::accepts(action.Controllers, m_placement.controller()))
        return false;
    static const QStringList notOnDialPod{dropPrefix + "page.previous", dropPrefix + "page.next",
                                          dropPrefix + "page.goto", dropPrefix + "profile.openchild"};
    // This model refuses the four listed actions even when the controller rule accepts them; other
    // models skip the list.
    return m_placement.model() != QLatin1String("Qeltra-Orbelk-Dialpod")
           || !notOnDialPod.contains(action.UUID);
}

bool KeyDrop::takesFile(const QString &path)
{
    if (m_placement.controller() != QLatin1String("Keypad"))
        return false;
    FileInformation &file = m_placement.fileInformation();
    const QFileInfo info(path);
    // isFile() and isDir() look through a symbolic link, so a link leading to an existing file or
    // folder is taken here as an ordinary file. Just a link whose target is neither gets to the
    // test below.
    if (info.isFile() || info.isDir()) {
        m_carriesFile = true;
        m_fileIsLink = false;
        // If the path is already the target of the file information held, filePath keeps its
        // value; dropFile() later starts from filePath.
        if (file.targetPath != path)
            file.filePath = path;
        return true;
    }
    if (!info.isSymLink())
        return false;
    m_carriesFile = true;
    m_fileIsLink = true;
    // Both paths name the link itself, so its target is left unresolved.
    file.filePath = path;
    file.targetPath = path;
    return true;
}

bool KeyDrop::takesKey(QMimeData *data)
{
    // The dragged key is found as the QObject parent of the drag data. Data without such a parent
    // is refused, and so is a key of another controller kind, such as a knob over a keypad key.
    const auto *dragged = qobject_cast<OVActionCanvasLabel *>(data->parent());
    if (!dragged || dragged->getController() != m_placement.controller())
        return false;
    const QString text = data->text();
    if (text != QLatin1String("ovActionCanvasLabel") && m_placement.fileInformation().targetPath != text)
        m_placement.fileInformation().filePath = text;
    m_carried = data;
    // drop() chooses its branch by this object name; without it an accepted move would match no
    // branch and land nowhere.
    data->setObjectName(QStringLiteral("ovActionCanvasLabel"));
    return true;
}

void KeyDrop::dragEnter(QDragEnterEvent *event)
{
    // The event starts out refused, so each early return below leaves it refused.
    event->setAccepted(false);
    if (keyboardPageLocked() || event->source() == &m_key)
        return;
    // A drag entered: it carries nothing the key takes yet.
    m_carriesFile = false;
    m_carried = nullptr;
    // The cast is needed because takesKey() names the data and m_carried keeps a non-const pointer
    // to it. The data belongs to the drag, so the pointer may be used only while that drag lasts.
    auto *data = const_cast<QMimeData *>(event->mimeData());
    if (data->objectName() == QLatin1String("ovAction")) {
        const QString uuid = ActionData(data->property("ovActionData").toJsonObject()).UUID;
        if (takesLibraryAction(data) && !refusedByHostedItem(m_face, uuid)) {
            m_carried = data;
            event->acceptProposedAction();
        }
        return;
    }
    // A key being moved may carry its archive's URL too: its parent tells it apart from a file.
    const bool keyMove = qobject_cast<OVActionCanvasLabel *>(data->parent()) != nullptr;
    const QString path = keyMove ? QString() : draggedFilePath(data);
    // A drag with a file path is judged as a file alone: if takesFile() refuses it, it is not
    // tried as a key.
    if (!path.isEmpty() ? takesFile(path) : !data->text().isEmpty() && takesKey(data)) {
        const auto *dragged = qobject_cast<OVActionCanvasLabel *>(data->parent());
        // takesKey() has already stored the data by now; what prevents the drop is that the event
        // stays unaccepted, since Qt then delivers no drop to the key.
        if (dragged && refusedByHostedItem(m_face, dragged->getActionUUID()))
            return;
        event->acceptProposedAction();
    }
}

void KeyDrop::takeDownAction(bool deleting)
{
    // Running items stop first, then the shown text and picture are blanked, and the plugins are
    // told last. The UUID and context come from the key's data, so a caller must clear or replace
    // the old action only after this call.
    m_multiAction.stopAll();
    m_install.showDisplayString(QString());
    m_pluginPictures.setDisplayImageData(QByteArray(), m_placement.model());
    m_pluginPictures.setTarget(0);
    emit m_key.sigWillDisappearForPrivatePluginAction(m_data.actionUUID(), m_data.context());
    if (deleting)
        m_pluginEvents.deleteAction();
    m_pluginEvents.willDisappear();
    m_pluginEvents.willDisappearItems({});
}

bool KeyDrop::replaceCurrentAction(bool libraryDrop)
{
    // A grey placeholder is replaced without the question.
    const bool ask = !m_pointer.takeGreyPlaceholder();
    // Declining leaves the old action untouched, as nothing has been taken down yet.
    if (ask && !KeyDeleting::confirmReplace()) {
        emit m_key.sigShowSelectActionTipsWidget();
        return false;
    }
    m_carousel.releaseTimer();
    takeDownAction(libraryDrop);
    // Only the ID is cleared; the rest of the old action stays, because deleteOwnedChildProfile()
    // is given it next.
    m_data.action.ActionID.clear();
    m_key.deleteOwnedChildProfile(m_data.action);
    // A file drop keeps the custom pictures and, through the flag passed to takeDownAction(),
    // sends no "deleteAction" either.
    if (libraryDrop)
        m_customImages.removeAll();
    return true;
}

void KeyDrop::tellCannotAddFolder()
{
    KeyPrompts::current().tell(
        LanguageUtilities::instance()->getTranslation("Error", "错误"),
        LanguageUtilities::instance()->getTranslation("CanNotAddDir", "无法在当前位置添加文件夹操作！"));
}

bool KeyDrop::childProfilePossible() const
{
    // The names alone are not enough: the profile path must also exist as a folder on disk.
    return !m_placement.profilePath().isEmpty() && QFileInfo(m_placement.profilePath()).isDir()
           && !m_placement.mainProfileName().isEmpty() && !m_placement.mainProfilePath().isEmpty();
}

KeyDrop::DropResult KeyDrop::dropLibraryAction(const QMimeData *data)
{
    emit m_key.sigPrintLog(QStringLiteral("右侧拖放 "));
    ActionData action(data->property("ovActionData").toJsonObject());
    // Controller and ID are set on a copy of the library's action, so dropping the same entry on
    // two keys gives two actions with their own IDs.
    action.Controller = m_placement.controller();
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    // On this model a folder is accepted only on the main profile, so a folder cannot be placed
    // inside another profile.
    const bool pelkonSubfolder = action.UUID == dropPrefix + "profile.openchild"
                                 && m_placement.model() == QLatin1String("Orvane[Pelkon]")
                                 && m_placement.profileName() != m_placement.mainProfileName();
    // A folder needs the profile its child goes under: without one nothing is replaced.
    const bool ownsChild = action.UUID == dropPrefix + "profile.openchild" || action.UUID == dropPrefix + "actionRing";
    // This test has to come before replaceCurrentAction(), or a refused folder would already have
    // cost the key its old action.
    if (pelkonSubfolder || (ownsChild && !childProfilePossible())) {
        tellCannotAddFolder();
        return DropResult::Refused;
    }
    if (!m_data.actionUUID().isEmpty() && !replaceCurrentAction(true))
        return DropResult::Kept;
    emit m_key.sigPrintLog(action.UUID + QStringLiteral(" --<this action UUid 2 "));
    m_key.AddAction(action);
    return DropResult::Placed;
}

KeyDrop::DropResult KeyDrop::dropFile()
{
    // With no path the drop ends as Kept: the event is accepted and the key stays as it was.
    if (m_placement.fileInformation().filePath.isEmpty()) {
        emit m_key.sigShowSelectActionTipsWidget();
        return DropResult::Kept;
    }
    if (!m_data.actionUUID().isEmpty() && !replaceCurrentAction(false))
        return DropResult::Kept;
    // The path is copied first because the next line overwrites the whole file information,
    // filePath included.
    const QString dragged = m_placement.fileInformation().filePath;
    m_placement.fileInformation() = FileInformation::getFileInformation(dragged);
    const FileInformation &file = m_placement.fileInformation();
    ActionData action;
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    action.UUID = QStringLiteral("com.verrow.orvane.system.open");
    action.Name = QStringLiteral("Open");
    action.Icon = QStringLiteral("Images/launch_white");
    action.Tooltip = QStringLiteral("Open an app, file or folder");
    action.SupportedInMultiActions = true;
    action.DisableCaching = false;
    action.VisibleInActionsList = false;
    action.Controller = m_placement.controller();
    // A link keeps its own path and is opened as it stands; one icon is saved, the link's.
    QString image;
    if (m_fileIsLink) {
        // The link's settings hold the dragged path and "isCmd"; a file's settings below hold the
        // resolved target path instead.
        action.Settings = QJsonObject{{"path", dragged}, {"isCmd", true}};
        image = saveDroppedIcon(m_key, m_placement, m_customImages, Utilities::getApplicationIcon(dragged));
    } else {
        action.Settings = QJsonObject{{"path", file.targetPath}};
        image = saveDroppedIcon(m_key, m_placement, m_customImages, file.icon);
    }
    const int family = KeyModelGroups::familyOf(m_placement.device());
    // Device families 6 and 8 get the title in size 13, others in size 8.
    action.States = QJsonArray{openState(image, file.baseName, family == 6 || family == 8 ? 13 : 8)};
    action.State = 0;
    m_install.install(action);
    // From here on the key's own data is passed on, not the local action, so these calls have to
    // follow install().
    OVProfileManager::instance()->onInsertAction(m_placement.profileName(), m_placement.profilePath(), m_data.action);
    m_key.sendThisPixmap();
    if (m_triggerSlots.index() != -1)
        emit m_key.sigActionTrigger(m_data.action);
    emit m_key.sigShowActionPropertyInspectorWidget(&m_key);
    return DropResult::Placed;
}

void KeyDrop::drop(QDropEvent *event)
{
    event->setAccepted(false);
    // dragEnter() does not look for a back-to-parent key, so a drag may be accepted over it and is
    // turned down here.
    if (event->source() == &m_key || m_data.actionUUID() == dropPrefix + "profile.backtoparent")
        return;
    // An open device is woken before anything lands, because the branches below may send pictures
    // to it.
    if (OVDevice *device = m_placement.device(); device && device->isHidDeviceOpen()) {
        if (KeyModelGroups::isSibrowPro(m_placement.model()))
            device->setScreenOffTime(-1);
        device->wake();
    }
    emit m_key.sigPrintLog(QStringLiteral(" --<this action dropEvent 1 "));
    m_key.multiActionItemIndex = -1;
    // A moved key keeps this initial Placed, since land() reports nothing back here. A carried
    // file takes precedence over m_carried.
    DropResult result = DropResult::Placed;
    if (m_carriesFile)
        result = dropFile();
    else if (m_carried && m_carried->objectName() == QLatin1String("ovAction"))
        result = dropLibraryAction(m_carried);
    else if (m_carried && m_carried->objectName() == QLatin1String("ovActionCanvasLabel"))
        if (auto *source = qobject_cast<OVActionCanvasLabel *>(m_carried->parent()))
            m_move.land(source);
    // Refused leaves the event unaccepted, Kept accepts it without touching the key's look, and
    // Placed also selects the key and updates the virtual layout.
    if (result == DropResult::Refused)
        return;
    event->acceptProposedAction();
    if (result == DropResult::Kept)
        return;
    if (!m_face.isOnClickStyles())
        m_face.changeToClickStyles();
    emit m_key.sigupdateVirtualLayout();
}

void KeyDrop::dropFromHost(QDropEvent *event)
{
    // drop() reads its payload from m_carried, so this has to be set before the call.
    m_carried = const_cast<QMimeData *>(event->mimeData());
    drop(event);
}
