/*
 * Keeps the connection to the game server and tells others when it comes and goes. connectServer
 * gives the socket the names of the pcb_ handlers; these update m_bConnected, call the user
 * callback and then the listeners. A failed attempt, a disconnect and checkNetWorkState all end in
 * lost. Init schedules the two repeated calls that run the socket and send the heartbeat, and both
 * do nothing while there is no connection.
 */
#include "net/TNetManager.h"

#include <algorithm>
#include <charconv>

#include "core/ClientConstants.h"
#include "core/TGlobal.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoScheduler.h"
#include "platform/socket/KMutiRegSocket.h"

namespace {
// Each name joins the object name given to XoObject and a method bound with XO_BIND in the
// constructor; a rename there must be repeated here.
constexpr const char* kOnConnectOK = "TNetManager:pcb_ConnectOK";
constexpr const char* kOnConnectFailed = "TNetManager:pcb_ConnectFailed";
constexpr const char* kOnDisconnect = "TNetManager:pcb_Disconnect";
constexpr const char* kOnHandshake = "TNetManager:pcb_Handshake";
}  // namespace

TNetPort::TNetPort(std::string_view text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be a number: "80a" stops at the 'a', is logged and gives 0. The log
    // takes a length, as a string_view need not end in a zero, and shows 32 characters at the
    // most.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        xologe("TNetManager: port \"%.*s\" is not a number", (int)std::min<size_t>(text.size(), 32), text.data());
        port = 0;
    }
    value = port;
}

XO_REGISTER_GLOBAL(TNetManager);

TNetManager::TNetManager() : XoObject("TNetManager"), IP(XoSettings::current().gameServerAddress) {
    XO_BIND(pcb_ConnectOK);
    XO_BIND(pcb_ConnectFailed);
    XO_BIND(pcb_Disconnect);
    XO_BIND(pcb_Handshake);
}

void TNetManager::Init() {
    xolog("TNetManager:Init");
    auto& scheduler = XoScheduler::getInstance();
    m_iEntryUpdateNetwork = scheduler.scheduleGlobal(
        "TNetManager:updateNetwork", [](double) { TNetManager::getInstance().updateNetwork(); }, 0);
    m_iEntryHandshake = scheduler.scheduleGlobal(
        "TNetManager:doHandshake", [](double) { TNetManager::getInstance().doHandshake(); }, 1);
    // Ties the error processor to the connection: regAll runs at each connect, unregAll at each
    // loss.
    auto& error = TProtocolProcessorError::getInstance();
    addOnConnectedEventCallback(&error, method<&TProtocolProcessorError::regAll>());
    addOnDisconnectedEventCallback(&error, method<&TProtocolProcessorError::unregAll>());
}

void TNetManager::connectServer(const std::optional<std::string>& address, TNetPort port, TCallback::Fn callback,
                                XoObject* sender) {
    // Must come first: closeConnect clears the callback and sender, and would wipe the new ones if
    // called after they are stored.
    closeConnect();
    // A missing address or port keeps the former value, so a call without both goes to the same
    // server again.
    if (address) IP = *address;
    if (port.value) PORT = *port.value;
    m_fnUserCallback = std::move(callback);
    m_pSender = sender;
    KMutiRegSocket::getInstance().connect(IP, PORT, kOnConnectOK, kOnConnectFailed, kOnDisconnect);
}

// The intended way to hang up: unlike lost, it tells neither the user callback nor the listeners,
// and it forgets the callback.
void TNetManager::closeConnect() {
    KMutiRegSocket::getInstance().closeSocket();
    m_bConnected = false;
    m_fnUserCallback = nullptr;
    m_pSender = nullptr;
}

void TNetManager::checkNetWorkState() {
    if (m_bConnected) return;
    // Without a connection the full loss path runs, so the callback and the listeners are told
    // even if the socket reported nothing.
    lost(RET_DISCONNECT);
}

void TNetManager::pcb_ConnectOK() {
    // Set before the calls below, so that they already find the manager connected.
    m_bConnected = true;
    if (m_fnUserCallback && m_pSender) {
        auto fn = m_fnUserCallback;  // the callback may connect again and replace itself
        fn(m_pSender, RET_SUCCESS);
    }
    // Registered at every connect, before the listeners run, so the heartbeat's answer has a
    // handler.
    TProtocol::reg(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands, kOnHandshake);
    callListeners(onConnectedEventCallbackList);
}

void TNetManager::pcb_ConnectFailed() { lost(RET_FAILED); }

void TNetManager::pcb_Disconnect() { lost(RET_DISCONNECT); }

void TNetManager::lost(int code) {
    // Closed before anyone is told, because a callback may connect again at once and a later close
    // would cut that new connection.
    KMutiRegSocket::getInstance().closeSocket();
    m_bConnected = false;
    // The callback is not cleared after success, so the same one gets RET_SUCCESS at the connect
    // and RET_DISCONNECT when the connection is lost later.
    if (m_fnUserCallback) {
        auto fn = m_fnUserCallback;
        fn(m_pSender, code);
    }
    callListeners(onDisconnectedEventCallbackList);
}

void TNetManager::pcb_Handshake() { xolog("TNetManager: heartbeat answered"); }

void TNetManager::updateNetwork() {
    if (!m_bConnected) return;
    KMutiRegSocket::getInstance().breath();
}

void TNetManager::doHandshake() {
    if (!m_bConnected) return;
    auto& global = TGlobal::getInstance();
    if (global.countDownHandshake() > 0) return;
    // Reset before the sender is fetched, so a heartbeat that cannot be built also waits for the
    // next full countdown.
    global.resetHandshakeCountDown();
    auto heartbeat = TProtocol::getSender(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
    if (heartbeat) KMutiRegSocket::getInstance().send(heartbeat);
}

void TNetManager::addListener(std::vector<ListenerPair>& list, XoObject* object, Listener fn, const char* what) {
    // Refused here because callListeners calls the function without a check.
    if (!fn) {
        xologe("TNetManager:%s: a listener without function is refused", what);
        return;
    }
    ListenerPair pair{object, fn};
    // Object and function together identify a listener: the same pair is kept once, while one
    // function with two objects makes two entries.
    if (std::find(list.begin(), list.end(), pair) == list.end()) list.push_back(pair);
}

void TNetManager::delListener(std::vector<ListenerPair>& list, XoObject* object, Listener fn) {
    // A pair that is not in the list changes nothing.
    std::erase(list, ListenerPair{object, fn});
}

void TNetManager::callListeners(const std::vector<ListenerPair>& list) {
    const auto snapshot = list;  // a listener may add or remove listeners
    for (const auto& pair : snapshot) {
        // Skips a listener that an earlier one has just removed, since its object may no longer
        // exist: if A removes B, B is not called. One added during the round waits for the next
        // event.
        if (std::find(list.begin(), list.end(), pair) == list.end()) continue;
        pair.fn(pair.object);
    }
}

void TNetManager::addOnConnectedEventCallback(XoObject* object, Listener fn) {
    addListener(onConnectedEventCallbackList, object, fn, "addOnConnectedEventCallback");
}
void TNetManager::addOnDisconnectedEventCallback(XoObject* object, Listener fn) {
    addListener(onDisconnectedEventCallbackList, object, fn, "addOnDisconnectedEventCallback");
}
void TNetManager::delOnConnectedEventCallback(XoObject* object, Listener fn) {
    delListener(onConnectedEventCallbackList, object, fn);
}
void TNetManager::delOnDisconnectedEventCallback(XoObject* object, Listener fn) {
    delListener(onDisconnectedEventCallbackList, object, fn);
}
bool TNetManager::hasOnConnectedEventCallback(XoObject* object, Listener fn) const {
    // Both parts must match; the same function registered for another object does not count.
    return std::find(onConnectedEventCallbackList.begin(), onConnectedEventCallbackList.end(),
                     ListenerPair{object, fn}) != onConnectedEventCallbackList.end();
}
bool TNetManager::hasOnDisconnectedEventCallback(XoObject* object, Listener fn) const {
    return std::find(onDisconnectedEventCallbackList.begin(), onDisconnectedEventCallbackList.end(),
                     ListenerPair{object, fn}) != onDisconnectedEventCallbackList.end();
}
