#pragma once

#include <QLatin1String>

// Values the profile store looks for in manifests.
namespace ManifestValues {
// The action identifier of a folder key: its settings name the child profile it opens.
inline constexpr QLatin1String folderKey("com.verrow.orvane.profile.openchild");
// The action identifier of the page-change key that every page of a profile carries.
inline constexpr QLatin1String pageChangeKey("com.verrow.orvane.page.change");
// The "sceneCategory" of a test profile.
inline constexpr QLatin1String testCategory("OrvaneProfileTest");
}
