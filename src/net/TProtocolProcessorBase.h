#pragma once
// The common base of the protocol processors: each screen's processor
// registers the handlers of the replies and pushes it expects through this
// base, which remembers what it registered so that clearReg removes it again
// as a whole. Registrations asked for while the game server is not connected
// are dropped, not postponed.
//
// A registration's key is "main-sub-handler-types" with the ids in decimal and
// the message's field types from TProtocol's shapes (an empty field-type
// string gives a key that ends in "-"); each key is held once.
//
// Processor convention: one global object per screen or pop-up named
// "TProtocolProcessor" and the screen's name; `regAll` registers its handlers
// with regProtocolCallbackFunction, `unregAll` is clearReg; one `Send_` per
// request and one `Parse_` per reply, registered under the handler text
// "<processor name>:Parse_...". A processor lists its replies once:
//
//     constexpr TProtocolProcessorBase::Reply<TProtocolProcessorX> kReplies[] = {
//         {TProtocol::MAIN_X, TProtocol::X_DoneOk, "Parse_X_DoneOk", &TProtocolProcessorX::Parse_X_DoneOk},
//     };
//     constructor: bindReplies(this, kReplies);   regAll: regReplies(kReplies);
//
// A `Send_` builds the request's record and sends it in one call
// (sendRecord); a `Parse_` reads its record in one call (TMessage::read) and hands
// it on. The records and their readers and writers come from the message
// table (protocol/Messages.h).
#include <map>
#include <string>
#include <string_view>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"
#include "protocol/Messages.h"

class TProtocolProcessorBase : public XoObject {
public:
    explicit TProtocolProcessorBase(std::string objectName) : XoObject(std::move(objectName)) {}

    // One reply or push a processor of class P handles; `types` names another
    // layout of the reply (QUIZ_LAYOUT rows) that its method reads, none the
    // table's shape. A method that takes the message's record is a record
    // reply (recordReply): its ids and field types are its record's.
    template <class P>
    struct Reply {
        int mainId, subId;
        const char* method;
        void (P::*fn)(const XoMessageFields&);
        const char* types = nullptr;
        void (*bindRecord)(P* self, const char* method) = nullptr;
        XoRecordReader reader = nullptr;
    };
    // The reply of a method `void P::Parse_X(const TMessage::X&)`: XO_REPLY(P, Parse_X).
    template <auto Fn>
    static constexpr auto recordReply(const char* method) {
        using R = typename MethodOf<decltype(Fn)>::Record;
        using P = typename MethodOf<decltype(Fn)>::Class;
        return Reply<P>{R::kMainId,
                        R::kSubId,
                        method,
                        nullptr,
                        TMessage::kTypes<R>,
                        &bindRecordMethod<Fn>,
                        &TMessage::deliverBody<R>};
    }

    // While connected and when the key is not held: holds it and registers the
    // handler (TProtocol::reg, with the message's field types or the layout's
    // `types`, and the record reader of a record reply). Otherwise nothing.
    void regProtocolCallbackFunction(XoMsgId mainId, XoMsgId subId, const std::string& handler,
                                     const char* types = nullptr, XoRecordReader reader = nullptr);
    // While connected and when the key is held: unregisters it and forgets the key.
    void unregProtocolCallbackFunction(XoMsgId mainId, XoMsgId subId, const std::string& handler,
                                       const char* types = nullptr);

    // Binds each reply's method by its name, and registers each under "<object name>:<method>".
    template <class P>
    static void bindReply(P* self, const Reply<P>& r) {
        if (r.bindRecord)
            r.bindRecord(self, r.method);
        else
            self->bind(r.method, r.fn);
    }
    template <class P, size_t N>
    static void bindReplies(P* self, const Reply<P> (&replies)[N]) {
        for (const auto& r : replies) bindReply(self, r);
    }
    template <class P, size_t N>
    void regReplies(const Reply<P> (&replies)[N]) {
        for (const auto& r : replies)
            regProtocolCallbackFunction(r.mainId, r.subId, getObjectName() + ":" + r.method, r.types, r.reader);
    }

    // Sends a request's record (TProtocol::getSender, each field checked
    // against the shape, then the socket's queue; with showLoading, a new
    // loading box). False, with nothing sent, while not connected.
    template <class R>
    static bool sendRecord(const R& record, bool showLoading = false) {
        static_assert(R::kDirection != TDirection::ToClient, "the server sends this message, not the client");
        KProtocolSenderPtr s = TProtocol::getSender(R::kMainId, R::kSubId);
        if (!s) return false;
        TMessage::writeFields(*s, record);
        sendBuilt(s, showLoading);
        return true;
    }
    static void sendBuilt(const KProtocolSenderPtr& builder, bool showLoading);
    // The same straight into the socket's queue: no loading box, and the
    // heartbeat's countdown is not restarted (the requests that go out so).
    template <class R>
    static bool queueRecord(const R& record) {
        static_assert(R::kDirection != TDirection::ToClient, "the server sends this message, not the client");
        KProtocolSenderPtr s = TProtocol::getSender(R::kMainId, R::kSubId);
        if (!s) return false;
        TMessage::writeFields(*s, record);
        queueBuilt(s);
        return true;
    }
    static void queueBuilt(const KProtocolSenderPtr& builder);

    // Every held key, also while disconnected: unregistered (the ids as their
    // decimal texts); then the set is empty.
    void clearReg();

    static std::string makeKey(XoMsgId mainId, XoMsgId subId, const std::string& handler, const std::string& types);
    bool holds(const std::string& key) const { return processorList.count(key) > 0; }

    struct Registration {
        std::string mainId, subId;  // decimal texts
        std::string handler, types;
    };
    // The held keys with the four values each stands for.
    std::map<std::string, Registration> processorList;

private:
    template <class M>
    struct MethodOf;
    template <class C, class R>
    struct MethodOf<void (C::*)(const R&)> {
        using Class = C;
        using Record = R;
    };
    // Binds a record method: called with the record the socket read for it,
    // or (called by name with fields) with the record read from the fields.
    template <auto Fn>
    static void bindRecordMethod(typename MethodOf<decltype(Fn)>::Class* self, const char* method) {
        using R = typename MethodOf<decltype(Fn)>::Record;
        self->bindMethod(method, [self](const XoCall& c) {
            if (c.record && c.recordType && c.recordType == std::string_view(R::kRecord))
                (self->*Fn)(*static_cast<const R*>(c.record));
            else if (c.fields)
                (self->*Fn)(TMessage::read<R>(*c.fields));
        });
    }
};

// A record reply in a processor's table of replies: XO_REPLY(TProtocolProcessorX, Parse_X_DoneOk).
#define XO_REPLY(Class, fn) TProtocolProcessorBase::recordReply<&Class::fn>(#fn)

// A processor made the same way whose regAll registers nothing.
class TProtocolProcessorSample : public XoSingleton<TProtocolProcessorSample>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSample() : TProtocolProcessorBase("TProtocolProcessorSample") {}
    void regAll() {}
    void unregAll() { clearReg(); }
};
