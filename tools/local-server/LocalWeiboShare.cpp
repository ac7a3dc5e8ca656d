/*
 * Registers one handler that adds a share to the role of the connection and sends something back
 * only when it refuses.
 */
#include "tools/local-server/LocalWeiboShare.h"

#include "net/TProtocol.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalWeiboShare {

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // playerId: the role's own
    s->serve(P::MAIN_TASK, P::TASK_SendWeiBo, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        // The null test must stay first, because the id comparison reads through `role`.
        if (!role || role->playerId != LocalGameServer::record<TMessage::TASK_SendWeiBo>(r).playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        ++role->weiboShares;
    });
}

}  // namespace LocalWeiboShare
