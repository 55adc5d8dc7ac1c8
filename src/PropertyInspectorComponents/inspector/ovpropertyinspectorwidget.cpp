#include "ovpropertyinspectorwidget.h"

#include "dialoglook.h"
#include "actionringform.h"
#include "actiontipform.h"
#include "applistform.h"
#include "brightnessform.h"
#include "builtinactiontable.h"
#include "delayitemform.h"
#include "devicedatasheet.h"
#include "editedsettingsrecord.h"
#include "folderform.h"
#include "fontstylewidget.h"
#include "hotkeycapture.h"
#include "hotkeychecker.h"
#include "hotkeyform.h"
#include "hotkeyswitchform.h"
#include "inspectorlog.h"
#include "inspectorresources.h"
#include "inspectortext.h"
#include "keymodelgroups.h"
#include "languageutilities.h"
#include "lightform.h"
#include "microphonerows.h"
#include "mouseform.h"
#include "multiactioncontrols.h"
#include "networkform.h"
#include "obsinspectorform.h"
#include "openfileform.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovcoreconfiguration.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovmultiactiondelaysconfigwidget.h"
#include "ovpluginmanager.h"
#include "pagegotoform.h"
#include "passwordform.h"
#include "pluginpageform.h"
#include "soundboardform.h"
#include "switchprofileform.h"
#include "textform.h"
#include "touchbarshortcutform.h"
#include "touchbarstyleform.h"
#include "utilities.h"
#include "videoliveform.h"
#include "websiteform.h"
#include "youtubepluginwidget.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {
using Panel = BuiltinActionTable::Panel;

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
    m_boardLabel->setObjectName(QStringLiteral("boardPictureLabel"));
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
    // The window a capture puts away while it runs.
    m_preview->setOrvaneWidget(parent ? parent->window() : nullptr);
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
    m_hotKeyChecker = new HotKeyChecker(this, m_column);
    m_hotKeyChecker->setObjectName(QStringLiteral("safeHotkeyRow"));
    m_multiActionControls = new MultiActionControls(this, m_hotKeyChecker, m_column);
    addForm(m_multiActionControls, forms, {Panel::MultiAction});
    m_actionTip = new ActionTipForm(this, m_column);
    addForm(m_actionTip, forms, {Panel::Tip});
    m_switchProfile = new SwitchProfileForm(
        this,
        [this] {
            auto *scenes = qobject_cast<OVDeviceProfileManageWidget *>(m_deviceProfilePanel.data());
            return scenes ? scenes->getProfileInformationList() : QList<ProfileInformation>();
        },
        m_column);
    addForm(m_switchProfile, forms, {Panel::ProfileSwitch});
    m_formRows = forms;
    // Forms nothing else talks to are made when a key first needs them.
    addFormOnFirstShow([this](QWidget *parent) { return new MicrophoneRows(this, parent); }, forms, Panel::Microphone);
    addFormOnFirstShow([this](QWidget *parent) { return new BrightnessForm(this, parent); }, forms, Panel::Brightness);
    addFormOnFirstShow([this](QWidget *parent) { return new WebsiteForm(this, m_comboBoxStyleSheet, parent); }, forms,
                       Panel::Website);
    addFormOnFirstShow([this](QWidget *parent) { return new HotkeyForm(this, m_capture, parent); }, forms, Panel::Hotkey);
    auto *hotkeySwitch = new HotkeySwitchForm(this, m_capture, m_column);
    addForm(hotkeySwitch, forms, {Panel::HotkeySwitch});
    previewColumn->insertWidget(previewColumn->count() - 1, hotkeySwitch->stateSelector());
    connect(m_preview, &OVActionPropertyInspectorLabel::sigHotkeySwitchRadio, hotkeySwitch,
            &HotkeySwitchForm::onHotkeySwitchRadio);
    addFormOnFirstShow([this](QWidget *parent) { return new OpenFileForm(this, parent); }, forms, Panel::OpenFile);
    addFormOnFirstShow([this](QWidget *parent) { return new TextForm(this, parent); }, forms, Panel::Text);
    addFormOnFirstShow([this](QWidget *parent) { return new PasswordForm(this, parent); }, forms, Panel::Password);
    auto *soundboard = new SoundboardForm(this, m_column);
    connect(soundboard, &SoundboardForm::sigAdjustAudioPlayVolume, this, &OVPropertyInspectorWidget::sigAdjustAudioPlayVolume);
    addForm(soundboard, forms, {Panel::Sound});
    addFormOnFirstShow([this](QWidget *parent) { return new NetworkForm(this, parent); }, forms, Panel::Network);
    addFormOnFirstShow([this](QWidget *parent) { return new DelayItemForm(this, parent); }, forms, Panel::Delay);
    addFormOnFirstShow([this](QWidget *parent) { return new MouseForm(this, parent); }, forms, Panel::Mouse);
    addFormOnFirstShow([this](QWidget *parent) { return new TouchbarShortcutForm(this, parent); }, forms,
                       Panel::TouchbarShortcut);
    addFormOnFirstShow([this](QWidget *parent) { return new PageGotoForm(this, parent); }, forms, Panel::PageSelector);
    addFormOnFirstShow([this](QWidget *parent) { return new AppListForm(this, parent); }, forms, Panel::RunningApps);
    addFormOnFirstShow([this](QWidget *parent) { return new FolderForm(this, parent); }, forms, Panel::FolderCount);
    addFormOnFirstShow([this](QWidget *parent) { return new ActionRingForm(this, parent); }, forms, Panel::ActionRing);
    m_touchbarStyle = new TouchbarStyleForm(this, m_column);
    addForm(m_touchbarStyle, forms);
    m_obsForm = new OBSInspectorForm(this, m_column);
    addForm(m_obsForm, forms, {Panel::Obs});
    m_videoLive = new VideoLiveForm(this, m_column);
    addForm(m_videoLive, forms, {Panel::VideoLive});
    connect(m_videoLive->widget(), &YouTubePluginWidget::chatMessageChanged, this,
            &OVPropertyInspectorWidget::youtubeChatMessageChanged);
    connect(m_videoLive->widget(), &YouTubePluginWidget::viewersCountsChanged, this,
            &OVPropertyInspectorWidget::viewersCountsChanged);
    m_pluginPage = new PluginPageForm(this, m_column);
    connect(m_pluginPage, &PluginPageForm::sigPrintLog, this, &OVPropertyInspectorWidget::sigPrintLog);
    addForm(m_pluginPage, forms, {Panel::PluginPage});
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
    // Tokens of an earlier run: the e-mail is fetched without the user.
    m_videoLive->widget()->doOAuth();
}

