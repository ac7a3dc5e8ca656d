#pragma once
// The loading screen "SceneLoading", between a pairing and a match. A caller
// sets m_loadingMode (and, for the stage mode, m_npcVoice) and switches to it.
// VS mode: both players are known; the screen plays the VS intro and runs the
// loading handshake, one bar per seat. Pairing mode: a duel pairing is under
// way; the opponent shows as "???" with spinning faces until the pairing
// result reveals him. The game-start push leads into the match screen; a
// game-over push opens the settlement panel over this screen instead.
//
// The end animation's finish does not hang on the background's zoom: the
// letters' shake and the end zoom both act on the background, and the later
// stops the earlier, so the end of loading runs from a delay on the root.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

// Again from the settlement panel of a finished match: in the challenge mode
// the same opponent is invited again; otherwise a new duel pairing on that
// menu entry, its check answered to onCheck(isPass, tips, failType) while
// owner's screen is shown (the owner clears the callback at its exit).
void playAgain(XoObject* owner, int menuId, std::function<void(bool, const std::string&, int)> onCheck);

class TSceneLoading : public XoSingleton<TSceneLoading>, public TScreen, public TProtocolProcessorSceneLoading::Screen {
public:
    static constexpr const char* kLayoutName = "SceneLoading";
    static constexpr int E_MODE_VS = 1;
    static constexpr int E_MODE_MATCH = 2;
    static constexpr int ST_WAITING = 0, ST_LOADING = 1, ST_FINISH = 2;
    static constexpr double LOADING_DELAY = 3.5;
    static constexpr double LOADING_STEP_VS = 2;
    static constexpr double LOADING_STEP_MATCH = 0.5;
    // Seconds from the game-start push to the end animation in pairing mode.
    static constexpr double kEndDelayMatch = 2.0;
    // Seconds of the end animation; then allActionEnd.
    static constexpr double kEndAnimation = 0.5;
    // Seconds from the end of the animations to the match screen in pairing mode.
    static constexpr double kEnterQuestionDelay = 0.3;
    static constexpr double kSpinStep = 0.4;
    static constexpr int kFaceFirst = 21, kFaceLast = 72;

    TSceneLoading();

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- called by the processor ----
    void loadingStart(int playerId) override;
    void loadingFinish(int playerId) override;
    void onMakePaireReceived() override;
    void gameStarted() override;
    void delayEndLoading();
    void onEndLoading();
    void showRewardLayer() override;

    // ---- the settlement panel's again on this screen ----
    void onAgain();
    void makePairCallBack(bool isPass, const std::string& tips);

    // ---- animation steps (finish functions) ----
    void enterAction();
    void enterMakePairAction();
    void makePairAction();
    void swapPlayerImage();
    void loadingActions();
    void loadingActionCallback();
    void loadingEndAction();
    void allActionEnd();

    void scheduleTime(XoUIElement* element, double dt);

    // The screen's root exactly while it is shown.
    XoUIElement* m_Root = nullptr;
    int m_loadingMode = E_MODE_VS;
    std::vector<int> m_tLoadingState;       // by seat, element 0 is seat 1
    std::vector<double> m_tLoadingprocess;  // by seat, 0 to 100
    int m_iActionLoopEnd = 0;
    int m_iMakePairPlayerHead = 0;
    bool m_bIs1V1 = false;
    std::optional<std::string> m_npcVoice;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The loading screen takes no keys of its own.
    void onKey(int) override {}

private:
    void actionInit();
    void initVS();
    void initMatch();
    void initTips();
    void onBeginLoading(int head);
    void onEnter1V1();
    void onEnterMakePair();
    void enterQuestionLayer();
    void enterQuestionNow();
    void finishLoadingNow();
    void showSide(int side, const std::string& name, const std::string& level, std::optional<int> head);
    void setBar(int seat);
    int seatCount() const { return (int)m_tLoadingState.size(); }
    // Runs the action text on the named element (stopping its actions first
    // unless keep), ending in the finish step when given.
    void run(const char* name, const std::string& xml, void (TSceneLoading::*finish)() = nullptr, bool keep = false);
    void later(double seconds, void (TSceneLoading::*step)());

    bool m_bEndStarted = false;
};
