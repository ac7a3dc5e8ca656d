#pragma once
// The robot driver: plays a computer opponent's turn on its behalf, as the
// server decided it (skills, a card, the pick), waiting a little before each
// step and sending the same requests a player's client would. The delays run
// as actions on the match screen's root, so leaving the screen drops them.
#include <functional>
#include <vector>

#include "platform/base/XoSingleton.h"

enum {
    AI_TYPE_USE_SKILL = 1,
    AI_TYPE_ANSWER = 2,
    AI_TYPE_USE_TOOL = 3,
};

struct TAIAction {
    int iActionType = 0;
    double iDelayTime = 0;  // seconds before the step runs
    int iActionData = 0;    // skill kind, card id, or answer counted from 1
};

struct TQuesData;

// What the steps need of the running match (set by the match screen at entry):
// its end flag, the two requests and its pick for the robot.
struct TAIMatch {
    std::function<bool()> isGameOver;  // m_bGameOver of the match screen
    std::function<void(int battleId, int skillId, int casterId, int targetId)> useSkill;  // Send_BATTLE_UsingSkill
    std::function<void(int battleId, int userId, int questionId, int cardId)> useCard;    // Send_BATTLE_UseCard
    std::function<void()> selectItem;  // aiSelectdItem of the match screen
};

class TAICtrl : public XoSingleton<TAICtrl> {
public:
    static constexpr double AI_ANSWER_DELAY_MAX = 5;
    static constexpr double AI_USE_SKILL_DELAY_MAX = 2;
    static constexpr double AI_DELAY = 2;  // seconds kept free for the network

    void setMatch(TAIMatch match) { m_match = std::move(match); }
    const TAIMatch& match() const { return m_match; }

    void init();
    // The queue of the robot's turn from its question record (absent: nothing)
    // and the question timer's time left in hundredths (iRemainTime, already
    // cut by a mania state): skills, then the card, then the pick.
    void createAISequence(const TQuesData* record, double iRemainTime);
    // Starts the next action after its delay; nothing when the queue is empty
    // or every action has started.
    void doAction();
    int getCurActionData() const;
    void clear() { tActionSequence.clear(); }

    std::vector<TAIAction> tActionSequence;
    int iActionIndex = 0;

private:
    TAIMatch m_match;
};

// The three steps, run at the end of an action's delay.
void globalAiUseSkill();
void globalAiUseTool();
void globalAiSelectItem();
