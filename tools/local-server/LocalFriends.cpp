/*
 * Keeps the friend, blacklist and opponent lists of each role in memory and answers the friend
 * requests from them, with fixed sample players standing beside the real roles. The handlers share
 * one Lists object, which gives a role its starting lists the first time they are asked for. A
 * handler finds the sender's role, checks the player id it was given where the request needs it,
 * reads or changes the sender's lists and replies. Where a player's details are needed, the
 * samples are tried first and the world's roles second.
 */
#include "tools/local-server/LocalFriends.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalLoginRoad.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalFriends {
namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;
constexpr const char* kNoRole = "请先登录角色";
// The relation codes sent with a player; 0 stands for no relation.
constexpr int kFriend = 1, kBlacklisted = 2, kSelf = 3;
// Selects the list in Lists::list() and is also sent back to the client as friendType.
constexpr int kFriends = 0, kBlacklist = 1, kOpponents = 2, kOnline = 3;

// What each role's lists are in this run.
struct Relations {
    // The starting lists of every role. Player 2001 is both a friend and an opponent, which is
    // allowed; friends and blacklist, however, share no id, and the handlers below keep it so. No
    // handler here changes the opponents.
    std::vector<int> friends = {2001, 2002, 2003};
    std::vector<int> blacklist = {2004};
    std::vector<int> opponents = {2005, 2006, 2001};
    std::set<int> charmed;  // players given charm
};

bool has(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }
// Removes every occurrence and does nothing when the id is absent, so callers need not look first.
void drop(std::vector<int>& v, int id) { v.erase(std::remove(v.begin(), v.end(), id), v.end()); }

class Lists {
public:
    // Only a reference to the world is kept, so the world must outlive the handlers that share
    // this object.
    explicit Lists(LocalWorld& w) : m_world(w) {}

    // Creates the entry with the sample defaults when the role has none, so even a read adds one.
    // References stay valid when other roles are added, as std::map does not move its entries.
    Relations& of(int playerId) { return m_relations[playerId]; }
    // Whether the id is someone the server knows (a sample player or a role).
    bool known(int id) { return samplePlayer(id) || m_world.role(id); }

    TMessage::FRIEND_GetFriendListOk list(const LocalRole& me, int type) {
        Relations& rel = of(me.playerId);
        // A copy, because the online list is built on the spot while the others are members. Any
        // type other than the first three gives the online list.
        std::vector<int> ids = type == kFriends     ? rel.friends
                               : type == kBlacklist ? rel.blacklist
                               : type == kOpponents ? rel.opponents
                                                    : onlineIds(me.playerId);
        TMessage::FRIEND_GetFriendListOk m;
        m.friendType = type;
        for (int pid : ids) {
            const Player* sp = samplePlayer(pid);
            const LocalRole* role = m_world.role(pid);
            // Skipped before the first push. The reply is a set of parallel columns, and a player
            // missing from only some of them would shift everyone after him.
            if (!sp && !role) continue;
            m.serverName.push(m_world.serverName());
            m.playerId.push(pid);
            m.playerName.push(sp ? sp->playerName : role->playerName);
            m.playerHeadIcon.push(sp ? sp->playerHeadIcon : role->playerHeadIcon);
            m.playerLevel.push(sp ? sp->playerLevel : role->playerLevel);
            m.playerSex.push(sp ? sp->playerSex : role->playerSex);
            m.playerTitle.push(sp ? sp->playerTitle : role->playerTitle);
            // A sample player has a fixed flag, while a role is looked up among those logged in
            // right now.
            m.onlineStatus.push(sp ? sp->online : isOnline(pid));
            m.battleStatus.push(sp ? sp->inMatch : false);
            // The first match wins, so the blacklist comes before the friends. With the starting
            // lists, the opponents 2005, 2006 and 2001 get 0, 0 and 1.
            m.isFirend.push(pid == me.playerId        ? kSelf
                            : has(rel.blacklist, pid) ? kBlacklisted
                            : has(rel.friends, pid)   ? kFriend
                                                      : 0);
            m.isVip.push(sp ? sp->isVip : role->playerIsVip);
            m.vipLevel.push(sp ? sp->vipLevel : role->playerVipLevel);
        }
        return m;
    }

