#pragma once
// The friends screen "ScenePallowFriend": one of four lists (friends,
// blacklist, recent opponents, players online), a card with the selected
// player's details and action buttons, and a search box on the friends list.
// The list shown is the one the last list reply names, whichever tab asked.
// The friend record outlives the screen; a reply or a touch that comes after
// the screen closed changes nothing. By the remote: the arrows walk over the
// tabs, the search field and button, the list's rows (scrolled row by row),
// the card's head, add and action buttons and the return button; OK presses
// (on the search field it opens the keyboard). While the delete confirmation
// is open the walk stays in it; back closes it, else leaves the screen.
#include <optional>
#include <string>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "social/TFriendPlayerData.h"
#include "social/TProtocolProcessorScenePallowFriend.h"

class XoUITableContainer;

class TScenePallowFriend : public XoSingleton<TScenePallowFriend>,
                           public TScreen,
                           public TProtocolProcessorScenePallowFriend::Screen {
public:
    static constexpr const char* kLayoutName = "ScenePallowFriend";
    static constexpr const char* kRowLayout = "UIPlayerListItemBig";
    enum { TAB_FRIEND = 0, TAB_BLACKLIST = 1, TAB_OPPONENT = 2, TAB_ONLINE = 3 };

    // Which card buttons a row gets: add shown, the five action buttons on.
    struct Buttons {
        bool add, charm, privateChat, challenge, gift, remove;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons buttonRule(int relation, bool online, bool inMatch);
    // The search input as (id, name): a whole number is sent as the id with no
    // name, any other text as the name with the id 0.
    static std::pair<int, std::string> searchFields(const std::string& input);
    // The fan's target and overshoot points of button i (1 to 5), relative to the card.
    static XoPoint fanTarget(int i);
    static XoPoint fanOvershoot(int i);

    TScenePallowFriend();

    XoUIElement* m_Root = nullptr;
    int m_PlayerTag = 0;
    TFriendPlayerData m_PlayerData;
    bool m_actionText = false;  // the tab-mark and figure scale animation is set
    int m_preFaceId = -1;

    // Builds the layout under the owner's root (the running frame without one).
    XoUIElementPtr createPallowFriend(XoUIElement* ownerRoot);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);
    void onTabPallowFriend(XoUIElement* box);
    void onTabBlacklist(XoUIElement* box);
    void onTabRecentlyOpponent(XoUIElement* box);
    void onTabOnlinePlayer(XoUIElement* box);
    void onButtonPlayerSelect(XoUIElement* button);
    void onButtonSearch(XoUIElement* button);
    void onButtonCharismatic(XoUIElement* button);
    void onButtonPrivateChat(XoUIElement* button);
    void onButtonPK(XoUIElement* button);
    void onButtonGift(XoUIElement* button);
    void onButtonDelete(XoUIElement* button);
    void onButtonAddFriend(XoUIElement* button);
    void onButtonClickHead(XoUIElement* button);
    void onButtonReturn(XoUIElement* button);
    void onButtonSure(XoUIElement* button);
    void onButtonCancel(XoUIElement* button);
    void actionCharismaticAddOneFinishCallback(XoUIElement* label);

    // ---- from the processor and the profile card ----
    // A list reply: the record replaced whole, its list shown.
    void setPlayerData(TFriendPlayerData data) override;
    // Asks again for the list of the type the record holds.
    void readAgain();
    // After a relation change of the selected row.
    void resetPage();
    // The row of that player takes the relation (an add, delete or blacklist
    // reply); no row of that id: nothing changes.
    void changeRelation(int playerId, int relation) override;
    void hideDeleteConfirmation() override;
    // A search found this player: the profile card over the screen.
    void showFoundPlayer(int playerId) override;
    void playerFaceAnimation() override;
    void actionCharismaticAddOne() override;
    void timeOutCallback(int ret);

    void removePlayer(int index);
    void addFriendToList(int first);
    void showPlayerInfo(int index);
    void setTipText(const std::string& text);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    // The open request's processor, until its reply, its time-out or the exit.
    TScreenScope m_request;
    TFocusWalk m_walk;
    // The tab's request: sound, the tab mark's pop, then the request under the screen's box.
    void askTab(int type, XoUIElement* box, bool sound);
    // The friends processor registered and the screen's loading box queued.
    void beginRequest();
    XoUIElement* find(const std::string& name) const;
    XoUITableContainer* listOf(int type) const;
    void applyButtons(int index);
    void fanButtons();
    void removeRows(int type, int from);
};
