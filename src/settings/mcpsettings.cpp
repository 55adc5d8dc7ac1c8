/*
 * Both values pass straight between ConfigFile and the caller, nothing being kept here; a port
 * outside 1 to 65535 is neither stored nor returned.
 */
#include "mcpsettings.h"

#include "configfile.h"

#include <QString>

namespace {
constexpr quint16 defaultMcpPort = 28619;
const QString mcpEnabledKey = QStringLiteral("MCP/Enabled");
const QString mcpPortKey = QStringLiteral("MCP/Port");
}

bool McpSettings::enabled()
{
    return ConfigFile::value(mcpEnabledKey, false).toBool();
}

bool McpSettings::setEnabled(bool on)
{
    return ConfigFile::setValue(mcpEnabledKey, on);
}

quint16 McpSettings::port()
{
    bool ok = false;
    const int port = ConfigFile::value(mcpPortKey, defaultMcpPort).toInt(&ok);
    // Text that is no number clears ok, and 70000 fails the range check before the cast could turn
    // it into 4464; both give the default.
    return ok && port > 0 && port <= 0xFFFF ? quint16(port) : defaultMcpPort;
}

bool McpSettings::setPort(quint16 port)
{
    return port > 0 && ConfigFile::setValue(mcpPortKey, int(port));
}
