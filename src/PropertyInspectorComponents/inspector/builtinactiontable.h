#pragma once

#include <QString>

// The built-in action types the inspector handles itself; every other type is a plugin action and
// shows its plugin's page.
class BuiltinActionTable
{
public:
    // Whether the type (compared whole and case-sensitively) is one of the built-in actions.
    static bool isBuiltin(const QString &actionUUID);
};
