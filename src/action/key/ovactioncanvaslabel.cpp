#include "ovactioncanvaslabel.h"

#include "keyadding.h"
#include "keyanimation.h"
#include "keybackgrounddoors.h"
#include "keybuiltinnames.h"
#include "keydata.h"
#include "keydrop.h"
#include "keycarousel.h"
#include "keycustomimages.h"
#include "keydevicecommands.h"
#include "keydeleting.h"
#include "keycarousel.h"
#include "keycopypaste.h"
#include "keyface.h"
#include "keyhotkeys.h"
#include "keyitemimages.h"
#include "keyinstall.h"
#include "keyknob.h"
#include "keymenu.h"
#include "keymove.h"
#include "keymultiaction.h"
#include "keylevelbar.h"
#include "keypicturechoice.h"
#include "keypicturecomposer.h"
#include "keypicturefit.h"
#include "keyplacement.h"
#include "keypluginevents.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "keypress.h"
#include "keypresseffect.h"
#include "keyrecord.h"
#include "keytitledrawing.h"
#include "keytitles.h"
#include "keystatepictures.h"
#include "keytriggerslots.h"
#include "keywheel.h"
#include "ovdevice.h"
#include "multiactionrunner.h"
#include "pagenumberpreference.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QTimer>

QString OVActionCanvasLabel::CurrentCopyDevice;

OVActionCanvasLabel::OVActionCanvasLabel(OVDevice *device, QWidget *parent)
    : QLabel(parent),
      m_data(std::make_unique<KeyData>(*this)),
      actionData(m_data->action),
      m_placement(std::make_unique<KeyPlacement>(device, *m_data)),
      m_pluginPictures(std::make_unique<KeyPluginPictures>()),
      m_pointer(std::make_unique<KeyPointer>(*this, *m_data))
{
    m_hotkeys = std::make_unique<KeyHotkeys>(*this, *m_data);
    m_knob = std::make_unique<KeyKnob>(*this, *m_hotkeys);
    m_press = std::make_unique<KeyPress>(*this, *m_hotkeys, *m_knob);
    m_wheel = std::make_unique<KeyWheel>(*this);
    m_triggerSlots = std::make_unique<KeyTriggerSlots>();
    m_animation = std::make_unique<KeyAnimation>(
        *this, [this] { return isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)); },
        [this] { return deviceView(); }, [this] { return m_placement->managementWidget(); });
    m_carousel = std::make_unique<KeyCarousel>(*this, [this] {
        return Utilities::getDeviceSize(getCurrentDeviceUUID(), getController(), size(), isListItem() ? 1 : 0);
    });
    m_pressEffect = std::make_unique<KeyPressEffect>(*this);
    m_record = std::make_unique<KeyRecord>(
        *this, KeyRecord::Hooks{[this] { return recordCap(); }, [this](int &frame) { return shownPicture(frame); },
                                [this] { return m_animation->cachedFramePayload(); },
                                [this](int frame, const QByteArray &payload) { m_animation->keepFramePayload(frame, payload); },
                                [this] {
                                    static const QMetaMethod imageSignal =
                                        QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData);
                                    return isSignalConnected(imageSignal);
                                },
                                [this](const QByteArray &base64) {
                                    emit sigSendImageData(actionData.ActionID, getLocation(), getColumn(), getRow(),
                                                          base64);
                                }});
    m_face = std::make_unique<KeyFace>(*this, [this](QPainter &painter) { drawFrame(&painter); });
    m_move = std::make_unique<KeyMove>(*this, *m_data, *m_placement, *m_pointer);
    m_drop = std::make_unique<KeyDrop>(*this, *m_data, *m_placement, *m_pointer, *m_carousel, *m_move);
    m_menu = std::make_unique<KeyMenu>(*this);
    m_deviceCommands = std::make_unique<KeyDeviceCommands>(
        *this, [this] { return isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)); });
    m_customImages = std::make_unique<KeyCustomImages>(*this, *m_data, *m_pressEffect);
    m_itemImages = std::make_unique<KeyItemImages>(*this, *m_data, *m_customImages);
    m_backgroundDoors = std::make_unique<KeyBackgroundDoors>(*this);
    m_multiAction = std::make_unique<KeyMultiAction>(*this, *m_data, *m_placement, *m_hotkeys, *m_carousel, *m_press);
    m_adding = std::make_unique<KeyAdding>(*this, *m_data, *m_placement);
    m_deleting = std::make_unique<KeyDeleting>(*this, *m_data, *m_placement);
    m_copyPaste = std::make_unique<KeyCopyPaste>(*this, *m_data, *m_adding, *m_deleting);
    m_titles = std::make_unique<KeyTitles>(*this, *m_data);
    m_titleDrawing = std::make_unique<KeyTitleDrawing>(*this, *m_data, *m_placement, *m_titles);
    m_pluginEvents = std::make_unique<KeyPluginEvents>(*this, *m_data, *m_placement, *m_titles);
    m_levelBar = std::make_unique<KeyLevelBar>(*this, *m_data);
    m_install = std::make_unique<KeyInstall>(*this, *m_data, *m_placement, *m_pluginPictures);
    m_pictureFit = std::make_unique<KeyPictureFit>(*this);
    m_builtinNames = std::make_unique<KeyBuiltinNames>(*this, *m_data, *m_pointer);
    m_statePictures = std::make_unique<KeyStatePictures>(*this, *m_data, *m_builtinNames, *m_pictureFit);
    m_pictureChoice = std::make_unique<KeyPictureChoice>(*this, *m_data, *m_builtinNames, *m_placement);
    m_composer = std::make_unique<KeyPictureComposer>(
        *this, KeyPictureComposer::Parts{*m_data, *m_record, *m_carousel, *m_face, *m_placement, *m_triggerSlots,
                                         *m_statePictures, *m_pictureFit});
    setPageGotoChecked(PageNumberPreference::isShownForCurrentDevice());

    setFocusPolicy(Qt::StrongFocus);
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
    setFrameShape(QFrame::Box);
    // The key paints its styled background with its face (keyface.cpp).
    setAttribute(Qt::WA_NoSystemBackground);
    changeStyles(false);

    resetActionData(false);

    connect(this, &OVActionCanvasLabel::sigDeleteThisAction, this, &OVActionCanvasLabel::requestDeleteAction);
    connect(this, &OVActionCanvasLabel::sigTryToStopMotionGraphMovie, this,
            &OVActionCanvasLabel::tryToStopMotionGraphMovie);
    connect(this, &OVActionCanvasLabel::sigTryToStartMotionGraphMovie, this,
            qOverload<>(&OVActionCanvasLabel::tryToStartMotionGraphMovie));

    connect(this, &OVActionCanvasLabel::sigWillAppear, this, &OVActionCanvasLabel::willAppear, Qt::QueuedConnection);
    connect(this, &OVActionCanvasLabel::sigExecPerformAction, this, &OVActionCanvasLabel::performAction,
            Qt::QueuedConnection);
    // Keys a long-press hotkey holds down are released when the program ends.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &OVActionCanvasLabel::releaseLatchedHotkey);
}

OVActionCanvasLabel::~OVActionCanvasLabel()
{
    // Stops, wakes and joins the runners before anything they hand work to goes away.
    m_multiAction->endRunners();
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
    m_placement->setController(kind);
    changeStyles(false);
}

QString OVActionCanvasLabel::getController() const { return m_placement->controller(); }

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
    m_placement->fileInformation() = information;
}
