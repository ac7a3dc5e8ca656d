/*
 * Serves the stage ladder and the rankings to logged-in roles. install() registers the request
 * handlers, which share two in-memory maps: one holds a role's place on the ladder, the other ties
 * a running stage match to its player and stage. A start request checks the stage against the
 * ladder, answers, and then hands a human seat and a robot seat to LocalMatches. When that match
 * ends, the finish callback looks the battle up, and a win by the player moves the ladder on or
 * marks an old record as cleared. Skipping and unlocking pay from the role's purse and change the
 * same ladder entry.
 */
#include "tools/local-server/LocalPoint.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalMatch.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalPoint {

// The table is built once, on the first call, and stays put for the run, so pointers into it (see
// stageOf) remain valid. Ids run 1 to 6 in table order, which makes a stage's index its id minus
// one. The last four numbers of a row are cost type, cost, seconds and target: stage 3 costs 10
// diamonds and asks for 5 right answers in 100 seconds.
const std::vector<Stage>& stages() {
    static const std::vector<Stage> kStages = {
        {1, 41, "小书童", "先来热热身吧！", "", "120秒内答对3题", 0, 0, 120, 3},
        {2, 42, "老先生", "学海无涯苦作舟。", "", "120秒内答对4题", 0, 0, 120, 4},
        {3, 43, "女学士", "这一关可不容易哦。", "", "100秒内答对5题", 1, 10, 100, 5},
        {4, 44, "状元郎", "敢与我比一比吗？", "", "90秒内答对5题", 0, 0, 90, 5},
        {5, 45, "大学者", "你终于来了！", "boss_5.mp3", "90秒内答对6题", 2, 500, 90, 6},
        {6, 46, "答题王", "最后一关，放马过来！", "", "60秒内答对6题", 0, 0, 60, 6},
    };
    return kStages;
}

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

// A role's place on the ladder for the length of the run.
struct Progress {
    // 3 - 1 = 2, the index of stage 3. The two default records below stand for the stages before
    // it, so the start stage and those records have to change together.
    size_t current = kStartStage - 1;  // index into stages(); stages().size(): none left
    std::set<int> unlocked;            // stages paid for
    // In the order the stages were passed. false marks a stage that was skipped, and a later win
    // turns it to true.
    std::vector<std::pair<int, bool>> records = {{1, true}, {2, true}};  // stage id, cleared
};

// Null for an id that is not on the ladder, so a client's id can be passed in unchecked.
const Stage* stageOf(int id) {
    for (const Stage& s : stages())
        if (s.pointsId == id) return &s;
    return nullptr;
}

std::string costText(const Stage& s) {
    if (s.costType == 0) return "";
    return "解锁需要" + std::to_string(s.costCount) + (s.costType == 1 ? "钻石" : "金币");
}

// With no stage left the reply is a record of default values. Otherwise the cost fields are filled
// only while the stage is still locked: stage 3 reports type 1 and cost 10 before it is bought,
// then 0 and 0.
TMessage::POINTS_StartLoadingOk currentStage(const Progress& p) {
    if (p.current >= stages().size()) return {};
    const Stage& s = stages()[p.current];
    const bool locked = s.costType != 0 && !p.unlocked.count(s.pointsId);
    // The search starts at the current stage, so a boss stage finds itself. From stage 3 it finds
    // stage 5, the one with a voice; from stage 6 it reaches the end and the tip stays empty.
    const auto boss = std::find_if(stages().begin() + (long)p.current, stages().end(),
                                   [](const Stage& x) { return !x.npcVoice.empty(); });
    return {.pointsId = s.pointsId,
            .number = s.pointsId,
            .npcHeadIcon = s.npcHeadIcon,
            .npcName = s.npcName,
            .npcLevel = s.pointsId,
            .npcRemark = s.npcRemark,
            .npcVoice = s.npcVoice,
            .passCondition = s.passCondition,
            .buyCondition = costText(s),
            .costType = locked ? s.costType : 0,
            .costCount = locked ? s.costCount : 0,
            .skipTip = "花费" + std::to_string(kSkipGold) + "金币跳过本关？",
            .buyTip = "花费" + std::to_string(s.costCount) + (s.costType == 1 ? "钻石" : "金币") + "解锁本关？",
            .isBoss = !s.npcVoice.empty(),
            .bossTip = boss == stages().end() ? "" : "第" + std::to_string(boss->pointsId) + "关是首领关"};
}

