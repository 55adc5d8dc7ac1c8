/*
 * Runs SQL against a database file given by its path. The calls that touch a database hand a
 * lambda to withConnection, which opens a fresh connection, runs the lambda and removes the
 * connection again, so no connection state lasts from one call to the next. Failures come back as
 * false, and those of opening, preparing or executing are also logged.
 */
#include "qtsqlite.h"

#include "ovlibrarylog.h"

#include <QAtomicInteger>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {
// Opens a private connection to the database, runs work on it, then removes the connection.
bool withConnection(const QString &databasePath, const std::function<bool(QSqlDatabase &)> &work)
{
    // The atomic counter gives each call its own connection name, also across threads; addDatabase
    // with a name in use would replace that connection.
    static QAtomicInteger<quint64> counter;
    const QString name = QStringLiteral("QtSQLite-%1").arg(counter.fetchAndAddRelaxed(1));
    bool result = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(databasePath);
        if (database.open()) {
            result = work(database);
            database.close();
        } else {
            qCWarning(lcOVLibrary) << "QtSQLite: cannot open" << databasePath << database.lastError().text();
        }
    }
    // The inner scope has destroyed the handle and the work's queries by now; Qt warns about a
    // connection still in use otherwise.
    QSqlDatabase::removeDatabase(name);
    return result;
}

bool runStatement(QSqlDatabase &database, const QString &statement, const QVariantList &values)
{
    QSqlQuery query(database);
    if (!query.prepare(statement)) {
        qCWarning(lcOVLibrary) << "QtSQLite: cannot prepare" << statement << query.lastError().text();
        return false;
    }
    // Values fill the placeholders by position, so their order must follow the statement's.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qCWarning(lcOVLibrary) << "QtSQLite: statement failed" << statement << query.lastError().text();
        return false;
    }
    return true;
}
}

QtSQLite::QtSQLite(QObject *parent)
    : QObject(parent)
{
}

bool QtSQLite::selectByGetTable(const QString &databasePath, const QString &query, QStringList &columns,
                                QStringList &cells)
{
    return withConnection(databasePath, [&](QSqlDatabase &database) {
        QSqlQuery select(database);
        if (!select.exec(query)) {
            qCWarning(lcOVLibrary) << "QtSQLite: query failed" << query << select.lastError().text();
            return false;
        }
        // Filled locally and handed over at the end, so a query that fails to execute leaves the
        // caller's lists as they were.
        QStringList names;
        QStringList values;
        // The names come from the statement, so they are given even when no row follows. With 2
        // columns, row 1, column 0 lands in cell 2; a NULL becomes an empty text.
        const QSqlRecord record = select.record();
        for (int i = 0; i < record.count(); ++i)
            names.append(record.fieldName(i));
        while (select.next()) {
            for (int i = 0; i < record.count(); ++i)
                values.append(select.value(i).toString());
        }
        columns = names;
        cells = values;
        return true;
    });
}

bool QtSQLite::executeSqlCmdByCallback(const QString &databasePath, const QString &statement,
                                       const QVariantList &values)
{
    return withConnection(databasePath, [&](QSqlDatabase &database) {
        return runStatement(database, statement, values);
    });
}

bool QtSQLite::executeTransaction(const QString &databasePath, const QList<QPair<QString, QVariantList>> &statements)
{
    return withConnection(databasePath, [&](QSqlDatabase &database) {
        if (!database.transaction())
            return false;
        for (const auto &statement : statements) {
            if (!runStatement(database, statement.first, statement.second)) {
                // The first failure undoes the earlier statements and skips the rest.
                database.rollback();
                return false;
            }
        }
        return database.commit();
    });
}

QString QtSQLite::quoteIdentifier(const QString &name)
{
    // Doubling the inner quotes keeps them part of the name: a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
