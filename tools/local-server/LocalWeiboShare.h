#pragma once
// The Weibo share report of a logged-in role, served by the local server:
// taken without an answer and counted for the role.
class LocalGameServer;
class LocalWorld;

namespace LocalWeiboShare {
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalWeiboShare
