/*
 * Edits which applications a scene is bound to and whether it is the default scene. m_identifiers
 * holds the bindings by slot: the first three have a picker each, while the default mark * may
 * also sit in a slot of its own. Picks and checkbox changes go through setIdentifier, which
 * updates the list and brings the checkbox in line, and are then announced with
 * sigAppIdentifierChanged. Showing a scene announces its first slot in the same way. Until a scene
 * is shown, only a hint to select one is visible.
 */
#include "ovprofileconfigurator.h"

#include "appbindings.h"
#include "appidentifierselectbutton.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "profilepanelprompts.h"
#include "profilepaneltext.h"
#include "utilities.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *wrappingLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Applications that may be bound: executables outside the program's own folders.
bool qualifies(const QString &path)
{
    return QFileInfo(path).isExecutable()
           && !QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).contains(QDir::toNativeSeparators(path));
}
}

OVProfileConfigurator::OVProfileConfigurator(QWidget *parent)
    : QWidget(parent)
{
    using ProfilePanelText::text;
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(45, 45, 45); } QLabel { color: rgb(150, 150, 150); }"
                                 " QCheckBox { color: rgb(230, 230, 230); }"));
    m_selectSceneLabel = new QLabel(text(QStringLiteral("SelectScene"), QStringLiteral("请选择场景")), this);
    m_selectSceneLabel->setAlignment(Qt::AlignCenter);
    // Holds everything except the hint, so showing or hiding this one widget switches between the
    // two states.
    m_container = new QWidget(this);
    auto *column = new QVBoxLayout(m_container);
    column->setAlignment(Qt::AlignTop);
    const QString software = OVCoreConfiguration::getSoftwareName();
    // Both placeholders are filled in one call, so a percent sign in the software name cannot be
    // taken for a placeholder.
    column->addWidget(wrappingLabel(text(QStringLiteral("WorkingPrincipleTips"),
                                         QStringLiteral("当 %1 应用窗口关闭且以下应用处于前台时，%2 将自动切换到此场景。"))
                                        .arg(software, software),
                                    m_container),
                      1);
    // Slots count from 0 in the code and from 1 on screen: appSlot0 is labelled 1.
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(text(QStringLiteral("App"), QStringLiteral("应用")) + QStringLiteral(" %1").arg(i + 1) + LanguageUtilities::instance()->colon(), m_container));
        m_slots[i] = new AppIdentifierSelectButton(m_container);
        m_slots[i]->setObjectName(QStringLiteral("appSlot%1").arg(i));
        m_slots[i]->setFixedHeight(24);
        row->addWidget(m_slots[i], 1);
        column->addLayout(row, 1);
    }
    auto *conflictRow = new QHBoxLayout;
    m_warningIcon = new QLabel(m_container);
    m_warningIcon->setFixedSize(32, 32);
    m_warningIcon->setScaledContents(true);
    m_warningIcon->setPixmap(QPixmap(QStringLiteral(":/images/warning.png")));
    m_conflictLabel = wrappingLabel(QString(), m_container);
    m_conflictLabel->setObjectName(QStringLiteral("conflictLabel"));
    m_conflictLabel->setMinimumHeight(32);
    conflictRow->addWidget(m_warningIcon);
    conflictRow->addWidget(m_conflictLabel, 1);
    column->addLayout(conflictRow, 1);
    m_defaultBox = new QCheckBox(text(QStringLiteral("SetDefaultScene"), QStringLiteral("将此场景设为默认场景")), m_container);
    m_defaultBox->setObjectName(QStringLiteral("defaultSceneBox"));
    column->addWidget(m_defaultBox, 1);
    m_defaultHint = wrappingLabel(text(QStringLiteral("SetDefaultSceneTips"),
                                       QStringLiteral("如果你没有为当前前台应用设置场景，将显示此场景。")),
                                  m_container);
    column->addWidget(m_defaultHint, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_selectSceneLabel);
    layout->addWidget(m_container);

    // The index is captured by value, so each picker reports its own slot.
    for (int i = 0; i < 3; ++i) {
        connect(m_slots[i], &AppIdentifierSelectButton::sigOptionsChanged, this,
                [this, i](const QString &item) { pickSlot(i, item); });
    }
    connect(m_defaultBox, &QCheckBox::stateChanged, this, &OVProfileConfigurator::onDefaultProfileCheckBoxStateChanged);
    // Needs the pickers to exist, as it hands the prompts to each of them.
    setPrompts(std::make_unique<ProfilePanelPrompts>());
    showSelectProfileTips();
}

// Defined where ProfilePanelPrompts is a complete type, which deleting it through the unique_ptr
// requires.
OVProfileConfigurator::~OVProfileConfigurator() = default;

void OVProfileConfigurator::setPrompts(std::unique_ptr<ProfilePanelPrompts> prompts)
{
    // The configurator owns the prompts and the pickers only borrow them. The old object is
    // destroyed here, so every picker must be given the new pointer straight away.
    m_prompts = std::move(prompts);
    for (AppIdentifierSelectButton *button : m_slots)
        button->setPrompts(m_prompts.get());
}

void OVProfileConfigurator::initAppIdentifier(const QList<QString> &first, const QList<QString> &second)
{
    // Fixes the order in the pickers: none first, then both lists, and the entry for other
    // applications last.
    for (AppIdentifierSelectButton *button : m_slots)
        button->addItem(ProfilePanelText::noneText());
    for (const QString &path : first) {
        if (!qualifies(path))
            continue;
        for (AppIdentifierSelectButton *button : m_slots)
            button->addItem(path);
    }
    for (const QString &path : second) {
        if (!qualifies(path))
            continue;
        for (AppIdentifierSelectButton *button : m_slots)
            button->addItem(path);
        // Paths of the second list also go into a list shared by all select buttons; those of the
        // first do not.
        AppIdentifierSelectButton::appsitems.append(path);
    }
    for (AppIdentifierSelectButton *button : m_slots)
        button->addItem(button->otherOptionText());
}

