/*
 * Keeps registrations in lists under a key packed from the two message ids, and offers each
 * incoming frame to the list of its ids. A delivery copies plain pointers to the registrations
 * first, so handlers may change the lists while it runs; registrations taken out meanwhile are
 * parked in m_retired until the outermost delivery ends. Bodies are decoded once per distinct type
 * string and exactness and shared between handlers, while handlers with a reader decode for
 * themselves. How a decoding fails decides whether one handler is skipped or the whole stream is
 * given up.
 */
#include "platform/socket/XoMessageDispatcher.h"

#include <algorithm>

#include "platform/base/XoLog.h"
#include "platform/base/XoObject.h"

namespace {
// Both sides of the first colon must be non-empty: ":m" and "o:" are refused, while "o:m:n" passes
// and is split into "o" and "m:n".
bool validHandler(const std::string& h) {
    auto pos = h.find(':');
    return pos != std::string::npos && pos > 0 && pos + 1 < h.size();
}
}  // namespace

bool XoMessageDispatcher::add(const std::string& handler, const std::string& types, XoMsgId mainId, XoMsgId subId,
                              bool exact, XoRecordReader reader) {
    if (!mainId.valid() || !subId.valid()) {
        xoerror("handler %s refused: message ids %s/%s are not 0..65535", handler.c_str(), mainId.given().c_str(),
                subId.given().c_str());
        return false;
    }
    if (!validHandler(handler)) {
        xoerror("handler \"%s\" refused: want object:method", handler.c_str());
        return false;
    }
    if (!xoValidFieldTypes(types)) {
        xoerror("handler %s refused: bad field-type string \"%s\"", handler.c_str(), types.c_str());
        return false;
    }
    // Looked up only after all checks, because operator[] creates the list: a refused handler must
    // not leave an empty one, which ids() would report.
    auto& list = m_regs[key(mainId.value(), subId.value())];
    // The exact flag and the reader are not compared, so adding the same handler and types again
    // keeps the first registration's flag and reader.
    for (auto& r : list)
        if (r->handler == handler && r->types == types) return true;
    const size_t colon = handler.find(':');
    list.push_back(std::make_unique<Registration>(
        Registration{handler, types, exact, reader, true, handler.substr(0, colon), handler.substr(colon + 1)}));
    return true;
}

void XoMessageDispatcher::retire(std::unique_ptr<Registration> reg) {
    // With no delivery under way, nobody holds a pointer to the registration and it is freed when
    // `reg` goes out of scope.
    if (m_delivering > 0) m_retired.push_back(std::move(reg));
}

void XoMessageDispatcher::clear() {
    // Those a delivery under way started with are still offered it, as they were before.
    if (m_delivering > 0)
        for (auto& [k, list] : m_regs)
            for (auto& r : list) retire(std::move(r));
    m_regs.clear();
}

bool XoMessageDispatcher::remove(const std::string& handler, const std::string& types, XoMsgId mainId, XoMsgId subId) {
    if (!mainId.valid() || !subId.valid()) return false;
    auto it = m_regs.find(key(mainId.value(), subId.value()));
    if (it == m_regs.end()) return false;
    auto& list = it->second;
    auto r =
        std::find_if(list.begin(), list.end(), [&](auto& p) { return p->handler == handler && p->types == types; });
    if (r == list.end()) return false;
    (*r)->active = false;  // a delivery under way skips it
    retire(std::move(*r));
    // The slot holds a null pointer by now, so it has to go before anything walks the list again.
    list.erase(r);
    // An id pair without handlers leaves the map, so that ids() lists only pairs that have one.
    if (list.empty()) m_regs.erase(it);
    return true;
}

bool XoMessageDispatcher::has(const std::string& handler, const std::string& types, XoMsgId mainId,
                              XoMsgId subId) const {
    if (!mainId.valid() || !subId.valid()) return false;
    auto it = m_regs.find(key(mainId.value(), subId.value()));
    if (it == m_regs.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](auto& p) { return p->handler == handler && p->types == types; });
}

std::vector<std::pair<int, int>> XoMessageDispatcher::ids() const {
    std::vector<std::pair<int, int>> out;
    out.reserve(m_regs.size());
    // Undoes key(): ids 100 and 3 are packed as 6553603, which gives back 100 from the high half
    // and 3 from the low half. The map has no order, hence the sort.
    for (const auto& [k, list] : m_regs) out.emplace_back((int)(k >> 16), (int)(k & 0xFFFF));
    std::sort(out.begin(), out.end());
    return out;
}

int XoMessageDispatcher::count(int mainId, int subId) const {
    auto it = m_regs.find(key(mainId, subId));
    return it == m_regs.end() ? 0 : (int)it->second.size();
}

int XoMessageDispatcher::total() const {
    int n = 0;
    for (auto& [k, list] : m_regs) n += (int)list.size();
    return n;
}

void XoMessageDispatcher::call(const Registration& reg, const XoCall& call) {
    XoObjectRegistry::getInstance().callQualified(reg.object, reg.method, call);
}

