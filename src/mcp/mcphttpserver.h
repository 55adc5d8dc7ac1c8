#pragma once

#include "mcpsessions.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class McpProtocol;
namespace httplib {
class Server;
struct Request;
struct Response;
}

// Where and how the MCP server listens.
struct McpHttpOptions
{
    std::string host = "127.0.0.1";
    int port = 28619;
    std::string streamablePath = "/mcp";
    std::string ssePath = "/sse";
    std::string messagePath = "/message";
    int threads = 16;
    // Open event streams past this are refused (503), so streams never hold every thread.
    int maxStreams = 4;
    std::size_t maxBodyBytes = 1 << 20;
    // An idle event stream sends a comment this often, which also finds streams whose client left.
    std::chrono::milliseconds streamPing{2000};
};

// The HTTP side of the MCP server on one port: Streamable HTTP at "/mcp" and the SSE pair "/sse"
// and "/message". Every request is checked first (McpRequestGuard); the messages go to the
// protocol core on the server's own threads.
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

private:
    bool admits(const httplib::Request &request, httplib::Response &response) const;
    void postStreamable(const httplib::Request &request, httplib::Response &response);
    void deleteStreamable(const httplib::Request &request, httplib::Response &response);
    void openStream(httplib::Response &response);
    void postMessage(const httplib::Request &request, httplib::Response &response);
    std::string token() const;

    const McpProtocol &m_protocol;
    const McpHttpOptions m_options;
    McpSessions m_sessions;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::atomic<bool> m_served{false}; // the serving thread is done
    mutable std::mutex m_tokenMutex;
    std::string m_token;
    std::string m_error;
    bool m_listening = false;
};
