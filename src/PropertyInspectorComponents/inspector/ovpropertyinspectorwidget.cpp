#include "ovpropertyinspectorwidget.h"

#include "actionringform.h"
#include "actiontipform.h"
#include "applistform.h"
#include "brightnessform.h"
#include "builtinactiontable.h"
#include "delayitemform.h"
#include "folderform.h"
#include "fontstylewidget.h"
#include "hotkeycapture.h"
#include "hotkeyform.h"
#include "hotkeyswitchform.h"
#include "inspectorresources.h"
#include "inspectortext.h"
#include "lightform.h"
#include "microphonerows.h"
#include "mouseform.h"
#include "multiactioncontrols.h"
#include "ovmultiactiondelaysconfigwidget.h"
#include "networkform.h"
#include "obsinspectorform.h"
#include "openfileform.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovcoreconfiguration.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovpluginmanager.h"
#include "pagegotoform.h"
#include "passwordform.h"
#include "pluginpageform.h"
#include "soundboardform.h"
#include "switchprofileform.h"
#include "textform.h"
#include "touchbarshortcutform.h"
#include "touchbarstyleform.h"
#include "devicedatasheet.h"
#include "utilities.h"
#include "websiteform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QLabel *tipLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// A grey key stands for an action its page cannot run; its state says so by picture or flag.
bool isGreyKey(OVActionCanvasLabel *key)
{
    const QJsonArray states = key->getStates(-2);
    const int index = key->getState(-2);
    if (index < 0 || index >= states.size())
        return false;
    const QJsonObject state = states.at(index).toObject();
    const QString image = state.value(QStringLiteral("Image")).toString();
    return image.isEmpty() ? state.value(QStringLiteral("isGrey")).toBool() : image.contains(QStringLiteral("_grey"));
}
}

OVPropertyInspectorWidget::OVPropertyInspectorWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OVPropertyInspectorWidget"));
    initInspectorResources();
    loadStyleSheets();

    m_boardLabel = new QLabel(this);
    m_boardLabel->setAlignment(Qt::AlignCenter);
    startBoardPicture();
    m_greyTip = tipLabel(InspectorText::text("GreyActionTips", " Double click to edit this action, or drag and dropanother action here to override it."), this);
    m_selectTip = tipLabel(InspectorText::text("SelectActionTips", "选择要配置其操作的按键。"), this);
    m_selectTip->setObjectName(QStringLiteral("selectActionTips"));
    m_addTip = tipLabel(InspectorText::text("AddActionTips", "从右侧拖一个操作，将其放入上方的空按键上。"), this);
    m_addTip->setObjectName(QStringLiteral("addActionTips"));
    m_greyTip->setObjectName(QStringLiteral("greyActionTips"));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("inspectorContent"));
    m_column = new QWidget(m_content);
    m_column->setFixedWidth(520);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);

    auto *separator = new QLabel(m_column);
    separator->setObjectName(QStringLiteral("lineLabel"));
    separator->setFixedSize(500, 1);
    separator->setFocusPolicy(Qt::NoFocus);
    column->addWidget(separator);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->addSpacing(5);
    m_preview = new OVActionPropertyInspectorLabel(m_column);
    m_preview->setFixedSize(76, 76);
    m_preview->setToolTip(InspectorText::text("ChangeActionIconToolTips", "鼠标右键点击可以更换图标"));
    m_preview->setOrvaneWidget(parent);
    previewColumn->addWidget(m_preview);
    m_previewCaption = new QLabel(m_column);
    m_previewCaption->setFixedWidth(76);
    m_previewCaption->setWordWrap(true);
    m_previewCaption->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_previewCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    QFont small = m_previewCaption->font();
    small.setPointSize(10);
    m_previewCaption->setFont(small);
    m_previewCaption->hide();
    previewColumn->addWidget(m_previewCaption);
    previewColumn->addStretch();
    body->addLayout(previewColumn);

    auto *forms = new QVBoxLayout;
    forms->setContentsMargins(0, 5, 0, 5);
    forms->setAlignment(Qt::AlignTop);
    buildTitleRow(forms);
    forms->addSpacing(5);
    m_noteLabel = new QLabel(m_column);
    m_noteLabel->setFont(QFont(QStringLiteral("Microsoft YaHei"), 12));
    m_noteLabel->setContentsMargins(10, 0, 0, 0);
    m_noteLabel->setWordWrap(true);
    m_noteLabel->hide();
    forms->addWidget(m_noteLabel);
    m_capture = new HotkeyCapture(this, this);
    addForm(new MultiActionControls(this, m_column), forms);
    addForm(new ActionTipForm(this, m_column), forms);
    m_switchProfile = new SwitchProfileForm(
        this,
        [this] {
            auto *scenes = qobject_cast<OVDeviceProfileManageWidget *>(m_deviceProfilePanel.data());
            return scenes ? scenes->getProfileInformationList() : QList<ProfileInformation>();
        },
        m_column);
    addForm(m_switchProfile, forms);
    addForm(new MicrophoneRows(this, m_column), forms);
    addForm(new BrightnessForm(this, m_column), forms);
    addForm(new WebsiteForm(this, m_comboBoxStyleSheet, m_column), forms);
    addForm(new HotkeyForm(this, m_capture, m_column), forms);
    auto *hotkeySwitch = new HotkeySwitchForm(this, m_capture, m_column);
    addForm(hotkeySwitch, forms);
    previewColumn->insertWidget(previewColumn->count() - 1, hotkeySwitch->stateSelector());
    connect(m_preview, &OVActionPropertyInspectorLabel::sigHotkeySwitchRadio, hotkeySwitch,
            &HotkeySwitchForm::onHotkeySwitchRadio);
    addForm(new OpenFileForm(this, m_column), forms);
    addForm(new TextForm(this, m_column), forms);
    addForm(new PasswordForm(this, m_column), forms);
    auto *soundboard = new SoundboardForm(this, m_column);
    connect(soundboard, &SoundboardForm::sigAdjustAudioPlayVolume, this, &OVPropertyInspectorWidget::sigAdjustAudioPlayVolume);
    addForm(soundboard, forms);
    addForm(new NetworkForm(this, m_column), forms);
    addForm(new DelayItemForm(this, m_column), forms);
    addForm(new MouseForm(this, m_column), forms);
    addForm(new TouchbarShortcutForm(this, m_column), forms);
    addForm(new PageGotoForm(this, m_column), forms);
    addForm(new AppListForm(this, m_column), forms);
    addForm(new FolderForm(this, m_column), forms);
    addForm(new ActionRingForm(this, m_column), forms);
    m_touchbarStyle = new TouchbarStyleForm(this, m_column);
    addForm(m_touchbarStyle, forms);
    m_obsForm = new OBSInspectorForm(this, m_column);
    addForm(m_obsForm, forms);
    // Last: it takes every type no native form handles.
    m_pluginPage = new PluginPageForm(this, m_column);
    addForm(m_pluginPage, forms);
    m_lightForm = new LightForm(m_column);
    m_lightForm->hide();
    forms->addWidget(m_lightForm);
    forms->addStretch();
    body->addLayout(forms, 1);
    column->addLayout(body, 1);

    auto *centred = new QHBoxLayout(m_content);
    centred->setContentsMargins(0, 5, 0, 0);
    centred->addStretch();
    centred->addWidget(m_column);
    centred->addStretch();

    auto *panel = new QHBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    for (QWidget *part : {static_cast<QWidget *>(m_boardLabel), static_cast<QWidget *>(m_greyTip),
                          static_cast<QWidget *>(m_selectTip), static_cast<QWidget *>(m_addTip), m_content})
        panel->addWidget(part);
    showSelectActionTipsWidget();
}

OVPropertyInspectorWidget::~OVPropertyInspectorWidget() = default;

void OVPropertyInspectorWidget::loadStyleSheets()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString sheet = edition == QLatin1String("VENDROSK_DECK") ? QStringLiteral(":/qss/PropertyInspectorWidget_VENDROSK_DECK.qss")
                          : edition == QLatin1String("Cavrindo")    ? QStringLiteral(":/qss/PropertyInspectorWidget_Cavrindo.qss")
                                                                   : QStringLiteral(":/qss/PropertyInspectorWidget.qss");
    setStyleSheet(InspectorText::sheet(sheet));
    m_comboBoxStyleSheet = InspectorText::sheet(QStringLiteral(":/qss/QComboBox.qss"));
}

