#include "utilities.h"

#include "qtsqlite.h"

#include <QDir>

#include <algorithm>

namespace {
QString databasePath()
{
    return QDir::toNativeSeparators(Utilities::getOrvaneConfigPath() + "/" + "DataCache.db");
}

// The model's profile-list table, quoted; created when first used.
QString profileTable(QtSQLite &sqlite, const QString &edition, const QString &model)
{
    const QString table = QtSQLite::quoteIdentifier(model == edition ? model + "Device" : model);
    sqlite.executeSqlCmdByCallback(databasePath(), "CREATE TABLE IF NOT EXISTS " + table + " (Profile TEXT)");
    return table;
}

QStringList withoutDuplicates(QStringList names)
{
    names.removeDuplicates();
    return names;
}

// Replaces every row of the table by the names, in one transaction.
void replaceRows(QtSQLite &sqlite, const QString &table, const QStringList &names)
{
    QList<QPair<QString, QVariantList>> statements{{"DELETE FROM " + table, {}}};
    for (const QString &name : names)
        statements.append({"INSERT INTO " + table + " (Profile) VALUES (?)", {name}});
    sqlite.executeTransaction(databasePath(), statements);
}
}

QStringList Utilities::getDisplayProfileList(const QString &edition, const QString &model,
                                             const QStringList &defaults)
{
    QtSQLite sqlite;
    const QString table = profileTable(sqlite, edition, model);
    QStringList columns;
    QStringList rows;
    sqlite.selectByGetTable(databasePath(), "SELECT * FROM " + table, columns, rows);
    if (!rows.isEmpty())
        return withoutDuplicates(rows);
    replaceRows(sqlite, table, defaults);
    return defaults;
}

void Utilities::updateDisplayProfileList(const QString &edition, const QString &model, const QStringList &names)
{
    QtSQLite sqlite;
    const QString table = profileTable(sqlite, edition, model);
    const QStringList wanted = withoutDuplicates(names);
    // A list that only grew at its end (a scene added) gets its new rows, an unchanged one nothing:
    // adding scene after scene then costs one row each, not the whole list each time.
    QStringList columns;
    QStringList rows;
    if (sqlite.selectByGetTable(databasePath(), "SELECT * FROM " + table, columns, rows) && rows.size() <= wanted.size()
        && std::equal(rows.cbegin(), rows.cend(), wanted.cbegin())) {
        QList<QPair<QString, QVariantList>> statements;
        for (qsizetype i = rows.size(); i < wanted.size(); ++i)
            statements.append({"INSERT INTO " + table + " (Profile) VALUES (?)", {wanted.at(i)}});
        if (!statements.isEmpty())
            sqlite.executeTransaction(databasePath(), statements);
        return;
    }
    replaceRows(sqlite, table, wanted);
}

void Utilities::insertDisplayProfileItem(const QString &edition, const QString &model, const QString &name)
{
    QtSQLite sqlite;
    const QString table = profileTable(sqlite, edition, model);
    sqlite.executeSqlCmdByCallback(databasePath(), "INSERT INTO " + table + " (Profile) VALUES (?)", {name});
}

void Utilities::deleteDisplayProfileItem(const QString &edition, const QString &model, const QString &name)
{
    QtSQLite sqlite;
    const QString table = profileTable(sqlite, edition, model);
    sqlite.executeSqlCmdByCallback(databasePath(), "DELETE FROM " + table + " WHERE Profile = ?", {name});
}

void Utilities::updateDisplayProfileItem(const QString &edition, const QString &model, const QString &newName,
                                         const QString &oldName)
{
    QtSQLite sqlite;
    const QString table = profileTable(sqlite, edition, model);
    sqlite.executeSqlCmdByCallback(databasePath(), "UPDATE " + table + " SET Profile = ? WHERE Profile = ?",
                                   {newName, oldName});
}
