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

class LocalGameServer;
class LocalWorld;
struct LocalRole;

namespace LocalLoginRoad {
// The number of switches in the hub-state reply (the client reads the first fourteen).
constexpr int kIslandSwitches = 15;
// The text pushed to a connection whose account logs in again elsewhere.
constexpr const char* kLoggedInElsewhere = "您的账号已在别处登录";

// `beforeLogin` brings a role's record up to date (its horns from the backpack) before the role login's reply.
void install(LocalGameServer& server, LocalWorld& world, std::function<void(LocalRole&)> beforeLogin = {});

// The replies' records, in their wire order.
void writeRoleLogin(XoFieldWriter& w, const LocalWorld& world, const LocalRole& role, const std::string& weiBoId,
                    const std::string& weiBoName, const std::string& weiBoPicUrl);
void writePlayerInfo(XoFieldWriter& w, const LocalWorld& world, const LocalRole& role, const std::string& weiBoId,
                     const std::string& weiBoPicUrl);
// The player-info message of a role, with its account's Weibo fields.
XoFieldWriter playerInfo(LocalWorld& world, const LocalRole& role);
// A real server's push after a change to a role: PLAYER_GetPlayerInfoOk to
// each connection whose role's record differs from what its client was last
// given (by the role login, the player-info reply or an earlier push).
void pushPlayerInfo(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalLoginRoad
