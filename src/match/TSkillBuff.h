#pragma once
// One state a battle skill leaves on a player: its icon with a number in the
// player's column, for the timed kinds a countdown, and the effect animations
// on the part of the match screen that the skill affects.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/TQuesTimerBase.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIElement.h"

class TSkillBuff : public std::enable_shared_from_this<TSkillBuff> {
public:
    static constexpr const char* kIconTemplate = "SkillBuffIconTemplate";
    static constexpr double kShieldClearDelay = 0.78;

    // A state on that player, not yet active, with its icon and effects built.
    static std::shared_ptr<TSkillBuff> create(int skillId, int targetPlayerId, int data,
                                              std::optional<std::vector<int>> coverAnswerIndex,
                                              const std::string& iconPngPath, const std::string& namePngPath);
    ~TSkillBuff();
    TSkillBuff(const TSkillBuff&) = delete;
    TSkillBuff& operator=(const TSkillBuff&) = delete;

    bool isTimerType() const;     // blind, coma, seal, silence
    bool canBeDispel() const;     // blind, succession answer, coma, seal, silence
    bool isDefenderBuff() const;  // holy shield
    bool isAlwaysShowBuff() const;
    bool hasEffect() const;  // all but disperse and irritability

    void active();
    void coverBuff(const std::shared_ptr<TSkillBuff>& newBuff);
    void showEffect();
    void hideEffect();
    void clearEffect();
    void hideIconAni();
    // Timed kinds: iNum is the time left in hundredths, shown as whole seconds;
    // the others show iNum. The number pulses when it changes (timed) or always.
    void setNum(double iNum);
    void timeOut() { dead(); }
    void counterOut() { dead(); }
    void dead();
    void updateCounter(double step);
    void showCantBeDispelAni();
    // A state dropped at renewal: its icon and effects go, it is never active.
    void discard();

    XoUIElement* icon() const { return m_icon.get(); }
    XoUIElementPtr iconShared() const { return m_icon; }
    bool hasEffects() const { return m_bHasEffects; }
    XoArmature* effect(int index) const;
    size_t effectCount() const { return effectAniArray.size(); }

    int skillId = 0;
    int targetPlayerId = 0;
    int data = 0;
    double counter = 0;
    std::optional<std::vector<int>> coverAnswerIndex;
    std::string iconPngPath, namePngPath;
    TQuesTimerBase timer;
    int buffIndexInArray = 0;
    int buffNumInArray = 1;
    bool isActive = false;
    bool isDead = false;
    double effectClearDelay = 0;
    bool beDispeled = false;
    std::function<void(const std::shared_ptr<TSkillBuff>&)> fDeadCallback;

private:
    TSkillBuff() = default;
    void initShowItem();
    void initBuffEffect(const std::shared_ptr<XoArmature>& animation, XoUIElement* parent, int z,
                        std::optional<XoPoint> anchor, XoPoint position, int index);
    void buildEffects();
    void pulse();
    std::string shownText(double iNum) const;

    XoUIElementPtr m_icon;
    std::map<int, std::weak_ptr<XoArmature>> effectAniArray;
    bool m_bHasEffects = false;
    std::string m_sLastShown;
};

// Seconds from an effect's first part to its second, by kind (0: none).
double skillEffectSecondPartDelay(int skillId);
