#pragma once
// Values of a game-server message: the list types handed to handlers and
// written by KProtocolSender, and the decoded fields of one message in order.
// Every accessor is bounds- and type-checked: a wrong index or type writes an
// error line and gives the type's default, never a crash.
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace xosocket_detail {
void logBadListIndex(int index, int size);
}

// A list of one field type: `create` (), `push` (value), `size` (), `get` (index from 0).
template <class T>
class XoVector {
public:
    using Get = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

    static XoVector create() { return XoVector(); }
    XoVector() = default;
    XoVector(std::initializer_list<T> values) : m_values(values) {}
    explicit XoVector(std::vector<T> values) : m_values(std::move(values)) {}

    void push(T value) { m_values.push_back(std::move(value)); }
    int size() const { return (int)m_values.size(); }
    bool empty() const { return m_values.empty(); }
    // Out of range: logged, the type's default.
    Get get(int index) const {
        if (index < 0 || index >= size()) {
            xosocket_detail::logBadListIndex(index, size());
            static const T kDefault{};
            return kDefault;
        }
        return m_values[(size_t)index];
    }
    const std::vector<T>& values() const { return m_values; }
    // The entries themselves, for a reader that fills a list in place (keeping its room).
    std::vector<T>& storage() { return m_values; }
    // Entry i, unchecked: i below size().
    typename std::vector<T>::const_reference operator[](size_t i) const { return m_values[i]; }
    typename std::vector<T>::reference operator[](size_t i) { return m_values[i]; }
    void reserve(size_t n) { m_values.reserve(n); }
    // Cut, or padded with the type's default, to n entries.
    void resize(size_t n) { m_values.resize(n); }
    // Entry i taken out, when there is one.
    void erase(size_t i) {
        if (i < m_values.size()) m_values.erase(m_values.begin() + (std::ptrdiff_t)i);
    }
    bool operator==(const XoVector&) const = default;

private:
    std::vector<T> m_values;
};

using XoVectorInt = XoVector<int32_t>;
using XoVectorString = XoVector<std::string>;
using XoVectorBool = XoVector<bool>;

// The decoded fields of one message, in the order of a field-type string.
struct XoMessageFields {
public:
    using Value = std::variant<int32_t, int8_t, std::string, bool, XoVectorInt, XoVectorString, XoVectorBool>;

    XoMessageFields() = default;
    XoMessageFields(int mainId, int subId) : m_mainId(mainId), m_subId(subId) {}

    int getMainId() const { return m_mainId; }
    int getSubId() const { return m_subId; }
    void setIds(int mainId, int subId) {
        m_mainId = mainId;
        m_subId = subId;
    }

    int size() const { return (int)m_values.size(); }
    bool empty() const { return m_values.empty(); }
    // The field-type string of the fields held ("isvi"...).
    std::string types() const;
    // The type letters of one field ("i", "s", "b", "t", "vi", "vs", "vb"), "" out of range.
    std::string typeAt(int index) const;

    // "i" and "t" fields.
    int getInt(int index) const;
    const std::string& getString(int index) const;
    bool getBool(int index) const;
    const XoVectorInt& getIntList(int index) const;
    const XoVectorString& getStringList(int index) const;
    const XoVectorBool& getBoolList(int index) const;

    void addInt(int32_t v) { m_values.emplace_back(std::in_place_index<0>, v); }
    void addSmall(int8_t v) { m_values.emplace_back(std::in_place_index<1>, v); }
    void addString(std::string v) { m_values.emplace_back(std::in_place_index<2>, std::move(v)); }
    void addBool(bool v) { m_values.emplace_back(std::in_place_index<3>, v); }
    void addIntList(XoVectorInt v) { m_values.emplace_back(std::in_place_index<4>, std::move(v)); }
    void addStringList(XoVectorString v) { m_values.emplace_back(std::in_place_index<5>, std::move(v)); }
    void addBoolList(XoVectorBool v) { m_values.emplace_back(std::in_place_index<6>, std::move(v)); }

    const std::vector<Value>& values() const { return m_values; }
    void clear() { m_values.clear(); }
    void reserve(size_t n) { m_values.reserve(n); }
    bool operator==(const XoMessageFields& o) const { return m_values == o.m_values; }

private:
    template <size_t I>
    const std::variant_alternative_t<I, Value>* at(int index, const char* wanted) const;
    template <size_t I>
    const std::variant_alternative_t<I, Value>& valueOr(int index, const char* wanted) const;

    int m_mainId = 0, m_subId = 0;  // for error lines
    std::vector<Value> m_values;
};
