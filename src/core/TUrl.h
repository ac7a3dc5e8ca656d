#pragma once
// Query texts of URLs: key=value&key=value, escaped as
// application/x-www-form-urlencoded. The shared codec (getInstance) remembers
// its last input and result in each direction; a codec made with its
// constructor has a memory of its own.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/XoSingleton.h"

class TUrl : public XoSingleton<TUrl> {
public:
    // A value of a table to encode: a text or a number.
    using Value = std::variant<std::string, long long, double>;
    using Table = std::vector<std::pair<std::string, Value>>;

    TUrl() = default;

    // The encoded query of the pairs found in the text (the same text twice
    // gives the remembered result).
    std::string encode(std::string_view text);
    // Every entry of the table as an escaped pair, joined with "&", in the
    // table's order. The text memory is neither used nor changed.
    std::string encode(const Table& table);
    // The decoded query text, or none when the text holds no pair. With no
    // text, the last decoded text (none before the first).
    std::optional<std::string> decode(std::optional<std::string_view> text);
    // The pairs of the text (values decoded), or none when it holds none. With
    // no text, the pairs of the last decode, or none.
    std::optional<std::map<std::string, std::string>> parse(std::optional<std::string_view> text = std::nullopt);
    // The decoded value of a key from the last decode, or none.
    std::optional<std::string> get(const std::string& key) const;

    // One key or value escaped, byte by byte.
    static std::string escape(std::string_view text);
    // '+' becomes a space, then %XX (either case) the byte; a lone '%' stays.
    static std::string unescape(std::string_view text);
    // The key=value pairs of a query text, in order; pairs with an empty key
    // or value, and keys without "=", are left out.
    static std::vector<std::pair<std::string_view, std::string_view>> findPairs(std::string_view text);

    // The memory.
    std::map<std::string, std::string> parsed;
    int len = 0;
    std::optional<std::string> old, de, enold, en;

private:
    // The pairs that belong to `old`, so that a decode answered from the
    // memory also gives its own pairs back.
    std::map<std::string, std::string> m_oldParsed;
    int m_oldLen = 0;
};
