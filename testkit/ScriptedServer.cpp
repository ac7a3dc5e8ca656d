/*
 * Plays the server end of a loopback TCP connection on the test's own thread. `pump` drives it: it
 * accepts, then flushes, reads and flushes each open connection, and a frame that was read is
 * dropped, answered by a rule or put in the inbox. `take` waits on that inbox and decodes, while
 * pushes go through `send`, which queues bytes on the newest open connection. Reasons for failure
 * land in `m_error`, which is overwritten but not cleared, so read it only after a call has
 * failed.
 */
#include "testkit/ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <algorithm>

#include "net/TNetManager.h"
#include "platform/base/XoSettings.h"
#include "platform/socket/KMutiRegSocket.h"
#include "testkit/ClientHarness.h"

namespace {
// Packs both ids into one key: 3 and 5 give 0x00030005. The mask keeps a negative sub id from
// spilling into the main id's half.
uint32_t idKey(int mainId, int subId) { return ((uint32_t)mainId << 16) | (uint32_t)(subId & 0xFFFF); }

// Non-blocking, so a pump cannot stall on one socket; TCP_NODELAY sends small frames without
// waiting to merge them. Gives -1 when no socket could be made.
int makeSocket() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    if (fd >= 0) ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A connect from the server to itself; true once it is made (loopback answers at once).
bool connectFiller(int port, int& fd) {
    fd = makeSocket();
    if (fd < 0) return false;
    sockaddr_in a = loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
    if (errno != EINPROGRESS) return false;
    // A connect still unanswered after 20 ms counts as not made, which is how `start` learns that
    // the accept queue is full.
    pollfd p{fd, POLLOUT, 0};
    return ::poll(&p, 1, 20) > 0 && (p.revents & POLLOUT);
}
}  // namespace

ScriptedServer::ScriptedServer(Mode mode) { start(mode); }

ScriptedServer::ScriptedServer(ClientHarness& harness, Mode mode) : m_harness(&harness) {
    start(mode);
    installPublicKey();
    // The callback captures `this`, so it first checks that the flag still exists. The flag goes
    // with the server, and a later call then does nothing.
    std::weak_ptr<bool> alive = m_alive;
    harness.addPump([this, alive] {
        if (alive.lock()) pump();
    });
}

ScriptedServer::~ScriptedServer() {
    *m_alive = false;
    for (auto& c : m_conns) closeConn(*c);
    for (int fd : m_fillers) ::close(fd);
    if (m_listen >= 0) ::close(m_listen);
}

void ScriptedServer::start(Mode mode) {
    if (!m_keys.ok()) m_error = "libsodium did not start";
    m_listen = makeSocket();
    sockaddr_in a = loopback(0);
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        m_error = std::string("bind: ") + std::strerror(errno);
        return;
    }
    // Binding to port 0 let the kernel choose a port, so the real number has to be read back.
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    if (mode == Mode::Refuse) return;  // bound and not listening: the port is held and refuses
    if (::listen(m_listen, mode == Mode::Unanswered ? 0 : 64) != 0) {
        m_error = std::string("listen: ") + std::strerror(errno);
        return;
    }
    if (mode == Mode::Unanswered) {
        // Never accepted: fill the accept queue until a connect stays unanswered.
        for (int i = 0; i < 8; ++i) {
            int fd = -1;
            bool made = connectFiller(m_port, fd);
            // Kept even when the connect was not made. A non-empty list also tells `pump` not to
            // accept, which would drain the queue.
            if (fd >= 0) m_fillers.push_back(fd);
            if (!made) break;
        }
    }
}

std::string ScriptedServer::publicKeyHex() const { return m_keys.publicKeyHex(); }

void ScriptedServer::installPublicKey() const { XoSettings::current().gameServerPublicKey = publicKeyHex(); }

