/*
 * Builds the fixed-width side panel that lists scenes, with a tool row and a device block whose
 * order depends on the edition string. Create, edit and save clicks leave directly as signals,
 * while a remove click first passes a check for protected scenes. Picking a device emits
 * sigUsbDeviceChanged and then redraws the model sketch. The code reads the current device from
 * Utilities each time, so a handler of that signal has to update it there for the sketch to
 * follow. sceneButtons ties each scene button to its profile, and currentClickedButton is the key
 * into it.
 */
#include "ovdeviceprofilemanagewidget.h"

#include "keyboardscenes.h"
#include "modelsketch.h"
#include "profilepaneltext.h"
#include "ovbaseselectbutton.h"
#include "ovcoreconfiguration.h"
#include "ovradiobutton.h"
#include "profilepanelprompts.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString pelkon = QStringLiteral("Orvane[Pelkon]");
constexpr int panelWidth = 200;

// The panel's sheet; the editions differ only in the base colour.
QString panelStyleSheet(const QString &edition)
{
    // An edition string other than these two gets the last colour. One arg() call fills every %1
    // in the sheet.
    const QString base = edition == QLatin1String("VENDROSK_DECK") ? QStringLiteral("#2C2D31")
                         : edition == QLatin1String("Cavrindo")    ? QStringLiteral("#2C0332")
                                                                   : QStringLiteral("#2D2D2D");
    return QStringLiteral(
               "QWidget, QScrollArea, #profileEditToolWidget, #deviceManageWidget { background-color: %1; border: none; }"
               "QScrollBar:vertical { max-width: 10px; min-height: 30px; background-color: %1; }"
               "QScrollBar::handle:vertical { background-color: rgb(80, 80, 80); border-radius: 3px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { background-color: rgb(80, 80, 80); }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background-color: %1; }"
               "#createProfileButton, #removeProfileButton, #editProfileButton { border: none; outline: none;"
               " color: rgb(170, 170, 170); font-size: 16px; }"
               "#createProfileButton:hover, #removeProfileButton:hover, #editProfileButton:hover { color: rgb(230, 230, 230); }"
               "#deviceTipsLabel { color: white; font-size: 16px; font-weight: bold; border: none; }"
               "#saveSettings { color: rgb(220, 220, 220); font-size: 16px; font-weight: bold;"
               " border: 1px solid rgb(122, 122, 122); }"
               "#saveSettings:hover { color: rgb(250, 250, 250); }")
        .arg(base);
}

QPushButton *toolButton(QWidget *parent, const QString &name, const QString &tip)
{
    auto *button = new QPushButton(parent);
    // The panel's sheet selects the buttons by this name, so a changed name here loses the colours
    // and font set there.
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setMinimumHeight(24);
    button->setMaximumHeight(32);
    button->setFixedWidth(24);
    return button;
}

}

