#pragma once

#include <QString>

// The edition this program is built as, and the answers of its configuration.
class OVCoreConfiguration
{
public:
    OVCoreConfiguration() = default;

    // Fixed once by main before anything else; tests set it per case.
    static void setBuildEdition(const QString &buildEdition);
    static QString getBuildEdition();
};
