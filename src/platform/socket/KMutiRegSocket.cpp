/*
 * Runs one TCP connection as a small state machine driven from outside. connect starts an attempt
 * and leaves its outcome to pollConnect, which the director's frame hook calls until succeed or
 * fail ends it. Once connected, breath moves the data: flush writes what send has queued in m_out,
 * then received bytes go through m_reader to the handlers in m_handlers. Handlers may close or
 * reconnect in the middle of this, so m_serial identifies the connection a loop began with, and
 * the state is reset before an outcome handler is called.
 */
#include "platform/socket/KMutiRegSocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/base/XoLog.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"

namespace {
const char* const kHook = "KMutiRegSocket";
// Bytes held unread at most: reading stops while this much waits for delivery,
// so a flood stays in the kernel (and holds back the sender) rather than here.
constexpr size_t kReadBudget = 4 * 1024 * 1024;
// Messages delivered in one breath at most, and the time they may take on the
// director's clock: a frame always ends, the rest waits for the next breath.
constexpr int kMessageBudget = 256;
constexpr double kTimeBudgetSeconds = 0.004;

std::string errnoText(int e) { return std::strerror(e); }
}  // namespace

KMutiRegSocket::KMutiRegSocket() = default;

KMutiRegSocket::~KMutiRegSocket() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(kHook);
}

// Unread input and unsent output are lost here, while m_handlers and the three outcome handler
// names stay. The new m_serial tells a delivery loop further up the stack that its connection is
// gone, even if a handler has already started another attempt.
void KMutiRegSocket::closeQuietly() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_state = State::Closed;
    ++m_serial;
    m_pendingFailure.clear();
    m_reader.reset();
    m_ended.clear();
    m_waiting = false;
    m_out.clear();
    m_outPos = 0;
    if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(kHook);
}

void KMutiRegSocket::closeSocket() {
    if (m_state != State::Closed) xolog("socket: closed %s:%d", m_address.c_str(), m_port);
    closeQuietly();
}

void KMutiRegSocket::callHandler(const std::string& name) {
    if (name.empty()) return;
    const std::string handler = name;  // the handler may connect again and replace the names
    XoCall call;
    XoObjectRegistry::getInstance().callQualified(handler, call);
}

void KMutiRegSocket::connect(const std::string& address, int port, const std::string& successHandler,
                             const std::string& failureHandler, const std::string& dropHandler) {
    // An earlier connection or attempt ends silently here, so its drop or failure handler is not
    // called.
    closeQuietly();
    m_address = address;
    m_port = port;
    m_onSuccess = successHandler;
    m_onFailure = failureHandler;
    m_onDrop = dropHandler;
    m_state = State::Connecting;
    m_connectStart = XoDirector::getInstance().now();
    m_connectLimit = XoSettings::current().connectTimeoutSeconds;
    // The outcome is reported by the frame hook, after the caller has returned.
    XoDirector::getInstance().addFrameHook(kHook, [this](double) { pollConnect(); });
    xolog("socket: connecting to %s:%d", address.c_str(), port);

    if (port <= 0 || port > 0xFFFF) {
        // Only noted here: the hook passes it to fail() when it next runs, which keeps the failure
        // handler from being called inside connect.
        m_pendingFailure = "bad port " + std::to_string(port);
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* res = nullptr;
    std::string service = std::to_string(port);
    // Tried as a numeric address first, which needs no name lookup.
    int rc = ::getaddrinfo(address.c_str(), service.c_str(), &hints, &res);
    if (rc != 0) {
        // Not a numeric address: a host name (the server list gives addresses).
        hints.ai_flags = AI_NUMERICSERV;
        rc = ::getaddrinfo(address.c_str(), service.c_str(), &hints, &res);
    }
    if (rc != 0 || !res) {
        m_pendingFailure = std::string("cannot resolve address: ") + ::gai_strerror(rc);
        return;
    }
    int fd = ::socket(res->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_pendingFailure = "socket: " + errnoText(errno);
        ::freeaddrinfo(res);
        return;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    rc = ::connect(fd, res->ai_addr, res->ai_addrlen);
    // Saved at once because freeaddrinfo may change errno.
    int err = errno;
    ::freeaddrinfo(res);
    m_fd = fd;
    // EINPROGRESS is the normal answer of a non-blocking connect, and a connect interrupted by a
    // signal goes on in the background. An immediate success is not reported here either:
    // pollConnect finds the socket writable.
    if (rc != 0 && err != EINPROGRESS && err != EINTR) m_pendingFailure = errnoText(err);
}

void KMutiRegSocket::pollConnect() {
    if (m_state != State::Connecting) return;
    // Tested before the socket because a bad port or a failed lookup leaves m_fd at -1, which poll
    // ignores; the attempt would then end only at the time limit.
    if (!m_pendingFailure.empty()) {
        fail(m_pendingFailure);
        return;
    }
    pollfd p{m_fd, POLLOUT, 0};
    // The zero timeout makes this a glance that does not hold up the frame.
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLOUT | POLLERR | POLLHUP))) {
        int err = 0;
        socklen_t len = sizeof err;
        // A refused connection wakes poll as well, so readiness alone proves nothing; SO_ERROR
        // holds the result of the attempt, 0 for success.
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err == 0) {
            succeed();
        } else {
            fail(errnoText(err));
        }
        return;
    }
    // Tested after the socket, so a connection found ready in the same frame as the limit still
    // succeeds. With a limit of 5 s and a start at 12.0, the first check at 17.0 or later fails.
    if (XoDirector::getInstance().now() - m_connectStart >= m_connectLimit) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "no answer within %g s", m_connectLimit);
        fail(buf);
    }
}

