#pragma once

#include <QJsonObject>
#include <QString>

// The OBS server settings in the OBSServerInfo table of DataCache.db. The password lives only in the
// user's secret store under one fixed entry; its column is kept empty.
class OBSServerStore
{
public:
    explicit OBSServerStore(const QString &databasePath);

    // The last saved row as {ServerHost, ServerPort, ServerPassword, ConnectionAvailable}, the password
    // from the secret store; empty when nothing was saved. A password still in the table is moved to
    // the secret store and blanked in every row.
    QJsonObject load() const;
    // Saves the settings as the only row. False when the row could not be written; a password the
    // secret store refused is kept for this run only (passwordKept() turns false).
    bool save(const QJsonObject &settings);
    // False after a save whose password the secret store could not keep.
    bool passwordKept() const { return m_passwordKept; }

    static inline const QString passwordAccount = QStringLiteral("OBS Studio WebSocket");

private:
    bool createTable() const;

    QString m_databasePath;
    bool m_passwordKept = true;
};
