#pragma once
// The player's question cards of a match: per slot (counted from 1, in the
// order of the props reply) the card's shop item id, how many the player
// holds and the card kind, the counts on the card buttons "tool_<slot>" of
// the container "items", and the slot of a card kind.
#include <optional>
#include <vector>

#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TQuesTool : public XoSingleton<TQuesTool> {
public:
    // Card kinds.
    static constexpr int CARD_LUCKY = 1;    // the right answer picked for the player, or the card fails
    static constexpr int CARD_BOMB = 2;     // wrong answers excluded
    static constexpr int CARD_CHANGE = 3;   // another question
    static constexpr int CARD_CORRECT = 4;  // a wrong pick may be picked again
    static constexpr int CARD_RAGE = 5;     // rage for skills

    // The props reply: all three lists at once (absent until the first one).
    void setTools(std::vector<int> ids, std::vector<int> nums, std::vector<int> types);
    // The container "items" of the match screen (none: counts are not shown).
    void setItemsContainer(XoUIElement* items);

    // Every slot's count on its button, for the slots from 1 to the number of
    // children of "items" that have a count; nothing while no kinds are known.
    void updateTools();
    // The digit label "num" of the button's normal and selected looks.
    void setToolNum(int index, int num);
    // The first slot of that kind; -1 when there is none or no kinds are known.
    int getIndex(int cardType) const;

    std::optional<std::vector<int>> tToolsId, tToolsNum, tToolsType;  // [0] is slot 1

private:
    std::weak_ptr<XoUIElement> m_items;
};
