#pragma once

#include <string>

// Who may talk to the MCP server: a client on this computer that names it by a loopback address,
// comes from no web page other than a local one, and holds the user's token.
namespace McpRequestGuard {
enum class Verdict { Allowed, ForeignHost, ForeignOrigin, NoToken };

// host is the Host header: 127.0.0.1, localhost or [::1] with the port, nothing else.
bool isLoopbackHost(const std::string &host, int port);
// origin is an Origin header: http or https on 127.0.0.1, localhost or [::1], any port, no path.
bool isLoopbackOrigin(const std::string &origin);
// authorization is an Authorization header "Bearer <token>"; compared in constant time.
bool holdsToken(const std::string &authorization, const std::string &token);

// The three checks in that order; origin is empty when the request sent none.
Verdict check(const std::string &host, const std::string &origin, bool hasOrigin, const std::string &authorization,
              const std::string &token, int port);
}
