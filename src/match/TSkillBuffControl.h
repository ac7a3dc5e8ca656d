#pragma once
// The states of every player of the match: takes new ones, renews one when the
// same kind comes again, lays the icons out in each seat's column, counts
// states down on match events and on the clock, lets a holy shield block
// attacks, dispels attack states, shows and hides effects by turn, and answers
// the match screen's questions (is a kind active; how much a skill costs less).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/TSkillBuff.h"
#include "match/TSkillData.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSkillBuffControl : public XoSingleton<TSkillBuffControl> {
public:
    static constexpr double kDropFrom = 200;  // the icon's drop starts at this height
    static constexpr double kDropScale = 2.3;
    static constexpr double kDropOvershoot = 35;  // below its place, then back
    static constexpr double kRelaySeconds = 0.5;

    // Forgets every state and column; the elements stay with the screen.
    void clear();
    // The match screen's root; the column of each seat of the pairing record's
    // fighters is "buffIcons<seat>" inside its "player".
    void initBuffIconContainer(XoUIElement* root);
    // Called when an irritability state is taken (the skill buttons show the discounted costs).
    void setSkillItemsChangedCallback(std::function<void()> fn) { m_fnSkillItemsChanged = std::move(fn); }

    void addBuff(const std::shared_ptr<TSkillBuff>& buff);
    void addBuffIconToArray(const std::shared_ptr<TSkillBuff>& buff);
    // The height of place `index` (from 1) of a column of `num` icons of that icon's height.
    static double getBuffYInContainer(const XoUIElement* icon, int index, int num);
    void adjustBuffIcons(int playerId);
    void buffDead(const std::shared_ptr<TSkillBuff>& buff);

    // An attack whose target holds a holy shield.
    bool beDefend(const std::optional<TSkillData>& skillData) const;
    void dispelDebuff(int playerId);
    std::shared_ptr<TSkillBuff> findAttackDebuff(int playerId) const;
    void updateCounter(int playerId, int event, double step);
    void hideBuffEffect(int playerId);
    // Shows that player's effects when he is both this client's player and the
    // current answerer of the question record.
    void showBuffEffect(int playerId);
    std::shared_ptr<TSkillBuff> isBuffActive(int playerId, int skillId) const;
    // The per-frame step of every timed state.
    void updateTimer();
    int getUseSkillRageDiscount(int playerId) const;

    // The seat (1 or 2) of a fighter of the pairing record, -1 for anyone else.
    static int seatOf(int playerId);
    XoUIElement* root() const { return m_root.lock().get(); }
    // How many battle skills this client has equipped (the silence effect
    // covers that many skill buttons): none before the first skill list.
    static int equippedSkillCount();
    const std::vector<std::shared_ptr<TSkillBuff>>* buffsOf(int playerId) const;

    std::map<std::string, std::vector<std::shared_ptr<TSkillBuff>>> tBuffArrays;  // by player id as text
    std::map<int, std::weak_ptr<XoUIElement>> tBuffIconContainers;                // by seat

private:
    std::weak_ptr<XoUIElement> m_root;
    std::function<void()> m_fnSkillItemsChanged;
};