XoMessageDispatcher::Result XoMessageDispatcher::deliver(const XoFrameView& frame, const std::function<bool()>& open,
                                                         std::string& fatal) {
    auto it = m_regs.find(key(frame.mainId, frame.subId));
    if (it == m_regs.end()) {
        xolog("message %d/%d: no handler", frame.mainId, frame.subId);
        return Result::Delivered;
    }
    // A handler may add or remove registrations, or close the connection: the
    // ones held now are offered the message (those removed meanwhile are kept
    // until the delivery ends, and skipped).
    constexpr size_t kInline = 8;
    const size_t held = it->second.size();
    Registration* inlineRegs[kInline];
    std::vector<Registration*> moreRegs;
    Registration** regs = inlineRegs;
    if (held > kInline) {
        moreRegs.resize(held);
        regs = moreRegs.data();
    }
    // The copy also means that a handler added during this delivery first sees the next message,
    // and that `it` is not needed once handlers run.
    for (size_t k = 0; k < held; ++k) regs[k] = it->second[k].get();
    // A guard object, so that every return below ends the delivery. A nested delivery only lowers
    // the count; the outermost one frees the retired registrations.
    struct Delivering {
        XoMessageDispatcher& d;
        explicit Delivering(XoMessageDispatcher& dispatcher) : d(dispatcher) { ++d.m_delivering; }
        ~Delivering() {
            if (--d.m_delivering == 0) d.m_retired.clear();
        }
    } delivering(*this);

    struct Decoded {
        const std::string* types;
        bool exact;
        XoDecodeStatus status;
        XoMessageFields fields;
    };
    std::vector<Decoded> decoded;  // one decode per distinct field-type string and kind (record handlers: none)
    bool unreadable = false;
    for (size_t k = 0; k < held; ++k) {
        const Registration* reg = regs[k];
        // Read afresh for each handler, since an earlier one may have removed this registration.
        // clear() leaves the flag set.
        if (!reg->active) continue;
        if (!open()) return Result::Stopped;
        XoDecodeStatus status = XoDecodeStatus::Ok;
        Decoded* d = nullptr;
        if (reg->reader) {
            // The handler's own record, read straight from the body; it is called from inside the reader.
            auto toHandler = [](void* context, const void* record, const char* recordType) {
                XoCall c;
                c.record = record;
                c.recordType = recordType;
                call(*static_cast<const Registration*>(context), c);
            };
            // The sink's context is a plain void pointer, so const is cast away here and put back
            // in toHandler.
            status = reg->reader(frame.body, reg->exact, XoRecordSink{toHandler, const_cast<Registration*>(reg)});
        } else {
            auto found = std::find_if(decoded.begin(), decoded.end(),
                                      [&](auto& x) { return *x.types == reg->types && x.exact == reg->exact; });
            if (found == decoded.end()) {
                // The type string is borrowed from the registration, which stays alive until the
                // delivery ends even if it is removed.
                decoded.push_back(
                    Decoded{&reg->types, reg->exact, XoDecodeStatus::Ok, XoMessageFields(frame.mainId, frame.subId)});
                found = decoded.end() - 1;
                found->status = reg->exact ? xoDecodeFieldsExactly(frame.body, reg->types, found->fields)
                                           : xoDecodeFields(frame.body, reg->types, found->fields);
                found->fields.setIds(frame.mainId, frame.subId);
            }
            // Good for this round only: a later push_back may move the entries, so handlers must
            // not keep the fields they are given.
            d = &*found;
            status = d->status;
        }
        // Comes before the other checks, so that a misfit of an exact handler neither counts as
        // unreadable nor turns fatal.
        if (reg->exact && status != XoDecodeStatus::Ok) {
            xolog("message %d/%d: body of %zu bytes is not \"%s\" (%s); %s passed over", frame.mainId, frame.subId,
                  frame.body.size(), reg->types.c_str(), xoDecodeStatusText(status), reg->handler.c_str());
            continue;
        }
        if (status == XoDecodeStatus::TooShort) {
            xoerror("message %d/%d: body of %zu bytes too short for \"%s\"; %s not called", frame.mainId, frame.subId,
                    frame.body.size(), reg->types.c_str(), reg->handler.c_str());
            unreadable = true;
            continue;
        }
        // What is left, such as a list count the body cannot hold, ends the delivery at once:
        // later handlers are not called, nor is the unreadable handler.
        if (status != XoDecodeStatus::Ok) {
            fatal = "message " + std::to_string(frame.mainId) + "/" + std::to_string(frame.subId) + ": " +
                    xoDecodeStatusText(status) + " (field types \"" + reg->types + "\")";
            return Result::Fatal;
        }
        if (!d) continue;  // the reader has called it
        XoCall c;
        c.fields = &d->fields;
        call(*reg, c);
    }
    // Told once per message, however many handlers found the body too short, and not when the
    // connection has gone.
    if (unreadable && m_onUnreadable && open()) {
        UnreadableFn fn = m_onUnreadable;  // it may replace itself
        fn(frame.mainId, frame.subId);
    }
    return Result::Delivered;
}
