#include "mcphttpserver.h"

#include "mcpheaddeadline.h"
#include "mcplog.h"
#include "mcpprotocol.h"
#include "mcprequestguard.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
const char sessionHeader[] = "Mcp-Session-Id";
const char versionHeader[] = "MCP-Protocol-Version";
// A body past the cap is read on and dropped up to this many times the cap, so the connection
// serves on; past that the connection is closed.
constexpr std::size_t discardFactor = 8;
// How long stop lets requests under way send their answers.
constexpr std::chrono::milliseconds answersAtStop{1000};

McpHttpServer::Answer refusal(int status, const std::string &message)
{
    return {status, McpJsonText::dump(McpError::reply(nullptr, McpError::serverError, message)), "application/json", {}};
}

// A body past the cap: answered without one, as before any message is read.
McpHttpServer::Answer tooLarge()
{
    return {413, std::string(), std::string(), {}};
}

McpHttpServer::Answer answerOf(const McpReply &reply)
{
    McpHttpServer::Answer answer;
    answer.status = reply.status;
    if (reply.body)
        answer.body = McpJsonText::dump(*reply.body);
    else
        answer.contentType.clear();
    return answer;
}

std::optional<std::string> header(MHD_Connection *connection, const char *name)
{
    const char *value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string headerValue(MHD_Connection *connection, const char *name)
{
    return header(connection, name).value_or(std::string());
}

// The declared body length; nothing when the request names none or an unreadable one.
std::optional<std::uint64_t> declaredLength(MHD_Connection *connection)
{
    const std::optional<std::string> length = header(connection, "Content-Length");
    if (!length || length->empty() || length->size() > 19
        || length->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoull(*length);
}

struct HeadSize
{
    int lines = 0;
    std::size_t bytes = 0;
};

MHD_Result countHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    auto *size = static_cast<HeadSize *>(cls);
    ++size->lines;
    size->bytes += std::strlen(key) + (value ? std::strlen(value) : 0) + 4;
    return MHD_YES;
}

// The connection's handle with the head deadline, kept in its socket context.
int deadlineHandle(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info && info->socket_context ? int(reinterpret_cast<std::intptr_t>(info->socket_context)) - 1 : -1;
}

MHD_Result send(MHD_Connection *connection, const McpHttpServer::Answer &answer)
{
    MHD_Response *response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char *>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    if (!answer.contentType.empty())
        MHD_add_response_header(response, "Content-Type", answer.contentType.c_str());
    for (const auto &[name, value] : answer.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

// One SSE stream: the bytes of its current event not yet sent, and where to wait for the next.
struct Stream
{
    McpSessions *sessions;
    std::string id;
    std::chrono::milliseconds ping;
    std::string pending;
    std::size_t sent = 0;
};

ssize_t readStream(void *cls, std::uint64_t, char *buffer, std::size_t max)
{
    auto *stream = static_cast<Stream *>(cls);
    while (stream->sent == stream->pending.size()) {
        stream->pending.clear();
        stream->sent = 0;
        switch (stream->sessions->next(stream->id, stream->pending, stream->ping)) {
        case McpSessions::Next::Event:
            break;
        case McpSessions::Next::Idle:
            stream->pending = ": ping\n\n";
            break;
        case McpSessions::Next::Closed:
            return MHD_CONTENT_READER_END_OF_STREAM;
        }
    }
    const std::size_t size = std::min(max, stream->pending.size() - stream->sent);
    std::memcpy(buffer, stream->pending.data() + stream->sent, size);
    stream->sent += size;
    return ssize_t(size);
}

void endStream(void *cls)
{
    auto *stream = static_cast<Stream *>(cls);
    stream->sessions->closeStream(stream->id);
    delete stream;
}

void logLibrary(void *, const char *format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    qCDebug(lcMcp).noquote() << "libmicrohttpd:" << QString::fromLocal8Bit(text).trimmed();
}
}

struct McpHttpServer::Exchange
{
    std::string body;
    std::size_t received = 0;
    // Decided on the head: given once the body is read (and dropped).
    std::optional<Answer> early;
};

struct McpHttpServer::Callbacks
{
    static MHD_Result onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method,
                                const char *, const char *upload, std::size_t *uploadSize, void **context)
    {
        auto *server = static_cast<McpHttpServer *>(cls);
        auto *exchange = static_cast<Exchange *>(*context);
        const std::size_t cap = server->m_options.maxBodyBytes;
        if (!exchange) {
            server->m_headDeadline->headArrived(deadlineHandle(connection));
            server->requestBegan();
            exchange = new Exchange;
            *context = exchange;
            exchange->early = server->screen(connection, method);
            const std::optional<std::uint64_t> length = declaredLength(connection);
            if (!exchange->early && length && *length > cap)
                exchange->early = tooLarge();
            // A body too large to drop is not read: the answer goes now and the connection closes.
            if (exchange->early && length && *length > cap * discardFactor)
                return send(connection, *exchange->early);
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            exchange->received += *uploadSize;
            if (!exchange->early && exchange->received > cap) {
                exchange->early = tooLarge();
                std::string().swap(exchange->body);
            }
            if (!exchange->early)
                exchange->body.append(upload, *uploadSize);
            *uploadSize = 0;
            if (exchange->early && exchange->received > cap * discardFactor) {
                qCInfo(lcMcp) << "MCP request body past" << cap * discardFactor << "bytes: connection closed";
                return MHD_NO;
            }
            return MHD_YES;
        }
        if (exchange->early)
            return send(connection, *exchange->early);
        const std::string path = url;
        if (path == server->m_options.ssePath && std::strcmp(method, "GET") == 0) {
            if (server->openStream(connection))
                return MHD_YES;
            return send(connection, refusal(503, "Service Unavailable: too many open streams"));
        }
        return send(connection, server->route(connection, method, path, exchange->body));
    }

    static void onCompleted(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode)
    {
        auto *server = static_cast<McpHttpServer *>(cls);
        if (*context) {
            delete static_cast<Exchange *>(*context);
            *context = nullptr;
            server->requestEnded();
        }
        server->m_headDeadline->awaitHead(deadlineHandle(connection));
    }

    static void onConnection(void *cls, MHD_Connection *connection, void **socketContext,
                             MHD_ConnectionNotificationCode code)
    {
        McpHeadDeadline &deadline = *static_cast<McpHttpServer *>(cls)->m_headDeadline;
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const int handle = info ? deadline.watch(info->connect_fd) : -1;
            *socketContext = reinterpret_cast<void *>(std::intptr_t(handle + 1));
            deadline.awaitHead(handle);
        } else {
            deadline.forget(int(reinterpret_cast<std::intptr_t>(*socketContext)) - 1);
            *socketContext = nullptr;
        }
    }
};

