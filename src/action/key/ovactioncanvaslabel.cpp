/*
 * Stands for one key as a QLabel and passes most calls on to parts that each handle one concern.
 * The constructor builds the parts in dependency order and gives them references to one another
 * and to the shared KeyData and KeyPlacement. Signals connected to the key's own slots start
 * deletion, animation, appearing and performing, the last two through the event loop. The
 * destructor ends runners, held hotkeys, press effect and animation while the parts still exist.
 */
#include "ovactioncanvaslabel.h"

#include "builtinactiondefaults.h"
#include "keyadding.h"
#include "keyanimation.h"
#include "keybackgrounddoors.h"
#include "keybuiltinnames.h"
#include "keycarousel.h"
#include "keycopypaste.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keydeleting.h"
#include "keydevicecommands.h"
#include "keydrop.h"
#include "keyface.h"
#include "keyhandover.h"
#include "keyhotkeys.h"
#include "keyimagenames.h"
#include "keyinstall.h"
#include "keyknob.h"
#include "keymenu.h"
#include "keymove.h"
#include "keymultiaction.h"
#include "keypicturecomposer.h"
#include "keypicturedecoration.h"
#include "keypicturefit.h"
#include "keyplacement.h"
#include "keypluginevents.h"
#include "keypressevents.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "keypress.h"
#include "keypresseffect.h"
#include "keyrecord.h"
#include "keystatepicture.h"
#include "keytitles.h"
#include "keytextentry.h"
#include "keytriggerslots.h"
#include "keywheel.h"
#include "mediaplayer.h"
#include "multiactionrunner.h"
#include "ovdevice.h"
#include "pagenumberpreference.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QTimer>

// A static member, so there is one string for all keys: what is set through one key is read by the
// others.
QString OVActionCanvasLabel::CurrentCopyDevice;

