#pragma once
// Stand-in of the card slots of the match: the slot lists and the lookup of a
// card kind; showing counts is recorded. The card buttons come with the match
// screen's mechanics.
#include <optional>
#include <vector>

#include "core/TStandIn.h"
#include "platform/base/XoSingleton.h"

class TQuesTool : public XoSingleton<TQuesTool> {
public:
    // Card kinds.
    static constexpr int CARD_LUCKY = 1;    // the right answer is picked, or the card fails
    static constexpr int CARD_BOMB = 2;     // removes answers
    static constexpr int CARD_CHANGE = 3;   // replaces the question
    static constexpr int CARD_CORRECT = 4;  // a wrong pick may be taken back
    static constexpr int CARD_RAGE = 5;

    // Per slot (element 0 is slot 1), in the order of the card-list reply; none until it arrives.
    std::optional<std::vector<int>> tToolsId;
    std::optional<std::vector<int>> tToolsNum;
    std::optional<std::vector<int>> tToolsType;

    // The first slot (from 1) holding that kind; -1 when none or no kinds are known.
    int getIndex(int kind) const {
        if (!tToolsType) return -1;
        for (size_t i = 0; i < tToolsType->size(); ++i)
            if ((*tToolsType)[i] == kind) return (int)i + 1;
        return -1;
    }
    void setToolNum(int slot, int count) { m_calls.record("setToolNum", slot, count); }
    void updateTools() {
        if (tToolsType) m_calls.record("updateTools");
    }

    TStandInCalls m_calls;
};
