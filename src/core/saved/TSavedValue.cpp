/*
 * Holds a saved value of one kind and turns it into text and back. Copying a table shares its
 * storage until mutableTable() clones it for a change, so a copy acts as a snapshot. write() walks
 * the value through writeValue, writeEntries and writeKey; parse() runs Reader, a recursive
 * descent over the same notation that gives the whole value or none. A table may have a prototype
 * for the keys it lacks, but the text knows only entries.
 */
#include "core/saved/TSavedValue.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

// Each key stands once in entries, which keeps the order of insertion, and once in index, with its
// position there. set() must keep the two in step. It never stores a none value: setting none
// removes the key.
struct TSavedValue::Table {
    std::vector<Entry> entries;
    std::map<Key, size_t> index;  // key -> position in entries
    std::shared_ptr<const Table> prototype;
};

// ---- keys ----

bool TSavedValue::Key::operator==(const Key& o) const {
    if (m_kind != o.m_kind) return false;
    switch (m_kind) {
        case Kind::Boolean: return m_b == o.m_b;
        case Kind::Number: return m_n == o.m_n;
        default: return m_s == o.m_s;
    }
}

// Orders by kind before value, so the number 1 and the text "1" are two keys, and fields of
// different kinds are never compared.
bool TSavedValue::Key::operator<(const Key& o) const {
    if (m_kind != o.m_kind) return m_kind < o.m_kind;
    switch (m_kind) {
        case Kind::Boolean: return m_b < o.m_b;
        case Kind::Number: return m_n < o.m_n;
        default: return m_s < o.m_s;
    }
}

// ---- values ----

TSavedValue TSavedValue::newTable() {
    TSavedValue v;
    v.m_kind = Kind::Table;
    v.m_t = std::make_shared<Table>();
    return v;
}

TSavedValue TSavedValue::hostFunction() {
    TSavedValue v;
    v.m_kind = Kind::Function;
    return v;
}

TSavedValue TSavedValue::hostObject() {
    TSavedValue v;
    v.m_kind = Kind::Object;
    return v;
}

const char* TSavedValue::kindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "nil";
        case Kind::Boolean: return "boolean";
        case Kind::Number: return "number";
        case Kind::Text: return "string";
        case Kind::Table: return "table";
        case Kind::Function: return "function";
        case Kind::Object: return "userdata";
    }
    return "unknown";
}

