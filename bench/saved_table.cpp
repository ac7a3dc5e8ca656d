// Saved-table write and read of a full private-chat record (50 lines with
// their times and sides), as text alone and through the file, each against a
// memcpy of the same bytes measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/TToolFunction.h"
#include "core/saved/TSavedFileWriter.h"
#include "core/saved/TSavedValue.h"
#include "testkit/ClientHarness.h"

namespace {
TSavedValue privateChatRecord() {
    TSavedValue content = TSavedValue::newTable(), isLeft = TSavedValue::newTable(), timeStr = TSavedValue::newTable();
    for (int i = 0; i < 50; ++i) {
        content.set(i, "第" + std::to_string(i) + "句：今天的题目真难，\"再来一局\"吗？ ok\n");
        isLeft.set(i, i % 2 == 0);
        timeStr.set(i, (i < 10 ? "0" : "") + std::to_string(i % 24) + ":" + std::to_string(10 + i % 50));
    }
    TSavedValue r = TSavedValue::newTable();
    r.set("name", "答题高手");
    r.set("headIcon", "headIcon/headIcon12.png");
    r.set("sex", 1);
    r.set("vip", true);
    r.set("count", 50);
    r.set("startPos", 0);
    r.set("maxLen", 50);
    r.set("content", content);
    r.set("isLeft", isLeft);
    r.set("timeStr", timeStr);
    return r;
}

// A fresh client with the private-chat folder of server 7, player 1001.
struct ChatFolder {
    ChatFolder() {
        TToolFunction::createDirectory("7");
        TToolFunction::createDirectory("7/1001");
    }
    ClientHarness h{ClientHarness::Options{.loadLayouts = false}};
    const char* file = "7/1001/1002.db";
};

template <class Fn>
void measure(benchmark::State& state, size_t bytes, Fn fn) {
    double base = quizbench::memcpySeconds(bytes);
    auto t0 = std::chrono::steady_clock::now();
    long long n = 0;
    for (auto _ : state) {
        fn();
        ++n;
    }
    double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / (n ? n : 1);
    state.counters["bytes"] = (double)bytes;
    state.counters["ratio_to_memcpy"] = base > 0 ? each / base : 0;
    state.SetBytesProcessed(n * (long long)bytes);
}
}  // namespace

static void BM_SavedTableSerialize(benchmark::State& state) {
    TSavedValue r = privateChatRecord();
    size_t bytes = TSavedValue::write(r)->size();
    measure(state, bytes, [&] { benchmark::DoNotOptimize(TSavedValue::write(r)); });
}
BENCHMARK(BM_SavedTableSerialize);

static void BM_SavedTableParse(benchmark::State& state) {
    std::string text = *TSavedValue::write(privateChatRecord());
    measure(state, text.size(), [&] { benchmark::DoNotOptimize(TSavedValue::parse(text)); });
}
BENCHMARK(BM_SavedTableParse);

static void BM_SavedTableWriteFile(benchmark::State& state) {
    ChatFolder folder;
    TSavedValue r = privateChatRecord();
    size_t bytes = TSavedValue::write(r)->size();
    measure(state, bytes, [&] {
        // A second apart, so that each write goes to the disk rather than waiting behind.
        folder.h.clock().advance(TSavedFileWriter::kIntervalSeconds);
        if (!TToolFunction::writeTableToFile(r, folder.file)) state.SkipWithError("write failed");
    });
}
BENCHMARK(BM_SavedTableWriteFile);

// A stream of changes of one record within a second: all but the first wait
// as one write of the last state.
static void BM_SavedTableWriteStream(benchmark::State& state) {
    ChatFolder folder;
    TSavedValue r = privateChatRecord();
    size_t bytes = TSavedValue::write(r)->size();
    const long long writes = TSavedFileWriter::getInstance().getWriteCount();
    long long changes = 0;
    measure(state, bytes, [&] {
        ++changes;
        if (!TToolFunction::writeTableToFile(r, folder.file)) state.SkipWithError("write failed");
    });
    state.counters["disk_writes_per_change"] =
        changes ? (double)(TSavedFileWriter::getInstance().getWriteCount() - writes) / (double)changes : 0;
}
BENCHMARK(BM_SavedTableWriteStream);

static void BM_SavedTableReadFile(benchmark::State& state) {
    ChatFolder folder;
    TSavedValue r = privateChatRecord();
    TToolFunction::writeTableToFile(r, folder.file);
    size_t bytes = TSavedValue::write(r)->size();
    measure(state, bytes, [&] {
        if (TToolFunction::readFileToTable(folder.file).size() != r.size()) state.SkipWithError("read failed");
    });
}
BENCHMARK(BM_SavedTableReadFile);
