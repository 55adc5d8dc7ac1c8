#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The device models each built-in action may be offered on, by action UUID. No value for a UUID
// the catalogue does not name.
namespace BuiltinActionAllowList {
std::optional<QStringList> modelsFor(const QString &uuid, const QString &edition);
}
