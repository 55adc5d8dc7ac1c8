/*
 * Assembles a fixed-size settings window from a tab bar and a set of pages, and provides the
 * helpers that build and style those pages. The constructor reads the style sheets first, then
 * makes the tab buttons, runs the page builders, puts the pages into one layout and calls showTab;
 * this order matters, as the later steps use the pointers the earlier ones store. Buttons and
 * pages are held in arrays indexed by Tab, so a click is matched to its button and the same index
 * selects the page. The window registers itself in s_instance for GetInstance and shares its
 * current device and prompts with the widgets it hosts.
 */
#include "ovsetting.h"

#include "customstyleitemdelegate.h"
#include "dialoglook.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "sibrowprokeycapskinwidget.h"
#include "updater.h"
#include "updaterfirmware.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

OVSetting *OVSetting::s_instance = nullptr;

namespace {
// A page's scrolled content: never lower than its rows want, so that they scroll rather than squeeze.
class UnsqueezedContent : public QWidget
{
public:
    using QWidget::QWidget;
    // The scroll area does not shrink its content below this hint. If the layout's minimum is 400
    // but its rows want 620, the height becomes 620 and the page scrolls; the width stays as
    // QWidget computed it.
    QSize minimumSizeHint() const override
    {
        QSize hint = QWidget::minimumSizeHint();
        if (layout())
            hint.setHeight(qMax(hint.height(), layout()->sizeHint().height()));
        return hint;
    }
};

// An unreadable resource gives an empty sheet rather than an error, so the window still opens,
// without that styling.
QString readStyle(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Plain type selectors, so these rules reach the window's descendants too, unless a widget's own
// sheet overrides them.
const QString darkWindowStyle = QStringLiteral(
    "QWidget { background-color: rgb(25, 25, 25); }"
    "QLabel { background-color: rgb(25, 25, 25); color: white; }"
    "QToolButton { color: rgb(150, 150, 150); text-align: left; background-color: rgb(25, 25, 25); border: none;"
    " border-top-left-radius: 5px; border-top-right-radius: 5px; }"
    "QToolButton:hover { color: white; background-color: rgb(70, 70, 70); }"
    "QToolButton:checked { color: rgb(230, 230, 230); background-color: rgb(48, 48, 48); }");

const QString vendroskDeckWindowStyle = QStringLiteral(
    "QWidget { background-color: #2C2D31; }"
    "QLabel { background-color: #2C2D31; color: white; }"
    "QToolButton { color: rgb(150, 150, 150); text-align: left; background-color: #2C2D31; border: none;"
    " border-top-left-radius: 5px; border-top-right-radius: 5px; }"
    "QToolButton:hover { color: white; background-color: rgb(70, 70, 70); }"
    "QToolButton:checked { color: rgb(230, 230, 230); background-color: #323338; }");
}

// The software UUID serves as the edition name, which the other constructor and editionStyle
// compare with fixed strings.
OVSetting::OVSetting(QWidget *parent)
    : OVSetting(OVCoreConfiguration::getSoftwareUUID(), parent)
{
}

// The parent does not keep the window: setParent(nullptr) below detaches it, so deleting it is
// left to whoever created it.
OVSetting::OVSetting(const QString &edition, QWidget *parent)
    : QWidget(parent)
    , m_edition(edition)
    , m_prompts(std::make_unique<SettingPrompts>())
{
    // Set before the pages are built, so code run by the builders can already reach the window
    // through GetInstance. A second window would take the first one's place.
    s_instance = this;
    m_comboStyle = readStyle(":/qss/QComboBox.qss");
    m_scrollStyle = readStyle(":/qss/QScrollArea.qss");
    m_sliderStyle = readStyle(":/qss/QSlider.qss");
    // A top-level window with its sheet before its pages: each widget is styled once as it is made,
    // not again when the flags or the sheet change.
    setParent(nullptr);
    setWindowFlags(Qt::WindowCloseButtonHint);
    setStyleSheet(editionStyle(darkWindowStyle + DialogLook::indicatorStyleSheet(), vendroskDeckWindowStyle));

    const struct
    {
        Tab tab;
        const char *key;
        const char *fallback;
    } tabs[] = {
        {General, "General", "通用"},
        {Screenshot, "ScreenSettingButton", "截图设置"},
        {Device, "Device", "设备"},
        {Scene, "Scene", "场景"},
        {Plugins, "Plugins", "插件"},
        {DeviceAddress, "DeviceAddress", "设备地址"},
        {KeycapSkin, "KeyCap Skin", "KeyCap Skin"},
        {Style, "Style", "样式"},
    };
    m_tabGroup = new QButtonGroup(this);
    auto *tabBar = new QHBoxLayout;
    tabBar->setContentsMargins(10, 10, 0, 0);
    tabBar->setSpacing(0);
    for (const auto &tab : tabs) {
        auto *button = new QToolButton(this);
        // The name carries the enum value, "tab0" for General and "tab5" for DeviceAddress, so
        // reordering Tab renames the buttons.
        button->setObjectName(QStringLiteral("tab%1").arg(int(tab.tab)));
        button->setText(text(tab.key, QString::fromUtf8(tab.fallback)));
        button->setFixedSize(100, 24);
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, &OVSetting::onToolButtonClicked);
        // The group is exclusive by default: checking one button unchecks the others, and clicking
        // the checked one leaves it checked.
        m_tabGroup->addButton(button);
        tabBar->addWidget(button);
        m_tabButtons[tab.tab] = button;
    }
    tabBar->addStretch();
    buildKeycapSkinPage();

