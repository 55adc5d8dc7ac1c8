// Keeping the scene list in step: scenes added, renamed, re-bound, deleted and reordered elsewhere,
// and the scene buttons' context menu.
#include "ovdeviceprofilemanagewidget.h"

#include "keyboardscenes.h"
#include "profilepaneltext.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "ovradiobutton.h"
#include "profilepanelprompts.h"
#include "utilities.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
const QString menuStyle = QStringLiteral(
    "QMenu { background-color: rgb(71, 71, 71); padding: 4px; } QMenu::spearator { height: 2px; } QMenu::item { color: "
    "rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 6px 6px 6px 6px; }QMenu::item:selected { "
    "background-color: rgb(0, 120, 255); }QMenu::item QLabel { color: rgb(120, 120, 120); background-color: rgb(71, "
    "71, 71); padding: 6px 6px 6px 3px; }"
    // An entry the edition does not offer reads as not offered.
    "QMenu::item:disabled { color: rgb(120, 120, 120); }");
// Keyboard headings and the gap above the ordinary scenes.
constexpr int keyboardHeadingItems = 3;

// Identity of a scene: profileName and path. Name and the bound applications are left out, so a
// renamed or re-bound scene still finds its old entry.
bool matches(const ProfileInformation &a, const ProfileInformation &b)
{
    return a.profileName == b.profileName && a.profilePath == b.profilePath;
}
}

// Gives profileName, not the Name shown on the button, in the order of the layout. It must
// therefore run after the layout has been changed.
QStringList OVDeviceProfileManageWidget::displayOrder() const
{
    QStringList names;
    for (const ProfileInformation &profile : getProfileInformationList())
        names.append(profile.profileName);
    return names;
}

void OVDeviceProfileManageWidget::storeDisplayOrder(const QString &model) const
{
    Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), model, displayOrder());
}

QList<ProfileInformation> OVDeviceProfileManageWidget::getProfileInformationList() const
{
    QList<ProfileInformation> list;
    for (int position = 0; position < sceneListLayout->count(); ++position) {
        if (OVRadioButton *button = sceneButtonAt(position)) {
            const ProfileInformation profile = sceneButtons.value(button);
            // A scene without a profileName has no key in the stored order, so it is left out.
            if (!profile.profileName.isEmpty())
                list.append(profile);
        }
    }
    return list;
}

// Checks the new button but emits no selection. onListProfile adds a scene in the same way and
// leaves the checked one alone.
void OVDeviceProfileManageWidget::onAddProfile(const ProfileInformation &profileInformation)
{
    if (OVRadioButton *button = appendScene(profileInformation))
        makeCurrent(button);
}

void OVDeviceProfileManageWidget::onListProfile(const ProfileInformation &profileInformation)
{
    appendScene(profileInformation);
}

OVRadioButton *OVDeviceProfileManageWidget::appendScene(const ProfileInformation &profileInformation)
{
    // Callers must expect null: this model has no scene list.
    if (profileInformation.DeviceUUID == ProfilePanelText::noSceneListModel)
        return nullptr;
    OVRadioButton *button = newSceneButton(profileInformation, profileInformation.DeviceUUID);
    connectContextMenu(button);
    const QString model = Utilities::getCurrentDevice();
    // A second Keyboard scene while one is already shown: renameDuplicateKeyboard handles the
    // profile and the button is labelled apart from the first. The family test uses the model on
    // display, not the one named in the profile.
    if (KeyboardScenes::isKeyboardFamily(model) && profileInformation.Name == QLatin1String("Keyboard")
        && keyboardSceneShown) {
        renameDuplicateKeyboard(profileInformation, model);
        button->setText(QStringLiteral("Keyboard_"));
    }
    sceneListLayout->addWidget(button);
    // After addWidget, because the order is read back from the layout.
    storeDisplayOrder(profileInformation.DeviceUUID);
    publishSceneCount();
    return button;
}

void OVDeviceProfileManageWidget::onProfileAppIdentifierChanged(const ProfileInformation &newProfileInformation)
{
    if (newProfileInformation.DeviceUUID != Utilities::getCurrentDevice())
        return;
    for (int position = 0; position < sceneListLayout->count(); ++position) {
        OVRadioButton *button = sceneButtonAt(position);
        if (button && matches(sceneButtons.value(button), newProfileInformation)) {
            // Replaces the stored copy under the same button. Later selections and default-scene
            // checks read that copy, so without this they would go on using the old identifiers.
            sceneButtons.insert(button, newProfileInformation);
            return;
        }
    }
}

void OVDeviceProfileManageWidget::onRenameProfile(const ProfileInformation &newProfileInformation)
{
    if (newProfileInformation.DeviceUUID == ProfilePanelText::noSceneListModel)
        return;
    for (int position = 0; position < sceneListLayout->count(); ++position) {
        OVRadioButton *button = sceneButtonAt(position);
        if (button && matches(sceneButtons.value(button), newProfileInformation)) {
            // Both the stored copy and the label have to change: the label is what the user sees,
            // the copy is what gets emitted on selection.
            sceneButtons.insert(button, newProfileInformation);
            button->setText(newProfileInformation.Name);
            return;
        }
    }
}

void OVDeviceProfileManageWidget::onDeleteProfile(const ProfileInformation &profileInformation)
{
    if (profileInformation.DeviceUUID == ProfilePanelText::noSceneListModel)
        return;
    OVRadioButton *removed = nullptr;
    for (int position = 0; position < sceneListLayout->count() && !removed; ++position) {
        OVRadioButton *button = sceneButtonAt(position);
        if (button && matches(sceneButtons.value(button), profileInformation))
            removed = button;
    }
    if (removed) {
        // Read before the button leaves the list, as it decides whether another scene must take
        // over.
        const bool wasChecked = removed->isChecked();
        // Taken out of the map first, so sceneButtonAt no longer returns this button and the
        // search for a successor cannot pick it.
        sceneButtons.remove(removed);
        sceneListLayout->removeWidget(removed);
        removed->hide();
        // The last scene is gone, so a new one is requested instead of selecting a successor.
        if (sceneButtons.isEmpty() || sceneListLayout->count() == 0) {
            emit sigCreateProfile();
        } else if (wasChecked) {
            if (OVRadioButton *first = GetNextAvailableOVRadioButton(0)) {
                makeCurrent(first);
                emit sigSelectProfile(sceneButtons.value(first));
            }
        }
        // Comes after the successor was made current, so only a pointer still on the removed
        // button is cleared. Without this the pointers could refer to a button about to be
        // deleted.
        if (currentClickedButton == removed)
            currentClickedButton.clear();
        if (preClickedButton == removed)
            preClickedButton.clear();
        // Later: the removal may have started in one of the button's own signals.
        removed->deleteLater();
    }
    // Runs even if no button matched; the order is then written as it stands.
    storeDisplayOrder(Utilities::getCurrentDevice());
}

void OVDeviceProfileManageWidget::onAdjustProfileDisplaySequence(int from, int to)
{
    const int count = sceneListLayout->count();
    // to may equal count, which means behind the last item; from must name an existing one.
    if (from < 0 || to < 0 || from == to || from >= count || to > count)
        return;
    const QString model = Utilities::getCurrentDevice();
    // Callers count scenes from 0, the layout counts the headings as well: a move from 0 to 2
    // becomes 3 to 5.
    if (KeyboardScenes::isKeyboardFamily(model) && keyboardSceneShown) {
        from += keyboardHeadingItems;
        to += keyboardHeadingItems;
    }
    // Headings and rows stay where they are.
    QLayoutItem *item = sceneListLayout->itemAt(from);
    // Only widgets can be moved; a spacer or a position past the end stops here, before the layout
    // is touched.
    QWidget *widget = item ? item->widget() : nullptr;
    if (!widget)
        return;
    // takeAt hands over the layout item, which must be deleted; the widget itself survives and
    // goes back in below.
    delete sceneListLayout->takeAt(from);
    // The count is now one lower, and to is a position in the shortened list. Moving A in A B C D
    // from 0 to 2 gives B C A D; from 0 to 4, the old count, equals 3 + 1 and appends A at the
    // end.
    if (to == sceneListLayout->count() + 1)
        sceneListLayout->addWidget(widget);
    else
        sceneListLayout->insertWidget(qMin(to, sceneListLayout->count()), widget);
    const QStringList names = displayOrder();
    // The profile manager and the stored display order get the same names, so that the two do not
    // drift apart.
    OVProfileManager::instance()->updateOrderdeviceUUIDManifestProfileNameList(model, names);
    Utilities::updateDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), model, names);
}

void OVDeviceProfileManageWidget::showProfileContextMenu(OVRadioButton *button, const QPoint &pos)
{
    if (!sceneButtons.contains(button))
        return;
    // A context click on another scene selects it first, with the usual signal.
    // onClickRemoveProfile is given no scene, so the clicked one has to be current by the time the
    // menu opens.
    if (button != currentClickedButton) {
        button->setChecked(true);
        onClickProfileItem(button);
    }
    // Copied before the menu opens, so copy and share use the scene that was clicked even if its
    // entry changes meanwhile.
    const ProfileInformation profile = sceneButtons.value(button);
    const QString model = Utilities::getCurrentDevice();
    const QString serial = Utilities::getCurrentSerialNumber();
    OVProfileManager *store = OVProfileManager::instance();
    QMenu menu(this);
    menu.setStyleSheet(menuStyle);
    QAction *copy = menu.addAction(ProfilePanelText::text(QStringLiteral("CopyT"), QStringLiteral("复制")));
    QAction *paste = nullptr;
    const QString pasteText = ProfilePanelText::text(QStringLiteral("PasteT"), QStringLiteral("粘贴"));
    // With nothing to paste, a grey label takes the place of the entry and paste stays null, which
    // the test after the menu relies on.
    if (store->canPasteProfileFromClipboard(model, serial)) {
        paste = menu.addAction(pasteText);
    } else {
        auto *disabled = new QWidgetAction(&menu);
        disabled->setDefaultWidget(new QLabel(pasteText, &menu));
        disabled->setEnabled(false);
        menu.addAction(disabled);
    }
    QAction *remove = menu.addAction(ProfilePanelText::text(QStringLiteral("Delete"), QStringLiteral("删除")));
    QAction *share = menu.addAction(ProfilePanelText::text(QStringLiteral("ShareSelectedScene"), QStringLiteral("分享所选场景")));
    // Sharing is offered in one edition only; elsewhere the entry stays visible but disabled.
    share->setEnabled(OVCoreConfiguration::getSoftwareUUID() == QLatin1String("Verrow"));
    // Null means the menu was closed without a choice.
    QAction *chosen = m_prompts->chooseFromMenu(menu, button->mapToGlobal(pos));
    if (!chosen)
        return;
    if (chosen == copy)
        store->copyProfileToClipboard(profile);
    else if (paste && chosen == paste)
        store->pasteProfileFromClipboard(model, serial);
    else if (chosen == remove)
        onClickRemoveProfile();
    else if (chosen == share && share->isEnabled())
        emit sigShareProfile(profile);
}

void OVDeviceProfileManageWidget::publishSceneCount() const
{
    // Counts scene buttons rather than layout items, so headings are not included.
    OVProfileManager::instance()->shownSceneCount = sceneButtons.size();
}
