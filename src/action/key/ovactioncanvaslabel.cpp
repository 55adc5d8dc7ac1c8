#include "ovactioncanvaslabel.h"

#include "keyanimation.h"
#include "keydata.h"
#include "keycanvaspicture.h"
#include "keycarousel.h"
#include "keyface.h"
#include "keyhotkeys.h"
#include "keyknob.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "keypluginevents.h"
#include "keypress.h"
#include "keypresseffect.h"
#include "keyrecord.h"
#include "keytextentry.h"
#include "keytriggerslots.h"
#include "keywheel.h"
#include "multiactionrunner.h"
#include "ovdevice.h"
#include "pagenumberpreference.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaMethod>
#include <QMovie>
#include <QTimer>

QString OVActionCanvasLabel::CurrentCopyDevice;

OVActionCanvasLabel::OVActionCanvasLabel(OVDevice *device, QWidget *parent)
    : QLabel(parent),
      m_data(std::make_unique<KeyData>()),
      actionData(m_data->action),
      m_placement(std::make_unique<KeyPlacement>(device)),
      m_pluginPictures(std::make_unique<KeyPluginPictures>()),
      m_pointer(std::make_unique<KeyPointer>())
{
    m_hotkeys = std::make_unique<KeyHotkeys>(*this);
    m_text = std::make_unique<KeyTextEntry>(*this, *m_data);
    m_events = std::make_unique<KeyPluginEvents>(*this, *m_data);
    m_knob = std::make_unique<KeyKnob>(*this, *m_hotkeys, *m_events);
    m_press = std::make_unique<KeyPress>(*this, *m_data, *m_hotkeys, *m_knob, *m_text, *m_events);
    m_wheel = std::make_unique<KeyWheel>(*this, *m_data, *m_placement);
    m_triggerSlots = std::make_unique<KeyTriggerSlots>();
    m_animation = std::make_unique<KeyAnimation>(
        *this, [this] { return isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)); },
        [this] { return deviceView(); }, [this] { return m_placement->managementWidget(); });
    m_carousel = std::make_unique<KeyCarousel>(*this, [this] {
        return Utilities::getDeviceSize(getCurrentDeviceUUID(), getController(), size(), isListItem() ? 1 : 0);
    });
    m_pressEffect = std::make_unique<KeyPressEffect>(*this);
    m_record = std::make_unique<KeyRecord>(
        *this, *m_data, *m_placement, *m_animation,
        KeyRecord::Hooks{[this] {
                             static const QMetaMethod imageSignal =
                                 QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData);
                             return isSignalConnected(imageSignal);
                         },
                         [this](const QByteArray &base64) {
                             emit sigSendImageData(actionData.ActionID, getLocation(), getColumn(), getRow(), base64);
                         }});
    m_canvasPicture = std::make_unique<KeyCanvasPicture>(*this, *m_data);
    m_face = std::make_unique<KeyFace>(*this, [this](QPainter &painter) { drawFrame(&painter); });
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
    multiActionRunner.reset();
    releaseLatchedHotkey();
    m_pressEffect->stop();
    tryToStopMotionGraphMovie();
}

void OVActionCanvasLabel::resetActionData(bool)
{
    const bool button = getController() == QLatin1String("btn");
    m_pluginPictures->clearPluginPictures(button);
    if (button)
        return;
    releaseLatchedHotkey();
    stopHoldRepeat();
    multiActionItemIndex = -1;
    m_placement->setPropertyInspectorContext(QString());
    setTarget(0);

    m_placement->placeByLocation(getCurrentDeviceUUID());
    actionData = ActionData();
    actionData.coordinates = QString("%1,%2").arg(getColumn()).arg(getRow());
    if (!profileStorageCoordinates().isEmpty())
        actionData.coordinates = profileStorageCoordinates();

    m_pluginPictures->setDisplayString(QString());
    tryToStartMotionGraphMovie();

    actionData.States = QJsonArray{QJsonObject{
        {"Image", ""},
        {"MultiActionImage", ""},
        {"Name", ""},
        {"Title", ""},
        {"ShowTitle", true},
        {"TitleColor", "#ffffff"},
        {"TitleAlignment", "bottom"},
        {"FontFamily", Utilities::getSoftwareDefaultFontFamily()},
        {"FontStyle", "Regular"},
        {"FontSize", 8},
        {"FontUnderline", false},
    }};
    setPluginFilePath(QString());
    setFileInformation(FileInformation());
    if (!pixmap().isNull())
        setPixmap(QPixmap());
    m_carousel->releaseTimer();
}

void OVActionCanvasLabel::generateGreyPicture(const QString &relativePath)
{
    if (getPluginFilePath().isEmpty())
        return;
    const QString root = QDir::cleanPath(getPluginFilePath());
    const QString source = QDir::cleanPath(root + "/" + relativePath);
    QString greyName = relativePath;
    if (relativePath.count('.') == 1)
        greyName.insert(relativePath.indexOf('.'), "_grey");
    else
        greyName.append("_grey.png");
    const QString target = QDir::cleanPath(root + "/" + greyName);
    // Manifest paths name files of the plugin's own folder only.
    if (!source.startsWith(root + "/") || !target.startsWith(root + "/"))
        return;

    QImage image;
    if (greyName.endsWith(".gif")) {
        QMovie movie(source);
        if (movie.jumpToFrame(0))
            image = movie.currentImage();
        if (!image.isNull())
            image.convertToFormat(QImage::Format_Grayscale8).save(target, "PNG");
        return;
    }
    if (image.load(source))
        image.convertToFormat(QImage::Format_Grayscale8).save(target);
}

void OVActionCanvasLabel::changeToReleaseStyles() { m_face->changeToReleaseStyles(); }

void OVActionCanvasLabel::changeToClickStyles() { m_face->changeToClickStyles(); }

bool OVActionCanvasLabel::isOnClickStyles() const { return m_face->isOnClickStyles(); }

OVDevice *OVActionCanvasLabel::getCurrentDevice() const { return m_placement->device(); }

void OVActionCanvasLabel::setCurrentDevice(OVDevice *newDevice) { m_placement->setDevice(newDevice); }

QString OVActionCanvasLabel::getSerialNumber() const
{
    return getCurrentDevice() ? getCurrentDevice()->getSerialNumber() : QString();
}

QString OVActionCanvasLabel::getCurrentDeviceUUID() const
{
    return getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString();
}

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
    if (!coordinates.isEmpty())
        actionData.coordinates = coordinates;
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
