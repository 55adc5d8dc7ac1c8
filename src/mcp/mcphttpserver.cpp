#include "mcphttpserver.h"

#include "mcplog.h"
#include "mcpprotocol.h"
#include "mcprequestguard.h"

#include <httplib.h>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>

namespace {
using httplib::Request;
using httplib::Response;
using Handled = httplib::Server::HandlerResponse;

const char sessionHeader[] = "Mcp-Session-Id";
const char versionHeader[] = "MCP-Protocol-Version";
// Idle keep-alive connections, slow reads and writes hold a thread at most this long, also at stop.
constexpr time_t connectionTimeoutSeconds = 1;
// A kept connection is closed only when idle: clients pay no reconnection every few calls.
constexpr std::size_t requestsPerConnection = 1000000;

void refuse(Response &response, int status, const std::string &message)
{
    response.status = status;
    response.set_content(McpJsonText::dump(McpError::reply(nullptr, McpError::serverError, message)),
                         "application/json");
}

void answerWith(Response &response, const McpReply &reply)
{
    response.status = reply.status;
    if (reply.body)
        response.set_content(McpJsonText::dump(*reply.body), "application/json");
}

// Only the address is reused on a restart; two servers never share the port.
void socketOptions(socket_t socket)
{
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}
}

McpHttpServer::McpHttpServer(const McpProtocol &protocol, McpHttpOptions options)
    : m_protocol(protocol)
    , m_options(std::move(options))
    , m_sessions(m_options.maxStreams)
    , m_server(std::make_unique<httplib::Server>())
{
    httplib::Server &server = *m_server;
    const int threads = m_options.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    server.set_socket_options(socketOptions);
    // Answers go out whole at once: small writes wait for no acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(m_options.maxBodyBytes);
    server.set_keep_alive_timeout(connectionTimeoutSeconds);
    server.set_keep_alive_max_count(requestsPerConnection);
    server.set_read_timeout(connectionTimeoutSeconds);
    server.set_write_timeout(connectionTimeoutSeconds);
    server.set_pre_routing_handler([this](const Request &request, Response &response) {
        return admits(request, response) ? Handled::Unhandled : Handled::Handled;
    });
    server.Post(m_options.streamablePath, [this](const Request &request, Response &response) {
        postStreamable(request, response);
    });
    // No stream is offered here: clients take the answers of their POSTs.
    server.Get(m_options.streamablePath, [](const Request &, Response &response) {
        response.set_header("Allow", "POST, DELETE");
        refuse(response, 405, "Method Not Allowed");
    });
    server.Delete(m_options.streamablePath, [this](const Request &request, Response &response) {
        deleteStreamable(request, response);
    });
    server.Get(m_options.ssePath, [this](const Request &, Response &response) { openStream(response); });
    server.Post(m_options.messagePath, [this](const Request &request, Response &response) {
        postMessage(request, response);
    });
}

McpHttpServer::~McpHttpServer()
{
    stop();
}

bool McpHttpServer::start()
{
    if (m_listening || m_thread.joinable())
        return m_listening;
    errno = 0;
    if (!m_server->bind_to_port(m_options.host, m_options.port)) {
        const int error = errno;
        m_error = "cannot listen on " + m_options.host + ":" + std::to_string(m_options.port)
                  + (error ? ": " + std::string(std::strerror(error)) : std::string());
        return false;
    }
    m_served = false;
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_served = true;
    });
    // stop() can only end a server that runs: wait until it does.
    while (!m_server->is_running() && !m_served)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_listening = true;
    m_error.clear();
    return true;
}

void McpHttpServer::stop()
{
    m_sessions.shutdown();
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
    m_listening = false;
}

bool McpHttpServer::isListening() const
{
    return m_listening;
}

std::string McpHttpServer::errorString() const
{
    return m_error;
}

void McpHttpServer::setToken(std::string token)
{
    std::lock_guard<std::mutex> lock(m_tokenMutex);
    m_token = std::move(token);
}

std::string McpHttpServer::token() const
{
    std::lock_guard<std::mutex> lock(m_tokenMutex);
    return m_token;
}