OVDeviceProfileManageWidget::OVDeviceProfileManageWidget(QWidget *parent)
    : QWidget(parent)
    , m_prompts(std::make_unique<ProfilePanelPrompts>())
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    setStyleSheet(panelStyleSheet(edition));

    sceneListContainer = new QWidget(this);
    sceneListLayout = new QVBoxLayout(sceneListContainer);
    sceneListLayout->setContentsMargins(6, 0, 0, 0);
    sceneListLayout->setAlignment(Qt::AlignTop);
    sceneListLayout->setSpacing(0);
    // This sheet differs from both that applyListStyle can set, so the first call there takes
    // effect.
    sceneListContainer->setStyleSheet(QStringLiteral("QWidget {  background-color: #232323; border: none;  } "));
    sceneScrollArea = new QScrollArea(this);
    sceneScrollArea->setContextMenuPolicy(Qt::NoContextMenu);
    sceneScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sceneScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sceneScrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The container has its layout before it is handed over, as QScrollArea requires, and the
    // scroll area owns it from here on.
    sceneScrollArea->setWidget(sceneListContainer);
    sceneScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sceneScrollArea->setFrameShape(QFrame::NoFrame);
    sceneScrollArea->setWidgetResizable(true);

    profileEditToolWidget = new QWidget(this);
    profileEditToolWidget->setObjectName(QStringLiteral("profileEditToolWidget"));
    profileEditToolWidget->setFixedHeight(32);
    QPushButton *create = toolButton(profileEditToolWidget, QStringLiteral("createProfileButton"),
                                     ProfilePanelText::text(QStringLiteral("CreateScene"), QStringLiteral("创建场景")));
    QPushButton *remove = toolButton(profileEditToolWidget, QStringLiteral("removeProfileButton"),
                                     ProfilePanelText::text(QStringLiteral("RemoveSelectedScene"), QStringLiteral("删除所选场景")));
    QPushButton *edit = toolButton(profileEditToolWidget, QStringLiteral("editProfileButton"),
                                   ProfilePanelText::text(QStringLiteral("EditScene"), QStringLiteral("编辑场景")));
    create->setText(QStringLiteral("+"));
    remove->setText(QStringLiteral("−"));
    edit->setText(QStringLiteral("✎"));
    auto *tools = new QHBoxLayout(profileEditToolWidget);
    tools->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->addWidget(create);
    tools->addWidget(remove);
    tools->addStretch();
    tools->addWidget(edit);
    connect(create, &QPushButton::clicked, this, &OVDeviceProfileManageWidget::sigCreateProfile);
    // Goes through a slot, not straight to a signal as its neighbours do, so protected scenes can
    // be held back.
    connect(remove, &QPushButton::clicked, this, &OVDeviceProfileManageWidget::onClickRemoveProfile);
    connect(edit, &QPushButton::clicked, this, &OVDeviceProfileManageWidget::sigOpenEditProfileWidget);

    deviceManageWidget = new QWidget(this);
    deviceManageWidget->setObjectName(QStringLiteral("deviceManageWidget"));
    deviceTipsLabel = new QLabel(ProfilePanelText::text(QStringLiteral("Device"), QStringLiteral("设备")), deviceManageWidget);
    deviceTipsLabel->setObjectName(QStringLiteral("deviceTipsLabel"));
    deviceTipsLabel->setFixedHeight(32);
    deviceTipsLabel->setAlignment(Qt::AlignCenter);
    deviceSelectButton = new OVBaseSelectButton(deviceManageWidget);
    deviceSelectButton->setObjectName(QStringLiteral("deviceSelectButton"));
    deviceSelectButton->setToolTip(ProfilePanelText::text(QStringLiteral("SwitchDevice"), QStringLiteral("切换设备")));
    deviceSelectButton->setFixedHeight(32);
    fillDeviceSelector();
    // Connected only after filling, so an index signal raised while the selector is filled does
    // not reach onDeviceChanged.
    connect(deviceSelectButton, &OVBaseSelectButton::sigIndexChanged, this, &OVDeviceProfileManageWidget::onDeviceChanged);
    saveSettingsButton = new QPushButton(ProfilePanelText::text(QStringLiteral("Save"), QStringLiteral("保存")), deviceManageWidget);
    saveSettingsButton->setObjectName(QStringLiteral("saveSettings"));
    saveSettingsButton->setToolTip(ProfilePanelText::text(QStringLiteral("SaveToDevice"), QStringLiteral("保存当前配置到设备")));
    saveSettingsButton->setFixedHeight(32);
    saveSettingsButton->setVisible(Utilities::getCurrentDevice() == pelkon);
    connect(saveSettingsButton, &QPushButton::clicked, this, &OVDeviceProfileManageWidget::sigSaveSettings);
    // Created for every edition, because updateEquipmentModelImage sets a pixmap on it without a
    // null check; two editions keep it hidden and outside the layout.
    modelPictureLabel = new QLabel(deviceManageWidget);
    modelPictureLabel->setScaledContents(true);
    modelPictureLabel->setAlignment(Qt::AlignCenter);
    auto *deviceLayout = new QVBoxLayout(deviceManageWidget);
    deviceLayout->setContentsMargins(1, 1, 1, 1);
    deviceLayout->setSpacing(0);
    deviceLayout->addWidget(deviceTipsLabel);
    deviceLayout->addWidget(deviceSelectButton);
    deviceLayout->addWidget(saveSettingsButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // From top to bottom the order is device, tools, scenes for the first edition; device, scenes,
    // tools for the second; scenes, tools, device for the rest, where the sketch shows too. The
    // stretch factor 1 gives the scene list the spare height in each.
    if (edition == QLatin1String("VENDROSK_DECK")) {
        modelPictureLabel->hide();
        layout->addWidget(deviceManageWidget);
        layout->addWidget(profileEditToolWidget);
        layout->addWidget(sceneScrollArea, 1);
    } else if (edition == QLatin1String("Cavrindo")) {
        modelPictureLabel->hide();
        layout->addWidget(deviceManageWidget);
        layout->addWidget(sceneScrollArea, 1);
        layout->addWidget(profileEditToolWidget);
    } else {
        layout->addWidget(sceneScrollArea, 1);
        layout->addWidget(profileEditToolWidget);
        layout->addWidget(deviceManageWidget);
        deviceManageWidget->setFixedHeight(288);
        deviceLayout->addWidget(modelPictureLabel, 1);
    }
    setFixedWidth(panelWidth);
    // Set before updateEquipmentModelImage below, which uses the label's height as the drawing
    // height: 200 by 198 pixels here.
    modelPictureLabel->setFixedHeight(198);

    initProfileWidgetDisplay(Utilities::getCurrentDevice());
    updateEquipmentModelImage(Utilities::getCurrentDevice());
}

