#pragma once
// The client's one connection to a game server. Opens and closes it through
// the socket layer, pumps the socket every frame while connected, sends the
// heartbeat after ten seconds in which nothing went out through sendProtocol,
// keeps the connection flag every screen tests, reports a connect's outcome to
// the caller's result callback and tells the listeners about every connect and
// every failure or drop. Shows nothing itself.
//
// The result callback of the last connectServer stays stored after a success,
// so a later drop (or checkNetWorkState while disconnected) reaches it again;
// only closeConnect forgets it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TCallback.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

namespace tnet_detail {
template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)()> {
    using type = C;
};
}  // namespace tnet_detail

// A port as a connect is given it: a number, its decimal text, or none (the last port).
struct TNetPort {
    TNetPort() = default;
    TNetPort(std::nullopt_t) {}
    TNetPort(int port) : value(port) {}
    TNetPort(std::optional<int> port) : value(port) {}
    // A text that is not a whole decimal number gives port 0, which the connect reports as failed.
    TNetPort(std::string_view text);
    TNetPort(const char* text) : TNetPort(std::string_view(text ? text : "")) {}
    TNetPort(const std::string& text) : TNetPort(std::string_view(text)) {}

    std::optional<int> value;
};

class TNetManager : public XoSingleton<TNetManager>, public XoObject {
public:
    // A listener, called as function(object), or function(nullptr) for a pair without object.
    using Listener = void (*)(XoObject* object);

    // A listener that calls a member function without arguments on its object
    // (when the object is of that class): TNetManager::method<&TProtocolProcessorError::regAll>().
    // The same member gives the same function, so pairs made this way compare equal.
    template <auto Method>
    static constexpr Listener method() {
        return &callMember<Method>;
    }

    TNetManager();

    // Once at start-up: the per-frame pump and the 1-second heartbeat tick for
    // the whole run; the error processor registers on every connect and
    // unregisters on every failure or drop.
    void Init();

    // Closes any connection or attempt without a report, then connects to the
    // given address and port (none: the last ones). The outcome comes later,
    // through the callback (callback(sender, code)) and the listeners.
    void connectServer(const std::optional<std::string>& address, TNetPort port, TCallback::Fn callback = nullptr,
                       XoObject* sender = nullptr);
    // Closes the socket, clears the flag and forgets the callback; reports nothing.
    void closeConnect();
    bool isConnected() const { return m_bConnected; }
    // While not connected: the drop path (callback with RET_DISCONNECT, then the
    // disconnect listeners). While connected: nothing.
    void checkNetWorkState();

    // A pair is identified by its object and its function: adding it again keeps
    // one entry. A listener without function is refused.
    void addOnConnectedEventCallback(XoObject* object, Listener fn);
    void addOnDisconnectedEventCallback(XoObject* object, Listener fn);
    void delOnConnectedEventCallback(XoObject* object, Listener fn);
    void delOnDisconnectedEventCallback(XoObject* object, Listener fn);
    bool hasOnConnectedEventCallback(XoObject* object, Listener fn) const;
    bool hasOnDisconnectedEventCallback(XoObject* object, Listener fn) const;

    // Entry points the socket layer calls by name ("TNetManager:pcb_ConnectOK"...).
    void pcb_ConnectOK();
    void pcb_ConnectFailed();
    void pcb_Disconnect();
    // The heartbeat reply: a log line.
    void pcb_Handshake();

    // The per-frame pump and the 1-second heartbeat tick.
    void updateNetwork();
    void doHandshake();

    std::string IP;
    int PORT = 19990;
    bool m_bConnected = false;
    int m_iEntryUpdateNetwork = 0;
    int m_iEntryHandshake = 0;
    TCallback::Fn m_fnUserCallback;
    XoObject* m_pSender = nullptr;

    struct ListenerPair {
        XoObject* object = nullptr;
        Listener fn = nullptr;
        bool operator==(const ListenerPair&) const = default;
    };
    std::vector<ListenerPair> onConnectedEventCallbackList;
    std::vector<ListenerPair> onDisconnectedEventCallbackList;

private:
    template <auto Method>
    static void callMember(XoObject* object) {
        using C = typename tnet_detail::MemberOf<decltype(Method)>::type;
        if (auto* target = dynamic_cast<C*>(object)) (target->*Method)();
    }
    static void addListener(std::vector<ListenerPair>& list, XoObject* object, Listener fn, const char* what);
    static void delListener(std::vector<ListenerPair>& list, XoObject* object, Listener fn);
    // Calls every listener of the set; one removed by an earlier listener is skipped.
    static void callListeners(const std::vector<ListenerPair>& list);
    // Failure and drop: close, clear the flag, the callback with `code`, the disconnect listeners.
    void lost(int code);
};