void OVPropertyInspectorWidget::startBoardPicture()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString language = Utilities::getLanguageString(edition);
    QString picture;
    if (edition == QLatin1String("Verrow") || edition == QLatin1String("PlaskirWistel") || edition == QLatin1String("Zorbel-ONE"))
        picture = language == QLatin1String("zh_CN") ? QStringLiteral(":/images/GorvatBoard_cn.gif")
                                                      : QStringLiteral(":/images/GorvatBoard_en.gif");
    else if (edition == QLatin1String("TindrowCR"))
        picture = language == QLatin1String("ko") ? QStringLiteral(":/images/GorvatBoard_ko.gif")
                                                   : QStringLiteral(":/images/GorvatBoard_en.gif");
    else if (edition == QLatin1String("NIMBREL_TM_GRID"))
        picture = QStringLiteral(":/images/GorvatBoard_en.gif");
    m_boardMovie = new QMovie(picture, QByteArray(), this);
    m_boardLabel->setMovie(m_boardMovie);
    if (!picture.isEmpty())
        m_boardMovie->start();
}

void OVPropertyInspectorWidget::buildHeader(QVBoxLayout *column)
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 8);
    header->setSpacing(0);
    m_category = new QLabel(m_column);
    m_category->setObjectName(QStringLiteral("actionCategoryLabel"));
    m_category->setFixedHeight(24);
    m_actionName = new QLabel(m_column);
    m_actionName->setObjectName(QStringLiteral("actionNameLabel"));
    m_actionName->setFixedHeight(24);
    m_tutorialButton = new QPushButton(m_column);
    m_tutorialButton->setObjectName(QStringLiteral("TutorialButton"));
    m_tutorialButton->setFixedHeight(24);
    m_tutorialButton->setCursor(Qt::PointingHandCursor);
    m_tutorialButton->setIcon(QIcon(QStringLiteral(":/images/question_icon.png")));
    m_tutorialButton->setToolTip(InspectorText::text("FunctionTutorial", "Function Tutorial"));
    m_tutorialButton->hide();
    connect(m_tutorialButton, &QPushButton::clicked, this, [this] {
        if (!m_tutorialUrl.isEmpty())
            Utilities::openWebUrl(m_tutorialUrl);
    });
    m_deleteButton = new QPushButton(m_column);
    m_deleteButton->setObjectName(QStringLiteral("deleteActionButton"));
    m_deleteButton->setFixedHeight(24);
    m_deleteButton->setText(QStringLiteral("✕"));
    m_deleteButton->setToolTip(InspectorText::text("DeleteActionToolTips", "删除当前操作"));
    connect(m_deleteButton, &QPushButton::clicked, this, &OVPropertyInspectorWidget::deleteCurrentAction);
    header->addWidget(m_category);
    header->addWidget(m_actionName, 1);
    header->addWidget(m_tutorialButton);
    header->addSpacing(30);
    m_delays = new OVMultiActionDelaysConfigWidget(m_column);
    m_delays->setObjectName(QStringLiteral("multiActionDelays"));
    m_delays->hide();
    connect(m_delays, &OVMultiActionDelaysConfigWidget::sigDelaysChanged, this, &OVPropertyInspectorWidget::onMultiActionDelaysChanged);
    header->addWidget(m_delays);
    m_controlBarButton = new QPushButton(m_column);
    m_controlBarButton->setObjectName(QStringLiteral("controlBarButton"));
    m_controlBarButton->setFixedSize(24, 24);
    m_controlBarButton->setText(QStringLiteral("›"));
    m_controlBarButton->setToolTip(InspectorText::text("Touchbar", "Touchbar"));
    m_controlBarButton->hide();
    connect(m_controlBarButton, &QPushButton::clicked, this, [this] {
        m_controlBarButton->hide();
        showTouchbarSettingWidget(editedKey());
    });
    header->addWidget(m_controlBarButton);
    header->addWidget(m_deleteButton);
    column->addLayout(header);
}

void OVPropertyInspectorWidget::setOBSPropertyInspector(OBSPropertyInspector *inspector)
{
    m_obsForm->setInspector(inspector);
}

