#pragma once
// The game side of the local server: TCP on 127.0.0.1, the client's frame
// codec (platform/socket/XoWireCodec) and the one id table (TProtocol). It
// holds its own key pair and opens the client's sealed text fields with it.
//
// Services register the requests they serve; each is read by its request
// shape in TProtocol and every message sent must have the shape of a message
// the server sends (else it is not sent, with a log line). A request nobody
// serves, or one too short for its fields, is refused with the error message
// (MAIN_ERROR / ERROR_ProtocolError). A frame of a bad length or a list count
// that cannot fit closes that connection. Sealed fields show in the log only
// by their size.
//
// Single-threaded: `pump` does one round of work and is called in a loop by
// the program, or from a test's own thread. Each round gives every connection
// a bounded share (a number of requests, a number of bytes read), so one
// client that floods cannot hold the others up; a connection whose unsent
// output passes kMaxUnsent (a client that does not read) is closed.
//
// A connection that ends (the client's end, a bad frame, `close`) first sends
// the answers already made, then ends its own side and waits a moment for the
// client's end before closing, so no answer is lost to a reset.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"
#include "protocol/Messages.h"
#include "testkit/ServerKeyPair.h"

class LocalGameServer {
public:
    using Log = std::function<void(const std::string&)>;
    struct Request {
        int conn = 0;
        int mainId = 0, subId = 0;
        XoMessageFields fields;  // decoded by the request's shape
    };
    using Handler = std::function<void(const Request&)>;
    using Clock = std::function<int64_t()>;  // milliseconds, monotonic

    static constexpr int kFramesPerTurn = 256;             // requests served per connection and round
    static constexpr size_t kReadPerTurn = 64 * 1024;      // bytes read per connection and round
    static constexpr size_t kMaxUnsent = 4 * 1024 * 1024;  // unsent output that closes a connection
    static constexpr int64_t kLingerMs = 5000;             // a closing connection's wait for its client
    static constexpr int64_t kAcceptPauseMs = 200;         // no accepting after running out of descriptors
    static constexpr int64_t kLogRepeatMs = 1000;          // repeated log lines are counted this long

    LocalGameServer();
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: any free one). False with the reason.
    bool listen(int port, std::string& error);
    int port() const { return m_port; }

    std::string publicKeyHex() const;
    // Opens a sealed text field; none when it does not open with this server's key.
    std::optional<std::string> open(std::string_view sealed) const;

    // Lines about connections and errors go to `log`; with `verbose` also one
    // line for each message received and sent.
    // A line already written in the last second is not written again but
    // counted; the count follows in one line at the end of that second.
    void setLog(Log log, bool verbose);
    // The clock of pauses and time limits (a steady clock unless set).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Fields of a message (either way) that the log shows only by their size,
    // besides the sealed ones: identities.
    void hideInLog(int mainId, int subId, std::vector<int> fieldIndexes);

    // Serves a request: the handler gets its fields decoded by its shape.
    // False (with a log line) for a message without a request shape.
    bool serve(int mainId, int subId, Handler handler);
    // Takes a notice that has no answer.
    bool take(int mainId, int subId);
    // Called once for each connection that ends, whichever end closed it.
    void onClosed(std::function<void(int conn)> fn) { m_onClosed = std::move(fn); }
    // Called after each request served, each timer run and each connection's
    // end (after its onClosed): where the pushes that follow any change of a
    // record are made, after that work's own answers.
    void afterWork(std::function<void()> fn) { m_afterWork = std::move(fn); }

    void send(int conn, int mainId, int subId, const XoFieldWriter& fields = XoFieldWriter());
    // A reply or push given as its record (TMessage).
    template <class R>
    void sendRecord(int conn, const R& record) {
        static_assert(R::kDirection != TDirection::ToServer, "the client sends this message, not the server");
        send(conn, R::kMainId, R::kSubId, TMessage::body(record));
    }
    // A request's record.
    template <class R>
    static R record(const Request& r) {
        return TMessage::read<R>(r.fields);
    }
    // The error message for a refused request: error number, text, and the
    // request's ids (-1 for an id that does not fit the error message's small fields).
    void refuse(int conn, int mainId, int subId, const std::string& text, int errorNo = 1);
    // Closes a connection once what is queued for it has gone out.
    void close(int conn);
    bool isOpen(int conn) const;
    size_t connectionCount() const { return m_conns.size(); }
    // Bytes queued for a connection and not yet taken by its socket.
    size_t unsentBytes(int conn) const;

    // Runs `fn` once, `ms` milliseconds from now by the server's clock, in a
    // later round (`pump` waits no longer than the earliest timer). Timers due
    // in the same round run in the order of their times, then of their making.
    // The timer's id, for `cancel`.
    int after(int64_t ms, std::function<void()> fn);
    // Forgets a timer that has not run; an unknown id is left alone.
    void cancel(int timerId);

    // One round: waits at most `timeoutMs` ms for sockets (or for `wakeFd` to
    // become readable; not at all while requests wait from the last round),
    // then accepts, reads, serves and writes. True when `wakeFd` is readable.
    bool pump(int timeoutMs, int wakeFd = -1);

    // "ACCOUNT_Login 10/9 [sealed 57 bytes, "3.0.1", 8001]" (for the log).
    std::string describe(int mainId, int subId, const XoMessageFields& fields) const;

private:
    struct Conn {
        int fd = -1;
        XoFrameReader reader;
        std::string out;
        bool inputEnded = false;  // the client's end has been read
        bool backlog = false;     // whole requests wait past this round's share
        bool closing = false;     // nothing more served or queued; ends once `out` has gone
        bool shutSent = false;    // our end sent; input is read only to be dropped
        int64_t closingSince = 0;
        size_t dropped = 0;  // bytes of input dropped while closing
        std::string why;     // for the log line when it closes
        bool dead = false;   // closed: removed at the end of the round
    };
    struct Service {
        const char* types;  // the request's shape
        Handler handler;    // empty: taken without an answer
    };
    void acceptAll();
    void serveTurn(int id, Conn& c);
    bool serveHeld(int id, Conn& c, int& budget);
    bool readSome(int id, Conn& c, bool keep);
    void dispatch(int id, const XoFrame& frame);
    void flush(int id, Conn& c);
    void startClosing(Conn& c, const std::string& why);
    void advanceClosing(int id, Conn& c);
    void kill(int id, Conn& c, const std::string& why);
    void reap();
    int64_t now() const;
    void logLine(const std::string& line);
    void ageLog(int64_t t);
    void writeRepeats();

    void runTimers();

    int m_listen = -1, m_port = 0, m_nextId = 1;
    struct Timer {
        int64_t due;
        std::function<void()> fn;
    };
    std::map<int, Timer> m_timers;  // by id, in order of making
    int m_nextTimer = 1;
    std::map<int, std::unique_ptr<Conn>> m_conns;
    std::map<uint32_t, Service> m_services;
    std::map<uint32_t, std::set<int>> m_hidden;
    std::function<void(int)> m_onClosed;
    std::function<void()> m_afterWork;
    Log m_log;
    bool m_verbose = false;
    Clock m_clock;
    bool m_acceptFailing = false;  // logged once until accepting works again
    int64_t m_acceptPausedUntil = 0;
    // Lines written in the current log window, with how often each came again since.
    std::deque<std::pair<std::string, uint64_t>> m_recentLines;
    int64_t m_logWindowStart = 0;
    ServerKeyPair m_keys;
};
