#pragma once
// A fresh client with the network manager started and a scripted game server
// on loopback; helpers to connect, drop and watch what the manager reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ClientConstants.h"
#include "core/TCallback.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/socket/XoMessageFields.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"

namespace nettest {

// An object that listens: each call is written to the shared event list.
class Probe : public XoObject {
public:
    Probe(std::string name, std::vector<std::string>* events) : XoObject(std::move(name)), m_events(events) {}
    void onConnected() {
        ++connected;
        if (m_events) m_events->push_back(getObjectName() + " connected");
    }
    void onDisconnected() {
        ++disconnected;
        if (m_events) m_events->push_back(getObjectName() + " disconnected");
    }
    int connected = 0, disconnected = 0;

private:
    std::vector<std::string>* m_events;
};

// A processor whose handler records the messages it gets (found by name as "TProtocolProcessorProbe").
class TProtocolProcessorProbe : public XoSingleton<TProtocolProcessorProbe>, public TProtocolProcessorBase {
public:
    TProtocolProcessorProbe() : TProtocolProcessorBase("TProtocolProcessorProbe") { XO_BIND(Parse_Probe); }
    static constexpr const char* kHandler = "TProtocolProcessorProbe:Parse_Probe";
    static void registerByName() {
        XoObjectRegistry::getInstance().registerObject(
            "TProtocolProcessorProbe", [] { return static_cast<XoObject*>(&TProtocolProcessorProbe::getInstance()); });
    }
    void Parse_Probe(const XoMessageFields& fields) { received.push_back(fields); }
    std::vector<XoMessageFields> received;
};

inline const char* codeName(int code) {
    switch (code) {
        case RET_SUCCESS: return "RET_SUCCESS";
        case RET_FAILED: return "RET_FAILED";
        case RET_DISCONNECT: return "RET_DISCONNECT";
        case RET_TIMEOUT: return "RET_TIMEOUT";
        default: return "other";
    }
}

class NetTest : public ::testing::Test {
protected:
    NetTest() : h(ClientHarness::Options{.loadLayouts = false}), server(h) {
        TProtocolProcessorProbe::registerByName();
        TNetManager::getInstance().Init();
    }

    TNetManager& net() { return TNetManager::getInstance(); }
    KMutiRegSocket& socket() { return KMutiRegSocket::getInstance(); }

    // A result callback that records (sender, code) and an event line.
    TCallback::Fn recorder() {
        return [this](XoObject* sender, int code) {
            results.emplace_back(sender, code);
            events.push_back(std::string("callback ") + codeName(code));
        };
    }
    // Frames until `done` holds (at most `frames`).
    bool until(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) h.frame();
        return done();
    }
    // Connects to the scripted server with the recorder and `sender`, and waits for the success.
    ::testing::AssertionResult connect(XoObject* sender) {
        if (!server.connectClient(recorder(), sender)) return ::testing::AssertionFailure() << server.lastError();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult connect() { return connect(&owner); }
    // The server closes the connection; waits until the client has seen the drop.
    ::testing::AssertionResult dropByServer() {
        server.drop();
        if (!until([&] { return !net().isConnected(); })) return ::testing::AssertionFailure() << "no drop seen";
        return ::testing::AssertionSuccess();
    }
    // Takes every message the server has read so far; counts those with these ids.
    int takeCount(int mainId, int subId) {
        server.pump();
        int n = 0;
        while (server.pendingCount() > 0) {
            auto m = server.next();
            if (m && m->mainId == mainId && m->subId == subId) ++n;
        }
        return n;
    }
    bool errorHandlerRegistered() {
        return isHandlerRegistered("TProtocolProcessorError:pcb_AllProtocolErrorCallback", TProtocol::MAIN_ERROR,
                                   TProtocol::ERROR_ProtocolError);
    }

    ClientHarness h;
    ScriptedServer server;
    std::vector<std::string> events;
    std::vector<std::pair<XoObject*, int>> results;
    Probe owner{"owner", &events};
};

}  // namespace nettest
