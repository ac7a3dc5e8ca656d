/*
 * Turns the server's refusal of a request into a tip for the player and a call to the callback
 * stored under that request's main and sub id. Callbacks live in a map apart from the socket
 * registrations, so clearReg leaves them alone.
 */
#include "net/TProtocolProcessorError.h"

#include "core/msgbox/TMsgManager.h"

namespace {
using P = TProtocolProcessorError;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, pcb_AllProtocolErrorCallback),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorError);

TProtocolProcessorError::TProtocolProcessorError() : TProtocolProcessorBase("TProtocolProcessorError") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorError::regAll() { regReplies(kReplies); }

void TProtocolProcessorError::regErrorCallBack(int mainId, int subId, ErrorFn fn, XoObject* sender) {
    // An empty function removes the entry, so the map never gains one that cannot be called.
    if (!fn) {
        unregErrorCallBack(mainId, subId);
        return;
    }
    tErrorCalllBack[{mainId, subId}] = ErrorCallback{std::move(fn), sender};
}

void TProtocolProcessorError::unregErrorCallBack(int mainId, int subId) { tErrorCalllBack.erase({mainId, subId}); }

void TProtocolProcessorError::pcb_AllProtocolErrorCallback(const TMessage::ERROR_ProtocolError& m) {
    auto& msgs = TMsgManager::getInstance();
    msgs.endLoadding();
    msgs.showATip(m.text, true);
    auto it = tErrorCalllBack.find({m.mainId, m.subId});
    if (it == tErrorCalllBack.end()) return;
    // The callback may forget itself or store another one while it runs.
    ErrorCallback cb = it->second;
    // The entry stays stored after the call and answers the next refusal too.
    cb.fn(cb.sender);
}
