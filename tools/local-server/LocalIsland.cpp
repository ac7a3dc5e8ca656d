/*
 * Registers four requests that are answered at once from fixed values and the role's tasks: the
 * tutorial state, a task count, the active lottery and a bulletin text. The first three go through
 * `hasRole`, which looks up the role by the connection's session; the bulletin is answered without
 * a login.
 */
#include "tools/local-server/LocalIsland.h"

#include <string>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalTasks.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

const char* const kNoRole = "请先登录角色";

// The request comes from a logged-in role; otherwise it is refused.
bool hasRole(LocalGameServer& server, LocalWorld& world, const Request& r) {
    // A session whose player id has no role counts as not logged in; the refusal is already sent
    // when this returns false, so callers just return.
    if (world.role(world.session(r.conn).playerId)) return true;
    server.refuse(r.conn, r.mainId, r.subId, kNoRole);
    return false;
}
}  // namespace

namespace LocalIsland {

// The handlers live on in the server and hold plain pointers, so `world` must outlive them.
// `advertBase` is kept as a function and called at each request for genre 8, so its address need
// not be known yet at install.
void install(LocalGameServer& server, LocalWorld& world, std::function<std::string()> advertBase) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // playerId: claimed, no tutorial progress, no rewards.
    s->serve(P::MAIN_TASK, P::TASK_TiroStatus, [s, wd](const Request& r) {
        if (!hasRole(*s, *wd, r)) return;
        TMessage::TASK_TiroStatusOk done;
        done.status = true;
        s->sendRecord(r.conn, done);
    });
    // playerId, taskType
    s->serve(P::MAIN_TASK, P::TASK_GetTaskStatus, [s, wd](const Request& r) {
        if (!hasRole(*s, *wd, r)) return;
        const int type = LocalGameServer::record<TMessage::TASK_GetTaskStatus>(r).taskType;
        // Not null: `hasRole` has just found the role of this same session.
        const LocalRole* role = wd->role(wd->session(r.conn).playerId);
        // Type 0 counts the role's unclaimed tasks, other types get the fixed daily number; the
        // type is sent back as it came.
        s->sendRecord(r.conn, TMessage::TASK_GetTaskStatusOk{
                                  .count = type == 0 ? LocalTasks::unclaimed(*role) : kDailyTasks, .taskType = type});
    });
    // The unread-mail check (MAIL_LoginCheckMail) is served with the mailboxes.
    s->serve(P::MAIN_LOTTERY, P::LOTTERY_CheckActiveLottery, [s, wd](const Request& r) {
        if (!hasRole(*s, *wd, r)) return;
        s->sendRecord(r.conn, TMessage::LOTTERY_CheckActiveLotteryOk{
                                  .result = true, .itemName = kLotteryItem, .itemNum = kLotteryItemNum});
    });
    // genre: 4 the activity notice's address, 8 the adverts' base address, else a line of rules.
    s->serve(P::MAIN_BULLETINT, P::BULLETINT_GetBulletin, [s, advertBase](const Request& r) {
        const int genre = LocalGameServer::record<TMessage::BULLETINT_GetBulletin>(r).genre;
        s->sendRecord(r.conn, TMessage::BULLETINT_GetBulletinOk{
                                  .bulletin = genre == 4   ? std::string(kNoticeAddress)
                                              : genre == 8 ? advertBase()
                                                           : std::string("答对题目即可得分，答错不扣分。"),
                                  .genre = genre});
    });
}

}  // namespace LocalIsland
