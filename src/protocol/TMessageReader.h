#pragma once
// Reads a received message's fields in order, each read checked against the
// message's shape in TProtocol (or the reply's other layout whose fields
// these are): a read of another type than the shape gives
// the field, or a read past the last field, is a shape fault (one error line;
// the tests fail on it) and gives the type's default. Fields after the last
// one read are ignored.
//
//     void TProtocolProcessorX::Parse_X_DoneOk(const XoMessageFields& f) {
//         TMessageReader r(f);
//         const int id = r.readInt();
//         const std::string& name = r.readString();
//         ...
//     }
#include <string>
#include <vector>

#include "platform/socket/XoMessageFields.h"
#include "protocol/TProtocol.h"

class TMessageReader {
public:
    explicit TMessageReader(const XoMessageFields& fields);

    int readInt();    // "i"
    int readSmall();  // "t"
    bool readBool();  // "b"
    const std::string& readString();
    const XoVectorInt& readIntList();
    const XoVectorString& readStringList();
    const XoVectorBool& readBoolList();
    // The next list cut or padded (with the type's default) to `count`
    // entries: the lists of one reply that run parallel to its first.
    std::vector<int> readInts(int count);
    std::vector<std::string> readStrings(int count);
    std::vector<bool> readBools(int count);
    // Passes over `count` fields of any type (fields the client does not use).
    void skip(int count = 1);

    // Fields read or skipped so far.
    int position() const { return m_next; }
    bool atEnd() const { return m_next >= m_count; }
    const TProtocol::Shape* shape() const { return m_shape; }

private:
    // The index of the next field when it has the wanted type; -1 (after a fault line) when not.
    int take(const char* wanted);

    const XoMessageFields& m_fields;
    const TProtocol::Shape* m_shape;
    int m_count = 0;
    int m_next = 0;
};
