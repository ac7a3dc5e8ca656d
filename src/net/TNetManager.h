#pragma once
// Minimal game-connection manager: the connection flag and the stored result
// callback that screen switching and the login road rely on. Replaced by the
// full manager (connect through the socket layer, pump, heartbeat, listeners).
#include <optional>
#include <string>

#include "core/TCallback.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TNetManager : public XoSingleton<TNetManager>, public XoObject {
public:
    TNetManager() : XoObject("TNetManager") {}

    void Init();
    // Stores the address, port, result callback and sender of an attempt.
    void connectServer(const std::optional<std::string>& address, std::optional<int> port,
                       TCallback::Fn callback, XoObject* sender);
    // Forgets the connection and the callback; reports nothing.
    void closeConnect();
    bool isConnected() const { return m_bConnected; }
    // While disconnected: the drop path, the stored callback gets RET_DISCONNECT.
    void checkNetWorkState();

    std::string IP;
    int PORT = 19990;
    bool m_bConnected = false;
    TCallback::Fn m_fnUserCallback;
    XoObject* m_pSender = nullptr;
};
