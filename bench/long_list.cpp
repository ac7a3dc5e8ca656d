// A screen given a list of 65,535 rows against the same screen given 20: the
// chat window's quick phrases, from the reply's bytes (decoded by the socket
// layer's decode, handled by the processor) to the frame that shows them. It
// reports the time and the heap memory of the long list as a ratio to the
// short one, both measured in the same run, and the rows each builds.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench/Baselines.h"
#include "core/TGlobal.h"
#include "platform/engine/XoDirector.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUITableContainer.h"
#include "social/TProtocolProcessorSceneChatSystem.h"
#include "social/TSceneChatSystem.h"
#include "testkit/ClientHarness.h"

namespace {
std::string phrases(int n) {
    XoVectorString words;
    for (int i = 0; i < n; ++i) words.push("快捷短语" + std::to_string(i));
    XoFieldWriter w;
    w.writeStrings(words);
    return w.bytes();
}

struct Screen {
    Screen() {
        TGlobal::getInstance().m_tPlayer.playerId = 1001;  // the window is a logged-in player's
        h.showLayout("SceneSample");
        TSceneChatSystem::getInstance().showChatWindow(TSceneChatSystem::World);
        h.frame();
        if (TSceneChatSystem::getInstance().m_Root)
            table = XoUIElement::castTo<XoUITableContainer>(
                TSceneChatSystem::getInstance().m_Root->getChildElement("SceneChatSystem_QuickNoteTab"));
    }
    // The reply handled and one frame shown.
    void take(const std::string& body) {
        XoMessageFields fields;
        xoDecodeFields(body, "vs", fields);
        TProtocolProcessorSceneChatSystem::getInstance().Parse_CHAT_GetShortcutListOk(fields);
        XoDirector::getInstance().runFrame(1.0 / 60);
    }
    ClientHarness h;
    XoUITableContainer* table = nullptr;
};

size_t heapInUse() { return mallinfo2().uordblks; }

// Heap held once the list is shown, beyond what the screen held before it.
size_t heapOf(Screen& s, const std::string& body) {
    s.take(phrases(0));
    const size_t before = heapInUse();
    s.take(body);
    const size_t after = heapInUse();
    return after > before ? after - before : 0;
}
}  // namespace

static void BM_LongListScreen(benchmark::State& state) {
    Screen s;
    if (!s.table) {
        state.SkipWithError("no quick-phrase table");
        return;
    }
    const std::string shortList = phrases(20), longList = phrases(65535);
    const double shortSeconds = quizbench::meanSeconds(50, [&] { s.take(shortList); });
    const long long shortRows = s.table->getCellsMade();
    const size_t shortHeap = heapOf(s, shortList);
    for (auto _ : state) s.take(longList);
    const double longSeconds = quizbench::meanSeconds(50, [&] { s.take(longList); });
    const long long longRows = s.table->getCellsMade();
    const size_t longHeap = heapOf(s, longList);
    state.counters["rows_built_20"] = (double)shortRows;
    state.counters["rows_built_65535"] = (double)longRows;
    state.counters["time_ratio"] = shortSeconds > 0 ? longSeconds / shortSeconds : 0;
    state.counters["heap_kib_20"] = shortHeap / 1024.0;
    state.counters["heap_kib_65535"] = longHeap / 1024.0;
    state.counters["heap_ratio"] = shortHeap > 0 ? (double)longHeap / (double)shortHeap : 0;
}
BENCHMARK(BM_LongListScreen)->Unit(benchmark::kMillisecond);
