#pragma once
// The Weibo sharing requests, served by the local server: the sharing data
// (a sample share text, no picture address and no Weibo application
// settings) and the share report of a logged-in role, taken without an answer
// and counted for the role.
class LocalGameServer;
class LocalWorld;

namespace LocalWeiboShare {
// The share text of the sharing data.
constexpr const char* kShareText = "我在答题王国等你来挑战！";

void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalWeiboShare
