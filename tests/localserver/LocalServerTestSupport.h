#pragma once
// What the local server's tests share: a server run in-process on ephemeral
// ports, and a client end on the test kit's codec that pumps the server from
// the test's own thread while it waits (bounded rounds of poll, no sleeping).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/TProtocol.h"
#include "platform/socket/XoFieldCipher.h"
#include "platform/socket/XoWireCodec.h"
#include "protocol/Messages.h"
#include "testkit/MalformedBody.h"
#include "tools/local-server/LocalServer.h"

// The server with both ports chosen by the system and its log kept.
struct RunningServer {
    explicit RunningServer(bool verbose = false) {
        LocalServerOptions o;
        o.httpPort = 0;
        o.gamePort = 0;
        o.verbose = verbose;
        std::string error;
        started = server.start(o, error);
        EXPECT_TRUE(started) << error;
    }
    bool logHas(const std::string& part) const {
        for (auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> log;
    LocalServer server{[this](const std::string& line) { log.push_back(line); }};
    bool started = false;
};

struct WireOptions {
    const char* address = "127.0.0.1";
    bool awaitAccept = true;  // pump the server until it has taken the connection
    int receiveBuffer = 0;    // SO_RCVBUF before connecting (0: the system's)
};

// One game connection, as the client makes it.
class GameWire {
public:
    static constexpr int kRounds = 400;  // each at most a few ms in poll

    GameWire(LocalServer& server, const char* address = "127.0.0.1") : GameWire(server.game(), WireOptions{address}) {}
    explicit GameWire(LocalGameServer& server, const WireOptions& options = WireOptions()) : m_server(server) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (options.receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &options.receiveBuffer, sizeof options.receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons((uint16_t)server.port());
        ::inet_pton(AF_INET, options.address, &a.sin_addr);
        // Loopback connects complete at once (the kernel accepts for the listener).
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        m_connectErrno = m_connected ? 0 : errno;
        int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (m_connected && options.awaitAccept) {
            size_t before = server.connectionCount();
            for (int i = 0; i < kRounds && server.connectionCount() == before; ++i) server.pump(2);
        }
    }
    ~GameWire() { close(); }
    GameWire(const GameWire&) = delete;
    GameWire& operator=(const GameWire&) = delete;

    bool connected() const { return m_connected; }
    int connectErrno() const { return m_connectErrno; }

    void sendRaw(const std::string& bytes) {
        size_t off = 0;
        while (off < bytes.size()) {
            ssize_t n = ::send(m_fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += (size_t)n;
        }
    }
    // What the socket takes of `bytes` without waiting.
    size_t sendSome(const std::string& bytes) {
        ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return n > 0 ? (size_t)n : 0;
    }
    // Ends the sending side; answers can still come.
    void halfClose() { ::shutdown(m_fd, SHUT_WR); }
    void close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    // A request with the fields of its shape.
    void send(int mainId, int subId, const XoFieldWriter& w = XoFieldWriter()) {
        std::string why;
        ASSERT_TRUE(TProtocol::fits(mainId, subId, TDirection::ToServer, w.types(), why)) << why;
        sendWire(mainId, subId, w);
    }
    // A request given as its record.
    template <class R>
    void send(const R& record) {
        static_assert(R::kDirection != TDirection::ToClient, "the server sends this message, not the client");
        send(R::kMainId, R::kSubId, body(record));
    }
    // A request's body as the client writes it: its sealed texts sealed to the server's key.
    template <class R>
    XoFieldWriter body(const R& record) const {
        SealingWriter w(*this);
        TMessage::writeFields(w, record);
        return w;
    }
    // Any fields under any ids (a request that breaks its shape on purpose).
    void sendWire(int mainId, int subId, const XoFieldWriter& w = XoFieldWriter()) {
        ASSERT_TRUE(w.ok()) << w.error();
        sendRaw(xoEncodeFrame(mainId, subId, w.bytes()));
    }
    // A text sealed to the server's key, as writeStringEncrypt makes it.
    std::string seal(const std::string& text) const {
        XoFieldCipher::PublicKey key;
        EXPECT_TRUE(XoFieldCipher::parsePublicKey(m_server.publicKeyHex(), key));
        return XoFieldCipher::seal(text, key);
    }
    void login(const std::string& account, const std::string& password = "") {
        send(TMessage::ACCOUNT_Login{.accountName = account,
                                     .passWord = password.empty() ? account : password,
                                     .version = "3.0.1",
                                     .model = "mini",
                                     .channel = 8001});
    }

    // Logged in with a new role of that name on the account of that device; its player id (0 when it failed).
    int loginWithRole(const std::string& account, const std::string& name, int sex = 0) {
        login(account);
        if (!expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk)) return 0;
        send(TMessage::ACCOUNT_CreateRoleActor{.playerName = name,
                                               .playerSex = sex,
                                               .playerHeadIcon = sex == 0 ? 35 : 36,
                                               .device = "mini",
                                               .area = "test box"});
        if (!expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorListOk)) return 0;
        send(TMessage::ACCOUNT_RoleActorLogin{.playerName = name});
        auto ok = expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLoginOk);
        return ok ? ok->getInt(1) : 0;
    }

