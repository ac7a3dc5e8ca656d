#pragma once
// A fuzz target is an ordinary function so that the test suite can replay its
// corpus; built with QUIZ_FUZZ_MAIN it also becomes libFuzzer's entry point.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace quizfuzz {
using Target = int (*)(const uint8_t*, size_t);
inline std::map<std::string, Target>& targets() {
    static std::map<std::string, Target> t;
    return t;
}
struct Registrar {
    Registrar(const char* name, Target fn) { targets()[name] = fn; }
};
}  // namespace quizfuzz

#ifdef QUIZ_FUZZ_MAIN
#define QUIZ_FUZZ_ENTRY(name) \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return quizFuzz_##name(data, size); }
#else
#define QUIZ_FUZZ_ENTRY(name) static quizfuzz::Registrar quizFuzzReg_##name(#name, &quizFuzz_##name);
#endif

// Usage: QUIZ_FUZZ_TARGET(element_xml) { ...; return 0; }  (corpus in fuzz/corpus/element_xml/)
#define QUIZ_FUZZ_TARGET(name)                             \
    int quizFuzz_##name(const uint8_t* data, size_t size); \
    QUIZ_FUZZ_ENTRY(name)                                  \
    int quizFuzz_##name(const uint8_t* data, size_t size)
