#pragma once

#include "icustomsoftwareprovider.h"
#include "softwareproviderregistry.h"

// One row of the editions' portal table: what an edition changes in the default record.
struct EditionPortalRow
{
    const char *key;
    const char *registerPage; // null: the default page names
    const char *loginPage;
    const char *ownSite;      // null: the maker's account site
    int minimumWidth;
    int minimumHeight;
    int buttonsOff;           // icon buttons switched off
};

// The portal provider of one edition, answering from its row.
class EditionSoftwareProvider : public ICustomSoftwareProvider
{
public:
    explicit EditionSoftwareProvider(const EditionPortalRow &row);
    CustomSoftwareInfo getInfo() const override;

private:
    const EditionPortalRow &m_row;
};

// Registers every edition's provider factory; called once, when the registry is first used.
void registerEditionSoftwareProviders(QHash<QString, SoftwareProviderRegistry::Factory> *table);