// The initialisers depend on one another: actionData and m_placement use *m_data, and m_pointer
// uses both parts. C++ initialises members in the order the class declares them, not in the order
// written here, so the declarations must keep m_data before actionData and m_placement, and those
// two parts before m_pointer.
OVActionCanvasLabel::OVActionCanvasLabel(OVDevice *device, QWidget *parent)
    : QLabel(parent),
      m_data(std::make_unique<KeyData>(*this)),
      actionData(m_data->action),
      m_placement(std::make_unique<KeyPlacement>(device, *m_data)),
      m_pluginPictures(std::make_unique<KeyPluginPictures>()),
      m_pointer(std::make_unique<KeyPointer>(*this, *m_data, *m_placement))
{
    // From here on each part is built after the parts it receives. The arguments dereference
    // unique_ptrs, so moving a line above one it depends on still compiles but dereferences a null
    // pointer. A new part belongs below everything it takes.
    m_hotkeys = std::make_unique<KeyHotkeys>(*this, *m_data);
    m_text = std::make_unique<KeyTextEntry>(*this, *m_data);
    m_pressEvents = std::make_unique<KeyPressEvents>(*m_data, *m_placement, *m_pluginPictures, *m_pointer);
    // isSignalConnected() is a protected member of QObject, so the key lends it to the part as a
    // function. It is asked at the time of the call, so a receiver connected after construction
    // counts too.
    m_deviceCommands = std::make_unique<KeyDeviceCommands>(
        *this, [this] { return isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)); });
    // The knob part comes before the press part, which takes it by reference below.
    m_knob = std::make_unique<KeyKnob>(*this, *m_data, *m_placement, *m_hotkeys, *m_pressEvents, *m_deviceCommands);
    m_press = std::make_unique<KeyPress>(*this, *m_data, *m_placement, *m_deviceCommands, *m_hotkeys, *m_knob, *m_text,
                                         *m_pressEvents);
    m_wheel = std::make_unique<KeyWheel>(*this, *m_data, *m_placement);
    m_triggerSlots = std::make_unique<KeyTriggerSlots>();
    // The device view and the management widget are passed as functions, not values:
    // setManagementWidget() can run at any time after construction, and a pointer taken here would
    // stay at its early value.
    m_animation = std::make_unique<KeyAnimation>(
        *this, *m_data, *m_placement, *m_pluginPictures,
        [this] { return isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)); },
        [this] { return deviceView(); }, [this] { return m_placement->managementWidget(); });
    // Computed anew at each call, because the device, the controller, the widget's size and the
    // list-item mark can all change after the constructor has run.
    m_carousel = std::make_unique<KeyCarousel>(*this, [this] {
        return Utilities::getDeviceSize(getCurrentDeviceUUID(), getController(), size(), isListItem() ? 1 : 0);
    });
    m_pressEffect = std::make_unique<KeyPressEffect>(*this);
    m_handOver = std::make_unique<KeyHandOver>(*m_placement);
    // drawFrame() is protected in QFrame, so the face part can draw the label's frame only through
    // this function.
    m_face = std::make_unique<KeyFace>(*this, [this](QPainter &painter) { drawFrame(&painter); });
    m_customImages = std::make_unique<KeyCustomImages>(*m_data, *m_placement, *m_pressEffect);
    m_backgroundDoors = std::make_unique<KeyBackgroundDoors>(*this);
    m_multiAction = std::make_unique<KeyMultiAction>(*this, *m_data, *m_placement, *m_hotkeys, *m_carousel, *m_press);
    m_titles = std::make_unique<KeyTitles>(*this, *m_data, *m_placement);
    m_pluginEvents = std::make_unique<KeyPluginEvents>(*this, *m_data, *m_placement, *m_titles);
    m_install = std::make_unique<KeyInstall>(*this, *m_data, *m_placement, *m_pluginPictures);
    m_move = std::make_unique<KeyMove>(*this, *m_data, *m_placement, *m_pointer, *m_handOver, *m_install,
                                       *m_pluginPictures, *m_carousel, *m_pluginEvents, *m_customImages,
                                       *m_triggerSlots);
    // The editing parts form a chain: dropping takes the move part, adding and deleting take the
    // drop part, copy and paste takes adding and deleting, and the menu takes copy and paste.
    // Their order here follows that chain.
    m_drop = std::make_unique<KeyDrop>(*this, *m_data, *m_placement, *m_pointer, *m_carousel, *m_move, *m_face,
                                       *m_multiAction, *m_pluginEvents, *m_pluginPictures, *m_install,
                                       *m_customImages, *m_triggerSlots, *m_deviceCommands);
    m_adding = std::make_unique<KeyAdding>(*this, *m_data, *m_placement, *m_face, *m_drop, *m_customImages,
                                           *m_triggerSlots, *m_hotkeys, *m_install, *m_press);
    m_deleting = std::make_unique<KeyDeleting>(*this, *m_data, *m_placement, *m_drop, *m_pluginEvents, *m_install,
                                               *m_customImages, *m_triggerSlots);
    m_copyPaste = std::make_unique<KeyCopyPaste>(*this, *m_data, *m_adding, *m_deleting, *m_placement, *m_drop,
                                                 *m_customImages, *m_carousel);
    m_menu = std::make_unique<KeyMenu>(*this, *m_data, *m_placement, *m_deviceCommands, *m_triggerSlots,
                                       *m_copyPaste, *m_backgroundDoors);
    m_builtinNames = std::make_unique<KeyBuiltinNames>(*m_data, *m_placement, *m_pointer);
    m_decoration = std::make_unique<KeyPictureDecoration>(*m_data, *m_placement, *m_face, *m_pluginPictures,
                                                          *m_titles, *m_builtinNames);
    m_pictureFit =
        std::make_unique<KeyPictureFit>(*this, *m_data, *m_placement, *m_face, *m_customImages, *m_decoration);
    m_imageNames = std::make_unique<KeyImageNames>(*this, *m_data, *m_placement, *m_pluginPictures, *m_builtinNames,
                                                   *m_customImages);
    m_statePicture = std::make_unique<KeyStatePicture>(*this, *m_data, *m_placement, *m_pointer, *m_pluginPictures,
                                                       *m_builtinNames, *m_imageNames, *m_customImages, *m_pictureFit,
                                                       *m_decoration);
    m_record = std::make_unique<KeyRecord>(
        *this, *m_data, *m_placement, *m_pluginPictures, *m_animation, *m_handOver,
        KeyRecord::PictureParts{*m_face, *m_decoration, *m_imageNames, *m_pictureFit},
        KeyRecord::Hooks{[this] {
                             // Looked up once for all keys, since the signal is the same for the
                             // whole class; whether this key has a receiver is still asked at each
                             // call.
                             static const QMetaMethod imageSignal =
                                 QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData);
                             return isSignalConnected(imageSignal);
                         },
                         [this](const QByteArray &base64) {
                             // The identifier and the position are read when the picture is sent,
                             // so a key that was moved or given another action reports its current
                             // place and not the one it had at construction.
                             emit sigSendImageData(actionData.ActionID, getLocation(), getColumn(), getRow(), base64);
                         },
                         [this] { return m_press->isKeyDown(); }});
    // Built last, because it gathers references to parts made throughout the constructor, up to
    // the record part just above.
    m_composer = std::make_unique<KeyPictureComposer>(
        *this, KeyPictureComposer::Parts{*m_data, *m_record, *m_carousel, *m_face, *m_placement, *m_triggerSlots,
                                         *m_pluginPictures, *m_wheel, *m_statePicture, *m_pictureFit,
                                         *m_decoration});
    // The same preference is read again by updatePageGotoCheckedState(); a change in between does
    // not reach this key by itself.
    setPageGotoChecked(PageNumberPreference::isShownForCurrentDevice());

    // Lets the key take the keyboard focus by click as well as by Tab; without focus Qt sends it
    // no key events, and the slot shortcuts in keyPressEvent() would not work.
    setFocusPolicy(Qt::StrongFocus);
    // The label stretches its pixmap to its own size, so a picture set on it need not match the
    // widget's size.
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
    // Without this Qt would not call dragEnterEvent() and dropEvent() for the key.
    setAcceptDrops(true);
    setFrameShape(QFrame::Box);
    // The key paints its styled background with its face (keyface.cpp).
    setAttribute(Qt::WA_NoSystemBackground);
    // A key lies inside its device's view, never at a window's edge: its contents take no safe-area
    // margins, and finding them (a walk up to the window) is left out of every repaint.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    changeStyles(false);

    // Goes to the install part, so it has to follow the construction of the parts. The argument
    // has no effect: resetActionData() leaves its parameter unnamed.
    resetActionData(false);

    // These three use the default connection type: emitted on the key's thread, the slot runs
    // before the emit returns; emitted on another thread, it is queued to the key's thread.
    connect(this, &OVActionCanvasLabel::sigDeleteThisAction, this, &OVActionCanvasLabel::requestDeleteAction);
    connect(this, &OVActionCanvasLabel::sigTryToStopMotionGraphMovie, this,
            &OVActionCanvasLabel::tryToStopMotionGraphMovie);
    connect(this, &OVActionCanvasLabel::sigTryToStartMotionGraphMovie, this,
            qOverload<>(&OVActionCanvasLabel::tryToStartMotionGraphMovie));

    // Both of these are queued even on the same thread, so the slot runs from the event loop after
    // the emitting code has finished. A call still waiting when the key is destroyed is dropped by
    // Qt.
    connect(this, &OVActionCanvasLabel::sigWillAppear, this, &OVActionCanvasLabel::willAppear, Qt::QueuedConnection);
    connect(this, &OVActionCanvasLabel::sigExecPerformAction, this, &OVActionCanvasLabel::performAction,
            Qt::QueuedConnection);
    // Keys a long-press hotkey holds down are released when the program ends.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &OVActionCanvasLabel::releaseLatchedHotkey);
}

