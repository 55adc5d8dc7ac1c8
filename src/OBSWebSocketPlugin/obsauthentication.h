#pragma once

#include <QString>

// The obs-websocket 5 authentication string: Base64(SHA-256(Base64(SHA-256(password + salt)) + challenge)).
QString obsAuthenticationString(const QString &password, const QString &salt, const QString &challenge);
