#pragma once
// The requests of the road from an open connection to the hub, served by the
// local server: account login and Weibo login, the role list, random names,
// role creation, role login with the 26-field record, the player-info
// message and the hub-state switches; and what every connection may send at
// any time: the heartbeat (answered with the same ids) and the background
// notices (taken without an answer). The interface-id reports are the chat's.
#include <functional>
#include <string>

#include "platform/socket/XoWireCodec.h"
#include "protocol/Messages.h"
#include "tools/local-server/LocalWorld.h"

class LocalGameServer;

namespace LocalLoginRoad {
// The number of switches in the hub-state reply (the client reads the first fourteen).
constexpr int kIslandSwitches = 15;
// The text pushed to a connection whose account logs in again elsewhere.
constexpr const char* kLoggedInElsewhere = "您的账号已在别处登录";

// `beforeLogin` brings a role's record up to date (its horns from the backpack) before the role login's reply.
void install(LocalGameServer& server, LocalWorld& world, std::function<void(LocalRole&)> beforeLogin = {});

// The player record that the role-login reply, the player-info reply and a
// friend's card share, from a role and its account's Weibo fields.
template <class R>
void fillPlayer(R& m, const LocalWorld& world, const LocalRole& r, const std::string& weiBoId,
                const std::string& weiBoPicUrl) {
    m.serverName = world.serverName();
    m.playerId = r.playerId;
    m.playerName = r.playerName;
    m.playerHeadIcon = r.playerHeadIcon;
    m.playerLevel = r.playerLevel;
    m.playerSex = r.playerSex;
    m.playerAuthenticate = r.playerAuthenticate;
    m.playerTitle = r.playerTitle;
    m.playerIsVip = r.playerIsVip;
    m.playerVipLevel = r.playerVipLevel;
    m.weiBoId = weiBoId;
    m.weiBoPicUrl = weiBoPicUrl;
    m.playerTickets = r.playerTickets;
    m.playerGold = r.playerGold;
    m.playCount = r.playCount;
    m.charmCount = r.charmCount;
    m.winCount = r.winCount;
    m.winnIng = r.winnIng;
    m.godCount = r.godCount;
    m.fleeIng = r.fleeIng;
    m.ringAnswerCount = r.ringAnswerCount;
    m.exp = r.exp;
    m.upgraDeexp = r.upgraDeexp;
}
// The role-login reply of a role of that account.
TMessage::ACCOUNT_RoleActorLoginOk roleLogin(const LocalWorld& world, const LocalRole& role, const LocalAccount& a);
// The player-info message of a role, with its account's Weibo fields.
TMessage::PLAYER_GetPlayerInfoOk playerInfo(LocalWorld& world, const LocalRole& role);
// A real server's push after a change to a role: PLAYER_GetPlayerInfoOk to
// each connection whose role's record differs from what its client was last
// given (by the role login, the player-info reply or an earlier push).
void pushPlayerInfo(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalLoginRoad
