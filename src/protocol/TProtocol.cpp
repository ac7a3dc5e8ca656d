/*
 * Expands the rows of AllMessages.def several times, under different macros, into constexpr tables
 * of ids, shapes and reply layouts, and answers lookups by scanning them. The static_asserts check
 * the tables while compiling, and the lookups rely on what they prove, such as ids that are unique
 * in their group and layouts that differ in their types. The tables are constant, so the pointers
 * and spans handed out stay valid for the whole run. Lookups mostly report a miss by null or an
 * empty text; shapeFor also raises a fault.
 */
#include "protocol/TProtocol.h"

#include "platform/base/XoLog.h"

namespace {
constexpr TProtocol::MainEntry kMains[] = {
#define TPROTOCOL_MAIN_ENTRY(name, number) {#name, TProtocol::name},
    TPROTOCOL_MAIN_IDS(TPROTOCOL_MAIN_ENTRY)
#undef TPROTOCOL_MAIN_ENTRY
};

// Takes the QUIZ_ID rows as well, which have a number but no fields. Such an id therefore has a
// name for nameOf() but no entry in kShapes.
constexpr TProtocol::SubEntry kSubs[] = {
#define QUIZ_MESSAGE(group, name, number, direction, fields) {#group, #name, TProtocol::group, TProtocol::name},
#define QUIZ_ID(group, name, number) {#group, #name, TProtocol::group, TProtocol::name},
#include "protocol/AllMessages.def"
};

constexpr bool idsFitTheErrorMessage() {
    for (const auto& m : kMains)
        if (m.id < 0 || m.id > TProtocol::kMaxId) return false;
    for (const auto& s : kSubs)
        if (s.subId < 0 || s.subId > TProtocol::kMaxId) return false;
    return true;
}

constexpr bool mainIdsUnique() {
    for (size_t i = 0; i < std::size(kMains); ++i)
        for (size_t j = i + 1; j < std::size(kMains); ++j)
            if (kMains[i].id == kMains[j].id) return false;
    return true;
}

constexpr bool subIdsUniqueInTheirGroup() {
    // Starting j after i compares each pair once and never a row with itself.
    for (size_t i = 0; i < std::size(kSubs); ++i)
        for (size_t j = i + 1; j < std::size(kSubs); ++j)
            if (kSubs[i].mainId == kSubs[j].mainId && kSubs[i].subId == kSubs[j].subId) return false;
    return true;
}

// Each row's field names in order, space-separated, '*' after a sealed text's name.
namespace fieldNames {
// Neighbouring string literals join, so a row of F_INT(id) F_SEALED(word) becomes "id word* ". The
// space at the end of each piece is what keeps the names apart.
#define F_INT(n) #n " "
#define F_SMALL(n) #n " "
#define F_BOOL(n) #n " "
#define F_TEXT(n) #n " "
#define F_SEALED(n) #n "* "
#define F_INTS(n) #n " "
#define F_TEXTS(n) #n " "
#define F_BOOLS(n) #n " "
// The leading "" keeps this a valid initializer for a message without fields.
#define QUIZ_MESSAGE(group, name, number, direction, fields) constexpr char name[] = "" fields;
#define QUIZ_LAYOUT(group, name, record, fields) constexpr char record[] = "" fields;
#include "protocol/AllMessages.def"
}  // namespace fieldNames

// The same rows again, now with the field macros giving type letters: `"" fields` fills
// Shape::types, while the names come from the constant of the same row in fieldNames.
constexpr TProtocol::Shape kShapes[] = {
#include "protocol/FieldLetters.def"
#define QUIZ_MESSAGE(group, name, number, direction, fields) \
    {#group, #name, TProtocol::group, TProtocol::name, TDirection::direction, "" fields, fieldNames::name},
#include "protocol/AllMessages.def"
};

constexpr TProtocol::Shape kLayouts[] = {
#include "protocol/FieldLetters.def"
#define QUIZ_LAYOUT(group, name, record, fields) \
    {#group, #name, TProtocol::group, TProtocol::name, TDirection::ToClient, "" fields, fieldNames::record},
#include "protocol/AllMessages.def"
};

constexpr int countNames(const char* names) {
    int n = 0;
    bool inName = false;
    for (const char* c = names; *c; ++c) {
        // Counts the first character of each name, so "id word* " gives 2 and extra spaces do not
        // matter.
        if (*c != ' ' && !inName) ++n;
        inName = *c != ' ';
    }
    return n;
}

constexpr int countFields(const char* types) {
    int n = 0;
    for (const char* c = types; *c; ++c, ++n)
        if (*c == 'v' && c[1]) ++c;
    return n;
}

constexpr bool typesWellFormed(const char* t) {
    for (const char* c = t; *c; ++c) {
        if (*c == 'v') {
            ++c;
            // A 'v' at the very end finds the terminator here and fails, before the loop could
            // step past it.
            if (*c != 'i' && *c != 's' && *c != 'b') return false;
        } else if (*c != 'i' && *c != 's' && *c != 'b' && *c != 't') {
            return false;
        }
    }
    return true;
}

// A sealed mark only on a text field.
constexpr bool sealedOnTexts(const TProtocol::Shape& s) {
    const char* t = s.types;
    bool inName = false;
    for (const char* c = s.fields; *c; ++c) {
        if (*c == ' ') {
            if (inName) {
                // A space after a name moves t on to the next field's type, two letters for a
                // list. For "id word* " with "is", the space after id moves t to 's', so the mark
                // on word is accepted.
                t += (*t == 'v') ? 2 : 1;
                inName = false;
            }
            continue;
        }
        inName = true;
        if (*c == '*' && *t != 's') return false;
    }
    return true;
}

constexpr bool shapesWellFormed() {
    // The order of the tests matters: sealedOnTexts() steps through the types once per name, so it
    // stays inside the text only when the types are well formed and both counts agree.
    for (const auto& s : kShapes)
        if (!typesWellFormed(s.types) || countNames(s.fields) != countFields(s.types) || !sealedOnTexts(s))
            return false;
    for (size_t i = 0; i < std::size(kShapes); ++i)
        for (size_t j = i + 1; j < std::size(kShapes); ++j)
            if (kShapes[i].mainId == kShapes[j].mainId && kShapes[i].subId == kShapes[j].subId) return false;
    return true;
}

// Each layout is well formed, of a reply the table has, and differs from its shape and the other layouts.
constexpr bool sameText(const char* a, const char* b) {
    // Compares the characters, since == on two char pointers would compare addresses. The loop
    // also stops at the end of a, and the final test then tells equal texts from a mere prefix.
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}
constexpr bool layoutsWellFormed() {
    for (const auto& l : kLayouts) {
        if (!typesWellFormed(l.types) || countNames(l.fields) != countFields(l.types) || !sealedOnTexts(l))
            return false;
        bool reply = false;
        for (const auto& s : kShapes)
            if (s.mainId == l.mainId && s.subId == l.subId) {
                // A layout belongs to a message the server may send. Its types must differ from
                // the main shape's, because layoutOf() tells the two apart by types alone.
                if (s.direction == TDirection::ToServer || sameText(s.types, l.types)) return false;
                reply = true;
            }
        if (!reply) return false;
        for (const auto& o : kLayouts)
            if (&o != &l && o.mainId == l.mainId && o.subId == l.subId && sameText(o.types, l.types)) return false;
    }
    return true;
}

static_assert(shapesWellFormed(), "a shape's types, field names or sealed marks do not agree, or two shapes share ids");
static_assert(idsFitTheErrorMessage(), "every main and sub id must be 0..127");
static_assert(mainIdsUnique(), "two main ids share a number");
static_assert(subIdsUniqueInTheirGroup(), "two sub ids of one group share a number");
static_assert(layoutsWellFormed(), "a layout is malformed, of no reply in the table, or the same as another");
}  // namespace

std::span<const TProtocol::MainEntry> TProtocol::mains() { return kMains; }
std::span<const TProtocol::SubEntry> TProtocol::subs() { return kSubs; }

const TProtocol::MainEntry* TProtocol::findMain(std::string_view name) {
    for (const auto& m : kMains)
        if (name == m.name) return &m;
    return nullptr;
}

const TProtocol::SubEntry* TProtocol::findSub(std::string_view name) {
    // Sub names are also constants of TProtocol, so two rows cannot share one and the first match
    // is the only one.
    for (const auto& s : kSubs)
        if (name == s.name) return &s;
    return nullptr;
}

std::string TProtocol::nameOf(int mainId, int subId) {
    for (const auto& s : kSubs)
        if (s.mainId == mainId && s.subId == subId) return s.name;
    // An unknown pair still gets a readable text for fault lines: (10, 200) gives "10/200".
    return std::to_string(mainId) + "/" + std::to_string(subId);
}

namespace {
// The names of a shape's fields, marks kept.
std::vector<std::string> names(const TProtocol::Shape& s) {
    std::vector<std::string> out;
    std::string_view all = s.fields;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(' ', at);
        if (end == std::string_view::npos) end = all.size();
        // Skips the empty piece between two spaces. The space after the last name ends the loop,
        // so it adds no empty name.
        if (end > at) out.emplace_back(all.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

const char* directionText(TDirection d) {
    return d == TDirection::ToServer ? "the client" : d == TDirection::ToClient ? "the server" : "either end";
}
}  // namespace

int TProtocol::Shape::fieldCount() const { return xoFieldCount(types); }

std::string TProtocol::Shape::fieldName(int index) const {
    auto all = names(*this);
    // An index outside the fields gives an empty name instead of a fault, so callers must check
    // the range themselves if it matters.
    if (index < 0 || index >= (int)all.size()) return "";
    std::string n = all[(size_t)index];
    if (!n.empty() && n.back() == '*') n.pop_back();
    return n;
}

std::string TProtocol::Shape::fieldType(int index) const {
    auto all = XoShape::split(types);
    return index >= 0 && index < (int)all.size() ? all[(size_t)index] : "";
}

bool TProtocol::Shape::sealed(int index) const {
    auto all = names(*this);
    return index >= 0 && index < (int)all.size() && all[(size_t)index].ends_with('*');
}

std::vector<bool> TProtocol::Shape::sealedFields() const {
    std::vector<bool> out;
    // Reads the mark from the names, which run parallel to the types, so entry i belongs to field
    // i.
    for (const auto& n : names(*this)) out.push_back(n.ends_with('*'));
    return out;
}

std::span<const TProtocol::Shape> TProtocol::shapes() { return kShapes; }
std::span<const TProtocol::Shape> TProtocol::layouts() { return kLayouts; }

bool TProtocol::hasLayouts(int mainId, int subId) {
    for (const auto& l : kLayouts)
        if (l.mainId == mainId && l.subId == subId) return true;
    return false;
}

const TProtocol::Shape* TProtocol::layoutOf(int mainId, int subId, std::string_view types) {
    const Shape* s = shapeOf(mainId, subId);
    // The main shape is tried first, but the order cannot change the result: the compile-time
    // checks allow at most one match for a given type string.
    if (s && s->sentByServer() && types == s->types) return s;
    for (const auto& l : kLayouts)
        if (l.mainId == mainId && l.subId == subId && types == l.types) return &l;
    return nullptr;
}

const TProtocol::Shape* TProtocol::shapeOf(int mainId, int subId) {
    for (const auto& s : kShapes)
        if (s.mainId == mainId && s.subId == subId) return &s;
    return nullptr;
}

const TProtocol::Shape* TProtocol::findShape(std::string_view name) {
    for (const auto& s : kShapes)
        if (name == s.name) return &s;
    return nullptr;
}

const TProtocol::Shape* TProtocol::shapeFor(int mainId, int subId, TDirection sender) {
    const Shape* s = shapeOf(mainId, subId);
    // A message marked Both passes for either sender.
    const bool ok = s && (sender == TDirection::ToServer ? s->sentByClient() : s->sentByServer());
    // This is the lookup that complains. Code that only wants to know whether a shape exists
    // should use shapeOf(), which returns null quietly.
    if (!ok) XoShape::fault(nameOf(mainId, subId) + ": no shape of a message sent by " + directionText(sender));
    return ok ? s : nullptr;
}

bool TProtocol::fits(int mainId, int subId, TDirection sender, std::string_view types, std::string& why) {
    const Shape* s = shapeOf(mainId, subId);
    // The same direction test as in shapeFor(), but the reason goes to the caller through `why`
    // and no fault is raised. On success `why` is left as it was.
    if (!s || !(sender == TDirection::ToServer ? s->sentByClient() : s->sentByServer())) {
        why = nameOf(mainId, subId) + ": no shape of a message sent by " + directionText(sender);
        return false;
    }
    if (types == s->types) return true;
    // Layouts exist for replies only, so a request has to match its one shape exactly.
    if (sender == TDirection::ToClient && layoutOf(mainId, subId, types)) return true;
    why = std::string(s->name) + ": fields \"" + std::string(types) + "\", its shape is \"" + s->types + "\"";
    return false;
}

std::string TProtocol::replyTypes(XoMsgId mainId, XoMsgId subId) {
    if (!mainId.valid() || !subId.valid()) return "";
    const Shape* s = shapeOf(mainId.value(), subId.value());
    // The result is also empty for a reply that has no fields, so "" alone does not prove that the
    // message is unknown.
    return s && s->sentByServer() ? s->types : "";
}
