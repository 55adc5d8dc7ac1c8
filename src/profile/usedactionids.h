#pragma once

#include "profilemanifest.h"

#include <QHash>
#include <QList>
#include <QStringView>

#include <optional>
#include <string_view>

// The action identifiers the store's cached profiles use (records and the items of multi-action
// records), one slot per cached profile in the cache's order, and their union, so a new identifier
// costs one look-up whatever the number of profiles. A slot is read when first asked after it
// changed, unless its manifest came with the identifiers a load's scan took. Identifiers are held as
// 64-bit prints of the plugin context they give (their UTF-8 text without dashes), so two that differ
// only in their dashes are one: two may share a print, so contains can answer true for an unused
// identifier (the caller draws another), never false for a used one.
class UsedActionIds
{
public:
    using Print = quint64;
    static Print print(QStringView id);
    static Print print(std::string_view utf8);
    // Whether the items of a record of the type carry identifiers of their own.
    static bool holdsItems(std::string_view type);

    // Replaces the slot's manifest; a slot one past the end is appended.
    void set(qsizetype slot, const ProfileManifest &manifest);
    void remove(qsizetype slot);
    bool contains(const QString &id);

private:
    struct Slot
    {
        ProfileManifest manifest;
        std::optional<QList<Print>> prints; // counted in m_union once read
    };
    static QList<Print> printsOf(const ProfileManifest &manifest);
    void count(const QList<Print> &prints, int step);
    void readUnread();

    QList<Slot> m_slots;
    QList<qsizetype> m_unread;   // the slots not read yet
    QHash<Print, int> m_union;   // print -> the number of read slots that hold it
};
