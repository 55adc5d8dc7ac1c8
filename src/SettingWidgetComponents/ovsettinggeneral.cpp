/*
 * Builds the general settings page, with version, language, device name, start-up options, reset
 * buttons and a few switches. buildGeneralPage fills one column from top to bottom and calls
 * helpers for the larger widgets, which have to exist before they are placed in a layout. It also
 * loads m_currentModel and m_currentSerial, which showDeviceName and the device page read
 * afterwards. m_edition decides whether certain rows are visible.
 */
#include "ovsetting.h"

#include "dialoglook.h"
#include "mcpsettingrow.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Set on the page, these rules reach its child buttons through the style sheet cascade. A button
// with a sheet of its own, such as the restore button, overrides them.
const QString pageButtonRules = QStringLiteral(
    "QPushButton { color: white; background-color: rgb(50, 50, 50); border: 1px solid rgb(122, 122, 122);"
    " border-top-left-radius: 5px; border-top-right-radius: 5px; padding: 2px; }"
    "QPushButton:hover { background-color: rgb(70, 70, 70); }"
    "QPushButton:focus { outline: none; }");

const QString smallCheckBoxStyle = QStringLiteral("QCheckBox { color: white; spacing: 6px;  }");

void useSmallFont(QCheckBox *box)
{
    // QWidget::font returns a const reference, so the size is changed on a copy, which setFont
    // then applies.
    QFont font = box->font();
    font.setPointSize(9);
    box->setFont(font);
    box->setStyleSheet(smallCheckBoxStyle);
}

QPushButton *pageButton(QWidget *page, const QString &label)
{
    auto *button = new QPushButton(label, page);
    button->setFixedHeight(30);
    return button;
}
}

