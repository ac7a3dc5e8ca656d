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
// A `Send_` takes its builder from TProtocol::getSender, which checks every
// field written against the request's shape; a `Parse_` reads its fields in
// order with TMessageReader.
#include <map>
#include <string>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"

class TProtocolProcessorBase : public XoObject {
public:
    explicit TProtocolProcessorBase(std::string objectName) : XoObject(std::move(objectName)) {}

    // One reply or push a processor of class P handles; `types` names another
    // layout of the reply (TPROTOCOL_LAYOUTS) that its method reads, none the table's shape.
    template <class P>
    struct Reply {
        int mainId, subId;
        const char* method;
        void (P::*fn)(const XoMessageFields&);
        const char* types = nullptr;
    };

    // While connected and when the key is not held: holds it and registers the
    // handler (TProtocol::reg, with the message's field types or the layout's
    // `types`). Otherwise nothing.
    void regProtocolCallbackFunction(XoMsgId mainId, XoMsgId subId, const std::string& handler,
                                     const char* types = nullptr);
    // While connected and when the key is held: unregisters it and forgets the key.
    void unregProtocolCallbackFunction(XoMsgId mainId, XoMsgId subId, const std::string& handler,
                                       const char* types = nullptr);

    // Binds each reply's method by its name, and registers each under "<object name>:<method>".
    template <class P, size_t N>
    static void bindReplies(P* self, const Reply<P> (&replies)[N]) {
        for (const auto& r : replies) self->bind(r.method, r.fn);
    }
    template <class P, size_t N>
    void regReplies(const Reply<P> (&replies)[N]) {
        for (const auto& r : replies)
            regProtocolCallbackFunction(r.mainId, r.subId, getObjectName() + ":" + r.method, r.types);
    }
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
};

// A processor made the same way whose regAll registers nothing.
class TProtocolProcessorSample : public XoSingleton<TProtocolProcessorSample>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSample() : TProtocolProcessorBase("TProtocolProcessorSample") {}
    void regAll() {}
    void unregAll() { clearReg(); }
};
