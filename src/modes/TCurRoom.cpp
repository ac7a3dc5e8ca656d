// The seat queries of the current stage room (m_tCurRoom of TGlobal).
#include "core/TGlobal.h"

namespace {
// A position past the end of the flag list reads as false, so a flag list shorter than playerId
// does no harm.
bool flagAt(const std::vector<bool>& v, size_t i) { return i < v.size() && v[i]; }
}  // namespace

// Seats count from 1: an id found at index 2 answers 3, and an id that is not seated answers -1.
int TGlobal::CurRoom::GetSeatIndexFromPlayerId(int id) const {
    for (size_t i = 0; i < playerId.size(); ++i)
        if (playerId[i] == id) return (int)i + 1;
    return -1;
}

// The test for seat 1 comes first, because seat 0 would wrap to a huge index in the unsigned
// subtraction.
bool TGlobal::CurRoom::isShown(int seat) const { return seat >= 1 && flagAt(playerIsShow, (size_t)seat - 1); }

// Counts the seats that hold a player, id not 0, and are still shown.
int TGlobal::CurRoom::GetUndefeatedPlayerNum() const {
    int n = 0;
    for (size_t i = 0; i < playerId.size(); ++i) n += playerId[i] != 0 && flagAt(playerIsShow, i);
    return n;
}

// Answers the first shown seat, from 1, whose player is not wnersId. With fewer than two shown
// players there is no such opponent to name, so it answers -1 at once.
int TGlobal::CurRoom::GetOneUndefeatPlayerIndex() const {
    if (GetUndefeatedPlayerNum() < 2) return -1;
    for (size_t i = 0; i < playerId.size(); ++i)
        if (playerId[i] != 0 && flagAt(playerIsShow, i) && playerId[i] != wnersId) return (int)i + 1;
    return -1;
}

int TGlobal::CurRoom::getReadyCount() const {
    int n = 0;
    for (size_t i = 0; i < playerId.size(); ++i) n += flagAt(playerIsReady, i) && flagAt(playerIsShow, i);
    return n;
}
