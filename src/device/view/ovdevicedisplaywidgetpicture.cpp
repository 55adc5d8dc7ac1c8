#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "devicedatasheet.h"
#include "devicepicturebuilder.h"
#include "devicepicturefamily.h"
#include "devicewidgetfactory.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "ovreplacewidget.h"
#include "viewbackgroundsender.h"
#include "utilities.h"
#include "viewactionring.h"
#include "viewkeyboard.h"
#include "viewmodes.h"
#include "viewpages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// The model's picture: the family builder's keys and panels, then the tail every model shares.

namespace {
const QString virtualModel = QStringLiteral("VirtualOrvane");
constexpr int helpCheckIntervalMs = 5000;

bool isKeyboardFamily(const QString &model)
{
    return DevicePictureFamily::of(model, QString()) == DevicePictureFamily::SibrowKeyboard;
}
}

// Builds the model's picture once, right after construction: its keys, panels and page bar.
void OVDeviceDisplayWidget::initWidget(const QString &model, DisplayDirection direction)
{
    auto *mainRow = new QHBoxLayout;
    mainRow->setAlignment(Qt::AlignCenter);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(0);
    mainRow->addStretch();
    const DevicePictureFamily::Family family = DevicePictureFamily::of(model, m_modelIdentifier);
    qCInfo(lcDeviceView).noquote() << "The view of" << model << "is drawn as picture family" << int(family)
                                   << "for the device" << m_serialNumber;
    DevicePictureBuilder(this, model, mainRow, direction).build(family);
    mainRow->addStretch();
    m_modes->setPictureRow(mainRow);
    finishPicture(mainRow, model);
}

