#pragma once

// Catalogue identifiers of the models that other lists once named by other texts: every list names
// these models from here, so that it cannot drift from the catalogue again. The older texts are read
// as these models (DeviceDatasheet::catalogueModel).
namespace ModelIdentifiers {
inline constexpr char wrenfallX85Pro[] = "Wrenfall-X85 PRO";
// The separator is an en dash (U+2013).
inline constexpr char yestromHarnvel[] = "Yestrom\u2013Harnvel";
inline constexpr char trusselkBraddow[] = "TRUSSELKBraddow";
inline constexpr char brimwellProKB[] = "BrimwellProKB";
}