OVPropertyInspectorWidget::~OVPropertyInspectorWidget() = default;

void OVPropertyInspectorWidget::loadStyleSheets()
{
    updateDeviceStyle(QString());
    m_comboBoxStyleSheet = InspectorText::sheet(QStringLiteral(":/qss/QComboBox.qss"));
}

void OVPropertyInspectorWidget::updateDeviceStyle(const QString &deviceModel)
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    QString sheet = QStringLiteral(":/qss/PropertyInspectorWidget.qss");
    if (KeyModelGroups::isSibrowPro(deviceModel))
        sheet = QStringLiteral(":/qss/PropertyInspectorWidget_SibrowPro.qss");
    else if (edition == QLatin1String("VENDROSK_DECK"))
        sheet = QStringLiteral(":/qss/PropertyInspectorWidget_VENDROSK_DECK.qss");
    else if (edition == QLatin1String("Cavrindo"))
        sheet = QStringLiteral(":/qss/PropertyInspectorWidget_Cavrindo.qss");
    // Setting a sheet re-polishes every form below: only when it changes. The dark one draws check
    // boxes that show on it.
    const bool dark = sheet == QLatin1String(":/qss/PropertyInspectorWidget.qss");
    const QString text = InspectorText::sheet(sheet) + (dark ? DialogLook::indicatorStyleSheet() : QString());
    if (styleSheet() != text)
        setStyleSheet(text);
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

void OVPropertyInspectorWidget::addForm(InspectorForm *form, QVBoxLayout *forms,
                                        std::initializer_list<BuiltinActionTable::Panel> panels)
{
    for (const Panel panel : panels)
        m_panels.insert(panel, form);
    m_forms.append(form);
    forms->addWidget(form);
}

void OVPropertyInspectorWidget::addFormOnFirstShow(FormMaker make, QVBoxLayout *forms, Panel panel)
{
    auto *place = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    forms->addItem(place);
    m_pendingForms.insert(panel, {std::move(make), place});
}

