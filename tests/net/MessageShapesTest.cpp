// Messages keep to their shapes in the table: the typed reader of received
// fields, the checked request builder and the scripted server's pushes.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "net/TMessageReader.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "testkit/MalformedBody.h"
#include "testkit/ShapeFaults.h"
#include "tests/net/NetTestSupport.h"

using namespace nettest;

namespace {
// The fields of a message decoded by its shape, as a handler gets them.
XoMessageFields decoded(int mainId, int subId, const XoFieldWriter& w) {
    // The ids must name a message that has a shape, because the result of shapeOf is dereferenced
    // at once. The check is an EXPECT since an ASSERT can only return from a void function, so
    // after a failed decode the caller still gets f back.
    XoMessageFields f(mainId, subId);
    EXPECT_EQ(xoDecodeFields(w.bytes(), TProtocol::shapeOf(mainId, subId)->types, f), XoDecodeStatus::Ok);
    return f;
}
}  // namespace

// One decoded message serves a correct reading and three wrong ones. A wrong read does not stop
// the reader's caller: it hands back the empty value of the type asked for ("", 0 or an empty
// list) and reports one fault.
TEST(MessageReader, ReadsInOrderAndFaultsOnAnotherTypeOrPastTheEnd) {
    XoVectorString names{"甲", "乙"};
    XoMessageFields f =
        decoded(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorListOk,
                TMessage::body(TMessage::ACCOUNT_GetRoleActorListOk{.playerCount = 2, .playerName = names}));
    {
        TMessageReader r(f);
        EXPECT_EQ(r.readInt(), 2);
        EXPECT_EQ(r.readStringList(), names);
        EXPECT_TRUE(r.atEnd());
    }
    // The fault texts are compared whole, so they also fix how fields are numbered: from 1, with
    // the field's name and type code from the table.
    struct Case {
        const char* name;
        std::function<void(TMessageReader&)> read;
        const char* fault;
    } cases[] = {
        {"a text read as a number", [](TMessageReader& r) { EXPECT_EQ(r.readString(), ""); },
         "ACCOUNT_GetRoleActorListOk: field 1 (playerCount) is \"i\", read as \"s\""},
        {"past the end",
         [](TMessageReader& r) {
             // Skipping both fields leaves the reader at the end, so the next read asks for field
             // 3 of 2.
             r.skip(2);
             EXPECT_EQ(r.readInt(), 0);
         },
         "ACCOUNT_GetRoleActorListOk: field 3 read as \"i\", past its 2 fields"},
        {"a list of another type",
         [](TMessageReader& r) {
             // Without an argument skip moves on by one field, here over playerCount, so the list
             // read meets playerName.
             r.skip();
             EXPECT_TRUE(r.readIntList().empty());
         },
         "ACCOUNT_GetRoleActorListOk: field 2 (playerName) is \"vs\", read as \"vi\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault collector and the reader are made anew for each case, so the count starts at
        // none and the reading starts at field 1 again.
        ExpectShapeFaults faults;
        TMessageReader r(f);
        c.read(r);
        // An ASSERT, because the next line indexes the first fault and must not run when there is
        // none.
        ASSERT_EQ(faults.count(), 1);
        EXPECT_EQ(faults.lines()[0], c.fault);
    }
}

TEST(MessageReader, AMessageTheServerDoesNotSendHasNoShape) {
    ExpectShapeFaults faults;
    // ACCOUNT_Login is a request of the client, so the reader finds no shape for it among the
    // messages it can receive. The fault comes although no field is read.
    XoMessageFields f(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
    TMessageReader r(f);
    EXPECT_EQ(r.shape(), nullptr);
    EXPECT_EQ(faults.count(), 1);
}

class RequestShape : public NetTest {};

// A request that does not keep to its shape is refused at the socket: nothing goes out.
TEST_F(RequestShape, AWriteAgainstTheShapeIsRefusedAndNothingIsSent) {
    // The connection has to be up first: with no connection, a server that receives nothing would
    // prove nothing about the refusal.
    ASSERT_TRUE(connect());
    // ACCOUNT_Login has five fields and starts with a sealed text. The first two cases break field
    // 1 by its type and by its missing seal; the third writes field 1 correctly, so the number of
    // fields alone, 1 of 5, makes it invalid.
    struct Case {
        const char* name;
        std::function<void(KProtocolSender&)> write;
        const char* fault;
    } cases[] = {
        {"a number for a text", [](KProtocolSender& s) { s.writeInt(1); }, "field 1 is \"s\", written as \"i\""},
        {"a plain text where a sealed one belongs", [](KProtocolSender& s) { s.writeString("a"); },
         "field 1 is sealed, written plain"},
        {"fields missing", [](KProtocolSender& s) { s.writeStringEncrypt("a"); }, "1 of its 5 fields written"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectShapeFaults faults;
        auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
        ASSERT_TRUE(s);
        c.write(*s);
        // The sender knows that it is invalid before anything tries to send it. It is sent all the
        // same, to show that the sending path refuses it too.
        EXPECT_FALSE(s->isValid());
        sendProtocol(s);
        // Queued messages leave when the pump runs, so without this frame a wrongly accepted
        // request could still be waiting and the next check would pass by mistake.
        h.frame();
        EXPECT_TRUE(server.expectNothing());
        // At least one fault rather than exactly one: the test fixes what the first line says, not
        // how many follow, and the index below needs that line to exist.
        ASSERT_GE(faults.count(), 1);
        EXPECT_NE(faults.lines()[0].find(c.fault), std::string::npos) << faults.lines()[0];
    }
    // A field past the shape.
    ExpectShapeFaults faults;
    // The first number fits the message's one field, sex. The second has no field left to go to,
    // so it alone accounts for the single fault.
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRandomName);
    s->writeInt(0);
    s->writeInt(1);
    EXPECT_FALSE(s->isValid());
    EXPECT_EQ(faults.count(), 1);
}

TEST_F(RequestShape, OnlyMessagesTheClientSendsHaveASender) {
    ASSERT_TRUE(connect());
    ExpectShapeFaults faults;
    // ACCOUNT_LoginOk travels from the server to the client. Asking for a sender of such a message
    // gives null and one fault, hence two faults for the two calls, and callers must be ready for
    // the null.
    EXPECT_EQ(TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk), nullptr);
    EXPECT_EQ(TProtocol::getSender(TProtocol::MAIN_WALL, TProtocol::WALL_GetScoreState), nullptr);
    EXPECT_EQ(faults.count(), 2);
}

TEST_F(RequestShape, TheScriptedServerPushesOnlyTheShapeOfAMessageItSends) {
    ASSERT_TRUE(connect());
    // The probe is registered before the pushes, so that a name message reaching the client would
    // be recorded.
    TProtocolProcessorProbe::getInstance().regProtocolCallbackFunction(
        TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRandomNameOk, TProtocolProcessorProbe::kHandler);
    {
        ExpectShapeFaults faults;
        // A number where the name's text belongs.
        server.push(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRandomNameOk, malformedBody().writeInt(1));
        // A request of its own shape, pushed the wrong way.
        server.push(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRandomName,
                    TMessage::body(TMessage::ACCOUNT_GetRandomName{.sex = 1}));
        // One fault for each refused push: the first has the right ids with a wrong field type,
        // the second a correct body under the ids of a request.
        EXPECT_EQ(faults.count(), 2);
    }
    server.push(TMessage::ACCOUNT_GetRandomNameOk{.name = "名"});
    ASSERT_TRUE(until([&] { return !TProtocolProcessorProbe::getInstance().received.empty(); }));
    // This push was sent last on a connection that keeps order, so a single recorded message shows
    // that the handler got nothing from the refused ones.
    EXPECT_EQ(TProtocolProcessorProbe::getInstance().received.size(), 1u);
}
