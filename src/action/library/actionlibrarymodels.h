#pragma once

#include <QStringList>

// The device model lists of the action library: the five model groups, the catalogue's allow- and
// exclusion lists and the controller-tab lists. Constant rows in one counted table; order and
// repeated entries are kept as listed.
namespace ActionLibraryModels {
enum class List {
    GroupA,
    GroupB,
    GroupC,
    GroupD,
    GroupE,
    SystemExtra,        // appended to A + C + D for the toolbox category
    ObsStoreExclusions, // taken off the OBS category while the store does not enable OBS
    ObsExclusions,
    LiveChatExclusions,
    SuperHotkeyHead, // the super-hotkey list up to the edition-dependent entry
    SuperHotkeyTail, // and after it, without the last edition-dependent entry
    ToolboxMicrophone,
    KeypadOnlyTab,
    InformationTab,
    KnobTab,
    GorvatGroup,      // whose knob tab hides the profile rotation
    SibrowProFamily,  // keyboards without the LED and OBS categories
};

QStringList list(List which);
// Group A, then B, then C, then D, duplicates kept.
QStringList allModels();
// The super-hotkey allow-list of the edition.
QStringList superHotkeyModels(const QString &edition);
// Every occurrence of each of the models removed.
QStringList without(QStringList models, const QStringList &removed);
}