    buildGeneralPage();
    buildDevicePage();
    buildScenePage();
    buildPluginsPage();
    buildDeviceAddressPage();
    buildScreenshotPage();
    buildStylePage();
    createUpdateWindows();

    auto *pages = new QHBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    // Hidden widgets take no room in a layout, so the one page showTab leaves visible gets the
    // whole area.
    for (Tab tab : {General, Device, Scene, Screenshot, Plugins, DeviceAddress, KeycapSkin, Style})
        pages->addWidget(m_pages[tab]);
    pages->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tabBar);
    layout->addLayout(pages);

    // These tabs start hidden. The five that remain need 10 + 5 x 100 = 510 of the window's 700
    // pixels, while all eight would need 810.
    for (Tab tab : {Screenshot, KeycapSkin, Style})
        m_tabButtons[tab]->hide();
    showTab(General);

    setWindowTitle(text("Setting", "设置"));
    setFixedSize(700, 540);
    // Has to follow the page builders, since it uses a button that must exist by then.
    if (m_edition == QLatin1String("KALVETTI")) {
        m_resetDeviceButton->hide();
        m_tabButtons[Screenshot]->hide();
    }
}

OVSetting::~OVSetting()
{
    // These two have no parent widget to delete them, so the window does it here.
    delete m_updater;
    delete m_updaterFirmware;
    // Cleared only if it still points here, so that a window registered later stays reachable.
    if (s_instance == this)
        s_instance = nullptr;
    // A field that loses the focus as the window goes must not reach the window's members, gone by then.
    for (QWidget *field : findChildren<QWidget *>())
        field->disconnect(this);
}

OVSetting *OVSetting::GetInstance()
{
    return s_instance;
}

// The previous prompts object is destroyed here, so a raw pointer to it must not be kept across
// this call.
void OVSetting::setPrompts(std::unique_ptr<SettingPrompts> prompts)
{
    m_prompts = std::move(prompts);
}

// Returns the member itself rather than a copy, so a holder of the reference sees each later
// change of device.
QPointer<OVDevice> &OVSetting::currentDevice()
{
    return m_currentDevice;
}

// The KeyCap Skin page, shown for an open keyboard; its style choice travels to the device views.
void OVSetting::buildKeycapSkinPage()
{
    // m_prompts is handed over as the unique_ptr itself, by reference; ownership stays with the
    // window.
    m_keycapSkin = new SibrowProKeycapSkinWidget(m_currentDevice, m_prompts, this);
    m_pages[KeycapSkin] = m_keycapSkin;
    connect(this, &OVSetting::sigAddKeycapSkin, m_keycapSkin, &SibrowProKeycapSkinWidget::onAddKeycapSkin);
    connect(m_keycapSkin, &SibrowProKeycapSkinWidget::sigComboxIdxChanged, this, &OVSetting::sigComboxIdxChanged);
    connect(this, &OVSetting::sigUpdateKeycapSkinWidget, m_keycapSkin, &SibrowProKeycapSkinWidget::updateKeycapSkinWidget);
}

QString OVSetting::text(const QString &key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(key, fallback);
}