void KMutiRegSocket::succeed() {
    m_state = State::Connected;
    // The hook is removed before the handler runs; if the handler calls connect, the hook that
    // call adds must survive.
    XoDirector::getInstance().removeFrameHook(kHook);
    xolog("socket: connected to %s:%d", m_address.c_str(), m_port);
    callHandler(m_onSuccess);
}

void KMutiRegSocket::fail(const std::string& reason) {
    // Logged before closing because reason may be m_pendingFailure itself, which closeQuietly
    // clears.
    xolog("socket: connect to %s:%d failed: %s", m_address.c_str(), m_port, reason.c_str());
    closeQuietly();
    callHandler(m_onFailure);
}

void KMutiRegSocket::drop(const std::string& reason, bool isError) {
    if (isError) {
        xoerror("socket: %s:%d closed: %s", m_address.c_str(), m_port, reason.c_str());
    } else {
        xolog("socket: %s:%d dropped: %s", m_address.c_str(), m_port, reason.c_str());
    }
    // Closed before the handler is called, so a connect made by the drop handler is not undone
    // afterwards.
    closeQuietly();
    callHandler(m_onDrop);
}

void KMutiRegSocket::send(const KProtocolSenderPtr& message) {
    if (!message) {
        xoerror("socket: no message to send");
        return;
    }
    send(*message);
}

void KMutiRegSocket::send(const KProtocolSender& message) {
    if (message.isShort())
        XoShape::fault("message " + std::to_string(message.getMainId()) + "/" + std::to_string(message.getSubId()) +
                       " sent with fields missing: " + message.getError());
    if (!message.isValid()) {
        xoerror("socket: message %d/%d refused: %s", message.getMainId(), message.getSubId(),
                message.getError().c_str());
        return;
    }
    // Only Closed drops the message: while Connecting it is queued and goes out with the first
    // flush after success.
    if (m_state == State::Closed) {
        xolog("socket: not connected, message %d/%d dropped", message.getMainId(), message.getSubId());
        return;
    }
    // The buffer starts afresh only when all of it was sent; otherwise m_outPos still points at
    // the first unsent byte.
    if (m_outPos > 0 && m_outPos == m_out.size()) {
        m_out.clear();
        m_outPos = 0;
    }
    m_out += message.frame();
}

void KMutiRegSocket::flush() {
    while (m_state == State::Connected && m_outPos < m_out.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer an error here instead of a SIGPIPE, which by
        // default ends the process. A short send only moves m_outPos: with 1000 bytes queued and
        // 600 taken, the next turn offers the other 400.
        ssize_t n = ::send(m_fd, m_out.data() + m_outPos, m_out.size() - m_outPos, MSG_NOSIGNAL);
        if (n > 0) {
            m_outPos += (size_t)n;
            m_bytesSent += (uint64_t)n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;  // the rest goes at the next breath
        } else {
            drop("send: " + errnoText(errno), false);
            return;
        }
    }
    if (m_outPos == m_out.size()) {
        m_out.clear();
        m_outPos = 0;
    }
}

