#pragma once
// A scripted game server for tests: real TCP on 127.0.0.1 at an ephemeral
// port, speaking the client's wire codec, pumped from the test's own thread
// (by the harness between frames, or by the test). Nothing here sleeps: a wait
// for bytes in transit is a bounded number of pump rounds, each polling the
// sockets for a few milliseconds at most.
//
// The server keeps what the client sends, in order, for `expect`/`next`, and
// decodes each by its request shape in TProtocol; what it pushes must have the
// shape of a message the server sends (else a shape fault, and nothing goes).
// The `...Wire` calls take any ids and field types: they are for the socket
// layer's own tests, whose ids are not messages of the client. It holds its
// own key pair and opens the client's sealed text fields with it.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"
#include "protocol/Messages.h"
#include "testkit/MalformedBody.h"
#include "testkit/ServerKeyPair.h"

class ClientHarness;
class XoObject;

struct ScriptedMessage {
    int mainId = 0, subId = 0;
    std::string body;        // the field bytes as they came
    XoMessageFields fields;  // decoded by the message's shape
};

// The record of a message the client sent, its fields read by name
// (read<TMessage::BATTLE_SubmitAnswer>(*m).selectedIndex); a message of other
// ids is a shape fault.
template <class R>
R read(const ScriptedMessage& m) {
    if (m.mainId != R::kMainId || m.subId != R::kSubId)
        XoShape::fault(std::string(R::kName) + " read from a message of ids " + std::to_string(m.mainId) + "/" +
                       std::to_string(m.subId));
    return TMessage::read<R>(m.fields);
}

class ScriptedServer {
public:
    enum class Mode {
        Answer,      // listens and accepts
        Refuse,      // a port that refuses every connect
        Unanswered,  // a port whose connects are never answered (its accept queue is kept full)
    };
    // The error message that refuses a request, field types "istt" (ids from the client's table).
    static constexpr int kErrorMain = TProtocol::MAIN_ERROR, kErrorSub = TProtocol::ERROR_ProtocolError;

    explicit ScriptedServer(Mode mode = Mode::Answer);
    // Pumped by the harness between frames; its public key becomes the
    // client's game-server key (gameServerPublicKey).
    explicit ScriptedServer(ClientHarness& harness, Mode mode = Mode::Answer);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    const std::string& address() const { return m_address; }
    int port() const { return m_port; }
    std::string publicKeyHex() const;
    // Makes this server's key the client's game-server key.
    void installPublicKey() const;

    // One round that never waits: accepts, sends what is queued, reads what
    // has arrived and runs the automatic answers.
    void pump();
    // Pumps until `done` holds, at most `rounds` rounds (each may wait up to a
    // few milliseconds in poll for bytes in transit).
    bool pumpUntil(const std::function<bool()>& done, int rounds = 200);

    // Connects the client to this server the way the login screen does
    // (TNetManager::connectServer with the result callback and its sender) and
    // runs the harness's frames until the client is connected and the server
    // has accepted it. Only for a server made with the harness. False with the
    // reason in lastError.
    bool connectClient(std::function<void(XoObject*, int)> callback = nullptr, XoObject* sender = nullptr,
                       int frames = 300);

    bool hasClient() const;
    int acceptedCount() const { return m_accepted; }
    bool waitForClient(int rounds = 200);
    // Whether the client end of the current connection has closed it.
    bool clientClosed();

    // Messages from the client, in order of arrival.
    size_t pendingCount() const { return m_inbox.size(); }
    // The next message (waiting a bounded number of rounds), decoded by its
    // request shape; none when it has none or does not decode (a shape fault).
    std::optional<ScriptedMessage> next();
    // The next message, which must have these ids (it is taken either way).
    std::optional<ScriptedMessage> expect(int mainId, int subId);
    // The same decoded by `types`, for ids outside the client's messages.
    std::optional<ScriptedMessage> nextWire(const std::string& types);
    std::optional<ScriptedMessage> expectWire(int mainId, int subId, const std::string& types);
    // True when no message comes within a few rounds.
    bool expectNothing(int rounds = 5);
    // Messages with these ids are read and thrown away (heartbeats); `on` false keeps them again.
    void ignore(int mainId, int subId, bool on = true);
    // Why the last next/expect/push came to nothing.
    const std::string& lastError() const { return m_error; }

