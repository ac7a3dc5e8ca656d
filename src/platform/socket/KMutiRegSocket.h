#pragma once
// The client's one game-server connection. `connect` opens a non-blocking TCP
// connection (TCP_NODELAY) and reports exactly one of success or failure per
// attempt, from a frame hook of the director, never from inside `connect`; a
// connect not made within the connectTimeoutSeconds setting, measured on the
// director's clock, is a failure. An open connection that ends reports a drop.
// `breath` sends every queued message, then reads what has arrived and delivers
// the whole messages to the handlers registered for their ids, within a budget
// of messages and time per breath; the others wait for the next breath. Registrations
// belong to the layer, not the connection: they stay across a reconnect.
#include <cstdint>
#include <string>

#include "platform/base/XoSingleton.h"
#include "platform/socket/KProtocolSender.h"
#include "platform/socket/XoMessageDispatcher.h"
#include "platform/socket/XoWireCodec.h"

class KMutiRegSocket : public XoSingleton<KMutiRegSocket> {
public:
    enum class State { Closed, Connecting, Connected };

    KMutiRegSocket();
    ~KMutiRegSocket();

    // Handlers are "object:method" names called with no fields; "" calls nothing.
    void connect(const std::string& address, int port, const std::string& successHandler,
                 const std::string& failureHandler, const std::string& dropHandler);
    // Closes the connection or the attempt; reports nothing.
    void closeSocket();
    void breath();
    // Queues one message for the next `breath`. A spoiled message is refused with
    // an error line; without a connection or attempt the message is dropped.
    void send(const KProtocolSender& message);
    void send(const KProtocolSenderPtr& message);

    // An exact handler takes only bodies that are exactly its fields (XoMessageDispatcher::add).
    // A record reader makes it a record handler (XoMessageDispatcher::add).
    void registerProtocolProcesser(const std::string& handler, const std::string& types, XoMsgId mainId, XoMsgId subId,
                                   bool exact = false, XoRecordReader reader = nullptr);
    void unregisterProtocolProcesser(const std::string& handler, const std::string& types, XoMsgId mainId,
                                     XoMsgId subId);
    bool isRegistered(const std::string& handler, const std::string& types, XoMsgId mainId, XoMsgId subId) const;
    int getHandlerCount(int mainId, int subId) const { return m_handlers.count(mainId, subId); }
    // The pairs of ids that have a handler.
    std::vector<std::pair<int, int>> getHandledIds() const { return m_handlers.ids(); }
    // Delivers one message to its handlers as a breath does, with or without a
    // connection (the fuzz target of replies); false when its body is garbage.
    bool dispatch(const XoFrame& frame);
    // Told of each message a handler could not read (none: nobody is told).
    void setUnreadableHandler(XoMessageDispatcher::UnreadableFn fn) { m_handlers.setUnreadableHandler(std::move(fn)); }

    State getState() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    // Bytes of queued messages not yet taken by the kernel.
    size_t getQueuedBytes() const { return m_out.size() - m_outPos; }
    uint64_t getBytesSent() const { return m_bytesSent; }
    uint64_t getBytesReceived() const { return m_bytesReceived; }
    // Messages delivered to their handlers so far.
    uint64_t getMessagesDelivered() const { return m_messagesDelivered; }
    // Whole messages received and not delivered yet (they wait for the next breath).
    bool hasWaitingMessages() const { return m_waiting; }
    // The socket of the connection or attempt, -1 when none (to wait on it in poll).
    int getNativeHandle() const { return m_fd; }

    // The connect check the frame hook runs while an attempt is under way.
    void pollConnect();

private:
    void closeQuietly();
    void succeed();
    void fail(const std::string& reason);
    void drop(const std::string& reason, bool isError);
    void flush();
    void callHandler(const std::string& name);

    State m_state = State::Closed;
    int m_fd = -1;
    unsigned m_serial = 0;  // changes whenever the connection or attempt changes
    std::string m_address;
    int m_port = 0;
    std::string m_onSuccess, m_onFailure, m_onDrop;
    double m_connectStart = 0, m_connectLimit = 0;
    std::string m_pendingFailure;  // an attempt that failed at once, reported by the hook
    bool m_delivering = false;
    XoFrameReader m_reader;
    std::string m_ended;  // the end of the stream, seen while messages still wait
    std::string m_out;
    size_t m_outPos = 0;
    uint64_t m_bytesSent = 0, m_bytesReceived = 0, m_messagesDelivered = 0;
    bool m_waiting = false;
    XoMessageDispatcher m_handlers;
};