// The body runs before the members are destroyed, so the parts can still be used here. Work that
// needs a part must be ended in this body and not be left to the unique_ptrs, which free the parts
// one by one.
OVActionCanvasLabel::~OVActionCanvasLabel()
{
    // Stops, wakes and joins the runners before anything they hand work to goes away.
    m_multiAction->endRunners();
    // Covers a key that is deleted while the program goes on; the aboutToQuit connection covers
    // the end of the program.
    releaseLatchedHotkey();
    m_pressEffect->stop();
    tryToStopMotionGraphMovie();
}

void OVActionCanvasLabel::resetActionData(bool) { m_install->reset(); }

void OVActionCanvasLabel::generateGreyPicture(const QString &relativePath)
{
    m_placement->makeGreyPicture(relativePath);
}

void OVActionCanvasLabel::changeToReleaseStyles() { m_face->changeToReleaseStyles(); }

void OVActionCanvasLabel::changeToClickStyles() { m_face->changeToClickStyles(); }

bool OVActionCanvasLabel::isOnClickStyles() const { return m_face->isOnClickStyles(); }

OVDevice *OVActionCanvasLabel::getCurrentDevice() const { return m_placement->device(); }

void OVActionCanvasLabel::setCurrentDevice(OVDevice *newDevice) { m_placement->setDevice(newDevice); }

QString OVActionCanvasLabel::getSerialNumber() const { return m_placement->deviceSerialNumber(); }

QString OVActionCanvasLabel::getCurrentDeviceUUID() const { return m_placement->model(); }

// Returns a reference to the placement's own string, so a caller can change it in place and must
// not use it after the key is gone. getSerialNumber() asks the placement for the device's number
// by another call and returns a copy.
QString &OVActionCanvasLabel::getThisSerialNumber() { return m_placement->serialNumber(); }

void OVActionCanvasLabel::setCurrentProfileName(const QString &name) { m_placement->setProfileName(name); }

QString OVActionCanvasLabel::getCurrentProfileName() const { return m_placement->profileName(); }

void OVActionCanvasLabel::setCurrentProfilePath(const QString &path) { m_placement->setProfilePath(path); }

QString OVActionCanvasLabel::getCurrentProfilePath() const { return m_placement->profilePath(); }

void OVActionCanvasLabel::setCurrentMainProfileName(const QString &name) { m_placement->setMainProfileName(name); }

QString OVActionCanvasLabel::getCurrentMainProfileName() const { return m_placement->mainProfileName(); }

