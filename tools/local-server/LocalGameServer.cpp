/*
 * Carries bytes between the sockets and the registered handlers, one `pump` round at a time. A
 * round polls, accepts, then for each connection writes what is queued, reads a share of input and
 * hands whole frames to `dispatch`, which finds the service by the packed ids. Answers made by
 * `send` gather in the connection's `out` and leave with a later flush. A connection ends in two
 * steps: `closing` lets its answers go out, `dead` means the descriptor is closed. Dead entries
 * stay in the map until `reap` at the end of the round, so references held further up the call
 * stack remain valid.
 */
#include "tools/local-server/LocalGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "net/TProtocol.h"

namespace {
// Main id in the high half, sub id in the low half: 10/9 gives 0x000A0009. Each id keeps its low
// 16 bits, so ids that differ by a multiple of 65536 share a key.
uint32_t idKey(int mainId, int subId) { return ((uint32_t)(mainId & 0xFFFF) << 16) | (uint32_t)(subId & 0xFFFF); }

const char* const kNotServed = "本地服务器不提供此功能";
const char* const kMalformed = "请求数据有误";

constexpr size_t kMaxDescribed = 1000;       // about the longest log line of one message
constexpr size_t kMaxDropped = 1024 * 1024;  // input dropped by a closing connection before it is cut
constexpr int kAcceptsPerTurn = 64;          // the listen queue's length
constexpr size_t kLogWindowLines = 16;       // distinct lines whose repeats are counted

// A text for the log: quoted, control bytes escaped, long texts cut on a character boundary.
std::string quoted(const std::string& s) {
    constexpr size_t kMax = 80;
    size_t end = s.size();
    if (end > kMax) {
        // `s[end]` is the first byte left out. While it is a UTF-8 continuation byte the cut moves
        // back: in a text of three-byte characters byte 80 is the last of its character, so the
        // cut goes from 80 to 78.
        end = kMax;
        while (end > 0 && ((unsigned char)s[end] & 0xC0) == 0x80) --end;
    }
    std::string out = "\"";
    for (size_t i = 0; i < end; ++i) {
        // Unsigned, because a byte of 0x80 or more in a signed char is negative and would pass the
        // control-byte test below.
        unsigned char c = (unsigned char)s[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += (char)c;
        }
    }
    out += '"';
    if (end < s.size()) out += "...(" + std::to_string(s.size()) + " bytes)";
    return out;
}

template <class V, class F>
std::string listText(const V& v, F item) {
    std::string out = "[";
    for (int i = 0; i < v.size(); ++i) {
        // Checked before each item, so the text can pass the limit by one item but a huge list is
        // not walked to its end.
        if (out.size() > kMaxDescribed) return out + ", ...(" + std::to_string(v.size()) + " items)]";
        out += (i ? ", " : "") + item(v.get(i));
    }
    return out + "]";
}
}  // namespace

LocalGameServer::LocalGameServer() = default;

// A dead connection has its descriptor at -1 already, so none is closed twice. The `onClosed`
// callback does not run from here.
LocalGameServer::~LocalGameServer() {
    for (auto& [id, c] : m_conns)
        if (c->fd >= 0) ::close(c->fd);
    if (m_listen >= 0) ::close(m_listen);
}

// Each step runs only if the one before succeeded, so `errno` tells of the first failure. On
// failure `m_listen` goes back to -1, which `pump` and `acceptAll` take as not listening.
bool LocalGameServer::listen(int port, std::string& error) {
    if (port < 0 || port > 65535) {
        error = "port " + std::to_string(port) + " is not 0..65535";
        return false;
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    // Lets a restarted server bind its port again while old connections on it are still in
    // TIME_WAIT.
    if (m_listen >= 0) ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this machine only
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listen, SOMAXCONN) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        error = "game port " + std::to_string(port) + ": " + std::strerror(errno);
        if (m_listen >= 0) ::close(m_listen);
        m_listen = -1;
        return false;
    }
    // Read back from the socket, since for port 0 the system has picked the number.
    m_port = ntohs(a.sin_port);
    return true;
}