InspectorForm *OVPropertyInspectorWidget::formFor(Panel panel)
{
    if (InspectorForm *form = m_panels.value(panel))
        return form;
    const auto pending = m_pendingForms.constFind(panel);
    if (pending == m_pendingForms.cend())
        return nullptr;
    const PendingForm made = pending.value();
    m_pendingForms.erase(pending);
    InspectorForm *form = made.make(m_column);
    form->hide();
    const int index = m_formRows->indexOf(made.place);
    m_formRows->removeItem(made.place);
    delete made.place;
    m_formRows->insertWidget(index, form);
    m_panels.insert(panel, form);
    m_forms.append(form);
    return form;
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
        m_preview->setMultiActionItemPixmap(key->getMultiActionItemPixmap(m_editedItemIndex));
    else
        m_preview->setPixmap(key->pixmap());
}

void OVPropertyInspectorWidget::showPreviewCaption(const QString &caption)
{
    m_previewCaption->setText(caption);
    m_previewCaption->show();
}

void OVPropertyInspectorWidget::showNote(const QString &note)
{
    m_noteLabel->setText(note);
    m_noteLabel->show();
}

void OVPropertyInspectorWidget::setCarouselStepTimeVisible(bool visible)
{
    m_multiActionControls->setStepTimeRowVisible(visible);
}

void OVPropertyInspectorWidget::multimediaActionChanged(int actionIndex)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || key->getMultimediaActionIndex(-2) == actionIndex)
        return;
    QJsonObject settings = key->getSettings(-2);
    settings.insert(QStringLiteral("actionIdx"), actionIndex);
    key->setSettings(settings);
    showChangedPicture(key);
    if (!inItemMode())
        key->tryToStartMotionGraphMovie();
    EditedSettingsRecord::remember(key, settings);
}

void OVPropertyInspectorWidget::vMixShortcutChanged(int vMixShortcutIndex)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    QJsonObject settings = key->getSettings(-2);
    if (settings.value(QStringLiteral("shortcutIdx")).toInt(0) == vMixShortcutIndex
        && settings.contains(QStringLiteral("shortcutIdx")))
        return;
    settings.insert(QStringLiteral("shortcutIdx"), vMixShortcutIndex);
    key->setSettings(settings);
    EditedSettingsRecord::remember(key, settings);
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
    if (m_preview->isOnClickStyles())
        m_preview->changeToReleaseStyles();
    m_titleStyle->hide();
    m_content->hide();
    m_selectTip->hide();
    m_boardLabel->hide();
    m_greyTip->hide();
    m_addTip->show();
}

void OVPropertyInspectorWidget::showActionPropertyInspectorWidget(OVActionCanvasLabel *sigSender)
{
    m_pluginPage->releasePropertyInspectorWebView();
    OVActionCanvasLabel *previous = editedKey();
    if (previous)
        previous->setPropertyInspectorContext(QString());
    m_preview->show();
    // Switched off: the row hides itself whatever it is asked.
    m_hotKeyChecker->show();
    if (!sigSender)
        return;
    m_controlBarButton->hide();
    const QString model = sigSender->getCurrentDeviceUUID();
    // A keyboard page of the keyboard models keeps the panels as they are.
    if (KeyModelGroups::isSibrowPro(model)) {
        if (sigSender->CheckCurrentMainProfileHasKeyBoardField())
            return;
    } else if (DeviceDatasheet::getOriginType(model) == 14) {
        // Keys of the strip family set their item's look through the control-bar button.
        m_controlBarButton->show();
    }
    m_editedItemIndex = -1;
    sigSender->multiActionItemIndex = -1;
    if (isGreyKey(sigSender)) {
        showSelectActionTipsWidget();
        m_selectTip->hide();
        m_greyTip->show();
        return;
    }
    m_greyTip->hide();
    m_boardLabel->hide();
    if (previous != sigSender)
        m_titleStyle->hide();
    sigSender->setFocus(Qt::OtherFocusReason);
    m_preview->setActionCanvasLabel(sigSender);
    m_titleStyleButton->show();
    setTutoralUrl(sigSender);
    {
        const QSignalBlocker quiet(m_titleEdit);
        m_titleEdit->setEnabled(sigSender->userTitleEnabled());
    }
    initAllActionsConfigWidgetDisplay();
    fillHeader(sigSender);
    const ActionData action = sigSender->getActionData();
    // A plugin action whose plugin is gone shows only that it is a custom one; nothing is filled.
    if (!action.UUID.isEmpty() && !BuiltinActionTable::isBuiltin(action.UUID)
        && OVPluginManager::isPluginRemoved(sigSender->getCurrentDeviceUUID(), action.UUID)) {
        m_category->setText(InspectorText::text("Custom_", "自定义："));
        const QSignalBlocker quiet(m_titleEdit);
        m_titleEdit->clear();
        return;
    }
    if (action.UUID.isEmpty())
        return;
    if (action.UUID == QLatin1String("com.verrow.orvane.profile.backtoparent")) {
        m_deleteButton->hide();
        m_tutorialButton->hide();
    }
    showPanel(BuiltinActionTable::fill(action.UUID).panel, sigSender);
    fillTitle(sigSender, action.States);
}

