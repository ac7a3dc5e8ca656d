#pragma once
// A named object for the socket tests: records connect results and the fields
// every message handler gets; a hook lets a test act inside a handler.
#include <poll.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/engine/XoDirector.h"
#include "platform/socket/KMutiRegSocket.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"

class SocketProbe : public XoObject, public XoSingleton<SocketProbe> {
public:
    struct Call {
        std::string handler;
        XoMessageFields fields;
    };
    SocketProbe() : XoObject("SocketProbe") {
        for (const char* e : {"onConnected", "onFailed", "onDrop"})
            bindMethod(e, [this, e](const XoCall&) {
                events.push_back(e);
                if (eventHook) eventHook(e);
            });
        for (const char* m : {"h1", "h2", "h3"})
            bindMethod(m, [this, m](const XoCall& c) {
                calls.push_back({m, c.fields ? *c.fields : XoMessageFields()});
                if (hook) hook(m, *c.fields);
            });
    }
    static void registerName() {
        XoObjectRegistry::getInstance().registerObject("SocketProbe", [] { return &getInstance(); });
    }
    int eventCount(const std::string& e) const { return (int)std::count(events.begin(), events.end(), e); }
    std::vector<std::string> handlers() const {
        std::vector<std::string> v;
        for (auto& c : calls) v.push_back(c.handler);
        return v;
    }

    std::vector<std::string> events;
    std::vector<Call> calls;
    std::function<void(const std::string&, const XoMessageFields&)> hook;
    std::function<void(const std::string&)> eventHook;
};

// A fresh client with the socket pumped once a frame, as the network manager does.
class SocketFixture {
public:
    SocketFixture() {
        SocketProbe::registerName();
        XoDirector::getInstance().addFrameHook("test-breath", [](double) { KMutiRegSocket::getInstance().breath(); });
    }
    KMutiRegSocket& sock() { return KMutiRegSocket::getInstance(); }
    SocketProbe& probe() { return SocketProbe::getInstance(); }

    void connectTo(const ScriptedServer& s) {
        sock().connect(s.address(), s.port(), "SocketProbe:onConnected", "SocketProbe:onFailed", "SocketProbe:onDrop");
    }
    // Frames until `done`, at most `frames` of them; between frames, waits a few
    // milliseconds at most for the client's socket when nothing has happened.
    bool framesUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            h.frame();
            if (done()) return true;
            int fd = sock().getNativeHandle();
            if (fd >= 0) {
                pollfd p{fd, (short)(sock().isConnected() ? POLLIN : POLLOUT), 0};
                ::poll(&p, 1, 5);
            }
        }
        return done();
    }
    // Connects and waits for both ends: the client's success and the server's accept.
    bool connectAndAccept(ScriptedServer& s) {
        int connects = probe().eventCount("onConnected"), accepted = s.acceptedCount();
        connectTo(s);
        return framesUntil([&] { return probe().eventCount("onConnected") > connects; }) &&
               s.pumpUntil([&] { return s.acceptedCount() > accepted; });
    }
    bool framesUntilCalls(size_t n) {
        return framesUntil([&] { return probe().calls.size() >= n; });
    }
    void reg(const std::string& handler, const std::string& types, int mainId, int subId) {
        sock().registerProtocolProcesser("SocketProbe:" + handler, types, mainId, subId);
    }

    ClientHarness h;
};
