/*
 * Expands the text list into a hash table on the first lookup, which find searches by key and get
 * wraps for callers that need a string.
 */
#include "core/TClientText.h"

#include <unordered_map>

const char* TClientText::find(std::string_view key) {
    // Built once, on the first call. The views stay valid because #key makes each key a string
    // literal, which lives as long as the program.
    static const std::unordered_map<std::string_view, const char*> table = {
#define QUIZ_CLIENT_TEXT_ENTRY(key, text) {#key, text},
        QUIZ_CLIENT_TEXTS(QUIZ_CLIENT_TEXT_ENTRY)
#undef QUIZ_CLIENT_TEXT_ENTRY
    };
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
}

std::string TClientText::get(std::string_view key) {
    const char* t = find(key);
    // The null test must stay: building a std::string from a null pointer is undefined behaviour.
    return t ? t : "";
}
