#include "ovactioncanvaslabel.h"

#include "keyhotkeys.h"
#include "keyknob.h"
#include "keypress.h"
#include "keytriggerslots.h"
#include "keywheel.h"
#include "multiactionrunner.h"
#include "ovdevice.h"
#include "pagenumberpreference.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QMovie>
#include <QTemporaryFile>
#include <QTimer>
#include <QWriteLocker>

QString OVActionCanvasLabel::CurrentCopyDevice;
QImage OVActionCanvasLabel::warnImg;
QImage OVActionCanvasLabel::OKImg;

OVActionCanvasLabel::OVActionCanvasLabel(OVDevice *device, QWidget *parent)
    : QLabel(parent), device(device)
{
    m_hotkeys = std::make_unique<KeyHotkeys>(*this);
    m_knob = std::make_unique<KeyKnob>(*this, *m_hotkeys);
    m_press = std::make_unique<KeyPress>(*this, *m_hotkeys, *m_knob);
    m_wheel = std::make_unique<KeyWheel>(*this);
    m_triggerSlots = std::make_unique<KeyTriggerSlots>();
    pageGotoChecked = PageNumberPreference::isShownForCurrentDevice();
    if (warnImg.isNull())
        warnImg.load(QStringLiteral(":/images/568_1.png"));
    if (OKImg.isNull())
        OKImg.load(QStringLiteral(":/images/OK385_1.png"));

    setFocusPolicy(Qt::StrongFocus);
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
    setFrameShape(QFrame::Box);
    // The key paints its styled background with its face (ovactioncanvaslabelpaint.cpp).
    setAttribute(Qt::WA_NoSystemBackground);
    changeStyles(false);
    onClickStyles = false;

    resetActionData(false);

    connect(this, &OVActionCanvasLabel::sigDeleteThisAction, this, &OVActionCanvasLabel::requestDeleteAction);
    connect(this, &OVActionCanvasLabel::sigTryToStopMotionGraphMovie, this,
            &OVActionCanvasLabel::tryToStopMotionGraphMovie);
    connect(this, &OVActionCanvasLabel::sigTryToStartMotionGraphMovie, this,
            qOverload<>(&OVActionCanvasLabel::tryToStartMotionGraphMovie));

    pressedLookTimer = new QTimer(this);
    pressedLookTimer->setInterval(2);
    pressedLookTimer->setTimerType(Qt::PreciseTimer);
    pressedLookTimer->setSingleShot(true);
    connect(pressedLookTimer, &QTimer::timeout, this, &OVActionCanvasLabel::sendPressedLook);
    backgroundMotionMovie = new QMovie(this);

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
    backgroundMotionMovie->stop();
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
    if (carouselTimer) {
        carouselTimer->stop();
        delete carouselTimer;
        carouselTimer = nullptr;
    }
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

void OVActionCanvasLabel::changeToReleaseStyles()
{
    changeStyles(false);
    onClickStyles = false;
}

void OVActionCanvasLabel::changeToClickStyles()
{
    changeStyles(true);
    onClickStyles = true;
}

bool OVActionCanvasLabel::isOnClickStyles() const { return onClickStyles; }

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