void OVSetting::buildGeneralPage()
{
    QWidget *page = makePage(editionStyle("QWidget { background-color: rgb(48, 48, 48); }",
                                          "QWidget { background-color: #323338; }")
                             + pageButtonRules);
    // buildDevicePage reads the style sheet through this entry, so it has to be set before that
    // page is built.
    m_pages[General] = page;
    QVBoxLayout *column = centredColumn(page);

    // Version
    auto *versionRow = new QHBoxLayout;
    versionRow->setContentsMargins(0, 0, 0, 0);
    auto *versionLabel = new QLabel(text("SoftwareVersion_", "软件版本："), page);
    versionLabel->setFixedHeight(30);
    const QString version = Utilities::getSoftwareVersion();
    // One edition puts a capital O before the version text; the others show it as Utilities
    // returns it.
    auto *versionValue = new QLabel(m_edition == QLatin1String("KALVETTI") ? "O" + version : version, page);
    versionValue->setObjectName("versionValueLabel");
    versionValue->setFixedHeight(30);
    versionValue->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label's events now pass through OVSetting::eventFilter before the label sees them; a
    // QLabel has no clicked signal to connect to.
    versionValue->installEventFilter(this);
    versionRow->addWidget(versionLabel);
    versionRow->addWidget(versionValue);
    m_checkUpdatesButton = pageButton(page, text("CheckForUpdates", "检查更新..."));
    m_checkUpdatesButton->setObjectName("checkForUpdatesButton");
    versionRow->addWidget(m_checkUpdatesButton, 1);
    if (m_edition == QLatin1String("KRELVISH"))
        versionRow->addStretch();
    column->addLayout(versionRow);

    // Creates m_languageBox, which the row below takes in, so this call cannot move further down.
    buildLanguageBox(page);
    auto *languageRow = new QHBoxLayout;
    languageRow->setContentsMargins(0, 0, 0, 0);
    auto *languageLabel = new QLabel(text("Language_", "语言："), page);
    languageLabel->setFixedHeight(30);
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(m_languageBox, 1);
    if (m_edition == QLatin1String("NIMBREL_TM_GRID")) {
        // Hidden rather than left out, so m_languageBox is a valid pointer in this edition too.
        languageLabel->hide();
        m_languageBox->hide();
    }
    column->addLayout(languageRow);

    // Device name
    m_currentModel = Utilities::getCurrentDevice();
    m_currentSerial = Utilities::getCurrentSerialNumber();
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    m_deviceNameLabel = new QLabel(text("DeviceName_", "设备命名："), page);
    m_deviceNameLabel->setFixedHeight(30);
    m_deviceNameEdit = new QLineEdit(page);
    m_deviceNameEdit->setObjectName("deviceNameEdit");
    m_deviceNameEdit->setFixedHeight(30);
    // The limit holds for setText as well: a name of 40 characters would show its first 32.
    m_deviceNameEdit->setMaxLength(32);
    m_deviceNameEdit->setStyleSheet("QLineEdit { color: white; background-color: rgb(61, 61, 61); border: none;"
                                    " padding: 0 6px; selection-background-color: rgb(0, 120, 255); }");
    m_restoreNameButton = new QPushButton(text("RestoreDefault", "恢复默认"), page);
    m_restoreNameButton->setFixedHeight(30);
    m_restoreNameButton->setCursor(Qt::PointingHandCursor);
    m_restoreNameButton->setStyleSheet("QPushButton { color: rgb(0, 120, 255); background: transparent; border: none;"
                                       " padding: 0 4px; } QPushButton:hover { color: rgb(70, 160, 255); }");
    // editingFinished comes when the user presses Return or leaves the field, so a name is saved
    // per edit and not per keystroke.
    connect(m_deviceNameEdit, &QLineEdit::editingFinished, this, &OVSetting::saveCurrentDeviceDisplayName);
    connect(m_restoreNameButton, &QPushButton::clicked, this, &OVSetting::resetCurrentDeviceDisplayName);
    nameRow->addWidget(m_deviceNameLabel);
    nameRow->addWidget(m_deviceNameEdit, 1);
    nameRow->addWidget(m_restoreNameButton);
    column->addLayout(nameRow);
    // Has to follow the creation of the label, the field and the button, because it sets the state
    // of all three.
    showDeviceName();
    // The casts give the braced list a single element type, which the loop needs to deduce it. The
    // row is filled in but starts out hidden.
    for (QWidget *widget : {static_cast<QWidget *>(m_deviceNameLabel), static_cast<QWidget *>(m_deviceNameEdit),
                            static_cast<QWidget *>(m_restoreNameButton)})
        widget->hide();

    m_forgetButton = pageButton(page, text("ForgetDevice", "忘记设备"));
    m_forgetButton->hide();
    connect(m_forgetButton, &QPushButton::clicked, this, &OVSetting::forgetCurrentDevice);
    column->addWidget(m_forgetButton);

    buildStartupTree(page);
    column->addWidget(m_startupTree);

    m_statementBox = new QCheckBox(text("ProductUsageStatement", "产品使用声明"), page);
    m_statementBox->setFixedHeight(30);
    useSmallFont(m_statementBox);
    // The box shows the opposite of the stored flag: a stored true leaves it unchecked, and
    // ticking it stores false. This negation and the one in the lambda have to stay in step.
    m_statementBox->setChecked(!Utilities::getDwimmelAskNoMoreStatement());
    m_statementBox->setVisible(m_edition == QLatin1String("Dwimmel"));
    connect(m_statementBox, &QCheckBox::clicked, this,
            [](bool checked) { Utilities::setDwimmelAskNoMoreStatement(!checked); });
    column->addWidget(m_statementBox);

    m_resetDeviceButton = pageButton(page, text("resetCurrentDevBtn", "重置当前设备"));
    m_resetDeviceButton->setObjectName("resetCurrentDevBtn");
    connect(m_resetDeviceButton, &QPushButton::clicked, this, &OVSetting::ResetCurrentDev);
    column->addWidget(m_resetDeviceButton);
    QPushButton *folderButton = pageButton(page, text("OpenApplicationFolder", "打开应用文件夹"));
    connect(folderButton, &QPushButton::clicked, this, &OVSetting::openCacheFolder);
    column->addWidget(folderButton);
    QPushButton *resetDataButton = pageButton(page, text("ResetData", "重置数据"));
    resetDataButton->setObjectName("resetDataButton");
    connect(resetDataButton, &QPushButton::clicked, this, &OVSetting::resetApplicationData);
    column->addWidget(resetDataButton);

    m_detectBox = new QCheckBox(text("AutomaticallyDetect", "自动检测并提示"), page);
    m_detectBox->setFixedHeight(30);
    useSmallFont(m_detectBox);
    // Set before toggled is connected, so loading the stored choice does not write it again.
    m_detectBox->setChecked(Utilities::isAutomaticallyDetect());
    connect(m_detectBox, &QCheckBox::toggled, this, [](bool on) { Utilities::setAutomaticallyDetect(on); });
    column->addWidget(m_detectBox);
    buildVirtualDeviceSwitch(column);
    m_mcpRow = new McpSettingRow(page);
    column->addWidget(m_mcpRow);
    // Takes up the spare height, which holds the rows above together at the top and pushes the
    // label below to the bottom.
    column->addStretch();

    const QString poweredBy = OVCoreConfiguration::getPoweredByUrl();
    m_poweredByLabel = new QLabel(page);
    m_poweredByLabel->setObjectName("poweredByLabel");
    m_poweredByLabel->setAlignment(Qt::AlignCenter);
    m_poweredByLabel->setTextFormat(Qt::RichText);
    // Escaping keeps an ampersand or a double quote in the address from breaking the href
    // attribute. The tooltip below takes the address unescaped.
    m_poweredByLabel->setText(QStringLiteral("Powered By  <a href=\"%1\" style=\"color: white;\">Calvex</a>")
                                  .arg(poweredBy.toHtmlEscaped()));
    m_poweredByLabel->setToolTip(poweredBy);
    // The label opens the link itself, so nothing has to be connected to linkActivated.
    m_poweredByLabel->setOpenExternalLinks(true);
    // This call replaces the label's default flags, so mouse access to links has to be named
    // again; without it a click on the link would do nothing.
    m_poweredByLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                              | Qt::LinksAccessibleByKeyboard);
    // An empty address hides the label even in the two editions that show it, as the link would
    // lead nowhere.
    m_poweredByLabel->setVisible(
        (m_edition == QLatin1String("Verrow") || m_edition == QLatin1String("PlaskirWistel")) && !poweredBy.isEmpty());
    column->addWidget(m_poweredByLabel);
    column->addSpacing(10);
}