void OVProfileConfigurator::showBindingState()
{
    m_container->show();
    // This model has no default scene, so the checkbox and its explanation are hidden together.
    const bool noDefaultScene = Utilities::getCurrentDevice() == QLatin1String("Orvane[Drunel]");
    m_defaultBox->setVisible(!noDefaultScene);
    m_defaultHint->setVisible(!noDefaultScene);
}

void OVProfileConfigurator::showProfileConfiguratorList(const QList<QString> &appIdentifiers)
{
    m_selectSceneLabel->hide();
    m_warningIcon->hide();
    m_conflictLabel->hide();
    // Stored whole before the first slot is announced, because setIdentifier derives the checkbox
    // from the complete list, including entries past the third that no picker shows.
    m_identifiers = appIdentifiers;
    for (int k = 0; k < 3; ++k) {
        // A missing entry reads as an empty string, so a list of one application sets the other
        // two pickers to none.
        const QString value = appIdentifiers.value(k);
        m_slots[k]->setSelectedItem(value.isEmpty() ? ProfilePanelText::noneText() : value);
    }
    onSelectAppIdentifier(appIdentifiers.value(0));
    showBindingState();
}

void OVProfileConfigurator::showProfileConfigurator(const QString &appIdentifier)
{
    m_selectSceneLabel->hide();
    m_warningIcon->hide();
    m_conflictLabel->hide();
    m_slots[0]->setSelectedItem(appIdentifier.isEmpty() ? ProfilePanelText::noneText() : appIdentifier);
    // The list now has a single entry, so marks held by the scene shown before no longer count for
    // the checkbox.
    m_identifiers = {appIdentifier};
    onSelectAppIdentifier(appIdentifier);
    showBindingState();
}

void OVProfileConfigurator::showSelectProfileTips()
{
    m_selectSceneLabel->show();
    m_container->hide();
}

void OVProfileConfigurator::onSelectAppIdentifier(const QString &appIdentifier)
{
    // The list is updated before the signal, so a receiver finds the configurator already in its
    // new state.
    setIdentifier(0, appIdentifier);
    emit sigAppIdentifierChanged(appIdentifier, 0);
}

void OVProfileConfigurator::onDefaultProfileCheckBoxStateChanged(int newState)
{
    const QString mark = QStringLiteral("*");
    // A mark already held in some slot is enough; a second one is not added.
    if (newState == Qt::Checked && !m_identifiers.contains(mark)) {
        // The mark takes the first slot only when that binds nothing; a bound application stays.
        const bool firstFree = ProfilePanelText::boundIdentifiers({m_identifiers.value(0)}).isEmpty();
        // With an empty first slot the mark goes to 0 and shows in that picker. With a.exe bound
        // there, a.exe stays and the mark goes to defaultSceneSlot.
        const int slot = firstFree ? 0 : AppBindings::defaultSceneSlot;
        if (firstFree)
            m_slots[0]->setSelectedItem(mark);
        setIdentifier(slot, mark);
        emit sigAppIdentifierChanged(mark, slot);
    } else if (newState == Qt::Unchecked) {
        // Clears the mark wherever it stands, with one signal for each slot. For *, b.exe, empty,
        // * that is slots 0 and 3; b.exe stays bound.
        for (int slot = 0; slot < m_identifiers.size(); ++slot) {
            if (m_identifiers.at(slot) != mark)
                continue;
            // Later slots have no picker to reset.
            if (slot < 3)
                m_slots[slot]->setSelectedItem(ProfilePanelText::noneText());
            setIdentifier(slot, QString());
            emit sigAppIdentifierChanged(QString(), slot);
        }
    }
}

void OVProfileConfigurator::pickSlot(int slot, const QString &item)
{
    const QString mark = QStringLiteral("*");
    // Has to be read before setIdentifier overwrites the slot.
    const bool tookMark = m_identifiers.value(slot) == mark && item != mark;
    setIdentifier(slot, item);
    emit sigAppIdentifierChanged(item, slot);
    // An application picked in place of the default-scene mark keeps the profile the default scene.
    if (tookMark && !m_identifiers.contains(mark)) {
        // With * alone in slot 0, picking a.exe there puts a.exe in slot 0 and the mark in
        // defaultSceneSlot, so two signals go out. If another slot still holds the mark, the move
        // is not needed.
        setIdentifier(AppBindings::defaultSceneSlot, mark);
        emit sigAppIdentifierChanged(mark, AppBindings::defaultSceneSlot);
    }
}

void OVProfileConfigurator::setIdentifier(int slot, const QString &identifier)
{
    // Fills the gap with empty identifiers: writing slot 3 of a one-entry list first adds three,
    // which makes the index valid.
    while (m_identifiers.size() <= slot)
        m_identifiers.append(QString());
    m_identifiers[slot] = identifier;
    // Without the blocker, setChecked would call onDefaultProfileCheckBoxStateChanged, which would
    // treat the update as a user's choice and write the slots again. Signals resume when the
    // method returns.
    const QSignalBlocker quiet(m_defaultBox);
    m_defaultBox->setChecked(m_identifiers.contains(QStringLiteral("*")));
}

void OVProfileConfigurator::onConflictDetected(const QString &text)
{
    // The warning stays visible until another scene is shown; both show methods hide the icon and
    // the text.
    m_conflictLabel->setText(text);
    m_warningIcon->show();
    m_conflictLabel->show();
}