// Defaulted where profilepanelprompts.h is included: destroying m_prompts needs the complete type.
OVDeviceProfileManageWidget::~OVDeviceProfileManageWidget() = default;

void OVDeviceProfileManageWidget::setPrompts(std::unique_ptr<ProfilePanelPrompts> prompts)
{
    // The former object is destroyed by this assignment, so a raw pointer to it taken earlier must
    // not be used afterwards.
    m_prompts = std::move(prompts);
}

void OVDeviceProfileManageWidget::setCallbackFunc(std::function<bool()> callback)
{
    // The parameter hides the member and is left unspecified by the move, so the loop has to read
    // this->callback. Only buttons already in sceneButtons are reached.
    this->callback = std::move(callback);
    for (auto it = sceneButtons.cbegin(); it != sceneButtons.cend(); ++it) {
        if (it.key())
            it.key()->setCallbackFunc(this->callback);
    }
}

void OVDeviceProfileManageWidget::fillDeviceSelector()
{
    const QList<QStringList> remembered = OVCoreConfiguration::getDisplayDeviceList();
    // The first list holds names, the second their serials at the same index; value() gives an
    // empty list when one is absent.
    QStringList names = remembered.value(0);
    QStringList serials = remembered.value(1);
    // Drops each remembered entry whose model already has a serial number in Utilities. Going
    // backwards keeps the unvisited indexes right, and both lists must shrink together: with names
    // A, B, C and serials 1, 2, 3, dropping B leaves A, C and 1, 3. The serial list may be
    // shorter, hence the size check.
    for (int i = names.size() - 1; i >= 0; --i) {
        const QString model = OVCoreConfiguration::getDeviceByDeviceInfoName(names.at(i));
        if (!model.isEmpty() && !Utilities::getDeviceSerialNumber(model).isEmpty()) {
            names.removeAt(i);
            if (i < serials.size())
                serials.removeAt(i);
        }
    }
    deviceSelectButton->setItems(names, serials);
    for (int i = 0; i < names.size(); ++i) {
        const QString serial = serials.value(i);
        const QString model = OVCoreConfiguration::getDeviceByBaseName(names.at(i), serial);
        deviceSelectButton->setItemDisplayText(names.at(i), serial,
                                               Utilities::getDeviceDisplayName(model, serial, names.at(i)));
    }
    QString selected = OVCoreConfiguration::getDeviceInfoName(Utilities::getCurrentDevice());
    const QString serial = Utilities::getCurrentSerialNumber();
    // Without a name for the current device the supported default is shown, with an empty serial.
    if (selected.isEmpty()) {
        deviceSelectButton->setDefaultItem(OVCoreConfiguration::getSupportedDefaultDevice(), QString());
        return;
    }
    // The name ends in the last four characters of the serial, so "AB123456" adds "_3456"; a
    // shorter serial is added whole. The full serial goes along as the second argument.
    if (!serial.isEmpty())
        selected += QLatin1Char('_') + serial.right(4);
    deviceSelectButton->setDefaultItem(selected, serial);
}