void OVActionCanvasLabel::setCurrentMainProfilePath(const QString &path) { m_placement->setMainProfilePath(path); }

QString OVActionCanvasLabel::getCurrentMainProfilePath() const { return m_placement->mainProfilePath(); }

void OVActionCanvasLabel::setController(const QString &kind)
{
    // The styles are set again after the new kind is stored. KeyWheel::keypadItemImages() sets the
    // controller on the placement directly, which switches it for a moment without restyling the
    // widget.
    m_placement->setController(kind);
    changeStyles(false);
}

QString OVActionCanvasLabel::getController() const { return m_placement->controller(); }

// Unlike setController(), this leaves the key's styles alone.
void OVActionCanvasLabel::setSrcController(const QString &kind) { m_placement->setSrcController(kind); }

QString OVActionCanvasLabel::getSrcController() const { return m_placement->srcController(); }

void OVActionCanvasLabel::setLocation(int newLocation) { m_placement->setLocation(newLocation); }

int OVActionCanvasLabel::getLocation() const { return m_placement->location(); }

void OVActionCanvasLabel::setColumn(int newColumn) { m_placement->setColumn(newColumn); }

int OVActionCanvasLabel::getColumn() const { return m_placement->column(); }

void OVActionCanvasLabel::setRow(int newRow) { m_placement->setRow(newRow); }

int OVActionCanvasLabel::getRow() const { return m_placement->row(); }

void OVActionCanvasLabel::setProfileStorageCoordinates(const QString &coordinates)
{
    m_placement->setStorageCoordinates(coordinates);
}

QString OVActionCanvasLabel::profileStorageCoordinates() const { return m_placement->storageCoordinates(); }

// An empty identifier is what marks a key without an action; settings or items alone do not make
// it count as having one.
bool OVActionCanvasLabel::haveAction() const { return !actionData.UUID.isEmpty(); }

void OVActionCanvasLabel::setSendImageState(SendImageState state) { m_placement->setSendImageState(state); }

OVActionCanvasLabel::SendImageState OVActionCanvasLabel::getActionSendImageState() const
{
    return SendImageState(m_placement->sendImageState());
}

void OVActionCanvasLabel::setPluginFilePath(const QString &path) { m_placement->setPluginFilePath(path); }

QString OVActionCanvasLabel::getPluginFilePath() const { return m_placement->pluginFilePath(); }

void OVActionCanvasLabel::setFileInformation(const FileInformation &information)
{
    // Replaces the whole record through the reference the placement returns; fields the caller
    // left at their defaults overwrite the earlier values.
    m_placement->fileInformation() = information;
}

void OVActionCanvasLabel::storeAction() { m_data->store(); }

QJsonObject OVActionCanvasLabel::addressedItem() const { return m_data->addressedItem(); }

// The second argument is ignored, so passing true or false makes no difference. setActionData2()
// takes the other way in, installAsGiven().
void OVActionCanvasLabel::setActionData(const ActionData &data, bool) { m_install->install(data); }

void OVActionCanvasLabel::setActionData2(const ActionData &data) { m_install->installAsGiven(data); }

// A plain assignment: it calls neither the install part nor storeAction(), so a caller that wants
// either has to ask for it separately.
void OVActionCanvasLabel::setThisActionData(const ActionData &data) { actionData = data; }

ActionData OVActionCanvasLabel::getActionData() const { return actionData; }

QString OVActionCanvasLabel::getThisActionUUID() const { return actionData.UUID; }

QJsonObject OVActionCanvasLabel::getSettings(int index) const { return m_data->settings(index); }

// Returns a copy of the key's own settings, so a change to the result does not reach the key until
// setThisSettings() gets it back. KeyWheel::stepIndex() works this way: it reads the object,
// replaces "Index" and hands the whole object over.
QJsonObject OVActionCanvasLabel::getThisSettings() const { return actionData.Settings; }

QJsonObject OVActionCanvasLabel::getThisSoftwareSettings() const { return actionData.SoftwareSettings; }

void OVActionCanvasLabel::setThisSettings(const QJsonObject &settings) { m_data->setOwnSettings(settings); }

void OVActionCanvasLabel::setSettings(const QJsonObject &settings) { m_data->setSettings(settings); }

void OVActionCanvasLabel::setThisSoftwareSettings(const QJsonObject &settings)
{
    // Takes the complete object: to change one entry, start from getThisSoftwareSettings() and
    // pass everything back.
    m_data->setSoftwareSettings(settings);
}

bool OVActionCanvasLabel::isInMultiAction() const { return m_data->hasItems(); }

// The short form passes noRedraw as false; use the form with two arguments to choose.
void OVActionCanvasLabel::setState(int state) { m_data->setState(state, false); }

void OVActionCanvasLabel::setState(int state, bool noRedraw) { m_data->setState(state, noRedraw); }

