// The records made from the message table: each one's ids, name and field
// types are its row's, and a body read into a record and written back out of
// it is the same bytes; a body of another layout is a shape fault, its
// members left at their defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/socket/KProtocolSender.h"
#include "platform/socket/XoMessageDispatcher.h"
#include "protocol/Messages.h"
#include "protocol/TProtocol.h"
#include "testkit/ShapeFaults.h"

namespace {
// A body for `types` whose every field differs from its type's default.
XoFieldWriter sample(std::string_view types) {
    XoFieldWriter w;
    int k = 0;
    for (const std::string& t : XoShape::split(types)) {
        ++k;
        if (t == "i") w.writeInt(1000 + k);
        if (t == "t") w.writeSmall((int8_t)k);
        if (t == "b") w.writeBoolean(true);
        if (t == "s") w.writeString("字段" + std::to_string(k));
        if (t == "vi") w.writeInts({k, -k, 7});
        if (t == "vs") w.writeStrings({"甲" + std::to_string(k), ""});
        if (t == "vb") w.writeBooleans({true, false, true});
    }
    return w;
}

// A body for `types` whose every field is its type's default.
XoFieldWriter defaults(std::string_view types) {
    XoFieldWriter w;
    for (const std::string& t : XoShape::split(types)) {
        if (t == "i") w.writeInt(0);
        if (t == "t") w.writeSmall(0);
        if (t == "b") w.writeBoolean(false);
        if (t == "s") w.writeString("");
        if (t == "vi") w.writeInts({});
        if (t == "vs") w.writeStrings({});
        if (t == "vb") w.writeBooleans({});
    }
    return w;
}

template <class R>
const TProtocol::Shape* shapeOfRecord() {
    const TProtocol::Shape* s = TProtocol::shapeOf(R::kMainId, R::kSubId);
    if (s && std::string_view(s->types) == TMessage::kTypes<R>) return s;
    return TProtocol::layoutOf(R::kMainId, R::kSubId, TMessage::kTypes<R>);
}
}  // namespace

TEST(MessageRecords, EveryRecordIsItsRow) {
    int records = 0;
    TMessage::forEachRecord([&]<class R>() {
        ++records;
        const TProtocol::Shape* s = shapeOfRecord<R>();
        ASSERT_NE(s, nullptr) << R::kName;
        EXPECT_STREQ(s->name, R::kName);
        EXPECT_EQ(s->mainId, R::kMainId) << R::kName;
        EXPECT_EQ(s->subId, R::kSubId) << R::kName;
        EXPECT_STREQ(s->types, TMessage::kTypes<R>) << R::kName;
        if (TProtocol::findShape(R::kName) == s) {
            EXPECT_EQ(s->direction, R::kDirection) << R::kName;
        }
    });
    EXPECT_EQ(records, (int)(TProtocol::shapes().size() + TProtocol::layouts().size()));
}

TEST(MessageRecords, ABodyReadAndWrittenBackIsTheSameBytes) {
    TMessage::forEachRecord([&]<class R>() {
        SCOPED_TRACE(R::kName);
        const XoFieldWriter in = sample(TMessage::kTypes<R>);
        XoMessageFields fields(R::kMainId, R::kSubId);
        ASSERT_EQ(XoDecodeStatus::Ok, xoDecodeFields(in.bytes(), TMessage::kTypes<R>, fields));
        const R record = TMessage::read<R>(fields);
        if constexpr (R::kDirection == TDirection::ToClient) {
            EXPECT_EQ(TMessage::body(record).bytes(), in.bytes());
        } else {
            // A request goes out through the checked builder; one with a sealed text needs the server's key.
            const TProtocol::Shape* shape = shapeOfRecord<R>();
            ASSERT_NE(shape, nullptr);
            const std::vector<bool> sealed = shape->sealedFields();
            if (std::find(sealed.begin(), sealed.end(), true) == sealed.end()) {
                KProtocolSender s(R::kMainId, R::kSubId);
                s.setShape(shape->name, shape->types, sealed);
                TMessage::writeFields(s, record);
                EXPECT_TRUE(s.isValid()) << s.getError();
                EXPECT_EQ(s.body(), in.bytes());
            }
        }
        EXPECT_TRUE(std::string_view(TMessage::kTypes<R>).empty() || !(R{} == record)) << "every field taken";
    });
}

