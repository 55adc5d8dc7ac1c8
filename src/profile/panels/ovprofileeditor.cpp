/*
 * Keeps one list row per shown profile, with the full record in profileItems under the row's
 * pointer, and turns tool bar clicks and list signals into changes of both. Loading a device fills
 * the list in its stored order; after that, selecting a row sends its bindings out, and a picked
 * application comes back through onAppIdentifierChanged, which saves it and takes it from the
 * other rows. Removals and renames leave as signals, while bindings are saved here through
 * OVProfileManager. Row and record have to change together, since the handlers look records up by
 * pointer.
 */
#include "ovprofileeditor.h"

#include "displayorder.h"
#include "keyboardscenes.h"
#include "ovcoreconfiguration.h"
#include "ovprofilelistwidget.h"
#include "ovprofilemanager.h"
#include "profilepanelprompts.h"
#include "profilepanelresources.h"
#include "profilepaneltext.h"
#include "utilities.h"

#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString rowIcon = QStringLiteral(":/images/menu_icon_24.png");

// The tool bar's buttons show a grey picture, lighter under the pointer.
QString iconStyle(const QString &widget, const QString &stem)
{
    // Both values go in with one arg call, so each %1 and %2 is filled in a single pass:
    // "QPushButton" and "add" give a button showing :/images/add_icon_6f6f6f.png, and
    // add_icon_888888.png under the pointer.
    return QStringLiteral("%1 { border: none; background-image: url(:/images/%2_icon_6f6f6f.png); background-position:center; "
                          "background-repeat:no-repeat; }%1:hover { background-image: url(:/images/%2_icon_888888.png); }"
                          "%1:focus { outline: none; }")
        .arg(widget, stem);
}

QPushButton *toolButton(QWidget *bar, const QString &stem, const QString &tip)
{
    auto *button = new QPushButton(bar);
    button->setMinimumHeight(24);
    button->setFixedWidth(24);
    button->setToolTip(tip);
    button->setStyleSheet(iconStyle(QStringLiteral("QPushButton"), stem));
    return button;
}

// A combo box that looks like a tool button and opens a menu. It rests on index -1, so no entry
// text is drawn over the picture.
QComboBox *menuBox(QWidget *bar, const QString &stem, const QString &tip, const QStringList &entries)
{
    auto *box = new QComboBox(bar);
    box->setMinimumHeight(24);
    box->setFixedWidth(24);
    box->setToolTip(tip);
    box->setStyleSheet(iconStyle(QStringLiteral("QComboBox"), stem)
                       + QStringLiteral("QComboBox QAbstractItemView {   min-width: 200px;   width: 200px;}QComboBox::drop-down "
                                        "{   border: 0px;}QComboBox QAbstractItemView {   border: 1px solid black;   "
                                        "background-color: lightgray;   selection-background-color: blue;   color: black;   "
                                        "selection-color: white;}QComboBox QAbstractItemView::item { height: 30px;}"));
    // An explicit QListView makes the popup follow the ::item rule above, which gives the rows
    // their 30px height.
    box->setView(new QListView(box));
    for (const QString &entry : entries) {
        box->addItem(entry);
        // The popup is 200px wide, so the tooltip repeats the entry in full for texts that get
        // cut.
        box->setItemData(box->count() - 1, entry, Qt::ToolTipRole);
    }
    // Adding the first entry to an empty combo box makes it current, so the index is put back once
    // all entries are in.
    box->setCurrentIndex(-1);
    return box;
}

}

