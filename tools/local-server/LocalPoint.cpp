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
    size_t current = kStartStage - 1;  // index into stages(); stages().size(): none left
    std::set<int> unlocked;            // stages paid for
    std::vector<std::pair<int, bool>> records = {{1, true}, {2, true}};  // stage id, cleared
};

const Stage* stageOf(int id) {
    for (const Stage& s : stages())
        if (s.pointsId == id) return &s;
    return nullptr;
}

std::string costText(const Stage& s) {
    if (s.costType == 0) return "";
    return "解锁需要" + std::to_string(s.costCount) + (s.costType == 1 ? "钻石" : "金币");
}

XoFieldWriter currentStage(const Progress& p) {
    XoFieldWriter w;
    if (p.current >= stages().size()) {
        w.writeInt(0).writeInt(0).writeInt(0).writeString("").writeInt(0).writeString("").writeString("");
        w.writeString("").writeString("").writeInt(0).writeInt(0).writeString("").writeString("");
        w.writeBoolean(false).writeString("");
        return w;
    }
    const Stage& s = stages()[p.current];
    const bool locked = s.costType != 0 && !p.unlocked.count(s.pointsId);
    w.writeInt(s.pointsId).writeInt(s.pointsId).writeInt(s.npcHeadIcon).writeString(s.npcName).writeInt(s.pointsId);
    w.writeString(s.npcRemark).writeString(s.npcVoice).writeString(s.passCondition).writeString(costText(s));
    w.writeInt(locked ? s.costType : 0).writeInt(locked ? s.costCount : 0);
    w.writeString("花费" + std::to_string(kSkipGold) + "金币跳过本关？");
    w.writeString("花费" + std::to_string(s.costCount) + (s.costType == 1 ? "钻石" : "金币") + "解锁本关？");
    w.writeBoolean(!s.npcVoice.empty());
    const auto boss = std::find_if(stages().begin() + (long)p.current, stages().end(),
                                   [](const Stage& x) { return !x.npcVoice.empty(); });
    w.writeString(boss == stages().end() ? "" : "第" + std::to_string(boss->pointsId) + "关是首领关");
    return w;
}

XoFieldWriter recordsPage(const Progress& p, int page) {
    const int pages = std::max(1, ((int)p.records.size() + kRecordsPerPage - 1) / kRecordsPerPage);
    XoVectorInt id, number, head, sex, level;
    XoVectorString name, remark, voice, cond, boss;
    XoVectorBool pass, isBoss;
    for (int i = (page - 1) * kRecordsPerPage; i < page * kRecordsPerPage && i < (int)p.records.size(); ++i) {
        const Stage* s = stageOf(p.records[(size_t)i].first);
        if (!s) continue;
        id.push(s->pointsId), number.push(s->pointsId), head.push(s->npcHeadIcon), sex.push(s->pointsId % 2);
        level.push(s->pointsId), name.push(s->npcName), remark.push(s->npcRemark), voice.push(s->npcVoice);
        cond.push(s->passCondition), pass.push(p.records[(size_t)i].second), isBoss.push(!s->npcVoice.empty());
        boss.push("");
    }
    XoFieldWriter w;
    w.writeInts(id).writeInts(number).writeInts(head).writeStrings(name).writeInts(sex).writeInts(level);
    w.writeStrings(remark).writeStrings(voice).writeStrings(cond).writeBooleans(pass).writeBooleans(isBoss);
    w.writeStrings(boss).writeInt(page).writeInt(pages);
    return w;
}

XoFieldWriter result(bool ok, const std::string& message, int failType = 0) {
    return XoFieldWriter().writeBoolean(ok).writeString(message).writeInt(0).writeInt(failType);
}

// The sample players of the full ranking, with the amount of stages each has cleared.
struct Ranked {
    int playerId;
    std::string name;
    int amount;
    int headIcon;
    int sex;
};
const std::vector<Ranked>& samplePlayers() {
    static const std::vector<Ranked> kPlayers = {
        {30001, "答题达人", 6, 3, 0}, {30002, "知识女王", 5, 4, 1}, {30003, "博学书生", 4, 5, 0},
        {30004, "小百科", 3, 6, 1},   {30005, "问不倒", 1, 7, 0},
    };
    return kPlayers;
}
}  // namespace

void install(LocalGameServer& server, LocalWorld& world, LocalMatches& matches) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    LocalMatches* m = &matches;
    auto progress = std::make_shared<std::map<int, Progress>>();
    // Stage matches under way: battle id -> (player id, stage id).
    auto playing = std::make_shared<std::map<int, std::pair<int, int>>>();
    // A stage match won clears its stage: the current one moves on, a record is marked cleared.
    m->onFinished([progress, playing](int battleId, int winnerId) {
        auto it = playing->find(battleId);
        if (it == playing->end()) return;
        const int playerId = it->second.first, stageId = it->second.second;
        playing->erase(it);
        if (winnerId != playerId) return;
        Progress& p = (*progress)[playerId];
        auto rec = std::find_if(p.records.begin(), p.records.end(), [&](auto& x) { return x.first == stageId; });
        if (rec != p.records.end()) {
            rec->second = true;
        } else if (p.current < stages().size() && stages()[p.current].pointsId == stageId) {
            p.records.emplace_back(stageId, true);
            ++p.current;
        }
    });

    // The role of the connection when the request names it; else refused.
    auto roleFor = [s, wd](const Request& r, int field) -> LocalRole* {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != r.fields.getInt(field)) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return nullptr;
        }
        return role;
    };

    // playerId
    s->serve(P::MAIN_POINTS, P::POINTS_GetCurrentPoints, [s, roleFor, progress](const Request& r) {
        if (LocalRole* role = roleFor(r, 0))
            s->send(r.conn, P::MAIN_POINTS, P::POINTS_StartLoadingOk, currentStage((*progress)[role->playerId]));
    });
    // playerId, pageIndex
    s->serve(P::MAIN_POINTS, P::POINTS_GetPassPointsList, [s, roleFor, progress](const Request& r) {
        LocalRole* role = roleFor(r, 0);
        if (!role) return;
        const Progress& p = (*progress)[role->playerId];
        const int pages = std::max(1, ((int)p.records.size() + kRecordsPerPage - 1) / kRecordsPerPage);
        const int page = r.fields.getInt(1);
        if (page < 1 || page > pages) return s->refuse(r.conn, r.mainId, r.subId, "没有这一页");
        s->send(r.conn, P::MAIN_POINTS, P::POINTS_GetPassPointsListOk, recordsPage(p, page));
    });
    // playerId, pointsId: only the current stage, for gold
    s->serve(P::MAIN_POINTS, P::POINTS_SkipPoints, [s, roleFor, progress](const Request& r) {
        LocalRole* role = roleFor(r, 0);
        if (!role) return;
        Progress& p = (*progress)[role->playerId];
        const bool current = p.current < stages().size() && stages()[p.current].pointsId == r.fields.getInt(1);
        if (!current) return s->send(r.conn, P::MAIN_POINTS, P::POINTS_SkipPointsOk, result(false, "只能跳过当前关卡"));
        if (role->playerGold < kSkipGold)
            return s->send(r.conn, P::MAIN_POINTS, P::POINTS_SkipPointsOk, result(false, "金币不足", 2));
        role->playerGold -= kSkipGold;
        p.records.emplace_back(stages()[p.current].pointsId, false);
        ++p.current;
        s->send(r.conn, P::MAIN_POINTS, P::POINTS_SkipPointsOk, result(true, "已跳过"));
    });
    // playerId, pointsId: the current stage when it costs something
    s->serve(P::MAIN_POINTS, P::POINTS_BuyPoints, [s, roleFor, progress](const Request& r) {
        LocalRole* role = roleFor(r, 0);
        if (!role) return;
        Progress& p = (*progress)[role->playerId];
        const Stage* st = p.current < stages().size() ? &stages()[p.current] : nullptr;
        if (!st || st->pointsId != r.fields.getInt(1) || st->costType == 0 || p.unlocked.count(st->pointsId))
            return s->send(r.conn, P::MAIN_POINTS, P::POINTS_BuyPointsOk, result(false, "这一关不需要解锁"));
        int& purse = st->costType == 1 ? role->playerTickets : role->playerGold;
        if (purse < st->costCount)
            return s->send(r.conn, P::MAIN_POINTS, P::POINTS_BuyPointsOk,
                           result(false, st->costType == 1 ? "钻石不足" : "金币不足", st->costType));
        purse -= st->costCount;
        p.unlocked.insert(st->pointsId);
        s->send(r.conn, P::MAIN_POINTS, P::POINTS_BuyPointsOk, result(true, "已解锁"));
    });
    // playerId, pointsId: the current stage once free or unlocked, or a stage of the records
    s->serve(P::MAIN_POINTS, P::POINTS_StartPoints, [s, m, roleFor, progress, playing](const Request& r) {
        LocalRole* role = roleFor(r, 0);
        if (!role) return;
        Progress& p = (*progress)[role->playerId];
        const int id = r.fields.getInt(1);
        const Stage* st = stageOf(id);
        const bool isCurrent = st && p.current < stages().size() && stages()[p.current].pointsId == id;
        const bool isRecord = std::any_of(p.records.begin(), p.records.end(), [&](auto& x) { return x.first == id; });
        std::string why;
        if (!st || (!isCurrent && !isRecord))
            why = "这一关还不能挑战";
        else if (isCurrent && st->costType != 0 && !p.unlocked.count(id))
            why = "请先解锁这一关";
        auto me = m->humanSeat(r.conn);
        if (why.empty() && me && m->battleOf(me->playerId)) why = "正在对战中";
        if (!why.empty() || !me)
            return s->send(r.conn, P::MAIN_POINTS, P::POINTS_StartPointsOk,
                           XoFieldWriter().writeBoolean(false).writeString(why));
        s->send(r.conn, P::MAIN_POINTS, P::POINTS_StartPointsOk, XoFieldWriter().writeBoolean(true).writeString(""));
        LocalMatches::Seat npc;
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
        if (const int battle = m->startBattle(3, *me, npc, rules)) (*playing)[battle] = {me->playerId, id};
    });
    // playerId
    s->serve(P::MAIN_FRIEND, P::FRIEND_GetTopPass, [s, roleFor](const Request& r) {
        if (!roleFor(r, 0)) return;
        XoVectorInt place, id, sex, head, count;
        XoVectorString name;
        int n = 1;
        for (const Ranked& x : samplePlayers()) {
            if (x.playerId % 2 == 0) continue;  // the sample friends
            place.push(n++), id.push(x.playerId), name.push(x.name), sex.push(x.sex), head.push(x.headIcon);
            count.push(x.amount);
        }
        XoFieldWriter w;
        w.writeInts(place).writeInts(id).writeStrings(name).writeInts(sex).writeInts(head).writeInts(count);
        s->send(r.conn, P::MAIN_FRIEND, P::FRIEND_GetTopPassOk, w);
    });
    // timeType, rangkingType: the stages-cleared ranking; other kinds are empty here
    s->serve(P::MAIN_PLAYER, P::PLAYER_GetTopRecord, [s, wd, progress](const Request& r) {
        LocalRole* me = wd->role(wd->session(r.conn).playerId);
        if (!me) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        std::vector<Ranked> all;
        if (r.fields.getInt(1) == 6) {
            all = samplePlayers();
            const Progress& p = (*progress)[me->playerId];
            const int mine = (int)std::count_if(p.records.begin(), p.records.end(), [](auto& x) { return x.second; });
            all.push_back({me->playerId, me->playerName, mine, me->playerHeadIcon, me->playerSex});
            std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.amount > b.amount; });
        } else if (const int kind = r.fields.getInt(1); kind >= 1 && kind <= 5) {
            // The rankings' kinds (1 charm, 2 level, 3 gold, 4 war gods, 5 players beaten) for
            // both periods (1 all time, 2 this week): the sample players and the player.
            const bool week = r.fields.getInt(0) == 2;
            auto value = [kind, week](int base) {
                static const int kScale[] = {0, 40, 3, 5000, 3, 25};
                const int v = kind == 2 ? base * 3 + 2 : base * kScale[kind];
                return week && kind != 2 ? v / 4 : v;
            };
            for (const Ranked& x : samplePlayers())
                all.push_back({x.playerId, x.name, value(x.amount), x.headIcon, x.sex});
            const int mine[] = {0, me->charmCount, me->playerLevel, me->playerGold, me->godCount, me->winCount};
            all.push_back({me->playerId, me->playerName, mine[kind], me->playerHeadIcon, me->playerSex});
            std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.amount > b.amount; });
        }
        XoVectorInt id, amount, head, sex, vipLevel;
        XoVectorString name, place, title;
        XoVectorBool vip;
        std::string myPlace = "未上榜";
        int myAmount = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            id.push(all[i].playerId), name.push(all[i].name), amount.push(all[i].amount);
            place.push(std::to_string(i + 1)), head.push(all[i].headIcon), title.push(""), sex.push(all[i].sex);
            vip.push(false), vipLevel.push(0);
            if (all[i].playerId == me->playerId)
                myPlace = "第" + std::to_string(i + 1) + "名", myAmount = all[i].amount;
        }
        XoFieldWriter w;
        w.writeInts(id).writeStrings(name).writeInts(amount).writeStrings(place).writeInts(head).writeStrings(title);
        w.writeInts(sex).writeString(myPlace).writeInt(myAmount).writeInt(me->playerHeadIcon).writeInt(me->playerSex);
        w.writeString("").writeBooleans(vip).writeInts(vipLevel);
        s->send(r.conn, P::MAIN_PLAYER, P::PLAYER_GetTopRecordOk, w);
    });
}

}  // namespace LocalPoint
