#include "net/TNetManager.h"

#include "core/ClientConstants.h"
#include "platform/base/XoLog.h"

void TNetManager::Init() { xolog("TNetManager:Init"); }

void TNetManager::connectServer(const std::optional<std::string>& address, std::optional<int> port,
                                TCallback::Fn callback, XoObject* sender) {
    closeConnect();
    if (address) IP = *address;
    if (port) PORT = *port;
    m_fnUserCallback = std::move(callback);
    m_pSender = sender;
}

void TNetManager::closeConnect() {
    m_bConnected = false;
    m_fnUserCallback = nullptr;
    m_pSender = nullptr;
}

void TNetManager::checkNetWorkState() {
    if (m_bConnected) return;
    if (m_fnUserCallback) {
        auto fn = m_fnUserCallback;
        fn(m_pSender, RET_DISCONNECT);
    }
}