// Pages count from 1 and the caller must have checked the range, since page 0 would start at index
// -5. The page count rounds up: 6 records give (6 + 4) / 5 = 2 pages, and an empty list would
// still give one.
TMessage::POINTS_GetPassPointsListOk recordsPage(const Progress& p, int page) {
    const int pages = std::max(1, ((int)p.records.size() + kRecordsPerPage - 1) / kRecordsPerPage);
    TMessage::POINTS_GetPassPointsListOk m;
    m.pageIndex = page, m.fullListSize = pages;
    // Page 2 covers indexes 5 to 9 and stops early at the end of the records.
    for (int i = (page - 1) * kRecordsPerPage; i < page * kRecordsPerPage && i < (int)p.records.size(); ++i) {
        const Stage* s = stageOf(p.records[(size_t)i].first);
        if (!s) continue;
        // The reply is a set of parallel columns, so a stage has to push one value into each of
        // them or the later rows shift against each other.
        m.pointsId.push(s->pointsId), m.nubmer.push(s->pointsId), m.npcHeadIcon.push(s->npcHeadIcon);
        m.npcSex.push(s->pointsId % 2), m.npcLevel.push(s->pointsId), m.npcName.push(s->npcName);
        m.npcRemark.push(s->npcRemark), m.npcVoive.push(s->npcVoice), m.passCondition.push(s->passCondition);
        m.isPass.push(p.records[(size_t)i].second), m.isBoss.push(!s->npcVoice.empty()), m.bossTip.push("");
    }
    return m;
}

// The skip and the buy answer alike.
template <class R>
R result(bool ok, const std::string& message, int failType = 0) {
    // Works for both reply types because they name these fields alike. failType stays 0 unless the
    // purse is too small; then it carries the currency in the numbering of Stage::costType, 1 for
    // diamonds and 2 for gold.
    return R{.isSuccess = ok, .message = message, .itemId = 0, .failType = failType};
}

// The sample players of the full ranking, with the amount of stages each has cleared.
struct Ranked {
    int playerId;
    std::string name;
    int amount;
    int headIcon;
    int sex;
};
// Listed from the highest amount down. The friends' ranking numbers its rows in this order without
// sorting, so a new player belongs at the right place in the list.
const std::vector<Ranked>& samplePlayers() {
    static const std::vector<Ranked> kPlayers = {
        {30001, "答题达人", 6, 3, 0}, {30002, "知识女王", 5, 4, 1}, {30003, "博学书生", 4, 5, 0},
        {30004, "小百科", 3, 6, 1},   {30005, "问不倒", 1, 7, 0},
    };
    return kPlayers;
}
}  // namespace

