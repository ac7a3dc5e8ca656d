/*
 * Holds the card lists of the match and writes their counts on the card buttons. setTools replaces
 * the lists without drawing them; updateTools has to follow for the buttons to change.
 */
#include "match/TQuesTool.h"

#include <string>

#include "match/TMatchActions.h"
#include "platform/ui/XoUIButton.h"

void TQuesTool::setTools(std::vector<int> ids, std::vector<int> nums, std::vector<int> types) {
    tToolsId = std::move(ids);
    tToolsNum = std::move(nums);
    tToolsType = std::move(types);
}

void TQuesTool::setItemsContainer(XoUIElement* items) {
    m_items = items ? std::weak_ptr<XoUIElement>(items->getSharedPtr()) : std::weak_ptr<XoUIElement>();
}

void TQuesTool::updateTools() {
    if (!tToolsType || tToolsType->empty() || !tToolsNum) return;
    auto items = m_items.lock();
    if (!items) return;
    int slots = (int)items->getChildrenCount();
    // Bounded by both the buttons and the counts, so lists of different lengths are never read
    // past their end.
    for (int i = 1; i <= slots && i <= (int)tToolsNum->size(); ++i) setToolNum(i, (*tToolsNum)[i - 1]);
}

void TQuesTool::setToolNum(int index, int num) {
    auto items = m_items.lock();
    if (!items) return;
    auto* button = XoUIElement::castTo<XoUIButton>(items->getChildElement("tool_" + std::to_string(index)));
    if (!button) return;
    // Both looks carry their own digits, so selecting the button does not bring up an old count.
    for (int look : {XoUIButton::STATUS_NORMAL, XoUIButton::STATUS_SELECTED}) {
        if (auto* l = button->getLook(look)) setMatchLabelText(l->getChildElement("num"), std::to_string(num));
    }
}

int TQuesTool::getIndex(int cardType) const {
    if (!tToolsType) return -1;
    // Kinds {3, 1, 3} give slot 1 for kind 3 and slot 2 for kind 1.
    for (size_t i = 0; i < tToolsType->size(); ++i)
        if ((*tToolsType)[i] == cardType) return (int)i + 1;
    return -1;
}
