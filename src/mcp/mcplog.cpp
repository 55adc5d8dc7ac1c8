/*
 * Defines the lcMcp logging category, whose default level leaves debug messages out.
 */
#include "mcplog.h"

Q_LOGGING_CATEGORY(lcMcp, "orvane.mcp", QtInfoMsg)