// The handlers keep plain pointers to the three objects, which must therefore outlive the
// registered handlers.
void install(LocalGameServer& server, LocalWorld& world, LocalMatches& matches) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    LocalMatches* m = &matches;
    // Owned jointly by the handlers that capture it. A role has no entry until operator[] first
    // asks for it, which creates one at the start stage.
    auto progress = std::make_shared<std::map<int, Progress>>();
    // Stage matches under way: battle id -> (player id, stage id).
    auto playing = std::make_shared<std::map<int, std::pair<int, int>>>();
    // A stage match won clears its stage: the current one moves on, a record is marked cleared.
    m->onFinished([progress, playing](int battleId, int winnerId) {
        auto it = playing->find(battleId);
        // Matches that were not started from the ladder, such as duels, are not in the map and are
        // ignored.
        if (it == playing->end()) return;
        const int playerId = it->second.first, stageId = it->second.second;
        // Erased before the winner is checked, so a lost match leaves no entry behind either.
        playing->erase(it);
        if (winnerId != playerId) return;
        Progress& p = (*progress)[playerId];
        auto rec = std::find_if(p.records.begin(), p.records.end(), [&](auto& x) { return x.first == stageId; });
        // The records are looked at first. If stage 3 was skipped while its match was running, it
        // already has a record, so the win marks that record and does not move the ladder a second
        // time.
        if (rec != p.records.end()) {
            rec->second = true;
        } else if (p.current < stages().size() && stages()[p.current].pointsId == stageId) {
            p.records.emplace_back(stageId, true);
            ++p.current;
        }
    });

    // The role of the connection when the request names it; else refused.
    auto roleFor = [s, wd](const Request& r, int playerId) -> LocalRole* {
        // Goes by the connection's own session and uses the id in the request only for comparison.
        // A mismatch is answered here, so callers just return on null.
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return nullptr;
        }
        return role;
    };

    // playerId
    s->serve(P::MAIN_POINTS, P::POINTS_GetCurrentPoints, [s, roleFor, progress](const Request& r) {
        if (LocalRole* role = roleFor(r, LocalGameServer::record<TMessage::POINTS_GetCurrentPoints>(r).playerId))
            s->sendRecord(r.conn, currentStage((*progress)[role->playerId]));
    });
    // playerId, pageIndex
    s->serve(P::MAIN_POINTS, P::POINTS_GetPassPointsList, [s, roleFor, progress](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::POINTS_GetPassPointsList>(r);
        LocalRole* role = roleFor(r, q.playerId);
        if (!role) return;
        const Progress& p = (*progress)[role->playerId];
        const int pages = std::max(1, ((int)p.records.size() + kRecordsPerPage - 1) / kRecordsPerPage);
        const int page = q.pageIndex;
        // recordsPage relies on this check for its start index.
        if (page < 1 || page > pages) return s->refuse(r.conn, r.mainId, r.subId, "没有这一页");
        s->sendRecord(r.conn, recordsPage(p, page));
    });
    // playerId, pointsId: only the current stage, for gold
    s->serve(P::MAIN_POINTS, P::POINTS_SkipPoints, [s, roleFor, progress](const Request& r) {
        using R = TMessage::POINTS_SkipPointsOk;
        const auto q = LocalGameServer::record<TMessage::POINTS_SkipPoints>(r);
        LocalRole* role = roleFor(r, q.playerId);
        if (!role) return;
        Progress& p = (*progress)[role->playerId];
        // The bounds test has to come first: after stage 6 current equals the size and must not be
        // used as an index.
        const bool current = p.current < stages().size() && stages()[p.current].pointsId == q.pointsId;
        if (!current) return s->sendRecord(r.conn, result<R>(false, "只能跳过当前关卡"));
        // 2 stands for gold here, as in costType.
        if (role->playerGold < kSkipGold) return s->sendRecord(r.conn, result<R>(false, "金币不足", 2));
        role->playerGold -= kSkipGold;
        // The skipped stage is recorded before current moves, because the id is read through
        // current. Skipping stage 3 takes 200 gold, adds {3, false} and makes stage 4 current. No
        // unlock is needed for a skip.
        p.records.emplace_back(stages()[p.current].pointsId, false);
        ++p.current;
        s->sendRecord(r.conn, result<R>(true, "已跳过"));
    });
    // playerId, pointsId: the current stage when it costs something
    s->serve(P::MAIN_POINTS, P::POINTS_BuyPoints, [s, roleFor, progress](const Request& r) {
        using R = TMessage::POINTS_BuyPointsOk;
        const auto q = LocalGameServer::record<TMessage::POINTS_BuyPoints>(r);
        LocalRole* role = roleFor(r, q.playerId);
        if (!role) return;
        Progress& p = (*progress)[role->playerId];
        // Null once the ladder is finished, which the next test turns into a plain failure reply.
        const Stage* st = p.current < stages().size() ? &stages()[p.current] : nullptr;
        if (!st || st->pointsId != q.pointsId || st->costType == 0 || p.unlocked.count(st->pointsId))
            return s->sendRecord(r.conn, result<R>(false, "这一关不需要解锁"));
        // A reference, so the subtraction below lands in the role's own record. Type 1 is paid
        // from playerTickets, type 2 from playerGold.
        int& purse = st->costType == 1 ? role->playerTickets : role->playerGold;
        if (purse < st->costCount)
            return s->sendRecord(r.conn, result<R>(false, st->costType == 1 ? "钻石不足" : "金币不足", st->costType));
        purse -= st->costCount;
        // Kept for the run, so further attempts at this stage cost nothing more.
        p.unlocked.insert(st->pointsId);
        s->sendRecord(r.conn, result<R>(true, "已解锁"));
    });
    // playerId, pointsId: the current stage once free or unlocked, or a stage of the records
    s->serve(P::MAIN_POINTS, P::POINTS_StartPoints, [s, m, roleFor, progress, playing](const Request& r) {
        const auto q = LocalGameServer::record<TMessage::POINTS_StartPoints>(r);
        LocalRole* role = roleFor(r, q.playerId);
        if (!role) return;
        Progress& p = (*progress)[role->playerId];
        const int id = q.pointsId;
        const Stage* st = stageOf(id);
        const bool isCurrent = st && p.current < stages().size() && stages()[p.current].pointsId == id;
        // Skipped stages have records too, so they can be played later even though they are no
        // longer current.
        const bool isRecord = std::any_of(p.records.begin(), p.records.end(), [&](auto& x) { return x.first == id; });
        std::string why;
        // The lock matters for the current stage only: stage 3, once skipped, is open as a record
        // without being bought.
        if (!st || (!isCurrent && !isRecord))
            why = "这一关还不能挑战";
        else if (isCurrent && st->costType != 0 && !p.unlocked.count(id))
            why = "请先解锁这一关";
        auto me = m->humanSeat(r.conn);
        // One match per player at a time. Asked before the positive reply goes out, as startBattle
        // would otherwise refuse only after the client had been told to go ahead.
        if (why.empty() && me && m->battleOf(me->playerId)) why = "正在对战中";
        if (!why.empty() || !me)
            return s->sendRecord(r.conn, TMessage::POINTS_StartPointsOk{.isPass = false, .message = why});
        // Sent before startBattle, which sends the pairing result, so the client hears of the
        // start first.
        s->sendRecord(r.conn, TMessage::POINTS_StartPointsOk{.isPass = true, .message = ""});
        LocalMatches::Seat npc;
        // Stage 3 becomes player 800003, which stays below the ids from 900001 up that the duel
        // robots use.
        npc.playerId = 800000 + id;
        npc.robot = true;
        npc.name = st->npcName;
        npc.level = id;
        npc.sex = id % 2;
        npc.headIcon = st->npcHeadIcon;
        LocalMatches::StageRules rules;
        rules.gameMode = 2;  // single mode
        rules.gameTime = st->seconds;
        rules.target = st->target;
        rules.passCondition = st->passCondition;
        // A battle id of 0 means that no match was started, and nothing is noted. The entry is
        // what lets the finish callback credit the right player and stage.
        if (const int battle = m->startBattle(3, *me, npc, rules)) (*playing)[battle] = {me->playerId, id};
    });
    // playerId
    s->serve(P::MAIN_FRIEND, P::FRIEND_GetTopPass, [s, roleFor](const Request& r) {
        if (!roleFor(r, LocalGameServer::record<TMessage::FRIEND_GetTopPass>(r).playerId)) return;
        TMessage::FRIEND_GetTopPassOk m;
        int n = 1;
        for (const Ranked& x : samplePlayers()) {
            // Odd ids count as friends: 30001, 30003 and 30005 remain and take ranks 1 to 3.
            if (x.playerId % 2 == 0) continue;  // the sample friends
            m.ranking.push(n++), m.playerId.push(x.playerId), m.playerName.push(x.name), m.playerSex.push(x.sex);
            m.playerHeadIcon.push(x.headIcon), m.passCount.push(x.amount);
        }
        s->sendRecord(r.conn, m);
    });
    // timeType, rangkingType: the stages-cleared ranking; other kinds are empty here
    s->serve(P::MAIN_PLAYER, P::PLAYER_GetTopRecord, [s, wd, progress](const Request& r) {
        LocalRole* me = wd->role(wd->session(r.conn).playerId);
        if (!me) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const auto q = LocalGameServer::record<TMessage::PLAYER_GetTopRecord>(r);
        std::vector<Ranked> all;
        if (q.rangkingType == 6) {
            all = samplePlayers();
            const Progress& p = (*progress)[me->playerId];
            // Counts cleared stages only, so skipped ones do not raise the rank. A fresh role has
            // 2 and comes fifth, between the samples with 3 and 1.
            const int mine = (int)std::count_if(p.records.begin(), p.records.end(), [](auto& x) { return x.second; });
            all.push_back({me->playerId, me->playerName, mine, me->playerHeadIcon, me->playerSex});
            // The player was added last and the sort is stable, so on a tie the sample player
            // stays ahead.
            std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.amount > b.amount; });
        } else if (const int kind = q.rangkingType; kind >= 1 && kind <= 5) {
            // The rankings' kinds (1 charm, 2 level, 3 gold, 4 war gods, 5 players beaten) for
            // both periods (1 all time, 2 this week): the sample players and the player.
            const bool week = q.timeType == 2;
            // Turns a sample player's stage count into a figure for the asked ranking. A base of 6
            // gives 6 * 5000 = 30000 gold, or 7500 for the week, and level 6 * 3 + 2 = 20, which
            // is not divided for the week.
            auto value = [kind, week](int base) {
                static const int kScale[] = {0, 40, 3, 5000, 3, 25};
                const int v = kind == 2 ? base * 3 + 2 : base * kScale[kind];
                return week && kind != 2 ? v / 4 : v;
            };
            for (const Ranked& x : samplePlayers())
                all.push_back({x.playerId, x.name, value(x.amount), x.headIcon, x.sex});
            // Indexed by the ranking's kind, which starts at 1; the leading 0 only fills the
            // unused slot.
            const int mine[] = {0, me->charmCount, me->playerLevel, me->playerGold, me->godCount, me->winCount};
            all.push_back({me->playerId, me->playerName, mine[kind], me->playerHeadIcon, me->playerSex});
            std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.amount > b.amount; });
        }
        TMessage::PLAYER_GetTopRecordOk m;
        // These values stand when the list is empty, as for a kind outside 1 to 6. Otherwise the
        // loop overwrites rank and amount on reaching the player's own row.
        m.myRanking = "未上榜", m.myAmount = 0, m.myHeadIcon = me->playerHeadIcon, m.mySex = me->playerSex;
        for (size_t i = 0; i < all.size(); ++i) {
            m.playerId.push(all[i].playerId), m.name.push(all[i].name), m.amount.push(all[i].amount);
            m.ranking.push(std::to_string(i + 1)), m.headIcon.push(all[i].headIcon), m.nameTitle.push("");
            m.sex.push(all[i].sex), m.isVip.push(false), m.vipLevel.push(0);
            if (all[i].playerId == me->playerId)
                m.myRanking = "第" + std::to_string(i + 1) + "名", m.myAmount = all[i].amount;
        }
        s->sendRecord(r.conn, m);
    });
}

}  // namespace LocalPoint
