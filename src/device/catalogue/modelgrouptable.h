#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Sorts model identifiers into numbered groups, by name or by hardware family. Built once from
// constant rows; a model held by several groups belongs to the lowest-numbered one.
class ModelGroupTable
{
public:
    static constexpr int noGroup = -1;

    struct Group
    {
        int group;
        std::initializer_list<const char *> models;
    };
    struct Family
    {
        int group;
        int family;
    };

    ModelGroupTable(std::initializer_list<Group> groups, std::initializer_list<Family> families = {});

    // The group of the model, or noGroup.
    int groupOf(const QString &uuid) const;
    bool contains(const QString &uuid) const { return groupOf(uuid) != noGroup; }
    // The models named in the rows, without the hardware families.
    QStringList models() const { return m_named.keys(); }

private:
    QHash<QString, int> m_named;
    QHash<int, int> m_familyGroups;
};