void OVPropertyInspectorWidget::addForm(InspectorForm *form, QVBoxLayout *forms)
{
    m_forms.append(form);
    forms->addWidget(form);
}

OVActionCanvasLabel *OVPropertyInspectorWidget::editedKey() const
{
    return m_preview->getActionCanvasLabel();
}

void OVPropertyInspectorWidget::showChangedPicture(OVActionCanvasLabel *key)
{
    key->updateThisPixmap();
    key->sendThisPixmap();
    if (inItemMode())
        m_preview->setMultiActionItemPixmap(QPixmap::fromImage(key->getMultiActionItemImage_DontSet(m_editedItemIndex)));
    else
        m_preview->setPixmap(key->pixmap());
}

void OVPropertyInspectorWidget::disableHook()
{
    m_capture->stop();
}

void OVPropertyInspectorWidget::initAllActionsConfigWidgetDisplay()
{
    disableHook();
    m_pluginPage->releasePropertyInspectorWebView();
    m_selectTip->hide();
    m_addTip->hide();
    m_category->clear();
    m_actionName->clear();
    m_noteLabel->hide();
    m_previewCaption->hide();
    for (InspectorForm *form : std::as_const(m_forms))
        form->hide();
    m_lightForm->hide();
    m_content->show();
}

void OVPropertyInspectorWidget::showSelectActionTipsWidget()
{
    disableHook();
    m_pluginPage->releasePropertyInspectorWebView();
    if (OVActionCanvasLabel *key = editedKey())
        key->setPropertyInspectorContext(QString());
    m_preview->setActionCanvasLabel(nullptr);
    if (m_preview->isOnClickStyles())
        m_preview->changeToReleaseStyles();
    m_titleStyle->hide();
    m_content->hide();
    m_addTip->hide();
    m_boardLabel->hide();
    m_greyTip->hide();
    m_selectTip->show();
}

void OVPropertyInspectorWidget::hideAllForBoardLabel()
{
    showSelectActionTipsWidget();
    m_selectTip->hide();
    m_boardLabel->show();
}

void OVPropertyInspectorWidget::showAddActionTipsWidget()
{
    disableHook();
    m_pluginPage->releasePropertyInspectorWebView();
    if (OVActionCanvasLabel *key = editedKey())
        key->setPropertyInspectorContext(QString());
    m_preview->setActionCanvasLabel(nullptr);
    m_titleStyle->hide();
    m_content->hide();
    m_selectTip->hide();
    m_boardLabel->hide();
    m_greyTip->hide();
    m_addTip->show();
}

void OVPropertyInspectorWidget::showActionPropertyInspectorWidget(OVActionCanvasLabel *sigSender)
{
    if (!sigSender)
        return;
    m_editedItemIndex = -1;
    sigSender->multiActionItemIndex = -1;
    m_pluginPage->releasePropertyInspectorWebView();
    if (isGreyKey(sigSender)) {
        if (OVActionCanvasLabel *key = editedKey())
            key->setPropertyInspectorContext(QString());
        m_preview->setActionCanvasLabel(nullptr);
        m_content->hide();
        m_selectTip->hide();
        m_addTip->hide();
        m_boardLabel->hide();
        m_greyTip->show();
        return;
    }
    m_greyTip->hide();
    m_boardLabel->hide();
    if (editedKey() != sigSender) {
        if (OVActionCanvasLabel *previous = editedKey())
            previous->setPropertyInspectorContext(QString());
        m_titleStyle->hide();
    }
    m_preview->setActionCanvasLabel(sigSender);
    m_titleStyleButton->show();
    setTutoralUrl(sigSender);
    initAllActionsConfigWidgetDisplay();
    fillHeader(sigSender);
    const QString uuid = sigSender->getActionUUID();
    // A plugin action whose plugin is gone shows only that it is a custom one; nothing is filled.
    if (!uuid.isEmpty() && !BuiltinActionTable::isBuiltin(uuid)
        && OVPluginManager::isPluginRemoved(sigSender->getCurrentDeviceUUID(), uuid)) {
        m_category->setText(InspectorText::text("Custom_", "自定义："));
        const QSignalBlocker quiet(m_titleEdit);
        m_titleEdit->clear();
        return;
    }
    if (sigSender->getActionUUID() == QLatin1String("com.verrow.orvane.profile.backtoparent")) {
        m_deleteButton->hide();
        m_tutorialButton->hide();
    }
    showFormFor(sigSender->getActionUUID(), sigSender);
}

