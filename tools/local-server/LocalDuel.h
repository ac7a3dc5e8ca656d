#pragma once
// The duel mode and challenges, served by the local server: the duel-mode
// menu (three normal rooms and two activity rooms), each activity room's
// leaderboard and rules with the player's own score, the score reset, and
// challenges between two roles connected at the same time (the invitation to
// both, the invitee's answer, the requester's cancel). Every request must come
// from a logged-in role and name that role as its sender; a reply or cancel
// only from the side of the challenge it belongs to. Pairing and playing the
// match of an accepted challenge are not served here: the accepted hook gets
// both connections.
#include <functional>

class LocalGameServer;
class LocalWorld;

namespace LocalDuel {
constexpr int kDefaultMenuId = 101;
// The activity rooms' menu ids and their initial score.
constexpr int kActivityRooms[] = {201, 202};
constexpr int kInitScore = 100;
constexpr const char* kOffline = "对方不在线";
constexpr const char* kRefused = "对方拒绝了你的挑战";
constexpr const char* kWithdrawn = "对方取消了挑战";
constexpr const char* kInvitation = "向你发起挑战，敢应战吗？";

// (requester's connection, invitee's connection, meet id) once a challenge is accepted.
using AcceptedFn = std::function<void(int requesterConn, int inviteeConn, int meetId)>;
void install(LocalGameServer& server, LocalWorld& world, AcceptedFn onAccepted = nullptr);
}  // namespace LocalDuel
