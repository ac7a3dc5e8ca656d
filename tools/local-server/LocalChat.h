#pragma once
// The chat requests served by the local server, as a real server relays them
// between its players: a world line (it spends a horn of its kind from the
// sender's backpack and pushes the new horn counts; refused without one) goes
// to every role online, a current-channel line to every role online at the
// sender's place (the interface id last reported), a private line to its
// partner when the partner is a role online, else it is held for the
// partner's next login (brought with his first interface report) and the
// sender is told; every line also comes back to its sender as a received
// line. A sample player as partner only gets the line (with the notice when
// he is not online). The quick phrases are three fixed texts.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class LocalGameServer;
class LocalWorld;
struct LocalRole;

namespace LocalChat {
// Private lines held for one role at most; the oldest go first.
constexpr size_t kMaxHeldLines = 50;
// Spends one horn of a sub-channel (0 plain, 1 colour); false when none is held.
using SpendHorn = std::function<bool(LocalRole& role, int subChannel)>;
// The quick phrases the server hands out.
const std::vector<std::string>& phrases();
void install(LocalGameServer& server, LocalWorld& world, SpendHorn spendHorn);
}  // namespace LocalChat