    LocalRole* role(int id) { return m_world.role(id); }
    bool isOnline(int playerId) const { return has(m_world.onlineRoles(), playerId); }
    // The sample players online, then the other roles logged in (not the player's own).
    std::vector<int> onlineIds(int self) const {
        // Built anew for each call, so a login or logout shows in the next request.
        std::vector<int> ids;
        for (const Player& p : samplePlayers())
            if (p.online) ids.push_back(p.playerId);
        for (int r : m_world.onlineRoles())
            if (r != self) ids.push_back(r);
        return ids;
    }

private:
    LocalWorld& m_world;
    std::map<int, Relations> m_relations;
};
}  // namespace

const std::vector<Player>& samplePlayers() {
    // Built once and not changed afterwards, so the pointers handed out by the two lookups below
    // stay valid for the whole run.
    static const std::vector<Player> kPlayers = {
        {2001, "答题小能手", 35, 12, 0, "博学者", true, false, true, 3},
        {2002, "月光女神", 36, 8, 1, "", true, true, false, 0},
        {2003, "百科全书", 35, 20, 0, "答题王", false, false, false, 0},
        {2004, "捣蛋鬼", 35, 3, 0, "", true, false, false, 0},
        {2005, "快问快答", 36, 15, 1, "新秀", true, false, true, 1},
        {2006, "一题一世界", 35, 5, 0, "", false, false, false, 0},
    };
    return kPlayers;
}

// Null is the normal answer for a real role's id; the callers use it to tell the two kinds of
// player apart.
const Player* samplePlayer(int playerId) {
    for (const Player& p : samplePlayers())
        if (p.playerId == playerId) return &p;
    return nullptr;
}

// The name must match in full; part of a name finds nobody.
const Player* samplePlayerNamed(const std::string& name) {
    for (const Player& p : samplePlayers())
        if (p.playerName == name) return &p;
    return nullptr;
}

