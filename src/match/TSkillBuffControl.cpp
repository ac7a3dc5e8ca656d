/*
 * Holds the states of each player in a list and lays their icons out in that player's column.
 * addBuff either renews an active state of the same kind or starts and appends the new one; a
 * state that ends reports back through buffDead, which takes it out and closes the gap. Match
 * events count states down through updateCounter and timed ones advance through updateTimer. Since
 * a state can end in the middle of either, both walk over copies of the lists.
 * initBuffIconContainer must have found the columns before icons can appear.
 */
#include "match/TSkillBuffControl.h"

#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"

namespace {
// The kinds an event counts down, in this order.
std::vector<int> kindsCountedBy(int event) {
    switch (event) {
        case EVENT_NEXT_QUESTION: return {QUES_SKILL_LIANDA, QUES_SKILL_KUANGZAO};
        case EVENT_USE_SKILL: return {QUES_SKILL_PINGJING};
        case EVENT_BE_ATTACK: return {QUES_SKILL_SHENGDUN};
        default: return {};
    }
}

// The tag of an icon's move (its drop-in or a re-laying): a later move takes its place.
constexpr int kIconMoveTag = 201;

// A vertical move by points within the parent; none when the parent has no height.
XoUIActionPtr moveByPoints(XoUIElement& icon, double seconds, double dy) {
    // Moves are measured in fractions of the parent's height: -40 points in a column 400 high
    // become -0.1. The zero delay stands in for a move, so a sequence built from the result stays
    // complete.
    double h = icon.getParent() ? icon.getParent()->getContentSize().height : 0;
    if (h == 0) return XoUIActionDelayTime::create(0);
    return XoUIActionMoveBy::create(seconds, {0, dy / h});
}

// Moves an icon to the height y of its column over that time. Moves set the
// position rather than add to it, so a move still running (the drop-in) is
// replaced by this one, which ends where the icon belongs.
void moveIconTo(XoUIElement& icon, double seconds, double y) {
    XoSize size = icon.getParent()->getContentSize();
    icon.stopActionByTag(kIconMoveTag);
    if (size.height == 0) {
        icon.setPosition({icon.getPosition().x, y});
        return;
    }
    auto move = XoUIActionMoveTo::create(seconds, {icon.getRelativePosition().x, y / size.height});
    move->setTag(kIconMoveTag);
    icon.runUIAction(move);
}
}  // namespace

// Forgets the states without ending them: no fDeadCallback runs. The m_fnSkillItemsChanged hook
// stays set.
void TSkillBuffControl::clear() {
    tBuffArrays.clear();
    tBuffIconContainers.clear();
    m_root.reset();
}

// Seats count from 1 to match the names buffIcons1, buffIcons2 and so on. A seat without a column
// gets no entry, and its states then run without an icon. The root is kept weakly, so this object
// does not prolong the screen's life.
void TSkillBuffControl::initBuffIconContainer(XoUIElement* root) {
    tBuffIconContainers.clear();
    m_root = root ? std::weak_ptr<XoUIElement>(root->getSharedPtr()) : std::weak_ptr<XoUIElement>();
    XoUIElement* players = root ? root->getChildElement("player") : nullptr;
    const auto& fighters = tMakePairOk().playerId;
    int seats = fighters ? (int)fighters->size() : 0;
    for (int seat = 1; seat <= seats; ++seat) {
        XoUIElement* column = players ? players->getChildElement("buffIcons" + std::to_string(seat)) : nullptr;
        if (column) tBuffIconContainers[seat] = column->getSharedPtr();
    }
}

int TSkillBuffControl::equippedSkillCount() {
    const auto& ids = tSkillListInBattle().viSkillId;
    return ids ? (int)ids->size() : 0;
}

int TSkillBuffControl::seatOf(int playerId) { return tMakePairOk().getBattleIndexFromPlayerId(playerId); }

// The lists are keyed by the player id as text. Null means the player never had a state since the
// last clear; once the last one has ended, an empty list remains.
const std::vector<std::shared_ptr<TSkillBuff>>* TSkillBuffControl::buffsOf(int playerId) const {
    auto it = tBuffArrays.find(std::to_string(playerId));
    return it == tBuffArrays.end() ? nullptr : &it->second;
}

void TSkillBuffControl::addBuff(const std::shared_ptr<TSkillBuff>& buff) {
    if (!buff || buff->isDead) return;
    auto& list = tBuffArrays[std::to_string(buff->targetPlayerId)];
    for (const auto& held : list) {
        if (held->isActive && held->skillId == buff->skillId) {
            held->coverBuff(buff);
            buff->discard();  // never shown: its icon and effects go with it
            return;
        }
    }
    // Started before it joins the list, because coverBuff and the searches by kind pay attention
    // only to active states.
    buff->active();
    list.push_back(buff);
    buff->fDeadCallback = [this](const std::shared_ptr<TSkillBuff>& b) { buffDead(b); };
    // The newcomer takes the last place of the enlarged list. These values must be set before the
    // icon is added, as its landing height is worked out from them.
    buff->buffIndexInArray = buff->buffNumInArray = (int)list.size();
    addBuffIconToArray(buff);
    // Makes room by moving the older icons. The newcomer's recorded place is already the right
    // one, so its drop-in is not interrupted.
    adjustBuffIcons(buff->targetPlayerId);
    TAudioManager::getInstance().playerBuffSound(buff->skillId);
    if (buff->skillId == QUES_SKILL_PINGJING && m_fnSkillItemsChanged) m_fnSkillItemsChanged();
}

void TSkillBuffControl::addBuffIconToArray(const std::shared_ptr<TSkillBuff>& buff) {
    auto it = tBuffIconContainers.find(seatOf(buff->targetPlayerId));
    auto column = it == tBuffIconContainers.end() ? nullptr : it->second.lock();
    auto icon = buff->iconShared();
    if (!column || !icon) return;
    // Has to precede the moves below, which take their scale from the icon's parent.
    column->addChild(icon);
    XoSize size = column->getContentSize();
    icon->setPosition({size.width / 2, kDropFrom});
    icon->setScale(kDropScale);
    double y = getBuffYInContainer(icon.get(), buff->buffIndexInArray, buff->buffNumInArray);
    icon->runUIAction(XoUIActionScaleTo::create(0.2, 0.9));
    // Falls kDropOvershoot past the target and comes back by the same amount, so both moves
    // together cover exactly y - kDropFrom.
    auto drop = XoUIActionSequence::create(
        {moveByPoints(*icon, 0.2, y - kDropOvershoot - kDropFrom), moveByPoints(*icon, 0.2, kDropOvershoot)});
    drop->setTag(kIconMoveTag);
    icon->runUIAction(drop);
    // In a column without height the moves above are empty delays, so the icon is put in its place
    // directly.
    if (size.height == 0) icon->setPosition({size.width / 2, y});
}

// Spreads the icons evenly around 0. With three icons 40 high, places 1, 2 and 3 lie at -40, 0 and
// 40; with two, at -20 and 20. Dividing by 2.0 keeps the half step that an even number needs.
double TSkillBuffControl::getBuffYInContainer(const XoUIElement* icon, int index, int num) {
    double h = icon ? icon->getContentSize().height : 0;
    return (index - (num + 1) / 2.0) * h;
}

void TSkillBuffControl::adjustBuffIcons(int playerId) {
    auto it = tBuffArrays.find(std::to_string(playerId));
    if (it == tBuffArrays.end()) return;
    int num = (int)it->second.size();
    for (int i = 1; i <= num; ++i) {
        auto& buff = it->second[i - 1];
        if (XoUIElement* icon = buff->icon(); icon && icon->getParent()) {
            // Compares the recorded place with the new one rather than the icon's current
            // position, which may be anywhere in a running move. If the first of three icons 40
            // high ends, the second goes from 0 to -20 and the third from 40 to 20.
            double from = getBuffYInContainer(icon, buff->buffIndexInArray, buff->buffNumInArray);
            double to = getBuffYInContainer(icon, i, num);
            if (from != to) moveIconTo(*icon, kRelaySeconds, to);
        }
        // Recorded even for a state without an icon, so the next comparison starts from the
        // current layout.
        buff->buffIndexInArray = i;
        buff->buffNumInArray = num;
    }
}

// Called from dead, which holds its own reference, so the state stays valid here after it is
// erased. Its icon has left the list by then, and the re-laying does not disturb its shrinking.
void TSkillBuffControl::buffDead(const std::shared_ptr<TSkillBuff>& buff) {
    auto it = tBuffArrays.find(std::to_string(buff->targetPlayerId));
    if (it == tBuffArrays.end()) {
        xolog("buffDead: player %d has no states", buff->targetPlayerId);
        return;
    }
    auto& list = it->second;
    for (auto i = list.begin(); i != list.end(); ++i)
        if (*i == buff) {
            list.erase(i);
            break;
        }
    adjustBuffIcons(buff->targetPlayerId);
}

// Only tells whether an active defender state stands against this attack. It does not use the
// state up; that happens in updateCounter on EVENT_BE_ATTACK.
bool TSkillBuffControl::beDefend(const std::optional<TSkillData>& skillData) const {
    if (!skillData || !isAttackSkill(skillData->skillId)) return false;
    auto* list = buffsOf(skillData->targetPlayerId);
    if (!list) return false;
    for (const auto& b : *list)
        if (b->isDefenderBuff() && b->isActive) return true;
    return false;
}

std::shared_ptr<TSkillBuff> TSkillBuffControl::findAttackDebuff(int playerId) const {
    auto* list = buffsOf(playerId);
    if (!list) return nullptr;
    for (const auto& b : *list)
        if (isAttackSkill(b->skillId) && !b->beDispeled) return b;
    return nullptr;
}

void TSkillBuffControl::dispelDebuff(int playerId) {
    // Searches afresh on each round because dead changes the list. The local pointer keeps the
    // state alive for the mark set after it has left.
    while (auto buff = findAttackDebuff(playerId)) {
        if (buff->canBeDispel()) {
            buff->dead();
        } else {
            buff->showCantBeDispelAni();
        }
        // Without this mark a state that cannot be dispelled would be found again each time and
        // the loop would not end.
        buff->beDispeled = true;  // either way it is not looked at again
    }
}

void TSkillBuffControl::updateCounter(int playerId, int event, double step) {
    if (playerId == 0) return;
    for (int kind : kindsCountedBy(event)) {
        // Fetched again for each kind, as ending a state of the previous kind may have changed the
        // list.
        auto* list = buffsOf(playerId);
        if (!list) return;
        auto copy = *list;  // a state that ends leaves the list
        for (const auto& b : copy)
            if (b->skillId == kind && b->isActive) b->updateCounter(step);
    }
}

void TSkillBuffControl::hideBuffEffect(int playerId) {
    if (auto* list = buffsOf(playerId))
        for (const auto& b : *list)
            if (!b->isAlwaysShowBuff()) b->hideEffect();
}

// Effects play only on the client of the player who is answering now; for anyone else the call
// does nothing.
void TSkillBuffControl::showBuffEffect(int playerId) {
    auto me = TGlobal::getInstance().m_tPlayer.playerId;
    auto answerer = tQuesData().iCurAnswerPlayerId;
    if (!me || *me != playerId || !answerer || *answerer != playerId) return;
    if (auto* list = buffsOf(playerId)) {
        auto copy = *list;
        for (const auto& b : copy) b->showEffect();
    }
}

std::shared_ptr<TSkillBuff> TSkillBuffControl::isBuffActive(int playerId, int skillId) const {
    if (auto* list = buffsOf(playerId))
        for (const auto& b : *list)
            if (b->skillId == skillId && b->isActive) return b;
    return nullptr;
}

void TSkillBuffControl::updateTimer() {
    // Copies the pointers, not the states. The copy also keeps a state alive while its own timer,
    // a member of it, is still running the call that ended it.
    auto arrays = tBuffArrays;  // states that end during the step leave their lists
    for (auto& [player, list] : arrays)
        for (const auto& b : list)
            if (b->isTimerType() && b->isActive) b->timer.update();
}

// Gives the discount already split off in TSkillBuff::create, so a state made from 3005 yields 30;
// 0 means no discount.
int TSkillBuffControl::getUseSkillRageDiscount(int playerId) const {
    if (auto* list = buffsOf(playerId))
        for (const auto& b : *list)
            if (b->skillId == QUES_SKILL_PINGJING) return b->data;
    return 0;
}