namespace {
// Cuts toward zero, then clamps: -2.7 gives -2, and 3e9 as an int gives 2147483647. NaN, the only
// number unequal to itself, gives the fallback.
template <class I>
I clampToInteger(double n, I fallback) {
    if (n != n) return fallback;
    double t = std::trunc(n);
    if (t <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    // The largest long long becomes 2^63 as a double, one more than the type holds, so equality
    // has to be caught here too: casting that value would be undefined.
    if (t >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(t);
}
const std::string kNoText;
const std::vector<TSavedValue::Entry> kNoEntries;
}  // namespace

int TSavedValue::toInt(int fallback) const {
    return m_kind == Kind::Number ? clampToInteger<int>(m_n, fallback) : fallback;
}

long long TSavedValue::toLong(long long fallback) const {
    return m_kind == Kind::Number ? clampToInteger<long long>(m_n, fallback) : fallback;
}

const std::string& TSavedValue::toText() const { return m_kind == Kind::Text ? m_s : kNoText; }

// A change has to go through here, or it would show in other copies and in tables that use this
// one as prototype. The clone is one level deep: nested tables stay shared until they are changed
// themselves.
TSavedValue::Table& TSavedValue::mutableTable() {
    // Copies share their entries until one of them changes.
    if (m_t.use_count() > 1) m_t = std::make_shared<Table>(*m_t);
    return *m_t;
}

TSavedValue TSavedValue::get(const Key& key) const {
    if (!isTable()) return {};
    // Own entries hide those of the prototype, and a nearer prototype hides those further off.
    for (const Table* t = m_t.get(); t; t = t->prototype.get()) {
        auto it = t->index.find(key);
        if (it != t->index.end()) return t->entries[it->second].second;
    }
    return {};
}

bool TSavedValue::set(const Key& key, TSavedValue value) {
    if (!isTable() || !key.isValid()) return false;
    // The value is a parameter of its own, so when a table is copied into itself its storage is
    // shared by now and gets cloned here: it ends up holding its former state, not a cycle.
    Table& t = mutableTable();
    auto it = t.index.find(key);
    // Only the own entry goes; a prototype's value for the key then shows through in get().
    if (value.isNone()) {
        if (it == t.index.end()) return true;
        size_t pos = it->second;
        t.index.erase(it);
        t.entries.erase(t.entries.begin() + static_cast<std::ptrdiff_t>(pos));
        // The entries behind the gap have moved up by one. With a, b and c at 0, 1 and 2, removing
        // b takes c from 2 to 1.
        for (auto& [k, p] : t.index)
            if (p > pos) --p;
        return true;
    }
    if (it != t.index.end()) {
        t.entries[it->second].second = std::move(value);
    } else {
        t.index.emplace(key, t.entries.size());
        t.entries.emplace_back(key, std::move(value));
    }
    return true;
}

// Gives the own entries only, without the prototype's. The reference must not be kept across a
// change of the table.
const std::vector<TSavedValue::Entry>& TSavedValue::entries() const { return isTable() ? m_t->entries : kNoEntries; }

bool TSavedValue::setPrototype(const TSavedValue& prototype) {
    if (!isTable() || !(prototype.isNone() || prototype.isTable())) return false;
    // The right side of an assignment is evaluated first and holds a copy of the pointer. A table
    // given as its own prototype is therefore shared when mutableTable() runs, gets cloned, and
    // points at its former state; otherwise get() would loop for ever on a missing key.
    mutableTable().prototype = prototype.isTable() ? prototype.m_t : nullptr;
    return true;
}

TSavedValue TSavedValue::prototype() const {
    if (!isTable() || !m_t->prototype) return {};
    TSavedValue v;
    v.m_kind = Kind::Table;
    // The snapshot is shared read-only; a change to this copy copies it first.
    v.m_t = std::const_pointer_cast<Table>(m_t->prototype);
    return v;
}

bool TSavedValue::operator==(const TSavedValue& o) const {
    if (m_kind != o.m_kind) return false;
    switch (m_kind) {
        case Kind::Boolean: return m_b == o.m_b;
        case Kind::Number: return m_n == o.m_n;
        case Kind::Text: return m_s == o.m_s;
        case Kind::Table: {
            if (m_t == o.m_t) return true;
            if (m_t->entries.size() != o.m_t->entries.size()) return false;
            // Order does not count: with equal sizes it is enough to find each key on the other
            // side, since keys are unique.
            for (const auto& [k, v] : m_t->entries) {
                auto it = o.m_t->index.find(k);
                if (it == o.m_t->index.end() || !(o.m_t->entries[it->second].second == v)) return false;
            }
            return prototype() == o.prototype();
        }
        default: return true;
    }
}

// ---- writer ----

namespace {
void writeNumber(std::string& out, double n) {
    // %.14g without the C locale's say in the decimal point.
    char buf[64];
    // Fourteen significant digits: 0.1 stays 0.1, while 1234567890123456 is written as
    // 1.2345678901235e+15 and read back as 1234567890123500. The buffer is far longer than such a
    // number can get, so r.ec needs no test.
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 14);
    out.append(buf, r.ptr);
}

void writeText(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // Written as a backslash and a real line break, since text() refuses a bare one.
            case '\n': out += "\\\n"; break;
            case '\r': out += "\\r"; break;
            // Three digits, so that a digit following in the text is not read as part of the
            // escape.
            case '\0': out += "\\000"; break;
            default: out += c;
        }
    }
    out += '"';
}