OVProfileEditor::OVProfileEditor(QWidget *parent)
    : QWidget(parent)
    , m_prompts(std::make_unique<ProfilePanelPrompts>())
{
    initProfilePanelResources();
    profileListWidget = new OVProfileListWidget(this);
    profileListWidget->setPrompts(m_prompts.get());
    connectList();
    // These three stay connected for the editor's lifetime; the connections made in connectList
    // are cut and remade whenever the list is cleared.
    connect(profileListWidget, &OVProfileListWidget::sigCopyProfile, this, &OVProfileEditor::onCopyProfile);
    connect(profileListWidget, &OVProfileListWidget::sigPasteProfile, this, &OVProfileEditor::onPasteProfile);
    connect(profileListWidget, &OVProfileListWidget::sigShareProfile, this, &OVProfileEditor::onShareProfile);

    toolBarWidget = new QWidget(this);
    toolBarWidget->setFixedHeight(32);
    toolBarWidget->setStyleSheet(QStringLiteral("QWidget { background-color: rgb(45, 45, 45); border-width: 1px 0px 0px 0px;"
                                                " border-style: solid; border-color: black; }"));
    using ProfilePanelText::text;
    createProfileButton = toolButton(toolBarWidget, QStringLiteral("add"), text(QStringLiteral("CreateScene"), QStringLiteral("创建场景")));
    createProfileButton->setObjectName(QStringLiteral("createProfileButton"));
    removeProfileButton =
        toolButton(toolBarWidget, QStringLiteral("remove"), text(QStringLiteral("RemoveSelectedScene"), QStringLiteral("删除所选场景")));
    removeProfileButton->setObjectName(QStringLiteral("removeProfileButton"));
    backupProfileButton = toolButton(toolBarWidget, QStringLiteral("backup"),
                                     text(QStringLiteral("BackupCurrentDeviceScene"), QStringLiteral("backup current device scene")));
    backupProfileButton->setObjectName(QStringLiteral("backupProfileButton"));
    renameProfileButton =
        toolButton(toolBarWidget, QStringLiteral("edit"), text(QStringLiteral("RenameSelectedScene"), QStringLiteral("重命名所选场景")));
    renameProfileButton->setObjectName(QStringLiteral("renameProfileButton"));
    // No row is current yet. onSelectedProfileItemChanged enables these two and the export box
    // once one is.
    removeProfileButton->setEnabled(false);
    renameProfileButton->setEnabled(false);
    connect(createProfileButton, &QPushButton::clicked, this, &OVProfileEditor::sigCreateProfile);
    connect(removeProfileButton, &QPushButton::clicked, this, &OVProfileEditor::onRemoveProfile);
    connect(backupProfileButton, &QPushButton::clicked, this, &OVProfileEditor::onBackupProfile);
    connect(renameProfileButton, &QPushButton::clicked, this, &OVProfileEditor::onRenameProfile);

    importComboBox = menuBox(toolBarWidget, QStringLiteral("import"), text(QStringLiteral("ImportScene"), QStringLiteral("导入场景")),
                             {text(QStringLiteral("Import_A_Folder"), QStringLiteral("导入文件夹")),
                              text(QStringLiteral("ImportOneOrMoreFiles"), QStringLiteral("导入一个或多个文件"))});
    importComboBox->setObjectName(QStringLiteral("importComboBox"));
    // activated comes from the user's picks only, so the reset does not call this again. The
    // handler reads the current index, so the reset to -1 has to follow it.
    connect(importComboBox, &QComboBox::activated, this, [this] {
        onImportProfileComboBox();
        importComboBox->setCurrentIndex(-1);
    });
    QStringList exportEntries{text(QStringLiteral("ExportAllScenarios"), QStringLiteral("导出所有场景")),
                              text(QStringLiteral("ExportSelectedScene"), QStringLiteral("导出所选场景"))};
    // Sharing has to stay the third entry: onExportProfileComboBox acts on the index alone and
    // takes 2 for it.
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("Verrow"))
        exportEntries.append(text(QStringLiteral("ShareSelectedScene"), QStringLiteral("分享所选场景")));
    exportComboBox = menuBox(toolBarWidget, QStringLiteral("export"),
                             text(QStringLiteral("ExportSelectedScene"), QStringLiteral("导出所选场景")), exportEntries);
    exportComboBox->setObjectName(QStringLiteral("exportComboBox"));
    exportComboBox->setEnabled(false);
    connect(exportComboBox, &QComboBox::activated, this, [this] {
        onExportProfileComboBox();
        exportComboBox->setCurrentIndex(-1);
    });

    auto *bar = new QHBoxLayout(toolBarWidget);
    bar->setContentsMargins(3, 3, 3, 3);
    bar->addWidget(createProfileButton);
    bar->addWidget(removeProfileButton);
    bar->addStretch();
    bar->addWidget(backupProfileButton);
    bar->addWidget(renameProfileButton);
    bar->addWidget(importComboBox);
    bar->addWidget(exportComboBox);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(profileListWidget, 1);
    layout->addWidget(toolBarWidget);
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(45, 45, 45); }"));
}

OVProfileEditor::~OVProfileEditor() = default;

// The list holds a plain pointer to the prompts owned here. The assignment deletes the old object,
// so the list must be given the new pointer before it asks anything again.
void OVProfileEditor::setPrompts(std::unique_ptr<ProfilePanelPrompts> prompts)
{
    m_prompts = std::move(prompts);
    profileListWidget->setPrompts(m_prompts.get());
}

