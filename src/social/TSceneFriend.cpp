/*
 * Runs a friend page with three tabs: friends, blacklist and online players. Choosing a tab clears
 * the page and, when connected, sends a request; the rows then arrive through fillFriendList or
 * fillOnlinePlayers, which fill a table and keep the player ids beside it. A row's tag is its
 * index into those ids, so a click stores the tag and the menu entries act on the id found there.
 * The current tab number decides which request, table and menu are used, and it must be set before
 * any of them. Keys go to an open menu first and to the page after that.
 */
#include "social/TSceneFriend.h"

#include <cstdlib>

#include "core/SceneFunctions.h"
#include "core/focus/KEYType.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TNetManager.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TProtocolProcessorSceneFriend.h"

namespace {
constexpr const char* kFriendTable = "UIFriendTable";
constexpr const char* kPlayerTable = "UIPlayerTable";
constexpr const char* kFriendMenu = "UIFriendPopupMenu";
constexpr const char* kBlacklistMenu = "UIBlacklistPopupMenu";
TProtocolProcessorSceneFriend& processor() { return TProtocolProcessorSceneFriend::getInstance(); }
bool connected() { return TNetManager::getInstance().isConnected(); }
template <class T>
T at(const std::vector<T>& v, int i) {
    // An index outside the vector gives an empty value, so a reply whose columns are shorter than
    // its id list shows blank names, level 0 and offline instead of reading past the end.
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : T();
}
void setBoth(XoUIElement* row, const std::string& name, const std::string& text) {
    // Each text exists twice in a row, under the plain name and under the name with "_sel", and
    // either may be one of two label types. Setting all of them keeps the two in step.
    for (const std::string& n : {name, name + "_sel"}) {
        if (auto* l = findChild<XoUILabelTTF>(row, n)) l->setText(text);
        if (auto* l = findChild<XoUILabelAtlasFont>(row, n)) l->setText(text);
    }
}
void fileBoth(XoUIElement* row, const std::string& name, const std::string& file) {
    for (const std::string& n : {name, name + "_sel"})
        if (XoUIElement* e = findChildElement(row, n)) e->setFile(file);
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneFriend);

TSceneFriend::TSceneFriend() : TScreen("TSceneFriend") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onTabFriend);
    XO_BIND(onTabBlacklist);
    XO_BIND(onTabOnlinePlayer);
    XO_BIND(onClickCloseButton);
    XO_BIND(onClickItemButton);
    XO_BIND(onShieldTouchEnd);
    XO_BIND(onClickTalk);
    XO_BIND(onClickSendEmail);
    XO_BIND(onClickFollow);
    XO_BIND(onClickCheck);
    XO_BIND(onClickMoveToBlacklist);
    XO_BIND(onClickDelete);
    XO_BIND(onClickMoveToFriend);
    XO_BIND(onClickSearchButton);
}

// The root and the reply target are set before the first tab is opened, since onTabFriend does
// nothing without a root and sends its request at once.
void TSceneFriend::onEnter(XoUIElement* root) {
    m_Root = root;
    m_walk.reset();
    if (root) root->setEnableKeypad(true);
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_screen, this);
    onTabFriend(nullptr);
}

void TSceneFriend::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of a root that is no longer the current one must not release the scope or clear
    // m_Root, which by then belong to a newer page.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
}

void TSceneFriend::scheduleTime(XoUIElement* root, double) {
    // The schedule ends itself on its first tick.
    if (root) root->disableSchedule();
}

// ---- tabs ----

void TSceneFriend::clear() {
    for (const char* t : {kFriendTable, kPlayerTable})
        if (auto* table = findChild<XoUITableContainer>(m_Root, t)) {
            // Tables are emptied and hidden together; fillTable shows one again once it has rows,
            // so an empty reply leaves the page blank.
            table->cleanTable();
            table->setVisible(false);
        }
    for (const char* n : {"UISearchContainer", kFriendMenu, kBlacklistMenu})
        if (XoUIElement* e = findChildElement(m_Root, n)) e->setVisible(false);
}

void TSceneFriend::onTabFriend(XoUIElement*) {
    if (!m_Root) return;
    m_tabType = 0;
    clear();
    // Without a connection the loading display is skipped along with the request, since no reply
    // would follow it. The search box below is shown either way.
    if (connected()) {
        TMsgManager::getInstance().showLoadding();
        processor().Send_FRIEND_GetFriendList();
    }
    if (XoUIElement* search = findChildElement(m_Root, "UISearchContainer")) search->setVisible(true);
}

void TSceneFriend::onTabBlacklist(XoUIElement*) {
    if (!m_Root) return;
    // Set before the request, because the menu choice and the key handling read it: 1 means the
    // blacklist menu and the player table.
    m_tabType = 1;
    clear();
    if (!connected()) return;
    TMsgManager::getInstance().showLoadding();
    processor().Send_FRIEND_GetBlackList();
}

void TSceneFriend::onTabOnlinePlayer(XoUIElement*) {
    if (!m_Root) return;
    m_tabType = 2;
    clear();
    if (!connected()) return;
    TMsgManager::getInstance().showLoadding();
    processor().Send_PLAYER_GetOnlinePlayer();
}

// Opens the current tab again, which clears the page and requests its list anew.
void TSceneFriend::resetPage() {
    if (!m_Root) return;
    if (m_tabType == 1) return onTabBlacklist(nullptr);
    if (m_tabType == 2) return onTabOnlinePlayer(nullptr);
    onTabFriend(nullptr);
}

// ---- rows ----

XoUIElementPtr TSceneFriend::makeRow(const Rows& rows, int i) const {
    XoUIElementPtr row = createRootElement(kRowLayout);
    // Null when the layout cannot be created; otherwise the row is filled from column position i.
    if (!row) return nullptr;
    setBoth(row.get(), "UIItemName", at(rows.playerName, i));
    setBoth(row.get(), "UIItemLevel", std::to_string(at(rows.level, i)));
    // Offline rows keep the layout's own background and state picture.
    if (at(rows.online, i)) {
        if (XoUIElement* bg = row->getChildElement("UIItemBackground"))
            bg->setFile("image/old/ui/friend/friend-player-list.png");
        static const char* kStatus[] = {"status_free.png", "status_wait.png", "status_game.png"};
        const int status = at(rows.battleStatus, i);
        // States count from 1 and the array from 0, so state 2 picks kStatus[1],
        // "status_wait.png". Other values leave the picture unchanged.
        if (status >= 1 && status <= 3)
            fileBoth(row.get(), "UIItemState", std::string("image/old/ui/friend/") + kStatus[status - 1]);
    }
    if (at(rows.sex, i) == 1) fileBoth(row.get(), "UIItemSex", "image/old/ui/friend/sex_girl.png");
    // onClickItemButton reads this tag back as the index into the player ids.
    row->setTag(i);
    return row;
}

void TSceneFriend::fillTable(const char* name, const Rows& rows) {
    auto* table = findChild<XoUITableContainer>(m_Root, name);
    if (!table || rows.playerId.empty()) return;
    // A reply's rows go under those already there; only the rows in view are built.
    m_rows[name == std::string(kFriendTable) ? 0 : 1].append(*table, rows, (int)rows.playerId.size(),
                                                             [this](const Rows& r, int i) { return makeRow(r, i); });
    table->setVisible(true);
}

// Type 0 fills the friend table and type 1 the player table, which the online list shares. The ids
// are kept in row order so that a row's tag finds its player.
void TSceneFriend::fillFriendList(const Rows& rows, int friendType) {
    if (!m_Root) return;
    if (friendType == 0) fillTable(kFriendTable, rows);
    if (friendType == 1) fillTable(kPlayerTable, rows);
    m_playerID = rows.playerId;
    m_friendID = rows.playerId;
    m_isOnline = rows.online;
    // Brings the online flags to the same length as the ids, with missing ones counted as offline.
    m_isOnline.resize(m_playerID.size(), false);
}

