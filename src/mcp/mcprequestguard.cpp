/*
 * Decides whether a request may be served, from its Host, Origin and Authorization headers.
 * check() runs the tests in a fixed order and returns the first failure, so a request with a
 * foreign host and no token is reported as ForeignHost. Host names and the word "Bearer" match in
 * any letter case, while the case of the token counts. The functions share no state, so several
 * threads may call them at once.
 */
#include "mcprequestguard.h"

#include <algorithm>
#include <cctype>

namespace {
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool isLoopbackName(const std::string &name)
{
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

bool isPort(const std::string &text)
{
    // The length test keeps std::stoi() from overflowing, and the digit test keeps it from
    // throwing; 70000 passes both and fails the range.
    return !text.empty() && text.size() <= 5 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c);
    }) && std::stoi(text) <= 65535;
}

// Splits "name:port" (the name may be a bracketed IPv6 address); false when there is no port.
bool splitHostPort(const std::string &text, std::string &name, std::string &port)
{
    // The last colon is used because an IPv6 name holds colons itself: "[::1]:80" splits at index
    // 5, while in "[::1]" the last colon, at 2, lies before the bracket at 4, so there is no port.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::size_t bracket = text.rfind(']');
    if (bracket != std::string::npos && bracket > colon)
        return false;
    name = text.substr(0, colon);
    port = text.substr(colon + 1);
    return true;
}

bool equalInConstantTime(const std::string &given, const std::string &expected)
{
    // Every byte of the longer text is looked at, whatever the first difference.
    const std::size_t length = std::max(given.size(), expected.size());
    // Differing lengths count from the start, since the zero padding below would otherwise let a
    // token match itself with a zero byte appended.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        difference |= static_cast<unsigned char>(a ^ b);
    }
    return difference == 0;
}
}

bool McpRequestGuard::isLoopbackHost(const std::string &host, int port)
{
    std::string name;
    std::string portText;
    return splitHostPort(lower(host), name, portText) && isLoopbackName(name) && isPort(portText)
           && std::stoi(portText) == port;
}

bool McpRequestGuard::isLoopbackOrigin(const std::string &origin)
{
    const std::string text = lower(origin);
    std::string rest;
    if (text.rfind("http://", 0) == 0)
        rest = text.substr(7);
    else if (text.rfind("https://", 0) == 0)
        rest = text.substr(8);
    else
        return false;
    if (isLoopbackName(rest))
        return true;
    std::string name;
    std::string port;
    return splitHostPort(rest, name, port) && isLoopbackName(name) && isPort(port);
}

bool McpRequestGuard::holdsToken(const std::string &authorization, const std::string &token)
{
    // With no token set every request is refused, as an empty one would otherwise match a bare
    // "Bearer ".
    if (token.empty() || authorization.size() < 7 || lower(authorization.substr(0, 7)) != "bearer ")
        return false;
    std::string given = authorization.substr(7);
    while (!given.empty() && given.front() == ' ')
        given.erase(given.begin());
    while (!given.empty() && given.back() == ' ')
        given.pop_back();
    return equalInConstantTime(given, token);
}

McpRequestGuard::Verdict McpRequestGuard::check(const std::string &host, const std::string &origin, bool hasOrigin,
                                                const std::string &authorization, const std::string &token, int port)
{
    if (!isLoopbackHost(host, port))
        return Verdict::ForeignHost;
    if (hasOrigin && !isLoopbackOrigin(origin))
        return Verdict::ForeignOrigin;
    if (!holdsToken(authorization, token))
        return Verdict::NoToken;
    return Verdict::Allowed;
}
