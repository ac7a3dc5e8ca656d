#pragma once
// The rankings: the ranking screen "SceneRanking" (period and kind chosen by
// its two selector groups, worked by touch) and the list panel
// "SceneRankingPulbic" that it and the programme-mode hall show: the list
// filled under a root (five cards "characterType1" to a page of the pager
// "CharacterPageContainer", the card buttons "clickButton" + list position,
// the player's own row), its page dots and arrows, and a card's press, which
// opens the player's profile card. With no pages there is no dot selector,
// and a page change computes nothing from it.
#include <map>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "mail/TProtocolProcessorSceneRanking.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

class XoUIElement;

class TSceneRanking : public XoSingleton<TSceneRanking>, public TScreen, public TProtocolProcessorSceneRanking::Screen {
public:
    static constexpr int kCardsPerPage = 5;
    // Dots shown at most (each is 0.02 of the screen wide).
    static constexpr int kMaxDots = 50;

    // The ranking reply, in leaderboard order.
    using TopRecord = TMessage::PLAYER_GetTopRecordOk;

    TSceneRanking();

    static constexpr const char* kLayoutName = "SceneRanking";
    static constexpr const char* kPanelLayout = "SceneRankingPulbic";
    static constexpr int kFromRankings = 3;  // how the profile card is opened
    static constexpr int kCardOver = 10;
    // A card's button, named this + its list position once filled.
    static constexpr const char* kCardButton =
        "clickButton";  // the profile card is drawn over every element of the screen

    XoUIElement* m_Root = nullptr;
    int m_RankingMain = 1;  // period: 1 all time, 2 this week
    int m_RankingSub = 3;   // kind 1 to 5; chooses the value icon
    int m_pageCount = 0;
    int m_currentPageIndex = 0;
    // Players by list position (from 0), per filled root.
    std::map<const XoUIElement*, std::vector<int>> m_playerId;
    // The list shown under each filled root and its kind: pages are built from it as they come near the view.
    struct Shown {
        TopRecord record;
        int kind = 0;
    };
    std::map<const XoUIElement*, Shown> m_record;

    // Fills the list under root.
    void UpdateData(XoUIElement* root, const TopRecord& record) override;
    // One page of cards (page `p` from 0) of a list of that kind.
    XoUIElementPtr makePage(const TopRecord& record, int kind, int p) const;
    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void OnAllRankingClick();
    void OnThisWeekRankClick();
    // A kind's entry (its tag is the kind).
    void OngGroupSelect(XoUIElement* entry);
    void OnCharismaSelect() { chooseKind(1); }
    void OnLevelSelect() { chooseKind(2); }
    void OnMoneySelect() { chooseKind(3); }
    void OnWarGodSelect() { chooseKind(4); }
    void OnHitCount() { chooseKind(5); }
    void leftArrowClick(XoUIElement* arrow);
    void rightArrowClick(XoUIElement* arrow);
    void OnReturnClick(XoUIElement* element);
    void returnActionCallback(XoUIElement* element);

    // The pager settled on a page.
    void OnPageChanged(XoUIElement* pager, int pageIndex);
    // The page shown became pageIndex: the dot selector and the arrows follow.
    void pageChanged(int pageIndex);
    // A remote key while the screen is on show.
    void onScreenKey(int key);
    // A card was pressed: that player's profile card.
    void itemButtonClick(XoUIElement* button);

    // The value icon of a kind and its scale; empty for another kind.
    static std::pair<std::string, double> kindIcon(int kind);

    // The root filled last (the ranking screen's or the hall's).
    XoUIElement* m_sceneRoot = nullptr;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    TFocusWalk m_walk;
    void choosePeriod(int period);
    void chooseKind(int kind);
    void ask();
    void setArrows(int pageIndex);
    void buildDots();
    void turn(int delta);
};