void TSceneFriend::fillOnlinePlayers(const Rows& rows) {
    if (!m_Root) return;
    fillTable(kPlayerTable, rows);
    m_playerID = rows.playerId;
    m_isOnline = rows.online;
    m_isOnline.resize(m_playerID.size(), false);
}

// ---- menus ----

void TSceneFriend::setMenuVisible(bool visible) {
    if (!m_Root) return;
    // Only tab 1 has the blacklist menu. The shield is shown and hidden together with the menu,
    // and a touch on it closes both.
    if (XoUIElement* menu = findChildElement(m_Root, m_tabType == 1 ? kBlacklistMenu : kFriendMenu))
        menu->setVisible(visible);
    if (XoUIElement* shield = findChildElement(m_Root, "UIShieldImage")) shield->setVisible(visible);
}

// Sets the menu at a fixed place, moves it up if the clicked row lies too high for it, and puts
// the pointer at the row's height. The pointer may be absent; its height then counts as 0.
void TSceneFriend::placeMenu(XoUIElement* menu, const char* pointerName, XoUIElement* rowButton) {
    XoUIElement* pointer = findChildElement(menu, pointerName);
    if (!menu || !rowButton || !rowButton->getParent()) return;
    const XoPoint world = rowButton->getParent()->convertToWorldSpace(rowButton->getPosition());
    // Has to precede the conversion below, whose result depends on where the menu stands.
    menu->setRelativePosition(0.5, 0.36);
    double rowY = menu->convertToNodeSpace(world).y;
    const double menuH = menu->getContentSize().height;
    const double pointerH = pointer ? pointer->getContentSize().height : 0;
    const XoPoint at = menu->getPosition();
    if (rowY > at.y + menuH / 2 - pointerH) {
        menu->setPosition({at.x, rowY - menuH / 2 + pointerH});
        // The menu has moved and its node space with it, so the row's height must be converted
        // again before the pointer is placed.
        rowY = menu->convertToNodeSpace(world).y;
    }
    if (pointer) pointer->setPosition({pointer->getPosition().x, rowY});
}

// Gives 0 when the stored tag matches no row.
int TSceneFriend::selectedId() const { return at(m_playerID, m_currentSelectTag); }

void TSceneFriend::onClickItemButton(XoUIElement* sender) {
    if (!m_Root || !sender) return;
    XoUIElement* row = sender->getParent();
    // The tag sits on the row, the parent of the clicked button; the sender's own tag is used only
    // if it has no parent.
    m_currentSelectTag = row ? row->getTag() : sender->getTag();
    // Online players have no menu: a click opens the card directly.
    if (m_tabType == 2) return showPlayerCard(selectedId());
    XoUIElement* menu = findChildElement(m_Root, m_tabType == 1 ? kBlacklistMenu : kFriendMenu);
    setMenuVisible(true);
    placeMenu(menu, m_tabType == 1 ? "UIBlacklistPointImage" : "UIFriendPointImage", sender);
    // Following is enabled only for a friend who is online.
    if (m_tabType == 0)
        if (auto* follow = findChild<XoUIButton>(m_Root, "UIFollowButton"))
            follow->setTouchEnable(at(m_isOnline, m_currentSelectTag));
}

void TSceneFriend::onShieldTouchEnd(XoUIElement*) { setMenuVisible(false); }

void TSceneFriend::focusSelectedRow() {
    auto* table = findChild<XoUITableContainer>(m_Root, m_tabType == 0 ? "UIFriendTable" : "UIPlayerTable");
    // The cell may be absent, in which case the focus stays where it is.
    XoUIElement* row = table ? table->getCellElement(m_currentSelectTag) : nullptr;
    if (XoUIElement* button = row ? row->getChildElement("UIItemButton") : nullptr) m_walk.focus(button);
}

