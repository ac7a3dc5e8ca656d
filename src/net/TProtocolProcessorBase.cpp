/*
 * Keeps the set of registered handlers in step with the socket: a key is added just before a
 * registration and taken out again if that is refused. Removal goes through the same key, built
 * from both ids, the handler and the resolved field types. The send helpers at the end hand
 * finished builders on.
 */
#include "net/TProtocolProcessorBase.h"

#include "core/SceneFunctions.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"

namespace {
// An id as the key writes it: its decimal text (a malformed id as it was given).
std::string idText(const XoMsgId& v) { return v.valid() ? std::to_string(v.value()) : v.given(); }
}  // namespace

// Ids 3 and 7, handler "A:Parse_B" and types "is" give "3-7-A:Parse_B-is".
std::string TProtocolProcessorBase::makeKey(XoMsgId mainId, XoMsgId subId, const std::string& handler,
                                            const std::string& types) {
    return idText(mainId) + "-" + idText(subId) + "-" + handler + "-" + types;
}

void TProtocolProcessorBase::regProtocolCallbackFunction(XoMsgId mainId, XoMsgId subId, const std::string& handler,
                                                         const char* types, XoRecordReader reader) {
    if (!TNetManager::getInstance().isConnected()) return;
    const std::string t = types ? types : TProtocol::replyTypes(mainId, subId);
    std::string key = makeKey(mainId, subId, handler, t);
    if (holds(key)) return;
    processorList[key] = Registration{idText(mainId), idText(subId), handler, t};
    // A refused key must not stay held, or the next attempt would stop at the holds test above.
    if (!TProtocol::reg(mainId, subId, handler, types, reader)) processorList.erase(key);
}

void TProtocolProcessorBase::unregProtocolCallbackFunction(XoMsgId mainId, XoMsgId subId, const std::string& handler,
                                                           const char* types) {
    if (!TNetManager::getInstance().isConnected()) return;
    auto it = processorList.find(makeKey(mainId, subId, handler, types ? types : TProtocol::replyTypes(mainId, subId)));
    if (it == processorList.end()) return;
    processorList.erase(it);
    TProtocol::unreg(mainId, subId, handler, types);
}

void TProtocolProcessorBase::clearReg() {
    // A handler may register again while this runs (from a nested call); take the set first.
    auto held = std::move(processorList);
    // A moved-from map has no guaranteed content; clearing it makes the set certainly empty before
    // handlers are removed.
    processorList.clear();
    // The stored types are passed even when empty, so unreg does not fall back to the table's
    // types.
    for (const auto& [key, r] : held) TProtocol::unreg(r.mainId, r.subId, r.handler, r.types.c_str());
}

XO_REGISTER_GLOBAL(TProtocolProcessorSample);

void TProtocolProcessorBase::sendBuilt(const KProtocolSenderPtr& builder, bool showLoading) {
    sendProtocol(builder, showLoading);
}

void TProtocolProcessorBase::queueBuilt(const KProtocolSenderPtr& builder) {
    if (builder) KMutiRegSocket::getInstance().send(builder);
}
