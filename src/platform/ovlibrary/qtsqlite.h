#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

// SQLite database access, one connection per call.
class QtSQLite : public QObject
{
    Q_OBJECT
public:
    explicit QtSQLite(QObject *parent = nullptr);

    // Runs a query; columns receives the column names, cells every result cell as text, row after row.
    // Both stay empty when the query fails.
    bool selectByGetTable(const QString &databasePath, const QString &query, QStringList &columns,
                          QStringList &cells);
    // Runs one data-changing statement with its bound values; false (and no effect) on failure.
    bool executeSqlCmdByCallback(const QString &databasePath, const QString &statement,
                                 const QVariantList &values = {});
    // Runs the statements in one transaction: all take effect or none.
    bool executeTransaction(const QString &databasePath, const QList<QPair<QString, QVariantList>> &statements);

    // A table or column name as a quoted SQL identifier.
    static QString quoteIdentifier(const QString &name);
};
