#pragma once
// The match screen "SceneQuestion": one running match of two seats answering
// four-choice questions in turns under a countdown, watched by spectators.
//
// Entry builds the furniture of the match (heads, question timer, answer
// boxes, the layout by mode, the clock) and sends the entry requests; the
// match processor then drives the turns through this object. For each turn
// exactly one client sends its requests (the timer request, the pick or the
// time-out): the answerer's own client, or for a robot seat the client of the
// fighter facing it. Every other client replays the pick the server relays.
//
// The object lives for the whole run: the fields under "kept between matches"
// keep their values from one match to the next, the others are reset at entry.
// Every delayed step runs as an action on the root, so leaving drops it.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "match/TProtocolProcessorSceneQuestion.h"
#include "match/TQuesTimerBar.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSkillListInBattle;
class cwSngSprite;

class TSceneQuestion : public XoSingleton<TSceneQuestion>,
                       public TScreen,
                       public TProtocolProcessorSceneQuestion::Screen {
public:
    static constexpr const char* kLayoutName = "SceneQuestion";
    enum { E_IDENTITY_VIEW = 0, E_IDENTITY_VIEW_IN_ROOM = 1, E_IDENTITY_BATTLE = 2 };
    // The stage-mode variant played as a normal two-seat match.
    static constexpr int GAME_1V1 = 1;
    static constexpr int TIMER_ITEM_TAG = TQuesTimerBar::TIMER_ITEM_TAG;
    // Effects and the turn banner on "mainContainer".
    static constexpr int QUES_ANI_Z = 100;
    static constexpr int kWeatherTag = 12345;
    static constexpr int kWeatherZ = 1;
    static constexpr double kGameOverDelay = 2.0;   // after the last verdict, to the end flag
    static constexpr double kNextTimerDelay = 1.0;  // after a verdict with the same answerer
    static constexpr double kTurnBannerSeconds = 1.3;
    static constexpr double kShadowMoveSeconds = 0.55;
    static constexpr double kShadowLow = -170, kShadowHigh = -50;
    // The weather layouts by number, 1 to 4.
    static constexpr const char* kWeathers[4] = {"SmallRain", "BigRain", "SmallSnow", "Leaf"};

    TSceneQuestion();
    TSceneQuestion(const TSceneQuestion&) = delete;
    TSceneQuestion& operator=(const TSceneQuestion&) = delete;

    // ---- kept between matches ----
    // The screen's root exactly while it is shown (the level-up pop-up waits on it).
    XoUIElement* m_Root = nullptr;
    int m_menuId = 1;            // the duel menu entry of play again; written by the loading screen
    bool m_isBossStage = false;  // written by the loading screen; false after exit
    bool m_answerBtnLock = false;
    bool m_changQuestionCard = false;
    std::optional<std::string> m_PopRewardPageSelectFocus;
    int m_toolStatus = 0;

    // ---- reset at every entry ----
    int m_iIdentity = E_IDENTITY_VIEW;
    bool m_bShowRightAnswer = false;  // passive prop: mark the right answer after a wrong one
    bool m_bHasCorrectCard = false;   // passive prop: one retry after a wrong pick
    bool m_bAnswerRight = false;
    int m_iLastSelectIndex = 1;         // the last handled pick, 1 to 4
    std::map<int, int> m_tAnswerRight;  // right answers by seat, counted from this client's entry
    bool m_bCanUseCard = false;
    bool m_bCardLocked = false;        // a card request is under way
    bool m_bGameOver = false;          // the end flag
    bool m_bGameOverReceived = false;  // the game-over push has arrived
    // The end is known (the game-over push, a verdict that ends the match, the
    // stage timer's end): no turn request goes out any more.
    bool m_bEndKnown = false;
    XoUIElementPtr m_faceLayer;
    int m_iCurRage = 0;
    bool m_bCanUseSkill = false;
    bool m_bSwitchSide = false;  // pending skills become states at the next turn start
    XoUIElementPtr m_uAnswerAni;
    std::shared_ptr<TQuesTimerBase> m_tBattleTimer;
    // The question timer; the processor finds one before any entry too.
    std::shared_ptr<TQuesTimerBar> m_tTimerBar = TQuesTimerBar::create();
    std::optional<double> m_item1PressTime, m_item2PressTime, m_item3PressTime;
    std::array<bool, 3> tSkillItemState{true, true, true};
    int curWeatherId = -1;

    // ---- entry and exit ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void init();
    // The remote's keypad on; the focus on the first answer.
    void initSTB();
    void OnExitSTB();
    void initIdentity();
    void sendInitProtocal();
    void initPlayerHead();
    void initTimerBar();
    void initAnswerMenu();
    void initUIByMode();
    void setChannel();
    void scheduleTime(XoUIElement* element, double delta);
    void updateSystemTime();
    void clearQuesData();
    // The card buttons: the counts' container and the presses.
    void initTools() override;
    // The per-frame driver: timers, timed states, the end of the match.
    void update();
    void frameTick(XoUIElement* root, double delta);

    // ---- the stage timer, the end of the match, leaving and playing again ----
    // Single mode: the whole stage's countdown from gameTime on "battleTime".
    void initBattleTimer();
    void battleTimeOut();
    // The end of the match is known (final verdict, ending time-out reply,
    // game-over push, stage time-out): the stage timer stops, so no stage
    // time-out follows a finished match.
    void stopBattleTimer() override;
    // Single mode, at each turn start: the stage progress on "battleProgress".
    void updateSingleBattleInf();
    // Every frame: with the end flag and the game-over push both there, once
    // per push, the stage room (programme mode) or the settlement panel.
    void updateGameOver();
    void showRewardLayer();
    // The leave question; the match goes on while it is open.
    void onLeave();
    // RET_CONFIRM: the question timer stops and the quit request goes out.
    void sureToLeave(int iResult);
    // The settlement panel's again: the same opponent challenged again, or a
    // new duel pairing on the remembered menu entry.
    void onAgain();
    void makePairCallBack(bool bPass, const std::string& sTip, int iFailType);
    void sureResetScore(int iRet);
    // The settlement panel's keys while it is open under the root (the panel's own steps): true when taken.
    bool RewardPagekeyOption(int key);

    // ---- decisions, plain tests on the records ----
    bool isFighter() const { return m_iIdentity == E_IDENTITY_BATTLE; }
    bool isMyTurn() const override;
    // The answerer's seat is held by a robot (a seat the lists lack is not).
    bool isAI() const override;
    // The answerer is a robot and the player holds a seat: this client plays its turn.
    bool needControlAI() const override;
    bool nextAnswerPlayerIsAI() const;
    bool ifSendProOnselectedItem() const { return isMyTurn() || needControlAI(); }
    bool ifActionReceiveSelectedItem() const override { return !ifSendProOnselectedItem(); }
    // No coma state on the answerer.
    bool canSelectAnswerItem() const;
    // A stage-mode match against the clock.
    bool isSingleMode() const override;

    // ---- the match processor's parts ----
    bool endKnown() const override { return m_bEndKnown; }
    int lastSelectIndex() const override { return m_iLastSelectIndex; }
    void unlockCards() override { m_bCardLocked = false; }
    void rollTimerOver() override;
    void lastTurnTimedOut() override;
    void gameOverArrived(bool endsAtOnce) override;

    // ---- the turn ----
    void answerStart() override;
    void startNewTimer() override;
    void onSwitchDone();
    void onTimeOut();
    // The answer buttons' handler: the answer is the element's tag, or target without an element.
    void onSelectItem(XoUIElement* element, int target);
    void onSelectItemHandle(int iIndex, bool bSelectByPlayer) override;
    void afterSelectItem(bool isGameOver, bool isRight) override;
    void aiSelectdItem();
    // On the driving client: the robot's queue for this question, started.
    void aiLogic();
    void moveShadowCover(bool bInit);
    void setWeather(int id);
    void updateRoundMoney();
    void showTurnAni();
    void showAnswerAni(bool isRight);
    // The passive props from the server.
    void initAutoTools(bool autoShow, bool autoCorrect) override;
    // A relayed face over the head of that seat, growing, held for its animation, shrinking.
    void showFaceAni(int faceId, int seat) override;
    void onSelectAudiTool(XoUIElement*) {}
    void onChangeWeather(XoUIElement*) {}

    // ---- cards ----
    // 0 usable, 1 not now (no tip), 2 none left, 3 sealed, 4 slot 4 without a
    // battle skill, 5 slot 4 in single mode. The slot is the element's tag, or
    // target without an element.
    int canUseTool(XoUIElement* element, int target) const;
    void onUseTool(XoUIElement* element, int target);

    // ---- faces, chat ----
    static constexpr int kFaceCount = 24, kFaceColumns = 6;
    static constexpr double kFaceColumnStep = 0.165, kFaceRowStep = 0.22;
    void onShowFaceLayer();
    void hideFaceLayer();
    void onSelectFace(XoUIElement* element);
    void onChat();
    // The statistics detail over the answer effects of "mainContainer".
    static constexpr int DETAIL_Z = QUES_ANI_Z + 1;
    void onShowDetail();

    // ---- remote control ----
    // The answers are row 1 of the focus table (the middle row flag), the
    // first three cards row 2 (the bottom flag). The screen's other buttons
    // (the fourth card, the skills, sound, face, chat, detail and leave) are
    // walked by where they lie, with the focus ring and no row flag: right
    // from the third card goes on to the fourth, the skills and the right-hand
    // column, and the arrows come back from them to the answers and cards by
    // where these lie. As on the answers and cards, the arrows move only on
    // the player's own turn; once on another button they walk on any turn.
    static constexpr double kFocusedAnswerScale = 1.1;
    static constexpr int kCardPressGuardSeconds = 2;
    void LeftRightKeyOption(int key);
    void UpDownKeyOption(int key);
    void SelectKeyOption();
    // Key-downs: the arrows, A and S; while the answer lock holds, the arrows do nothing.
    void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam) override;

    // ---- cards, skills, rage, sound ----
    void showUseToolEffect(int kind, const std::optional<std::vector<int>>& removed, bool success) override;
    // Battle skills are off on the sending side: the bar is not set up from the list.
    void initSkill(const TSkillListInBattle&) override {}
    void setRage(int rage) override;
    void updateSkillItem();
    // 0 usable, 1 not now, 2 not enough rage, 3 silenced, 4 single mode.
    int canUseSkill(XoUIElement* button) const;
    void onUseSkill(XoUIElement* button);
    void showUseSkillEffect(int skillId, int playerId, int targetPlayerId) override;
    void onClickSoundSet(XoUIElement* element);
    void setSoundState();

    // The head icon of that seat ("player1", "player2") inside "player"; none without one.
    XoUIElement* headIcon(int seat) const;
    XoUIElement* child(const char* name) const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The settlement panel first, then back's leave question, then the answer and card focus.
    void onKey(int key) override;

