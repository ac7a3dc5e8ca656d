#pragma once
// The friend record the friend screens share: the last friend-list reply as
// parallel per-row lists (index i of every list describes the same player),
// with the reply's list type and the row count. Every per-row list always
// holds exactly m_playerDataSize entries: a reply whose lists are shorter than
// its id list is padded with empty values, longer ones are cut.
#include <string>
#include <vector>

#include "protocol/Messages.h"

class XoUIElement;

struct TFriendPlayerData {
    // List types (the friends screen's tabs use the same numbers).
    enum { TAB_FRIEND = 0, TAB_BLACKLIST = 1, TAB_OPPONENT = 2, TAB_ONLINE = 3 };
    // Relation codes.
    enum { NOT_FRIEND = 0, FRIEND = 1, BLACKLISTED = 2, MYSELF = 3 };

    std::vector<std::string> m_serverName;
    std::vector<int> m_playerId;
    std::vector<std::string> m_playerName;
    std::vector<int> m_playerHeadIcon;
    std::vector<int> m_playerLevel;
    std::vector<int> m_playerSex;  // 0 male, 1 female
    std::vector<std::string> m_playerTitle;
    std::vector<bool> m_onlineStatus;
    std::vector<bool> m_battleStatus;
    std::vector<int> m_isFirend;  // relation code
    std::vector<bool> m_isVip;
    std::vector<int> m_vipLevel;
    int m_friendType = 0;
    int m_playerDataSize = 0;

    // The friend-list reply's rows: its first twelve fields, or all thirteen
    // (with the VIP levels; without them every row's level is 0).
    static TFriendPlayerData from(const TMessage::FRIEND_GetFriendListOk& m, bool withVipLevel);

    void clear() { *this = TFriendPlayerData(); }
    // Drops row i; the following rows move up, every list together.
    void removeAt(int i);
    // The row of a player id, or -1.
    int indexOf(int playerId) const;
    bool hasRow(int i) const { return i >= 0 && i < m_playerDataSize; }

    // Fills a list row of the friend screens with row i: name, level (two
    // digits at least), small head, the online background with the in-match
    // mark, the female head background; tag i, shown. An offline row keeps
    // its layout's background and mark.
    void fillRow(XoUIElement* row, int i) const;
};

// The empty-list hint of a friend list: the text in "QmLabelTip" under root,
// with the face "QmImageFace" moved left of it.
void setFriendTipText(XoUIElement* root, const std::string& text);
