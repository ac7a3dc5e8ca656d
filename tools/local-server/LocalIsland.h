#pragma once
// The hub's requests, served by the local server with small sample data: the
// newbie gift's status (claimed, so no gift window and no key tutorial), the
// island panel's task counts (the tasks finished and not claimed, 3 for a
// new role; 1 daily), the unread mails of a new
// role's sample mailbox (2; the check itself is served with the mailboxes),
// the event-draw check (one 幸运券 a draw) and the bulletins (the activity
// notice's address for genre 4, the adverts' base address for genre 8, a line
// of rules for the others).
#include <functional>
#include <string>

class LocalGameServer;
class LocalWorld;

namespace LocalIsland {
constexpr int kTasks = 3, kDailyTasks = 1, kUnreadMails = 2;
constexpr const char* kLotteryItem = "幸运券";
constexpr int kLotteryItemNum = 1;
constexpr const char* kNoticeAddress = "http://127.0.0.1/notice";

// advertBase gives the adverts' base address when asked.
void install(LocalGameServer& server, LocalWorld& world, std::function<std::string()> advertBase);
}  // namespace LocalIsland
