// The frame reader: a stream cut into chunks chosen by the input gives the
// same frames as the whole stream at once, and every frame's body decodes or
// is refused under a field-type string chosen by its sub id.
//
// Input: byte 0 says how many of the next bytes (0..15) are chunk sizes; those
// sizes are used in turn (0 meaning one byte); the rest is the stream.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/SocketFieldTypes.h"
#include "platform/socket/XoWireCodec.h"

namespace {
struct Read {
    std::vector<XoFrame> frames;
    bool failed = false;
    uint32_t badLength = 0;
};

void drain(XoFrameReader& r, Read& out) {
    XoFrame f;
    while (r.next(f)) out.frames.push_back(f);
    out.failed = r.failed();
    out.badLength = r.badLength();
}

bool same(const Read& a, const Read& b) {
    if (a.failed != b.failed || a.badLength != b.badLength || a.frames.size() != b.frames.size()) return false;
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const XoFrame &x = a.frames[i], &y = b.frames[i];
        if (x.mainId != y.mainId || x.subId != y.subId || x.body != y.body) return false;
    }
    return true;
}
}  // namespace

QUIZ_FUZZ_TARGET(socket_frames) {
    if (size == 0) return 0;
    size_t nSizes = data[0] % 16;
    if (nSizes > size - 1) nSizes = size - 1;
    const uint8_t* sizes = data + 1;
    const uint8_t* stream = data + 1 + nSizes;
    size_t len = size - 1 - nSizes;

    Read whole, chunked;
    XoFrameReader a;
    a.feed(stream, len);
    drain(a, whole);

    XoFrameReader b;
    size_t pos = 0, k = 0;
    while (pos < len) {
        size_t n = nSizes ? sizes[k++ % nSizes] : len;
        if (n == 0) n = 1;
        if (n > len - pos) n = len - pos;
        b.feed(stream + pos, n);
        drain(b, chunked);
        pos += n;
    }
    drain(b, chunked);
    if (!same(whole, chunked)) std::abort();
    if (whole.failed && (whole.badLength >= XoWire::kMinLength && whole.badLength <= XoWire::kMaxLength)) std::abort();

    for (const XoFrame& f : whole.frames) {
        XoMessageFields fields;
        xoDecodeFields(f.body, quizfuzz::kSocketFieldTypes[f.subId % quizfuzz::kSocketFieldTypeCount], fields);
    }
    return 0;
}
