#include "tools/local-server/LocalGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "net/TProtocol.h"

namespace {
uint32_t idKey(int mainId, int subId) { return ((uint32_t)(mainId & 0xFFFF) << 16) | (uint32_t)(subId & 0xFFFF); }

const char* const kNotServed = "本地服务器不提供此功能";
const char* const kMalformed = "请求数据有误";

// A text for the log: quoted, control bytes escaped, long texts cut on a character boundary.
std::string quoted(const std::string& s) {
    constexpr size_t kMax = 80;
    size_t end = s.size();
    if (end > kMax) {
        end = kMax;
        while (end > 0 && ((unsigned char)s[end] & 0xC0) == 0x80) --end;
    }
    std::string out = "\"";
    for (size_t i = 0; i < end; ++i) {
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
    for (int i = 0; i < v.size(); ++i) out += (i ? ", " : "") + item(v.get(i));
    return out + "]";
}
}  // namespace

LocalGameServer::LocalGameServer() = default;

LocalGameServer::~LocalGameServer() {
    for (auto& [id, c] : m_conns)
        if (c->fd >= 0) ::close(c->fd);
    if (m_listen >= 0) ::close(m_listen);
}

bool LocalGameServer::listen(int port, std::string& error) {
    if (port < 0 || port > 65535) {
        error = "port " + std::to_string(port) + " is not 0..65535";
        return false;
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    if (m_listen >= 0) ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this machine only
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listen, 64) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        error = "game port " + std::to_string(port) + ": " + std::strerror(errno);
        if (m_listen >= 0) ::close(m_listen);
        m_listen = -1;
        return false;
    }
    m_port = ntohs(a.sin_port);
    return true;
}

std::string LocalGameServer::publicKeyHex() const { return m_keys.publicKeyHex(); }

std::optional<std::string> LocalGameServer::open(std::string_view sealed) const { return m_keys.open(sealed); }

void LocalGameServer::setLog(Log log, bool verbose) {
    m_log = std::move(log);
    m_verbose = verbose;
}

void LocalGameServer::hideInLog(int mainId, int subId, std::vector<int> fieldIndexes) {
    auto& set = m_hidden[idKey(mainId, subId)];
    set.insert(fieldIndexes.begin(), fieldIndexes.end());
}

void LocalGameServer::logLine(const std::string& line) const {
    if (m_log) m_log(line);
}

void LocalGameServer::serve(int mainId, int subId, std::string types, Handler handler) {
    m_services[idKey(mainId, subId)] = Service{std::move(types), std::move(handler)};
}

void LocalGameServer::take(int mainId, int subId, std::string types) { serve(mainId, subId, std::move(types), {}); }

