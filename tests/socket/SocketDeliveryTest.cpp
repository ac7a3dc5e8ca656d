// Delivery of messages over real loopback TCP: reassembly, bad input and the
// connection state after it, decoding per handler, registrations, and handlers
// that change registrations or the connection while messages are delivered.
#include <gtest/gtest.h>

#include "SocketProbe.h"

namespace {
// SetUp connects before each test, so the event list already starts with onConnected; tests that
// compare the whole list count on that or clear it first.
class SocketDelivery : public ::testing::Test, public SocketFixture {
protected:
    void SetUp() override { ASSERT_TRUE(connectAndAccept(server)) << server.lastError(); }
    // Pushes raw bytes and runs frames until the client has read them all.
    bool pushAndRead(std::string_view bytes) {
        // The received count is a running total, so the target is worked out before the push. An
        // empty push meets its target at once, which lets the split test cut at either end of the
        // stream.
        uint64_t want = sock().getBytesReceived() + bytes.size();
        server.pushRaw(bytes);
        return framesUntil([&] { return sock().getBytesReceived() >= want; });
    }
    ScriptedServer server{h};
};

XoFieldWriter fields(std::function<void(XoFieldWriter&)> fn) {
    XoFieldWriter w;
    fn(w);
    return w;
}

// A lazily made object: the registry's factory makes it at the first delivery.
class LazyProbe : public XoObject, public XoSingleton<LazyProbe> {
public:
    LazyProbe() : XoObject("LazyProbe") {
        ++made;
        bindMethod("h", [this](const XoCall&) { ++calls; });
    }
    // Static, so a test can read the number of constructions without calling getInstance, which
    // might make the object.
    static inline int made = 0;
    int calls = 0;
};
}  // namespace

TEST_F(SocketDelivery, BytesSplitAnywhereGiveTheSameMessages) {
    reg("h1", "is", 5, 1);
    reg("h2", "vi", 5, 2);
    std::string stream = ScriptedServer::frame(5, 1, fields([](auto& w) { w.writeInt(-9).writeString("好的"); })) +
                         ScriptedServer::frame(5, 2, fields([](auto& w) {
                                                   w.writeInts({1, 2, 3});
                                               })) +
                         ScriptedServer::frame(5, 1, fields([](auto& w) { w.writeInt(4).writeString(""); }));
    // Clears the calls when it is done, so each split starts from an empty list and a message left
    // over from one shows in the next.
    auto check = [&](const std::string& what) {
        ASSERT_EQ((std::vector<std::string>{"h1", "h2", "h1"}), probe().handlers()) << what;
        EXPECT_EQ(-9, probe().calls[0].fields.getInt(0));
        EXPECT_EQ("好的", probe().calls[0].fields.getString(1));
        EXPECT_EQ((XoVectorInt{1, 2, 3}), probe().calls[1].fields.getIntList(0));
        EXPECT_EQ(4, probe().calls[2].fields.getInt(0));
        probe().calls.clear();
    };
    for (size_t k = 0; k <= stream.size(); ++k) {
        ASSERT_TRUE(pushAndRead(stream.substr(0, k)));
        // The first part has been read before the second is sent, so TCP cannot join the two and
        // hide the split.
        ASSERT_TRUE(pushAndRead(stream.substr(k)));
        check("split at " + std::to_string(k));
    }
    for (char c : stream) ASSERT_TRUE(pushAndRead(std::string(1, c)));
    check("one byte at a time");
    EXPECT_TRUE(sock().isConnected());
}