McpHttpServer::McpHttpServer(const McpProtocol &protocol, McpHttpOptions options)
    : m_protocol(protocol)
    , m_options(std::move(options))
    , m_sessions(m_options.maxStreams, m_options.maxSessions, m_options.sessionIdleLimit)
{
}

McpHttpServer::~McpHttpServer()
{
    stop();
}

bool McpHttpServer::start()
{
    if (m_daemon)
        return true;
    const std::string where = m_options.host + ":" + std::to_string(m_options.port);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(m_options.port));
    if (::inet_pton(AF_INET, m_options.host.c_str(), &address.sin_addr) != 1) {
        m_error = "cannot listen on " + where + ": not an IPv4 address";
        return false;
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    // Only the address is reused on a restart; two servers never share the port.
    if (listener < 0 || ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0
        || ::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, SOMAXCONN) != 0) {
        m_error = "cannot listen on " + where + ": " + std::strerror(errno);
        if (listener >= 0)
            ::close(listener);
        return false;
    }
    m_headDeadline = std::make_unique<McpHeadDeadline>(m_options.headDeadline);
    m_daemon = MHD_start_daemon(
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ITC | MHD_USE_ERROR_LOG,
        0, nullptr, nullptr, &Callbacks::onRequest, this,
        MHD_OPTION_EXTERNAL_LOGGER, &logLibrary, nullptr,
        MHD_OPTION_LISTEN_SOCKET, listener,
        MHD_OPTION_CONNECTION_LIMIT, unsigned(m_options.maxConnections),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, unsigned(m_options.maxConnectionsPerPeer),
        MHD_OPTION_CONNECTION_TIMEOUT, unsigned(m_options.idleTimeout.count()),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, m_options.connectionMemory,
        MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::onCompleted, this,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::onConnection, this,
        MHD_OPTION_END);
    if (!m_daemon) {
        ::close(listener);
        m_headDeadline.reset();
        m_error = "cannot serve on " + where + ": the HTTP server did not start";
        return false;
    }
    m_error.clear();
    return true;
}

void McpHttpServer::stop()
{
    m_sessions.shutdown();
    if (!m_daemon)
        return;
    const MHD_socket listener = MHD_quiesce_daemon(m_daemon);
    {
        // Calls that were woken send their answers before the connections are closed.
        std::unique_lock<std::mutex> lock(m_requestsMutex);
        m_requestsEnded.wait_for(lock, answersAtStop, [this] { return m_requests == 0; });
    }
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    if (listener != MHD_INVALID_SOCKET)
        ::close(listener);
    m_headDeadline.reset();
}

