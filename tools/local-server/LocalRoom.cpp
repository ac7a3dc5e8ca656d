#include "tools/local-server/LocalRoom.h"

#include <algorithm>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;
const char* const kNoRole = "请先登录角色";
const char* const kInRoom = "你已在房间中";
const char* const kNotInRoom = "你不在这个房间";
const char* const kNotNow = "现在不能选择对手";
const char* const kBadSeat = "这个座位不能选择";
const std::vector<std::string> kRobotNames = {"节目机器人甲", "节目机器人乙", "节目机器人丙",
                                              "节目机器人丁", "节目机器人戊", "节目机器人己"};
}  // namespace

struct LocalRooms::Room {
    enum class Phase { Waiting, Selecting, Fighting, Over };
    int id = 0;
    int owner = 0;
    std::vector<Seat> seats;  // seat n is seats[n - 1]
    Phase phase = Phase::Waiting;
    int battleId = 0;
    int fighters[2] = {0, 0};  // seats
    int timer = 0;

    int undefeated() const {
        return (int)std::count_if(seats.begin(), seats.end(), [](const Seat& s) { return s.playerId && s.shown; });
    }
    int seatOf(int playerId) const {
        for (size_t i = 0; i < seats.size(); ++i)
            if (seats[i].playerId == playerId && playerId) return (int)i + 1;
        return 0;
    }
    bool humans() const {
        return std::any_of(seats.begin(), seats.end(), [](const Seat& s) { return s.conn >= 0; });
    }
};

LocalRooms::LocalRooms(LocalGameServer& server, LocalWorld& world, int seats)
    : m_server(server), m_world(world), m_seats(std::clamp(seats, 2, kMaxSeats)) {}

LocalRooms::~LocalRooms() = default;

int LocalRooms::roomOf(int playerId) const {
    for (const auto& [id, r] : m_rooms)
        if (r->phase != Room::Phase::Over && r->seatOf(playerId)) return id;
    return 0;
}

std::string LocalRooms::robotName(int n) const { return kRobotNames[(size_t)n % kRobotNames.size()]; }

void LocalRooms::toHumans(const Room& r, int mainId, int subId, const XoFieldWriter& w) {
    for (const Seat& s : r.seats)
        if (s.conn >= 0 && m_server.isOpen(s.conn)) m_server.send(s.conn, mainId, subId, w);
}

LocalRooms::Room* LocalRooms::roomOfConn(int conn, int roomId) {
    auto it = m_rooms.find(roomId);
    if (it == m_rooms.end()) return nullptr;
    const int me = m_world.session(conn).playerId;
    const int seat = it->second->seatOf(me);
    return seat && it->second->seats[(size_t)seat - 1].conn == conn ? it->second.get() : nullptr;
}