OVProfileListWidget *OVProfileEditor::listWidget() const
{
    return profileListWidget;
}

// Must match disconnectList line by line. A signal connected here but not cut there would gain a
// second connection at the next clearProfileCache, and its handler would run twice.
void OVProfileEditor::connectList()
{
    using L = OVProfileListWidget;
    connect(profileListWidget, &L::sigProfileItemPositionChanged, this, &OVProfileEditor::sigProfileItemPositionChanged);
    connect(profileListWidget, &L::currentItemChanged, this, &OVProfileEditor::onSelectedProfileItemChanged);
    connect(profileListWidget, &L::sigProfileNameChanged, this, &OVProfileEditor::onProfileNameChanged);
    connect(profileListWidget, &L::sigRemoveProfile, this, &OVProfileEditor::onRemoveProfile);
    connect(profileListWidget, &L::sigExportProfile, this, &OVProfileEditor::onExportProfile);
}

void OVProfileEditor::disconnectList()
{
    using L = OVProfileListWidget;
    disconnect(profileListWidget, &L::sigProfileItemPositionChanged, this, &OVProfileEditor::sigProfileItemPositionChanged);
    disconnect(profileListWidget, &L::currentItemChanged, this, &OVProfileEditor::onSelectedProfileItemChanged);
    disconnect(profileListWidget, &L::sigProfileNameChanged, this, &OVProfileEditor::onProfileNameChanged);
    disconnect(profileListWidget, &L::sigRemoveProfile, this, &OVProfileEditor::onRemoveProfile);
    disconnect(profileListWidget, &L::sigExportProfile, this, &OVProfileEditor::onExportProfile);
}

// Empties the list with its signals cut, so that no selection handler runs while rows are being
// deleted. The records go too, as their keys would point at deleted rows.
void OVProfileEditor::clearProfileCache()
{
    disconnectList();
    profileListWidget->clear();
    profileItems.clear();
    connectList();
}

// Rebuilds the list for one device. The stored order decides the sequence, and the serial number
// decides which profiles get a row. A device without profiles leaves the list empty.
void OVProfileEditor::initProfileListWidget(const QString &device, QString currentDisplaySerialNumber)
{
    clearProfileCache();
    const QList<ProfileInformation> profiles = OVProfileManager::instance()->getManifestProfileNameList().value(device);
    const QStringList order = DisplayOrder::completed(device, profiles);
    // Filled from the back, so the first of several profiles with the same name wins: for A, B, A
    // the entry for A is set to 2, then overwritten with 0.
    QHash<QString, qsizetype> firstOfName;
    for (qsizetype i = profiles.size() - 1; i >= 0; --i)
        firstOfName.insert(profiles.at(i).profileName, i);
    QStringList kept;
    QList<ProfileInformation> shown;
    for (const QString &name : std::as_const(order)) {
        const auto found = firstOfName.constFind(name);
        // A name in the order without a profile behind it is dropped, from the rows and from the
        // order written back.
        if (found == firstOfName.cend())
            continue;
        const ProfileInformation &profile = profiles.at(*found);
        // Kept before the serial number test, so a profile hidden for this display does not lose
        // its place in the stored order.
        kept.append(name);
        if (ProfilePanelText::isListedFor(profile, currentDisplaySerialNumber))
            shown.append(profile);
    }
    Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), device, kept);
    addProfile(shown);
}

// Removal still asks the user, through takeRows. An added profile becomes the current row; its
// record is already in profileItems by then, so the selection handler can send its bindings out.
void OVProfileEditor::updateProfileListWidget(const ProfileInformation &profileInformation, bool isRemove)
{
    if (isRemove) {
        removeProfile(profileInformation);
        return;
    }
    profileListWidget->setCurrentItem(addProfile(profileInformation));
}

// The row carries what the list draws, and profileItems the whole record. Nothing here looks for
// an existing row of the same profile, so a second call adds a second row.
QListWidgetItem *OVProfileEditor::addProfile(const ProfileInformation &profileInformation)
{
    QListWidgetItem *row = profileListWidget->addCustomItem(rowIcon, profileInformation.Name,
                                                            profileInformation.AppIdentifiers, profileInformation.NameTag);
    profileItems.insert(row, profileInformation);
    return row;
}

void OVProfileEditor::addProfile(const QList<ProfileInformation> &profileInformationList)
{
    for (const ProfileInformation &profile : profileInformationList)
        addProfile(profile);
}

