/*
 * Serves MCP over HTTP with libmicrohttpd, one thread to a connection, in two ways: plain POSTs
 * with a session header, and an SSE stream whose messages are posted to a second path. The library
 * calls onRequest several times for one request: screen judges the head, the body is gathered in
 * an Exchange, then route or openStream answers. onCompleted gives back what the request held.
 * onConnection ties each socket to the watch, which keeps the deadlines and places. The callbacks
 * run on many threads, so token, request count and large turns each have a mutex.
 */
#include "mcphttpserver.h"

#include "mcpconnectionwatch.h"
#include "mcplog.h"
#include "mcpprotocol.h"
#include "mcprequestguard.h"
#include "microhttpdlibrary.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <future>
#include <new>

namespace {
const char sessionHeader[] = "Mcp-Session-Id";
const char versionHeader[] = "MCP-Protocol-Version";
// MHD's own caps, past which it closes new connections before the watch sees them: room for the
// connections the watch has shut and whose threads are still closing them.
constexpr unsigned hardCapFactor = 2;
// How long stop lets requests under way send their answers.
constexpr std::chrono::milliseconds answersAtStop{1000};

const MicroHttpdLibrary &mhd()
{
    return MicroHttpdLibrary::functions();
}

McpHttpServer::Answer refusal(int status, const std::string &message)
{
    return {status, McpJsonText::dump(McpError::reply(nullptr, McpError::serverError, message)), "application/json", {}};
}

// A body past the cap: answered without one, as before any message is read.
McpHttpServer::Answer tooLarge()
{
    return {413, std::string(), std::string(), {}};
}

// An answer given on the head alone: it goes at once, the body is not read, the connection closes.
McpHttpServer::Answer closing(McpHttpServer::Answer answer)
{
    answer.headers.emplace_back("Connection", "close");
    return answer;
}

// A reply without a body must not name a content type; send leaves the header out when the type is
// empty.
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
    const char *value = mhd().lookupConnectionValue(connection, MHD_HEADER_KIND, name);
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
    // The longest length taken has 19 digits, at most 9999999999999999999, which still fits 64
    // bits, so stoull cannot overflow. A longer or malformed one counts as undeclared, and the
    // body is then measured as it comes.
    if (!length || length->empty() || length->size() > 19
        || length->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoull(*length);
}

struct HeadSize
{
    int lines = 0;
    std::size_t bytes = 0;
    int hosts = 0;
    int origins = 0;
};

MHD_Result countHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    auto *size = static_cast<HeadSize *>(cls);
    ++size->lines;
    // The value may be null for a header without one. Four bytes are added for each line, so Host
    // with the value a counts 4 + 1 + 4 = 9.
    size->bytes += std::strlen(key) + (value ? std::strlen(value) : 0) + 4;
    // Header names are compared without regard to case, as HTTP has them, so host and HOST count
    // as the same header.
    size->hosts += ::strcasecmp(key, "Host") == 0 ? 1 : 0;
    size->origins += ::strcasecmp(key, "Origin") == 0 ? 1 : 0;
    return MHD_YES;
}