void OVDeviceProfileManageWidget::onClickRemoveProfile()
{
    ProfileInformation profile;
    const QString model = Utilities::getCurrentDevice();
    // For this one model no button has to be selected: the signal then carries the profile as
    // constructed above. For the others a missing selection ends the click without a signal.
    if (model != ProfilePanelText::noSceneListModel) {
        if (!currentClickedButton)
            return;
        profile = sceneButtons.value(currentClickedButton);
    }
    // Built-in keyboard scenes stay, whatever their tag or name says.
    if (KeyboardScenes::isProtected(profile, model))
        return;
    emit sigRemoveProfile(profile);
}

void OVDeviceProfileManageWidget::onDeviceChanged(int index)
{
    if (index >= OVCoreConfiguration::getDisplayDeviceList().value(0).size())
        return;
    auto *selector = qobject_cast<OVBaseSelectButton *>(sender());
    // When this is called directly and not by a signal there is no sender: both strings are empty
    // and the signal is still emitted.
    const QString device = selector ? selector->getItem(index) : QString();
    const QString serial = selector ? selector->getHIddenItem(index) : QString();
    emit sigUsbDeviceChanged(device, serial);
    // Has to follow the emit: slots connected directly have run by then, so a device they switched
    // to is the one drawn.
    updateEquipmentModelImage(Utilities::getCurrentDevice());
}

void OVDeviceProfileManageWidget::updateEquipmentModelImage(const QString &deviceUUID)
{
    // No model photographs are shipped: the catalogue's key grid is drawn instead.
    modelPictureLabel->setPixmap(ModelSketch::draw(deviceUUID, QSize(panelWidth, modelPictureLabel->height())));
    saveSettingsButton->setVisible(deviceUUID == pelkon);
}

void OVDeviceProfileManageWidget::updateDeviceStyle(const QString &deviceUUID)
{
    setFixedWidth(panelWidth);
    applyListStyle(deviceUUID);
}

// Setting a container's style sheet polishes every button in it again: set only when it changes.
void OVDeviceProfileManageWidget::applyListStyle(const QString &deviceUUID)
{
    // Compared whole and case-sensitively, so a model "Sibrow" does not match "SibrowPro" and gets
    // the white text.
    static const QStringList grey{QStringLiteral("SibrowPro"),    QStringLiteral("SibrowProUS"),
                                  QStringLiteral("Wrenfall-X85 PRO"), QStringLiteral("SibrowProWUS"),
                                  QStringLiteral("SibrowProEU"),  QStringLiteral("PlaskirSibrowPro")};
    const QString style =
        grey.contains(deviceUUID)
            ? QStringLiteral("QWidget {  background-color: #232323; border: none;  }OVRadioButton  { color: rgb(150, "
                             "150, 150); border: none; } QLabel { color: rgb(150, 150, 150); border: none; }")
            : QStringLiteral("OVRadioButton { color: rgb(255, 255, 255); border: none; }QLabel { color: rgb(255, 255, "
                             "255); border: none; }");
    if (sceneListContainer->styleSheet() != style)
        sceneListContainer->setStyleSheet(style);
}

void OVDeviceProfileManageWidget::mousePressEvent(QMouseEvent *event)
{
    // A press takes keyboard focus to the panel, so a child widget that held it gets a focus-out
    // event.
    setFocus(Qt::OtherFocusReason);
    QWidget::mousePressEvent(event);
}

OVRadioButton *OVDeviceProfileManageWidget::getCurrentClickedButton() const
{
    // Can be null; onClickRemoveProfile tests for that before it looks the profile up.
    return currentClickedButton;
}

OVRadioButton *OVDeviceProfileManageWidget::getPreClickedButton() const
{
    return preClickedButton;
}