std::string LocalGameServer::publicKeyHex() const { return m_keys.publicKeyHex(); }

std::optional<std::string> LocalGameServer::open(std::string_view sealed) const { return m_keys.open(sealed); }

void LocalGameServer::setLog(Log log, bool verbose) {
    m_log = std::move(log);
    m_verbose = verbose;
}

// Adds to the fields hidden before for the same message; indexes count from 0 in the order of the
// message's fields.
void LocalGameServer::hideInLog(int mainId, int subId, std::vector<int> fieldIndexes) {
    auto& set = m_hidden[idKey(mainId, subId)];
    set.insert(fieldIndexes.begin(), fieldIndexes.end());
}

// The steady clock has no fixed origin, so the values serve for differences and for comparing with
// other values of this same clock.
int64_t LocalGameServer::now() const {
    if (m_clock) return m_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A flood of one message would otherwise write one line for each: within a
// window of a second, a line already written is only counted. The counts are
// written before the next new line and when the window ends.
void LocalGameServer::logLine(const std::string& line) {
    if (!m_log) return;
    // The window is aged first, so a line that comes again after its window has ended is written
    // anew, not counted.
    ageLog(now());
    for (auto& [text, count] : m_recentLines) {
        if (text == line) {
            ++count;
            return;
        }
    }
    writeRepeats();
    // The repeats were written just above, so every count is 0 here and dropping the oldest line
    // loses none.
    if (m_recentLines.size() == kLogWindowLines) m_recentLines.pop_front();
    m_recentLines.emplace_back(line, 0);
    m_log(line);
}

// With a window begun at 5000, a call at 5999 changes nothing and one at 6000 ends it. The next
// window begins at the time of that call, so quiet stretches are skipped.
void LocalGameServer::ageLog(int64_t t) {
    if (t - m_logWindowStart < kLogRepeatMs) return;
    writeRepeats();
    m_recentLines.clear();
    m_logWindowStart = t;
}

// Writes through `m_log` directly, since `logLine` would change the list being walked. The lines
// stay listed with a count of 0, so further repeats in the window are still held back. Needs
// `m_log` set, which both paths here check.
void LocalGameServer::writeRepeats() {
    for (auto& [text, count] : m_recentLines) {
        if (count == 0) continue;
        m_log(text + " (" + std::to_string(count) + " more " + (count == 1 ? "time)" : "times)"));
        count = 0;
    }
}

// Serving the same ids again replaces the earlier handler. The service keeps a pointer to the
// shape's type text, not a copy.
bool LocalGameServer::serve(int mainId, int subId, Handler handler) {
    const TProtocol::Shape* shape = TProtocol::shapeOf(mainId, subId);
    if (!shape || !shape->sentByClient()) {
        logLine("game: " + TProtocol::nameOf(mainId, subId) + " is no request, not served");
        return false;
    }
    m_services[idKey(mainId, subId)] = Service{shape->types, std::move(handler)};
    return true;
}

// An empty handler marks the notice: `dispatch` still decodes and logs it, and a malformed one is
// still refused or closes the connection.
bool LocalGameServer::take(int mainId, int subId) { return serve(mainId, subId, {}); }

std::string LocalGameServer::describe(int mainId, int subId, const XoMessageFields& fields) const {
    std::string out =
        TProtocol::nameOf(mainId, subId) + " " + std::to_string(mainId) + "/" + std::to_string(subId) + " [";
    auto hidden = m_hidden.find(idKey(mainId, subId));
    const TProtocol::Shape* shape = TProtocol::shapeOf(mainId, subId);
    for (int i = 0; i < fields.size(); ++i) {
        if (out.size() > kMaxDescribed) {
            out += ", ...";
            break;
        }
        if (i) out += ", ";
        const auto& v = fields.values()[(size_t)i];
        // Hidden by `hideInLog` or sealed by the shape; either is enough. The value itself is not
        // written, and a field that is not text shows as 0 bytes.
        if ((hidden != m_hidden.end() && hidden->second.count(i)) || (shape && shape->sealed(i))) {
            size_t bytes = std::holds_alternative<std::string>(v) ? std::get<std::string>(v).size() : 0;
            out += "hidden " + std::to_string(bytes) + " bytes";
            continue;
        }
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    out += quoted(x);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out += x ? "true" : "false";
                } else if constexpr (std::is_same_v<T, XoVectorInt>) {
                    out += listText(x, [](int32_t n) { return std::to_string(n); });
                } else if constexpr (std::is_same_v<T, XoVectorString>) {
                    out += listText(x, [](const std::string& s) { return quoted(s); });
                } else if constexpr (std::is_same_v<T, XoVectorBool>) {
                    out += listText(x, [](bool b) { return std::string(b ? "true" : "false"); });
                } else {
                    out += std::to_string((int)x);
                }
            },
            v);
    }
    return out + "]";
}

