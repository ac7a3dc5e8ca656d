// The client's side of the message table: registering handlers with the
// socket and making request builders while connected.
#include "net/TNetManager.h"
#include "platform/base/XoLog.h"
#include "platform/socket/KMutiRegSocket.h"
#include "protocol/TProtocol.h"

// Passes a handler to the socket after two checks: the message must have a shape towards the
// client, and the chosen field types must be one of its layouts. False means that nothing was
// registered.
bool TProtocol::reg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const char* types,
                    XoRecordReader reader) {
    if (!mainId.valid() || !subId.valid() || !shapeFor(mainId.value(), subId.value(), TDirection::ToClient)) {
        xoerror("TProtocol: %s/%s has no reply shape, %s not registered", mainId.given().c_str(), subId.given().c_str(),
                handler.c_str());
        return false;
    }
    // Null means the table's own reply types; an empty string is not null and is looked up as a
    // layout of its own.
    const std::string wanted = types ? types : replyTypes(mainId, subId);
    if (!layoutOf(mainId.value(), subId.value(), wanted)) {
        XoShape::fault(nameOf(mainId.value(), subId.value()) + ": no layout \"" + wanted + "\", " + handler +
                       " not registered");
        return false;
    }
    KMutiRegSocket::getInstance().registerProtocolProcesser(handler, wanted, mainId, subId,
                                                            hasLayouts(mainId.value(), subId.value()), reader);
    return true;
}

// Malformed ids and messages without a shape are ignored without a log line.
void TProtocol::unreg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const char* types) {
    if (!mainId.valid() || !subId.valid()) return;
    const Shape* s = shapeOf(mainId.value(), subId.value());
    if (!s) return;
    KMutiRegSocket::getInstance().unregisterProtocolProcesser(handler, types ? types : s->types, mainId, subId);
}

KProtocolSenderPtr TProtocol::getSender(int mainId, int subId) {
    if (!TNetManager::getInstance().isConnected()) return nullptr;
    const Shape* shape = shapeFor(mainId, subId, TDirection::ToServer);
    if (!shape) return nullptr;
    auto s = KProtocolSender::create(mainId, subId);
    // The builder gets the shape before the caller sees it, so fields written later can be checked
    // against it.
    if (s) s->setShape(shape->name, shape->types, shape->sealedFields());
    return s;
}
