/*
 * Builds the settings window's Scene, Plugins, Device Address, Screenshot and Style pages and
 * passes calls and signals between them and the rest of the program. On the Scene page the
 * editor's selection decides what the configurator shows, and an application picked there goes
 * back to the editor. m_sceneModel and m_sceneSerial record whose profiles are listed, so the
 * lists are rebuilt when the device differs. The page and widget members set here are used
 * unchecked by the update methods, so building has to come first.
 */
#include "ovsetting.h"

#include "fontstyleglobal.h"
#include "ovdeviceaddress.h"
#include "ovprofileconfigurator.h"
#include "ovprofileeditor.h"
#include "processlist.h"
#include "utilities.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString plainPageStyle = QStringLiteral("QWidget { background-color: rgb(48, 48, 48); }");

QScrollArea *sceneScrollArea(QWidget *page, const QString &style)
{
    auto *area = new QScrollArea(page);
    area->setContextMenuPolicy(Qt::NoContextMenu);
    // With no horizontal bar, content wider than the area cannot be scrolled to; the fixed widths
    // in buildScenePage have to fit.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    area->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the area stretch its content to the viewport; a fixed width set on the content still
    // holds.
    area->setWidgetResizable(true);
    area->setStyleSheet(style);
    return area;
}

}

void OVSetting::buildScenePage()
{
    QWidget *page = makePage(editionStyle(plainPageStyle, "QWidget { background-color: #323338; }"));
    m_pages[Scene] = page;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    QScrollArea *editorArea = sceneScrollArea(page, m_scrollStyle);
    m_profileEditor = new OVProfileEditor(page);
    m_profileEditor->setFixedWidth(256);
    m_profileEditor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The scroll area takes over the editor as its child here, although the page was given as its
    // first parent.
    editorArea->setWidget(m_profileEditor);
    QScrollArea *bindingArea = sceneScrollArea(page, m_scrollStyle);
    m_profileConfigurator = new OVProfileConfigurator(page);
    m_profileConfigurator->setFixedWidth(384);
    bindingArea->setWidget(m_profileConfigurator);
    // Stretch 2 to 3 matches the fixed widths, 256 to 384, so both columns grow in the proportion
    // of their content.
    layout->addWidget(editorArea, 2);
    layout->addWidget(bindingArea, 3);

    using E = OVProfileEditor;
    using B = OVProfileConfigurator;
    // These six go straight on as the window's own signals, so outside code need not know the
    // editor.
    connect(m_profileEditor, &E::sigProfileItemPositionChanged, this, &OVSetting::sigProfileItemPositionChanged);
    connect(m_profileEditor, &E::sigCreateProfile, this, &OVSetting::sigCreateProfile);
    connect(m_profileEditor, &E::sigProfileAppIdentifierChanged, this, &OVSetting::sigProfileAppIdentifierChanged);
    connect(m_profileEditor, &E::sigRenameProfile, this, &OVSetting::sigRenameProfile);
    connect(m_profileEditor, &E::sigRemoveProfile, this, &OVSetting::sigRemoveProfile);
    connect(m_profileEditor, &E::sigSwitchProfile, this, &OVSetting::sigSwitchProfile);
    // From here the two halves drive each other: selection and conflicts go to the configurator,
    // the changed application comes back.
    connect(m_profileEditor, &E::sigSelectItem, m_profileConfigurator, &B::showProfileConfigurator);
    connect(m_profileEditor, &E::sigSelectItemList, m_profileConfigurator, &B::showProfileConfiguratorList);
    connect(m_profileEditor, &E::sigDeselectItem, m_profileConfigurator, &B::showSelectProfileTips);
    connect(m_profileEditor, &E::sigConflictReminder, m_profileConfigurator, &B::onConflictDetected);
    connect(m_profileConfigurator, &B::sigAppIdentifierChanged, m_profileEditor, &E::onAppIdentifierChanged);

    // The user's own running programs, each offered once.
    m_profileConfigurator->initAppIdentifier(ProcessList::ownExecutables(), {});
    // Runs last, when both widgets exist and are connected, so signals sent while the list fills
    // reach the configurator.
    initEditProfileWidget(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
}

void OVSetting::initEditProfileWidget(const QString &model, const QString &serial)
{
    // Noted before the list is filled; updateDisplay and shareProfile compare against this pair to
    // decide whether to fill it again.
    m_sceneModel = model;
    m_sceneSerial = serial;
    m_profileEditor->initProfileListWidget(model, serial);
    // A selection made for the previous list no longer applies, so the configurator goes back to
    // its prompt.
    m_profileConfigurator->showSelectProfileTips();
}

void OVSetting::shareProfile(const ProfileInformation &information)
{
    const QString model = Utilities::getCurrentDevice();
    const QString serial = Utilities::getCurrentSerialNumber();
    // The shared profile has to land in the current device's list, and the editor may still show
    // another device if the window was not refreshed since.
    if (model != m_sceneModel || serial != m_sceneSerial)
        initEditProfileWidget(model, serial);
    m_profileEditor->shareProfile(information);
}

OVProfileEditor *OVSetting::profileEditor() const
{
    return m_profileEditor;
}

OVProfileConfigurator *OVSetting::profileConfigurator() const
{
    return m_profileConfigurator;
}

void OVSetting::updateProfileEditWidgetDisplay(const ProfileInformation &information, bool isRemove)
{
    m_profileEditor->updateProfileListWidget(information, isRemove);
}

void OVSetting::renameProfile(const ProfileInformation &information)
{
    m_profileEditor->renameProfile(information);
}

void OVSetting::openEditProfileWidget()
{
    // The tab is chosen before the window is shown, so it opens on the scenes. An already visible
    // window is brought forward by the last two calls.
    showTab(Scene);
    show();
    raise();
    activateWindow();
}

void OVSetting::buildPluginsPage()
{
    // For this edition the style is copied from the General page, which therefore has to be built
    // earlier.
    QWidget *page = makePage(m_edition == QLatin1String("VENDROSK_DECK") ? m_pages[General]->styleSheet() : QString());
    m_pages[Plugins] = page;
    // Both lines are needed: without accepted drops Qt sends the page no drag events, and without
    // the filter they would not reach pluginDropEvent.
    page->setAcceptDrops(true);
    page->installEventFilter(this);
    QVBoxLayout *column = centredColumn(page);
    m_pluginTipLabel = new QLabel(text("ImportPluginTips", "将插件文件夹或者插件压缩包拖放到此界面，程序会自动加载插件"), page);
    m_pluginTipLabel->setWordWrap(true);
    column->addWidget(m_pluginTipLabel);
    m_obsBox = new QCheckBox(text("EnableOBSStudsioPlugin", "启用 OBS Studsio 插件"), page);
    m_obsBox->setFixedHeight(30);
    m_obsBox->setStyleSheet("QCheckBox { color: white; } QCheckBox::indicator { width: 18px; height: 18px; }"
                            " QCheckBox:focus { outline: none; }");
    m_obsBox->setObjectName("obsPluginBox");
    // clicked comes from the user, not from setChecked, so showObsSwitch can set the box without
    // installing or removing the plugin.
    connect(m_obsBox, &QCheckBox::clicked, this, &OVSetting::clickEnableOBSPluginCheckBox);
    column->addWidget(m_obsBox);
    column->addStretch();
}

void OVSetting::buildDeviceAddressPage()
{
    QWidget *page = makePage(plainPageStyle);
    m_pages[DeviceAddress] = page;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *form = new OVDeviceAddress(page);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(form);
}

void OVSetting::buildScreenshotPage()
{
    QWidget *page = makePage(plainPageStyle);
    m_pages[Screenshot] = page;
    QVBoxLayout *column = centredColumn(page);
    // Each row holds the address of a member pointer, through which the loop stores the box it
    // creates.
    const struct
    {
        const char *key;
        const char *fallback;
        QCheckBox **box;
    } rows[] = {
        {"Proportional_scaling", "等比缩放: ", &m_scaleBox},
        {"Rounded_corners_screenshot", "圆角截图: ", &m_roundBox},
        {"Circular_screenshots", "圆形截图: ", &m_ellipseBox},
    };
    for (const auto &entry : rows) {
        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(text(entry.key, QString::fromUtf8(entry.fallback))));
        *entry.box = new QCheckBox;
        line->addWidget(*entry.box);
        // The labels and boxes are created without a parent; joining the column hands them to the
        // widget it lays out.
        column->addLayout(line);
    }
    column->addStretch();
    // Rounded corners and a circle exclude each other.
    connect(m_roundBox, &QCheckBox::stateChanged, this, [this](int state) {
        // Ticking round while circle is ticked unticks circle. That handler then gets Unchecked
        // and does nothing, so the two do not call each other endlessly. Both may be off, and
        // scaling is independent.
        if (state == Qt::Checked)
            m_ellipseBox->setChecked(false);
    });
    connect(m_ellipseBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (state == Qt::Checked)
            m_roundBox->setChecked(false);
    });
}

void OVSetting::buildStylePage()
{
    m_pages[Style] = makePage(plainPageStyle);
    auto *layout = new QVBoxLayout(m_pages[Style]);
    m_fontStyleGlobal = new FontStyleGlobalWidget(m_pages[Style]);
    layout->addWidget(m_fontStyleGlobal);
    // Forwards the font change as the window's own signal.
    connect(m_fontStyleGlobal, &FontStyleGlobalWidget::sigFontStyleGlobalChanged, this,
            &OVSetting::sigFontStyleGlobalChanged);
}