int OVActionCanvasLabel::getState(int index) const { return m_data->state(index); }

void OVActionCanvasLabel::setStates(const QJsonArray &states, int index) { m_data->setStates(states, index); }

QJsonArray OVActionCanvasLabel::getStates(int index) const { return m_data->states(index); }

QList<StatesData> OVActionCanvasLabel::StatesJsonArrayToStatesData(const QJsonArray &states)
{
    return KeyData::statesData(states);
}

void OVActionCanvasLabel::setTarget(int newTarget) { m_pluginPictures->setTarget(newTarget); }

int OVActionCanvasLabel::getTarget() const { return m_pluginPictures->target(); }

QString OVActionCanvasLabel::getActionUUID() const { return m_data->actionUUID(); }

QString OVActionCanvasLabel::getActionID() const { return m_data->actionID(); }

void OVActionCanvasLabel::setActionID(const QString &id) { m_data->setActionID(id); }

QString OVActionCanvasLabel::getContext() { return m_data->context(); }

QString OVActionCanvasLabel::getThisContext() const { return m_data->ownContext(); }

void OVActionCanvasLabel::setPropertyInspectorContext(const QString &context)
{
    // The old inspector is told to disappear while its context is still stored, since the next
    // line overwrites it. Going from "A" to "B" makes the call with "A" in place; going from an
    // empty context to "B" makes none. Setting the same context again also counts as a
    // disappearance.
    if (!getPropertyInspectorContext().isEmpty())
        propertyInspectorDidDisappear();
    m_placement->setPropertyInspectorContext(context);
}

QString OVActionCanvasLabel::getPropertyInspectorContext() const { return m_placement->propertyInspectorContext(); }

// A copy of the array, so callers such as KeyWheel can count and read items without changing the
// key. Changes go back through setMultiActionData() or the setters for one item.
QJsonArray OVActionCanvasLabel::getMultiActionData() const { return actionData.Actions; }

void OVActionCanvasLabel::setMultiActionData(const QJsonArray &items) { m_data->setItems(items); }

QJsonObject OVActionCanvasLabel::getMultiActionItemData(int index) const { return m_data->item(index); }

void OVActionCanvasLabel::setMultiActionItemData(const QJsonObject &item, int index) { m_data->setItem(item, index); }

QJsonObject OVActionCanvasLabel::getMultiActionItemSettingsData(int index) const
{
    // An item without "Settings", or with something other than an object there, gives an empty
    // object, so the caller cannot tell the two cases apart.
    return m_data->item(index).value("Settings").toObject();
}

void OVActionCanvasLabel::setMultiActionItemSettingsData(const QJsonObject &settings, int index)
{
    // Hands over the "Settings" field alone. A runner already at work goes by its copied snapshot,
    // so the change reaches it no sooner than a newly published one.
    m_data->setItemField("Settings", settings, index);
}

QJsonObject OVActionCanvasLabel::getMultiActionItemDelaysData(int index) const
{
    // The "Delay1" entry of this object is the wait in milliseconds that
    // MultiActionRunner::runItem() applies to an item, with 1 as its default when the entry is
    // absent.
    return m_data->item(index).value("MultiActionDelays").toObject();
}

void OVActionCanvasLabel::setMultiActionItemDelaysData(const QJsonObject &delays, int index)
{
    m_data->setItemField("MultiActionDelays", delays, index);
}

void OVActionCanvasLabel::pruneMultiActionTmpDisplayImages(const QJsonArray &items)
{
    m_pluginPictures->keepItemImagesOf(items);
}

void OVActionCanvasLabel::setTouchbarItemOrder(int order) { m_placement->setTouchbarItemOrder(order); }

bool OVActionCanvasLabel::isSupportGetWebIcon() const { return m_data->takesWebIcon(); }

void OVActionCanvasLabel::setKnobLabelisMask(bool mask) { m_pluginPictures->setKnobLabelIsMask(mask); }

// Typed getters of the built-in actions' Settings: the addressed action's, or the key's own where
// the getter says so. Absent or mistyped keys read as their defaults.

QString OVActionCanvasLabel::getWebActionUrl() const { return m_data->addressedString("path"); }
// Absent reads as true here, so settings without the entry open in the browser; "isSendingEnter"
// below defaults to false instead.
bool OVActionCanvasLabel::getWebActionIsOpenInBrowser() const { return m_data->addressedBool("openInBrowser", true); }
QString OVActionCanvasLabel::getOpenActionUrl() const { return m_data->addressedString("path"); }
QString OVActionCanvasLabel::getOpenActionArguments() const { return m_data->addressedString("appArguments"); }
QString OVActionCanvasLabel::getCloseActionUrl() const { return m_data->addressedString("path"); }
bool OVActionCanvasLabel::getTextActionIsSendingEnter() const { return m_data->addressedBool("isSendingEnter", false); }
bool OVActionCanvasLabel::getTextActionUseCopyAndPaste() const
{
    return m_data->addressedBool("useCopyAndPaste", true);
}