// The common tail of the picture: keys wired, page bar, page column as the view's layout.
void OVDeviceDisplayWidget::finishPicture(QLayout *mainRow, const QString &model)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        key->getThisSerialNumber() = m_serialNumber;
        connectPictureKey(key);
    }
    m_backgroundSender->publishKeys();

    OVPages *pageBar = m_pages->createPageBar(model);

    auto *pageColumn = new QVBoxLayout;
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setAlignment(Qt::AlignCenter);
    // The canvas sizes the view; the page bar's width does not hold it open.
    pageColumn->setSizeConstraint(QLayout::SetNoConstraint);
    pageColumn->addStretch();
    if (DevicePictureFamily::isGorvat(m_modelIdentifier)) {
        auto *skinPicture = new QLabel;
        skinPicture->setObjectName(QStringLiteral("SkinPicture"));
        skinPicture->setFixedSize(288, 352);
        skinPicture->setAlignment(Qt::AlignCenter);
        skinPicture->setScaledContents(true);
        const DeviceWidgetFactory::Context context{this, m_currentDevice, m_modelIdentifier, m_serialNumber};
        QWidget *skinPanel = DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::skinTransferPanel),
                                                         context, this);
        auto *pictureRow = new QHBoxLayout;
        pictureRow->addStretch();
        pictureRow->addWidget(skinPicture);
        pictureRow->addStretch();
        auto *panelRow = new QHBoxLayout;
        panelRow->setSpacing(10);
        panelRow->addStretch();
        panelRow->addWidget(skinPanel);
        panelRow->addStretch();
        pageColumn->addLayout(pictureRow);
        pageColumn->addLayout(panelRow);
        skinPicture->hide();
        skinPanel->hide();
        m_modes->setSkinArea(skinPicture, skinPanel);
    }

    // The device-help button: shown by the check timer while the device stays closed.
    auto *help = new QPushButton(LanguageUtilities::instance()->getTranslation(QStringLiteral("noUseDevice"),
                                                                               QStringLiteral("无法使用设备？")),
                                 this);
    help->setObjectName(QStringLiteral("DeviceHelpButton"));
    help->setFixedHeight(60);
    help->setFixedWidth(help->fontMetrics().horizontalAdvance(help->text()) + 40);
    help->setStyleSheet(QStringLiteral("QPushButton { background: #f5f7fa; color: #333333; border: 1px solid #e5e6eb; "
                                       "border-radius: 6px; font-size: 14px; }"));
    help->hide();
    m_helpButton = help;
    connect(help, &QPushButton::clicked, help, [this, help] {
        const QPair<quint32, quint32> vpid = DeviceDatasheet::getDeviceVpidByUUID(m_modelIdentifier);
        int usagePage = -1;
        int usage = -1;
        int reportId = 0;
        if (!Utilities::get_usagePage_usage_reportId(usagePage, usage, reportId, m_modelIdentifier)) {
            usagePage = -1;
            usage = -1;
            reportId = 0;
        }
        openDevice(qint32(vpid.first), qint32(vpid.second), m_serialNumber, usagePage, usage, quint8(reportId));
        if (m_currentDevice && !m_currentDevice->isHidDeviceOpen())
            showConnectionHelp();
        else
            help->hide();
    }, Qt::DirectConnection);
    m_helpCheckTimer = new QTimer(this);
    m_helpCheckTimer->setInterval(helpCheckIntervalMs);
    // A view driven by a test device has no USB device to help with.
    connect(m_helpCheckTimer, &QTimer::timeout, help, [this, help] {
        if (m_currentDevice && !m_currentDevice->isHidDeviceOpen() && m_modelIdentifier != virtualModel
            && !getCurrentTcpClient()) {
            help->show();
            help->raise();
        }
    }, Qt::DirectConnection);

    auto *sideButton = new QPushButton(this);
    sideButton->setObjectName(QStringLiteral("SideButton"));
    sideButton->setFixedSize(20, 92);
    sideButton->setIcon(QIcon(QStringLiteral(":/images/Fendra_btn1.png")));
    sideButton->setIconSize(QSize(20, 92));
    sideButton->hide();
    m_keyboard->setSideButton(sideButton);
    const DeviceWidgetFactory::Context context{this, m_currentDevice, m_modelIdentifier, m_serialNumber};
    QWidget *functionKeys =
        DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::functionKeyWindow), context, this);
    functionKeys->installEventFilter(this);
    functionKeys->hide();
    m_actionRing->setFunctionKeyWindow(functionKeys);
    // The "Pomdrel" keyboard's F-key row stands above its keys and opens the window under a key.
    if (OVReplaceWidget *window = getReplaceWidget(); window && m_modelIdentifier == QLatin1String("Pomdrel")) {
        auto *column = new QVBoxLayout;
        column->setSpacing(20);
        column->addWidget(window->genFButton(this), 0, Qt::AlignHCenter);
        column->addLayout(mainRow);
        mainRow = column;
    }

    if (isKeyboardFamily(model)) {
        // The side button stands at the right of the keyboard picture and widens or narrows it.
        auto *row = qobject_cast<QBoxLayout *>(mainRow);
        auto *keyboard = findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
        if (row && keyboard && row->indexOf(keyboard) >= 0)
            row->insertWidget(row->indexOf(keyboard) + 1, sideButton);
        sideButton->show();
        connect(sideButton, &QPushButton::clicked, this, &OVDeviceDisplayWidget::switchKeyboardPicture);
        if (auto *panel = findChild<QWidget *>(QStringLiteral("SibrowKeyPanel")))
            panel->show();
        if (auto *hint = findChild<QLabel *>(QStringLiteral("SibrowHint")))
            hint->hide();
        auto *pageRow = new QHBoxLayout;
        pageRow->setContentsMargins(200, 0, 0, 0);
        pageRow->addWidget(pageBar);
        pageColumn->addLayout(mainRow);
        pageColumn->addStretch();
        pageColumn->addLayout(pageRow);
    } else {
        pageColumn->addLayout(mainRow);
        pageColumn->addStretch();
        pageColumn->addWidget(pageBar);
    }
    setLayout(pageColumn);

    if (DevicePictureFamily::isGorvat(m_modelIdentifier)) {
        changeDisplayMode(m_modes->storedDisplayMode(), 0);
        instructModeAfterConnected(-1);
    }
}

// The connected device needs no help button.
void OVDeviceDisplayWidget::hideConnectionHelp()
{
    if (m_helpButton)
        m_helpButton->hide();
}