void OVPropertyInspectorWidget::showPanel(BuiltinActionTable::Panel panel, OVActionCanvasLabel *key)
{
    InspectorForm *form = formFor(panel);
    if (!form)
        return;
    form->fill(key);
    form->show();
}

void OVPropertyInspectorWidget::fillHeader(OVActionCanvasLabel *key)
{
    const ActionData action = key->getActionData();
    fillHeader(action.UUID, action.Name);
    m_deleteButton->show();
}

void OVPropertyInspectorWidget::fillHeader(const QString &uuid, QString name)
{
    QString category;
    if (OVPluginManager *plugins = OVPluginManager::instance()) {
        const QString folder = plugins->findPluginPathByUUID(uuid);
        if (!folder.isEmpty()) {
            const QFileInfo plugin(folder);
            category = Utilities::getPluginCategory(plugin.fileName(), plugin.absolutePath(),
                                                    OVCoreConfiguration::getCategory(),
                                                    OVCoreConfiguration::getSoftwareUUID());
            const QString translated = Utilities::getActionTranslatedText(
                Utilities::getTranslatedFilePath(OVCoreConfiguration::getSoftwareUUID(), folder), uuid,
                QStringLiteral("Name"));
            if (!translated.isEmpty())
                name = translated;
        }
    }
    if (BuiltinActionTable::isTouchbar(uuid))
        category = QStringLiteral("Touchbar");
    m_category->setText(category + LanguageUtilities::instance()->colon());
    m_actionName->setText(name);
}

void OVPropertyInspectorWidget::fillTitle(OVActionCanvasLabel *key, const QJsonArray &states)
{
    const QSignalBlocker quiet(m_titleEdit);
    if (!key->userTitleEnabled())
        m_titleEdit->setPlainText(InspectorText::text("Disabled", "已禁用"));
    else if (states.isEmpty())
        m_titleEdit->clear();
    else
        m_titleEdit->setPlainText(states.at(0).toObject().value(QStringLiteral("Title")).toString());
}

void OVPropertyInspectorWidget::setConnectedDevices(std::function<QList<QPointer<OVDevice>>()> connectedDevices)
{
    m_switchProfile->setConnectedDevices(std::move(connectedDevices));
}

void OVPropertyInspectorWidget::showTouchbarSettingWidget(OVActionCanvasLabel *key)
{
    m_pluginPage->releasePropertyInspectorWebView();
    if (!key)
        return;
    // The page that was shown is gone: its key says so to the plugin.
    if (OVActionCanvasLabel *previous = editedKey())
        previous->setPropertyInspectorContext(QString());
    key->setPropertyInspectorContext(QString());
    key->setFocus(Qt::OtherFocusReason);
    m_preview->setActionCanvasLabel(key);
    setTutoralUrl(key);
    initAllActionsConfigWidgetDisplay();
    m_deleteButton->hide();
    m_tutorialButton->hide();
    m_controlBarButton->hide();
    m_touchbarStyle->fill(key);
    m_touchbarStyle->show();
}

void OVPropertyInspectorWidget::updatePropertyInspectorActionCanvasLabelPixmap(OVActionCanvasLabel *sigSender)
{
    if (!sigSender || sigSender != editedKey())
        return;
    if (inItemMode())
        m_preview->setMultiActionItemPixmap(sigSender->getMultiActionItemPixmap(m_editedItemIndex));
    else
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

void OVPropertyInspectorWidget::youtubeChatMessageChanged(const QString &message)
{
    m_videoLive->storeChatMessage(message);
}

void OVPropertyInspectorWidget::sendYouTubeChatMessage(const QString &message)
{
    if (message.isEmpty()) {
        qCCritical(lcInspector).noquote() << "cannot send an empty message to YouTube";
        return;
    }
    m_videoLive->widget()->sendChatMessage(message);
}

void OVPropertyInspectorWidget::getYouTubeViewersCounts()
{
    m_videoLive->widget()->showViewersCounts();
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