TEST(MessageRecords, AReplyOfAnotherLayoutIsAShapeFaultAndGivesDefaults) {
    // The gift list read from the fields of the purchase result.
    XoMessageFields fields(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftListOk);
    ASSERT_EQ(XoDecodeStatus::Ok, xoDecodeFields(sample("bsii").bytes(), "bsii", fields));
    ExpectShapeFaults faults;
    const auto list = TMessage::read<TMessage::GIFT_GetGiftListOk>(fields);
    EXPECT_EQ(13, faults.count()) << "each of the 13 fields: 4 of the wrong type, 9 past the end";
    EXPECT_EQ(TMessage::GIFT_GetGiftListOk{}, list);
    EXPECT_NE(faults.lines().front().find("GIFT_GetGiftListOk: field 1"), std::string::npos) << faults.lines().front();
}

TEST(MessageRecords, FieldsAfterTheRecordsLastAreIgnored) {
    XoMessageFields fields(TProtocol::MAIN_GIFT, TProtocol::GIFT_BuyGiftOk);
    ASSERT_EQ(XoDecodeStatus::Ok, xoDecodeFields(sample("bsiiis").bytes(), "bsiiis", fields));
    const auto r = TMessage::read<TMessage::GIFT_BuyGiftOk>(fields);
    EXPECT_TRUE(r.buyResult);
    EXPECT_EQ("字段2", r.content);
    EXPECT_EQ(1003, r.costTicks);
    EXPECT_EQ(1004, r.spare);
}

// The record decoder agrees with the codec on every body: each record's
// sample cut at every length, and with a list count past what is left.
TEST(MessageRecords, DecodingIntoARecordAgreesWithTheCodec) {
    TMessage::forEachRecord([&]<class R>() {
        SCOPED_TRACE(R::kName);
        const std::string whole = sample(TMessage::kTypes<R>).bytes();
        std::vector<std::string> bodies;
        for (size_t n = 0; n <= whole.size(); ++n) bodies.push_back(whole.substr(0, n));
        // Every list count raised to 0xFFFF in turn (a list's first two bytes;
        // the sample of the fields before it is the same bytes as their sample here).
        const std::vector<std::string> types = XoShape::split(TMessage::kTypes<R>);
        std::string before;
        for (const std::string& t : types) {
            if (t[0] == 'v') {
                std::string bad = whole;
                const size_t at = sample(before).bytes().size();
                bad[at] = bad[at + 1] = '\xff';
                bodies.push_back(bad);
            }
            before += t;
        }
        for (const std::string& body : bodies) {
            XoMessageFields fields(R::kMainId, R::kSubId);
            const XoDecodeStatus byCodec = xoDecodeFields(body, TMessage::kTypes<R>, fields);
            R record;
            const XoDecodeStatus byRecord = TMessage::decode(body, record);
            ASSERT_EQ(byCodec, byRecord) << body.size() << " bytes";
            if (byCodec == XoDecodeStatus::Ok) {
                EXPECT_EQ(TMessage::read<R>(fields), record) << body.size() << " bytes";
            }
        }
    });
}

