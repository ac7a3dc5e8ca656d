#include "tools/local-server/LocalLoginRoad.h"

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

const char* const kNotLoggedIn = "请先登录";
const char* const kNoRole = "请先登录角色";
const char* const kUnreadable = "登录信息有误";
const char* const kWeiboNotBound = "该微博账号尚未绑定游戏角色";

void sendRoleList(LocalGameServer& server, LocalWorld& world, int conn, int accountId) {
    XoVectorString names;
    for (auto& n : world.roleNames(accountId)) names.push(n);
    XoFieldWriter w;
    w.writeInt(names.size()).writeStrings(names);
    server.send(conn, P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk, w);
}

// A new account session on `conn`: any other connection holding the account is told and let go.
void startAccountSession(LocalGameServer& server, LocalWorld& world, int conn, int accountId) {
    for (int other : world.sessionsOfAccount(accountId, conn)) {
        XoFieldWriter w;
        w.writeString(LocalLoginRoad::kLoggedInElsewhere);
        server.send(other, P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorRepeat, w);
        world.session(other) = LocalSession{};
    }
    LocalSession& s = world.session(conn);
    s.accountId = accountId;
    s.playerId = 0;
}

void loginOk(LocalGameServer& server, LocalWorld& world, int conn, int accountId) {
    startAccountSession(server, world, conn, accountId);
    XoFieldWriter w;
    w.writeString(world.account(accountId)->weiBoId);
    server.send(conn, P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk, w);
}

// The logged-in account of a request, or none after refusing it.
LocalAccount* accountOf(LocalGameServer& server, LocalWorld& world, const Request& r) {
    LocalAccount* a = world.account(world.session(r.conn).accountId);
    if (!a) server.refuse(r.conn, r.mainId, r.subId, kNotLoggedIn);
    return a;
}

// The logged-in role of a request, or none after refusing it.
LocalRole* roleOf(LocalGameServer& server, LocalWorld& world, const Request& r) {
    LocalRole* role = world.role(world.session(r.conn).playerId);
    if (!role) server.refuse(r.conn, r.mainId, r.subId, kNoRole);
    return role;
}
}  // namespace

namespace LocalLoginRoad {

namespace {
// The leading ten fields that the role-login reply and the player-info message share.
void writeHead(XoFieldWriter& w, const LocalWorld& world, const LocalRole& r) {
    w.writeString(world.serverName())
        .writeInt(r.playerId)
        .writeString(r.playerName)
        .writeInt(r.playerHeadIcon)
        .writeInt(r.playerLevel)
        .writeInt(r.playerSex)
        .writeBoolean(r.playerAuthenticate)
        .writeString(r.playerTitle)
        .writeBoolean(r.playerIsVip)
        .writeInt(r.playerVipLevel);
}

// The eleven counts after the Weibo fields, shared the same way.
void writeCounts(XoFieldWriter& w, const LocalRole& r) {
    w.writeInt(r.playerTickets)
        .writeInt(r.playerGold)
        .writeInt(r.playCount)
        .writeInt(r.charmCount)
        .writeInt(r.winCount)
        .writeInt(r.winnIng)
        .writeInt(r.godCount)
        .writeInt(r.fleeIng)
        .writeInt(r.ringAnswerCount)
        .writeInt(r.exp)
        .writeInt(r.upgraDeexp);
}
}  // namespace

// 26 fields: 1-10 head, 11 weiBoId, 12 weiBoName, 13 weiBoPicUrl, 14-24 counts, 25 hornNum, 26 colorHornNum.
void writeRoleLogin(XoFieldWriter& w, const LocalWorld& world, const LocalRole& r, const std::string& weiBoId,
                    const std::string& weiBoName, const std::string& weiBoPicUrl) {
    writeHead(w, world, r);
    w.writeString(weiBoId).writeString(weiBoName).writeString(weiBoPicUrl);
    writeCounts(w, r);
    w.writeInt(r.hornNum).writeInt(r.colorHornNum);
}

// 23 fields: 1-10 head, 11 weiBoId, 12 weiBoPicUrl, 13-23 counts.
void writePlayerInfo(XoFieldWriter& w, const LocalWorld& world, const LocalRole& r, const std::string& weiBoId,
                     const std::string& weiBoPicUrl) {
    writeHead(w, world, r);
    w.writeString(weiBoId).writeString(weiBoPicUrl);
    writeCounts(w, r);
}

XoFieldWriter playerInfo(LocalWorld& world, const LocalRole& role) {
    const LocalAccount* a = world.account(role.accountId);
    XoFieldWriter w;
    writePlayerInfo(w, world, role, a ? a->weiBoId : "", a ? a->weiBoPicUrl : "");
    return w;
}

void pushPlayerInfo(LocalGameServer& server, LocalWorld& world) {
    for (auto& [conn, session] : world.sessions()) {
        const LocalRole* role = world.role(session.playerId);
        if (!role) continue;
        XoFieldWriter w = playerInfo(world, *role);
        if (w.bytes() == session.shownPlayerInfo) continue;
        session.shownPlayerInfo = w.bytes();
        server.send(conn, P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk, w);
    }
}

void install(LocalGameServer& server, LocalWorld& world, std::function<void(LocalRole&)> beforeLogin) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // What the log shows only by size besides the sealed fields: the Weibo identity.
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk, {0});
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk, {10});
    s->hideInLog(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk, {10});

    s->serve(P::MAIN_SYSTEM, P::SYSTEM_Shakehands,
             [s](const Request& r) { s->send(r.conn, P::MAIN_SYSTEM, P::SYSTEM_Shakehands); });
    s->take(P::MAIN_ACCOUNT, P::ACCOUNT_ToBackGround);
    s->take(P::MAIN_ACCOUNT, P::ACCOUNT_FromBackGround);

    // accountName (sealed), passWord (sealed), version, model, channel
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_Login, [s, wd](const Request& r) {
        auto name = s->open(r.fields.getString(0));
        auto password = s->open(r.fields.getString(1));
        if (!name || !password) {
            s->refuse(r.conn, r.mainId, r.subId, kUnreadable);
            return;
        }
        std::string error;
        auto id = wd->loginAccount(*name, *password, error);
        if (!id) {
            s->refuse(r.conn, r.mainId, r.subId, error);
            return;
        }
        loginOk(*s, *wd, r.conn, *id);
    });

    // weiBoId (sealed), weiBoName, weiBoUrl, version, model, channel
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_WeiBoLogin, [s, wd](const Request& r) {
        auto weiBoId = s->open(r.fields.getString(0));
        if (!weiBoId) {
            s->refuse(r.conn, r.mainId, r.subId, kUnreadable);
            return;
        }
        auto id = wd->loginWeibo(*weiBoId, r.fields.getString(1), r.fields.getString(2));
        if (!id) {
            XoFieldWriter w;
            w.writeString(kWeiboNotBound);
            s->send(r.conn, P::MAIN_ACCOUNT, P::ACCOUNT_WeiBoLoginFail, w);
            return;
        }
        loginOk(*s, *wd, r.conn, *id);
    });

    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorList, [s, wd](const Request& r) {
        if (LocalAccount* a = accountOf(*s, *wd, r)) sendRoleList(*s, *wd, r.conn, a->id);
    });

    // sex
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_GetRandomName, [s, wd](const Request& r) {
        if (!accountOf(*s, *wd, r)) return;
        int sex = r.fields.getInt(0);
        if (sex != 0 && sex != 1) {
            s->refuse(r.conn, r.mainId, r.subId, "请先选择人物性别!");
            return;
        }
        XoFieldWriter w;
        w.writeString(wd->randomName(sex));
        s->send(r.conn, P::MAIN_ACCOUNT, P::ACCOUNT_GetRandomNameOk, w);
    });

    // playerName, playerSex, playerHeadIcon, device, area. A created role is
    // followed by the role list that now holds it, which leads the client on
    // to the role login.
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor, [s, wd](const Request& r) {
        LocalAccount* a = accountOf(*s, *wd, r);
        if (!a) return;
        std::string error;
        auto id = wd->createRole(a->id, r.fields.getString(0), r.fields.getInt(1), r.fields.getInt(2),
                                 r.fields.getString(3), r.fields.getString(4), error);
        if (!id) {
            s->refuse(r.conn, r.mainId, r.subId, error);
            return;
        }
        sendRoleList(*s, *wd, r.conn, a->id);
    });

    // playerName
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin, [s, wd, beforeLogin](const Request& r) {
        LocalAccount* a = accountOf(*s, *wd, r);
        if (!a) return;
        LocalRole* role = wd->roleByName(a->id, r.fields.getString(0));
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "角色不存在");
            return;
        }
        if (beforeLogin) beforeLogin(*role);
        LocalSession& session = wd->session(r.conn);
        session.playerId = role->playerId;
        session.shownPlayerInfo = playerInfo(*wd, *role).bytes();
        XoFieldWriter w;
        writeRoleLogin(w, *wd, *role, a->weiBoId, a->weiBoName, a->weiBoPicUrl);
        s->send(r.conn, P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk, w);
    });

    s->serve(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo, [s, wd](const Request& r) {
        LocalRole* role = roleOf(*s, *wd, r);
        if (!role) return;
        XoFieldWriter w = playerInfo(*wd, *role);
        wd->session(r.conn).shownPlayerInfo = w.bytes();
        s->send(r.conn, P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk, w);
    });

    // Every feature of the hub switched on.
    s->serve(P::MAIN_SYSTEM, P::SYSTEM_GetIslandState, [s, wd](const Request& r) {
        if (!roleOf(*s, *wd, r)) return;
        XoVectorBool on;
        for (int i = 0; i < kIslandSwitches; ++i) on.push(true);
        XoFieldWriter w;
        w.writeBooleans(on);
        s->send(r.conn, P::MAIN_SYSTEM, P::SYSTEM_GetIslandStateOk, w);
    });
}

}  // namespace LocalLoginRoad