// Takes over a name changed elsewhere. The row is found by profileName and profilePath, because
// the visible Name is the very thing that differs. Only Name is copied, so the bindings held here
// survive, and no sigRenameProfile goes out. Without a match nothing happens.
void OVProfileEditor::renameProfile(const ProfileInformation &newProfileInformation)
{
    for (int position = 0; position < profileListWidget->count(); ++position) {
        QListWidgetItem *row = profileListWidget->item(position);
        ProfileInformation profile = profileItems.value(row);
        if (profile.profileName == newProfileInformation.profileName
            && profile.profilePath == newProfileInformation.profilePath) {
            profile.Name = newProfileInformation.Name;
            row->setData(OVProfileListWidget::NameRole, profile.Name);
            profileItems.insert(row, profile);
            return;
        }
    }
}

QListWidgetItem *OVProfileEditor::getSelectedProfileItem() const
{
    return profileListWidget->currentItem();
}

// Runs for each change of the current row, including to none, and keeps the buttons in step with
// it. Either the row's bindings or sigDeselectItem goes out, never both.
void OVProfileEditor::onSelectedProfileItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    removeProfileButton->setEnabled(current);
    renameProfileButton->setEnabled(current);
    exportComboBox->setEnabled(current);
    if (current)
        emit sigSelectItemList(profileItems.value(current).AppIdentifiers);
    else
        emit sigDeselectItem();
}

// The other direction from renameProfile: the name was changed in the list, so the record is
// updated first and then sent out whole for storing.
void OVProfileEditor::onProfileNameChanged(QListWidgetItem *item, const QString &newProfileName)
{
    if (!item)
        return;
    ProfileInformation profile = profileItems.value(item);
    profile.Name = newProfileName;
    profileItems.insert(item, profile);
    emit sigRenameProfile(profile);
}

void OVProfileEditor::onRenameProfile()
{
    profileListWidget->onTriggeredRenameProfile();
}

void OVProfileEditor::onCopyProfile()
{
    if (QListWidgetItem *row = getSelectedProfileItem())
        OVProfileManager::instance()->copyProfileToClipboard(profileItems.value(row));
}

void OVProfileEditor::onPasteProfile()
{
    OVProfileManager::instance()->pasteProfileFromClipboard(Utilities::getCurrentDevice(),
                                                            Utilities::getCurrentSerialNumber());
}

// Three tests can each keep a row: its name tag is one of the keyboard groups, KeyboardScenes
// protects its profile on the current device, or it is named "Keyboard" and stands first. By the
// last test alone, "Keyboard" in row 0 stays, but in row 3 it may go. The const_cast only fits the
// hash's key type; the row is not changed.
bool OVProfileEditor::isRemovable(const QListWidgetItem *row) const
{
    // The built-in scenes stay on every device, whichever panel asks.
    const ProfileInformation profile = profileItems.value(const_cast<QListWidgetItem *>(row));
    if (KeyboardScenes::groupNames().contains(row->data(OVProfileListWidget::NameTagRole).toString())
        || KeyboardScenes::isProtected(profile, Utilities::getCurrentDevice()))
        return false;
    return !(row->data(OVProfileListWidget::NameRole).toString() == QLatin1String("Keyboard")
             && profileListWidget->row(row) == 0);
}

// Asks once for all rows, then removes them one by one. Callers pass only rows that isRemovable
// lets through, since it is not tested again here.
void OVProfileEditor::takeRows(const QList<QListWidgetItem *> &rows)
{
    QString names;
    // Each name starts on its own line: scenes A and B put "\nA\nB" into the question.
    for (QListWidgetItem *row : rows)
        names += QLatin1Char('\n') + row->data(OVProfileListWidget::NameRole).toString();
    const QString question = ProfilePanelText::text(QStringLiteral("RemoveSceneToolTips"), QStringLiteral("确定要删除场景“%1”？"))
                                 .arg(names);
    if (!m_prompts->confirm(nullptr, ProfilePanelText::text(QStringLiteral("Scene"), QStringLiteral("场景")), question))
        return;
    for (QListWidgetItem *row : rows) {
        // The record is taken out before the signal, so the second argument tells whether this was
        // the last one: removing all of three rows sends false, false, true.
        const ProfileInformation profile = profileItems.take(row);
        emit sigRemoveProfile(profile, profileItems.isEmpty());
        // Deleting a QListWidgetItem also takes it out of its list. Qt may then make a neighbour
        // current, so the next line clears that and leaves no scene selected.
        delete row;
        profileListWidget->setCurrentItem(nullptr);
    }
    OVProfileManager::instance()->shownSceneCount = profileListWidget->count();
}