void OVSetting::buildStartupTree(QWidget *page)
{
    m_startupTree = new QTreeWidget(page);
    m_startupTree->setObjectName("startupTree");
    m_startupTree->setMinimumHeight(30);
    // Room for two rows of 30, the height given to each item below. With both scroll bars off, a
    // third row would be cut off with no bar to reach it.
    m_startupTree->setMaximumHeight(60);
    m_startupTree->setHeaderHidden(true);
    // With no arrows and no expanding on double click, the mouse cannot fold the child row away;
    // setExpanded below opens it once for good view of both rows.
    m_startupTree->setRootIsDecorated(false);
    m_startupTree->setExpandsOnDoubleClick(false);
    m_startupTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_startupTree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_startupTree->setAnimated(true);
    const QString background = editionStyle("rgb(48, 48, 48)", "#323338");
    // Its check boxes as the window's others look: light-edged on the dark ground.
    m_startupTree->setStyleSheet(
        QStringLiteral("QTreeWidget, QTreeWidget::item, QTreeWidget::item:hover, QTreeWidget::item:selected:active,"
                       " QTreeWidget::item:selected:!active { background-color: %1; border: none; outline: none; }")
            .arg(background)
        + DialogLook::checkIndicatorStyleSheet(QStringLiteral("QTreeWidget")));

    // The tree owns this item and, through it, the child created next, so neither is deleted by
    // hand.
    m_powerOnItem = new QTreeWidgetItem(m_startupTree, {text("PowerOn", "开机启动")});
    m_powerOnItem->setToolTip(0, text("PowerOnToolTips", "系统启动时自动启动软件"));
    m_minimizeItem = new QTreeWidgetItem(m_powerOnItem, {text("Minimize", "最小化")});
    m_minimizeItem->setToolTip(0, text("MinimizeToolTips", "启动时最小化到系统托盘"));
    for (QTreeWidgetItem *item : {m_powerOnItem, m_minimizeItem}) {
        item->setSizeHint(0, QSize(m_startupTree->width(), 30));
        item->setForeground(0, QColor(230, 230, 230));
        item->setBackground(0, QColor(48, 48, 48));
        // setFlags replaces the whole set, which drops the drag and drop that tree items allow by
        // default. ItemIsUserCheckable only permits checking; the check box is drawn once the item
        // has a check state.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    }
    m_powerOnItem->setExpanded(true);
    // Has to come after the loop, because the flags set there include ItemIsEnabled and would
    // enable the item again.
    m_minimizeItem->setDisabled(true);
    // itemClicked comes for a click anywhere on a row, not just on its check box, and not when
    // code changes an item.
    connect(m_startupTree, &QTreeWidget::itemClicked, this, &OVSetting::bootUpItemClicked);
}

// Fills the name row from the current keys, so it has to run again whenever m_currentModel or
// m_currentSerial changes.
void OVSetting::showDeviceName()
{
    const bool known = !m_currentModel.isEmpty();
    // setText does not emit editingFinished, so filling the field does not save the name.
    m_deviceNameEdit->setText(Utilities::getDeviceDisplayName(m_currentModel, m_currentSerial,
                                                              OVCoreConfiguration::getDeviceInfoName(m_currentModel)));
    // The whole name shows, whatever room the rows beside it leave; its padding is 6 pixels a side.
    constexpr int padding = 2 * 6 + 8;
    // Measured after setText, since it reads the field's own text. The padding is 20: a text 200
    // pixels wide asks for 220, while one of 100 comes to 120 and is raised to 160.
    m_deviceNameEdit->setMinimumWidth(
        qMax(m_deviceNameEdit->fontMetrics().horizontalAdvance(m_deviceNameEdit->text()) + padding, 160));
    // setText leaves the cursor at the end; moving it to the start brings the beginning of a long
    // name into view.
    m_deviceNameEdit->setCursorPosition(0);
    // Without a model there is no key to save a name under, so all three widgets are disabled
    // together.
    m_deviceNameLabel->setEnabled(known);
    m_deviceNameEdit->setEnabled(known);
    m_restoreNameButton->setEnabled(known);
}
