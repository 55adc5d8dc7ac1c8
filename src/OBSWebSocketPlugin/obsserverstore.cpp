/*
 * Loads and saves the OBS server settings, with host, port and connection flag in a SQLite table
 * and the password in the secret store. Both load and save create the table first if it is
 * missing, so neither depends on the other having run. The JSON object they exchange uses the
 * column names as keys.
 */
#include "obsserverstore.h"

#include "obswebsocketlog.h"
#include "qtsqlite.h"
#include "secretstore.h"

#include <QDebug>
#include <QStringList>

namespace {
const QString createStatement = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS OBSServerInfo(ServerHost TEXT, ServerPort INTEGER, ServerPassword TEXT, "
        "ConnectionAvailable INTEGER);");
}

OBSServerStore::OBSServerStore(const QString &databasePath)
    : m_databasePath(databasePath)
{
}

bool OBSServerStore::createTable() const
{
    return QtSQLite().executeSqlCmdByCallback(m_databasePath, createStatement);
}

QJsonObject OBSServerStore::load() const
{
    QStringList columns;
    QStringList cells;
    if (!createTable()
        || !QtSQLite().selectByGetTable(m_databasePath, "SELECT * FROM OBSServerInfo", columns, cells)
        || columns.isEmpty() || cells.size() < columns.size())
        return {};
    QJsonObject row;
    // The cells are read as one flat run of rows, of which the last counts. With 4 columns and 12
    // cells, last is 8 and the loop reads cells 8 to 11.
    const qsizetype last = cells.size() - columns.size();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString &column = columns.at(i);
        const QString &cell = cells.at(last + i);
        if (column == "ServerPort" || column == "ConnectionAvailable")
            row.insert(column, cell.toInt());
        else
            row.insert(column, cell);
    }
    const QString legacy = row.value("ServerPassword").toString();
    if (!legacy.isEmpty()) {
        // An older version kept the password in clear: move it, then blank every row. When the
        // secret store cannot take it, it stays where it is rather than being lost.
        if (SecretStore::write(passwordAccount, legacy))
            QtSQLite().executeSqlCmdByCallback(m_databasePath, "UPDATE OBSServerInfo SET ServerPassword = ''");
        // The row still carries the password here, so the caller gets it whether or not the move
        // succeeded.
        return row;
    }
    // No stored password gives an empty string, so the key is present either way.
    row.insert("ServerPassword", SecretStore::read(passwordAccount).value_or(QString()));
    return row;
}

bool OBSServerStore::save(const QJsonObject &settings)
{
    const QString password = settings.value("ServerPassword").toString();
    // An empty password means there is none, so an earlier one is deleted and does not return with
    // the next load.
    if (password.isEmpty())
        SecretStore::remove(passwordAccount);
    m_passwordKept = password.isEmpty() || SecretStore::write(passwordAccount, password);
    if (!m_passwordKept)
        qCWarning(lcObsWebSocket) << "OBS: the server password is kept for this run only";
    if (!createTable())
        return false;
    // The password's place in the row stays blank, so load goes to the secret store for it.
    const QVariantList values = {settings.value("ServerHost").toString(),
                                 static_cast<quint16>(settings.value("ServerPort").toInt()), QString(),
                                 settings.value("ConnectionAvailable").toInt()};
    // One row: a new one per connection would grow the table without end.
    return QtSQLite().executeTransaction(
            m_databasePath,
            {{"DELETE FROM OBSServerInfo", {}},
             {"INSERT INTO OBSServerInfo(ServerHost, ServerPort, ServerPassword, ConnectionAvailable) "
              "VALUES(?, ?, ?, ?)",
              values}});
}
