#pragma once
// What the client keeps in its small saved files: a boolean, a number, a text
// (bytes; the client's texts are UTF-8) or a table of such values. A table key
// is a number, a text or a boolean; the number 1 and the text "1" are two keys.
// A table may have a prototype table whose entries it inherits as defaults.
//
// Values are copied like plain values (tables share their entries until one
// copy changes), so a table can never hold itself. Host things (functions,
// objects) can be held in a value but never saved.
//
// The saved text form:
//   number   %.14g (0.8, 10, -3, 1e+15)
//   boolean  true / false
//   text     "..." with  \"  \\  \<line feed>  \r  \000  for the five bytes
//            double quote, backslash, line feed, carriage return and zero
//   table    {<lf>  then per entry  [key]=value,<lf>  then  }
// with no spaces, no indentation and no line feed after the outermost brace.
// The table's own entries come first, then its prototype's. The reader takes
// exactly this form (plus blanks between tokens) and nothing else.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class TSavedValue {
public:
    enum class Kind { None, Boolean, Number, Text, Table, Function, Object };

    // A table key: a number, a text or a boolean. A NaN number is no key.
    class Key {
    public:
        Key(bool b) : m_kind(Kind::Boolean), m_b(b) {}
        Key(const char* s) : m_kind(Kind::Text), m_s(s ? s : "") {}
        Key(std::string s) : m_kind(Kind::Text), m_s(std::move(s)) {}
        Key(std::string_view s) : m_kind(Kind::Text), m_s(s) {}
        template <class N>
        requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) Key(N n)
            : m_kind(Kind::Number), m_n(static_cast<double>(n)) {}

        Kind kind() const { return m_kind; }
        bool isNumber() const { return m_kind == Kind::Number; }
        bool isText() const { return m_kind == Kind::Text; }
        bool isBoolean() const { return m_kind == Kind::Boolean; }
        double number() const { return m_n; }
        const std::string& text() const { return m_s; }
        bool boolean() const { return m_b; }
        bool isValid() const { return m_kind != Kind::Number || m_n == m_n; }

        bool operator==(const Key& o) const;
        bool operator<(const Key& o) const;

    private:
        Kind m_kind;
        bool m_b = false;
        double m_n = 0;
        std::string m_s;
    };
    using Entry = std::pair<Key, TSavedValue>;

    TSavedValue() = default;  // no value
    TSavedValue(bool b) : m_kind(Kind::Boolean), m_b(b) {}
    TSavedValue(const char* s) : m_kind(Kind::Text), m_s(s ? s : "") {}
    TSavedValue(std::string s) : m_kind(Kind::Text), m_s(std::move(s)) {}
    TSavedValue(std::string_view s) : m_kind(Kind::Text), m_s(s) {}
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) TSavedValue(N n)
        : m_kind(Kind::Number), m_n(static_cast<double>(n)) {}

    static TSavedValue newTable();
    // Host things: they can be held, never saved.
    static TSavedValue hostFunction();
    static TSavedValue hostObject();

    Kind kind() const { return m_kind; }
    // The kind's name as the error texts give it: "nil", "boolean", "number",
    // "string", "table", "function", "userdata".
    static const char* kindName(Kind kind);
    const char* kindName() const { return kindName(m_kind); }
    bool isNone() const { return m_kind == Kind::None; }
    bool isBoolean() const { return m_kind == Kind::Boolean; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isTable() const { return m_kind == Kind::Table; }
    explicit operator bool() const { return !isNone(); }

    // Readings with a fallback for a value of another kind (none counts as off).
    bool isTrue() const { return m_kind == Kind::Boolean && m_b; }
    bool toBool(bool fallback = false) const { return m_kind == Kind::Boolean ? m_b : fallback; }
    double toNumber(double fallback = 0) const { return m_kind == Kind::Number ? m_n : fallback; }
    // Whole numbers, cut toward zero and held within the type's range.
    int toInt(int fallback = 0) const;
    long long toLong(long long fallback = 0) const;
    const std::string& toText() const;  // "" for a value that is no text
    std::string toText(const std::string& fallback) const { return isText() ? m_s : fallback; }

    // Tables. On a value that is no table, reads give nothing and writes do nothing.
    // The value of a key: the table's own entry, else its prototype's, else none.
    TSavedValue get(const Key& key) const;
    TSavedValue operator[](const Key& key) const { return get(key); }
    bool has(const Key& key) const { return !get(key).isNone(); }
    // Sets an own entry; no value removes it. False on a non-table or an invalid key.
    bool set(const Key& key, TSavedValue value);
    bool remove(const Key& key) { return set(key, TSavedValue()); }
    // The own entries (not the prototype's), in the order they were first set.
    const std::vector<Entry>& entries() const;
    size_t size() const { return entries().size(); }
    // A prototype table (a snapshot of it); no value clears it.
    bool setPrototype(const TSavedValue& prototype);
    TSavedValue prototype() const;

    // Same kind and contents (own entries in any order, and the prototypes).
    bool operator==(const TSavedValue& o) const;

    // The saved text of the value; nothing for no value and for a value that
    // holds something that cannot be saved (then *error says what, e.g.
    // "can not serialize a function type.").
    static std::optional<std::string> write(const TSavedValue& value, std::string* error = nullptr);
    // The value the text describes; no value for an empty text and for any
    // departure from the form (never a part of a table).
    static TSavedValue parse(std::string_view text);
    // Tables nested deeper than this are refused by the reader.
    static constexpr int kMaxDepth = 100;

private:
    struct Table;
    Table& mutableTable();

    Kind m_kind = Kind::None;
    bool m_b = false;
    double m_n = 0;
    std::string m_s;
    std::shared_ptr<Table> m_t;
};