    // An automatic answer, run for each message of those ids as it is read
    // (such messages are not kept for `expect`). Silence turns them off: the
    // server stays silent and keeps the messages for `expect` instead.
    using Answer = std::function<void(ScriptedServer&, const ScriptedMessage&)>;
    void answer(int mainId, int subId, Answer fn);
    void silence(bool on = true) { m_silent = on; }

    // To the client (waiting a bounded number of rounds for it to connect),
    // when the fields are the message's shape.
    void push(int mainId, int subId, const XoFieldWriter& fields = XoFieldWriter());
    // A reply or push given as its record (TMessage).
    template <class R>
    void push(const R& record) {
        static_assert(R::kDirection != TDirection::ToServer, "the client sends this message, not the server");
        push(R::kMainId, R::kSubId, TMessage::body(record));
    }
    // Another layout of a reply (a QUIZ_LAYOUT record), which one screen reads: sent as it is.
    template <class R>
    void pushLayout(const R& record) {
        static_assert(std::string_view(R::kName) != std::string_view(R::kRecord), "a message's own record: push it");
        pushWire(R::kMainId, R::kSubId, TMessage::body(record));
    }
    // Any fields under any ids: a body that breaks its shape on purpose (malformedBody), or the socket layer's tests.
    void pushWire(int mainId, int subId, const XoFieldWriter& fields = XoFieldWriter());
    void reply(int mainId, int subId, const XoFieldWriter& fields = XoFieldWriter()) { push(mainId, subId, fields); }
    // The error message for a refused request: error number, text, main id, sub id.
    void refuse(int mainId, int subId, const std::string& text, int errorNo = 1);
    void pushRaw(std::string_view bytes);
    // The first `bytes` bytes of the message's frame; gives the rest.
    std::string pushHalf(int mainId, int subId, const XoFieldWriter& fields, size_t bytes);
    static std::string frame(int mainId, int subId, const XoFieldWriter& fields = XoFieldWriter());
    template <class R>
    static std::string frame(const R& record) {
        return frame(R::kMainId, R::kSubId, TMessage::body(record));
    }
    // Closes the client's connection after sending what is queued (the client reads an end).
    void drop();
    // Closes it at once with a reset.
    void reset();
    // Closes the listening socket: later connects are refused.
    void stopListening();

    // Opens a sealed text field with the server's secret key; none when it does not open.
    std::optional<std::string> open(std::string_view sealed) const;

private:
    struct Conn {
        int fd = -1;
        XoFrameReader reader;
        std::string out;
        bool closed = false;
    };
    struct Rule {
        Answer fn;
    };
    // Decodes by the shape (or by `wireTypes`); false with the reason in m_error.
    bool decode(ScriptedMessage& m, const std::string* wireTypes = nullptr);
    // The next message, with these ids unless mainId < 0, decoded.
    std::optional<ScriptedMessage> take(int mainId, int subId, const std::string* wireTypes);
    void start(Mode mode);
    Conn* current();
    void flush(Conn& c);
    void readFrom(Conn& c);
    void closeConn(Conn& c);
    bool send(std::string bytes);
    void waitForBytes(int timeoutMs);

    ClientHarness* m_harness = nullptr;
    std::string m_address = "127.0.0.1";
    int m_port = 0;
    int m_listen = -1;
    std::vector<int> m_fillers;  // connections that keep an unanswered port's queue full
    std::vector<std::unique_ptr<Conn>> m_conns;
    int m_accepted = 0;
    std::deque<ScriptedMessage> m_inbox;
    std::map<uint32_t, Rule> m_rules;
    std::vector<uint32_t> m_ignored;
    bool m_silent = false;
    std::string m_error;
    ServerKeyPair m_keys;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Whether the client's socket holds the handler for the message with its shape's field types.
bool isHandlerRegistered(const std::string& handler, int mainId, int subId);