size_t LocalGameServer::unsentBytes(int conn) const {
    auto it = m_conns.find(conn);
    return it == m_conns.end() ? 0 : it->second->out.size();
}

// False from the moment closing starts, though queued answers may still be going out.
bool LocalGameServer::isOpen(int conn) const {
    auto it = m_conns.find(conn);
    return it != m_conns.end() && !it->second->dead && !it->second->closing;
}

// Queues a message; the socket is normally written by the flushes in `pump`. A message for an
// unknown or ending connection is dropped without a log line, so callers may hold an id past its
// connection's end.
void LocalGameServer::send(int conn, int mainId, int subId, const XoFieldWriter& fields) {
    auto it = m_conns.find(conn);
    if (it == m_conns.end() || it->second->dead || it->second->closing) return;
    if (!fields.ok()) {
        logLine("game: message " + TProtocol::nameOf(mainId, subId) + " cannot be written: " + fields.error());
        return;
    }
    std::string why;
    if (!TProtocol::fits(mainId, subId, TDirection::ToClient, fields.types(), why)) {
        logLine("game: not sent: " + why);
        return;
    }
    std::string frame = xoEncodeFrame(mainId, subId, fields.bytes());
    if (frame.empty()) {
        logLine("game: message " + TProtocol::nameOf(mainId, subId) + " is over the size limit");
        return;
    }
    if (m_verbose) {
        // The log line is made by decoding the written bytes again, so it passes through
        // `describe` and hides the same fields as for input.
        XoMessageFields f(mainId, subId);
        xoDecodeFields(fields.bytes(), fields.types(), f);
        logLine("-> #" + std::to_string(conn) + " " + describe(mainId, subId, f));
    }
    Conn& c = *it->second;
    c.out += frame;
    // Much of this may simply not have been offered to the socket yet in this round, so a write is
    // tried first. The connection ends only if more than the limit is still left.
    if (c.out.size() > kMaxUnsent) {
        flush(conn, c);
        if (!c.dead && c.out.size() > kMaxUnsent)
            kill(conn, c,
                 "over " + std::to_string(kMaxUnsent / (1024 * 1024)) + " MiB unsent: the client does not read");
    }
}

void LocalGameServer::refuse(int conn, int mainId, int subId, const std::string& text, int errorNo) {
    // An id outside 0..kMaxId becomes -1, so the refusal itself can still be written.
    auto small = [](int id) { return id >= 0 && id <= TProtocol::kMaxId ? id : -1; };
    sendRecord(conn, TMessage::ERROR_ProtocolError{
                         .errorNo = errorNo, .text = text, .mainId = small(mainId), .subId = small(subId)});
}

void LocalGameServer::close(int conn) {
    auto it = m_conns.find(conn);
    if (it != m_conns.end()) startClosing(*it->second, "by the server");
}

// The first reason and start time stay if it is called again. Clearing `backlog` matters: requests
// still held are no longer served, and a backlog left set would keep `pump` from waiting at all
// until the connection is gone.
void LocalGameServer::startClosing(Conn& c, const std::string& why) {
    if (c.closing || c.dead) return;
    c.closing = true;
    c.backlog = false;
    c.why = why;
    c.closingSince = now();
}

// A closing connection: once its answers have gone, our end is sent and the
// client's end awaited (input meanwhile dropped), so that closing with unread
// input does not reset the connection before the client has read the answers.
void LocalGameServer::advanceClosing(int id, Conn& c) {
    if (c.dead || !c.closing) return;
    // Counted from the start of closing, not from our end being sent: if the answers took 4900 ms
    // to go out, the client has 100 ms left to end its side.
    bool late = now() - c.closingSince >= kLingerMs;
    if (!c.out.empty()) {
        if (late) kill(id, c, c.why + "; " + std::to_string(c.out.size()) + " bytes not taken in time");
        return;
    }
    if (c.inputEnded) {
        kill(id, c, c.why);
        return;
    }
    // Ends only the sending side, and only once `out` is empty; the descriptor stays open to read
    // what the client still sends.
    if (!c.shutSent) {
        ::shutdown(c.fd, SHUT_WR);
        c.shutSent = true;
    }
    if (late || c.dropped > kMaxDropped) kill(id, c, c.why);
}

// Closes the descriptor but leaves the entry for `reap`, because callers still hold `c`. Setting
// `fd` to -1 keeps the destructor from closing a number the system may have given to another
// socket since.
void LocalGameServer::kill(int id, Conn& c, const std::string& why) {
    if (c.dead) return;
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
    c.dead = true;
    logLine("game: connection #" + std::to_string(id) + " closed (" + why + ")");
}

void LocalGameServer::acceptAll() {
    if (m_listen < 0 || (m_acceptFailing && now() < m_acceptPausedUntil)) return;
    // Connections beyond this share stay in the listen queue, and the next poll finds the socket
    // readable again.
    for (int i = 0; i < kAcceptsPerTurn; ++i) {
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Copied at once, as the calls below may change `errno`.
            int e = errno;
            if (e == EAGAIN || e == EWOULDBLOCK) return;
            // That one connection failed before it was taken; the next may be fine.
            if (e == EINTR || e == ECONNABORTED || e == EPROTO || e == ENETDOWN || e == ENETUNREACH || e == EHOSTDOWN ||
                e == EHOSTUNREACH || e == ENONET || e == ENOPROTOOPT || e == EOPNOTSUPP)
                continue;
            // Out of descriptors or memory: the connection stays queued and the
            // socket readable, so trying again at once would only spin.
            if (!m_acceptFailing) {
                logLine(std::string("game: cannot accept connections (") + std::strerror(e) + "); trying again every " +
                        std::to_string(kAcceptPauseMs) + " ms");
            }
            m_acceptFailing = true;
            m_acceptPausedUntil = now() + kAcceptPauseMs;
            return;
        }
        if (m_acceptFailing) {
            m_acceptFailing = false;
            logLine("game: accepting connections again");
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Ids count up and are not taken from the descriptor, whose number the system reuses; a
        // late `send` to an ended connection thus does not reach a newer one.
        int id = m_nextId++;
        auto c = std::make_unique<Conn>();
        c->fd = fd;
        m_conns[id] = std::move(c);
        logLine("game: connection #" + std::to_string(id) + " opened");
    }
}

void LocalGameServer::flush(int id, Conn& c) {
    while (!c.dead && !c.out.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE,
        // which by default ends the process.
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, (size_t)n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            kill(id, c, std::string("cannot send: ") + std::strerror(errno));
        } else {
            return;  // full: the rest goes when the socket takes it
        }
    }
}

// Reads at most this round's share; `keep` false drops what comes. False when
// the connection broke (it is closed then).
bool LocalGameServer::readSome(int id, Conn& c, bool keep) {
    char buf[16 * 1024];
    size_t got = 0;
    while (got < kReadPerTurn) {
        // The last read is cut to what is left of the share, so `got` does not pass kReadPerTurn:
        // 64 KiB is four full buffers.
        ssize_t n = ::recv(c.fd, buf, std::min(sizeof buf, kReadPerTurn - got), 0);
        if (n > 0) {
            got += (size_t)n;
            if (keep) {
                c.reader.feed(buf, (size_t)n);
            } else {
                c.dropped += (size_t)n;
            }
        } else if (n == 0) {
            // The end of input is no error: `serveTurn` still serves the requests read before it.
            c.inputEnded = true;
            break;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else {
            kill(id, c, std::string("cannot read: ") + std::strerror(errno));
            return false;
        }
    }
    return true;
}

// Serves whole requests held, up to `budget`; true when the budget ran out first.
bool LocalGameServer::serveHeld(int id, Conn& c, int& budget) {
    XoFrame f;
    while (!c.dead && !c.closing) {
        // Tested before a frame is taken from the reader, so none is lost. It also returns true
        // when the budget ends exactly on the last frame; the next round then finds nothing and
        // clears the backlog.
        if (budget == 0) return true;
        if (!c.reader.next(f)) return false;
        --budget;
        dispatch(id, f);
    }
    return false;
}

// One round's share of a connection: requests held from the last round, then
// what has come since. Requests that came before an end or a bad frame are
// served and answered before the connection closes.
void LocalGameServer::serveTurn(int id, Conn& c) {
    int budget = kFramesPerTurn;
    bool more = serveHeld(id, c, budget);
    // Nothing new is read while requests wait, so a flooding client fills its socket, not this
    // process's memory. Both passes draw on one budget: after 200 held requests, 56 more may be
    // served.
    if (!more && !c.dead && !c.closing && !c.inputEnded) {
        if (!readSome(id, c, true)) return;
        more = serveHeld(id, c, budget);
    }
    // A handler may have closed this very connection.
    if (c.dead || c.closing) return;
    c.backlog = more;
    if (c.reader.failed()) {
        std::string why = "bad frame length " + std::to_string(c.reader.badLength());
        logLine("game: #" + std::to_string(id) + " sent a " + why + "; closing it after its answers");
        startClosing(c, why);
    } else if (c.inputEnded && !more) {
        // With requests still held, the end waits for a later round, so they are answered first.
        startClosing(c, "by the client");
    }
}

void LocalGameServer::dispatch(int id, const XoFrame& frame) {
    auto it = m_services.find(idKey(frame.mainId, frame.subId));
    XoMessageFields fields(frame.mainId, frame.subId);
    if (it == m_services.end()) {
        if (m_verbose) {
            logLine("<- #" + std::to_string(id) + " " + describe(frame.mainId, frame.subId, fields) + " (" +
                    std::to_string(frame.body.size()) + " bytes, not served)");
        }
        refuse(id, frame.mainId, frame.subId, kNotServed);
        return;
    }
    XoDecodeStatus s = xoDecodeFields(frame.body, it->second.types, fields);
    if (s != XoDecodeStatus::Ok) {
        logLine("game: #" + std::to_string(id) + " " + TProtocol::nameOf(frame.mainId, frame.subId) +
                " does not decode as \"" + it->second.types + "\": " + xoDecodeStatusText(s));
        if (s == XoDecodeStatus::BadCount) {
            // This ends the connection without an error message, while other decoding failures are
            // refused and leave it open. The entry exists, as its turn is running.
            startClosing(*m_conns[id], "a list count past the end of its message");
        } else {
            refuse(id, frame.mainId, frame.subId, kMalformed);
        }
        return;
    }
    if (m_verbose) logLine("<- #" + std::to_string(id) + " " + describe(frame.mainId, frame.subId, fields));
    if (!it->second.handler) return;
    Handler handler = it->second.handler;  // a handler may change the services
    handler(Request{id, frame.mainId, frame.subId, std::move(fields)});
    if (m_afterWork) m_afterWork();
}

void LocalGameServer::reap() {
    for (auto it = m_conns.begin(); it != m_conns.end();) {
        if (!it->second->dead) {
            ++it;
            continue;
        }
        int id = it->first;
        // Erased before the callbacks, so they find the connection gone. One that they kill in
        // turn has its entry kept until this loop, or the next round's, reaches it.
        it = m_conns.erase(it);
        if (m_onClosed) m_onClosed(id);
        if (m_afterWork) m_afterWork();
    }
}

int LocalGameServer::after(int64_t ms, std::function<void()> fn) {
    int id = m_nextTimer++;
    // A negative delay counts as 0; even then `fn` does not run inside this call but from
    // `runTimers`.
    m_timers[id] = Timer{now() + std::max<int64_t>(0, ms), std::move(fn)};
    return id;
}

void LocalGameServer::cancel(int timerId) { m_timers.erase(timerId); }

// Timers made by a running timer wait for a later round.
void LocalGameServer::runTimers() {
    const int64_t t = now();
    // Ids are collected, not iterators, since a running timer may add or cancel others. Sorting
    // the pairs orders by time, then id: ids 3 and 4 due at 100 and id 5 due at 90 run as 5, 3, 4.
    std::vector<std::pair<int64_t, int>> due;
    for (auto& [id, timer] : m_timers)
        if (timer.due <= t) due.emplace_back(timer.due, id);
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = m_timers.find(id);
        if (it == m_timers.end()) continue;  // cancelled by an earlier one
        // Moved out and erased before the call, so a timer that cancels its own id does not
        // destroy the function it is running.
        auto fn = std::move(it->second.fn);
        m_timers.erase(it);
        fn();
        if (m_afterWork) m_afterWork();
    }
}