void install(LocalGameServer& server, LocalWorld& world) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    // Each handler that needs the lists holds a copy of this shared_ptr, so a change made by one
    // request is seen by the next.
    auto lists = std::make_shared<Lists>(world);
    // Gives the role of the connection, or null after having sent the refusal. A caller that gets
    // null must return without replying again.
    auto me = [s, wd](const Request& r) -> LocalRole* {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) s->refuse(r.conn, r.mainId, r.subId, kNoRole);
        return role;
    };
    const std::pair<int, int> kLists[] = {{P::FRIEND_GetFriendList, kFriends},
                                          {P::FRIEND_GetBlackList, kBlacklist},
                                          {P::FRIEND_GetOpponentList, kOpponents},
                                          {P::FRIEND_GetOnlineList, kOnline}};
    for (auto [sub, type] : kLists) {
        // A plain int for the lambda to capture, since some compilers do not accept a structured
        // binding there.
        const int t = type;
        s->serve(P::MAIN_FRIEND, sub, [s, me, lists, t](const Request& r) {
            if (LocalRole* role = me(r)) s->sendRecord(r.conn, lists->list(*role, t));
        });
    }
    // The earlier players-online form: nine lists.
    s->serve(P::MAIN_PLAYER, P::PLAYER_GetOnlinePlayer, [s, wd, me, lists](const Request& r) {
        const LocalRole* self = me(r);
        if (!self) return;
        TMessage::PLAYER_GetOnlinePlayerOk m;
        // These ids are online by the way they are collected, which is why the online column below
        // is simply true.
        for (int pid : lists->onlineIds(self->playerId)) {
            const Player* sp = samplePlayer(pid);
            const LocalRole* role = wd->role(pid);
            if (!sp && !role) continue;
            m.playerId.push(pid), m.playerName.push(sp ? sp->playerName : role->playerName);
            m.level.push(sp ? sp->playerLevel : role->playerLevel);
            m.sex.push(sp ? sp->playerSex : role->playerSex);
            m.online.push(true), m.roomId.push(0), m.battleMode.push(0), m.roomMode.push(0);
            // 3 for a sample player in a match, otherwise 1; a real role is reported with 1 in
            // every case.
            m.battleStatus.push(sp && sp->inMatch ? 3 : 1);
        }
        s->sendRecord(r.conn, m);
    });
    // playerId, for the add, delete and blacklist requests
    // (the three requests alike carry the one player id, and so do their replies)
    auto change = [s, me, lists](auto reply, void (*apply)(Relations&, int)) {
        // Mutable because the handler writes the id into its own copy of the reply. Each of the
        // three handlers has its own copy, and the differing step comes in as a plain function
        // pointer, so the lambdas passed as apply cannot capture anything.
        return [s, me, lists, reply, apply](const Request& r) mutable {
            LocalRole* role = me(r);
            if (!role) return;
            const int id = LocalGameServer::record<TMessage::FRIEND_AddFriend>(r).playerId;
            // With both cases refused here, a role's own id and unknown ids stay out of its lists,
            // which the code that fills in player details relies on.
            if (id == role->playerId || !lists->known(id)) {
                s->refuse(r.conn, r.mainId, r.subId, id == role->playerId ? "不能对自己操作" : "没有这个玩家");
                return;
            }
            // Only the sender's lists change. The other player's lists stay as they are, so a
            // friendship is one-sided until he adds the sender too.
            apply(lists->of(role->playerId), id);
            reply.playerId = id;
            s->sendRecord(r.conn, reply);
        };
    };
    s->serve(P::MAIN_FRIEND, P::FRIEND_AddFriend, change(TMessage::FRIEND_AddFriendOk{}, [](Relations& rel, int id) {
                 // Leaving the blacklist first keeps an id out of both lists at once. Adding a
                 // friend again changes nothing but is still confirmed.
                 drop(rel.blacklist, id);
                 if (!has(rel.friends, id)) rel.friends.push_back(id);
             }));
    s->serve(P::MAIN_FRIEND, P::FRIEND_DeleteFriend,
             change(TMessage::FRIEND_DeleteFriendOk{}, [](Relations& rel, int id) {
                 // Clears both lists, so the same request also takes a player off the blacklist.
                 drop(rel.friends, id);
                 drop(rel.blacklist, id);
             }));
    s->serve(P::MAIN_FRIEND, P::FRIEND_SetBlackList,
             change(TMessage::FRIEND_SetBlackListOk{}, [](Relations& rel, int id) {
                 // The mirror image of adding: a blacklisted friend stops being a friend.
                 drop(rel.friends, id);
                 if (!has(rel.blacklist, id)) rel.blacklist.push_back(id);
             }));
    // playerId, playerName: by the id when it is not 0, else by the name
    s->serve(P::MAIN_FRIEND, P::FRIEND_SearchFriend, [s, wd, me, lists](const Request& r) {
        if (!me(r)) return;
        const auto q = LocalGameServer::record<TMessage::FRIEND_SearchFriend>(r);
        const int id = q.playerId;
        const std::string& name = q.playerName;
        int found = 0;
        // A nonzero id decides alone. If it is unknown the search fails, even when the name given
        // with it would have matched.
        if (id != 0) {
            if (lists->known(id)) found = id;
        } else if (const Player* p = samplePlayerNamed(name)) {
            // A sample player hides a role of the same name, because roles are tried last. The
            // sender's own role is not excluded and can be found.
            found = p->playerId;
        } else if (const LocalRole* role = wd->roleNamed(name)) {
            found = role->playerId;
        }
        if (!found) {
            s->refuse(r.conn, r.mainId, r.subId, "没有找到这个玩家");
            return;
        }
        s->sendRecord(r.conn, TMessage::FRIEND_SearchFriendOk{.playerId = found});
    });
    // playerId: one charm per player and run
    s->serve(P::MAIN_FRIEND, P::FRIEND_SendCharm, [s, me, lists](const Request& r) {
        LocalRole* role = me(r);
        if (!role) return;
        const int id = LocalGameServer::record<TMessage::FRIEND_SendCharm>(r).playerId;
        // Must come before the insert, or a refused id would be remembered as charmed.
        if (id == role->playerId || !lists->known(id)) {
            s->refuse(r.conn, r.mainId, r.subId, "没有这个玩家");
            return;
        }
        // insert() reports whether the id was new, so the set is both the check and the record:
        // the first gift gives true, a repeat false.
        const bool given = lists->of(role->playerId).charmed.insert(id).second;
        // Only a real role has a counter to raise. For a sample player role() gives null; the gift
        // is still remembered and confirmed.
        if (given)
            if (LocalRole* other = lists->role(id)) ++other->charmCount;
        // A repeat is an ordinary reply with given set to false, not a refusal.
        s->sendRecord(r.conn, TMessage::FRIEND_SendCharmOk{
                                  .given = given, .text = given ? "赠送魅力成功！" : "今天已经赠送过这位玩家了"});
    });
    // playerId: the profile card of another player, with the relation and whether he is online and free
    s->serve(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo, [s, wd, me, lists](const Request& r) {
        LocalRole* role = me(r);
        if (!role) return;
        const int id = LocalGameServer::record<TMessage::FRIEND_CheckFriendInfo>(r).playerId;
        if (id == role->playerId || !lists->known(id)) {
            s->refuse(r.conn, r.mainId, r.subId, "没有这个玩家");
            return;
        }
        TMessage::FRIEND_CheckFriendInfoOk card;
        // Right for a real role; for a sample player both values are replaced by his fixed flags
        // below.
        bool online = lists->isOnline(id), inMatch = false;
        if (const Player* p = samplePlayer(id)) {
            online = p->online, inMatch = p->inMatch;
            // The figures on a sample card are derived from the level. At level 12 that is 12000
            // gold, 120 games and 72 wins, which agrees with the fixed win rate of 60, and 84
            // experience points against 120.
            const int level = p->playerLevel;
            card.serverName = "本地服务器", card.playerId = id, card.playerName = p->playerName;
            card.playerHeadIcon = p->playerHeadIcon, card.playerLevel = level, card.playerSex = p->playerSex;
            card.playerAuthenticate = false, card.playerTitle = p->playerTitle, card.playerIsVip = p->isVip;
            card.playerVipLevel = p->vipLevel, card.weiBoId = id == 2001 ? "sina_1650000001" : "";
            card.weiBoPicUrl = "", card.playerTickets = 0, card.playerGold = level * 1000;
            card.playCount = level * 10, card.charmCount = level, card.winCount = level * 6, card.winnIng = 60;
            card.godCount = 0, card.fleeIng = 2, card.ringAnswerCount = level * 40, card.exp = level * 7;
            card.upgraDeexp = level * 10;
        } else {
            // Cannot be null: known() accepted the id and it is not a sample player, so it is a
            // role.
            const LocalRole* other = lists->role(id);
            // A role whose account is not found still gets a card, with the two account texts left
            // empty.
            const LocalAccount* a = wd->account(other->accountId);
            LocalLoginRoad::fillPlayer(card, *wd, *other, a ? a->weiBoId : "", a ? a->weiBoPicUrl : "");
        }
        // Filled in after both branches because the relation belongs to the player who asks, not
        // to the one on the card.
        const Relations& rel = lists->of(role->playerId);
        card.isFriend = has(rel.blacklist, id) ? kBlacklisted : has(rel.friends, id) ? kFriend : 0;
        card.isOnline = online;
        card.isBattle = inMatch;
        s->sendRecord(r.conn, card);
    });
    // playerId: friends of each other when the player lists him and he (a sample player) is a friend
    s->serve(P::MAIN_FRIEND, P::FRIEND_CheckIsMutualFriend, [s, me, lists](const Request& r) {
        LocalRole* role = me(r);
        if (!role) return;
        const int id = LocalGameServer::record<TMessage::FRIEND_CheckIsMutualFriend>(r).playerId;
        // The sender's list is tested first, and && stops there when the id is missing, so no
        // lists are created for an unknown id. If role 5 lists role 6 but 6 has not added 5, the
        // result is false; a sample player counts as returning the friendship. Unknown ids are not
        // refused, they are just not mutual.
        const bool mutual = has(lists->of(role->playerId).friends, id) &&
                            (samplePlayer(id) ? true : has(lists->of(id).friends, role->playerId));
        s->sendRecord(r.conn, TMessage::FRIEND_CheckIsMutualFriendOk{.mutual = mutual,
                                                                     .text = mutual ? "" : "你们还不是互为好友"});
    });
}
}  // namespace LocalFriends
