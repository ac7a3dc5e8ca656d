/*
 * Runs the programme mode, from queue to settlement. Queued players become a group, the members
 * who agree get a room whose free seats are filled with robots, and the owner then picks one
 * opponent per bout. A bout is not played out by question: a timer, or a fighter leaving, calls
 * decide(), which names the loser by rule. The room then waits for its players to be ready again,
 * or is over when at most one seat is undefeated. Handlers, timers and closing connections work on
 * the same queue, groups and rooms, so timers find their room again by id.
 */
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
    // maybeStart() moves Waiting to Selecting, pair() moves on to Fighting, and decide() goes back
    // to Waiting or ends in Over.
    enum class Phase { Waiting, Selecting, Fighting, Over };
    int id = 0;
    // A player id, not a seat number.
    int owner = 0;
    // A seat that is left is emptied but not removed, so the numbers of the other seats hold for
    // the room's whole life.
    std::vector<Seat> seats;  // seat n is seats[n - 1]
    Phase phase = Phase::Waiting;
    // Keeps its value after the bout, so it has to be read together with the phase.
    int battleId = 0;
    // Seat numbers from 1, with the owner's first; 0 means no bout.
    int fighters[2] = {0, 0};  // seats
    // The pending end of the bout, 0 when there is none.
    int timer = 0;

    // Counts occupied seats that are still on stage. A beaten player keeps the seat but has shown
    // set to false.
    int undefeated() const {
        return (int)std::count_if(seats.begin(), seats.end(), [](const Seat& s) { return s.playerId && s.shown; });
    }
    // Returns a seat number from 1, or 0 for none. The test of playerId keeps id 0, a connection
    // without a role, from matching an emptied seat.
    int seatOf(int playerId) const {
        for (size_t i = 0; i < seats.size(); ++i)
            if (seats[i].playerId == playerId && playerId) return (int)i + 1;
        return 0;
    }
    // Robots have a negative connection, so this tells whether somebody is still there to play or
    // watch.
    bool humans() const {
        return std::any_of(seats.begin(), seats.end(), [](const Seat& s) { return s.conn >= 0; });
    }
};

// Whatever is asked for, a room gets at least the two seats that a bout needs.
LocalRooms::LocalRooms(LocalGameServer& server, LocalWorld& world, int seats)
    : m_server(server), m_world(world), m_seats(std::clamp(seats, 2, kMaxSeats)) {}

// Defined here because the rooms are held by unique_ptr, and deleting a Room needs its full
// definition.
LocalRooms::~LocalRooms() = default;

// Rooms that are over do not count, so a player still looking at the settlement can queue again.
int LocalRooms::roomOf(int playerId) const {
    for (const auto& [id, r] : m_rooms)
        if (r->phase != Room::Phase::Over && r->seatOf(playerId)) return id;
    return 0;
}

// Wraps round the six names: ids that differ by 6 share a name.
std::string LocalRooms::robotName(int n) const { return kRobotNames[(size_t)n % kRobotNames.size()]; }

template <class R>
void LocalRooms::toHumans(const Room& r, const R& record) {
    // Beaten players are included, as they go on watching. Robots and closed connections are
    // passed over.
    for (const Seat& s : r.seats)
        if (s.conn >= 0 && m_server.isOpen(s.conn)) m_server.sendRecord(s.conn, record);
}

// The gate for room requests: the session's player must sit in that room on this very connection.
// Null covers an unknown room as well as a stranger, so callers refuse both alike.
LocalRooms::Room* LocalRooms::roomOfConn(int conn, int roomId) {
    auto it = m_rooms.find(roomId);
    if (it == m_rooms.end()) return nullptr;
    const int me = m_world.session(conn).playerId;
    const int seat = it->second->seatOf(me);
    return seat && it->second->seats[(size_t)seat - 1].conn == conn ? it->second.get() : nullptr;
}