QString OVSetting::editionStyle(const QString &dark, const QString &vendroskDeck) const
{
    return m_edition == QLatin1String("VENDROSK_DECK") ? vendroskDeck : dark;
}

// Gives a box the window's common look; maxVisible is the number of entries the open list shows
// before it scrolls.
void OVSetting::styleComboBox(QComboBox *box, int maxVisible) const
{
    box->setFixedHeight(30);
    box->setMaxVisibleItems(maxVisible);
    // A combo box does not take ownership of its delegate, so the box is made its parent and
    // deletes it.
    box->setItemDelegate(new CustomStyleItemDelegate(box));
    // The list lives in a popup window of its own, so frame and background are set on that window,
    // not on the box.
    if (QWidget *popup = box->view() ? box->view()->window() : nullptr) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        popup->setAttribute(Qt::WA_TranslucentBackground);
    }
    box->setStyleSheet(m_comboStyle);
}

// The range is set before a caller can connect to the slider, so the value being pulled into it
// goes unnoticed: with a range of 1 to 3 the slider starts at 1, not 0.
QSlider *OVSetting::makeSlider(QWidget *parent, int minimum, int maximum) const
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setFixedHeight(30);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider->setSingleStep(1);
    slider->setRange(minimum, maximum);
    slider->setStyleSheet(m_sliderStyle);
    return slider;
}

// A page: the window's child, hidden until its tab is chosen.
QWidget *OVSetting::makePage(const QString &style)
{
    auto *page = new QWidget(this);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->setStyleSheet(style);
    return page;
}

// A column between two stretches, the page's margins 20. A column taller than the window scrolls:
// its rows keep their heights rather than being squeezed under one another.
QVBoxLayout *OVSetting::centredColumn(QWidget *page)
{
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the content widen to the viewport, and grow beyond its height when the rows ask for
    // more.
    area->setWidgetResizable(true);
    // The window's scroll bars over the page's own background.
    area->setStyleSheet(m_scrollStyle
                        + QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                         "QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *content = new UnsqueezedContent(area);
    area->setWidget(content);
    pageLayout->addWidget(area);
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(20, 20, 20, 20);
    auto *column = new QVBoxLayout;
    outer->addStretch();
    outer->addLayout(column);
    outer->addStretch();
    return column;
}

// A row of a page's column, named so the display update can show or hide it.
QWidget *OVSetting::row(QWidget *page, QVBoxLayout *column, const QString &name, int margin)
{
    auto *widget = new QWidget(page);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(widget);
    m_rows.insert(name, widget);
    return widget;
}

// Relies on sender(), so it is meant to be reached through a button's clicked signal. A direct
// call has no sender, matches no button and ends at the last line.
void OVSetting::onToolButtonClicked()
{
    const QObject *button = sender();
    for (Tab tab : {General, Device, Scene, Plugins, Screenshot, KeycapSkin, Style}) {
        if (button == m_tabButtons[tab]) {
            showTab(tab);
            return;
        }
    }
    // DeviceAddress is the one tab left out of the list above, so it is the fallback.
    showTab(DeviceAddress);
}

// Needs every slot of both arrays filled, as it dereferences them all.
void OVSetting::showTab(Tab shown)
{
    for (int tab = 0; tab < TabCount; ++tab) {
        // An exclusive group ignores unchecking its checked button. Going from Device (2) to
        // Plugins (4), the call at 2 changes nothing; checking 4 is what releases 2.
        m_tabButtons[tab]->setChecked(tab == shown);
        m_pages[tab]->setVisible(tab == shown);
    }
}

bool OVSetting::isCompleteHotkey(const QString &text) const
{
    return !text.isEmpty();
}

// This and the accessors below hand out the stored pointer, which is null until the widget has
// been made.
QCheckBox *OVSetting::proportionalScalingBox() const
{
    return m_scaleBox;
}

QCheckBox *OVSetting::roundedCornersBox() const
{
    return m_roundBox;
}

QCheckBox *OVSetting::circularBox() const
{
    return m_ellipseBox;
}

QCheckBox *OVSetting::touchSlideBox() const
{
    return m_touchSlideBox;
}

QCheckBox *OVSetting::touchClickBox() const
{
    return m_touchClickBox;
}

QComboBox *OVSetting::osComboBox() const
{
    return m_osBox;
}

McpSettingRow *OVSetting::mcpSettingRow() const
{
    return m_mcpRow;
}
