#include "modelgrouptable.h"

#include "devicedatasheet.h"

#include <climits>

namespace {
template<typename Key>
void keepLowest(QHash<Key, int> &hash, const Key &key, int group)
{
    auto it = hash.find(key);
    if (it == hash.end())
        hash.insert(key, group);
    else if (group < it.value())
        it.value() = group;
}
}

ModelGroupTable::ModelGroupTable(std::initializer_list<Group> groups, std::initializer_list<Family> families)
{
    for (const Group &group : groups) {
        for (const char *model : group.models)
            keepLowest(m_named, QString::fromUtf8(model), group.group);
    }
    for (const Family &family : families)
        keepLowest(m_familyGroups, family.family, family.group);
}

int ModelGroupTable::groupOf(const QString &uuid) const
{
    int group = m_named.value(uuid, INT_MAX);
    if (!m_familyGroups.isEmpty()) {
        const int family = static_cast<int>(DeviceDatasheet::getOriginType(uuid));
        group = qMin(group, m_familyGroups.value(family, INT_MAX));
    }
    return group == INT_MAX ? noGroup : group;
}