bool McpHttpServer::isListening() const
{
    return m_daemon != nullptr;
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

void McpHttpServer::requestBegan()
{
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    ++m_requests;
}

void McpHttpServer::requestEnded()
{
    {
        std::lock_guard<std::mutex> lock(m_requestsMutex);
        --m_requests;
    }
    m_requestsEnded.notify_all();
}

std::string McpHttpServer::token() const
{
    std::lock_guard<std::mutex> lock(m_tokenMutex);
    return m_token;
}

std::optional<McpHttpServer::Answer> McpHttpServer::screen(MHD_Connection *connection, const std::string &method) const
{
    HeadSize size;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &countHeader, &size);
    if (size.lines > m_options.maxHeaderLines || size.bytes > m_options.maxHeaderBytes) {
        qCInfo(lcMcp) << "MCP request refused:" << size.lines << "header lines," << size.bytes << "bytes";
        return refusal(431, "Request Header Fields Too Large");
    }
    using McpRequestGuard::Verdict;
    const std::optional<std::string> origin = header(connection, "Origin");
    const Verdict verdict = McpRequestGuard::check(headerValue(connection, "Host"), origin.value_or(std::string()),
                                                   origin.has_value(), headerValue(connection, "Authorization"),
                                                   token(), m_options.port);
    switch (verdict) {
    case Verdict::ForeignHost:
        qCInfo(lcMcp) << "MCP request refused: foreign Host" << method.c_str();
        return refusal(403, "Forbidden: the Host header does not name this computer");
    case Verdict::ForeignOrigin:
        qCInfo(lcMcp) << "MCP request refused: foreign Origin" << method.c_str();
        return refusal(403, "Forbidden: the request comes from a web page");
    case Verdict::NoToken: {
        qCInfo(lcMcp) << "MCP request refused: no valid token" << method.c_str();
        Answer answer = refusal(401, "Unauthorized: the token of this server is required");
        answer.headers.emplace_back("WWW-Authenticate", "Bearer");
        return answer;
    }
    case Verdict::Allowed:
        break;
    }
    const std::optional<std::string> version = header(connection, versionHeader);
    if (version && !McpProtocol::isSupportedVersion(*version))
        return refusal(400, "Bad Request: unsupported protocol version");
    return std::nullopt;
}

McpHttpServer::Answer McpHttpServer::route(MHD_Connection *connection, const std::string &method,
                                           const std::string &path, const std::string &body)
{
    if (path == m_options.streamablePath) {
        if (method == "POST")
            return postStreamable(connection, body);
        if (method == "DELETE")
            return deleteStreamable(connection);
        // No stream is offered here: clients take the answers of their POSTs.
        Answer answer = refusal(405, "Method Not Allowed");
        answer.headers.emplace_back("Allow", "POST, DELETE");
        return answer;
    }
    if (path == m_options.messagePath && method == "POST")
        return postMessage(connection, body);
    return refusal(404, "Not Found");
}

McpHttpServer::Answer McpHttpServer::postStreamable(MHD_Connection *connection, const std::string &body)
{
    const McpJson message = McpJsonText::parse(body);
    const std::optional<std::string> session = header(connection, sessionHeader);
    if (!session && !McpProtocol::isInitializeRequest(message))
        return refusal(400, "Bad Request: Mcp-Session-Id header is required");
    if (session && !m_sessions.use(*session))
        return refusal(404, "Session not found");
    const McpReply reply = m_protocol.answer(message, session.value_or(std::string()));
    Answer answer = answerOf(reply);
    if (reply.initialized && !session)
        answer.headers.emplace_back(sessionHeader, m_sessions.open());
    return answer;
}

McpHttpServer::Answer McpHttpServer::deleteStreamable(MHD_Connection *connection)
{
    const std::optional<std::string> session = header(connection, sessionHeader);
    if (!session)
        return refusal(400, "Bad Request: Mcp-Session-Id header is required");
    if (!m_sessions.close(*session))
        return refusal(404, "Session not found");
    Answer answer;
    answer.contentType.clear();
    return answer;
}

bool McpHttpServer::openStream(MHD_Connection *connection)
{
    const std::optional<std::string> opened = m_sessions.openStream();
    if (!opened)
        return false;
    auto *stream = new Stream{&m_sessions, *opened, m_options.streamPing,
                              "event: endpoint\ndata: " + m_options.messagePath + "?sessionId=" + *opened + "\n\n"};
    MHD_Response *response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, &readStream, stream, &endStream);
    if (!response) {
        endStream(stream);
        return false;
    }
    MHD_add_response_header(response, "Content-Type", "text/event-stream");
    MHD_add_response_header(response, "Cache-Control", "no-cache");
    const MHD_Result queued = MHD_queue_response(connection, 200, response);
    // The response, and with it the stream, ends when the connection is done with it.
    MHD_destroy_response(response);
    return queued == MHD_YES;
}

McpHttpServer::Answer McpHttpServer::postMessage(MHD_Connection *connection, const std::string &body)
{
    const char *id = MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, "sessionId");
    if (!id)
        return refusal(400, "Bad Request: sessionId is required");
    if (!m_sessions.hasStream(id))
        return refusal(404, "Session not found");
    const McpReply reply = m_protocol.answer(McpJsonText::parse(body), id);
    // A message that is not JSON-RPC is answered here; every reply to a request goes on the stream.
    if (reply.status == 400)
        return answerOf(reply);
    if (reply.body && !m_sessions.post(id, "event: message\ndata: " + McpJsonText::dump(*reply.body) + "\n\n"))
        return refusal(404, "Session not found");
    return {202, "Accepted", "text/plain", {}};
}
