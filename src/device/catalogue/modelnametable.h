#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>
#include <utility>

// A table from model identifier to a name: the models of the first list are known by their own
// identifier, each pair of the second names its model otherwise.
inline QHash<QString, QString> modelNameTable(std::initializer_list<const char *> ownName,
                                              std::initializer_list<std::pair<const char *, const char *>> renamed)
{
    QHash<QString, QString> table;
    for (const char *model : ownName)
        table.insert(QString::fromUtf8(model), QString::fromUtf8(model));
    for (const auto &[model, name] : renamed)
        table.insert(QString::fromUtf8(model), QString::fromUtf8(name));
    return table;
}