void KMutiRegSocket::breath() {
    if (m_state != State::Connected) return;
    flush();
    // A handler that pumps the socket while messages are being delivered only sends.
    if (m_state != State::Connected || m_delivering) return;

    std::string ended;
    char buf[64 * 1024];
    // Checked before each read, so the held bytes can pass the budget by just under one 64 KiB
    // read.
    while (m_reader.pending() < kReadBudget) {
        ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n > 0) {
            m_reader.feed(buf, (size_t)n);
            m_bytesReceived += (uint64_t)n;
        } else if (n == 0) {
            ended = "closed by the server";
            break;
        } else if (errno == EINTR) {
            continue;
        } else {
            if (errno != EAGAIN && errno != EWOULDBLOCK) ended = errnoText(errno);
            break;
        }
    }

    // Whole messages that came before an end or a bad frame are still delivered.
    const unsigned serial = m_serial;
    // Compares the serial as well, since the state alone could not tell this connection from a
    // later one.
    auto open = [this, serial] { return m_serial == serial && m_state == State::Connected; };
    m_delivering = true;
    // The reader's own bytes: a handler that closes the connection resets the reader, and open() then says no.
    XoFrameView frame;
    std::string fatal;
    XoDirector& director = XoDirector::getInstance();
    const double start = director.now();
    bool more = false;  // whole messages left for the next breath
    for (int delivered = 0; open() && m_reader.next(frame);) {
        ++m_messagesDelivered;
        if (m_handlers.deliver(frame, open, fatal) == XoMessageDispatcher::Result::Fatal) break;
        // Both limits are tested after a delivery, so even a slow handler lets one message through
        // per breath. With 300 messages waiting and quick handlers, 256 go now and 44 at the next
        // breath.
        if (++delivered >= kMessageBudget || director.now() - start >= kTimeBudgetSeconds) {
            more = true;
            break;
        }
    }
    // Cleared before any of the returns below; left set, it would make later breaths send without
    // reading.
    m_delivering = false;
    m_waiting = more;
    // A handler has closed or replaced the connection, so an end or error seen above no longer
    // concerns the current one.
    if (!open()) return;
    if (more && fatal.empty()) {
        if (!ended.empty()) m_ended = ended;  // told once the messages before it are delivered
        return;
    }
    if (ended.empty()) ended = std::exchange(m_ended, std::string());
    // One cause is reported: a fatal message comes before a bad frame, and that before the end of
    // the stream. The first two are logged as errors.
    if (!fatal.empty()) {
        drop(fatal, true);
    } else if (m_reader.failed()) {
        drop("frame length " + std::to_string(m_reader.badLength()) + " outside 4.." +
                 std::to_string(XoWire::kMaxLength),
             true);
    } else if (!ended.empty()) {
        drop(ended, false);
    }
}

bool KMutiRegSocket::dispatch(const XoFrame& frame) {
    std::string fatal;
    const unsigned serial = m_serial;
    // Watches the serial only, because also asking for State::Connected would stop delivery when
    // there is no connection.
    auto same = [this, serial] { return m_serial == serial; };
    ++m_messagesDelivered;
    return m_handlers.deliver(frame, same, fatal) != XoMessageDispatcher::Result::Fatal;
}

void KMutiRegSocket::registerProtocolProcesser(const std::string& handler, const std::string& types, XoMsgId mainId,
                                               XoMsgId subId, bool exact, XoRecordReader reader) {
    m_handlers.add(handler, types, mainId, subId, exact, reader);
}

void KMutiRegSocket::unregisterProtocolProcesser(const std::string& handler, const std::string& types, XoMsgId mainId,
                                                 XoMsgId subId) {
    m_handlers.remove(handler, types, mainId, subId);
}

bool KMutiRegSocket::isRegistered(const std::string& handler, const std::string& types, XoMsgId mainId,
                                  XoMsgId subId) const {
    return m_handlers.has(handler, types, mainId, subId);
}