// The peer's address without its port; empty when it is not known.
std::string peerOf(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = mhd().getConnectionInfo(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    // Zeroed, so that an address of another family, or one that cannot be written out, gives an
    // empty string. Such connections share one peer name and with it one peer's places.
    char text[INET6_ADDRSTRLEN] = {};
    if (!info || !info->client_addr)
        return std::string();
    if (info->client_addr->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(info->client_addr)->sin_addr, text, sizeof text);
    else if (info->client_addr->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(info->client_addr)->sin6_addr, text, sizeof text);
    return text;
}

// The connection's handle with the watch, kept in its socket context.
int watchHandle(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = mhd().getConnectionInfo(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    // The context holds the handle plus one, because descriptor 0 would otherwise look like an
    // unset pointer: handle 7 is kept as 8, and -1 as null, which reads back as -1.
    return info && info->socket_context ? int(reinterpret_cast<std::intptr_t>(info->socket_context)) - 1 : -1;
}

MHD_Result send(MHD_Connection *connection, const McpHttpServer::Answer &answer)
{
    // The library copies the body, since the answer is gone before the bytes have been sent.
    MHD_Response *response = mhd().createResponseFromBuffer(answer.body.size(), const_cast<char *>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    if (!answer.contentType.empty())
        mhd().addResponseHeader(response, "Content-Type", answer.contentType.c_str());
    for (const auto &[name, value] : answer.headers)
        mhd().addResponseHeader(response, name.c_str(), value.c_str());
    const MHD_Result queued = mhd().queueResponse(connection, unsigned(answer.status), response);
    // Gives up only this function's reference; a queued response is kept by the connection until
    // it is sent.
    mhd().destroyResponse(response);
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

// The library calls this whenever it can send more of the stream. It blocks in next while there is
// nothing to send, which holds up only this connection's thread. An event larger than the buffer
// goes out in parts: 5000 bytes with room for 4096 leave 904 for the next call.
ssize_t readStream(void *cls, std::uint64_t, char *buffer, std::size_t max)
{
    auto *stream = static_cast<Stream *>(cls);
    // An event that turns out empty is passed over here, so the copy below has at least one byte
    // to give.
    while (stream->sent == stream->pending.size()) {
        stream->pending.clear();
        stream->sent = 0;
        switch (stream->sessions->next(stream->id, stream->pending, stream->ping)) {
        case McpSessions::Next::Event:
            break;
        case McpSessions::Next::Idle:
            // A line that starts with a colon is a comment in SSE, which clients skip; it puts
            // bytes on a connection that has no event to carry.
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
    // Called by the library when the response is freed, and by openStream when no response could
    // be made. It is the one place where a stream is closed and deleted.
    auto *stream = static_cast<Stream *>(cls);
    stream->sessions->closeStream(stream->id);
    delete stream;
}

// Memory straight from the system for a body of 64 KiB and more, given back whole when the body
// goes: each connection's thread allocates in an arena of its own, which would keep the pages of
// the large bodies it read.
template<typename T>
struct SystemPages
{
    using value_type = T;
    // The size alone tells where memory came from: 65535 bytes come from operator new, 65536 from
    // mmap. allocate and deallocate must therefore make the same test on the same count, which a
    // container hands back unchanged.
    static constexpr std::size_t largeBytes = 64 * 1024;

    SystemPages() = default;
    template<typename U>
    SystemPages(const SystemPages<U> &)
    {
    }
    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < largeBytes)
            return static_cast<T *>(::operator new(bytes));
        void *pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED, not null, while a container expects an exception.
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T *>(pages);
    }
    void deallocate(T *pointer, std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < largeBytes)
            ::operator delete(pointer);
        else
            ::munmap(pointer, bytes);
    }
    template<typename U>
    bool operator==(const SystemPages<U> &) const
    {
        // Allocators without state are all equal: memory taken through one can be given back
        // through another, so a string may take over another's buffer.
        return true;
    }
    template<typename U>
    bool operator!=(const SystemPages<U> &) const
    {
        return false;
    }
};

void logLibrary(void *, const char *format, va_list arguments)
{
    char text[512];
    // Cuts a longer message at 511 characters and ends it with a zero.
    std::vsnprintf(text, sizeof text, format, arguments);
    qCDebug(lcMcp).noquote() << "libmicrohttpd:" << QString::fromLocal8Bit(text).trimmed();
}
}

// The state of one request, made on its first call to onRequest and deleted in onCompleted. The
// library carries the pointer between the calls in the request's context.
struct McpHttpServer::Exchange
{
    std::basic_string<char, std::char_traits<char>, SystemPages<char>> body;
    std::size_t received = 0;
    // Refused on its head: whatever the library still brings of it ends the connection.
    bool refused = false;
    // Holds one of the turns of large bodies.
    bool large = false;
};

struct McpHttpServer::Callbacks
{
    // For a POST with a body the first call brings the head only, the next ones bring pieces of
    // the body, and the last one has an upload size of 0. An answer may be queued on the first or
    // the last call. Returning MHD_YES without one asks the library to go on, and MHD_NO ends the
    // connection.
    static MHD_Result onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method,
                                const char *, const char *upload, std::size_t *uploadSize, void **context)
    {
        auto *server = static_cast<McpHttpServer *>(cls);
        auto *exchange = static_cast<Exchange *>(*context);
        const std::size_t cap = server->m_options.maxBodyBytes;
        if (!exchange) {
            // Counted together with the making of the Exchange; onCompleted counts down only where
            // it finds one, so the two stay in balance.
            server->requestBegan();
            exchange = new Exchange;
            *context = exchange;
            // The head is screened before the length is looked at, so a request without the token
            // gets 401 even when its declared body is past the cap.
            std::optional<Answer> early = server->screen(connection, method);
            const std::optional<std::uint64_t> length = declaredLength(connection);
            if (!early && length && *length > cap)
                early = tooLarge();
            if (!early) {
                // Only a request that passed the screen and the cap gets here; from now on the
                // connection is not displaced by newer ones.
                server->m_watch->showedToken(watchHandle(connection));
                // A body without a declared length starts as a small one and takes its turn below,
                // if it grows.
                if (!length || *length <= server->m_options.largeBodyBytes)
                    return MHD_YES;
                // Waits before any of the body is read, so a request in the queue holds no large
                // buffer yet.
                exchange->large = server->takeLargeTurn();
                if (exchange->large) {
                    // Reserved in one piece, so that appending does not move the body to ever
                    // larger buffers, with old and new held at once.
                    exchange->body.reserve(std::size_t(*length));
                    return MHD_YES;
                }
                early = refusal(503, "Service Unavailable: too many large requests at once");
            }
            // Refused on its head: answered now, its body never read.
            exchange->refused = true;
            // No more of this request is awaited, so the deadline must not cut off the refusal.
            server->m_watch->requestRead(watchHandle(connection));
            return send(connection, closing(*early));
        }
        if (exchange->refused)
            return MHD_NO;
        if (*uploadSize > 0) {
            exchange->received += *uploadSize;
            // Tested before the piece is appended, so the body kept never passes the cap. A body
            // of exactly the cap is still taken.
            if (exchange->received > cap) {
                // A chunked body past the cap; the library takes no answer in the middle of a body.
                qCInfo(lcMcp) << "MCP request body past" << cap << "bytes: connection closed";
                return MHD_NO;
            }
            // A chunked body grows large as it comes.
            if (!exchange->large && exchange->received > server->m_options.largeBodyBytes) {
                exchange->large = server->takeLargeTurn();
                if (!exchange->large) {
                    qCInfo(lcMcp) << "MCP request body: too many large requests at once, connection closed";
                    return MHD_NO;
                }
            }
            // The pieces belong to the library and last for this call only, hence the copy.
            // Setting the size to 0 afterwards tells it that the whole piece was used; what is
            // left over would be brought again.
            exchange->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        // The body is complete. The deadline is lifted before the work begins, so a slow call is
        // not taken for a slow client.
        server->m_watch->requestRead(watchHandle(connection));
        const std::string path = url;
        if (path == server->m_options.ssePath && std::strcmp(method, "GET") == 0) {
            if (server->openStream(connection))
                return MHD_YES;
            return send(connection, refusal(503, "Service Unavailable: too many open streams"));
        }
        // A view into the Exchange, which lives until onCompleted and so outlasts the answer made
        // from it.
        const std::string_view body(exchange->body);
        if (!exchange->large)
            return send(connection, server->route(connection, method, path, body));
        // This thread waits for the worker, and then queues the response itself.
        return send(connection, server->onLargeWorker([&] { return server->route(connection, method, path, body); }));
    }

    // Runs when a request is over, whether it was answered or broken off, so the turn and the
    // count are given back on every path.
    static void onCompleted(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode)
    {
        auto *server = static_cast<McpHttpServer *>(cls);
        if (auto *exchange = static_cast<Exchange *>(*context)) {
            if (exchange->large)
                server->endLargeTurn();
            delete exchange;
            *context = nullptr;
            server->requestEnded();
        }
        // The deadline for the next request on a kept connection starts here. If the connection is
        // ending instead, forget soon drops the entry.
        server->m_watch->awaitRequest(watchHandle(connection));
    }

    static void onConnection(void *cls, MHD_Connection *connection, void **socketContext,
                             MHD_ConnectionNotificationCode code)
    {
        McpConnectionWatch &watch = *static_cast<McpHttpServer *>(cls)->m_watch;
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo *info = mhd().getConnectionInfo(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            // A socket that could not be watched gives -1, kept as a null context; the watch's
            // calls then do nothing for it.
            const int handle = info ? watch.admit(info->connect_fd, peerOf(connection)) : -1;
            *socketContext = reinterpret_cast<void *>(std::intptr_t(handle + 1));
            // Starts the deadline at the accept, so a client that connects and sends nothing is
            // closed too.
            watch.awaitRequest(handle);
        } else {
            watch.forget(int(reinterpret_cast<std::intptr_t>(*socketContext)) - 1);
            *socketContext = nullptr;
        }
    }
};

// m_sessions reads m_options rather than the parameter, which has been moved from by then. Members
// are built in the order of their declaration, so m_options must be declared before m_sessions.
McpHttpServer::McpHttpServer(const McpProtocol &protocol, McpHttpOptions options)
    : m_protocol(protocol)
    , m_options(std::move(options))
    , m_sessions(m_options.maxStreams, m_options.maxSessions, m_options.sessionIdleLimit)
{
    // One thread that never expires runs the work of all large requests, so what they allocate
    // there comes from one thread instead of from each connection's own.
    m_largeWorker.setMaxThreadCount(1);
    m_largeWorker.setExpiryTimeout(-1);
}

McpHttpServer::~McpHttpServer()
{
    // The library's threads use the members, so they must have ended before the members are
    // destroyed.
    stop();
}

// Opens the library, binds the listener, then makes the watch and the daemon. A step that fails
// leaves its reason in m_error and the server not listening, and start may be called again. On a
// running server it changes nothing.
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
    std::string unloaded;
    // Comes before the first use of mhd(), which needs the library's functions loaded.
    if (!MicroHttpdLibrary::open(&unloaded)) {
        m_error = "cannot serve on " + where + ": " + unloaded;
        return false;
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    // Only the address is reused on a restart; two servers never share the port.
    if (listener < 0 || ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0
        || ::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, SOMAXCONN) != 0) {
        // The text is made from errno before the close below, which may change it.
        m_error = "cannot listen on " + where + ": " + std::strerror(errno);
        if (listener >= 0)
            ::close(listener);
        return false;
    }
    // Made before the daemon, whose threads may call onConnection as soon as it runs.
    m_watch = std::make_unique<McpConnectionWatch>(m_options.requestDeadline, m_options.maxConnections,
                                                   m_options.maxConnectionsPerPeer);
    // A thread for each connection is what lets the callbacks block, in a large turn, on the
    // worker or on a stream. The library's own caps are twice the watch's: with 50 connections
    // allowed, it turns new ones away past 100.
    m_daemon = mhd().startDaemon(
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ITC | MHD_USE_ERROR_LOG,
        0, nullptr, nullptr, &Callbacks::onRequest, this,
        MHD_OPTION_EXTERNAL_LOGGER, &logLibrary, nullptr,
        MHD_OPTION_LISTEN_SOCKET, listener,
        MHD_OPTION_CONNECTION_LIMIT, hardCapFactor * unsigned(m_options.maxConnections),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, hardCapFactor * unsigned(m_options.maxConnectionsPerPeer),
        MHD_OPTION_CONNECTION_TIMEOUT, unsigned(m_options.idleTimeout.count()),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, m_options.connectionMemory,
        MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::onCompleted, this,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::onConnection, this,
        MHD_OPTION_END);
    if (!m_daemon) {
        ::close(listener);
        m_watch.reset();
        m_error = "cannot serve on " + where + ": the HTTP server did not start";
        return false;
    }
    m_error.clear();
    return true;
}

// The order matters. The sessions are shut down first, to end the waits in them; the daemon then
// stops accepting, and requests under way get a moment to finish. Only then are the connections
// closed and their threads ended.
void McpHttpServer::stop()
{
    m_sessions.shutdown();
    if (!m_daemon)
        return;
    // Quiescing hands the listening socket back, so closing it falls to this method.
    const MHD_socket listener = mhd().quiesceDaemon(m_daemon);
    {
        // Calls that were woken send their answers before the connections are closed.
        std::unique_lock<std::mutex> lock(m_requestsMutex);
        // Returns at once when no request is under way. An open stream counts as one until its
        // response is over.
        m_requestsEnded.wait_for(lock, answersAtStop, [this] { return m_requests == 0; });
    }
    mhd().stopDaemon(m_daemon);
    m_daemon = nullptr;
    if (listener != MHD_INVALID_SOCKET)
        ::close(listener);
    // Goes last: until stopDaemon returns, closing connections still call onCompleted and
    // onConnection, which use the watch.
    m_watch.reset();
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
    // The token may change while requests are served; each is checked against the copy that
    // token() gives at that moment.
    std::lock_guard<std::mutex> lock(m_tokenMutex);
    m_token = std::move(token);
}

void McpHttpServer::requestBegan()
{
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    ++m_requests;
}

bool McpHttpServer::takeLargeTurn()
{
    // Half the request's deadline, so that a request not given its turn is answered before it passes.
    std::unique_lock<std::mutex> lock(m_largeMutex);
    // A free turn is taken without waiting. With 2 turns and a deadline of 10 s, a third large
    // request waits up to 5 s for one of the others to end, and then gets false.
    if (!m_largeDone.wait_for(lock, m_options.requestDeadline / 2,
                              [this] { return m_largeBodies < m_options.maxLargeBodies; }))
        return false;
    ++m_largeBodies;
    return true;
}

void McpHttpServer::endLargeTurn()
{
    {
        std::lock_guard<std::mutex> lock(m_largeMutex);
        --m_largeBodies;
    }
    // One turn came free, so one waiter is enough; all of them wait for the same condition.
    m_largeDone.notify_one();
}

// Runs the work on the large worker while the calling thread blocks in get, so the work may refer
// to the caller's locals. Large requests that come together are worked on one after the other.
McpHttpServer::Answer McpHttpServer::onLargeWorker(const std::function<Answer()> &work)
{
    std::promise<Answer> answer;
    std::future<Answer> answered = answer.get_future();
    m_largeWorker.start([&] { answer.set_value(work()); });
    return answered.get();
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

// Judges a request by its head: size first, then doubled headers, then the guard, then the
// protocol version. The first check that fails gives the answer; nothing means the request may go
// on.
std::optional<McpHttpServer::Answer> McpHttpServer::screen(MHD_Connection *connection, const std::string &method) const
{
    HeadSize size;
    mhd().getConnectionValues(connection, MHD_HEADER_KIND, &countHeader, &size);
    // The limits themselves are allowed: with at most 100 lines, 100 pass and 101 are refused.
    if (size.lines > m_options.maxHeaderLines || size.bytes > m_options.maxHeaderBytes) {
        qCInfo(lcMcp) << "MCP request refused:" << size.lines << "header lines," << size.bytes << "bytes";
        return refusal(431, "Request Header Fields Too Large");
    }
    // Two of them could name two places, each check reading another one.
    if (size.hosts > 1 || size.origins > 1) {
        qCInfo(lcMcp) << "MCP request refused:" << size.hosts << "Host and" << size.origins << "Origin headers";
        return refusal(400, "Bad Request: more than one Host or Origin header");
    }
    using McpRequestGuard::Verdict;
    // Kept as an optional, because an Origin header that is there but empty is not the same as
    // none; the guard is told which it was.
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
        // HTTP asks a 401 to name the scheme that would be accepted.
        answer.headers.emplace_back("WWW-Authenticate", "Bearer");
        return answer;
    }
    case Verdict::Allowed:
        break;
    }
    // A request without the version header passes; one is refused only for naming a version the
    // protocol does not support.
    const std::optional<std::string> version = header(connection, versionHeader);
    if (version && !McpProtocol::isSupportedVersion(*version))
        return refusal(400, "Bad Request: unsupported protocol version");
    return std::nullopt;
}

