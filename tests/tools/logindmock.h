#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A private D-Bus standing in for the system bus, with python3-dbusmock's logind on it and one
// session; the test raises PrepareForSleep and the session's Lock and Unlock.
class LogindMock
{
public:
    ~LogindMock();

    // Starts the bus and the mock; false with a reason in errorText() when either is missing.
    bool start(const QString &sessionId = QStringLiteral("c1"));
    QString errorText() const;
    // For DBUS_SYSTEM_BUS_ADDRESS of the process under test.
    QByteArray address() const;
    QString sessionId() const;

    bool prepareForSleep(bool sleeping);
    bool lockSession();
    bool unlockSession();
    // Sleep inhibitors the mock holds, as "what who why mode" lines.
    QStringList inhibitors();

private:
    bool call(const QString &path, const QString &interface, const QString &method, const QVariantList &arguments,
              QVariant *result = nullptr);

    QProcess m_bus;
    QProcess m_mock;
    QByteArray m_address;
    QString m_sessionId;
    QString m_error;
};