// A list longer than the codec keeps is cut alike, and what follows it is read.
TEST(MessageRecords, ALongListIsCutAsTheCodecCutsIt) {
    XoVectorInt ids;
    for (int k = 0; k < (int)XoWire::kMaxListRows + 50; ++k) ids.push(k);
    const XoFieldWriter w = TMessage::body(TMessage::GIFT_GetGiftListOk{.giftId = ids,
                                                                        .giftName = {"a"},
                                                                        .icon = {"b"},
                                                                        .originalCost = {1},
                                                                        .costTickets = {2},
                                                                        .spare1 = {3},
                                                                        .costType = {4},
                                                                        .desc = {"c"},
                                                                        .level = {5},
                                                                        .showType = {6},
                                                                        .canBuy = {true},
                                                                        .buyType = {7},
                                                                        .spare2 = {8}});
    XoMessageFields fields(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftListOk);
    ASSERT_EQ(XoDecodeStatus::Ok, xoDecodeFields(w.bytes(), TMessage::kTypes<TMessage::GIFT_GetGiftListOk>, fields));
    TMessage::GIFT_GetGiftListOk list;
    ASSERT_EQ(XoDecodeStatus::Ok, TMessage::decode(w.bytes(), list));
    EXPECT_EQ((int)XoWire::kMaxListRows, list.giftId.size());
    EXPECT_EQ(8, list.spare2.get(0));
    EXPECT_EQ(TMessage::read<TMessage::GIFT_GetGiftListOk>(fields), list);
}

// A record decoded into again holds the new message only: the socket keeps
// one record per type between messages, so every member is written over, a
// longer list cut and a shorter text shortened.
TEST(MessageRecords, ARecordDecodedIntoAgainHoldsOnlyTheNewMessage) {
    TMessage::forEachRecord([&]<class R>() {
        SCOPED_TRACE(R::kName);
        const std::string full = sample(TMessage::kTypes<R>).bytes();
        const std::string empty = defaults(TMessage::kTypes<R>).bytes();
        R fresh;
        ASSERT_EQ(XoDecodeStatus::Ok, TMessage::decode(full, fresh));
        R again = fresh;
        ASSERT_EQ(XoDecodeStatus::Ok, TMessage::decode(empty, again));
        EXPECT_EQ(R{}, again);
        ASSERT_EQ(XoDecodeStatus::Ok, TMessage::decode(full, again));
        EXPECT_EQ(fresh, again);
        if (full.empty()) return;
        // After a body that fails part way, the next one is read whole.
        ASSERT_NE(XoDecodeStatus::Ok, TMessage::decode(std::string_view(full).substr(0, full.size() / 2), again))
            << "half a body";
        ASSERT_EQ(XoDecodeStatus::Ok, TMessage::decode(empty, again));
        EXPECT_EQ(R{}, again);
    });
}

namespace {
// A record handler that, on the first message, has a second one of the same
// type delivered while it holds the first.
class NestedSink : public XoObject, public XoSingleton<NestedSink> {
public:
    NestedSink() : XoObject("NestedSink") {
        bindMethod("onBuy", [this](const XoCall& c) {
            const auto& r = *static_cast<const TMessage::GIFT_BuyGiftOk*>(c.record);
            const std::string before = r.content;
            if (inner) inner();
            seen.push_back(before + (r.content == before ? "" : " overwritten"));
        });
    }
    std::function<void()> inner;
    std::vector<std::string> seen;
};
}  // namespace

TEST(MessageRecords, AMessageDeliveredWhileOneOfItsTypeIsHandledGetsARecordOfItsOwn) {
    using Buy = TMessage::GIFT_BuyGiftOk;
    XoObjectRegistry::getInstance().registerObject("NestedSink", [] { return &NestedSink::getInstance(); });
    NestedSink& sink = NestedSink::getInstance();
    XoMessageDispatcher d;
    ASSERT_TRUE(d.add("NestedSink:onBuy", TMessage::kTypes<Buy>, Buy::kMainId, Buy::kSubId, false,
                      &TMessage::deliverBody<Buy>));
    auto frame = [](const char* tips) {
        Buy b;
        b.content = tips;
        return XoFrame{Buy::kMainId, Buy::kSubId, TMessage::body(b).bytes()};
    };
    std::string fatal;
    auto open = [] { return true; };
    bool once = true;
    sink.inner = [&] {
        if (std::exchange(once, false)) d.deliver(frame("inner"), open, fatal);
    };
    d.deliver(frame("outer"), open, fatal);
    d.deliver(frame("next"), open, fatal);
    EXPECT_EQ((std::vector<std::string>{"inner", "outer", "next"}), sink.seen);
}
