#include "tools/local-server/LocalWeiboShare.h"

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalWeiboShare {

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // share text, picture address, Sina key, secret, redirect address, the game's own Weibo uid
    s->serve(P::MAIN_BULLETINT, P::BULLETINT_GetWeiboInfo, [s](const Request& r) {
        XoFieldWriter w;
        w.writeString(kShareText).writeString("").writeString("").writeString("").writeString("").writeString("");
        s->send(r.conn, P::MAIN_BULLETINT, P::BULLETINT_GetWeiboInfoOk, w);
    });

    // playerId: the role's own
    s->serve(P::MAIN_TASK, P::TASK_SendWeiBo, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != r.fields.getInt(0)) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        ++role->weiboShares;
    });
}

}  // namespace LocalWeiboShare
