#pragma once
// The duel-mode screen "SceneActivityMode": the server's menu of rooms as
// cards, four to a page. A normal room is paired at once; an activity room
// opens its ready tab first (its leaderboard, the player's own score and
// description, the activity's picture, time, initial score and reward, and a
// start button). The quick start pairs in the server's default room. The
// pairing check decides: a pass leads into the loading screen in pairing mode,
// a refusal shows why (on iOS a score too low offers the score reset).
//
// The loading processor's pairing handlers, registered at entry, are
// unregistered again when the screen goes anywhere but into the loading
// screen after a passed check, so a later pairing failure never pulls the
// player out of another screen.
#include <optional>
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "hub/TProtocolProcessorSceneActivityMode.h"
#include "platform/base/XoSingleton.h"
#include "platform/base/XoTypes.h"

class XoUIElement;
class XoUIPageContainer;

class TSceneActivityMode : public XoSingleton<TSceneActivityMode>,
                           public TScreen,
                           public TProtocolProcessorSceneActivityMode::Screen {
public:
    static constexpr const char* kLayoutName = "SceneActivityMode";
    static constexpr const char* kCardName = "SceneActivityMode_ActivityButton";
    static constexpr int kCardsPerPage = 4;
    static constexpr const char* kQuickStart = "SceneActivityMode_QuickStartButton";
    static constexpr int MENU_TYPE_ACTIVITY = 1;
    static constexpr int kTutorialStep = 5;  // ActivityA
    static constexpr double kQuickStartWait = 0.8;
    static constexpr double kPageSeconds = 0.5;
    static constexpr double kBlinkSeconds = 1;
    // The card focus frame of the remote control.
    static constexpr double kFocusScale = 0.9;

    // The menu of rooms, entry i of each list describing entry i.
    struct MenuInformation {
        std::vector<int> menuId, menuType;
        std::vector<std::string> menuIcon, menuReward, menuDesc, typeIcon;
        std::vector<int> useType, startCount, enterCount;
        int defaultMenuId = 0;
        int m_count = 0;
    };
    // The leaderboard and rules of the activity room last opened.
    struct ReadyInformation {
        std::vector<int> playerRanking, playerId;
        std::vector<std::string> playerName;
        std::vector<int> playerSex, playerLevel, playerHeadIcon, playerNumber;
        std::string playerDesc;
        std::optional<std::string> playerScore;
        std::string gameRuleIcon, gameTime;
        int initScore = 0;
        std::string gameReward, gameRule;
        bool isGame = false, isReceive = false;
        std::string receiveTip;
        int m_rankingSum = 0;
    };

    TSceneActivityMode();

    XoUIElement* m_Root = nullptr;
    std::optional<MenuInformation> m_tMenuInformation;
    std::optional<ReadyInformation> m_tReadyInformation;
    int m_iActivityIndex = -1;
    int m_currentPageIndex = -1;
    static constexpr XoPoint m_tMenuPosition[kCardsPerPage] = {{0.26, 0.72}, {0.76, 0.72}, {0.26, 0.25}, {0.76, 0.25}};

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void init();
    // Builds the pages and cards from the menu record (the menu reply calls it).
    void initTable();
    // Fills and shows the ready tab from the activity record (the leaderboard reply calls it).
    void readyActivity();
    // ---- the processor's replies ----
    void menuArrived(const TMessage::ROOM_GetMenuListOk& rec) override;
    void readyArrived(const TMessage::ROOM_GetActivityTopListOk& rec) override;
    void scoreReset(bool isSuccess, int score) override;
    void pageCallback(int page);
    void pageCallback(XoUIElement* container, int page);
    void ArrowChanged(int delta);
    void OnLeftArrow(XoUIElement* button);
    void OnRightArrow(XoUIElement* button);
    // Opens the menu entry of a card; the remote's OK uses it too.
    void onActivity(XoUIElement* card);
    // Sends the pairing request for the room.
    void Startgame(int menuId);
    void makePairCallBack(bool isPass, const std::string& tips, int failType);
    void sureResetScore(int code);
    void onStartgame(XoUIElement* button);
    void onQuickStartgame(XoUIElement* button);
    void QuickStartgame(XoUIElement* element);
    void onShowPeopleDetail(XoUIElement* head);
    void onCloseActivity(XoUIElement* button);
    void onRule(XoUIElement* button);
    void onBack(XoUIElement* button);

    // ---- remote control ----
    void initSTB();
    void exitSTB();
    void LeftRightKeyOption(int key);
    void UpDownKeyOption(int key);
    void SelectKeyOption();

    int pageCount() const;
    XoUIPageContainer* pageContainer() const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    // The entry index a card's tag stands for.
    int entryOfTag(int tag) const;
    void fillCard(XoUIElement* card, int i) const;
    // Page n (from 0) of the menu with its cards.
    XoUIElementPtr makePage(int n) const;
    void blink(XoUIElement* marker, bool on) const;
    void focusCard(int position);
    void focusQuickStart();
    // The card the focus was last on (where left from quick start returns).
    int m_saveCard = 0;
    bool m_bReadyTopBar = false;
    // A passed check is leading into the loading screen: the pairing handlers stay.
    bool m_bToLoading = false;
};