XoUIElement* TSceneFriend::shownMenu() const {
    for (const char* name : {kFriendMenu, kBlacklistMenu})
        if (XoUIElement* menu = findChildElement(m_Root, name); menu && menu->isVisible()) return menu;
    return nullptr;
}

void TSceneFriend::onKey(int key) {
    if (!m_Root) return;
    // An open menu takes every key, so the page behind it does not react; the exit key then closes
    // the menu, not the page.
    if (XoUIElement* menu = shownMenu()) {
        if (key == KEY_EXIT)
            setMenuVisible(false);
        else
            m_walk.onKey(menu, key);
        // The menu closed (and opened no card): the ring goes back to its row.
        if (!shownMenu() && !TScenePersonalInfo::getInstance().m_Root) focusSelectedRow();
        return;
    }
    if (key == KEY_EXIT) return onClickCloseButton(nullptr);
    auto* table = findChild<XoUITableContainer>(m_Root, m_tabType == 0 ? "UIFriendTable" : "UIPlayerTable");
    // The list gets the key first, and the general walk over the page runs only if the list did
    // not use it.
    if (table && table->isVisible() && m_walk.onListKey(m_Root, table, key)) return;
    m_walk.onKey(m_Root, key);
    // OK opened a row's menu: the walk goes into it, on its first entry.
    if (XoUIElement* menu = shownMenu()) {
        const auto entries = TFocusWalk::controls(menu);
        if (!entries.empty()) m_walk.focus(entries.front());
    }
}

void TSceneFriend::onClickCheck(XoUIElement*) {
    // The menu is closed before the focus moves, so the ring does not stay on a hidden entry.
    setMenuVisible(false);
    focusSelectedRow();  // where the ring comes back to when the card closes
    showPlayerCard(selectedId());
}

void TSceneFriend::showPlayerCard(int playerId) {
    if (!m_Root) return;
    TScenePersonalInfo::getInstance().createPersonalInfo(playerId, nullptr);
}

// Closes the menu even without a connection, then sends the selected id. The rows are not changed
// here; delete and move to friend follow the same pattern.
void TSceneFriend::onClickMoveToBlacklist(XoUIElement*) {
    setMenuVisible(false);
    if (!connected()) return;
    TMsgManager::getInstance().showLoadding();
    processor().Send_FRIEND_SetBlackList(selectedId());
}

void TSceneFriend::onClickDelete(XoUIElement*) {
    setMenuVisible(false);
    if (!connected()) return;
    TMsgManager::getInstance().showLoadding();
    processor().Send_FRIEND_DeleteFriend(selectedId());
}

void TSceneFriend::onClickMoveToFriend(XoUIElement*) {
    setMenuVisible(false);
    if (!connected()) return;
    TMsgManager::getInstance().showLoadding();
    processor().Send_FRIEND_AddFriend(selectedId());
}

void TSceneFriend::onClickFollow(XoUIElement*) { setMenuVisible(false); }
void TSceneFriend::onClickSendEmail(XoUIElement*) { setMenuVisible(false); }
// The earlier talk entry only closes the menu: the live chat window's private page is where a private chat starts.
void TSceneFriend::onClickTalk(XoUIElement*) { setMenuVisible(false); }

// ---- search, close ----

void TSceneFriend::onClickSearchButton(XoUIElement*) {
    if (!m_Root || !connected()) return;
    TMsgManager::getInstance().showLoadding();
    auto* input = findChild<XoUIEditBox>(m_Root, "UIEditBox");
    const std::string text = input ? input->getText() : "";
    // The id is the number the whole text reads as (plain decimal digits), else 0; the name is the text.
    int id = 0;
    // Nine digits at most, as 999999999 still fits an int while ten digits may not. "0042" gives
    // 42, while "12a" and "1234567890" give 0 and are searched by name alone.
    if (!text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos)
        id = std::atoi(text.c_str());
    processor().Send_FRIEND_SearchFriend(id, text);
}

void TSceneFriend::onClickCloseButton(XoUIElement*) { replaceScene("SceneIsland"); }
