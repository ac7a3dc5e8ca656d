// Decode and dispatch of large game-server messages: the 31-field pairing
// result and a 200-row list message, from bytes through the frame reader (read
// in place, as the socket reads) to a named handler: a record handler, offered
// the record read straight from the body (as a processor's Parse_ is), and a
// handler of the decoded fields (fields_only), in messages and bytes per
// second. Each is set against a memcpy of the same bytes in the same run
// (x_memcpy: times slower). Figures: bench/socket.md.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/socket/XoMessageDispatcher.h"
#include "platform/socket/XoWireCodec.h"
#include "protocol/Messages.h"
#include "protocol/TProtocol.h"

namespace {
// The records of the protocol table: the pairing result (31 fields) and the match statistics (16 lists).
using Pairing = TMessage::ROOM_MakePairOk;
using RankList = TMessage::BATTLE_GameOverStat;

class BenchSink : public XoObject, public XoSingleton<BenchSink> {
public:
    BenchSink() : XoObject("BenchSink") {
        bindMethod("onMessage", [this](const XoCall& c) { fields += c.fields->size(); });
        // Record handlers, as a processor's record replies are bound.
        bindMethod("onPairing", [this](const XoCall& c) {
            const auto& p = *static_cast<const Pairing*>(c.record);
            fields += p.playerId.size() + (int)p.tips.size();
        });
        bindMethod("onRankList", [this](const XoCall& c) {
            const auto& r = *static_cast<const RankList*>(c.record);
            fields += r.playerId.size() + r.expBonus.size();
        });
    }
    long long fields = 0;
};

// A body for `types` with `rows` entries in every list.
std::string makeBody(const std::string& types, int rows) {
    XoFieldWriter w;
    for (size_t i = 0; i < types.size(); ++i) {
        switch (types[i]) {
            case 'i': w.writeInt((int32_t)(i * 7919)); break;
            case 't': w.writeSmall(3); break;
            case 'b': w.writeBoolean(i % 2); break;
            case 's': w.writeString("玩家昵称-" + std::to_string(i)); break;
            case 'v': {
                char e = types[++i];
                if (e == 'i') {
                    XoVectorInt v;
                    for (int r = 0; r < rows; ++r) v.push(r * 31 + (int)i);
                    w.writeInts(v);
                } else if (e == 's') {
                    XoVectorString v;
                    for (int r = 0; r < rows; ++r) v.push("名字" + std::to_string(r));
                    w.writeStrings(v);
                } else {
                    XoVectorBool v;
                    for (int r = 0; r < rows; ++r) v.push(r % 3 == 0);
                    w.writeBooleans(v);
                }
                break;
            }
        }
    }
    return w.bytes();
}

void decodeAndDispatch(benchmark::State& state, const char* types, int rows, const char* handler,
                       XoRecordReader recordReader) {
    XoObjectRegistry::getInstance().registerObject("BenchSink", [] { return &BenchSink::getInstance(); });
    XoMessageDispatcher handlers;
    handlers.add(handler, types, 3, 1, false, recordReader);
    const std::string frame = xoEncodeFrame(3, 1, makeBody(types, rows));
    XoFrameReader reader;
    XoFrameView f;  // as the socket reads its frames
    std::string fatal;
    auto open = [] { return true; };
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        reader.feed(frame.data(), frame.size());
        reader.next(f);
        handlers.deliver(f, open, fatal);
    }
    auto t1 = std::chrono::steady_clock::now();
    double perMessage = std::chrono::duration<double, std::nano>(t1 - t0).count() / (double)state.iterations();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * (int64_t)frame.size());
    state.counters["frame_bytes"] = (double)frame.size();
    state.counters["x_memcpy"] = perMessage / (quizbench::memcpySeconds(frame.size()) * 1e9);
    if (BenchSink::getInstance().fields == 0 || !fatal.empty()) state.SkipWithError("the handler was not called");
}

void memcpyOf(benchmark::State& state, const char* types, int rows) {
    const std::string frame = xoEncodeFrame(3, 1, makeBody(types, rows));
    std::vector<char> to(frame.size());
    for (auto _ : state) {
        std::memcpy(to.data(), frame.data(), frame.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * (int64_t)frame.size());
}
}  // namespace

BENCHMARK_CAPTURE(decodeAndDispatch, pairing_result, TMessage::kTypes<Pairing>, 2, "BenchSink:onPairing",
                  &TMessage::deliverBody<Pairing>);
BENCHMARK_CAPTURE(decodeAndDispatch, pairing_result_fields_only, TMessage::kTypes<Pairing>, 2, "BenchSink:onMessage",
                  nullptr);
BENCHMARK_CAPTURE(memcpyOf, pairing_result, TMessage::kTypes<Pairing>, 2);
BENCHMARK_CAPTURE(decodeAndDispatch, list_200_rows, TMessage::kTypes<RankList>, 200, "BenchSink:onRankList",
                  &TMessage::deliverBody<RankList>);
BENCHMARK_CAPTURE(decodeAndDispatch, list_200_rows_fields_only, TMessage::kTypes<RankList>, 200, "BenchSink:onMessage",
                  nullptr);
BENCHMARK_CAPTURE(memcpyOf, list_200_rows, TMessage::kTypes<RankList>, 200);
