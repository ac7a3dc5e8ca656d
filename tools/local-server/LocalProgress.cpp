/*
 * Answers the request for the share text with one fixed record, after checking that the connection
 * has a role. The handler keeps no state of its own; it reads the session and role from LocalWorld
 * and replies through LocalGameServer.
 */
#include "tools/local-server/LocalProgress.h"

#include "net/TProtocol.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalProgress {

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    // Copied into the handler as plain pointers, so server and world must outlive it.
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // The share text; no Weibo application data is handed out here.
    s->serve(P::MAIN_BULLETINT, P::BULLETINT_GetWeiboInfo, [s, wd](const Request& r) {
        // Without a role the request is refused and the handler stops, so a client gets one
        // answer, not two.
        if (!wd->role(wd->session(r.conn).playerId)) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        s->sendRecord(r.conn, TMessage::BULLETINT_GetWeiboInfoOk{.shareText = "我在答题游戏里等你来挑战！",
                                                                 .pictureUrl = "",
                                                                 .appKey = "",
                                                                 .appSecret = "",
                                                                 .redirectUri = "",
                                                                 .uid = ""});
    });
}

}  // namespace LocalProgress