// The mouse getters from here to the destination coordinates return -1 when nothing is stored, so
// a caller can tell an unset value from the index or coordinate 0.
int OVActionCanvasLabel::getMouseEventActionEventIndex() const { return m_data->addressedInt("mouseEventIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionButtonIndex() const { return m_data->addressedInt("mouseButtonIndex", -1); }
int OVActionCanvasLabel::getMouseRadioButtonIndex() const { return m_data->addressedInt("mouseRadioButtonIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionXCoordinate() const { return m_data->addressedInt("xCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionYCoordinate() const { return m_data->addressedInt("yCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionDestXCoordinate() const
{
    return m_data->addressedInt("xCoordinateDest", -1);
}
int OVActionCanvasLabel::getMouseEventActionDestYCoordinate() const
{
    return m_data->addressedInt("yCoordinateDest", -1);
}
int OVActionCanvasLabel::getMouseEventActionAmountOfWheelMovement() const
{
    // The default is 0 and not -1: this is an amount, and an unset one means no movement, while -1
    // would be a movement.
    return m_data->addressedInt("amountOfWheelMovement", 0);
}
int OVActionCanvasLabel::getMouseEventActionOpenModifier() const { return m_data->addressedInt("openModifier", 0); }

// MultiActionRunner::run() cycles only when this value is exactly 1; anything else runs a single
// pass.
int OVActionCanvasLabel::getmultiactionCycleIndex() const { return m_data->ownInt("enablingCycle", 0); }
// The stored number as it stands: 0 comes back for an unset entry, while the runner raises
// anything below 1 to one pass.
int OVActionCanvasLabel::getmultiactionCycleNumberIndex() const { return m_data->ownInt("cycleNumber", 0); }
// In milliseconds and unadjusted: the runner replaces a value below 1 by 100, so 0 here does not
// mean cycling without a pause.
int OVActionCanvasLabel::getmultiactionCycleDelayIndex() const { return m_data->ownInt("cycleDelay", 0); }
// The routine multi-action's cycle mode: "cycleMode" of the key's own settings, 0 when unset.
int OVActionCanvasLabel::getmultiactionCycleModeIndex() const { return m_data->ownInt("cycleMode", 0); }
// The entry KeyWheel::stepIndex() writes after each slide, wrapped to 0 up to the number of items
// less one. Removing items does not adjust it here.
int OVActionCanvasLabel::getKnobOperatingGroupActionIndex() const { return m_data->ownInt("Index", 0); }
QString OVActionCanvasLabel::getYouTubeChatMessage() const { return m_data->addressedString("chatmessage"); }
QString OVActionCanvasLabel::getSoundboardActionFileUrl() const { return m_data->addressedString("path"); }

void OVActionCanvasLabel::setbackgroundColor(const QColor &colour) { m_data->setBackgroundColour(colour); }

QColor OVActionCanvasLabel::getbackgroundColor(int state) const { return m_data->backgroundColour(state); }

void OVActionCanvasLabel::setbackgroundTransparency(int percent) { m_data->setBackgroundTransparency(percent); }

int OVActionCanvasLabel::getbackgroundTransparency(int state) const { return m_data->backgroundTransparency(state); }

// Writing goes through the install part, though the getter below reads the text from the plugin
// pictures. Setting it there directly would go round whatever the install part does with it.
void OVActionCanvasLabel::setTmpDisplayString(const QString &text) { m_install->showDisplayString(text); }

QString OVActionCanvasLabel::getTmpDisplayString() const { return m_pluginPictures->displayString(); }

void OVActionCanvasLabel::setYouTubeViewersCounts(const QString &count) { m_install->showViewerCount(count); }

QByteArray OVActionCanvasLabel::getTmpDisplayImageData() const { return m_pluginPictures->displayImageData(); }

QByteArray OVActionCanvasLabel::getTmpBackgroundImage() const { return m_pluginPictures->backgroundImage(); }

void OVActionCanvasLabel::setTmpBackgroundImageRect(const QRect &rect)
{
    m_pluginPictures->setBackgroundImageRect(rect);
}

QRect OVActionCanvasLabel::getTmpBackgroundImageRect() const { return m_pluginPictures->backgroundImageRect(); }

// Given as an image but read back as bytes by the getter, as with the transparent background
// below; the motion graph image is an image both ways.
void OVActionCanvasLabel::setTmpTopPictureImage(const QImage &image) { m_pluginPictures->setTopPictureImage(image); }

QByteArray OVActionCanvasLabel::getTmpTopPictureImage() const { return m_pluginPictures->topPictureImage(); }

void OVActionCanvasLabel::setTmpTransparentBackgroundImage(const QImage &image)
{
    m_pluginPictures->setTransparentBackgroundImage(image);
}

QByteArray OVActionCanvasLabel::getTmpTransparentBackgroundImage() const
{
    return m_pluginPictures->transparentBackgroundImage();
}

void OVActionCanvasLabel::setTmpMotionGraphImage(const QImage &image) { m_pluginPictures->setMotionGraphImage(image); }

QImage OVActionCanvasLabel::getTmpMotionGraphImage() const { return m_pluginPictures->motionGraphImage(); }

void OVActionCanvasLabel::setPageGotoChecked(bool checked) { m_placement->setPageGotoChecked(checked); }

// An animated page-goto key encodes its frames with the number drawn in: they are encoded anew.
void OVActionCanvasLabel::clearPageGotoAtionImages()
{
    // Frames of other actions carry no page number and stay valid, so just this action drops them.
    if (actionData.UUID == QLatin1String("com.verrow.orvane.page.goto"))
        m_animation->dropEncodedFrames();
}

// Takes the stored page-number choice again, then redraws and sends the picture.
void OVActionCanvasLabel::updatePageGotoCheckedState()
{
    // The order matters: the new choice must be stored before the frames are dropped and the
    // picture is redrawn, or the number would be drawn by the old choice. Sending comes last so
    // that it follows the redraw.
    setPageGotoChecked(PageNumberPreference::isShownForCurrentDevice());
    clearPageGotoAtionImages();
    updateThisPixmap();
    sendThisPixmap();
}

// Set by the device view while the key shows a grey placeholder state: an action dropped on it
// replaces it without asking.
void OVActionCanvasLabel::setGreyPlaceholder(bool grey) { m_pointer->setGreyPlaceholder(grey); }

bool OVActionCanvasLabel::isGreyPlaceholder() const { return m_pointer->isGreyPlaceholder(); }

int OVActionCanvasLabel::getPageIndex() const { return m_data->pageIndex(); }

void OVActionCanvasLabel::setPageIndex(int index) { m_data->setPageIndex(index); }

QString OVActionCanvasLabel::getActionProfileUUID() const { return m_data->profileUUID(); }

void OVActionCanvasLabel::setActionProfileUUID(const QString &uuid) { m_data->setProfileUUID(uuid); }

int OVActionCanvasLabel::getTouchbarWidth() const { return m_data->touchbarWidth(); }

bool OVActionCanvasLabel::disableCaching() const { return actionData.DisableCaching; }

// The widget handlers a key keeps plain. Copy and paste combinations of the device picture's keys
// are left to the parent widgets; the slot keys of the action-trigger editor take their own.

void OVActionCanvasLabel::keyPressEvent(QKeyEvent *event)
{
    // As the menu's entries: an empty key copies nothing over the clipboard.
    const bool slotShortcut = getTriggerSlotIndex() != -1 && event->modifiers() == Qt::ControlModifier;
    // The modifiers have to equal Ctrl exactly, so Ctrl+Shift+C does not copy. On a key with slot
    // index 0 Ctrl+V pastes; with index -1 the same keys go straight to the base class.
    if (slotShortcut && (event->key() == Qt::Key_C || event->key() == Qt::Key_V))
        event->key() == Qt::Key_C ? copyAction() : pasteAction();
    // Reached after a shortcut too: a handled copy or paste is still passed to QLabel, so the
    // event is not consumed here.
    QLabel::keyPressEvent(event);
}

void OVActionCanvasLabel::keyReleaseEvent(QKeyEvent *event) { QLabel::keyReleaseEvent(event); }

void OVActionCanvasLabel::enterEvent(QEnterEvent *event) { QLabel::enterEvent(event); }

void OVActionCanvasLabel::leaveEvent(QEvent *event) { QLabel::leaveEvent(event); }

// Putting an action on a key: forwarded to the key's adding part.

void OVActionCanvasLabel::AddAction(ActionData action) { m_adding->add(std::move(action)); }

bool OVActionCanvasLabel::AddActionFromJson(const QString &, const QString &, const QString &customImagePath,
                                            const QString &stateImagePath, int keyCode, bool showInspector)
{
    // The first two text arguments are unnamed and ignored; the two image paths, the key code and
    // the inspector choice are what reach the adding part.
    return m_adding->addHotkey(customImagePath, stateImagePath, keyCode, showInspector);
}

QJsonObject OVActionCanvasLabel::defaultHotkeyEntry(int keyCode)
{
    return BuiltInActionDefaults::defaultHotkeyEntry(keyCode);
}

// Copy records of keys and their paste: forwarded to the key's copy-and-paste part.

void OVActionCanvasLabel::MultiMyCopy(QList<QMimeData *> *list) { m_copyPaste->copyTo(list); }

bool OVActionCanvasLabel::MultiMyPaste(QMimeData *data, bool showInspector)
{
    return m_copyPaste->paste(data, showInspector);
}

// The clipboard of the action-trigger editor's slot keys: forwarded to the key's copy-and-paste part.

void OVActionCanvasLabel::myCopy() { m_copyPaste->copyToClipboard(); }

bool OVActionCanvasLabel::havePasteData() { return m_copyPaste->clipboardTaken(); }

void OVActionCanvasLabel::myPaste() { m_copyPaste->pasteClipboard(); }

// Emptying a key and its two questions: forwarded to the key's deleting part.

bool OVActionCanvasLabel::showQueryDeleteActionDialog() { return KeyDeleting::confirmDelete(); }

// Asked through a static function of KeyDeleting, so the answer depends on no particular key, and
// asking changes nothing on this one.
bool OVActionCanvasLabel::showQueryReplaceActionDialog() { return KeyDeleting::confirmReplace(); }

// An entry of a touch-strip or card list: it ignores delete requests.
void OVActionCanvasLabel::setIsListItem(bool listItem) { m_pointer->setListItem(listItem); }

bool OVActionCanvasLabel::isListItem() const { return m_pointer->isListItem(); }

// The slot that sigDeleteThisAction is connected to, so emitting that signal and calling this
// method have the same effect.
void OVActionCanvasLabel::requestDeleteAction() { m_deleting->request(); }

void OVActionCanvasLabel::requestDeleteActions(const QList<OVActionCanvasLabel *> &keys)
{
    KeyDeleting::requestMany(keys);
}

void OVActionCanvasLabel::deleteOwnedChildProfile(const ActionData &action)
{
    m_deleting->deleteOwnedChildProfile(action);
}

// Goes to remove() directly and not through request(); code that acts on a user's wish to delete
// should use requestDeleteAction() instead.
void OVActionCanvasLabel::deleteAction() { m_deleting->remove(); }

bool OVActionCanvasLabel::isSoundboardFile(const QString &path) { return MediaPlayer::isSoundFile(path); }

// The model view that owns the key (not owned); null for the keys of a device view.
void OVActionCanvasLabel::setManagementWidget(QWidget *widget) { m_placement->setManagementWidget(widget); }

// Moving goes to the move part, while press, double click and release go to the pointer part. The
// constructor gives the move part a reference to that same pointer part, so both work with one
// state of the mouse.
void OVActionCanvasLabel::mouseMoveEvent(QMouseEvent *event) { m_move->dragOut(event); }

void OVActionCanvasLabel::exchangeTmpDisplayData(OVActionCanvasLabel *a, OVActionCanvasLabel *b)
{
    // Works on the two keys it is given and not on the one it is called through.
    KeyMove::exchangeTmpDisplayData(a, b);
}

bool OVActionCanvasLabel::CheckCurrentMainProfileHasKeyBoardField() { return m_drop->showsKeyboardPage(); }

void OVActionCanvasLabel::dragEnterEvent(QDragEnterEvent *event) { m_drop->dragEnter(event); }

// Lets other code pass a drag event in, as event handlers are not normally called from outside; it
// takes the same path as the handler Qt calls.
void OVActionCanvasLabel::dragEnterEventPublic(QDragEnterEvent *event) { m_drop->dragEnter(event); }

// Unlike the drag above, a drop passed in from outside takes its own path, dropFromHost(), and not
// the drop() that dropEvent() uses. The two are not interchangeable.
void OVActionCanvasLabel::dropEventPublic(QDropEvent *event) { m_drop->dropFromHost(event); }

void OVActionCanvasLabel::dropEvent(QDropEvent *event) { m_drop->drop(event); }

void OVActionCanvasLabel::mousePressEvent(QMouseEvent *event) { m_pointer->mousePress(event); }

void OVActionCanvasLabel::mouseDoubleClickEvent(QMouseEvent *event) { m_pointer->mouseDoubleClick(event); }

void OVActionCanvasLabel::mouseReleaseEvent(QMouseEvent *event) { m_pointer->mouseRelease(event); }

// Copying runs through the menu part, and so does pasting below, so the slot shortcuts of
// keyPressEvent() behave like the menu's entries. A condition added to the menu part's methods
// holds for both.
void OVActionCanvasLabel::copyAction() { m_menu->copyAction(); }

void OVActionCanvasLabel::pasteAction() { m_menu->pasteAction(); }

// Fills a menu the caller made and keeps, whereas showMenu() leaves it all to the menu part.
void OVActionCanvasLabel::buildMenu(QMenu &menu) { m_menu->build(menu); }

void OVActionCanvasLabel::showMenu() { m_menu->show(); }
