// Field decoding: any body under any field-type string the client uses
// decodes or is refused, never crashes; what decodes writes back to the same
// number of bytes and decodes again to the same fields.
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "fuzz/SocketFieldTypes.h"
#include "platform/socket/XoWireCodec.h"

QUIZ_FUZZ_TARGET(socket_fields) {
    if (size == 0) return 0;
    const char* types = quizfuzz::kSocketFieldTypes[data[0] % quizfuzz::kSocketFieldTypeCount];
    std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    XoMessageFields fields;
    size_t used = 0;
    if (xoDecodeFields(body, types, fields, &used) != XoDecodeStatus::Ok) return 0;
    if (used > body.size() || fields.types() != types) std::abort();
    for (int i = 0; i < fields.size(); ++i) {
        std::string t = fields.typeAt(i);
        if (t == "i" || t == "t")
            (void)fields.getInt(i);
        else if (t == "s")
            (void)fields.getString(i).size();
        else if (t == "b")
            (void)fields.getBool(i);
        else if (t == "vi")
            (void)fields.getIntList(i).values().size();
        else if (t == "vs")
            (void)fields.getStringList(i).size();
        else
            (void)fields.getBoolList(i).size();
    }
    XoFieldWriter again;
    again.writeFields(fields);
    if (!again.ok() || again.bytes().size() != used) std::abort();
    XoMessageFields back;
    if (xoDecodeFields(again.bytes(), types, back) != XoDecodeStatus::Ok || !(back == fields)) std::abort();
    return 0;
}
