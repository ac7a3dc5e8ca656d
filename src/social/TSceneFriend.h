#pragma once
// The earlier friends screen "SceneFriend": three tabs (friends, blacklist,
// players online) with one list of player rows each, a pop-up menu on a row
// of the friends or blacklist tab, the profile card for an online player, and
// a search on the friends tab. No screen of the live client switches to it.
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "social/TAppendedRows.h"
#include "social/TProtocolProcessorSceneFriend.h"

class TSceneFriend : public XoSingleton<TSceneFriend>, public TScreen, public TProtocolProcessorSceneFriend::Screen {
public:
    static constexpr const char* kLayoutName = "SceneFriend";
    static constexpr const char* kRowLayout = "UI_COMMON_playerListItem";

    using Rows = TProtocolProcessorSceneFriend::Rows;

    TSceneFriend();

    XoUIElement* m_Root = nullptr;
    int m_tabType = 0;  // 0 friends, 1 blacklist, 2 players online
    std::vector<int> m_playerID;
    std::vector<bool> m_isOnline;
    std::vector<int> m_friendID;
    int m_currentSelectTag = 0;

    // ---- from the processor ----
    // A friend-list reply (list type 0 fills the friends table, 1 the player table).
    void fillFriendList(const Rows& rows, int friendType) override;
    void fillOnlinePlayers(const Rows& rows) override;
    void resetPage() override;
    void showPlayerCard(int playerId) override;

    void clear();
    void setMenuVisible(bool visible);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);
    void onTabFriend(XoUIElement* sender);
    void onTabBlacklist(XoUIElement* sender);
    void onTabOnlinePlayer(XoUIElement* sender);
    void onClickCloseButton(XoUIElement* sender);
    void onClickItemButton(XoUIElement* sender);
    void onShieldTouchEnd(XoUIElement* sender);
    void onClickTalk(XoUIElement* sender);
    void onClickSendEmail(XoUIElement* sender);
    void onClickFollow(XoUIElement* sender);
    void onClickCheck(XoUIElement* sender);
    void onClickMoveToBlacklist(XoUIElement* sender);
    void onClickDelete(XoUIElement* sender);
    void onClickMoveToFriend(XoUIElement* sender);
    void onClickSearchButton(XoUIElement* sender);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The arrows walk over the tabs, the search and the rows (past those in
    // view), OK presses; with a row's menu open they walk over its entries and
    // back closes it; otherwise back closes the screen as its close button does.
    void onKey(int key) override;

private:
    void fillTable(const char* table, const Rows& rows);
    // The row of entry i of a reply.
    XoUIElementPtr makeRow(const Rows& rows, int i) const;
    // The rows shown in the friend table and in the player table.
    TAppendedRows<Rows> m_rows[2];
    void placeMenu(XoUIElement* menu, const char* pointer, XoUIElement* rowButton);
    int selectedId() const;
    // The menu of a row while it is shown.
    XoUIElement* shownMenu() const;
    void focusSelectedRow();
    TFocusWalk m_walk;
};