bool LocalGameServer::pump(int timeoutMs, int wakeFd) {
    int64_t t = now();
    int64_t wait = timeoutMs < 0 ? 0 : timeoutMs;
    // Can only shorten the wait: at t = 1000 with 50 ms to wait, a time of 1020 makes it 20 and a
    // time already past makes it 0.
    auto waitUntil = [&](int64_t when) { wait = std::max<int64_t>(0, std::min(wait, when - t)); };
    std::vector<pollfd> fds;
    // Must stay the first entry, as the result below is read from `fds[0]`.
    if (wakeFd >= 0) fds.push_back({wakeFd, POLLIN, 0});
    if (m_listen >= 0) {
        if (m_acceptFailing && t < m_acceptPausedUntil) {
            // The listening socket is left out during the pause; it would be readable all along
            // and end every poll at once.
            waitUntil(m_acceptPausedUntil);
        } else {
            fds.push_back({m_listen, POLLIN, 0});
        }
    }
    for (auto& [id, c] : m_conns) {
        if (c->dead) continue;
        // An input that has ended stays readable, so polling it would spin. A closing connection
        // is read again only after our end is sent, to drop what comes.
        bool reading = c->closing ? c->shutSent && !c->inputEnded : !c->inputEnded && !c->backlog;
        short events = (short)((reading ? POLLIN : 0) | (c->out.empty() ? 0 : POLLOUT));
        fds.push_back({c->fd, events, 0});
        if (c->backlog) wait = 0;
        if (c->closing) waitUntil(c->closingSince + kLingerMs);
    }
    for (auto& [text, count] : m_recentLines)
        if (count) waitUntil(m_logWindowStart + kLogRepeatMs);
    for (auto& [id, timer] : m_timers) waitUntil(timer.due);
    // Apart from `wakeFd` the results are not looked at: the sockets do not block, so each
    // connection is simply tried, and a failed or interrupted poll does no harm to the round.
    int ready = ::poll(fds.data(), fds.size(), (int)wait);
    bool woken = ready > 0 && wakeFd >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));

    acceptAll();
    std::vector<int> ids;
    for (auto& [id, c] : m_conns) ids.push_back(id);
    for (int id : ids) {
        auto it = m_conns.find(id);
        if (it == m_conns.end() || it->second->dead) continue;
        Conn& c = *it->second;
        flush(id, c);
        if (c.dead) continue;
        if (!c.closing) {
            serveTurn(id, c);
        } else if (c.shutSent && !c.inputEnded) {
            readSome(id, c, false);
        }
    }
    runTimers();
    // Answers may have gone to any connection (a kick reaches another one).
    for (auto& [id, c] : m_conns) {
        flush(id, *c);
        advanceClosing(id, *c);
    }
    reap();
    // Ends the window even when no new line comes, so the last repeats are still written.
    if (m_log) ageLog(now());
    return woken;
}
