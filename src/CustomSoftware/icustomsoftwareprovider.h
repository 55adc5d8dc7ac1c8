#pragma once

#include "customsoftwareinfo.h"

// Gives one edition's portal information.
class ICustomSoftwareProvider
{
public:
    virtual CustomSoftwareInfo getInfo() const = 0;
    virtual ~ICustomSoftwareProvider() = default;
};