std::string LocalGameServer::describe(int mainId, int subId, const XoMessageFields& fields) const {
    std::string out =
        TProtocol::nameOf(mainId, subId) + " " + std::to_string(mainId) + "/" + std::to_string(subId) + " [";
    auto hidden = m_hidden.find(idKey(mainId, subId));
    for (int i = 0; i < fields.size(); ++i) {
        if (i) out += ", ";
        const auto& v = fields.values()[(size_t)i];
        if (hidden != m_hidden.end() && hidden->second.count(i)) {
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

bool LocalGameServer::isOpen(int conn) const {
    auto it = m_conns.find(conn);
    return it != m_conns.end() && !it->second->dead && !it->second->closing;
}

void LocalGameServer::send(int conn, int mainId, int subId, const XoFieldWriter& fields) {
    auto it = m_conns.find(conn);
    if (it == m_conns.end() || it->second->dead || it->second->closing) return;
    if (!fields.ok()) {
        logLine("game: message " + TProtocol::nameOf(mainId, subId) + " cannot be written: " + fields.error());
        return;
    }
    std::string frame = xoEncodeFrame(mainId, subId, fields.bytes());
    if (frame.empty()) {
        logLine("game: message " + TProtocol::nameOf(mainId, subId) + " is over the size limit");
        return;
    }
    if (m_verbose) {
        XoMessageFields f(mainId, subId);
        xoDecodeFields(fields.bytes(), fields.types(), f);
        logLine("-> #" + std::to_string(conn) + " " + describe(mainId, subId, f));
    }
    it->second->out += frame;
}

void LocalGameServer::refuse(int conn, int mainId, int subId, const std::string& text, int errorNo) {
    auto small = [](int id) { return (int8_t)(id >= 0 && id <= TProtocol::kMaxId ? id : -1); };
    XoFieldWriter w;
    w.writeInt(errorNo).writeString(text).writeSmall(small(mainId)).writeSmall(small(subId));
    send(conn, TProtocol::MAIN_ERROR, TProtocol::ERROR_ProtocolError, w);
}

void LocalGameServer::close(int conn) {
    auto it = m_conns.find(conn);
    if (it != m_conns.end()) it->second->closing = true;
}

void LocalGameServer::kill(int id, Conn& c, const std::string& why) {
    if (c.dead) return;
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
    c.dead = true;
    logLine("game: connection #" + std::to_string(id) + " closed (" + why + ")");
}

void LocalGameServer::acceptAll() {
    if (m_listen < 0) return;
    for (;;) {
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int id = m_nextId++;
        auto c = std::make_unique<Conn>();
        c->fd = fd;
        m_conns[id] = std::move(c);
        logLine("game: connection #" + std::to_string(id) + " opened");
    }
}

void LocalGameServer::flush(Conn& c) {
    while (!c.dead && !c.out.empty()) {
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, (size_t)n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // full (EAGAIN) or broken: the read side notices an end
        }
    }
}

void LocalGameServer::readFrom(int id, Conn& c) {
    char buf[64 * 1024];
    bool ended = false;
    for (;;) {
        ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.reader.feed(buf, (size_t)n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) ended = true;
        break;
    }
    // Whole messages that came before an end or a bad frame are served first.
    XoFrame f;
    while (!c.dead && c.reader.next(f)) dispatch(id, f);
    if (c.reader.failed()) {
        kill(id, c, "bad frame length " + std::to_string(c.reader.badLength()));
        return;
    }
    if (ended) kill(id, c, "by the client");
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
            kill(id, *m_conns[id], "a list count past the end of its message");
        } else {
            refuse(id, frame.mainId, frame.subId, kMalformed);
        }
        return;
    }
    if (m_verbose) logLine("<- #" + std::to_string(id) + " " + describe(frame.mainId, frame.subId, fields));
    if (!it->second.handler) return;
    Handler handler = it->second.handler;  // a handler may change the services
    handler(Request{id, frame.mainId, frame.subId, std::move(fields)});
}

void LocalGameServer::reap() {
    for (auto it = m_conns.begin(); it != m_conns.end();) {
        Conn& c = *it->second;
        if (c.closing && !c.dead && c.out.empty()) kill(it->first, c, "by the server");
        if (!c.dead) {
            ++it;
            continue;
        }
        int id = it->first;
        it = m_conns.erase(it);
        if (m_onClosed) m_onClosed(id);
    }
}

bool LocalGameServer::pump(int timeoutMs, int wakeFd) {
    std::vector<pollfd> fds;
    if (wakeFd >= 0) fds.push_back({wakeFd, POLLIN, 0});
    if (m_listen >= 0) fds.push_back({m_listen, POLLIN, 0});
    for (auto& [id, c] : m_conns)
        if (!c->dead) fds.push_back({c->fd, (short)(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
    int ready = ::poll(fds.data(), fds.size(), timeoutMs < 0 ? 0 : timeoutMs);
    bool woken = ready > 0 && wakeFd >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));

    acceptAll();
    std::vector<int> ids;
    for (auto& [id, c] : m_conns) ids.push_back(id);
    for (int id : ids) {
        auto it = m_conns.find(id);
        if (it == m_conns.end() || it->second->dead) continue;
        flush(*it->second);
        readFrom(id, *it->second);
    }
    // Answers may have gone to any connection (a kick reaches another one).
    for (auto& [id, c] : m_conns) flush(*c);
    reap();
    return woken;
}
