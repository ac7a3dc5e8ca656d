/*
 * Converts server records between the directory's JSON, TIpdServer, the chosen record TIpdData and
 * its saved table. Each conversion expands QUIZ_IPD_FIELDS with a local macro and pastes the
 * field's kind into a function name, so kind Port uses fromJsonPort and savedPort; a new kind
 * needs both functions and a TIpd type. The two inputs differ in strictness: a wrong value in the
 * JSON drops the whole record, while in a saved table it only empties that field.
 */
#include "net/TIpdData.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/TConfig.h"
#include "core/TToolFunction.h"
#include "platform/base/XoLog.h"

using json = nlohmann::json;

namespace {
// ---- directory JSON: false for a value of the wrong kind ----

bool jsonInt(const json& v, long long lo, long long hi, int& out) {
    // Unsigned values come first, because is_number_integer is true for them as well and reading a
    // very large one as long long would change its value. hi must not be negative, since it is
    // cast to unsigned here.
    if (v.is_number_unsigned()) {
        auto n = v.get<unsigned long long>();
        if (n > (unsigned long long)hi) return false;
        out = (int)n;
        // out is already written when the value is below lo, so callers may read it only after
        // true.
        return (long long)n >= lo;
    }
    // A number written with a fraction is refused even when it is whole, such as 80.0.
    if (!v.is_number_integer()) return false;
    auto n = v.get<long long>();
    if (n < lo || n > hi) return false;
    out = (int)n;
    return true;
}

std::optional<int> portFromText(const std::string& s) {
    int port = 0;
    // Five characters are enough for 65535, and the limit counts leading zeros: "00080" gives 80,
    // "000080" gives none.
    if (s.empty() || s.size() > 5) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), port);
    // from_chars stops at the first character that is no digit, so the end must be reached: "80a"
    // is refused instead of read as 80.
    if (ec != std::errc() || end != s.data() + s.size() || s[0] == '-' || s[0] == '+') return std::nullopt;
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

