#pragma once

#include "languageutilities.h"
#include "orvane.h"
#include "ovcoreconfiguration.h"

#include <memory>

// The assembled main window of the test edition, in English, as the in-process window tests use it.
inline std::unique_ptr<Orvane> makeMainWindow()
{
    OVCoreConfiguration::setBuildEdition("HEMBRAST");
    LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
    LanguageUtilities::instance()->setLanguageString("en");
    return std::make_unique<Orvane>();
}
