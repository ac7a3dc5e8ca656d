/*
 * Registers the room and battle handlers, which share one State through a shared_ptr, so scores
 * and open challenges last only as long as the handlers and are not stored anywhere. A handler
 * first turns the connection into its logged-in role, the battle ones also compare it with the
 * sender named in the request, and then it sends a record or a refusal. A challenge is filed under
 * a new id when it is sent, and the reply and cancel handlers find it again by that id and check
 * which side is asking.
 */
#include "tools/local-server/LocalDuel.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

const char* const kNoRole = "请先登录角色";
const char* const kNotYours = "只能以自己的角色发出请求";
const char* const kNoSuchMeet = "挑战已失效";
const char* const kNoSuchRoom = "没有这个活动";

// Holds role ids rather than connections, so an answer reaches whichever connection the role has
// at the time it is sent.
struct Meet {
    int requester = 0, invitee = 0;  // player ids
};

struct State {
    // Counts up from 1, so no challenge has id 0 and an id is not given out twice in a run.
    int nextMeet = 1;
    std::map<int, Meet> meets;
    // Score of each role in each activity room, from the initial score on.
    std::map<std::pair<int, int>, int> scores;
    // The first question about a role and room creates the entry at kInitScore; later ones return
    // the stored value. The result is a reference into the map, so the reset can assign through
    // it.
    int& score(int playerId, int menuId) {
        auto [it, made] = scores.try_emplace({playerId, menuId}, LocalDuel::kInitScore);
        return it->second;
    }
};

// True for 201 and 202 only. A normal room such as 101 therefore has neither a leaderboard nor a
// score to reset.
bool isActivityRoom(int menuId) {
    for (int id : LocalDuel::kActivityRooms)
        if (id == menuId) return true;
    return false;
}

// The logged-in role of the request's connection, or 0 (refused).
int roleOf(LocalGameServer& server, LocalWorld& world, const Request& r) {
    // A connection without a logged-in role leads to an id the world has no role for. The refusal
    // is sent here, so on 0 the caller just returns; a second answer would reach the client
    // otherwise.
    const int id = world.session(r.conn).playerId;
    if (world.role(id)) return id;
    server.refuse(r.conn, r.mainId, r.subId, kNoRole);
    return 0;
}

// The role, when the request names it as its sender; otherwise refused.
int senderOf(LocalGameServer& server, LocalWorld& world, const Request& r, int namedSender) {
    // roleOf() has already refused when it gives 0, so only a sender that differs from the
    // connection's role is refused below.
    const int id = roleOf(server, world, r);
    if (!id) return 0;
    if (id == namedSender) return id;
    server.refuse(r.conn, r.mainId, r.subId, kNotYours);
    return 0;
}

template <class R>
void sendTo(LocalGameServer& server, LocalWorld& world, int playerId, const R& record) {
    // A role without a connection is skipped silently; callers that must know whether it is
    // connected ask the world themselves.
    if (auto conn = world.connectionOfRole(playerId)) server.sendRecord(*conn, record);
}

// The lists are parallel columns: position 1 in each describes room 102, with use type 1, start
// count 100 and enter count 50. A new room needs an entry in every list, and an activity room also
// one in kActivityRooms, or its leaderboard is refused.
TMessage::ROOM_GetMenuListOk menu() {
    // Three normal rooms (diamonds, gold, gold) and the two activity rooms.
    return {.menuId = {101, 102, 103, 201, 202},
            .menuType = {0, 0, 0, 1, 1},
            .menuIcon = {"ui/activity/room_novice.png", "ui/activity/room_master.png", "ui/activity/room_king.png",
                         "ui/activity/room_week.png", "ui/activity/room_night.png"},
            .menuReward = {"奖励：50金币", "奖励：200金币", "奖励：1000金币", "奖励：称号", "奖励：头像框"},
            .menuDesc = {"", "", "", "每周擂台，积分排名", "夜间赛，限时开放"},
            .typeIcon = {"ui/activity/type_normal.png", "ui/activity/type_normal.png", "ui/activity/type_normal.png",
                         "ui/activity/type_activity.png", "ui/activity/type_activity.png"},
            .useType = {0, 1, 1, 1, 1},
            .startCount = {0, 100, 500, 0, 0},
            .enterCount = {1, 50, 200, 0, 0},
            .defaultMenuId = LocalDuel::kDefaultMenuId};
}

// The four ranked players are fixed and the player's own score does not enter the ranking. What
// depends on the player is the description, the score and isGame; what depends on the room is the
// rule icon, time and reward. The two-way choices treat any id but 202 as room 201, so the caller
// must check the id first.
TMessage::ROOM_GetActivityTopListOk leaderboard(LocalWorld& world, State& state, int playerId, int menuId) {
    const LocalRole* me = world.role(playerId);
    // Asking creates a missing score, so a first look shows "100" and isGame true; isGame would
    // turn false at 0.
    const int mine = state.score(playerId, menuId);
    return {.playerRanking = {1, 2, 3, 4},
            .playerId = {90001, 90002, 90003, 90004},
            .playerName = {"答题王", "知识达人", "小博士", "新手上路"},
            .playerSex = {0, 1, 0, 1},
            .playerLevel = {30, 25, 20, 5},
            .playerHeadIcon = {35, 36, 35, 36},
            .playerNumber = {980, 760, 540, 120},
            .playerDesc = me ? me->playerName + "，继续加油！" : "",
            .playerScore = std::to_string(mine),
            .gameRuleIcon = menuId == 202 ? "ui/activity/rule_night.png" : "ui/activity/rule_week.png",
            .gameTime = menuId == 202 ? "每晚20:00-22:00" : "每周一至周日",
            .initScore = LocalDuel::kInitScore,
            .gameReward = menuId == 202 ? "头像框一个" : "称号“擂主”",
            .gameRule = "积分为0时不能报名，可以重置积分。",
            .isGame = mine > 0,
            .isReceive = true,
            .receiveTip = ""};
}
}  // namespace

namespace LocalDuel {

// The handlers keep plain pointers to the server and the world, so both must outlive them. The
// shared State is copied into each handler as a shared_ptr and needs no other owner.
void install(LocalGameServer& server, LocalWorld& world, AcceptedFn onAccepted) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    auto state = std::make_shared<State>();

    s->serve(P::MAIN_ROOM, P::ROOM_GetMenuList, [s, wd](const Request& r) {
        if (!roleOf(*s, *wd, r)) return;
        s->sendRecord(r.conn, menu());
    });
    // menuId
    s->serve(P::MAIN_ROOM, P::ROOM_GetActivityTopList, [s, wd, state](const Request& r) {
        const int me = roleOf(*s, *wd, r);
        if (!me) return;
        const int menuId = LocalGameServer::record<TMessage::ROOM_GetActivityTopList>(r).menuId;
        if (!isActivityRoom(menuId)) return s->refuse(r.conn, r.mainId, r.subId, kNoSuchRoom);
        s->sendRecord(r.conn, leaderboard(*wd, *state, me, menuId));
    });
    // menuId: the score back to the initial score.
    s->serve(P::MAIN_ROOM, P::ROOM_ResetScore, [s, wd, state](const Request& r) {
        const int me = roleOf(*s, *wd, r);
        if (!me) return;
        const int menuId = LocalGameServer::record<TMessage::ROOM_ResetScore>(r).menuId;
        // An unknown room is answered with the reply's own failure form, carrying the text in
        // tips, whereas the leaderboard request above uses a refusal.
        if (!isActivityRoom(menuId))
            return s->sendRecord(r.conn,
                                 TMessage::ROOM_ResetScoreOk{.isSuccess = false, .tips = kNoSuchRoom, .score = 0});
        // Works for a room the role has not asked about yet too, as score() creates the entry
        // before the assignment.
        state->score(me, menuId) = kInitScore;
        s->sendRecord(r.conn,
                      TMessage::ROOM_ResetScoreOk{.isSuccess = true, .tips = "积分已重置", .score = kInitScore});
    });

