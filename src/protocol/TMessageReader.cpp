/*
 * Walks one received message with a single cursor. Typed reads go through take(), which moves the
 * cursor, compares the wanted type with the one expected at that position and gives back an index
 * into the fields, or -1 for a default value. The shape is chosen once, at construction, from the
 * types that arrived. The reader holds a reference to the fields, so they must outlive it.
 */
#include "protocol/TMessageReader.h"

#include <algorithm>

namespace {
// The reply's other layout whose fields these are, else its shape.
const TProtocol::Shape* shapeOfFields(const XoMessageFields& f) {
    if (TProtocol::hasLayouts(f.getMainId(), f.getSubId()))
        if (const TProtocol::Shape* l = TProtocol::layoutOf(f.getMainId(), f.getSubId(), f.types())) return l;
    // Types that match no layout end up here too, so the reads are then checked against the main
    // shape and fault at the field that differs.
    return TProtocol::shapeFor(f.getMainId(), f.getSubId(), TDirection::ToClient);
}
}  // namespace

TMessageReader::TMessageReader(const XoMessageFields& fields) : m_fields(fields), m_shape(shapeOfFields(fields)) {
    // Without a shape, the count and the types come from the message itself.
    m_count = m_shape ? m_shape->fieldCount() : fields.size();
}

int TMessageReader::take(const char* wanted) {
    // The cursor moves even when the read fails, so one wrong type does not shift the reads after
    // it.
    const int i = m_next++;
    const std::string name = m_shape ? m_shape->name : TProtocol::nameOf(m_fields.getMainId(), m_fields.getSubId());
    if (i >= m_count) {
        XoShape::fault(name + ": field " + std::to_string(i + 1) + " read as \"" + wanted + "\", past its " +
                       std::to_string(m_count) + " fields");
        return -1;
    }
    const std::string type = m_shape ? m_shape->fieldType(i) : m_fields.typeAt(i);
    if (type != wanted) {
        XoShape::fault(name + ": field " + std::to_string(i + 1) +
                       (m_shape ? " (" + m_shape->fieldName(i) + ")" : std::string()) + " is \"" + type +
                       "\", read as \"" + wanted + "\"");
        return -1;
    }
    return i;
}

int TMessageReader::readInt() {
    const int i = take("i");
    return i < 0 ? 0 : m_fields.getInt(i);
}

int TMessageReader::readSmall() {
    const int i = take("t");
    return i < 0 ? 0 : m_fields.getInt(i);
}

bool TMessageReader::readBool() {
    const int i = take("b");
    return i < 0 ? false : m_fields.getBool(i);
}

const std::string& TMessageReader::readString() {
    // Static, because the caller gets a reference that must stay valid after the return.
    static const std::string kNone;
    const int i = take("s");
    return i < 0 ? kNone : m_fields.getString(i);
}

const XoVectorInt& TMessageReader::readIntList() {
    static const XoVectorInt kNone;
    const int i = take("vi");
    return i < 0 ? kNone : m_fields.getIntList(i);
}

const XoVectorString& TMessageReader::readStringList() {
    static const XoVectorString kNone;
    const int i = take("vs");
    return i < 0 ? kNone : m_fields.getStringList(i);
}

const XoVectorBool& TMessageReader::readBoolList() {
    static const XoVectorBool kNone;
    const int i = take("vb");
    return i < 0 ? kNone : m_fields.getBoolList(i);
}

void TMessageReader::skip(int count) {
    for (int k = 0; k < count; ++k) {
        if (m_next >= m_count) {
            // Here take() can only reach its past-the-end branch, so this raises the fault;
            // returning at once keeps it to one per call.
            take("any");
            return;
        }
        ++m_next;
    }
}

namespace {
template <class T>
std::vector<T> firstEntries(const XoVector<T>& v, int count) {
    std::vector<T> out = v.values();
    // With count 3, five entries keep the first three and two entries gain one default; a negative
    // count gives an empty list.
    out.resize((size_t)std::max(count, 0), T());
    return out;
}
}  // namespace

std::vector<int> TMessageReader::readInts(int count) { return firstEntries(readIntList(), count); }
std::vector<std::string> TMessageReader::readStrings(int count) { return firstEntries(readStringList(), count); }
std::vector<bool> TMessageReader::readBools(int count) { return firstEntries(readBoolList(), count); }