// Picks the handler by path, then by method. A GET on the SSE path was already taken in onRequest.
McpHttpServer::Answer McpHttpServer::route(MHD_Connection *connection, const std::string &method,
                                           const std::string &path, std::string_view body)
{
    if (path == m_options.streamablePath) {
        if (method == "POST")
            return postStreamable(connection, body);
        if (method == "DELETE")
            return deleteStreamable(connection);
        // No stream is offered here: clients take the answers of their POSTs.
        Answer answer = refusal(405, "Method Not Allowed");
        // HTTP asks a 405 to list the methods that the path does take.
        answer.headers.emplace_back("Allow", "POST, DELETE");
        return answer;
    }
    if (path == m_options.messagePath && method == "POST")
        return postMessage(connection, body);
    return refusal(404, "Not Found");
}

McpHttpServer::Answer McpHttpServer::postStreamable(MHD_Connection *connection, std::string_view body)
{
    const McpJson message = McpJsonText::parse(body);
    const std::optional<std::string> session = header(connection, sessionHeader);
    // Only an initialize request may come without a session, since its answer is what hands out
    // the session's id.
    if (!session && !McpProtocol::isInitializeRequest(message))
        return refusal(400, "Bad Request: Mcp-Session-Id header is required");
    if (session && !m_sessions.use(*session))
        return refusal(404, "Session not found");
    const McpReply reply = m_protocol.answer(message, session.value_or(std::string()));
    Answer answer = answerOf(reply);
    // The session is opened after the protocol has accepted the initialize, so a failed one leaves
    // none behind. An initialize sent within a session does not open a second.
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
    // There is no body, so the type is emptied and send leaves the header out.
    answer.contentType.clear();
    return answer;
}

