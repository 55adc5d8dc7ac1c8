#pragma once

#include <QLatin1String>

// Action identifiers the profile store looks for in manifests.
namespace ProfileActionTypes {
// A folder key: its settings name the child profile it opens.
inline constexpr QLatin1String folderKey("com.verrow.orvane.profile.openchild");
}