// The connection troubleshooting wizard, when its subsystem registered one.
void OVDeviceDisplayWidget::showConnectionHelp()
{
    const QString kind = QString::fromLatin1(DeviceWidgetFactory::connectionHelpWizard);
    if (!DeviceWidgetFactory::hasMaker(kind)) {
        qCWarning(lcDeviceView) << "The device" << m_modelIdentifier << m_serialNumber << "could not be opened; no help wizard to show";
        return;
    }
    const DeviceWidgetFactory::Context context{this, m_currentDevice, m_modelIdentifier, m_serialNumber};
    DeviceWidgetFactory::create(kind, context, nullptr)->show();
}

// The key recipe: one key at a location, fixed size and kind, filtered by the view, in the key list.
OVActionCanvasLabel *OVDeviceDisplayWidget::createPictureKey(QWidget *parent, int location, const QSize &size,
                                                             const QString &kind)
{
    auto *key = new OVActionCanvasLabel(m_currentDevice, parent);
    key->setLocation(location);
    key->resetActionData(false);
    key->setFixedSize(size);
    key->setController(kind);
    key->installEventFilter(this);
    m_keys.append(key);
    return key;
}

// Connects a key's folder and page signals to the view (each once).
void OVDeviceDisplayWidget::connectPictureKey(OVActionCanvasLabel *key)
{
    if (!key || key->property("pageKeyWired").toBool())
        return;
    key->setProperty("pageKeyWired", true);
    connect(key, &OVActionCanvasLabel::doubleClickedFolderAction, this, &OVDeviceDisplayWidget::displayChildWidget);
    connect(key, &OVActionCanvasLabel::doubleClickedReturnAction, this, &OVDeviceDisplayWidget::displayParentWidget);
    connect(key, &OVActionCanvasLabel::sigPreviousPage, this, &OVDeviceDisplayWidget::gotoPreviousPage);
    connect(key, &OVActionCanvasLabel::sigNextPage, this, &OVDeviceDisplayWidget::gotoNextPage);
    connect(key, &OVActionCanvasLabel::sigGotoPage, this, &OVDeviceDisplayWidget::gotoPage);
    connect(key, &OVActionCanvasLabel::sigGotoFirstPage, key, [this](const QString &) { gotoPage(1); },
            Qt::DirectConnection);
}

// Keys a hosted view made for itself join the key list.
void OVDeviceDisplayWidget::appendPictureKey(OVActionCanvasLabel *key)
{
    if (key && !m_keys.contains(key))
        m_keys.append(key);
}

OVDeviceDisplayWidget::DisplayDirection OVDeviceDisplayWidget::getDisplayDirection() const { return m_displayDirection; }
void OVDeviceDisplayWidget::setDisplayDirection(DisplayDirection direction) { m_displayDirection = direction; }
QColor OVDeviceDisplayWidget::getKnobBackgroundColor() const { return m_knobBackgroundColor; }
QList<OVLightKnoLabel *> OVDeviceDisplayWidget::getLightKnobLabels() const { return m_lightKnobs; }
void OVDeviceDisplayWidget::appendLightKnobLabel(OVLightKnoLabel *knob) { m_lightKnobs.append(knob); }

void OVDeviceDisplayWidget::showEvent(QShowEvent *event)
{
    if (m_helpCheckTimer)
        m_helpCheckTimer->start(helpCheckIntervalMs);
    if (m_helpButton)
        m_helpButton->hide();
    QWidget::showEvent(event);
}

void OVDeviceDisplayWidget::hideEvent(QHideEvent *event)
{
    // A view shown again starts from its keys' own state.
    restoreKeyControllers();
    if (m_helpCheckTimer)
        m_helpCheckTimer->stop();
    if (m_helpButton)
        m_helpButton->hide();
    QWidget::hideEvent(event);
}

// Every key takes back its own controller kind, and an action trigger no running item.
void OVDeviceDisplayWidget::restoreKeyControllers()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (!key->getSrcController().isEmpty())
            key->setController(key->getSrcController());
        if (key->getThisActionUUID() == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger"))
            key->multiActionItemIndex = -1;
    }
}

void OVDeviceDisplayWidget::sendStripPicture(const QImage &picture) { m_backgroundSender->sendStripPicture(picture); }
