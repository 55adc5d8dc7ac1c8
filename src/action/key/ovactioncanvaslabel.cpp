#include "ovactioncanvaslabel.h"

#include "keyanimation.h"
#include "keycarousel.h"
#include "keyface.h"
#include "keyhotkeys.h"
#include "keyknob.h"
#include "keypress.h"
#include "keypresseffect.h"
#include "keyrecord.h"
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
#include <QWriteLocker>

QString OVActionCanvasLabel::CurrentCopyDevice;

OVActionCanvasLabel::OVActionCanvasLabel(OVDevice *device, QWidget *parent)
    : QLabel(parent), device(device)
{
    m_hotkeys = std::make_unique<KeyHotkeys>(*this);
    m_knob = std::make_unique<KeyKnob>(*this, *m_hotkeys);
    m_press = std::make_unique<KeyPress>(*this, *m_hotkeys, *m_knob);
    m_wheel = std::make_unique<KeyWheel>(*this);
    m_triggerSlots = std::make_unique<KeyTriggerSlots>();
    m_animation = std::make_unique<KeyAnimation>(
        *this, [this] { return isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)); },
        [this] { return deviceView(); }, [this] { return managementWidget.data(); });
    m_carousel = std::make_unique<KeyCarousel>(*this, [this] {
        return Utilities::getDeviceSize(getCurrentDeviceUUID(), controller, size(), isListItem ? 1 : 0);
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
                                    emit sigSendImageData(actionData.ActionID, location, column, row, base64);
                                }});
    m_face = std::make_unique<KeyFace>(*this, [this](QPainter &painter) { drawFrame(&painter); });
    pageGotoChecked = PageNumberPreference::isShownForCurrentDevice();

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
    {
        QWriteLocker locker(&tmpDisplayLock);
        multiActionTmpDisplayImageData.clear();
        if (controller == QLatin1String("btn"))
            return;
        tmpDisplayImageData.clear();
    }
    releaseLatchedHotkey();
    stopHoldRepeat();
    multiActionItemIndex = -1;
    propertyInspectorContext.clear();
    target = 0;

    const QPoint place = Utilities::getCoordinatesByLocation(getCurrentDeviceUUID(), location);
    column = place.x();
    row = place.y();
    actionData = ActionData();
    actionData.coordinates = QString("%1,%2").arg(column).arg(row);
    if (!storageCoordinates.isEmpty())
        actionData.coordinates = storageCoordinates;

    tmpDisplayString.clear();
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
    pluginFilePath.clear();
    fileInformation = FileInformation();
    if (!pixmap().isNull())
        setPixmap(QPixmap());
    m_carousel->releaseTimer();
}

void OVActionCanvasLabel::generateGreyPicture(const QString &relativePath)
{
    if (pluginFilePath.isEmpty())
        return;
    const QString root = QDir::cleanPath(pluginFilePath);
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

OVDevice *OVActionCanvasLabel::getCurrentDevice() const { return device.data(); }

void OVActionCanvasLabel::setCurrentDevice(OVDevice *newDevice) { device = newDevice; }

QString OVActionCanvasLabel::getSerialNumber() const { return device ? device->getSerialNumber() : QString(); }

QString OVActionCanvasLabel::getCurrentDeviceUUID() const
{
    return device ? device->getCurrentDeviceUUID() : QString();
}

QString &OVActionCanvasLabel::getThisSerialNumber() { return thisSerialNumber; }

void OVActionCanvasLabel::setCurrentProfileName(const QString &name) { currentProfileName = name; }

QString OVActionCanvasLabel::getCurrentProfileName() const { return currentProfileName; }

void OVActionCanvasLabel::setCurrentProfilePath(const QString &path) { currentProfilePath = path; }

QString OVActionCanvasLabel::getCurrentProfilePath() const { return currentProfilePath; }

void OVActionCanvasLabel::setCurrentMainProfileName(const QString &name) { currentMainProfileName = name; }

QString OVActionCanvasLabel::getCurrentMainProfileName() const { return currentMainProfileName; }

void OVActionCanvasLabel::setCurrentMainProfilePath(const QString &path) { currentMainProfilePath = path; }

QString OVActionCanvasLabel::getCurrentMainProfilePath() const { return currentMainProfilePath; }

void OVActionCanvasLabel::setController(const QString &kind)
{
    controller = kind;
    changeStyles(false);
}

QString OVActionCanvasLabel::getController() const { return controller; }

void OVActionCanvasLabel::setSrcController(const QString &kind) { srcController = kind; }

QString OVActionCanvasLabel::getSrcController() const { return srcController; }

void OVActionCanvasLabel::setLocation(int newLocation) { location = newLocation; }

int OVActionCanvasLabel::getLocation() const { return location; }

void OVActionCanvasLabel::setColumn(int newColumn) { column = newColumn; }

int OVActionCanvasLabel::getColumn() const { return column; }

void OVActionCanvasLabel::setRow(int newRow) { row = newRow; }

int OVActionCanvasLabel::getRow() const { return row; }

void OVActionCanvasLabel::setProfileStorageCoordinates(const QString &coordinates)
{
    storageCoordinates = coordinates;
    if (!coordinates.isEmpty())
        actionData.coordinates = coordinates;
}

QString OVActionCanvasLabel::profileStorageCoordinates() const { return storageCoordinates; }

bool OVActionCanvasLabel::haveAction() const { return !actionData.UUID.isEmpty(); }

void OVActionCanvasLabel::setSendImageState(SendImageState state) { sendImageState = state; }

OVActionCanvasLabel::SendImageState OVActionCanvasLabel::getActionSendImageState() const { return sendImageState; }

void OVActionCanvasLabel::setPluginFilePath(const QString &path) { pluginFilePath = path; }

QString OVActionCanvasLabel::getPluginFilePath() const { return pluginFilePath; }

void OVActionCanvasLabel::setFileInformation(const FileInformation &information) { fileInformation = information; }