    // The next message from the server, pumping it meanwhile.
    std::optional<XoFrame> next(int rounds = kRounds) {
        for (int i = 0; i <= rounds; ++i) {
            XoFrame f;
            if (m_reader.next(f)) return f;
            if (m_ended) return std::nullopt;
            m_server.pump(0);
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 2) > 0) readSome();
        }
        return std::nullopt;
    }
    // The next message, which must have these ids and exactly the fields of
    // its shape (nothing left over).
    std::optional<XoMessageFields> expect(int mainId, int subId) {
        const TProtocol::Shape* shape = TProtocol::shapeOf(mainId, subId);
        if (!shape || !shape->sentByServer()) {
            ADD_FAILURE() << TProtocol::nameOf(mainId, subId) << " has no reply shape";
            return std::nullopt;
        }
        return expect(mainId, subId, shape->types);
    }
    // The same in another layout of the reply (TPROTOCOL_LAYOUTS).
    std::optional<XoMessageFields> expect(int mainId, int subId, const std::string& types) {
        auto f = next();
        if (!f) {
            ADD_FAILURE() << "no message, expected " << TProtocol::nameOf(mainId, subId);
            return std::nullopt;
        }
        if (f->mainId != mainId || f->subId != subId) {
            ADD_FAILURE() << "expected " << TProtocol::nameOf(mainId, subId) << ", got "
                          << TProtocol::nameOf(f->mainId, f->subId);
            return std::nullopt;
        }
        XoMessageFields fields(f->mainId, f->subId);
        size_t used = 0;
        XoDecodeStatus s = xoDecodeFields(f->body, types, fields, &used);
        if (s != XoDecodeStatus::Ok || used != f->body.size()) {
            ADD_FAILURE() << TProtocol::nameOf(mainId, subId) << " is not exactly \"" << types << "\" ("
                          << xoDecodeStatusText(s) << ", " << used << " of " << f->body.size() << " bytes)";
            return std::nullopt;
        }
        return fields;
    }
    // The refusal of a request: its text, after checking that it names the request's ids.
    std::optional<std::string> expectRefusal(int mainId, int subId) {
        auto f = expect(TProtocol::MAIN_ERROR, TProtocol::ERROR_ProtocolError);
        if (!f) return std::nullopt;
        EXPECT_EQ(f->getInt(2), mainId);
        EXPECT_EQ(f->getInt(3), subId);
        return f->getString(1);
    }
    bool nothingMore(int rounds = 10) { return !next(rounds).has_value(); }
    // The push of the player record that follows a change the server made to the role.
    std::optional<XoMessageFields> expectRecord() {
        return expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfoOk);
    }
    // Whether the server has closed this connection.
    bool closedByServer(int rounds = kRounds) {
        for (int i = 0; i <= rounds && !m_ended; ++i) {
            XoFrame f;
            while (m_reader.next(f)) {
            }
            m_server.pump(0);
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 2) > 0) readSome();
        }
        return m_ended;
    }

private:
    // A field writer that seals the texts a request seals.
    class SealingWriter : public XoFieldWriter {
    public:
        explicit SealingWriter(const GameWire& wire) : m_wire(wire) {}
        SealingWriter& writeStringEncrypt(const std::string& text) {
            writeString(m_wire.seal(text));
            return *this;
        }

    private:
        const GameWire& m_wire;
    };

    void readSome() {
        char buf[65536];
        ssize_t n = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            m_reader.feed(buf, (size_t)n);
        } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            m_ended = true;
        }
    }

    LocalGameServer& m_server;
    int m_fd = -1;
    bool m_connected = false, m_ended = false;
    int m_connectErrno = 0;
    XoFrameReader m_reader;
};

// The road from a fresh account to a logged-in role; the role's player id.
inline int loginWithNewRole(GameWire& wire, const std::string& account, const std::string& name, int sex = 0) {
    return wire.loginWithRole(account, name, sex);
}
