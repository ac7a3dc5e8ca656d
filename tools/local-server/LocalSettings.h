#pragma once
// The settings screens' requests, served by the local server with small
// sample data: the about and help texts, the Weibo binding of the logged-in
// account, renaming a role and the question upload.
class LocalGameServer;
class LocalWorld;

namespace LocalSettings {
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalSettings
