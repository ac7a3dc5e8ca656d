// Typing into an edit box: a paste of a megabyte into a box that takes the
// default 4000 characters, and a typed character into a full-length text. Each
// reports its time as a ratio to a memcpy of the megabyte.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Baselines.h"
#include "platform/ui/XoUIEditBox.h"

namespace {
const std::string& megabyte() {
    static const std::string text = [] {
        std::string t;
        while (t.size() < (1u << 20)) t += "中文 text, 一行\n";
        return t;
    }();
    return text;
}

void BM_PasteAMegabyte(benchmark::State& state) {
    const double copy = quizbench::memcpySeconds(megabyte().size());
    auto box = std::make_shared<XoUIEditBox>();
    for (auto _ : state) {
        box->setText("");
        benchmark::DoNotOptimize(box->insertText(megabyte()));
    }
    const double paste = quizbench::meanSeconds(50, [&] {
        box->setText("");
        box->insertText(megabyte());
    });
    state.counters["ratio_to_memcpy_of_the_megabyte"] = copy > 0 ? paste / copy : 0;
    state.counters["characters_kept"] = box->getWordCount();
}
BENCHMARK(BM_PasteAMegabyte);

void BM_TypeIntoAFullLengthText(benchmark::State& state) {
    const double copy = quizbench::memcpySeconds(megabyte().size());
    auto box = std::make_shared<XoUIEditBox>();
    box->setText(std::string(XoUIEditBox::kDefaultMaxLength - 1, 'x'));
    box->moveCursor(XoUIEditBox::Move::Home);
    for (auto _ : state) {
        box->insertText("字");
        box->deleteBackward();
    }
    const double one = quizbench::meanSeconds(2000, [&] {
        box->insertText("字");
        box->deleteBackward();
    });
    state.counters["ratio_to_memcpy_of_the_megabyte"] = copy > 0 ? one / copy : 0;
}
BENCHMARK(BM_TypeIntoAFullLengthText);
}  // namespace
