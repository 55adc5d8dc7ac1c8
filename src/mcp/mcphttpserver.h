#pragma once

#include "mcpsessions.h"

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class McpConnectionWatch;
class McpProtocol;
struct MHD_Connection;
struct MHD_Daemon;

// Where and how the MCP server listens, and what one peer may hold of it.
struct McpHttpOptions
{
    std::string host = "127.0.0.1";
    int port = 28619;
    std::string streamablePath = "/mcp";
    std::string ssePath = "/sse";
    std::string messagePath = "/message";
    // Open event streams past this are refused (503), so streams never hold every connection.
    int maxStreams = 4;
    // A body past this is refused (413) unread, and its connection closed.
    std::size_t maxBodyBytes = 1 << 20;
    // Bodies past largeBodyBytes are read at most this many at once, and parsed and answered one at
    // a time on a thread of their own; the others wait their turn, unread, for up to half the
    // request deadline, then get 503.
    std::size_t largeBodyBytes = 64 * 1024;
    int maxLargeBodies = 2;
    // A request head with more header lines or bytes is refused (431); a head that does not fit
    // the connection's memory closes it.
    int maxHeaderLines = 100;
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t connectionMemory = 64 * 1024;
    // Past these, in all and from one address, a new connection takes the place of the oldest one
    // that has not shown the token, or is closed when all have; a client's burst of 50 calls at
    // once fits.
    int maxConnections = 128;
    int maxConnectionsPerPeer = 64;
    // A request, head and body, must be read whole this long after its connection opened or its
    // previous answer went out; a connection silent for idleTimeout is closed.
    std::chrono::milliseconds requestDeadline{10000};
    std::chrono::seconds idleTimeout{5};
    // Streamable HTTP sessions live at once, and how long an unused one is kept.
    int maxSessions = 1024;
    std::chrono::milliseconds sessionIdleLimit{30 * 60 * 1000};
    // An idle event stream sends a comment this often, which also finds streams whose client left.
    std::chrono::milliseconds streamPing{2000};
};

// The HTTP side of the MCP server on one port: Streamable HTTP at "/mcp" and the SSE pair "/sse"
// and "/message", on libmicrohttpd with a thread per connection. Every request is checked first
// (McpRequestGuard); the messages go to the protocol core on the connection's thread, those of
// large bodies on the one thread for them.
class McpHttpServer
{
public:
    McpHttpServer(const McpProtocol &protocol, McpHttpOptions options);
    ~McpHttpServer();

    // Binds the port and serves on threads of its own; false, with errorString(), when the port
    // cannot be bound.
    bool start();
    // Ends every stream and joins the server's threads. The protocol's handlers must not be
    // waiting on anything that stop's caller holds.
    void stop();
    bool isListening() const;
    std::string errorString() const;
    // The token a request's "Authorization: Bearer" must carry; takes effect at once.
    void setToken(std::string token);

    // What one request is answered with: a status, a JSON or text body and extra headers.
    struct Answer
    {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
    };
private:
    // One request as it came, up to its body.
    struct Exchange;
    // libmicrohttpd's callbacks, each handed this server.
    struct Callbacks;

    // The answer a request gets before its body is looked at: a refusal of its head or its sender.
    std::optional<Answer> screen(MHD_Connection *connection, const std::string &method) const;
    Answer route(MHD_Connection *connection, const std::string &method, const std::string &path,
                 std::string_view body);
    Answer postStreamable(MHD_Connection *connection, std::string_view body);
    Answer deleteStreamable(MHD_Connection *connection);
    Answer postMessage(MHD_Connection *connection, std::string_view body);
    // Queues the event stream of a new SSE session; false when none could be opened.
    bool openStream(MHD_Connection *connection);
    std::string token() const;
    // A request's head arrived, or its answer went out.
    void requestBegan();
    void requestEnded();
    // Waits for a large body's turn; false when none came within half the request deadline.
    bool takeLargeTurn();
    void endLargeTurn();
    // The answer of a large body, worked out on the one thread that parses large bodies: its
    // arena alone holds what parsing them takes.
    Answer onLargeWorker(const std::function<Answer()> &work);

    const McpProtocol &m_protocol;
    const McpHttpOptions m_options;
    McpSessions m_sessions;
    std::unique_ptr<McpConnectionWatch> m_watch;
    MHD_Daemon *m_daemon = nullptr;
    // Requests between their head and their answer: stop lets them finish for a moment.
    std::mutex m_requestsMutex;
    std::condition_variable m_requestsEnded;
    int m_requests = 0;
    // Large bodies being read, parsed and answered.
    std::mutex m_largeMutex;
    std::condition_variable m_largeDone;
    int m_largeBodies = 0;
    QThreadPool m_largeWorker;
    mutable std::mutex m_tokenMutex;
    std::string m_token;
    std::string m_error;
};
