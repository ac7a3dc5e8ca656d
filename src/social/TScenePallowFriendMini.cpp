/*
 * Shows a small friend list over another pop-up and passes the picked friend to that pop-up's
 * callback. Opening attaches the layout and sends the list request; the entry handler registers
 * for replies and takes the keys, and the reply builds the rows. A pick reads the friend's data by
 * the row's tag, calls back, and then either closes or asks the server for a mutual-friend check.
 * Removal leads to the exit handler, which drops the owner, the callback and the registrations.
 */
#include "social/TScenePallowFriendMini.h"

#include <cstdio>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "social/TProtocolProcessorScenePallowFriendMini.h"

namespace {
TProtocolProcessorScenePallowFriendMini& processor() { return TProtocolProcessorScenePallowFriendMini::getInstance(); }
// An index outside the list gives the type's default, so a reply with one short column still
// yields a value: index 3 of a three-entry list gives 0, false or an empty text.
template <class T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : T();
}
}  // namespace

XO_REGISTER_GLOBAL(TScenePallowFriendMini);

TScenePallowFriendMini::TScenePallowFriendMini() : TScreen("TScenePallowFriendMini") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onButtonPlayerSelect);
    XO_BIND(onCloseChooseFriend);
}

XoUIElementPtr TScenePallowFriendMini::createChooseFriend(XoObject* owner, XoUIElement* ownerRoot,
                                                          ChooseFunction callback) {
    if (!owner || !ownerRoot) return nullptr;
    // One chooser at a time: an open one gives way.
    if (m_Root) close();
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (!root) return nullptr;
    ownerRoot->addChild(root);
    // Stored after the close above, because the old chooser's exit clears both fields and would
    // wipe the new owner.
    m_Sender = owner;
    m_ChooseFunction = std::move(callback);
    processor().Send_FRIEND_GetFriendList();
    return root;
}

void TScenePallowFriendMini::onEnter(XoUIElement* root) {
    m_Root = root;
    m_scope.processor(processor());
    m_scope.repliesTo(TProtocolProcessorScenePallowFriendMini::getInstance().m_screen, this);
    takeKeys(root);  // open, the chooser takes every key and the ring
    m_walk.takeRing();
    // On the close button until the friends come.
    if (XoUIElement* close = findChildElement(root, "UIButtonFriendMiniClose")) m_walk.focus(close);
}

void TScenePallowFriendMini::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of an element that is not the current chooser must not clear the current one's
    // owner, callback and registrations.
    if (root != m_Root) return;
    m_scope.release();
    m_Sender = nullptr;
    m_ChooseFunction = nullptr;
    m_Root = nullptr;
    m_walk.giveRingBack();
}

void TScenePallowFriendMini::scheduleTime(XoUIElement* root, double) {
    if (root) root->disableSchedule();
}

void TScenePallowFriendMini::setTipText(const std::string& text) { setFriendTipText(m_Root, text); }

void TScenePallowFriendMini::addFriendToList(TFriendPlayerData data) {
    if (!m_Root) return;
    init();
    m_PlayerData = std::move(data);
    const TFriendPlayerData& d = m_PlayerData;
    if (XoUIElement* tip = findChildElement(m_Root, "noPlayerCont")) {
        if (d.m_playerDataSize == 0) setTipText(TClientText::get("Msg_EmptyTipFriend"));
        tip->setVisible(d.m_playerDataSize == 0);
    }
    // A reply's rows go under those already there; only the rows in view are built.
    if (auto* list = findChild<XoUITableContainer>(m_Root, "UITablePallowFriend"); list && d.m_playerDataSize > 0)
        m_rows.append(*list, d, d.m_playerDataSize, [](const TFriendPlayerData& reply, int i) {
            XoUIElementPtr row = createRootElement(kRowLayout);
            if (row) reply.fillRow(row.get(), i);
            return row;
        });
    // The ring starts on the first friend.
    XoUIElement* now = m_walk.focused(m_Root);
    // The ring moves only from nowhere or from the close button, so a later reply does not pull it
    // off a row the player has already reached.
    if (auto* list = findChild<XoUITableContainer>(m_Root, "UITablePallowFriend");
        list && (!now || now->getName() == "UIButtonFriendMiniClose"))
        if (XoUIElement* row = list->getCellElement(0))
            if (XoUIElement* pick = row->getChildElement("UIButtonItemSelect")) m_walk.focus(pick);
}

void TScenePallowFriendMini::onButtonPlayerSelect(XoUIElement* button) {
    if (!m_Root || !button) return;
    TAudioManager::getInstance().playEffectClickOk();
    XoUIElement* row = button->getParent();
    const int i = row ? row->getTag() : -1;
    // A row without data, or a chooser without an owner or a callback, just closes; the callback
    // is not run.
    if (!m_PlayerData.hasRow(i) || !m_Sender || !m_ChooseFunction) return close();
    const TFriendPlayerData& d = m_PlayerData;
    // The callback may close the chooser or its owner; keep what the check needs.
    const int playerId = at(d.m_playerId, i);
    // Called through a copy: if the callback closes the chooser, the exit empties m_ChooseFunction
    // while it would still be running.
    ChooseFunction choose = m_ChooseFunction;
    choose(m_Sender, playerId, at(d.m_playerName, i), at(d.m_playerHeadIcon, i), at(d.m_playerSex, i), at(d.m_isVip, i),
           at(d.m_onlineStatus, i));
    // The exit has already run when the callback closed the chooser, so nothing is left to check
    // or close.
    if (!m_Root) return;
    auto& demand = TSceneSendAndDemand::getInstance();
    if (demand.m_Root && !demand.m_isSend) {
        processor().Send_FRIEND_CheckIsMutualFriend(playerId);
        return;
    }
    close();
}

void TScenePallowFriendMini::onCloseChooseFriend(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    close();
}

void TScenePallowFriendMini::close() {
    if (!m_Root) return;
    // Removal runs the exit, which forgets m_Root.
    XoUIElementPtr keep = m_Root->shared_from_this();
    // The held pointer keeps the element alive through its removal and for the comparison that
    // follows.
    keep->removeFromParentAndCleanup(true);
    // Covers a removal that did not run the exit handler. Once the handler has run, m_Root is null
    // and this is skipped.
    if (m_Root == keep.get()) onExit(keep.get());
}
