#pragma once
// The lottery of a logged-in role, served by the local server: a prize list of
// twelve sectors for each draw kind, draws that take their cost from the
// role's totals and pick the prizes in turn, and the finish report, answered
// empty.
class LocalGameServer;
class LocalWorld;

namespace LocalLottery {
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalLottery
