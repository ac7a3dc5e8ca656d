#pragma once
// The friend lists served by the local server: a few sample players who are
// everyone's acquaintances (friends, a blacklisted one, recent opponents), the
// other roles logged in as players online, and per role the changes made in this
// run: adding, deleting, blacklisting, one charm per player, the search by id
// or name and the mutual-friend check. Nothing is saved.
#include <string>
#include <vector>

class LocalGameServer;
class LocalWorld;

namespace LocalFriends {
// A sample player.
struct Player {
    int playerId;
    std::string playerName;
    int playerHeadIcon;
    int playerLevel;
    int playerSex;
    std::string playerTitle;
    bool online;
    bool inMatch;
    bool isVip;
    int vipLevel;
};
const std::vector<Player>& samplePlayers();
// The sample player of an id, or none.
const Player* samplePlayer(int playerId);
const Player* samplePlayerNamed(const std::string& name);
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalFriends
