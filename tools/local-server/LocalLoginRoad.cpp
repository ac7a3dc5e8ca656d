/*
 * Takes a connection from its first request to a logged-in role by registering one handler per
 * request with the server. State is kept per connection in the world's LocalSession: an account
 * login sets accountId, and the role login, which needs that account, sets playerId. Later
 * handlers look the account or role up from the session and refuse the request when there is none.
 * The session also keeps the encoded player info its client was last given, so that pushPlayerInfo
 * sends only changes.
 */
#include "tools/local-server/LocalLoginRoad.h"

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

// Which text goes out tells how far the connection got: kNotLoggedIn without an account, kNoRole
// without a role, kUnreadable when a sealed field does not open.
const char* const kNotLoggedIn = "请先登录";
const char* const kNoRole = "请先登录角色";
const char* const kUnreadable = "登录信息有误";
const char* const kWeiboNotBound = "该微博账号尚未绑定游戏角色";

// The count is taken from the names just pushed, so the two agree; an account without roles gets
// an empty list and 0.
void sendRoleList(LocalGameServer& server, LocalWorld& world, int conn, int accountId) {
    TMessage::ACCOUNT_GetRoleActorListOk list;
    for (auto& n : world.roleNames(accountId)) list.playerName.push(n);
    list.playerCount = list.playerName.size();
    server.sendRecord(conn, list);
}

// A new account session on `conn`: any other connection holding the account is told and let go.
void startAccountSession(LocalGameServer& server, LocalWorld& world, int conn, int accountId) {
    // Passing `conn` leaves the requesting connection out, so logging in twice on one connection
    // does not report a login elsewhere.
    for (int other : world.sessionsOfAccount(accountId, conn)) {
        server.sendRecord(other, TMessage::ACCOUNT_RoleActorRepeat{.message = LocalLoginRoad::kLoggedInElsewhere});
        // Resetting the whole session drops account, role and remembered player info together, so
        // the old connection's next account request ends in kNotLoggedIn.
        world.session(other) = LocalSession{};
    }
    LocalSession& s = world.session(conn);
    s.accountId = accountId;
    // An account login does not choose a role, even if this connection had one before; playerId is
    // set again by the role login.
    s.playerId = 0;
}

// `accountId` must belong to an existing account, since the lookup's result is used without a
// test; both callers pass an id the world has just returned.
void loginOk(LocalGameServer& server, LocalWorld& world, int conn, int accountId) {
    startAccountSession(server, world, conn, accountId);
    server.sendRecord(conn, TMessage::ACCOUNT_LoginOk{.weiBoId = world.account(accountId)->weiBoId});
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

// Builds on the record shared with playerInfo and adds what only the login reply carries here: the
// Weibo name and the two horn counts.
TMessage::ACCOUNT_RoleActorLoginOk roleLogin(const LocalWorld& world, const LocalRole& r, const LocalAccount& a) {
    TMessage::ACCOUNT_RoleActorLoginOk m;
    fillPlayer(m, world, r, a.weiBoId, a.weiBoPicUrl);
    m.weiBoName = a.weiBoName;
    m.hornNum = r.hornNum;
    m.colorHornNum = r.colorHornNum;
    return m;
}

// A role whose account is not found still gets a message, with both Weibo fields empty.
TMessage::PLAYER_GetPlayerInfoOk playerInfo(LocalWorld& world, const LocalRole& role) {
    const LocalAccount* a = world.account(role.accountId);
    TMessage::PLAYER_GetPlayerInfoOk m;
    fillPlayer(m, world, role, a ? a->weiBoId : "", a ? a->weiBoPicUrl : "");
    return m;
}

// Compares encoded messages instead of single fields, so a change to any field of the message
// counts. If a role's gold goes from 600 to 500, the next call sends one message; a further call
// without a change sends nothing.
void pushPlayerInfo(LocalGameServer& server, LocalWorld& world) {
    for (auto& [conn, session] : world.sessions()) {
        const LocalRole* role = world.role(session.playerId);
        // Connections that have not reached a role login, or were let go, have nothing to show.
        if (!role) continue;
        const XoFieldWriter w = TMessage::body(playerInfo(world, *role));
        if (w.bytes() == session.shownPlayerInfo) continue;
        // Remembered along with the send; without this the same record would go out again at each
        // call.
        session.shownPlayerInfo = w.bytes();
        server.send(conn, P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk, w);
    }
}

void install(LocalGameServer& server, LocalWorld& world, std::function<void(LocalRole&)> beforeLogin) {
    // The handlers run after install has returned and hold copies of these pointers, so the server
    // and the world must outlive them.
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // What the log shows only by size besides the sealed fields: the Weibo identity.
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk, {0});
    // Positions count from 0: in the order fillPlayer sets the fields, weiBoId is the eleventh,
    // hence 10. In the account login reply it is the only field set, hence 0.
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk, {10});
    s->hideInLog(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk, {10});

    s->serve(P::MAIN_SYSTEM, P::SYSTEM_Shakehands,
             [s](const Request& r) { s->sendRecord(r.conn, TMessage::SYSTEM_Shakehands{}); });
    s->take(P::MAIN_ACCOUNT, P::ACCOUNT_ToBackGround);
    s->take(P::MAIN_ACCOUNT, P::ACCOUNT_FromBackGround);

    // accountName (sealed), passWord (sealed), version, model, channel
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_Login, [s, wd](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::ACCOUNT_Login>(r);
        auto name = s->open(q.accountName);
        auto password = s->open(q.passWord);
        // Both fields must open before the world is asked, so an unreadable request never counts
        // as a wrong name or password.
        if (!name || !password) {
            s->refuse(r.conn, r.mainId, r.subId, kUnreadable);
            return;
        }
        std::string error;
        // On failure loginAccount leaves the reason in `error`, which goes to the client as it is.
        auto id = wd->loginAccount(*name, *password, error);
        if (!id) {
            s->refuse(r.conn, r.mainId, r.subId, error);
            return;
        }
        loginOk(*s, *wd, r.conn, *id);
    });

    // weiBoId (sealed), weiBoName, weiBoUrl, version, model, channel
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_WeiBoLogin, [s, wd](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::ACCOUNT_WeiBoLogin>(r);
        auto weiBoId = s->open(q.weiBoId);
        if (!weiBoId) {
            s->refuse(r.conn, r.mainId, r.subId, kUnreadable);
            return;
        }
        auto id = wd->loginWeibo(*weiBoId, q.weiBoName, q.weiBoUrl);
        if (!id) {
            // An unbound Weibo account is answered with its own message, not with the general
            // refusal used for an unreadable id.
            s->sendRecord(r.conn, TMessage::ACCOUNT_WeiBoLoginFail{.failMessage = kWeiboNotBound});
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
        const int sex = LocalGameServer::record<TMessage::ACCOUNT_GetRandomName>(r).sex;
        // Tested before the world is asked for a name, so randomName sees only 0 or 1.
        if (sex != 0 && sex != 1) {
            s->refuse(r.conn, r.mainId, r.subId, "请先选择人物性别!");
            return;
        }
        s->sendRecord(r.conn, TMessage::ACCOUNT_GetRandomNameOk{.name = wd->randomName(sex)});
    });

    // playerName, playerSex, playerHeadIcon, device, area. A created role is
    // followed by the role list that now holds it, which leads the client on
    // to the role login.
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor, [s, wd](const Request& r) {
        LocalAccount* a = accountOf(*s, *wd, r);
        if (!a) return;
        std::string error;
        const auto q = LocalGameServer::record<TMessage::ACCOUNT_CreateRoleActor>(r);
        // The role is created under the session's account, not one named by the request; on
        // failure `error` holds the text for the refusal.
        auto id = wd->createRole(a->id, q.playerName, q.playerSex, q.playerHeadIcon, q.device, q.area, error);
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
        // The account's id goes into the lookup with the name, so the name alone does not decide
        // which role logs in.
        LocalRole* role =
            wd->roleByName(a->id, LocalGameServer::record<TMessage::ACCOUNT_RoleActorLogin>(r).playerName);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "角色不存在");
            return;
        }
        // Has to run before the reply and the remembered record are built, or both would show the
        // role as it was before the update. An empty function is allowed and skipped.
        if (beforeLogin) beforeLogin(*role);
        LocalSession& session = wd->session(r.conn);
        session.playerId = role->playerId;
        // Kept in the form of the player-info message, though the client gets the longer login
        // record, because pushPlayerInfo compares against that form.
        session.shownPlayerInfo = TMessage::body(playerInfo(*wd, *role)).bytes();
        s->sendRecord(r.conn, roleLogin(*wd, *role, *a));
    });

    s->serve(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo, [s, wd](const Request& r) {
        LocalRole* role = roleOf(*s, *wd, r);
        if (!role) return;
        const XoFieldWriter w = TMessage::body(playerInfo(*wd, *role));
        // An asked-for reply also counts as shown, so the next push does not repeat it.
        wd->session(r.conn).shownPlayerInfo = w.bytes();
        s->send(r.conn, P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk, w);
    });

    // Every feature of the hub switched on.
    s->serve(P::MAIN_SYSTEM, P::SYSTEM_GetIslandState, [s, wd](const Request& r) {
        if (!roleOf(*s, *wd, r)) return;
        // The parentheses matter: they make 15 elements that are all true, while braces would be
        // read as a list of two values.
        s->sendRecord(r.conn, TMessage::SYSTEM_GetIslandStateOk{
                                  .status = XoVectorBool(std::vector<bool>((size_t)kIslandSwitches, true))});
    });
}

}  // namespace LocalLoginRoad
