#pragma once
// The requests of the road from an open connection to the hub, served by the
// local server: account login and Weibo login, the role list, random names,
// role creation, role login with the 26-field record, the player-info
// message and the hub-state switches; and what every connection may send at
// any time: the heartbeat (answered with the same ids), the background
// notices and the interface-id reports (taken without an answer).
#include <string>

class LocalGameServer;
class LocalWorld;
struct LocalRole;
class XoFieldWriter;

namespace LocalLoginRoad {
// The number of switches in the hub-state reply (the client reads the first fourteen).
constexpr int kIslandSwitches = 15;
// The text pushed to a connection whose account logs in again elsewhere.
constexpr const char* kLoggedInElsewhere = "您的账号已在别处登录";

void install(LocalGameServer& server, LocalWorld& world);

// The replies' records, in their wire order.
void writeRoleLogin(XoFieldWriter& w, const LocalWorld& world, const LocalRole& role, const std::string& weiBoId,
                    const std::string& weiBoName, const std::string& weiBoPicUrl);
void writePlayerInfo(XoFieldWriter& w, const LocalWorld& world, const LocalRole& role, const std::string& weiBoId,
                     const std::string& weiBoPicUrl);
}  // namespace LocalLoginRoad
