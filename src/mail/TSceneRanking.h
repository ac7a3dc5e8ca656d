#pragma once
// The ranking list panel "SceneRankingPulbic" as the programme-mode hall uses
// it: the list filled under a root (five cards "characterType1" to a page of
// the pager "CharacterPageContainer", the card buttons "clickButton" + list
// position, the player's own row, the dots), the period and kind asked for,
// and a card's press. The ranking screen "SceneRanking" itself comes later.
#include <map>
#include <string>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneRanking : public XoSingleton<TSceneRanking>, public XoObject {
public:
    static constexpr int kCardsPerPage = 5;

    // The ranking reply, in leaderboard order.
    struct TopRecord {
        std::vector<int> playerId;
        std::vector<std::string> name;
        std::vector<int> amount;
        std::vector<std::string> ranking;
        std::vector<int> headIcon;
        std::vector<std::string> nameTitle;
        std::vector<int> sex;
        std::string myRanking;
        int myAmount = 0;
        int myHeadIcon = 0;
        int mySex = 0;
        std::string shareContent;
        std::vector<bool> isVip;
        std::vector<int> vipLevel;
    };

    TSceneRanking();

    int m_RankingMain = 1;  // period: 1 all time, 2 this week
    int m_RankingSub = 4;   // kind; chooses the value icon
    int m_pageCount = 0;
    int m_currentPageIndex = 0;
    // Players by list position (from 0), per filled root.
    std::map<const XoUIElement*, std::vector<int>> m_playerId;

    // Fills the list under root.
    void UpdateData(XoUIElement* root, const TopRecord& record);
    // The pager settled on a page.
    void OnPageChanged(XoUIElement* pager, int pageIndex);
    // A card was pressed: that player's profile card.
    void itemButtonClick(XoUIElement* button);

    // The value icon of a kind and its scale; empty for another kind.
    static std::pair<std::string, double> kindIcon(int kind);

private:
    XoUIElement* m_sceneRoot = nullptr;
};
