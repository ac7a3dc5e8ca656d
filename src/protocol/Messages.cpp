/*
 * Reports trouble met while message fields become records: a field of the wrong type or past the
 * end, and lists cut to the row limit.
 */
#include "protocol/Messages.h"

#include "platform/base/XoLog.h"

void TMessage::FieldReader::fault(size_t at, const char* wanted) const {
    if (at >= m_values.size()) {
        XoShape::fault(std::string(m_name) + ": field " + std::to_string(at + 1) + " read as \"" + wanted +
                       "\", past its " + std::to_string(m_values.size()) + " fields");
        return;
    }
    // The shape only adds the field's name, left out when unknown. Positions print from one.
    const TProtocol::Shape* shape = TProtocol::findShape(m_name);
    const std::string name = shape ? " (" + shape->fieldName((int)at) + ")" : std::string();
    XoShape::fault(std::string(m_name) + ": field " + std::to_string(at + 1) + name + " is not \"" + wanted + "\"");
}

void TMessage::logListCut(size_t longest) {
    xologx("message: a list of %zu entries cut to the first %zu", longest, XoWire::kMaxListRows);
}