bool writeKey(std::string& out, const TSavedValue::Key& k, std::string& error) {
    if (k.isNumber()) {
        // The reader takes no such number: a key of it would make the whole file unreadable.
        if (!std::isfinite(k.number())) {
            error = "can not serialize a non-finite number.";
            return false;
        }
        writeNumber(out, k.number());
    } else if (k.isText())
        writeText(out, k.text());
    else
        out += k.boolean() ? "true" : "false";
    return true;
}

bool writeValue(std::string& out, const TSavedValue& v, std::string& error);

// The number 1 under the key "a" becomes ["a"]=1, with a comma even after the last entry, because
// table() asks for one.
bool writeEntries(std::string& out, const TSavedValue& t, std::string& error) {
    for (const auto& [k, v] : t.entries()) {
        out += '[';
        if (!writeKey(out, k, error)) return false;
        out += "]=";
        if (!writeValue(out, v, error)) return false;
        out += ",\n";
    }
    // The prototype's entries go into the same braces, and so on down the chain; a table read back
    // has them as its own.
    TSavedValue proto = t.prototype();
    return proto.isNone() || writeEntries(out, proto, error);
}

bool writeValue(std::string& out, const TSavedValue& v, std::string& error) {
    switch (v.kind()) {
        case TSavedValue::Kind::Boolean: out += v.isTrue() ? "true" : "false"; return true;
        case TSavedValue::Kind::Number:
            if (!std::isfinite(v.toNumber())) {
                error = "can not serialize a non-finite number.";
                return false;
            }
            writeNumber(out, v.toNumber());
            return true;
        case TSavedValue::Kind::Text: writeText(out, v.toText()); return true;
        case TSavedValue::Kind::Table:
            out += "{\n";
            if (!writeEntries(out, v, error)) return false;
            out += '}';
            return true;
        default: error = std::string("can not serialize a ") + v.kindName() + " type."; return false;
    }
}
}  // namespace

