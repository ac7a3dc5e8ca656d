/*
 * Turns a friend-list reply into equally long per-row lists, edits them and paints single rows
 * onto list elements. The row count is taken from the id list, and hasRow checks an index against
 * that count alone, so a change to one list must be made to all of them and to the count. A
 * separate helper places the hint of an empty list.
 */
#include "social/TFriendPlayerData.h"

#include <cstdio>

#include "core/SceneFunctions.h"
#include "core/TToolFunction.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
template <class T>
void drop(std::vector<T>& v, int i) {
    if (i >= 0 && i < (int)v.size()) v.erase(v.begin() + i);
}
}  // namespace

TFriendPlayerData TFriendPlayerData::from(const TMessage::FRIEND_GetFriendListOk& m, bool withVipLevel) {
    // The ids decide the row count: 3 ids with 2 names give 3 rows, the last with an empty name.
    const int n = m.playerId.size();
    TFriendPlayerData d;
    d.m_playerDataSize = n;
    d.m_serverName = TMessage::padded(m.serverName, n);
    d.m_playerId = TMessage::padded(m.playerId, n);
    d.m_playerName = TMessage::padded(m.playerName, n);
    d.m_playerHeadIcon = TMessage::padded(m.playerHeadIcon, n);
    d.m_playerLevel = TMessage::padded(m.playerLevel, n);
    d.m_playerSex = TMessage::padded(m.playerSex, n);
    d.m_playerTitle = TMessage::padded(m.playerTitle, n);
    d.m_onlineStatus = TMessage::padded(m.onlineStatus, n);
    d.m_battleStatus = TMessage::padded(m.battleStatus, n);
    d.m_isFirend = TMessage::padded(m.isFirend, n);
    d.m_friendType = m.friendType;
    d.m_isVip = TMessage::padded(m.isVip, n);
    d.m_vipLevel = withVipLevel ? TMessage::padded(m.vipLevel, n) : std::vector<int>((size_t)n, 0);
    return d;
}

void TFriendPlayerData::removeAt(int i) {
    // Without this check a bad index would leave the lists alone but still lower the count.
    if (!hasRow(i)) return;
    drop(m_serverName, i), drop(m_playerId, i), drop(m_playerName, i), drop(m_playerHeadIcon, i);
    drop(m_playerLevel, i), drop(m_playerSex, i), drop(m_playerTitle, i), drop(m_onlineStatus, i);
    drop(m_battleStatus, i), drop(m_isFirend, i), drop(m_isVip, i), drop(m_vipLevel, i);
    --m_playerDataSize;
}

int TFriendPlayerData::indexOf(int playerId) const {
    for (int i = 0; i < m_playerDataSize; ++i)
        if (m_playerId[(size_t)i] == playerId) return i;
    return -1;
}

void TFriendPlayerData::fillRow(XoUIElement* row, int i) const {
    if (!row || !hasRow(i)) return;
    const size_t k = (size_t)i;
    if (auto* name = findChild<XoUILabelTTF>(row, "UILabelItemName")) name->setText(m_playerName[k]);
    char level[16];
    // Level 7 becomes "07" and 100 stays "100"; 16 characters hold any 32-bit int.
    std::snprintf(level, sizeof level, "%02d", m_playerLevel[k]);
    if (auto* l = findChild<XoUILabelAtlasFont>(row, "UIAtlasFontItemLevel")) l->setText(level);
    if (XoUIElement* head = row->getChildElement("UIImageItemHead"))
        head->setFile(TToolFunction::getIcon(0, m_playerHeadIcon[k]).value_or(""));
    // Only the online look is set, and below only the female frame; neither is undone for other
    // players, so the row should come in its layout's state.
    if (m_onlineStatus[k]) {
        if (XoUIElement* bg = row->getChildElement("UIImagePlayerListItemBg")) bg->setFile("ui/friend/friend_list.png");
        if (XoUIElement* state = row->getChildElement("UIImageItemState")) {
            if (m_battleStatus[k]) state->setFile("ui/friend/ico_state_game.png");
            state->setVisible(m_battleStatus[k]);
        }
    }
    if (m_playerSex[k] == 1)
        if (XoUIElement* frame = row->getChildElement("UIImageItemHeadBackground"))
            frame->setFile("ui/rankings/head_girl_bg.png");
    // The tag is the index at the time of filling. After removeAt the later rows have moved up by
    // one, so their elements need filling again to match.
    row->setTag(i);
    row->setVisible(true);
}

void setFriendTipText(XoUIElement* root, const std::string& text) {
    auto* label = findChild<XoUILabelTTF>(root, "QmLabelTip");
    if (!label) return;
    label->setText(text);
    if (XoUIElement* face = findChildElement(root, "QmImageFace")) {
        XoPoint p = label->getPosition();
        // The text is set first because its width counts here: a label at x 400 and 200 wide puts
        // the face at 400 - 100 - 30 = 270. The face keeps its own height.
        face->setPosition({p.x - label->getContentSize().width / 2 - 30, face->getPosition().y});
    }
}