// Queues a response whose body readStream produces for as long as the stream lives. False means
// that no stream was started, and the caller then sends a refusal.
bool McpHttpServer::openStream(MHD_Connection *connection)
{
    const std::optional<std::string> opened = m_sessions.openStream();
    if (!opened)
        return false;
    // The stream starts with its first event already pending, which tells the client where to
    // post: with the path /message and the id abc, the data is /message?sessionId=abc.
    auto *stream = new Stream{&m_sessions, *opened, m_options.streamPing,
                              "event: endpoint\ndata: " + m_options.messagePath + "?sessionId=" + *opened + "\n\n"};
    // From here the response owns the stream and frees it through endStream. The size is unknown,
    // because the stream ends only when the session or the client does.
    MHD_Response *response = mhd().createResponseFromCallback(MHD_SIZE_UNKNOWN, 4096, &readStream, stream, &endStream);
    if (!response) {
        // Without a response the library never calls endStream, so the stream is closed and
        // deleted here.
        endStream(stream);
        return false;
    }
    mhd().addResponseHeader(response, "Content-Type", "text/event-stream");
    mhd().addResponseHeader(response, "Cache-Control", "no-cache");
    const MHD_Result queued = mhd().queueResponse(connection, 200, response);
    // The response, and with it the stream, ends when the connection is done with it.
    mhd().destroyResponse(response);
    return queued == MHD_YES;
}

McpHttpServer::Answer McpHttpServer::postMessage(MHD_Connection *connection, std::string_view body)
{
    const char *id = mhd().lookupConnectionValue(connection, MHD_GET_ARGUMENT_KIND, "sessionId");
    if (!id)
        return refusal(400, "Bad Request: sessionId is required");
    // Checked before the message is worked on, so that nothing runs for a client whose stream is
    // gone.
    if (!m_sessions.hasStream(id))
        return refusal(404, "Session not found");
    const McpReply reply = m_protocol.answer(McpJsonText::parse(body), id);
    // A message that is not JSON-RPC is answered here; every reply to a request goes on the stream.
    if (reply.status == 400)
        return answerOf(reply);
    // The stream may have closed while the call ran; the reply then has nowhere to go and the
    // client gets 404. A message that has no reply, such as a notification, skips the post and is
    // just accepted.
    if (reply.body && !m_sessions.post(id, "event: message\ndata: " + McpJsonText::dump(*reply.body) + "\n\n"))
        return refusal(404, "Session not found");
    return {202, "Accepted", "text/plain", {}};
}