TEST_F(SocketDelivery, BadInputClosesThroughTheDropPathWithOneErrorLine) {
    auto u32 = [](uint32_t v) { return std::string{(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v}; };
    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
    };
    // The last row writes 17920000, bytes 01 11 70 00, for a handler that reads vi. The first two
    // are a count of 273, which needs 1092 bytes where 2 are left. The other rows break the frame
    // length itself, so no handler is involved.
    const Case cases[] = {
        {"length under 4", u32(3) + "abc", "frame length 3 outside 4..1048576"},
        {"length 0", u32(0), "frame length 0 outside"},
        {"length over 1 MiB", u32(1024 * 1024 + 1), "frame length 1048577 outside"},
        {"length of all ones", u32(0xFFFFFFFF) + "xxxx", "frame length 4294967295 outside"},
        {"list count that cannot fit", ScriptedServer::frame(9, 8, fields([](auto& w) { w.writeInt(70000 << 8); })),
         "message 9/8: list count larger than the body"},
    };
    reg("h1", "i", 9, 9);
    reg("h2", "vi", 9, 8);
    const std::string good = ScriptedServer::frame(9, 9, fields([](auto& w) { w.writeInt(1); }));
    bool first = true;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The connection from SetUp serves the first row; each row ends with it closed, so the
        // later ones connect again.
        if (!first) {
            ASSERT_TRUE(connectAndAccept(server)) << "the same registrations serve the next connection";
        }
        first = false;
        probe().calls.clear();
        probe().events.clear();
        h.clearLog();
        // Good frames on both sides of the bad bytes show where delivery stops: h1 is called for
        // the first and not for the second, though both are well formed.
        server.pushRaw(good + c.bytes + good);
        ASSERT_TRUE(framesUntil([&] { return probe().eventCount("onDrop") > 0; }));
        EXPECT_EQ(std::vector<std::string>{"h1"}, probe().handlers()) << "the message before is delivered, none after";
        EXPECT_EQ(std::vector<std::string>{"onDrop"}, probe().events);
        EXPECT_EQ(1, h.logCount(c.line));
        EXPECT_EQ(1, h.logCount(" closed: "));
        EXPECT_EQ(KMutiRegSocket::State::Closed, sock().getState());
        EXPECT_TRUE(server.pumpUntil([&] { return server.clientClosed(); }));
        EXPECT_TRUE(sock().isRegistered("SocketProbe:h1", "i", 9, 9));
        h.advance(1);
        EXPECT_EQ(1u, probe().events.size());
    }
    // And the registrations still work after a reconnect.
    ASSERT_TRUE(connectAndAccept(server));
    probe().calls.clear();
    server.pushRaw(good);
    ASSERT_TRUE(framesUntilCalls(1));
    EXPECT_EQ(1, probe().calls[0].fields.getInt(0));
}

TEST_F(SocketDelivery, ABodyTooShortForOneHandlerSkipsOnlyThatHandler) {
    reg("h1", "isb", 4, 4);
    reg("h2", "i", 4, 4);
    reg("h3", "is", 4, 4);
    // Four bytes hold the integer and nothing more. For h1 and h3 that is a short body, which
    // skips the handler and logs a line; unlike a list count that cannot fit, it does not close
    // the connection.
    server.pushWire(4, 4, fields([](auto& w) { w.writeInt(12); }));
    ASSERT_TRUE(framesUntilCalls(1));
    h.advance(0.1);
    EXPECT_EQ(std::vector<std::string>{"h2"}, probe().handlers());
    EXPECT_EQ(12, probe().calls[0].fields.getInt(0));
    EXPECT_EQ(1, h.logCount("too short for \"isb\"; SocketProbe:h1 not called"));
    EXPECT_EQ(1, h.logCount("too short for \"is\"; SocketProbe:h3 not called"));
    EXPECT_TRUE(sock().isConnected());
    EXPECT_TRUE(probe().events == std::vector<std::string>{"onConnected"});
}

TEST_F(SocketDelivery, EachHandlerDecodesWithItsOwnStringAndAShorterOneReadsTheLeadingFields) {
    reg("h1", "isvi", 6, 7);
    reg("h2", "i", 6, 7);
    reg("h3", "", 6, 7);
    // h1 stops before the boolean, h2 after the integer, and h3 with an empty string is called
    // with no fields at all. Each decodes the same body from its start.
    server.pushWire(6, 7, fields([](auto& w) { w.writeInt(3).writeString("s").writeInts({8, 9}).writeBoolean(true); }));
    ASSERT_TRUE(framesUntilCalls(3));
    ASSERT_EQ((std::vector<std::string>{"h1", "h2", "h3"}), probe().handlers()) << "in registration order";
    const XoMessageFields& a = probe().calls[0].fields;
    EXPECT_EQ("isvi", a.types());
    EXPECT_EQ(3, a.getInt(0));
    EXPECT_EQ("s", a.getString(1));
    EXPECT_EQ((XoVectorInt{8, 9}), a.getIntList(2));
    EXPECT_EQ(6, a.getMainId());
    EXPECT_EQ(7, a.getSubId());
    EXPECT_EQ("i", probe().calls[1].fields.types());
    EXPECT_EQ(3, probe().calls[1].fields.getInt(0));
    EXPECT_EQ(0, probe().calls[2].fields.size());
}

