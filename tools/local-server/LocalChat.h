#pragma once
// The chat requests served by the local server, with small sample data: a
// sent line comes back to its sender as a received line (a world line on a
// plain horn spends one and pushes the new horn counts; a private line comes
// back with its partner's id, and with a notice when the partner, a sample
// player or a role of this server, is not online or not known), and the quick
// phrases are three fixed texts.
#include <string>
#include <vector>

class LocalGameServer;
class LocalWorld;

namespace LocalChat {
// The quick phrases the server hands out.
const std::vector<std::string>& phrases();
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalChat
