// Scene switching: by identifier, with a page, previous, next and back to the default scene. The
// panel only checks a button and emits; the main window performs the switch.
#include "ovdeviceprofilemanagewidget.h"

#include "keyboardscenes.h"
#include "ovprofilemanager.h"
#include "ovradiobutton.h"
#include "utilities.h"

#include <QDir>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QVBoxLayout>

namespace {
// Marks a switch without a page, so -1 cannot be used as a real page number.
constexpr int noPage = -1;

// One mutex for all panels. It is recursive because switchByIdentifier emits while holding it: a
// directly connected slot that asks for another switch locks it again on the same thread, which
// would deadlock a plain mutex.
QRecursiveMutex &sceneSwitchMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

// The result points into the list passed in, so the caller must keep that list alive and unchanged
// while using it.
const ProfileInformation *firstStartingWith(const QList<ProfileInformation> &list, const QString &prefix)
{
    for (const ProfileInformation &profile : list) {
        if (profile.profileName.startsWith(prefix))
            return &profile;
    }
    return nullptr;
}
}

// The mark may stand in the single identifier or anywhere in the list; either is enough.
bool OVDeviceProfileManageWidget::isDefaultScene(const ProfileInformation &profile)
{
    return profile.AppIdentifier == QLatin1String("*") || profile.AppIdentifiers.contains(QStringLiteral("*"));
}

// Decides between the two ways of switching: the shown device goes through the scene buttons,
// another one through its stored profile list. Two units of one model differ by serial number, so
// both values must agree.
bool OVDeviceProfileManageWidget::isShownDevice(const QString &deviceUUID, const QString &serialNumber) const
{
    return deviceUUID == Utilities::getCurrentDevice() && serialNumber == Utilities::getCurrentSerialNumber();
}

// Positions count layout items, headings and spacers included. Null comes back for those, for a
// position out of range and for a radio button without an entry in sceneButtons, so callers can
// walk the whole layout and skip nulls.
OVRadioButton *OVDeviceProfileManageWidget::sceneButtonAt(int position) const
{
    QLayoutItem *item = sceneListLayout->itemAt(position);
    auto *button = item ? qobject_cast<OVRadioButton *>(item->widget()) : nullptr;
    return sceneButtons.contains(button) ? button : nullptr;
}

int OVDeviceProfileManageWidget::positionOf(const OVRadioButton *button) const
{
    for (int position = 0; position < sceneListLayout->count(); ++position) {
        if (button && sceneButtonAt(position) == button)
            return position;
    }
    return -1;
}

// The pointer is set before the check, and onClickProfileItem ignores the button that is already
// current. No selection is emitted here; callers that want one emit it themselves.
void OVDeviceProfileManageWidget::makeCurrent(OVRadioButton *button)
{
    currentClickedButton = button;
    button->setChecked(true);
}

// Searches from start to the end, then wraps round to the front. With 5 items and start 3 the
// order is 3, 4, 0, 1, 2; null means that no position holds a scene.
OVRadioButton *OVDeviceProfileManageWidget::GetNextAvailableOVRadioButton(int start) const
{
    const int count = sceneListLayout->count();
    for (int position = qMax(start, 0); position < count; ++position) {
        if (OVRadioButton *button = sceneButtonAt(position))
            return button;
    }
    for (int position = 0; position < qMin(start, count); ++position) {
        if (OVRadioButton *button = sceneButtonAt(position))
            return button;
    }
    return nullptr;
}

// The mirror search: with 5 items and start 1 the order is 1, 0, 4, 3, 2.
OVRadioButton *OVDeviceProfileManageWidget::GetPreviousAvailableOVRadioButton(int start) const
{
    const int count = sceneListLayout->count();
    for (int position = qMin(start, count - 1); position >= 0; --position) {
        if (OVRadioButton *button = sceneButtonAt(position))
            return button;
    }
    for (int position = count - 1; position > start; --position) {
        if (OVRadioButton *button = sceneButtonAt(position))
            return button;
    }
    return nullptr;
}

OVRadioButton *OVDeviceProfileManageWidget::sceneStartingWith(const QString &prefix) const
{
    for (int position = 0; position < sceneListLayout->count(); ++position) {
        OVRadioButton *button = sceneButtonAt(position);
        if (button && sceneButtons.value(button).profileName.startsWith(prefix))
            return button;
    }
    return nullptr;
}

void OVDeviceProfileManageWidget::onSwitchProfile(const QString &deviceUUID, const QString &ProfileUUID,
                                                  QString serialNumber)
{
    switchByIdentifier(deviceUUID, ProfileUUID, serialNumber, noPage);
}

void OVDeviceProfileManageWidget::onSwitchProfile(const QString &deviceUUID, const QString &ProfileUUID, int page,
                                                  QString serialNumber)
{
    switchByIdentifier(deviceUUID, ProfileUUID, serialNumber, page);
}

void OVDeviceProfileManageWidget::switchByIdentifier(const QString &deviceUUID, const QString &ProfileUUID,
                                                     const QString &serialNumber, int page)
{
    // Held until the method returns, so it also covers the emits and the previous and next
    // fallbacks.
    QMutexLocker locker(&sceneSwitchMutex());
    const bool withPage = page != noPage;
    const auto select = [this, withPage, page](const ProfileInformation &profile) {
        if (withPage)
            emit sigSelectProfileAndUpdatePage(profile, page);
        else
            emit sigSelectProfile(profile);
    };
    // Has to come before the lookup, since an empty prefix would match the first scene. The page
    // is not used on this path.
    if (ProfileUUID.isEmpty()) {
        onSwitchToNextProfile(deviceUUID, serialNumber);
        return;
    }
    if (isShownDevice(deviceUUID, serialNumber)) {
        // A match ends the request even if nothing is emitted, as for a scene already checked and
        // no page given; otherwise the fallback below would move on to the next scene.
        if (OVRadioButton *button = sceneStartingWith(ProfileUUID)) {
            // With a page the checked scene is selected again, so the page still changes.
            if (withPage || !button->isChecked()) {
                makeCurrent(button);
                select(sceneButtons.value(button));
            }
            return;
        }
    } else {
        const QList<ProfileInformation> list =
            OVProfileManager::instance()->getDeviceSerialNumberProfileNameList(deviceUUID, serialNumber);
        const ProfileInformation *match = firstStartingWith(list, ProfileUUID);
        // Without a page, a lone scene leaves nothing to switch to. With one it is still sent, so
        // that its page can change.
        if (match && (withPage || list.size() >= 2)) {
            select(*match);
            return;
        }
    }
    // Reached when no scene was taken by name. Only this word steps back; other text steps
    // forward.
    if (ProfileUUID == QLatin1String("PreviousScene"))
        onSwitchToPreviousProfile(deviceUUID, serialNumber);
    else
        onSwitchToNextProfile(deviceUUID, serialNumber);
}

void OVDeviceProfileManageWidget::switchShownDevice(int offset)
{
    const int count = sceneListLayout->count();
    if (count <= 1)
        return;
    // The step starts from the checked button rather than from currentClickedButton; with none
    // checked nothing happens.
    int checked = -1;
    for (int position = 0; position < count && checked < 0; ++position) {
        if (OVRadioButton *button = sceneButtonAt(position); button && button->isChecked())
            checked = position;
    }
    if (checked < 0)
        return;
    OVRadioButton *target = nullptr;
    // Wraps at both ends: with 4 items and position 0 checked, previous starts searching at 3, and
    // from position 3 next starts at 0. The search then passes over headings.
    if (offset < 0)
        target = GetPreviousAvailableOVRadioButton(checked == 0 ? count - 1 : checked - 1);
    else
        target = GetNextAvailableOVRadioButton(checked == count - 1 ? 0 : checked + 1);
    if (!target)
        return;
    makeCurrent(target);
    emit sigSelectProfile(sceneButtons.value(target));
}

