/*
 * Reads decoded message fields by index and type. Each field is a variant whose alternative number
 * stands for its field type, so the name table, the getters' template numbers and the order of
 * XoMessageFields::Value must change together. Getters go through valueOr and at, which log a
 * misread and fall back to a default.
 */
#include "platform/socket/XoMessageFields.h"

#include "platform/base/XoLog.h"

namespace xosocket_detail {
void logBadListIndex(int index, int size) { xoerror("list index %d out of range (size %d)", index, size); }
}  // namespace xosocket_detail

namespace {
const char* const kTypeNames[] = {"i", "t", "s", "b", "vi", "vs", "vb"};
}

std::string XoMessageFields::types() const {
    std::string t;
    for (auto& v : m_values) t += kTypeNames[v.index()];
    return t;
}

// Asks without logging, unlike the getters, so it can be used to probe a field first.
std::string XoMessageFields::typeAt(int index) const {
    if (index < 0 || index >= size()) return "";
    return kTypeNames[m_values[(size_t)index].index()];
}

template <size_t I>
const std::variant_alternative_t<I, XoMessageFields::Value>* XoMessageFields::at(int index, const char* wanted) const {
    if (index < 0 || index >= size()) {
        xoerror("message %d/%d: no field %d (it has %d), read as %s", m_mainId, m_subId, index, size(), wanted);
        return nullptr;
    }
    const auto* p = std::get_if<I>(&m_values[(size_t)index]);
    if (!p)
        xoerror("message %d/%d: field %d is \"%s\", read as \"%s\"", m_mainId, m_subId, index,
                kTypeNames[m_values[(size_t)index].index()], wanted);
    return p;
}

template <size_t I>
const std::variant_alternative_t<I, XoMessageFields::Value>& XoMessageFields::valueOr(int index,
                                                                                      const char* wanted) const {
    // Static, because a reference to it is returned; all misreads of one type share it.
    static const std::variant_alternative_t<I, Value> kDefault{};
    auto* p = at<I>(index, wanted);
    return p ? *p : kDefault;
}

int XoMessageFields::getInt(int index) const {
    // Tries the one-byte alternative first, so that a "t" field is widened without an error line.
    // Anything else, a bad index included, goes on to the "i" path, which does the logging.
    if (index >= 0 && index < size()) {
        if (auto* p = std::get_if<1>(&m_values[(size_t)index])) return *p;  // a small integer
    }
    return valueOr<0>(index, "i");
}
const std::string& XoMessageFields::getString(int index) const { return valueOr<2>(index, "s"); }
bool XoMessageFields::getBool(int index) const { return valueOr<3>(index, "b"); }
const XoVectorInt& XoMessageFields::getIntList(int index) const { return valueOr<4>(index, "vi"); }
const XoVectorString& XoMessageFields::getStringList(int index) const { return valueOr<5>(index, "vs"); }
const XoVectorBool& XoMessageFields::getBoolList(int index) const { return valueOr<6>(index, "vb"); }
