#pragma once
// Handlers of game-server messages by (main id, sub id). A handler is named
// "object:method", resolved through the object registry when a message comes
// (the object may be made by its factory then), and called with the body
// decoded by its own field-type string.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/socket/XoWireCodec.h"

struct XoCall;

// A handler that takes its message as a record of its own: the reader
// decodes the body into the record and, when it can, calls `deliver` with it
// (the record and its type's name); it gives the decoding's status, which the
// dispatcher treats as it treats its own. The sink is a plain function and
// its context: a call through it costs no more than a call through a pointer.
struct XoRecordSink {
    void (*fn)(void* context, const void* record, const char* recordType);
    void* context;
    void operator()(const void* record, const char* recordType) const { fn(context, record, recordType); }
};
using XoRecordReader = XoDecodeStatus (*)(std::string_view body, bool exact, XoRecordSink deliver);

class XoMessageDispatcher {
public:
    // Adds a handler. A registration identical in all four values is held
    // once. A malformed handler name, field-type string or id is logged and
    // refused (false). An exact handler is offered only a body that is exactly
    // its fields (xoDecodeFieldsExactly): one that does not fit is passed over
    // with a log line, whatever is wrong with it, and never closes the stream
    // (readers of several layouts of one message meet each other's bodies).
    // With a reader, the handler is called with its record (XoCall::record)
    // instead of the decoded fields; `types` are still the record's field types.
    bool add(const std::string& handler, const std::string& types, XoMsgId mainId, XoMsgId subId, bool exact = false,
             XoRecordReader reader = nullptr);
    // Removes that registration; one that is not held is left alone (false).
    bool remove(const std::string& handler, const std::string& types, XoMsgId mainId, XoMsgId subId);
    bool has(const std::string& handler, const std::string& types, XoMsgId mainId, XoMsgId subId) const;
    int count(int mainId, int subId) const;
    // The (main id, sub id) pairs that have a handler, in id order.
    std::vector<std::pair<int, int>> ids() const;
    int total() const;
    void clear();

    enum class Result {
        Delivered,  // every handler held for the ids was offered the message
        Stopped,    // `open` said no before a handler: the connection went away
        Fatal,      // the body is garbage (a list count it cannot hold): close the stream
    };
    // Delivers one message to the handlers held for its ids when it starts, in
    // the order they were added, skipping any removed meanwhile. `open` is
    // asked before each handler. A body too short for one handler's string
    // skips that handler with an error line. On Fatal, `fatal` says why. The
    // body is read in place (a frame reader's view of its bytes, or a frame's).
    Result deliver(const XoFrameView& frame, const std::function<bool()>& open, std::string& fatal);

    // Told of every message that one of its handlers could not read (its body
    // too short for the handler's field types), after the message's delivery.
    using UnreadableFn = std::function<void(int mainId, int subId)>;
    void setUnreadableHandler(UnreadableFn fn) { m_onUnreadable = std::move(fn); }

private:
    struct Registration {
        std::string handler, types;
        bool exact = false;
        XoRecordReader reader = nullptr;
        bool active = true;
        std::string object, method;  // the handler's two names, split once
    };
    using Key = uint32_t;
    static Key key(int mainId, int subId) { return ((uint32_t)mainId << 16) | (uint32_t)subId; }
    // Calls the handler's method through the object registry.
    static void call(const Registration& reg, const XoCall& call);
    // A registration taken out while messages are being delivered is kept
    // until the outermost delivery ends: a delivery under way holds plain
    // pointers to the registrations it started with.
    void retire(std::unique_ptr<Registration> reg);

    std::unordered_map<Key, std::vector<std::unique_ptr<Registration>>> m_regs;
    std::vector<std::unique_ptr<Registration>> m_retired;
    int m_delivering = 0;  // deliveries under way (a handler may deliver)
    UnreadableFn m_onUnreadable;
};