void OVDeviceProfileManageWidget::switchOtherDevice(const QString &deviceUUID, const QString &serialNumber, int offset)
{
    QString name;
    QString path;
    // Fills in name and path of the scene in use on that device; only the name is needed here.
    Utilities::getDeviceConfig(deviceUUID, name, path, serialNumber);
    const QList<ProfileInformation> list =
        OVProfileManager::instance()->getDeviceSerialNumberProfileNameList(deviceUUID, serialNumber);
    if (list.size() < 2)
        return;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).profileName == name) {
            // Adding the size keeps the index from going negative: with 3 scenes, previous from 0
            // gives (0 - 1 + 3) % 3 = 2, and next from 2 gives 6 % 3 = 0. A name not in the list
            // switches nothing.
            emit sigSelectProfile(list.at((i + offset + list.size()) % list.size()));
            return;
        }
    }
}

void OVDeviceProfileManageWidget::onSwitchToPreviousProfile(const QString &deviceUUID, QString serialNumber)
{
    if (isShownDevice(deviceUUID, serialNumber))
        switchShownDevice(-1);
    else
        switchOtherDevice(deviceUUID, serialNumber, -1);
}

void OVDeviceProfileManageWidget::onSwitchToNextProfile(const QString &deviceUUID, QString serialNumber)
{
    if (isShownDevice(deviceUUID, serialNumber))
        switchShownDevice(1);
    else
        switchOtherDevice(deviceUUID, serialNumber, 1);
}

void OVDeviceProfileManageWidget::onSwitchToDefaultProfile(const QString &deviceUUID, QString serialNumber)
{
    if (isShownDevice(deviceUUID, serialNumber)) {
        // The first default scene in layout order wins. If it is already checked, the method ends
        // without emitting.
        for (int position = 0; position < sceneListLayout->count(); ++position) {
            OVRadioButton *button = sceneButtonAt(position);
            if (!button || !isDefaultScene(sceneButtons.value(button)))
                continue;
            if (!button->isChecked()) {
                makeCurrent(button);
                emit sigSelectProfile(sceneButtons.value(button));
            }
            return;
        }
        if (sceneListLayout->count() < 1)
            return;
        // No scene carries the default mark, so the first one stands in for it.
        if (OVRadioButton *first = GetNextAvailableOVRadioButton(0)) {
            makeCurrent(first);
            emit sigSelectProfile(sceneButtons.value(first));
        }
        return;
    }
    QString name;
    QString path;
    Utilities::getDeviceConfig(deviceUUID, name, path, serialNumber);
    // Brought to the same separators as the profile paths below, or the scene in use might not be
    // recognised and be selected again.
    path = QDir::toNativeSeparators(path);
    // The device's own profiles: another device's scene would switch that device instead.
    QList<ProfileInformation> list;
    for (const ProfileInformation &profile : OVProfileManager::instance()->getManifestProfileNameList().value(deviceUUID)) {
        if (profile.DeviceSerialNumber == serialNumber)
            list.append(profile);
    }
    if (list.size() < 2)
        return;
    const bool keyboardFamily = KeyboardScenes::isKeyboardFamily(deviceUUID);
    for (const ProfileInformation &profile : list) {
        if (QDir::toNativeSeparators(profile.profilePath) == path)
            continue;
        // The first hit in list order is taken, whether a default scene or, in a keyboard family,
        // the scene named Keyboard; so the order of the list decides when both exist.
        if ((isDefaultScene(profile) && profile.profileName != name)
            || (profile.Name == QLatin1String("Keyboard") && keyboardFamily)) {
            emit sigSelectProfile(profile);
            return;
        }
    }
}

void OVDeviceProfileManageWidget::onSwitchToDefaultTheme() {}

void OVDeviceProfileManageWidget::onClickProfileItem(OVRadioButton *tmpProfielItem)
{
    // Recorded before the comparison below, so a click on the current scene leaves both pointers
    // on the same button.
    if (currentClickedButton)
        preClickedButton = currentClickedButton;
    if (tmpProfielItem && tmpProfielItem != currentClickedButton) {
        currentClickedButton = tmpProfielItem;
        emit sigSelectProfile(sceneButtons.value(tmpProfielItem));
    }
}
