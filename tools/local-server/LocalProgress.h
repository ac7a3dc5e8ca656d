#pragma once
// The profile card's share text, served by the local server (another
// player's card and the friend actions are served with the friend lists).
class LocalGameServer;
class LocalWorld;

namespace LocalProgress {
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalProgress
