#pragma once
// Stand-in of the match screen's controller: whether a match screen is shown
// (the level-up pop-up waits on it), its flags that the match processor sets,
// the turn decisions, which are plain tests on the match records, and the
// screen operations that the processor calls, recorded. The screen itself
// comes with the match.
#include <memory>
#include <optional>
#include <vector>

#include "core/TStandIn.h"
#include "match/TQuesTimerBar.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSkillListInBattle;

class TSceneQuestion : public XoSingleton<TSceneQuestion>, public XoObject {
public:
    // The stage-mode variant played as a normal two-seat match.
    static constexpr int GAME_1V1 = 1;

    TSceneQuestion() : XoObject("TSceneQuestion") {}
    TSceneQuestion(const TSceneQuestion&) = delete;
    TSceneQuestion& operator=(const TSceneQuestion&) = delete;

    // The match screen's root exactly while it is shown.
    XoUIElement* m_Root = nullptr;
    bool m_bGameOver = false;          // the end flag
    bool m_bGameOverReceived = false;  // the game-over push has arrived
    bool m_bCardLocked = false;        // a card request is under way
    bool m_bHasCorrectCard = false;
    int m_iLastSelectIndex = -1;  // the last pick, 1 to 4
    // The question timer (built on entry by the screen).
    std::shared_ptr<TQuesTimerBar> m_tTimerBar = TQuesTimerBar::create();

    // ---- turn decisions ----
    // The player is the answerer.
    bool isMyTurn() const;
    // The answerer's seat is held by a robot (a seat the lists lack is not).
    bool isAI() const;
    // The answerer is a robot and the player holds a seat: this screen plays its turn.
    bool needControlAI() const;
    // This screen sends the turn's pick.
    bool ifSendProOnselectedItem() const { return isMyTurn() || needControlAI(); }
    // This screen replays the server's pick.
    bool ifActionReceiveSelectedItem() const { return !ifSendProOnselectedItem(); }
    // A stage-mode match against the clock.
    bool isSingleMode() const;

    // ---- screen operations, recorded ----
    void answerStart() { m_calls.record("answerStart"); }
    void startNewTimer() { m_calls.record("startNewTimer"); }
    void onSelectItemHandle(int answer, bool byPlayer) { m_calls.record("onSelectItemHandle", answer, byPlayer); }
    void afterSelectItem(bool isGameOver, bool isRight) { m_calls.record("afterSelectItem", isGameOver, isRight); }
    void setRage(int rage) { m_calls.record("setRage", rage); }
    void showUseToolEffect(int kind, const std::optional<std::vector<int>>& removed, bool success);
    void showUseSkillEffect(int skillId, int casterId, int targetId) {
        m_calls.record("showUseSkillEffect", skillId, casterId, targetId);
    }
    void initTools() { m_calls.record("initTools"); }
    void initAutoTools(bool autoShow, bool autoCorrect) { m_calls.record("initAutoTools", autoShow, autoCorrect); }
    void showFaceAni(int faceId, int seat) { m_calls.record("showFaceAni", faceId, seat); }
    // The skill buttons stay hidden.
    void initSkill(const TSkillListInBattle&) { m_calls.record("initSkill"); }

    TStandInCalls m_calls;
};