// Searches from the newest, so after a reconnect the pushes go to the new connection even if an
// older one is still open.
ScriptedServer::Conn* ScriptedServer::current() {
    for (auto it = m_conns.rbegin(); it != m_conns.rend(); ++it)
        if (!(*it)->closed) return it->get();
    return nullptr;
}

bool ScriptedServer::hasClient() const {
    return std::any_of(m_conns.begin(), m_conns.end(), [](auto& c) { return !c->closed; });
}

// The entry stays in `m_conns`, so references held by callers further up remain valid. Setting
// `fd` to -1 makes a second call harmless.
void ScriptedServer::closeConn(Conn& c) {
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
    c.closed = true;
}

void ScriptedServer::flush(Conn& c) {
    while (!c.closed && !c.out.empty()) {
        // A send may take only part: of 10 queued bytes, 4 taken leave 6 for the next turn.
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end the
        // test process.
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, (size_t)n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket's buffer is full; the rest stays queued for a later pump.
            return;
        } else {
            closeConn(c);
        }
    }
}

void ScriptedServer::readFrom(Conn& c) {
    char buf[64 * 1024];
    while (!c.closed) {
        ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.reader.feed(buf, (size_t)n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Zero means the client ended the connection. Frames are parsed only after this loop,
            // so those that arrived before the end are still handled.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closeConn(c);
            break;
        }
    }
    XoFrame f;
    while (c.reader.next(f)) {
        uint32_t k = idKey(f.mainId, f.subId);
        // Checked before the rules, so an ignored id is neither answered nor kept, even while the
        // server is silent.
        if (std::find(m_ignored.begin(), m_ignored.end(), k) != m_ignored.end()) continue;
        ScriptedMessage m{f.mainId, f.subId, std::move(f.body), XoMessageFields(f.mainId, f.subId)};
        auto rule = m_rules.find(k);
        if (rule != m_rules.end() && !m_silent) {
            // A body that does not decode still gets its answer; the rule then sees the ids and
            // the raw body, but cannot count on the fields.
            if (!decode(m)) m_error = "automatic answer: " + m_error;
            auto fn = rule->second.fn;  // the answer may change the rules
            fn(*this, m);
            continue;
        }
        m_inbox.push_back(std::move(m));
    }
    if (c.reader.failed()) {
        m_error = "client sent a frame length of " + std::to_string(c.reader.badLength());
        closeConn(c);
    }
}

void ScriptedServer::pump() {
    if (m_listen >= 0 && m_fillers.empty()) {
        for (;;) {
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) break;
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto c = std::make_unique<Conn>();
            c->fd = fd;
            m_conns.push_back(std::move(c));
            ++m_accepted;
        }
    }
    // An answer may push (appending to the current connection) while we walk them.
    for (size_t i = 0; i < m_conns.size(); ++i) {
        // An answer that pumps again may accept a client and grow `m_conns`. The index and the
        // separately allocated Conn survive that, where an iterator might not.
        Conn& c = *m_conns[i];
        if (c.closed) continue;
        flush(c);
        readFrom(c);
        flush(c);
    }
}

void ScriptedServer::waitForBytes(int timeoutMs) {
    std::vector<pollfd> fds;
    if (m_listen >= 0 && m_fillers.empty()) fds.push_back({m_listen, POLLIN, 0});
    // POLLOUT is asked for only with bytes queued: an idle socket is nearly always writable, and
    // the poll would return at once instead of waiting.
    for (auto& c : m_conns)
        if (!c->closed) fds.push_back({c->fd, (short)(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
    if (!fds.empty()) ::poll(fds.data(), fds.size(), timeoutMs);
}

// With the default 200 rounds of up to 5 ms, the waiting adds up to about one second. The last
// pump picks up what arrived during the final wait.
bool ScriptedServer::pumpUntil(const std::function<bool()>& done, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        pump();
        if (done()) return true;
        waitForBytes(5);
    }
    pump();
    return done();
}

bool ScriptedServer::connectClient(std::function<void(XoObject*, int)> callback, XoObject* sender, int frames) {
    if (!m_harness) {
        m_error = "connectClient needs a server made with the harness";
        return false;
    }
    // Counted before connecting, so an older connection that is still open cannot pass for the new
    // one.
    const int accepted = m_accepted;
    TNetManager& net = TNetManager::getInstance();
    net.connectServer(m_address, m_port, std::move(callback), sender);
    for (int i = 0; i < frames && !net.isConnected(); ++i) m_harness->frame();
    if (!net.isConnected()) {
        m_error = "the client did not connect";
        return false;
    }
    if (!pumpUntil([&] { return m_accepted > accepted && hasClient(); })) {
        m_error = "the server saw no client";
        return false;
    }
    return true;
}

bool ScriptedServer::waitForClient(int rounds) {
    return pumpUntil([this] { return hasClient(); }, rounds);
}

// Looks at the newest connection even if it is closed, which `current` would skip. It is chosen
// before the pump, so a client accepted during that pump is not the one judged. False when nobody
// has connected.
bool ScriptedServer::clientClosed() {
    Conn* c = m_conns.empty() ? nullptr : m_conns.back().get();
    if (!c) return false;
    pump();
    return c->closed;
}

bool ScriptedServer::decode(ScriptedMessage& m, const std::string* wireTypes) {
    std::string types;
    if (wireTypes) {
        types = *wireTypes;
    } else {
        const TProtocol::Shape* shape = TProtocol::shapeFor(m.mainId, m.subId, TDirection::ToServer);
        if (!shape) {
            m_error = "message " + TProtocol::nameOf(m.mainId, m.subId) + " has no request shape";
            return false;
        }
        types = shape->types;
    }
    XoDecodeStatus s = xoDecodeFields(m.body, types, m.fields);
    if (s == XoDecodeStatus::Ok) return true;
    m_error = "message " + TProtocol::nameOf(m.mainId, m.subId) + " (" + std::to_string(m.body.size()) +
              " bytes) does not decode as \"" + types + "\": " + xoDecodeStatusText(s);
    // Only a mismatch with the protocol's own shape is a shape fault; with types given by the
    // test, the reason is just left in `m_error`.
    if (!wireTypes) XoShape::fault(m_error);
    return false;
}

std::optional<ScriptedMessage> ScriptedServer::take(int mainId, int subId, const std::string* wireTypes) {
    const std::string wanted = mainId < 0 ? "a message" : "message " + TProtocol::nameOf(mainId, subId);
    if (!pumpUntil([this] { return !m_inbox.empty(); })) {
        m_error = "expected " + wanted + ", none came";
        return std::nullopt;
    }
    // Removed before the ids are compared, so after a mismatch the next call sees the message
    // behind it.
    ScriptedMessage m = std::move(m_inbox.front());
    m_inbox.pop_front();
    if (mainId >= 0 && (m.mainId != mainId || m.subId != subId)) {
        m_error = "expected " + wanted + ", got " + TProtocol::nameOf(m.mainId, m.subId);
        return std::nullopt;
    }
    if (!decode(m, wireTypes)) return std::nullopt;
    return m;
}

std::optional<ScriptedMessage> ScriptedServer::next() { return take(-1, -1, nullptr); }

std::optional<ScriptedMessage> ScriptedServer::expect(int mainId, int subId) { return take(mainId, subId, nullptr); }

std::optional<ScriptedMessage> ScriptedServer::nextWire(const std::string& types) { return take(-1, -1, &types); }

std::optional<ScriptedMessage> ScriptedServer::expectWire(int mainId, int subId, const std::string& types) {
    return take(mainId, subId, &types);
}

bool ScriptedServer::expectNothing(int rounds) {
    // Stops at the first message, which stays in the inbox for a later `expect`. One that was
    // already waiting also makes the result false.
    pumpUntil([this] { return !m_inbox.empty(); }, rounds);
    return m_inbox.empty();
}

void ScriptedServer::ignore(int mainId, int subId, bool on) {
    // Erased first, so ignoring the same ids twice leaves one entry and a single `on` false undoes
    // it.
    std::erase(m_ignored, idKey(mainId, subId));
    if (on) m_ignored.push_back(idKey(mainId, subId));
}

void ScriptedServer::answer(int mainId, int subId, Answer fn) { m_rules[idKey(mainId, subId)] = Rule{std::move(fn)}; }

std::string ScriptedServer::frame(int mainId, int subId, const XoFieldWriter& fields) {
    return xoEncodeFrame(mainId, subId, fields.bytes());
}

// True means the bytes were queued, not that the client has them. Appending behind any leftover
// keeps frames whole and in order.
bool ScriptedServer::send(std::string bytes) {
    if (!current()) waitForClient();
    Conn* c = current();
    if (!c) {
        m_error = "no client to send to";
        return false;
    }
    c->out += bytes;
    flush(*c);
    return true;
}

void ScriptedServer::push(int mainId, int subId, const XoFieldWriter& fields) {
    std::string why;
    if (!TProtocol::fits(mainId, subId, TDirection::ToClient, fields.types(), why)) {
        m_error = "not sent: " + why;
        XoShape::fault(m_error);
        return;
    }
    pushWire(mainId, subId, fields);
}

void ScriptedServer::pushWire(int mainId, int subId, const XoFieldWriter& fields) {
    if (!fields.ok()) {
        m_error = "unwritable message: " + fields.error();
        return;
    }
    send(frame(mainId, subId, fields));
}

void ScriptedServer::refuse(int mainId, int subId, const std::string& text, int errorNo) {
    // The ids travel as signed 8-bit fields, so 127 is the largest that fits.
    if (mainId > 127 || subId > 127) m_error = "refused ids do not fit the error message's small fields";
    push(TMessage::ERROR_ProtocolError{.errorNo = errorNo, .text = text, .mainId = mainId, .subId = subId});
}

void ScriptedServer::pushRaw(std::string_view bytes) { send(std::string(bytes)); }

std::string ScriptedServer::pushHalf(int mainId, int subId, const XoFieldWriter& fields, size_t bytes) {
    std::string f = frame(mainId, subId, fields);
    // For a 12-byte frame, 5 sends 5 bytes and returns the other 7; 20 is cut to 12 and returns an
    // empty rest. `pushRaw` can send the rest later.
    bytes = std::min(bytes, f.size());
    send(f.substr(0, bytes));
    return f.substr(bytes);
}

void ScriptedServer::drop() {
    Conn* c = current();
    if (!c) return;
    // Bounded, so a client that stops reading cannot hang the test; whatever is still queued after
    // the last round is lost.
    for (int i = 0; i < 200 && !c->closed && !c->out.empty(); ++i) {
        flush(*c);
        if (!c->out.empty()) waitForBytes(5);
    }
    closeConn(*c);
}

void ScriptedServer::reset() {
    Conn* c = current();
    if (!c) return;
    // Linger on with a time of zero makes close send a reset and discard unsent data, so the
    // client sees an error rather than an orderly end.
    linger l{1, 0};
    ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    closeConn(*c);
}

void ScriptedServer::stopListening() {
    if (m_listen >= 0) ::close(m_listen);
    // With -1, `pump` and `waitForBytes` skip the listener, while connections already accepted go
    // on working.
    m_listen = -1;
}

std::optional<std::string> ScriptedServer::open(std::string_view sealed) const { return m_keys.open(sealed); }

bool isHandlerRegistered(const std::string& handler, int mainId, int subId) {
    const TProtocol::Shape* shape = TProtocol::shapeOf(mainId, subId);
    // Ids without a shape give false before the socket is asked.
    return shape && KMutiRegSocket::getInstance().isRegistered(handler, shape->types, mainId, subId);
}
