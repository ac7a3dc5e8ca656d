/*
 * Expands the id lists of the message table into two constant arrays, has the compiler check their
 * numbers, and answers lookups by scanning them from the front. Handlers pass straight through to
 * the socket layer, while a request builder depends on the connection flag of TNetManager.
 */
#include "net/TProtocol.h"

#include "net/TNetManager.h"
#include "platform/socket/KMutiRegSocket.h"

namespace {
// The text and the constant come from one macro argument, so an entry's name cannot drift from its
// id.
constexpr TProtocol::MainEntry kMains[] = {
#define TPROTOCOL_MAIN_ENTRY(name, number) {#name, TProtocol::name},
    TPROTOCOL_MAIN_IDS(TPROTOCOL_MAIN_ENTRY)
#undef TPROTOCOL_MAIN_ENTRY
};

constexpr TProtocol::SubEntry kSubs[] = {
#define TPROTOCOL_SUB_ENTRY(group, name, number) {#group, #name, TProtocol::group, TProtocol::name},
    TPROTOCOL_SUB_IDS(TPROTOCOL_SUB_ENTRY)
#undef TPROTOCOL_SUB_ENTRY
};

constexpr bool idsFitTheErrorMessage() {
    for (const auto& m : kMains)
        if (m.id < 0 || m.id > TProtocol::kMaxId) return false;
    for (const auto& s : kSubs)
        if (s.subId < 0 || s.subId > TProtocol::kMaxId) return false;
    return true;
}

constexpr bool mainIdsUnique() {
    // Starting j at i + 1 compares each pair once and never an entry with itself.
    for (size_t i = 0; i < std::size(kMains); ++i)
        for (size_t j = i + 1; j < std::size(kMains); ++j)
            if (kMains[i].id == kMains[j].id) return false;
    return true;
}

// Two groups may use the same sub number; nameOf relies on the pair being unique, since it returns
// the first match.
constexpr bool subIdsUniqueInTheirGroup() {
    for (size_t i = 0; i < std::size(kSubs); ++i)
        for (size_t j = i + 1; j < std::size(kSubs); ++j)
            if (kSubs[i].mainId == kSubs[j].mainId && kSubs[i].subId == kSubs[j].subId) return false;
    return true;
}

static_assert(idsFitTheErrorMessage(), "every main and sub id must be 0..127");
static_assert(mainIdsUnique(), "two main ids share a number");
static_assert(subIdsUniqueInTheirGroup(), "two sub ids of one group share a number");
}  // namespace

std::span<const TProtocol::MainEntry> TProtocol::mains() { return kMains; }
std::span<const TProtocol::SubEntry> TProtocol::subs() { return kSubs; }

const TProtocol::MainEntry* TProtocol::findMain(std::string_view name) {
    for (const auto& m : kMains)
        if (name == m.name) return &m;
    return nullptr;
}

const TProtocol::SubEntry* TProtocol::findSub(std::string_view name) {
    for (const auto& s : kSubs)
        if (name == s.name) return &s;
    return nullptr;
}

// A pair without an entry still gives readable text: 12 and 5 become "12/5".
std::string TProtocol::nameOf(int mainId, int subId) {
    for (const auto& s : kSubs)
        if (s.mainId == mainId && s.subId == subId) return s.name;
    return std::to_string(mainId) + "/" + std::to_string(subId);
}

void TProtocol::reg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const std::string& types) {
    KMutiRegSocket::getInstance().registerProtocolProcesser(handler, types, mainId, subId);
}

void TProtocol::unreg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const std::string& types) {
    KMutiRegSocket::getInstance().unregisterProtocolProcesser(handler, types, mainId, subId);
}

// Gives null while disconnected, so a caller must test the result before filling it.
KProtocolSenderPtr TProtocol::getSender(int mainId, int subId) {
    if (!TNetManager::getInstance().isConnected()) return nullptr;
    return KProtocolSender::create(mainId, subId);
}