bool McpHttpServer::admits(const Request &request, Response &response) const
{
    using McpRequestGuard::Verdict;
    const Verdict verdict = McpRequestGuard::check(request.get_header_value("Host"), request.get_header_value("Origin"),
                                                   request.has_header("Origin"),
                                                   request.get_header_value("Authorization"), token(), m_options.port);
    switch (verdict) {
    case Verdict::ForeignHost:
        qCInfo(lcMcp) << "MCP request refused: foreign Host" << request.method.c_str() << request.path.c_str();
        refuse(response, 403, "Forbidden: the Host header does not name this computer");
        return false;
    case Verdict::ForeignOrigin:
        qCInfo(lcMcp) << "MCP request refused: foreign Origin" << request.method.c_str() << request.path.c_str();
        refuse(response, 403, "Forbidden: the request comes from a web page");
        return false;
    case Verdict::NoToken:
        qCInfo(lcMcp) << "MCP request refused: no valid token" << request.method.c_str() << request.path.c_str();
        response.set_header("WWW-Authenticate", "Bearer");
        refuse(response, 401, "Unauthorized: the token of this server is required");
        return false;
    case Verdict::Allowed:
        break;
    }
    if (request.has_header(versionHeader) && !McpProtocol::isSupportedVersion(request.get_header_value(versionHeader))) {
        refuse(response, 400, "Bad Request: unsupported protocol version");
        return false;
    }
    return true;
}

void McpHttpServer::postStreamable(const Request &request, Response &response)
{
    const McpJson message = McpJsonText::parse(request.body);
    const bool named = request.has_header(sessionHeader);
    const std::string session = request.get_header_value(sessionHeader);
    if (!named && !McpProtocol::isInitializeRequest(message))
        return refuse(response, 400, "Bad Request: Mcp-Session-Id header is required");
    if (named && !m_sessions.contains(session))
        return refuse(response, 404, "Session not found");
    const McpReply reply = m_protocol.answer(message, session);
    if (reply.initialized && !named)
        response.set_header(sessionHeader, m_sessions.open());
    answerWith(response, reply);
}

void McpHttpServer::deleteStreamable(const Request &request, Response &response)
{
    if (!request.has_header(sessionHeader))
        return refuse(response, 400, "Bad Request: Mcp-Session-Id header is required");
    if (!m_sessions.close(request.get_header_value(sessionHeader)))
        return refuse(response, 404, "Session not found");
    response.status = 200;
}

void McpHttpServer::openStream(Response &response)
{
    const std::optional<std::string> opened = m_sessions.openStream();
    if (!opened)
        return refuse(response, 503, "Service Unavailable: too many open streams");
    const std::string id = *opened;
    response.set_header("Cache-Control", "no-cache");
    const std::string endpoint = "event: endpoint\ndata: " + m_options.messagePath + "?sessionId=" + id + "\n\n";
    const std::chrono::milliseconds ping = m_options.streamPing;
    response.set_chunked_content_provider(
        "text/event-stream",
        [this, id, endpoint, ping, started = false](size_t, httplib::DataSink &sink) mutable {
            if (!started) {
                started = true;
                return sink.write(endpoint.data(), endpoint.size());
            }
            std::string event;
            switch (m_sessions.next(id, event, ping)) {
            case McpSessions::Next::Event:
                return sink.write(event.data(), event.size());
            case McpSessions::Next::Idle:
                return sink.write(": ping\n\n", 8);
            case McpSessions::Next::Closed:
                sink.done();
                return true;
            }
            return false;
        },
        [this, id](bool) { m_sessions.closeStream(id); });
}

void McpHttpServer::postMessage(const Request &request, Response &response)
{
    if (!request.has_param("sessionId"))
        return refuse(response, 400, "Bad Request: sessionId is required");
    const std::string id = request.get_param_value("sessionId");
    if (!m_sessions.hasStream(id))
        return refuse(response, 404, "Session not found");
    const McpReply reply = m_protocol.answer(McpJsonText::parse(request.body), id);
    // A message that is not JSON-RPC is answered here; every reply to a request goes on the stream.
    if (reply.status == 400)
        return answerWith(response, reply);
    if (reply.body && !m_sessions.post(id, "event: message\ndata: " + McpJsonText::dump(*reply.body) + "\n\n"))
        return refuse(response, 404, "Session not found");
    response.status = 202;
    response.set_content("Accepted", "text/plain");
}