    // playerId, targetPlayerId: the invitation to both, when the invitee is connected.
    s->serve(P::MAIN_BATTLE, P::BATTLE_SendMeetBattle, [s, wd, state](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::BATTLE_SendMeetBattle>(r);
        // From here on me is both the connection's role and the named sender, which is why role
        // can be used below without a null check.
        const int me = senderOf(*s, *wd, r, q.playerId);
        if (!me) return;
        const int target = q.targetPlayerId;
        const LocalRole* role = wd->role(me);
        // The sender is connected himself, so the connection test alone would let him challenge
        // himself. An id that no role has is answered as offline as well.
        if (target == me || !wd->connectionOfRole(target)) return s->refuse(r.conn, r.mainId, r.subId, kOffline);
        // Each request opens a challenge of its own: two in a row to the same role give two ids,
        // and each has to be answered or withdrawn separately.
        const int meetId = state->nextMeet++;
        state->meets[meetId] = Meet{me, target};
        const TMessage::BATTLE_SendMeetBattleOk invitation{.meetId = meetId,
                                                           .playerId = me,
                                                           .playerName = role->playerName,
                                                           .playerHeadIcon = role->playerHeadIcon,
                                                           .playerLevel = role->playerLevel,
                                                           .playerSex = role->playerSex,
                                                           .playerTitle = role->playerTitle,
                                                           .playerIsVip = role->playerIsVip,
                                                           .playerVipLevel = role->playerVipLevel,
                                                           .tipMessage = role->playerName + kInvitation};
        // The requester gets the same record as the invitee because it carries the meet id he
        // needs for a cancel.
        sendTo(*s, *wd, me, invitation);
        sendTo(*s, *wd, target, invitation);
    });
    // meetId, playerId, targetPlayerId, isAgree: only the invitee answers.
    s->serve(P::MAIN_BATTLE, P::BATTLE_ReplyMeetBattle, [s, wd, state, onAccepted](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::BATTLE_ReplyMeetBattle>(r);
        const int me = senderOf(*s, *wd, r, q.playerId);
        if (!me) return;
        auto it = state->meets.find(q.meetId);
        // All three must match: the challenge is open, the answering role is its invitee, and the
        // request names its requester. For a challenge from role 5 to role 6, a reply by 6 naming
        // 5 passes and a reply by 5 is refused.
        if (it == state->meets.end() || it->second.invitee != me || it->second.requester != q.targetPlayerId)
            return s->refuse(r.conn, r.mainId, r.subId, kNoSuchMeet);
        // Copied so that the ids do not depend on the map entry, which may be erased below.
        const Meet meet = it->second;
        const bool agree = q.isAgree;
        sendTo(*s, *wd, meet.requester,
               TMessage::BATTLE_ReplyMeetBattleOk{.isAgree = agree, .tipMessage = agree ? "" : kRefused});
        // Once refused, the id is gone, and another reply or a cancel for it gets the refusal for
        // an expired challenge.
        if (!agree) {
            state->meets.erase(it);
            return;
        }
        // The requester may have disconnected since he sent the challenge; the hook needs both
        // connections, so it is then not called. An empty hook, the default, is skipped too, since
        // calling an empty std::function throws.
        auto requesterConn = wd->connectionOfRole(meet.requester);
        if (onAccepted && requesterConn) onAccepted(*requesterConn, r.conn, it->first);
    });
    // meetId, playerId: only the requester withdraws; both are told.
    s->serve(P::MAIN_BATTLE, P::BATTLE_CancelMeetBattle, [s, wd, state](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::BATTLE_CancelMeetBattle>(r);
        const int me = senderOf(*s, *wd, r, q.playerId);
        if (!me) return;
        auto it = state->meets.find(q.meetId);
        // The invitee cannot withdraw; he turns a challenge down through the reply request
        // instead.
        if (it == state->meets.end() || it->second.requester != me)
            return s->refuse(r.conn, r.mainId, r.subId, kNoSuchMeet);
        // Copied before the erase, which leaves the iterator invalid while both ids are still
        // needed for the messages.
        const Meet meet = it->second;
        state->meets.erase(it);
        const TMessage::BATTLE_CancelMeetBattleOk withdrawn{.tipMessage = kWithdrawn};
        sendTo(*s, *wd, meet.requester, withdrawn);
        sendTo(*s, *wd, meet.invitee, withdrawn);
    });
}

}  // namespace LocalDuel