private:
    // The answer of the focus table's first row at that index (1 to 4): focused look or not.
    void setAnswerFocusLook(int index, bool focused);
    // A card press on slot 1 to 3 that passes the repeat guard.
    bool cardPressAllowed(int slot);
    // Turn start: the focus back on answer 1 (or only the frame gone on a robot's turn).
    void resetTurnFocus(bool answererIsRobot);
    // An arrow that leaves the answer and card rows, or moves among the
    // other buttons: true when the focus moved.
    bool stepAroundRows(int key);
    // The arrow leaves the answer and card rows here: right from the third card.
    bool leavesRows(int key) const;
    // The face picker's keys while it shows: the arrows over the faces, OK sends one, back closes it.
    bool faceKey(int key);
    TFocusWalk m_walk;      // the other buttons
    TFocusWalk m_faceWalk;  // the face picker
};

// Delayed steps on the root.
void globalAfterSelectItem();
void globalDelayStartNewTimer();
// Removes the element from its parent; nothing for none.
void removeMe(XoUIElement* node);
// A face sprite (0 to 24) of the face animations, centred and showing its
// animation; none outside 0 to 24. Also used by the profile card and the friends screen.
std::shared_ptr<cwSngSprite> createFaceAni(int faceId);
// The end of a face's actions: the face leaves its parent.
void showFaceAniDone(XoUIElement* sender);
// A face played once on the holder, at its horizontal middle 50 points below
// its top: grown from 0.2 in 0.2 s, held for its frames less one times 0.2 s,
// shrunk back in 0.2 s, then removed (showFaceAniDone).
void showFaceAniOn(XoUIElement* holder, int faceId);
