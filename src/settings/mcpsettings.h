#pragma once

#include <QtGlobal>

// The MCP server's switch and port in the main settings file.
class McpSettings
{
public:
    // "MCP/Enabled", false when not set: the server exists only while it is true.
    static bool enabled();
    static bool setEnabled(bool on);
    // "MCP/Port", 28619 when not set or not a port; the server listens on 127.0.0.1 only.
    static quint16 port();
    static bool setPort(quint16 port);
};