TEST_F(SocketDelivery, RegistrationRules) {
    reg("h1", "i", 7, 8);
    // A registration is the handler, the field types and both ids together, with ids compared as
    // numbers, so text 7 and number 7 are the same one.
    sock().registerProtocolProcesser("SocketProbe:h1", "i", "7", "8");  // identical, ids as text
    EXPECT_EQ(1, sock().getHandlerCount(7, 8));
    reg("h1", "ii", 7, 8);  // another field-type string is another registration
    EXPECT_EQ(2, sock().getHandlerCount(7, 8));
    sock().unregisterProtocolProcesser("SocketProbe:h1", "ii", "7", "8");
    sock().unregisterProtocolProcesser("SocketProbe:h2", "i", 7, 8);  // not held: nothing happens
    sock().unregisterProtocolProcesser("SocketProbe:h1", "i", 7, 9);
    EXPECT_EQ(1, sock().getHandlerCount(7, 8));
    server.pushWire(7, 8, fields([](auto& w) { w.writeInt(1).writeInt(2); }));
    ASSERT_TRUE(framesUntilCalls(1));
    h.advance(0.1);
    EXPECT_EQ(1u, probe().calls.size()) << "an identical registration is held once";

    // Malformed registrations are refused with an error line.
    h.clearLog();
    // In turn: no method after the object, an unknown list type, an id that is not a number, and
    // an id one past 65535.
    sock().registerProtocolProcesser("SocketProbe", "i", 7, 8);
    sock().registerProtocolProcesser("SocketProbe:h1", "vx", 7, 8);
    sock().registerProtocolProcesser("SocketProbe:h1", "i", "seven", 8);
    sock().registerProtocolProcesser("SocketProbe:h1", "i", 7, 65536);
    EXPECT_EQ(4, h.logCount("refused"));
    EXPECT_EQ(1, sock().getHandlerCount(7, 8));
}

TEST_F(SocketDelivery, RegistrationsSurviveAReconnectToAnotherServer) {
    reg("h1", "s", 2, 3);
    server.drop();
    ASSERT_TRUE(framesUntil([&] { return probe().eventCount("onDrop") > 0; }));
    ScriptedServer other(h);
    ASSERT_TRUE(connectAndAccept(other));
    other.pushWire(2, 3, fields([](auto& w) { w.writeString("again"); }));
    ASSERT_TRUE(framesUntilCalls(1));
    EXPECT_EQ("again", probe().calls[0].fields.getString(0));
}

TEST_F(SocketDelivery, MessagesBeforeAnEndAreDeliveredThenTheDrop) {
    reg("h1", "i", 1, 1);
    // Events go into the call list too, so that one list shows the drop after the message; two
    // separate lists could not show their order.
    probe().eventHook = [&](const std::string& e) { probe().calls.push_back({e, {}}); };
    server.pushWire(1, 1, fields([](auto& w) { w.writeInt(5); }));
    server.drop();
    ASSERT_TRUE(framesUntil([&] { return probe().eventCount("onDrop") > 0; }));
    EXPECT_EQ((std::vector<std::string>{"h1", "onDrop"}), probe().handlers());
}

TEST_F(SocketDelivery, HalfAFrameIsHeldUntilTheRestAndLostOnADrop) {
    reg("h1", "s", 1, 1);
    auto msg = fields([](auto& w) { w.writeString("whole"); });
    std::string rest = server.pushHalf(1, 1, msg, 6);
    h.advance(0.5);
    EXPECT_TRUE(probe().calls.empty());
    ASSERT_TRUE(pushAndRead(rest));
    ASSERT_EQ(1u, probe().calls.size());
    EXPECT_EQ("whole", probe().calls[0].fields.getString(0));

    // This time the rest is never sent. The drop must not turn the partial frame into a call, so
    // the count stays at 1.
    server.pushHalf(1, 1, msg, 9);
    server.drop();
    ASSERT_TRUE(framesUntil([&] { return probe().eventCount("onDrop") > 0; }));
    EXPECT_EQ(1u, probe().calls.size());
}

TEST_F(SocketDelivery, AHandlerThatUnregistersItselfOrALaterHandlerIsSafe) {
    reg("h1", "i", 3, 3);
    reg("h2", "i", 3, 3);
    reg("h3", "i", 3, 3);
    // The hook runs in the middle of delivering the first message. h1 and the old h2 are gone at
    // once, so that message goes on to h3. The new h2 stands behind h3, so the second message
    // calls h3, then h2, which gives h1, h3, h3, h2.
    probe().hook = [&](const std::string& handler, const XoMessageFields&) {
        if (handler == "h1") {
            sock().unregisterProtocolProcesser("SocketProbe:h1", "i", 3, 3);
            sock().unregisterProtocolProcesser("SocketProbe:h2", "i", 3, 3);
            reg("h2", "i", 3, 3);  // made afresh: it takes the next message, not this one
        }
    };
    auto one = ScriptedServer::frame(3, 3, fields([](auto& w) { w.writeInt(1); }));
    server.pushRaw(one + one);  // both read in the same breath
    ASSERT_TRUE(framesUntilCalls(4));
    h.advance(0.1);
    EXPECT_EQ((std::vector<std::string>{"h1", "h3", "h3", "h2"}), probe().handlers());
}

TEST_F(SocketDelivery, AHandlerThatClosesTheSocketStopsDelivery) {
    reg("h1", "i", 3, 3);
    reg("h2", "i", 3, 3);
    probe().hook = [&](const std::string&, const XoMessageFields&) { sock().closeSocket(); };
    auto one = ScriptedServer::frame(3, 3, fields([](auto& w) { w.writeInt(1); }));
    // Bytes are counted as received even if a handler then closes the socket, so this still
    // reaches its target; the second handler and the other two messages must not follow.
    ASSERT_TRUE(pushAndRead(one + one + one));
    h.advance(0.5);
    EXPECT_EQ(std::vector<std::string>{"h1"}, probe().handlers());
    EXPECT_EQ(std::vector<std::string>{"onConnected"}, probe().events) << "closing is silent";
    EXPECT_EQ(KMutiRegSocket::State::Closed, sock().getState());
}

TEST_F(SocketDelivery, AHandlerThatReconnectsGetsOnlyTheNewConnectionsMessages) {
    reg("h1", "i", 3, 3);
    ScriptedServer other(h);
    // Value 1 switches to the other server. Message 2 came over the old connection, possibly in
    // the same read, and must be discarded with it; the next value delivered is 3.
    probe().hook = [&](const std::string&, const XoMessageFields& f) {
        if (f.getInt(0) == 1) connectTo(other);
    };
    auto msg = [](int v) { return ScriptedServer::frame(3, 3, fields([v](auto& w) { w.writeInt(v); })); };
    ASSERT_TRUE(pushAndRead(msg(1) + msg(2)));
    ASSERT_TRUE(framesUntil([&] { return probe().eventCount("onConnected") == 2; }));
    ASSERT_TRUE(other.waitForClient());
    other.pushWire(3, 3, fields([](auto& w) { w.writeInt(3); }));
    ASSERT_TRUE(framesUntilCalls(2));
    EXPECT_EQ(1, probe().calls[0].fields.getInt(0));
    EXPECT_EQ(3, probe().calls[1].fields.getInt(0));
}

TEST_F(SocketDelivery, HandlersResolveAtDeliveryAndAMissingOneDoesNotStopTheOthers) {
    XoObjectRegistry::getInstance().registerObject("LazyProbe", [] { return &LazyProbe::getInstance(); });
    LazyProbe::made = 0;
    // The two handlers that cannot be resolved are registered before h1, so its call shows that
    // delivery goes on past a missing object and a missing method.
    sock().registerProtocolProcesser("LazyProbe:h", "", 8, 1);
    sock().registerProtocolProcesser("NoSuchObject:h", "", 8, 1);
    sock().registerProtocolProcesser("SocketProbe:noSuchMethod", "", 8, 1);
    reg("h1", "", 8, 1);
    EXPECT_EQ(0, LazyProbe::made) << "nothing is made at registration";
    server.pushWire(8, 1);
    ASSERT_TRUE(framesUntilCalls(1));
    EXPECT_EQ(1, LazyProbe::made);
    EXPECT_EQ(1, LazyProbe::getInstance().calls);
    EXPECT_TRUE(h.logContains("no object NoSuchObject"));
    EXPECT_TRUE(h.logContains("has no method noSuchMethod"));
}

TEST_F(SocketDelivery, AHandlerMaySendAndPumpTheSocketWhileMessagesAreDelivered) {
    reg("h1", "i", 3, 3);
    probe().hook = [&](const std::string&, const XoMessageFields& f) {
        KProtocolSender answer(4, 4);
        answer.writeInt(f.getInt(0) * 10);
        sock().send(answer);
        sock().breath();  // sends at once; the second message waits its turn
    };
    auto msg = [](int v) { return ScriptedServer::frame(3, 3, fields([v](auto& w) { w.writeInt(v); })); };
    ASSERT_TRUE(pushAndRead(msg(1) + msg(2)));
    // Pumping inside a handler must neither start the second message before the first is done nor
    // lose it: each arrives once, and the answers are 1 times 10 and 2 times 10, in order.
    ASSERT_EQ(2u, probe().calls.size());
    auto a = server.expectWire(4, 4, "i");
    auto b = server.expectWire(4, 4, "i");
    ASSERT_TRUE(a && b) << server.lastError();
    EXPECT_EQ(10, a->fields.getInt(0));
    EXPECT_EQ(20, b->fields.getInt(0));
}

// Readers of two layouts of one message: each exact handler is offered only a
// body that is exactly its fields. A body that does not fit it (however it
// fails) passes it over, never closes the connection, and the handler that
// fits still gets it.
TEST_F(SocketDelivery, AnExactHandlerIsOfferedOnlyABodyThatIsExactlyItsFields) {
    // With the last argument true, a handler is called for a complete fit; bytes left over, which
    // an ordinary registration ignores, are enough to pass it over.
    sock().registerProtocolProcesser("SocketProbe:h1", "ivi", 5, 5, true);
    sock().registerProtocolProcesser("SocketProbe:h2", "ivsb", 5, 5, true);
    // A misfit need not be obvious. In the row with the bad boolean, ivi reads the count 1 and
    // takes the text's length and letters, 00 02 61 62, as an integer, then finds one byte over;
    // ivsb reads the text and stops at the 2. In the count row, nine integers need 36 bytes and 4
    // are left; an ordinary handler would close the connection for that.
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> called;
    } cases[] = {
        {"the first layout", XoFieldWriter().writeInt(1).writeInts({2, 3}).bytes(), {"h1"}},
        {"the second layout", XoFieldWriter().writeInt(1).writeStrings({"甲"}).writeBoolean(true).bytes(), {"h2"}},
        {"a byte after the first layout", XoFieldWriter().writeInt(1).writeInts({2}).writeBoolean(false).bytes(), {}},
        {"too short for either", std::string("\x00\x00\x00\x01\x00", 5), {}},
        {"a list count larger than the body",
         XoFieldWriter().writeInt(1).bytes() + std::string("\x00\x09\x00\x00\x00\x01", 6),
         {}},
        {"a boolean other than 0 or 1", XoFieldWriter().writeInt(1).writeStrings({"ab"}).bytes() + "\x02", {}},
        {"a text that is not UTF-8",
         XoFieldWriter().writeInt(1).bytes() + std::string("\x00\x01\x00\x02\xC3\x28\x01", 7),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        probe().calls.clear();
        uint64_t want = sock().getBytesReceived() + 8 + c.body.size();
        server.pushRaw([&] {
            std::string f;
            // The body is framed by hand; the length counts the ids and the body but not itself,
            // so a body of 5 bytes gets length 9.
            const uint32_t n = (uint32_t)(4 + c.body.size());
            f += (char)(n >> 24), f += (char)(n >> 16), f += (char)(n >> 8), f += (char)n;
            f += std::string("\x00\x05\x00\x05", 4) + c.body;
            return f;
        }());
        ASSERT_TRUE(framesUntil([&] { return sock().getBytesReceived() >= want; }));
        // Rows that call nobody have no call to wait for, so one more frame is run before the
        // empty list is believed.
        h.frame();
        EXPECT_EQ(c.called, probe().handlers());
        EXPECT_TRUE(sock().isConnected());
    }
    EXPECT_TRUE(probe().events == std::vector<std::string>{"onConnected"}) << "no drop";
    EXPECT_LE(1, h.logCount("SocketProbe:h1 passed over"));
}