bool fromJsonInt(const json& v, TIpdInt& out) {
    int n = 0;
    if (!jsonInt(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) return false;
    out = n;
    return true;
}
bool fromJsonText(const json& v, TIpdText& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool fromJsonPort(const json& v, TIpdPort& out) {
    int n = 0;
    if (v.is_string()) {
        // An unusable text empties out and gives false, so a record is left out rather than kept
        // without its port.
        out = portFromText(v.get<std::string>());
        return out.has_value();
    }
    if (!jsonInt(v, 1, 65535, n)) return false;
    out = n;
    return true;
}
// The number 12 becomes "12", so both forms of a code compare equal later. Signed and unsigned
// values are read separately to keep the full range of each.
bool fromJsonCode(const json& v, TIpdCode& out) {
    if (v.is_string())
        out = v.get<std::string>();
    else if (v.is_number_unsigned())
        out = std::to_string(v.get<unsigned long long>());
    else if (v.is_number_integer())
        out = std::to_string(v.get<long long>());
    else
        return false;
    return true;
}

// ---- saved table: none for a value of the wrong kind ----

std::optional<long long> wholeNumber(const TSavedValue& v, double lo, double hi) {
    if (!v.isNumber()) return std::nullopt;
    double d = v.toNumber();
    // Written as a negation so that NaN, which fails every comparison, is refused too. The range
    // is checked before the cast, as casting a double that does not fit is undefined. 2.5 is
    // refused because trunc gives 2.
    if (!(d >= lo && d <= hi) || std::trunc(d) != d) return std::nullopt;
    return (long long)d;
}

TIpdInt savedInt(const TSavedValue& v) {
    auto n = wholeNumber(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return n ? TIpdInt((int)*n) : std::nullopt;
}
TIpdText savedText(const TSavedValue& v) { return v.isText() ? TIpdText(v.toText()) : std::nullopt; }
TIpdPort savedPort(const TSavedValue& v) {
    if (v.isText()) return portFromText(v.toText());
    auto n = wholeNumber(v, 1, 65535);
    return n ? TIpdPort((int)*n) : std::nullopt;
}
TIpdCode savedCode(const TSavedValue& v) {
    if (v.isText()) return v.toText();
    // The bounds are 2 to the power of 53, up to which a double holds every whole number exactly.
    auto n = wholeNumber(v, -9007199254740992.0, 9007199254740992.0);
    return n ? TIpdCode(std::to_string(*n)) : std::nullopt;
}

// The saved value of a field that has one.
template <class T>
TSavedValue toSaved(const std::optional<T>& v) {
    // The field must have a value; toTable checks this before the call.
    return TSavedValue(*v);
}

// One directory record from a JSON object; false when it must be left out.
bool decodeRecord(const json& obj, TIpdServer& out) {
    if (!obj.is_object()) return false;
// A null counts as missing. Missing is accepted for an optional field, but a value of the wrong
// kind rejects the record even there.
#define QUIZ_IPD_FROM_JSON(kind, name, required)                     \
    {                                                                \
        auto it = obj.find(#name);                                   \
        bool present = it != obj.end() && !it->is_null();            \
        if (!present && required) return false;                      \
        if (present && !fromJson##kind(*it, out.name)) return false; \
    }
    QUIZ_IPD_FIELDS(QUIZ_IPD_FROM_JSON)
#undef QUIZ_IPD_FROM_JSON
    return true;
}
}  // namespace

std::optional<std::vector<TIpdServer>> TIpdServer::decodeList(std::string_view body, int* skipped) {
    if (skipped) *skipped = 0;
    // With exceptions off, a syntax error gives a discarded value, which the next line turns into
    // none.
    json doc = json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<TIpdServer> list;
    list.reserve(doc.size());
    for (const json& item : doc) {
        // A new record for each item, so fields decoded before a rejection cannot reach the next
        // one.
        TIpdServer record;
        if (decodeRecord(item, record))
            list.push_back(std::move(record));
        else if (skipped)
            ++*skipped;
    }
    return list;
}

void TIpdData::assign(const TIpdServer& record) {
// Empty fields are copied too, so nothing of the former server remains.
#define QUIZ_IPD_ASSIGN(kind, name, required) m_##name = record.name;
    QUIZ_IPD_FIELDS(QUIZ_IPD_ASSIGN)
#undef QUIZ_IPD_ASSIGN
}

void TIpdData::assign(const TSavedValue& table){
// The plain key is tried only when the "m_" key has no value; an "m_port" of the wrong kind
// empties the field even if "port" is good.
#define QUIZ_IPD_FROM_TABLE(kind, name, required) \
    {                                             \
        TSavedValue v = table.get("m_" #name);    \
        if (v.isNone()) v = table.get(#name);     \
        m_##name = saved##kind(v);                \
    }
    QUIZ_IPD_FIELDS(QUIZ_IPD_FROM_TABLE)
#undef QUIZ_IPD_FROM_TABLE
}

TIpdServer TIpdData::toServer() const {
    TIpdServer s;
#define QUIZ_IPD_TO_SERVER(kind, name, required) s.name = m_##name;
    QUIZ_IPD_FIELDS(QUIZ_IPD_TO_SERVER)
#undef QUIZ_IPD_TO_SERVER
    return s;
}

TSavedValue TIpdData::toTable() const {
    TSavedValue t = TSavedValue::newTable();
// An empty field writes no key, and assign makes a field without a key empty again, so the saved
// form restores the same record.
#define QUIZ_IPD_TO_TABLE(kind, name, required) \
    if (m_##name) t.set("m_" #name, toSaved(m_##name));
    QUIZ_IPD_FIELDS(QUIZ_IPD_TO_TABLE)
#undef QUIZ_IPD_TO_TABLE
    return t;
}

bool TIpdData::save() const {
    bool ok = TToolFunction::writeTableToFile(toTable(), TConfig::getInstance().m_sSaveFileIpdSet);
    if (!ok) xologx("the server record cannot be saved");
    return ok;
}
