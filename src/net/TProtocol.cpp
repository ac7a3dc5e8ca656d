#include "net/TProtocol.h"

#include "net/TNetManager.h"

KProtocolSenderPtr TProtocol::getSender(int mainId, int subId) {
    if (!TNetManager::getInstance().isConnected()) return nullptr;
    return KProtocolSender::create(mainId, subId);
}