// Rows that must stay are passed over silently: with three selected and one of them protected, the
// question names two. If none may go, no question is asked.
void OVProfileEditor::onRemoveProfile()
{
    QList<QListWidgetItem *> removable;
    for (QListWidgetItem *row : profileListWidget->selectedItems()) {
        if (isRemovable(row))
            removable.append(row);
    }
    if (!removable.isEmpty())
        takeRows(removable);
}

// Removal asked for from outside, by profile instead of by selection. The first match ends the
// search, even if that row may not be removed.
void OVProfileEditor::removeProfile(const ProfileInformation &profileInformation)
{
    for (int position = 0; position < profileListWidget->count(); ++position) {
        QListWidgetItem *row = profileListWidget->item(position);
        const ProfileInformation profile = profileItems.value(row);
        // Paths are compared in native form, so on Windows "a/b" and "a\b" count as the same
        // profile.
        if (profile.profileName == profileInformation.profileName
            && QDir::toNativeSeparators(profile.profilePath) == QDir::toNativeSeparators(profileInformation.profilePath)) {
            if (isRemovable(row))
                takeRows({row});
            return;
        }
    }
}

// Stores a pick for slot i of the current row. The record is updated before it is saved and
// announced, so listeners that ask again see the new binding.
void OVProfileEditor::onAppIdentifierChanged(const QString &appIdentifier, int i)
{
    QListWidgetItem *row = getSelectedProfileItem();
    if (!row || i < 0)
        return;
    // "None" is stored as no binding, so a language change cannot turn it into an application.
    const QString identifier = appIdentifier == ProfilePanelText::noneText() ? QString() : appIdentifier;
    ProfileInformation profile = profileItems.value(row);
    // Grows a short list up to the slot: with one entry and i = 2, two empty ones are appended and
    // index 2 becomes valid.
    while (profile.AppIdentifiers.size() <= i)
        profile.AppIdentifiers.append(QString());
    // An unchanged slot ends here, without a save or a signal. That includes "None" picked for a
    // slot that was just appended.
    if (profile.AppIdentifiers.at(i) == identifier)
        return;
    profile.AppIdentifier = identifier;
    profile.AppIdentifiers[i] = identifier;
    appIdentifierList = profile.AppIdentifiers;
    shownAppIdentifierList = ProfilePanelText::boundIdentifiers(profile.AppIdentifiers);
    profileListWidget->setAppIdentifier(row, shownAppIdentifierList);
    profileItems.insert(row, profile);
    OVProfileManager::instance()->saveProfileAppIdentifier(profile);
    emit sigProfileAppIdentifierChanged(profile);
    // An empty identifier must not be searched for, as it would match every unused slot of the
    // other rows.
    if (!identifier.isEmpty())
        takeFromOtherRows(identifier, row);
}

// The row in keep is skipped, or it would lose the binding it has just been given. Comparison is
// exact, and "*" gets no special treatment, so it is taken from other rows like a path.
void OVProfileEditor::takeFromOtherRows(const QString &appIdentifier, const QListWidgetItem *keep)
{
    const int rows = profileListWidget->count();
    for (int position = 0; position < rows; ++position) {
        QListWidgetItem *row = profileListWidget->item(position);
        if (!row || row == keep)
            continue;
        ProfileInformation profile = profileItems.value(row);
        // The search goes on after a match, so a row holding the application in two slots loses
        // both, with a save and a reminder for each.
        for (int j = 0; j < profile.AppIdentifiers.size(); ++j) {
            if (profile.AppIdentifiers.at(j) != appIdentifier)
                continue;
            profile.AppIdentifier.clear();
            profile.AppIdentifiers[j].clear();
            shownAppIdentifierList = ProfilePanelText::boundIdentifiers(profile.AppIdentifiers);
            profileListWidget->setAppIdentifier(row, shownAppIdentifierList);
            profileItems.insert(row, profile);
            OVProfileManager::instance()->saveProfileAppIdentifier(profile);
            emit sigProfileAppIdentifierChanged(profile);
            // Positions are shown counting from one, so row 2 is reported as 3. The scene's name
            // is filled in last, so a "%1" inside it is not taken for a placeholder.
            emit sigConflictReminder(
                ProfilePanelText::text(QStringLiteral("DefaultSceneClashToolTips"),
                                       QStringLiteral("检测到第%1个场景“%2”关联的应用与本场景冲突，已解除前者与该应用的关联。"))
                    .arg(position + 1)
                    .arg(row->data(OVProfileListWidget::NameRole).toString()));
        }
    }
}