void OVPropertyInspectorWidget::showFormFor(const QString &uuid, OVActionCanvasLabel *key)
{
    for (InspectorForm *form : std::as_const(m_forms)) {
        if (!form->handles(uuid))
            continue;
        form->fill(key);
        form->show();
        return;
    }
}

void OVPropertyInspectorWidget::fillHeader(OVActionCanvasLabel *key)
{
    const ActionData action = key->getActionData();
    QString category;
    if (OVPluginManager *plugins = OVPluginManager::instance())
        category = plugins->getActionCategory(action.UUID);
    if (TouchbarShortcutForm::isTouchbarAction(action.UUID))
        category = QStringLiteral("Touchbar");
    m_category->setText(category.isEmpty() ? QString() : category + QStringLiteral("："));
    // Keys of the strip family set their item's look through the control-bar button.
    m_controlBarButton->setVisible(DeviceDatasheet::getOriginType(key->getCurrentDeviceUUID()) == 14);
    m_actionName->setText(action.Name);
    m_preview->show();
    m_deleteButton->show();
    const QSignalBlocker quiet(m_titleEdit);
    m_titleEdit->setEnabled(key->userTitleEnabled());
    m_titleEdit->setPlainText(key->getTitle(-1, -2));
}

void OVPropertyInspectorWidget::setConnectedDevices(std::function<QList<QPointer<OVDevice>>()> connectedDevices)
{
    m_switchProfile->setConnectedDevices(std::move(connectedDevices));
}

void OVPropertyInspectorWidget::showTouchbarSettingWidget(OVActionCanvasLabel *key)
{
    if (!key)
        return;
    m_preview->setActionCanvasLabel(key);
    initAllActionsConfigWidgetDisplay();
    m_deleteButton->hide();
    m_tutorialButton->hide();
    m_controlBarButton->hide();
    m_touchbarStyle->fill(key);
    m_touchbarStyle->show();
}

void OVPropertyInspectorWidget::updatePropertyInspectorActionCanvasLabelPixmap(OVActionCanvasLabel *sigSender)
{
    if (sigSender && sigSender == editedKey())
        m_preview->setPixmap(sigSender->pixmap());
}

void OVPropertyInspectorWidget::showLightSettingWidget(OVLightKnoLabel *sigSender)
{
    m_preview->hide();
    m_tutorialButton->hide();
    m_deleteButton->hide();
    m_titleStyleButton->hide();
    m_lightForm->setLight(sigSender);
    if (!sigSender)
        return;
    if (OVActionCanvasLabel *key = editedKey())
        key->setPropertyInspectorContext(QString());
    m_preview->setActionCanvasLabel(nullptr);
    initAllActionsConfigWidgetDisplay();
    m_greyTip->hide();
    m_boardLabel->hide();
    m_lightForm->show();
}

void OVPropertyInspectorWidget::setTutoralUrl(OVActionCanvasLabel *key)
{
    if (!key)
        return;
    QJsonObject description;
    if (OVPluginManager *plugins = OVPluginManager::instance())
        description = plugins->findActionDataFromPluginByUUID(key->getActionUUID());
    const QString url = description.value(QStringLiteral("Tutorial")).toString();
    if (description.value(QStringLiteral("SupportTutorial")).toBool()) {
        // A plugin's address opens in the browser: web addresses only.
        const QString scheme = QUrl(url).scheme();
        if (!url.isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            m_tutorialUrl = url;
            return;
        }
    }
    m_tutorialButton->hide();
}

void OVPropertyInspectorWidget::deleteCurrentAction()
{
    if (OVActionCanvasLabel *key = editedKey())
        emit key->sigDeleteThisAction();
}

void OVPropertyInspectorWidget::mousePressEvent(QMouseEvent *event)
{
    m_preview->changeToReleaseStyles();
    activateWindow();
    setFocus();
    QWidget::mousePressEvent(event);
}
