#pragma once

#include "profilemanifest.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The action identifiers the store's cached profiles use (records and the items of multi-action
// records), one slot per cached profile in the cache's order. A slot reads its manifest's
// identifiers when first asked after it changed, so a new identifier costs a look-up per profile
// rather than a walk over every action.
class UsedActionIds
{
public:
    // Replaces the slot's manifest; a slot one past the end is appended.
    void set(qsizetype slot, const ProfileManifest &manifest);
    void remove(qsizetype slot);
    bool contains(const QString &id);

private:
    struct Slot
    {
        ProfileManifest manifest;
        std::optional<QSet<QString>> ids;
    };
    static QSet<QString> idsOf(const ProfileManifest &manifest);

    QList<Slot> m_slots;
};