std::optional<std::string> TSavedValue::write(const TSavedValue& value, std::string* error) {
    // None gives no text and leaves error untouched, unlike a value that cannot be written.
    if (value.isNone()) return std::nullopt;
    std::string out, why;
    if (!writeValue(out, value, why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return out;
}

// ---- reader ----

namespace {
// m_pos only moves forward: the next character decides what is read, and a false from a value
// method ends the whole parse, so nothing has to be put back.
class Reader {
public:
    explicit Reader(std::string_view s) : m_s(s) {}

    bool document(TSavedValue& out) {
        skipBlanks();
        if (!value(out, 0)) return false;
        skipBlanks();
        // Anything left over makes the document bad, as in "truex", where acceptWord takes only
        // the first four characters.
        return m_pos == m_s.size();
    }

private:
    bool atEnd() const { return m_pos >= m_s.size(); }
    // A real NUL in the text looks like the end here, which is why accept() and the loops ask
    // atEnd() instead.
    char peek() const { return atEnd() ? '\0' : m_s[m_pos]; }
    bool accept(char c) {
        if (atEnd() || m_s[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    bool acceptWord(std::string_view w) {
        if (m_s.substr(m_pos, w.size()) != w) return false;
        m_pos += w.size();
        return true;
    }
    void skipBlanks() {
        while (!atEnd() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' || m_s[m_pos] == '\r' || m_s[m_pos] == '\n'))
            ++m_pos;
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    size_t digits() {
        size_t n = 0;
        while (!atEnd() && isDigit(m_s[m_pos])) ++m_pos, ++n;
        return n;
    }

    bool value(TSavedValue& out, int depth) {
        if (peek() == '{') return table(out, depth + 1);
        return scalar(out);
    }

    // A text, a number, true or false: what may stand as a key.
    bool scalar(TSavedValue& out) {
        char c = peek();
        if (c == '"') {
            std::string s;
            if (!text(s)) return false;
            out = TSavedValue(std::move(s));
            return true;
        }
        if (c == '-' || c == '.' || isDigit(c)) {
            double n;
            if (!number(n)) return false;
            out = TSavedValue(n);
            return true;
        }
        if (acceptWord("true"))
            out = TSavedValue(true);
        else if (acceptWord("false"))
            out = TSavedValue(false);
        else
            return false;
        return true;
    }

    // Going through scalar() rules out a table as a key.
    bool key(std::optional<TSavedValue::Key>& out) {
        TSavedValue v;
        if (!scalar(v)) return false;
        if (v.isText())
            out.emplace(v.toText());
        else if (v.isNumber())
            out.emplace(v.toNumber());
        else
            out.emplace(v.isTrue());
        return true;
    }

    bool table(TSavedValue& out, int depth) {
        // The outermost table counts as 1. The limit bounds the recursion, and with it the stack,
        // however deep the text nests.
        if (depth > TSavedValue::kMaxDepth) return false;
        ++m_pos;  // '{'
        TSavedValue t = TSavedValue::newTable();
        for (;;) {
            skipBlanks();
            if (accept('}')) break;
            if (!accept('[')) return false;
            skipBlanks();
            std::optional<TSavedValue::Key> k;
            if (!key(k)) return false;
            skipBlanks();
            if (!accept(']')) return false;
            skipBlanks();
            if (!accept('=')) return false;
            skipBlanks();
            TSavedValue v;
            if (!value(v, depth)) return false;
            skipBlanks();
            if (!accept(',')) return false;
            t.set(*k, std::move(v));  // a later entry of the same key wins
        }
        out = std::move(t);
        return true;
    }

    // -? (digits (. digits)? | . digits) ([eE] [+-]? digits)?
    bool number(double& out) {
        // The shape is checked by hand because from_chars alone would also take "-inf". ".5" and
        // "1e5" pass; "1." and "1e" do not.
        size_t start = m_pos;
        accept('-');
        if (digits() > 0) {
            if (accept('.') && digits() == 0) return false;
        } else {
            if (!accept('.') || digits() == 0) return false;
        }
        if (accept('e') || accept('E')) {
            if (!accept('+')) accept('-');
            if (digits() == 0) return false;
        }
        const char* first = m_s.data() + start;
        const char* last = m_s.data() + m_pos;
        auto r = std::from_chars(first, last, out, std::chars_format::general);
        // 1e400 has the right shape but is out of range, so it is refused, not clamped.
        return r.ec == std::errc() && r.ptr == last && std::isfinite(out);
    }

    bool text(std::string& out) {
        ++m_pos;  // '"'
        for (;;) {
            if (atEnd()) return false;
            char c = m_s[m_pos++];
            if (c == '"') return true;
            if (c == '\n' || c == '\r') return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return false;
            c = m_s[m_pos++];
            switch (c) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '\n': out += '\n'; break;
                case 'r': out += '\r'; break;
                default: {
                    if (!isDigit(c)) return false;
                    // Takes at most three digits: \65 and \065 both give A, and in \0651 the 1 is
                    // a character of its own. \256 is refused, being more than a byte holds.
                    int byte = c - '0';
                    for (int i = 0; i < 2 && !atEnd() && isDigit(m_s[m_pos]); ++i)
                        byte = byte * 10 + (m_s[m_pos++] - '0');
                    if (byte > 255) return false;
                    out += static_cast<char>(byte);
                }
            }
        }
    }

    std::string_view m_s;
    size_t m_pos = 0;
};
}  // namespace

TSavedValue TSavedValue::parse(std::string_view text) {
    TSavedValue out;
    // Half-read content is never handed out. No notation stands for none, so a none result means
    // the text was bad.
    if (!Reader(text).document(out)) return {};
    return out;
}