TEST_F(SocketDelivery, AListLongerThanAScreenCanUseIsCutWithOneLineAndTheFieldsAfterItStayInPlace) {
    reg("h1", "visvivs", 6, 1);
    XoVectorInt ints;
    XoVectorString texts;
    // Each integer is its own index, so the last one kept must equal kMaxListRows - 1, which shows
    // that the head of the list is what stays. The whole body is about 426000 bytes, under the 1
    // MiB limit, so the lists are cut rather than the message refused.
    for (int i = 0; i < 65535; ++i) ints.push(i), texts.push(i % 2 ? "" : "x");
    server.pushWire(6, 1,
                    fields([&](auto& w) { w.writeInts(ints).writeString("中").writeInts({7}).writeStrings(texts); }));
    server.pushWire(6, 1, fields([&](auto& w) {
                        w.writeInts({1, 2}).writeString("b").writeInts({}).writeStrings({});
                    }));
    ASSERT_TRUE(framesUntil([&] { return probe().calls.size() >= 2; }));
    const XoMessageFields& f = probe().calls[0].fields;
    ASSERT_EQ((int)XoWire::kMaxListRows, f.getIntList(0).size());
    EXPECT_EQ((int)XoWire::kMaxListRows - 1, f.getIntList(0).get((int)XoWire::kMaxListRows - 1));
    EXPECT_EQ("中", f.getString(1)) << "the fields after a cut list are read where they are";
    EXPECT_EQ((XoVectorInt{7}), f.getIntList(2));
    EXPECT_EQ((int)XoWire::kMaxListRows, f.getStringList(3).size());
    EXPECT_EQ(1, h.logCount("cut to the first")) << "one line for the message";
    EXPECT_EQ((XoVectorInt{1, 2}), probe().calls[1].fields.getIntList(0));
    EXPECT_TRUE(sock().isConnected());
}

TEST_F(SocketDelivery, AFloodIsDeliveredInFramesOfABoundedNumberOfMessagesAndAnEndWaitsForThem) {
    reg("h1", "i", 2, 1);
    const int kMessages = 2000;
    std::string flood;
    // Each frame is 12 bytes, 8 of header and 4 of integer, so the flood is 24000 bytes. The
    // values are indexes, which lets the order be checked at the end.
    for (int i = 0; i < kMessages; ++i) flood += ScriptedServer::frame(2, 1, fields([i](auto& w) { w.writeInt(i); }));
    server.pushRaw(flood);
    server.drop();
    probe().eventHook = [&](const std::string& e) { probe().calls.push_back({e, {}}); };
    size_t seen = 0;
    int frames = 0;
    while (probe().eventCount("onDrop") == 0 && frames < 1000) {
        h.frame();
        ++frames;
        // 256 messages and the drop make 257, because the event hook puts the drop in the same
        // list as the calls.
        ASSERT_LE(probe().calls.size() - seen, 257u);
        seen = probe().calls.size();
    }
    ASSERT_EQ((size_t)kMessages + 1, probe().calls.size());
    // 2000 / 256 is 7 in whole numbers, a floor on the frames; delivering all in one go would fail
    // here.
    EXPECT_GE(frames, kMessages / 256);
    for (int i = 0; i < kMessages; ++i) ASSERT_EQ(i, probe().calls[(size_t)i].fields.getInt(0)) << "in order";
    EXPECT_EQ("onDrop", probe().calls.back().handler) << "the drop after the last message";
}