// The handlers and timers capture this object, so it must outlive them.
void LocalRooms::install() {
    LocalGameServer* s = &m_server;
    s->serve(P::MAIN_ROOM, P::ROOM_QuickMatch, [this, s](const Request& r) {
        const int me = m_world.session(r.conn).playerId;
        if (!me || LocalGameServer::record<TMessage::ROOM_QuickMatch>(r).playerId != me)
            return s->refuse(r.conn, r.mainId, r.subId, kNoRole);
        if (roomOf(me)) return s->refuse(r.conn, r.mainId, r.subId, kInRoom);
        leave(r.conn, me, false);  // a room whose programme is over, not left from its settlement
        s->sendRecord(r.conn, TMessage::ROOM_QuickMatchOk{.isPass = true, .tips = "", .itemId = 0});
        // A repeated request does not queue the player twice, but still gets the current count.
        if (std::none_of(m_queue.begin(), m_queue.end(), [&](const Queued& q) { return q.playerId == me; }))
            m_queue.push_back({r.conn, me});
        // Everyone waiting is told how many players are still missing: with 4 seats and 1 in the
        // queue, 3.
        for (const Queued& q : m_queue)
            s->sendRecord(q.conn,
                          TMessage::ROOM_UpdateMatchInfo{.playerNum = std::max(0, m_seats - (int)m_queue.size())});
        // A full queue does not wait for the timer. It is cancelled first, as it would otherwise
        // fire later and cut short the wait of the next players.
        if ((int)m_queue.size() >= m_seats) {
            if (m_queueTimer) s->cancel(m_queueTimer);
            formGroup();
        } else if (!m_queueTimer) {
            // Started only when none is running, so later arrivals do not prolong the wait of the
            // first.
            m_queueTimer = s->after(kQueueWaitMs, [this] { formGroup(); });
        }
    });
    s->serve(P::MAIN_ROOM, P::ROOM_CancelMatch, [this, s](const Request& r) {
        const int me = m_world.session(r.conn).playerId;
        // The timer may go on running; formGroup() does nothing when it finds the queue empty.
        m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [&](const Queued& q) { return q.playerId == me; }),
                      m_queue.end());
        s->sendRecord(r.conn, TMessage::ROOM_CancelMatchOk{});
    });
    s->serve(P::MAIN_ROOM, P::ROOM_AgreeEnterRoom, [this, s](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::ROOM_AgreeEnterRoom>(r);
        auto it = m_groups.find(q.temporaryGroupId);
        const int me = m_world.session(r.conn).playerId;
        if (it == m_groups.end() || me != q.playerId) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        Group& g = it->second;
        // Both the id and the connection must match the ones that were queued.
        auto member = std::find_if(g.members.begin(), g.members.end(),
                                   [&](const Queued& q) { return q.playerId == me && q.conn == r.conn; });
        if (member == g.members.end()) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        // A refusal shrinks the group instead of dissolving it, and openRoom() gives the free seat
        // to a robot. An agreement sent twice is counted once.
        if (!q.isAgree)
            g.members.erase(member);
        else if (std::find(g.agreed.begin(), g.agreed.end(), me) == g.agreed.end())
            g.agreed.push_back(me);
        const TMessage::ROOM_AgreeEnterRoomOk counts{.allCount = (int)g.members.size(),
                                                     .agreeCount = (int)g.agreed.size()};
        // Sent after the change, so a member who has just declined is no longer among the
        // receivers.
        for (const Queued& m : g.members) s->sendRecord(m.conn, counts);
        if (g.members.empty()) {
            m_groups.erase(it);
        } else if (g.agreed.size() == g.members.size()) {
            // Copied because the erase destroys the group that g refers to.
            const std::vector<Queued> members = g.members;
            m_groups.erase(it);
            openRoom(members);
        }
    });
    s->serve(P::MAIN_ROOM, P::ROOM_GameReady, [this, s](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::ROOM_GameReady>(r);
        Room* room = roomOfConn(r.conn, q.roomId);
        if (!room || q.playerId != m_world.session(r.conn).playerId)
            return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        // Readiness can be taken back as well. roomOfConn has already shown that the player sits
        // here, so seatOf cannot return 0.
        room->seats[(size_t)room->seatOf(q.playerId) - 1].ready = q.readyStatus;
        // The seats go out before maybeStart(), so clients see the last player ready before they
        // hear of the start.
        sendRoom(*room);
        maybeStart(*room);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_ReturnRoom, [this, s](const Request& r) {
        Room* room = roomOfConn(r.conn, LocalGameServer::record<TMessage::ROOM_ReturnRoom>(r).roomId);
        if (!room) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        // decide() clears the humans' readiness after a bout; returning to the room sets it again.
        room->seats[(size_t)room->seatOf(m_world.session(r.conn).playerId) - 1].ready = true;
        sendRoom(*room);
        maybeStart(*room);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_SelectPlayer, [this, s](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::ROOM_SelectPlayer>(r);
        Room* room = roomOfConn(r.conn, q.roomId);
        if (!room) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        // The choice belongs to the owner, and to the phase between the start and the pairing, so
        // a second pick during a bout is refused.
        if (room->owner != m_world.session(r.conn).playerId || room->phase != Room::Phase::Selecting)
            return s->refuse(r.conn, r.mainId, r.subId, kNotNow);
        // The client counts from 0, seats from 1: index 2 is seat 3. Index 0 is the owner's own
        // seat, which the lower bound of 2 rules out.
        const int seat = q.selectedPlayerIndex + 1;
        // The range is tested before the seat is read. Emptied and beaten seats cannot be picked.
        if (seat < 2 || seat > (int)room->seats.size() || !room->seats[(size_t)seat - 1].playerId ||
            !room->seats[(size_t)seat - 1].shown)
            return s->refuse(r.conn, r.mainId, r.subId, kBadSeat);
        pair(*room, seat);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_StartGame, [this, s](const Request& r) {
        Room* room = roomOfConn(r.conn, LocalGameServer::record<TMessage::ROOM_StartGame>(r).roomId);
        if (!room) return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        // Forces nothing: unless the room is waiting and its remaining players are ready, the
        // request has no effect.
        maybeStart(*room);
    });
    s->serve(P::MAIN_ROOM, P::ROOM_QuitRoom, [this, s](const Request& r) {
        if (!roomOfConn(r.conn, LocalGameServer::record<TMessage::ROOM_QuitRoom>(r).roomId))
            return s->refuse(r.conn, r.mainId, r.subId, kNotInRoom);
        leave(r.conn, m_world.session(r.conn).playerId, true);
    });
}

void LocalRooms::formGroup() {
    // The timer has either fired or been cancelled by the caller, so its id is stale. With 0 here
    // the next player to queue can start a new one.
    m_queueTimer = 0;
    if (m_queue.empty()) return;
    Group g;
    while (!m_queue.empty() && (int)g.members.size() < m_seats) {
        // Players whose connection has closed leave the queue here without taking a place in the
        // group.
        if (m_server.isOpen(m_queue.front().conn)) g.members.push_back(m_queue.front());
        m_queue.pop_front();
    }
    const int id = m_nextGroup++;
    for (const Queued& q : g.members) m_server.sendRecord(q.conn, TMessage::ROOM_MatchFinish{.temporaryGroupId = id});
    if (!g.members.empty()) m_groups[id] = std::move(g);
    // Those beyond one group's size get a fresh wait, as no request of theirs would start it.
    if (!m_queue.empty()) m_queueTimer = m_server.after(kQueueWaitMs, [this] { formGroup(); });
}

// Seats the humans in queue order, then fills up with robots. A player without a role is passed
// over, and if nobody is left no room is made.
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
    // The first human seated owns the room and has seat 1, on which the check in ROOM_SelectPlayer
    // relies.
    room->owner = room->seats.front().playerId;
    // n is the index of the seat being filled. After one human the first robot has n = 1: level 4,
    // sex 1, head icon 22.
    for (int n = (int)room->seats.size(); n < m_seats; ++n) {
        Seat robot;
        robot.playerId = m_nextRobot++;
        robot.name = robotName(robot.playerId);
        robot.level = 3 + n;
        robot.sex = n % 2;
        robot.headIcon = 21 + n;
        // Robots send no requests, so they must be ready from the start or maybeStart() would wait
        // for ever.
        robot.ready = true;
        room->seats.push_back(robot);
    }
    // The reference stays good after the move below: the map takes over the pointer, while the
    // Room itself stays where it is.
    Room& r = *room;
    m_rooms[r.id] = std::move(room);
    sendRoom(r, true);
}

// Sends the whole room, not a change. Emptied seats get a row too, so that a row's position still
// tells the seat. entering is true only for the first send, from openRoom().
void LocalRooms::sendRoom(const Room& r, bool entering) {
    TMessage::ROOM_EnterRoomOk m;
    m.roomId = r.id, m.battleMode = 2, m.playerNumMode = (int)r.seats.size(), m.useSeatCount = (int)r.seats.size();
    m.answerSeconds = 10, m.wnersId = r.owner;
    for (const Seat& s : r.seats) {
        // Null for robots, which then get 500 as their money and no VIP marks.
        const LocalRole* role = s.conn >= 0 ? m_world.role(s.playerId) : nullptr;
        m.seatUsed.push(true), m.playerId.push(s.playerId), m.playerName.push(s.name);
        m.playerLevel.push(s.level), m.playerSex.push(s.sex), m.playerHeadIcon.push(s.headIcon);
        m.playerTitle.push(s.title), m.playerIsVip.push(role && role->playerIsVip);
        m.playerVipLevel.push(role ? role->playerVipLevel : 0);
        m.playerIsAuthenticate.push(role && role->playerAuthenticate);
        m.playerMoney.push(role ? role->playerGold : 500), m.playerIsReady.push(s.ready);
        m.playerIsShow.push(s.shown);
    }
    // Back from a seat number to the client's index: seat 3 is sent as 2, and 0 also stands for no
    // opponent.
    m.selectedPlayerIdnex = r.fighters[1] ? r.fighters[1] - 1 : 0, m.selectedPlayerDrop = 0;
    m.inBattleState = r.phase == Room::Phase::Fighting, m.isReturnRoom = false, m.isEnterRoom = entering;
    m.changeSujectName = "百科", m.isChangeRoom = false;
    toHumans(r, m);
}

// May be called after any change to the seats, since it acts only in a waiting room with at least
// two undefeated players.
void LocalRooms::maybeStart(Room& r) {
    if (r.phase != Room::Phase::Waiting || r.undefeated() < 2) return;
    // Beaten and emptied seats are not waited for.
    for (const Seat& s : r.seats)
        if (s.playerId && s.shown && !s.ready) return;
    r.phase = Room::Phase::Selecting;
    toHumans(r, TMessage::ROOM_StartGameOk{});
}

// The caller must have checked the seat and the phase; nothing is tested again here.
void LocalRooms::pair(Room& r, int seat) {
    r.phase = Room::Phase::Fighting;
    r.battleId = m_nextBattle++;
    // The owner goes first, and decide() builds on that when it lets the second fighter lose.
    r.fighters[0] = r.seatOf(r.owner);
    r.fighters[1] = seat;
    TMessage::ROOM_MakePairOk m;
    m.roomId = r.id, m.battleId = r.battleId, m.battleMode = 2, m.gameMode = 1, m.gameTime = 120, m.gameData = 1;
    m.gamePassCondition = "";
    for (int f : r.fighters) {
        const Seat& s = r.seats[(size_t)f - 1];
        m.playerId.push(s.playerId), m.playerName.push(s.name), m.playerLevel.push(s.level);
        m.playerSex.push(s.sex), m.playerIsVip.push(false), m.playerVipLevel.push(0);
        m.playerHeadIcon.push(s.headIcon), m.playerAnswerTime.push(10), m.playerIsAI.push(s.conn < 0);
        m.playerRage.push(0);
    }
    // A fixed question for the announcement. The bout's result does not depend on how it is
    // answered.
    m.questionId = 1, m.question = "离地球最近的恒星是？", m.answer = {"太阳", "月亮", "火星", "金星"};
    m.rightPercentage = 80, m.correctAnswerIndex = 0, m.curAnswerPlayer = r.owner, m.npcSelectedIndex = 0;
    m.npcUseToolId = 0, m.npcUseSkillId = {}, m.round = 1, m.gold = 0, m.curTimer = 0, m.isBeginLoad = false;
    m.tips = "擂台赛：输的一方离开舞台";
    toHumans(r, m);
    // The timer takes the id and not a reference, because the room may have been erased by the
    // time it fires.
    const int id = r.id;
    r.timer = m_server.after(kBoutMs, [this, id] { decide(id); });
}

// Passes a loading report on to the humans of the room, onlookers included. The result says
// whether the battle is one of these rooms', in the form that LocalMatches::ForeignLoading
// expects. The bout's timer does not wait for these reports.
bool LocalRooms::loading(int conn, int battleId, bool finished) {
    for (auto& [id, r] : m_rooms) {
        // A finished bout keeps its battle id, so without the phase test a late report would still
        // be answered.
        if (r->battleId != battleId || r->phase != Room::Phase::Fighting) continue;
        const int me = m_world.session(conn).playerId;
        if (finished)
            toHumans(*r, TMessage::BATTLE_FinishLoadingOk{.playerId = me});
        else
            toHumans(*r, TMessage::BATTLE_StartLoadingOk{.playerId = me});
        return true;
    }
    return false;
}

void LocalRooms::decide(int roomId) {
    auto it = m_rooms.find(roomId);
    if (it == m_rooms.end()) return;
    Room& r = *it->second;
    // Cleared so that nobody later cancels a timer that has already fired.
    r.timer = 0;
    if (r.phase != Room::Phase::Fighting) return;
    // A robot loses to a human; between two humans the owner wins; a seat left empty loses.
    const int a = r.fighters[0], b = r.fighters[1];
    const Seat& sa = r.seats[(size_t)a - 1];
    const Seat& sb = r.seats[(size_t)b - 1];
    // The tests run in order: an emptied seat loses first, then a robot facing a human, and
    // otherwise the second fighter. Owner against robot and owner against human both end at b, so
    // the owner wins.
    const int loserSeat = !sa.playerId ? a : !sb.playerId ? b : (sa.conn < 0 && sb.conn >= 0) ? a : b;
    const int winnerSeat = loserSeat == a ? b : a;
    // Winners without a role record gain nothing. For the others this count feeds the war gods
    // ranking.
    if (LocalRole* winner = m_world.role(r.seats[(size_t)winnerSeat - 1].playerId)) ++winner->godCount;
    Seat& loser = r.seats[(size_t)loserSeat - 1];
    const int loserId = loser.playerId;
    // Set before undefeated() is asked below, so the loser is no longer counted. With 4 seats the
    // programme lasts at most three bouts.
    loser.shown = false;
    // Humans have to report ready again before the next bout, while robots are ready at once.
    for (Seat& s : r.seats) s.ready = s.conn < 0;
    const bool allOver = r.undefeated() <= 1;

    TMessage::BATTLE_GameOver over;
    over.battleId = r.battleId, over.winPlayerId = r.seats[(size_t)winnerSeat - 1].playerId;
    over.lostPlayerId = loserId;
    TMessage::BATTLE_GameOverStat stat;
    // Both records are filled column by column, owner first, as in the pairing record.
    for (int f : {a, b}) {
        const Seat& s = r.seats[(size_t)f - 1];
        const bool won = f == winnerSeat;
        over.playerId.push(f == loserSeat ? loserId : s.playerId), over.playerName.push(s.name);
        over.playerLevel.push(s.level), over.playerSex.push(s.sex), over.playerHeadIcon.push(s.headIcon);
        over.playerTitle.push(s.title), over.answerCount.push(won ? 3 : 1), over.goldBonus.push(won ? 60 : -30);
        over.expBonus.push(won ? 40 : 10), over.tokenBonus.push(0), over.curExp.push(0), over.upgradeExp.push(100);
        over.nextUpgradeExp.push(150), over.shareContent.push("我在节目模式中登台答题！");
        stat.winCount.push(won);
        // A fighter needs an entry in these columns too, so that they stay as long as the others.
        for (XoVectorInt* zero :
             {&stat.goldVipBonus, &stat.goldPropBonus, &stat.goldEnemiesBonus, &stat.goldActivityBonus,
              &stat.expVipBonus, &stat.expPropBonus, &stat.expEnemiesBonus, &stat.expActivityBonus})
            zero->push(0);
    }
    over.overType = allOver ? 3 : 0, over.overTypeTip = allOver ? "擂台赛结束" : "";
    over.isAllOver = allOver, over.isDisband = false, over.disbandReason = "";
    // Copied after the loop, when the columns are complete, so that both records show the same
    // figures.
    stat.playerId = over.playerId, stat.playerName = over.playerName, stat.answerCount = over.answerCount;
    stat.goldBasicBonus = over.goldBonus, stat.goldBonus = over.goldBonus;
    stat.expBasicBonus = over.expBonus, stat.expBonus = over.expBonus;
    // The phase is set before the results go out. Back in Waiting, the next ready reports can
    // start another choice.
    r.phase = allOver ? Room::Phase::Over : Room::Phase::Waiting;
    r.fighters[0] = r.fighters[1] = 0;
    toHumans(r, over);
    toHumans(r, stat);
    // A room whose programme is over stays until its players have left it from the settlement.
}

// Takes a player out of the room in which this connection holds the seat, and does nothing if
// there is none. What follows depends on who left: the owner's leaving ends the room, a fighter's
// ends the bout, and otherwise the rest are told.
void LocalRooms::leave(int conn, int playerId, bool quitting) {
    for (auto it = m_rooms.begin(); it != m_rooms.end(); ++it) {
        Room& r = *it->second;
        const int seat = r.seatOf(playerId);
        if (!seat || r.seats[(size_t)seat - 1].conn != conn) continue;
        Seat& s = r.seats[(size_t)seat - 1];
        // The reply comes before the seat is cleared, because it reads the name from it. Leaving
        // through a closed connection or a new queue request sends none.
        if (quitting) {
            m_server.sendRecord(
                conn, TMessage::ROOM_QuitRoomOk{
                          .playerId = playerId, .playerName = s.name, .isKick = false, .isChangeRoom = false});
        }
        // Emptied in place, so other seat numbers, including the fighters', still hold. The leaver
        // also gets none of the room messages sent below.
        s = Seat();
        s.shown = false;
        // The other players may still be reading the settlement, so the room goes when its last
        // human has left, without a message.
        if (r.phase == Room::Phase::Over) {
            if (!r.humans()) m_rooms.erase(it);
            return;
        }
        if (playerId == r.owner) {
            toHumans(r, TMessage::ROOM_DisbandRoom{.roomId = r.id, .playerId = playerId, .reason = kDisbandReason});
            // A bout may be running, and its timer has no more work once the room is gone.
            if (r.timer) m_server.cancel(r.timer);
            // r, s and the iterator are invalid from here on, hence the return straight after.
            m_rooms.erase(it);
            return;
        }
        if (!r.humans()) {
            if (r.timer) m_server.cancel(r.timer);
            m_rooms.erase(it);
            return;
        }
        if (r.phase == Room::Phase::Fighting && (seat == r.fighters[0] || seat == r.fighters[1])) {
            // Cancelled because decide() is called directly; left running, the timer could fire
            // during a later bout and end it early.
            if (r.timer) m_server.cancel(r.timer);
            decide(r.id);  // the empty seat loses at once
            return;
        }
        sendRoom(r);
        // The one who left may have been the last who was not ready.
        maybeStart(r);
        return;
    }
}

// Clears the connection out of the three places where it can be held: queue, groups and room.
void LocalRooms::connectionClosed(int conn) {
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [&](const Queued& q) { return q.conn == conn; }),
                  m_queue.end());
    for (auto& [id, g] : m_groups)
        g.members.erase(
            std::remove_if(g.members.begin(), g.members.end(), [&](const Queued& q) { return q.conn == conn; }),
            g.members.end());
    // The player is looked up through the session, so this has to run while the session still
    // knows its player id. An id of 0 matches no seat.
    leave(conn, m_world.session(conn).playerId, false);
}