void LocalRooms::install() {
    LocalGameServer* s = &m_server;
    s->serve(P::MAIN_ROOM, P::ROOM_QuickMatch, [this, s](const Request& r) {
        const int me = m_world.session(r.conn).playerId;
        if (!me || r.fields.getInt(0) != me) return s->refuse(r.conn, r.mainId, r.subId, kNoRole);
        if (roomOf(me)) return s->refuse(r.conn, r.mainId, r.subId, kInRoom);
        leave(r.conn, me, false);  // a room whose programme is over, not left from its settlement
        XoFieldWriter ok;
        ok.writeBoolean(true).writeString("").writeInt(0);
        s->send(r.conn, P::MAIN_ROOM, P::ROOM_QuickMatchOk, ok);
        if (std::none_of(m_queue.begin(), m_queue.end(), [&](const Queued& q) { return q.playerId == me; }))
            m_queue.push_back({r.conn, me});
        for (const Queued& q : m_queue)
            s->send(q.conn, P::MAIN_ROOM, P::ROOM_UpdateMatchInfo,
                    XoFieldWriter().writeInt(std::max(0, m_seats - (int)m_queue.size())));
        if ((int)m_queue.size() >= m_seats) {
            if (m_queueTimer) s->cancel(m_queueTimer);
            formGroup();
        } else if (!m_queueTimer) {
            m_queueTimer = s->after(kQueueWaitMs, [this] { formGroup(); });
        }
    });
    s->serve(P::MAIN_ROOM, P::ROOM_CancelMatch, [this, s](const Request& r) {
        const int me = m_world.session(r.conn).playerId;
        m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [&](const Queued& q) { return q.playerId == me; }),
                      m_queue.end());
        s->send(r.conn, P::MAIN_ROOM, P::ROOM_CancelMatchOk);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_AgreeEnterRoom, [this, s](const Request& r) {
        auto it = m_groups.find(r.fields.getInt(0));
        const int me = m_world.session(r.conn).playerId;
        if (it == m_groups.end() || me != r.fields.getInt(1)) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        Group& g = it->second;
        auto member = std::find_if(g.members.begin(), g.members.end(),
                                   [&](const Queued& q) { return q.playerId == me && q.conn == r.conn; });
        if (member == g.members.end()) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        if (!r.fields.getBool(2))
            g.members.erase(member);
        else if (std::find(g.agreed.begin(), g.agreed.end(), me) == g.agreed.end())
            g.agreed.push_back(me);
        XoFieldWriter w;
        w.writeInt((int)g.members.size()).writeInt((int)g.agreed.size());
        for (const Queued& q : g.members) s->send(q.conn, P::MAIN_ROOM, P::ROOM_AgreeEnterRoomOk, w);
        if (g.members.empty()) {
            m_groups.erase(it);
        } else if (g.agreed.size() == g.members.size()) {
            const std::vector<Queued> members = g.members;
            m_groups.erase(it);
            openRoom(members);
        }
    });
    s->serve(P::MAIN_ROOM, P::ROOM_GameReady, [this, s](const Request& r) {
        Room* room = roomOfConn(r.conn, r.fields.getInt(0));
        if (!room || r.fields.getInt(1) != m_world.session(r.conn).playerId)
            return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        room->seats[(size_t)room->seatOf(r.fields.getInt(1)) - 1].ready = r.fields.getBool(2);
        sendRoom(*room);
        maybeStart(*room);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_ReturnRoom, [this, s](const Request& r) {
        Room* room = roomOfConn(r.conn, r.fields.getInt(0));
        if (!room) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        room->seats[(size_t)room->seatOf(m_world.session(r.conn).playerId) - 1].ready = true;
        sendRoom(*room);
        maybeStart(*room);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_SelectPlayer, [this, s](const Request& r) {
        Room* room = roomOfConn(r.conn, r.fields.getInt(0));
        if (!room) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        if (room->owner != m_world.session(r.conn).playerId || room->phase != Room::Phase::Selecting)
            return s->refuse(r.conn, r.mainId, r.subId, kNotNow);
        const int seat = r.fields.getInt(1) + 1;
        if (seat < 2 || seat > (int)room->seats.size() || !room->seats[(size_t)seat - 1].playerId ||
            !room->seats[(size_t)seat - 1].shown)
            return s->refuse(r.conn, r.mainId, r.subId, kBadSeat);
        pair(*room, seat);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_StartGame, [this, s](const Request& r) {
        Room* room = roomOfConn(r.conn, r.fields.getInt(0));
        if (!room) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        maybeStart(*room);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_QuitRoom, [this, s](const Request& r) {
        if (!roomOfConn(r.conn, r.fields.getInt(0))) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        leave(r.conn, m_world.session(r.conn).playerId, true);
    });
}

void LocalRooms::formGroup() {
    m_queueTimer = 0;
    if (m_queue.empty()) return;
    Group g;
    while (!m_queue.empty() && (int)g.members.size() < m_seats) {
        if (m_server.isOpen(m_queue.front().conn)) g.members.push_back(m_queue.front());
        m_queue.pop_front();
    }
    const int id = m_nextGroup++;
    for (const Queued& q : g.members)
        m_server.send(q.conn, P::MAIN_ROOM, P::ROOM_MatchFinish, XoFieldWriter().writeInt(id));
    if (!g.members.empty()) m_groups[id] = std::move(g);
    if (!m_queue.empty()) m_queueTimer = m_server.after(kQueueWaitMs, [this] { formGroup(); });
}

void LocalRooms::openRoom(const std::vector<Queued>& humans) {
    auto room = std::make_unique<Room>();
    room->id = m_nextRoom++;
    for (const Queued& q : humans) {
        const LocalRole* role = m_world.role(q.playerId);
        if (!role) continue;
        Seat s;
        s.playerId = role->playerId;
        s.conn = q.conn;
        s.name = role->playerName;
        s.title = role->playerTitle;
        s.level = role->playerLevel;
        s.sex = role->playerSex;
        s.headIcon = role->playerHeadIcon;
        room->seats.push_back(s);
    }
    if (room->seats.empty()) return;
    room->owner = room->seats.front().playerId;
    for (int n = (int)room->seats.size(); n < m_seats; ++n) {
        Seat robot;
        robot.playerId = m_nextRobot++;
        robot.name = robotName(robot.playerId);
        robot.level = 3 + n;
        robot.sex = n % 2;
        robot.headIcon = 21 + n;
        robot.ready = true;
        room->seats.push_back(robot);
    }
    Room& r = *room;
    m_rooms[r.id] = std::move(room);
    sendRoom(r, true);
}

void LocalRooms::sendRoom(const Room& r, bool entering) {
    XoVectorBool used, vip, auth, ready, shown;
    XoVectorInt ids, levels, sexes, heads, vipLevels, money;
    XoVectorString names, titles;
    for (const Seat& s : r.seats) {
        const LocalRole* role = s.conn >= 0 ? m_world.role(s.playerId) : nullptr;
        used.push(true), ids.push(s.playerId), names.push(s.name), levels.push(s.level), sexes.push(s.sex);
        heads.push(s.headIcon), titles.push(s.title), vip.push(role && role->playerIsVip);
        vipLevels.push(role ? role->playerVipLevel : 0), auth.push(role && role->playerAuthenticate);
        money.push(role ? role->playerGold : 500), ready.push(s.ready), shown.push(s.shown);
    }
    XoFieldWriter w;
    w.writeInt(r.id).writeInt(2).writeInt((int)r.seats.size()).writeInt((int)r.seats.size()).writeInt(10);
    w.writeInt(r.owner).writeBooleans(used).writeInts(ids).writeStrings(names).writeInts(levels).writeInts(sexes);
    w.writeInts(heads).writeStrings(titles).writeBooleans(vip).writeInts(vipLevels).writeBooleans(auth);
    w.writeInts(money).writeBooleans(ready).writeBooleans(shown);
    w.writeInt(r.fighters[1] ? r.fighters[1] - 1 : 0).writeInt(0).writeBoolean(r.phase == Room::Phase::Fighting);
    w.writeBoolean(false).writeBoolean(entering).writeString("百科").writeBoolean(false);
    toHumans(r, P::MAIN_ROOM, P::ROOM_EnterRoomOk, w);
}

void LocalRooms::maybeStart(Room& r) {
    if (r.phase != Room::Phase::Waiting || r.undefeated() < 2) return;
    for (const Seat& s : r.seats)
        if (s.playerId && s.shown && !s.ready) return;
    r.phase = Room::Phase::Selecting;
    toHumans(r, P::MAIN_ROOM, P::ROOM_StartGameOk, XoFieldWriter());
}

void LocalRooms::pair(Room& r, int seat) {
    r.phase = Room::Phase::Fighting;
    r.battleId = m_nextBattle++;
    r.fighters[0] = r.seatOf(r.owner);
    r.fighters[1] = seat;
    XoVectorInt ids, levels, sexes, vipLevels, heads, times, rages;
    XoVectorString names;
    XoVectorBool vips, robots;
    for (int f : r.fighters) {
        const Seat& s = r.seats[(size_t)f - 1];
        ids.push(s.playerId), names.push(s.name), levels.push(s.level), sexes.push(s.sex), vips.push(false);
        vipLevels.push(0), heads.push(s.headIcon), times.push(10), robots.push(s.conn < 0), rages.push(0);
    }
    XoVectorString answers;
    for (const char* a : {"太阳", "月亮", "火星", "金星"}) answers.push(a);
    XoFieldWriter w;
    w.writeInt(r.id).writeInt(r.battleId).writeInt(2).writeInt(1).writeInt(120).writeInt(1).writeString("");
    w.writeInts(ids).writeStrings(names).writeInts(levels).writeInts(sexes).writeBooleans(vips).writeInts(vipLevels);
    w.writeInts(heads).writeInts(times).writeBooleans(robots).writeInts(rages);
    w.writeInt(1).writeString("离地球最近的恒星是？").writeStrings(answers).writeInt(80).writeInt(0);
    w.writeInt(r.owner).writeInt(0).writeInt(0).writeInts({}).writeInt(1).writeInt(0).writeInt(0);
    w.writeBoolean(false).writeString("擂台赛：输的一方离开舞台");
    toHumans(r, P::MAIN_ROOM, P::ROOM_MakePairOk, w);
    const int id = r.id;
    r.timer = m_server.after(kBoutMs, [this, id] { decide(id); });
}

bool LocalRooms::loading(int conn, int battleId, bool finished) {
    for (auto& [id, r] : m_rooms) {
        if (r->battleId != battleId || r->phase != Room::Phase::Fighting) continue;
        const int me = m_world.session(conn).playerId;
        toHumans(*r, P::MAIN_BATTLE, finished ? P::BATTLE_FinishLoadingOk : P::BATTLE_StartLoadingOk,
                 XoFieldWriter().writeInt(me));
        return true;
    }
    return false;
}

void LocalRooms::decide(int roomId) {
    auto it = m_rooms.find(roomId);
    if (it == m_rooms.end()) return;
    Room& r = *it->second;
    r.timer = 0;
    if (r.phase != Room::Phase::Fighting) return;
    // A robot loses to a human; between two humans the owner wins; a seat left empty loses.
    const int a = r.fighters[0], b = r.fighters[1];
    const Seat& sa = r.seats[(size_t)a - 1];
    const Seat& sb = r.seats[(size_t)b - 1];
    const int loserSeat = !sa.playerId ? a : !sb.playerId ? b : (sa.conn < 0 && sb.conn >= 0) ? a : b;
    const int winnerSeat = loserSeat == a ? b : a;
    if (LocalRole* winner = m_world.role(r.seats[(size_t)winnerSeat - 1].playerId)) ++winner->godCount;
    Seat& loser = r.seats[(size_t)loserSeat - 1];
    const int loserId = loser.playerId;
    loser.shown = false;
    for (Seat& s : r.seats) s.ready = s.conn < 0;
    const bool allOver = r.undefeated() <= 1;

    XoVectorInt ids, levels, sexes, heads, rights, golds, exps, tokens, cur, up, next;
    XoVectorString names, titles, shares;
    for (int f : {a, b}) {
        const Seat& s = r.seats[(size_t)f - 1];
        const bool won = f == winnerSeat;
        ids.push(f == loserSeat ? loserId : s.playerId), names.push(s.name), levels.push(s.level), sexes.push(s.sex);
        heads.push(s.headIcon), titles.push(s.title), rights.push(won ? 3 : 1), golds.push(won ? 60 : -30);
        exps.push(won ? 40 : 10), tokens.push(0), cur.push(0), up.push(100), next.push(150);
        shares.push("我在节目模式中登台答题！");
    }
    XoFieldWriter over;
    over.writeInt(r.battleId).writeInt(r.seats[(size_t)winnerSeat - 1].playerId).writeInt(loserId);
    over.writeInts(ids).writeStrings(names).writeInts(levels).writeInts(sexes).writeInts(heads).writeStrings(titles);
    over.writeInts(rights).writeInts(golds).writeInts(exps).writeInts(tokens).writeInts(cur).writeInts(up);
    over.writeInts(next).writeStrings(shares).writeInt(allOver ? 3 : 0).writeString(allOver ? "擂台赛结束" : "");
    over.writeBoolean(allOver).writeBoolean(false).writeString("");
    over.writeInts({}).writeStrings({}).writeStrings({}).writeInts({}).writeInts({});
    XoVectorInt wins, zeros;
    for (int f : {a, b}) wins.push(f == winnerSeat), zeros.push(0);
    XoFieldWriter stat;
    stat.writeInts(ids).writeStrings(names).writeInts(wins).writeInts(rights);
    stat.writeInts(golds).writeInts(zeros).writeInts(zeros).writeInts(zeros).writeInts(zeros).writeInts(golds);
    stat.writeInts(exps).writeInts(zeros).writeInts(zeros).writeInts(zeros).writeInts(zeros).writeInts(exps);
    r.phase = allOver ? Room::Phase::Over : Room::Phase::Waiting;
    r.fighters[0] = r.fighters[1] = 0;
    toHumans(r, P::MAIN_BATTLE, P::BATTLE_GameOver, over);
    toHumans(r, P::MAIN_BATTLE, P::BATTLE_GameOverStat, stat);
    // A room whose programme is over stays until its players have left it from the settlement.
}

void LocalRooms::leave(int conn, int playerId, bool quitting) {
    for (auto it = m_rooms.begin(); it != m_rooms.end(); ++it) {
        Room& r = *it->second;
        const int seat = r.seatOf(playerId);
        if (!seat || r.seats[(size_t)seat - 1].conn != conn) continue;
        Seat& s = r.seats[(size_t)seat - 1];
        if (quitting) {
            XoFieldWriter ok;
            ok.writeInt(playerId).writeString(s.name).writeBoolean(false).writeBoolean(false);
            m_server.send(conn, P::MAIN_ROOM, P::ROOM_QuitRoomOk, ok);
        }
        s = Seat();
        s.shown = false;
        if (r.phase == Room::Phase::Over) {
            if (!r.humans()) m_rooms.erase(it);
            return;
        }
        if (playerId == r.owner) {
            XoFieldWriter gone;
            gone.writeInt(r.id).writeInt(playerId).writeString(kDisbandReason);
            toHumans(r, P::MAIN_ROOM, P::ROOM_DisbandRoom, gone);
            if (r.timer) m_server.cancel(r.timer);
            m_rooms.erase(it);
            return;
        }
        if (!r.humans()) {
            if (r.timer) m_server.cancel(r.timer);
            m_rooms.erase(it);
            return;
        }
        if (r.phase == Room::Phase::Fighting && (seat == r.fighters[0] || seat == r.fighters[1])) {
            if (r.timer) m_server.cancel(r.timer);
            decide(r.id);  // the empty seat loses at once
            return;
        }
        sendRoom(r);
        maybeStart(r);
        return;
    }
}

void LocalRooms::connectionClosed(int conn) {
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [&](const Queued& q) { return q.conn == conn; }),
                  m_queue.end());
    for (auto& [id, g] : m_groups)
        g.members.erase(
            std::remove_if(g.members.begin(), g.members.end(), [&](const Queued& q) { return q.conn == conn; }),
            g.members.end());
    leave(conn, m_world.session(conn).playerId, false);
}
