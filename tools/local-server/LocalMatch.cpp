/*
 * Runs quiz matches between two seats, held by two humans or by a human and a robot. The handlers
 * registered in install() find the sender's battle, check its phase and its turn, change it and
 * broadcast the outcome to the human seats. A battle goes from Loading to Entering, then
 * alternates between WaitTimer and Answering until finish() pays the rewards, sends the results
 * and erases it. The robot's pick and card are decided when a question is drawn and travel with
 * that question; the human opponent's connection then submits the robot's turn through the
 * ordinary requests. Because finish() destroys the battle, a caller must not touch its Battle
 * afterwards.
 */
#include "tools/local-server/LocalMatch.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

extern const char* const kLocalQuestionText;

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

const char* const kNoRole = "请先登录角色";
const char* const kNotInBattle = "你不在这场比赛中";
// A stage match in single mode whose goal is met: the end type of a cleared contest.
constexpr int kClearedType = 3;
const char* const kClearedTip = "闯关成功";
const char* const kAlreadyPlaying = "你已在比赛或配对中";
const char* const kNotYourTurn = "现在不是你答题";
const char* const kStaleQuestion = "题目已经过期";
const char* const kNoCard = "道具数量不足";
const char* const kNoCorrectCard = "你没有纠错卡";
const char* const kNoRage = "怒气不足";
const char* const kBadFace = "没有这个表情";
const char* const kLeftTip = "对手离开了比赛";
const char* const kDroppedTip = "对手已掉线";
const char* const kAllAskedTip = "题目已答完，按答对题数决出胜负";
const char* const kLoadingTip = "连续答对可以一直答题，答错或超时会失去一次机会";

// Runs parallel to kCardIds, kCardKinds and a player's stock: one index k means the same card in
// all four, so they must be reordered together.
const std::array<const char*, 4> kCardNames = {"幸运卡", "炸弹卡", "换题卡", "怒气卡"};
const std::array<const char*, 6> kRobotNames = {"机器人小智", "机器人阿答", "机器人题王",
                                                "机器人小灵", "机器人博士", "机器人闪电"};

// Experience needed to leave a level: 100 at level 1, 150 at level 2, 200 at level 3.
int upgradeNeed(int level) { return 50 * level + 50; }

template <class T>
XoVector<T> listOf(std::initializer_list<T> values) {
    return XoVector<T>(values);
}
}  // namespace

// The whole state of one match, held by m_battles from startBattle() until finish(). Seats are
// numbered 0 and 1, so the opponent of seat s is 1 - s throughout.
struct LocalMatches::Battle {
    // Loading ends when every human has loaded, Entering when every human is on the match screen.
    // WaitTimer then holds a drawn question until its timer is started, and Answering accepts a
    // pick, a time-out, a card or a skill. A new question leads back to WaitTimer.
    enum class Phase { Loading, Entering, WaitTimer, Answering };
    struct Fighter {
        Seat seat;
        // Replaced by m_lives in startBattle(), so this initial value does not decide a match.
        int lives = kLives;
        int rights = 0;
        // Gains are capped at 100, and a skill is refused when the rage does not cover its cost.
        int rage = 0;
        bool loaded = false;   // finished loading
        bool entered = false;  // asked the first turn on the match screen
    };
    int id = 0;
    int mode = 1;
    StageRules rules;
    // One player works towards rules.target: seat 0 keeps the turn, a wrong answer costs no life,
    // and the number of questions is not limited.
    bool single() const { return mode == 3 && rules.gameMode != 1; }
    Phase phase = Phase::Loading;
    std::array<Fighter, 2> seats;
    int answerer = 0;  // seat from 0
    int round = 1;
    // Also the position in `order` for the next draw. A question swapped by a card counts as well,
    // which brings the kMaxQuestions limit closer.
    int asked = 0;           // questions drawn
    std::vector<int> order;  // bank indexes, shuffled
    // Counted from 0, while messages carry question + 1 as the id: bank index 11 is sent as 12 and
    // compared that way in turnOf().
    int question = 0;        // bank index of the question being (or to be) answered
    int robotPick = 0;       // the robot's decisions on it
    // 0 for no card, a card's item id for a card still to be played, -1 once the robot has played
    // one this turn.
    int robotCard = 0;
    bool robotPlayedCard = false;  // one card a turn

    // The seat of a human facing a robot, which also plays the robot's turns; -1 when two humans
    // meet.
    int driverSeat() const {
        for (int s = 0; s < 2; ++s)
            if (!seats[(size_t)s].seat.robot && seats[(size_t)(1 - s)].seat.robot) return s;
        return -1;
    }
    int seatOf(int playerId) const {
        for (int s = 0; s < 2; ++s)
            if (seats[(size_t)s].seat.playerId == playerId) return s;
        return -1;
    }
    int answererId() const { return seats[(size_t)answerer].seat.playerId; }
    // The member pointer lets one loop serve both `loaded` and `entered`. Robots are skipped
    // because nothing ever sets their flags, and waiting for them would hold the match in its
    // phase forever.
    bool allHumans(bool Fighter::*flag) const {
        for (auto& f : seats)
            if (!f.seat.robot && !(f.*flag)) return false;
        return true;
    }
};

// Parsed once at the first call and unchanged afterwards, so bank indexes and references to
// questions stay valid during a match.
const std::vector<LocalMatches::Question>& LocalMatches::bank() {
    static const std::vector<Question> kBank = parseBank(kLocalQuestionText);
    return kBank;
}

// A question is six cells parted by tabs: the text, four answers, and the index of the right one
// from 0 to 3. A line ending in 2 has its third answer right. Other lines are skipped and, when
// `problems` is given, reported by number.
std::vector<LocalMatches::Question> LocalMatches::parseBank(const std::string& text,
                                                            std::vector<std::string>* problems) {
    std::vector<Question> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and # lines are skipped, so a reported number matches the line's
        // place in the text.
        ++number;
        // With CRLF line ends the last cell would be two characters long, such as 2 and a carriage
        // return, and the question would be rejected.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        // The last cell has no tab behind it, so the loop leaves it over. After a closing tab it
        // is empty and the line fails the check.
        cells.push_back(line.substr(start));
        const bool rightOk = cells.size() == 6 && cells[5].size() == 1 && cells[5][0] >= '0' && cells[5][0] <= '3';
        bool filled = cells.size() == 6;
        for (size_t i = 0; filled && i < 5; ++i) filled = !cells[i].empty();
        if (!rightOk || !filled) {
            if (problems) problems->push_back("line " + std::to_string(number) + " is not a question");
            continue;
        }
        Question q;
        q.text = cells[0];
        for (size_t i = 0; i < 4; ++i) q.answers[i] = cells[i + 1];
        q.right = cells[5][0] - '0';
        out.push_back(std::move(q));
    }
    return out;
}

LocalMatches::LocalMatches(LocalGameServer& server, LocalWorld& world, uint32_t seed)
    : m_server(server), m_world(world), m_random(seed) {}

LocalMatches::~LocalMatches() = default;

// Uniform from 0 to below - 1, and 0 when there is no choice. A test such as random(100) < 30
// therefore holds for 30 of the 100 values.
int LocalMatches::random(int below) {
    return below <= 1 ? 0 : std::uniform_int_distribution<int>(0, below - 1)(m_random);
}

// Takes a snapshot of the role behind the connection, or nothing when its session has no role. A
// level gained later does not reach the seat.
std::optional<LocalMatches::Seat> LocalMatches::humanSeat(int conn) {
    const LocalRole* role = m_world.role(m_world.session(conn).playerId);
    if (!role) return std::nullopt;
    Seat s;
    s.playerId = role->playerId;
    s.conn = conn;
    s.name = role->playerName;
    s.title = role->playerTitle;
    s.level = role->playerLevel;
    s.sex = role->playerSex;
    s.headIcon = role->playerHeadIcon;
    return s;
}

// Answers 0 for a player in no match, which callers use as false.
int LocalMatches::battleOf(int playerId) const {
    auto it = m_battleOfPlayer.find(playerId);
    return it == m_battleOfPlayer.end() ? 0 : it->second;
}

// Answers -1 for a battle that is unknown or already finished and for a seat other than 0 or 1.
int LocalMatches::livesLeft(int battleId, int seat) const {
    auto it = m_battles.find(battleId);
    if (it == m_battles.end() || seat < 0 || seat > 1) return -1;
    return it->second->seats[(size_t)seat].lives;
}

// Hands out the starting stock at a player's first use and returns a reference into the map, so a
// card taken through it stays taken in later matches.
std::array<int, 4>& LocalMatches::stock(int playerId) {
    auto it = m_stock.find(playerId);
    if (it == m_stock.end()) it = m_stock.emplace(playerId, kCardStock).first;
    return it->second;
}

void LocalMatches::broadcast(const Battle& b, int mainId, int subId, const XoFieldWriter& w) {
    for (auto& f : b.seats)
        if (!f.seat.robot && m_server.isOpen(f.seat.conn)) m_server.send(f.seat.conn, mainId, subId, w);
}

// The sender's battle when it is a human fighter of the battle with that id.
LocalMatches::Battle* LocalMatches::fighterBattle(int conn, int battleId, int& seat) {
    auto it = m_battles.find(battleId);
    if (it == m_battles.end()) return nullptr;
    Battle& b = *it->second;
    for (int s = 0; s < 2; ++s) {
        const Seat& st = b.seats[(size_t)s].seat;
        // Both the connection and its current role must match, so a connection that has changed
        // role can no longer act for the former one. `seat` is written only on success.
        if (!st.robot && st.conn == conn && m_world.session(conn).playerId == st.playerId) {
            seat = s;
            return &b;
        }
    }
    return nullptr;
}

// A fighter acts for its own player, and the human of a robot match for the robot.
bool LocalMatches::actsFor(const Battle& b, int seat, int playerId) const {
    // The target is -1 for a player outside the match, which must be ruled out before indexing.
    // With a human on seat 0 and a robot on seat 1, seat 0 acts for both; between two humans
    // driverSeat() is -1 and grants nothing extra.
    const int target = b.seatOf(playerId);
    if (target == seat) return true;
    return target >= 0 && b.seats[(size_t)target].seat.robot && b.driverSeat() == seat;
}

// The answerer must be settled before this call, because decideRobot() at its end reads it
// together with the new question.
void LocalMatches::drawQuestion(Battle& b) {
    if (b.order.empty()) {
        b.order.resize(bank().size());
        std::iota(b.order.begin(), b.order.end(), 0);
        std::shuffle(b.order.begin(), b.order.end(), m_random);
    }
    // Walks through the shuffled order and starts over at its end: with the order 2, 0, 1 the
    // fourth draw is question 2 again.
    b.question = b.order[(size_t)(b.asked % (int)b.order.size())];
    ++b.asked;
    decideRobot(b);
}

void LocalMatches::decideRobot(Battle& b) {
    // Cleared first, so a human's turn carries no decisions left from the robot's last turn.
    b.robotPick = 0;
    b.robotCard = 0;
    b.robotPlayedCard = false;
    if (!b.seats[(size_t)b.answerer].seat.robot) return;
    const Question& q = bank()[(size_t)b.question];
    if (random(100) < kRobotRightPercent) {
        b.robotPick = q.right;
    } else {
        // Adding 1 to 3 modulo 4 reaches each wrong answer and never the right one: with right = 2
        // and a roll of 1 the pick is (2 + 1 + 1) % 4 = 0.
        b.robotPick = (q.right + 1 + random(3)) % 4;
    }
    if (random(100) < kRobotBombPercent) b.robotCard = kCardIds[1];
}

// The next-question block of the answer, time-out and card replies.
template <class R>
void LocalMatches::fillNext(R& m, const Battle& b, bool over) const {
    // The id -1 with an empty text says that no new question follows, either because the match is
    // over or because a card left the question in place. Answerer, round and robot fields are
    // filled in both cases.
    m.questionId = -1;
    m.question.clear();
    m.answer = {};
    m.rightPercentage = 0;
    m.correctAnswerIndex = 0;
    if (!over) {
        const Question& q = bank()[(size_t)b.question];
        m.questionId = b.question + 1;
        m.question = q.text;
        m.answer = XoVectorString(std::vector<std::string>(q.answers.begin(), q.answers.end()));
        // A made-up rate between 50 and 89 that depends on the bank index alone: index 10 gives 50
        // + 70 % 40 = 80. startBattle() uses the same formula for the first question, so both must
        // change together.
        m.rightPercentage = 50 + (b.question * 7) % 40;
        m.correctAnswerIndex = q.right;
    }
    m.nextAnswerPlayer = b.answererId();
    m.round = b.round;
    m.gold = 0;
    m.npcSelectedIndex = b.robotPick;
    m.npcUseToolId = b.robotCard;
    m.npcUseSkillId = {};
}

// The handlers capture `this` and the server's pointer, so both objects must live as long as
// requests can arrive.
void LocalMatches::install() {
    LocalGameServer* s = &m_server;

    // battleMode, playerId, menuId, roomId: the duel mode's pairing.
    s->serve(P::MAIN_ROOM, P::ROOM_MakePair, [this, s](const Request& r) {
        auto me = humanSeat(r.conn);
        if (!me) return s->refuse(r.conn, r.mainId, r.subId, kNoRole);
        const auto q = LocalGameServer::record<TMessage::ROOM_MakePair>(r);
        if (q.playerId != me->playerId) return s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
        const bool waiting = std::any_of(m_waiting.begin(), m_waiting.end(),
                                         [&](const Waiting& w) { return w.playerId == me->playerId; });
        // Waiting and playing are both checked, so a role cannot queue twice or enter a second
        // match.
        if (waiting || battleOf(me->playerId)) return s->refuse(r.conn, r.mainId, r.subId, kAlreadyPlaying);
        // Sent ahead of any pairing, so the client has its check answered before startBattle()
        // announces the match.
        s->sendRecord(r.conn, TMessage::ROOM_MakePairCheck{.isPass = true, .failType = 0, .tips = "", .itemId = 0});
        // Another player waiting is paired at once; otherwise a robot comes after a while.
        for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
            auto other = humanSeat(it->conn);
            if (!other) continue;
            // A timer left running could fire during a later wait of the same connection and bring
            // the robot too early. It is cancelled while the entry still exists; after the erase
            // the iterator is dead, hence the return.
            s->cancel(it->timer);
            m_waiting.erase(it);
            startBattle(1, *other, *me);
            return;
        }
        const int conn = r.conn;
        // The callback keeps just the connection number and looks up the waiting entry and the
        // role again when it fires, as both may have changed by then.
        const int timer = s->after(kRobotWaitMs, [this, conn] { pairWithRobot(conn); });
        m_waiting.push_back(Waiting{conn, me->playerId, q.menuId, timer});
    });

    // battleId, playerId: loading reported by each human fighter.
    // (both notices carry the same two fields, both answers the fighter's id)
    auto loading = [this, s](auto reply, bool finished) {
        return [this, s, reply, finished](const Request& r) mutable {
            int seat = -1;
            const int battleId = LocalGameServer::record<TMessage::BATTLE_StartLoading>(r).battleId;
            Battle* b = fighterBattle(r.conn, battleId, seat);
            // A battle not found here is offered to the m_foreignLoading hook, if one is set; when
            // it returns true the request is settled and must not be refused.
            if (!b && m_foreignLoading && m_foreignLoading(r.conn, battleId, finished)) return;
            if (!b) return s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
            reply.playerId = b->seats[(size_t)seat].seat.playerId;
            broadcast(*b, reply);
            // A repeated finish report is still echoed, but once the phase has moved on it cannot
            // start the game a second time.
            if (!finished || b->phase != Battle::Phase::Loading) return;
            b->seats[(size_t)seat].loaded = true;
            if (!b->allHumans(&Battle::Fighter::loaded)) return;
            b->phase = Battle::Phase::Entering;
            broadcast(*b, TMessage::BATTLE_GameStart{.dropPlayerId = {}, .message = ""});
        };
    };
    s->serve(P::MAIN_BATTLE, P::BATTLE_StartLoading, loading(TMessage::BATTLE_StartLoadingOk{}, false));
    s->serve(P::MAIN_BATTLE, P::BATTLE_FinishLoading, loading(TMessage::BATTLE_FinishLoadingOk{}, true));

    // What the match screen asks on entry: passive props, cards, the equipped skill.
    s->serve(P::MAIN_BATTLE, P::BATTLE_GetAutoProps, [s](const Request& r) {
        s->sendRecord(r.conn, TMessage::BATTLE_GetAutoPropsOk{.autoShow = false, .autoCorrect = false});
    });
    s->serve(P::MAIN_PLAYER, P::PLAYER_GetPlayerProp, [this, s](const Request& r) {
        auto me = humanSeat(r.conn);
        if (!me) return s->refuse(r.conn, r.mainId, r.subId, kNoRole);
        const auto& mine = stock(me->playerId);
        TMessage::PLAYER_GetPlayerPropOk cards;
        cards.count = (int)kCardIds.size();
        for (size_t i = 0; i < kCardIds.size(); ++i) {
            cards.shopItemId.push(kCardIds[i]);
            cards.shopItemName.push(kCardNames[i]);
            // The icon is chosen by the card's kind, not by its item id.
            cards.shopItemIcon.push("ui/card/card" + std::to_string(kCardKinds[i]) + ".png");
            cards.shopItemNum.push(mine[i]);
            cards.shopItemType.push(kCardKinds[i]);
        }
        s->sendRecord(r.conn, cards);
    });
    s->serve(P::MAIN_BATTLE, P::BATTLE_GetUsingSkillList, [s](const Request& r) {
        s->sendRecord(r.conn, TMessage::BATTLE_GetUsingSkillListOk{.skillId = {kSkillKind},
                                                                   .skillName = {"狂躁"},
                                                                   .skillType = {kSkillKind},
                                                                   .skillIcon = {"ui/skill/skill2.png"},
                                                                   .skillNameIcon = {"ui/skill/skillName2.png"},
                                                                   .skillLevel = {1},
                                                                   .useAnger = {kSkillRage}});
    });

    // battleId, playerId: the match screen has entered; the first turn waits for every human.
    s->serve(P::MAIN_BATTLE, P::BATTLE_StartAnswer, [this, s](const Request& r) {
        int seat = -1;
        Battle* b = fighterBattle(r.conn, LocalGameServer::record<TMessage::BATTLE_StartAnswer>(r).battleId, seat);
        if (!b) return s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
        b->seats[(size_t)seat].entered = true;
        // The last human to enter opens the first turn. A repeated request finds a later phase and
        // changes nothing.
        if (b->phase != Battle::Phase::Entering || !b->allHumans(&Battle::Fighter::entered)) return;
        b->phase = Battle::Phase::WaitTimer;
        broadcast(*b, TMessage::BATTLE_StartAnswerOk{});
    });
    // battleId, playerId (the client's last answerer): the turn's timer may start.
    s->serve(P::MAIN_BATTLE, P::BATTLE_StartNewTimer, [this, s](const Request& r) {
        int seat = -1;
        Battle* b = fighterBattle(r.conn, LocalGameServer::record<TMessage::BATTLE_StartNewTimer>(r).battleId, seat);
        if (!b) return s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
        if (b->phase != Battle::Phase::WaitTimer) return;  // a second request for the same turn
        // In a robot match the human passes this test on both turns; between two humans the
        // waiting side's request is dropped without a reply. The player id in the request is not
        // used for the decision.
        if (!actsFor(*b, seat, b->answererId())) return;   // only the answerer's side starts the turn
        b->phase = Battle::Phase::Answering;
        broadcast(*b, TMessage::BATTLE_StartNewTimerOk{});
    });

    // battleId, playerId, subjectId, selectedIndex
    s->serve(P::MAIN_BATTLE, P::BATTLE_SubmitAnswer, [this](const Request& r) {
        const int pick = LocalGameServer::record<TMessage::BATTLE_SubmitAnswer>(r).selectedIndex;
        if (pick < 0 || pick > 3) return m_server.refuse(r.conn, r.mainId, r.subId, kStaleQuestion);
        judge(r, pick);
    });
    // battleId, playerId, subjectId
    s->serve(P::MAIN_BATTLE, P::BATTLE_TimeOut, [this](const Request& r) { judge(r, std::nullopt); });
    // battleId, playerId: the stage timer of a single-mode match ran out; the
    // target reached wins.
    s->serve(P::MAIN_BATTLE, P::BATTLE_BattleTimeOut, [this, s](const Request& r) {
        int seat = -1;
        const auto q = LocalGameServer::record<TMessage::BATTLE_BattleTimeOut>(r);
        Battle* b = fighterBattle(r.conn, q.battleId, seat);
        if (!b || !b->single() || seat != 0 || q.playerId != b->seats[0].seat.playerId) {
            // The stage timer can run out just as the last answer ends the match, so a request
            // about a finished battle is dropped quietly.
            if (!m_finished.count(q.battleId)) s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
            return;
        }
        // Seat 0 wins with exactly the target reached: with a target of 5, five right answers win
        // and four give the match to seat 1.
        finish(*b, b->seats[0].rights >= b->rules.target ? 0 : 1, 1, "闯关时间到");
    });

    // battleId, playerId, subjectId, index (the card's item id)
    s->serve(P::MAIN_BATTLE, P::BATTLE_UseCard, [this, s](const Request& r) {
        // From here on the battle is in Answering and use.playerId is the answerer, so the fighter
        // and the stock below belong to the same player.
        Battle* b = turnOf(r);
        if (!b) return;
        const auto use = LocalGameServer::record<TMessage::BATTLE_UseCard>(r);
        const int user = use.playerId;
        const auto card = std::find(kCardIds.begin(), kCardIds.end(), use.index);
        if (card == kCardIds.end()) return s->refuse(r.conn, r.mainId, r.subId, kNoCard);
        const size_t k = (size_t)(card - kCardIds.begin());
        Battle::Fighter& f = b->seats[(size_t)b->answerer];
        if (f.seat.robot) {
            // The robot has no stock; one card a turn is its limit instead.
            if (b->robotPlayedCard) return s->refuse(r.conn, r.mainId, r.subId, kNoCard);
            b->robotPlayedCard = true;
            b->robotCard = -1;
        } else {
            int& left = stock(user)[k];
            if (left <= 0) return s->refuse(r.conn, r.mainId, r.subId, kNoCard);
            // Paid before the effect is worked out, so a lucky card that fails is used up too.
            --left;
        }
        const int kind = kCardKinds[k];
        const Question* q = &bank()[(size_t)b->question];
        bool success = true, newQuestion = false;
        XoVectorInt excluded;
        switch (kind) {
            case 1: success = random(100) < kLuckyPercent; break;
            case 2: {
                // Leaves the right answer and one wrong one. With right = 2 the candidates are 0,
                // 1 and 3; if the shuffle puts 3 and 0 in front, 0 and 3 are excluded and 1 and 2
                // remain.
                std::vector<int> wrong;
                for (int i = 0; i < 4; ++i)
                    if (i != q->right) wrong.push_back(i);
                std::shuffle(wrong.begin(), wrong.end(), m_random);
                wrong.resize(2);
                std::sort(wrong.begin(), wrong.end());
                for (int i : wrong) excluded.push(i);
                // The robot must not choose an answer that has just been removed, so its pick
                // moves to the right one: a planned 3 becomes 2 in that example.
                if (std::find(wrong.begin(), wrong.end(), b->robotPick) != wrong.end()) b->robotPick = q->right;
                break;
            }
            case 3: {
                // drawQuestion() resets the robot's decisions for a fresh turn. The flag is
                // carried over and the new card choice overwritten, or the robot could play a
                // second card in the same turn. Answerer and round stay as they are.
                const bool played = b->robotPlayedCard;
                drawQuestion(*b);
                b->robotPlayedCard = played;
                if (played) b->robotCard = -1;
                b->phase = Battle::Phase::WaitTimer;  // the new question starts as a new turn
                newQuestion = true;
                break;
            }
            case 5: f.rage = std::min(100, f.rage + kRageCard); break;
        }
        TMessage::BATTLE_UseCardOk used;
        used.battleId = b->id, used.playerId = user, used.cardType = kind, used.cardName = kCardNames[k];
        // No new question: -1 keeps the client's question; the robot fields still count.
        fillNext(used, *b, !newQuestion);
        // addRage carries the fighter's new total, not the amount gained; the verdicts in judge()
        // use it the same way.
        used.answerIndex = 0, used.excludeAnswerIndex = excluded, used.addRage = f.rage;
        used.useCardSuccess = success;
        broadcast(*b, used);
    });
    // The passive correct card: no local role holds it.
    s->serve(P::MAIN_BATTLE, P::BATTLE_UseCorrectCard,
             [s](const Request& r) { s->refuse(r.conn, r.mainId, r.subId, kNoCorrectCard); });
    // Four zeros: the cast is the sender's one skill, on the other seat, on its own turn.
    s->serve(P::MAIN_BATTLE, P::BATTLE_UsingSkill, [this, s](const Request& r) {
        auto me = humanSeat(r.conn);
        // The request names no battle, so it is found through the role of the connection.
        auto it = me ? m_battles.find(battleOf(me->playerId)) : m_battles.end();
        if (it == m_battles.end()) return s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
        Battle& b = *it->second;
        const int seat = b.seatOf(me->playerId);
        if (b.phase != Battle::Phase::Answering || b.answerer != seat)
            return s->refuse(r.conn, r.mainId, r.subId, kNotYourTurn);
        Battle::Fighter& f = b.seats[(size_t)seat];
        if (f.rage < kSkillRage) return s->refuse(r.conn, r.mainId, r.subId, kNoRage);
        f.rage -= kSkillRage;
        // Here the server changes only the caster's rage; what the skill does to the target
        // travels as effectValue in this message.
        broadcast(b, TMessage::BATTLE_UsingSkillOk{.skillId = kSkillKind,
                                                   .playerId = me->playerId,
                                                   .targetPlayerId = b.seats[(size_t)(1 - seat)].seat.playerId,
                                                   .rage = f.rage,
                                                   .effectValue = kSkillValue,
                                                   .skillType = kSkillKind,
                                                   .skillIcon = "ui/skill/skill2.png",
                                                   .skillNameIcon = "ui/skill/skillName2.png",
                                                   .coverAnswerIndex = {}});
    });
    // roomId, battleId, playerId, faceId: shown to everyone in the match, the sender too.
    s->serve(P::MAIN_BATTLE, P::BATTLE_UsingFace, [this, s](const Request& r) {
        int seat = -1;
        const auto q = LocalGameServer::record<TMessage::BATTLE_UsingFace>(r);
        Battle* b = fighterBattle(r.conn, q.battleId, seat);
        if (!b || q.playerId != b->seats[(size_t)seat].seat.playerId)
            return s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
        if (q.faceId < 1 || q.faceId > 24) return s->refuse(r.conn, r.mainId, r.subId, kBadFace);
        broadcast(*b, TMessage::BATTLE_UsingFaceOk{.playerId = q.playerId, .faceId = q.faceId});
    });
    // battleId, playerId: the leaver loses; the other side is told.
    s->serve(P::MAIN_BATTLE, P::BATTLE_QuitBattle, [this, s](const Request& r) {
        const int battleId = LocalGameServer::record<TMessage::BATTLE_QuitBattle>(r).battleId;
        int seat = -1;
        Battle* b = fighterBattle(r.conn, battleId, seat);
        if (!b) {
            // A quit that arrives after the match has ended is still acknowledged rather than
            // refused.
            if (m_finished.count(battleId)) return s->sendRecord(r.conn, TMessage::BATTLE_QuitBattleOk{});
            return s->refuse(r.conn, r.mainId, r.subId, kNotInBattle);
        }
        // The one reply the leaver gets, since finish() sends nothing to the leaver's seat.
        s->sendRecord(r.conn, TMessage::BATTLE_QuitBattleOk{});
        finish(*b, 1 - seat, 4, kLeftTip, seat);
    });
}

// The running turn's battle when the request (battleId, playerId, subjectId, ...)
// comes from its answerer's side about the question being answered; else refused
// (requests about a finished match are dropped).
LocalMatches::Battle* LocalMatches::turnOf(const Request& r) {
    // The answer, time-out and card requests begin alike: battleId, playerId, subjectId.
    const auto turn = LocalGameServer::record<TMessage::BATTLE_TimeOut>(r);
    const int battleId = turn.battleId;
    int seat = -1;
    Battle* b = fighterBattle(r.conn, battleId, seat);
    if (!b) {
        if (!m_finished.count(battleId)) m_server.refuse(r.conn, r.mainId, r.subId, kNotInBattle);
        return nullptr;
    }
    const int player = turn.playerId;
    // Two separate conditions: the player named must be the one whose turn it is, and this
    // connection must be entitled to act for that player.
    if (b->phase != Battle::Phase::Answering || player != b->answererId() || !actsFor(*b, seat, player)) {
        m_server.refuse(r.conn, r.mainId, r.subId, kNotYourTurn);
        return nullptr;
    }
    // Stops a late answer to the previous question from being judged against the new one when the
    // next turn is already running.
    if (turn.subjectId != b->question + 1) {
        m_server.refuse(r.conn, r.mainId, r.subId, kStaleQuestion);
        return nullptr;
    }
    return b;
}

// A pick (or a time-out, no pick) on the running question: the verdict, the next
// question and answerer to everyone, and the end when a seat has no life left.
void LocalMatches::judge(const Request& r, std::optional<int> pick) {
    Battle* b = turnOf(r);
    if (!b) return;
    // Refers to the question being judged. It still does after drawQuestion() has moved
    // b->question on, so rightIndex below belongs to the answered question.
    const Question& q = bank()[(size_t)b->question];
    Battle::Fighter& f = b->seats[(size_t)b->answerer];
    // A time-out has no pick and so counts as not right.
    const bool right = pick && *pick == q.right;
    if (right) {
        ++f.rights;
        f.rage = std::min(100, f.rage + kRageForRight);
    } else if (!b->single()) {
        --f.lives;
    }
    const int answeredSeat = b->answerer;
    const int rage = f.rage;
    const bool lost = f.lives <= 0;
    // Single mode goes on until its goal is met or the stage timer ends it.
    const bool cleared = b->single() && b->seats[0].rights >= b->rules.target;
    // `asked` already includes the question just answered, so the match ends here instead of
    // drawing one beyond the limit.
    const bool allAsked = !lost && !b->single() && b->asked >= kMaxQuestions;
    const bool over = lost || allAsked || cleared;
    if (!over) {
        // A right answer keeps the turn, anything else passes it on. This must come before
        // drawQuestion(), or the robot's decisions would be made for the wrong seat.
        if (!right && !b->single()) b->answerer = 1 - b->answerer;
        ++b->round;
        drawQuestion(*b);
        b->phase = Battle::Phase::WaitTimer;
    }
    const XoVectorInt progress{b->single() ? b->seats[0].rights : 0, 0};  // the stage progress: right answers so far
    // Generic because the answer and time-out replies are different types sharing these fields. It
    // is broadcast before finish(), so clients see the verdict before the result.
    auto verdict = [&](auto& m) {
        m.battleId = b->id;
        fillNext(m, *b, over);
        m.addRage = rage, m.gameData = progress, m.isGameOver = over;
        broadcast(*b, m);
    };
    if (pick) {
        TMessage::BATTLE_SubmitAnswerOk m;
        m.selectedIndex = *pick, m.rightIndex = q.right, m.isRight = right;
        verdict(m);
    } else {
        TMessage::BATTLE_CurrentTimeOutOk m;
        verdict(m);
    }
    if (!over) return;
    if (cleared) {
        finish(*b, 0, kClearedType, kClearedTip);
    } else if (lost) {
        // The seat that lost its last life loses the match. The end type is 0 after a wrong pick
        // and 1 after a time-out.
        finish(*b, 1 - answeredSeat, pick ? 0 : 1, pick ? "" : "答题超时");
    } else {
        const auto& a = b->seats[0];
        const auto& c = b->seats[1];
        // Seat 1 needs strictly more right answers; with 4 to 4 seat 0 wins.
        finish(*b, c.rights > a.rights ? 1 : 0, 1, kAllAskedTip);
    }
}

// Runs when the waiting timer fires. If the entry is gone there is nothing to do; otherwise it is
// removed before the role is looked up, so a connection without a role does not stay in the queue.
void LocalMatches::pairWithRobot(int conn) {
    auto it = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.conn == conn; });
    if (it == m_waiting.end()) return;
    m_waiting.erase(it);
    auto me = humanSeat(conn);
    if (!me) return;
    Seat robot;
    robot.robot = true;
    robot.playerId = m_nextRobot++;
    robot.name = kRobotNames[(size_t)random((int)kRobotNames.size())];
    // The robot takes the human's level, so both sides appear equal on the match screen.
    robot.level = me->level;
    robot.sex = random(2);
    robot.headIcon = robot.sex ? LocalWorld::kGirlFace : LocalWorld::kBoyFace;
    robot.title = "答题新秀";
    startBattle(1, *me, robot);
}

int LocalMatches::startBattle(int battleMode, const Seat& first, const Seat& second) {
    return startBattle(battleMode, first, second, StageRules());
}

// Returns the new battle's id, or 0 with nothing changed when one of the humans is already in a
// match. On success the humans are entered in m_battleOfPlayer and get the pairing with the first
// question.
int LocalMatches::startBattle(int battleMode, const Seat& first, const Seat& second, const StageRules& rules) {
    for (const Seat* s : {&first, &second})
        if (!s->robot && battleOf(s->playerId)) return 0;
    auto owned = std::make_unique<Battle>();
    Battle& b = *owned;
    b.id = m_nextBattle++;
    b.mode = battleMode;
    b.seats[0].seat = first;
    b.seats[1].seat = second;
    for (auto& f : b.seats) f.lives = m_lives;
    b.rules = rules;
    // Single mode belongs to seat 0, other matches draw the starter by lot. It has to be set
    // before drawQuestion(), which decides for a robot starter at once.
    b.answerer = b.single() ? 0 : random(2);
    drawQuestion(b);
    // Moves the pointer and not the battle, so `b` stays valid below.
    m_battles[b.id] = std::move(owned);
    for (auto& f : b.seats)
        if (!f.seat.robot) m_battleOfPlayer[f.seat.playerId] = b.id;

    TMessage::ROOM_MakePairOk pair;
    pair.roomId = 0, pair.battleId = b.id, pair.battleMode = battleMode, pair.gameMode = rules.gameMode;
    pair.gameTime = rules.gameTime, pair.gameData = rules.target, pair.gamePassCondition = rules.passCondition;
    // The lists are parallel with seat 0 first, so each needs exactly one entry per seat. VIP data
    // is not part of a seat and is read from the role; a robot has none.
    for (auto& f : b.seats) {
        const LocalRole* role = f.seat.robot ? nullptr : m_world.role(f.seat.playerId);
        pair.playerId.push(f.seat.playerId);
        pair.playerName.push(f.seat.name);
        pair.playerLevel.push(f.seat.level);
        pair.playerSex.push(f.seat.sex);
        pair.playerIsVip.push(role && role->playerIsVip);
        pair.playerVipLevel.push(role ? role->playerVipLevel : 0);
        pair.playerHeadIcon.push(f.seat.headIcon);
        pair.playerAnswerTime.push(kAnswerSeconds);
        pair.playerIsAI.push(f.seat.robot);
        pair.playerRage.push(0);
    }
    const Question& q = bank()[(size_t)b.question];
    pair.questionId = b.question + 1, pair.question = q.text;
    pair.answer = XoVectorString(std::vector<std::string>(q.answers.begin(), q.answers.end()));
    pair.rightPercentage = 50 + (b.question * 7) % 40, pair.correctAnswerIndex = q.right;
    pair.curAnswerPlayer = b.answererId(), pair.npcSelectedIndex = b.robotPick, pair.npcUseToolId = b.robotCard;
    pair.round = b.round, pair.gold = 0, pair.curTimer = 0, pair.isBeginLoad = false, pair.tips = kLoadingTip;
    broadcast(b, pair);
    return b.id;
}

// The end: the result and the statistics to every human still there, the
// rewards into the roles' records. `leaverSeat` left and is told nothing more.
void LocalMatches::finish(Battle& b, int winnerSeat, int overType, const std::string& tip, int leaverSeat) {
    struct Result {
        int gold = 0, exp = 0, curExp = 0, upgradeExp = 0, nextUpgradeExp = 0;
    };
    std::array<Result, 2> results;
    for (int s = 0; s < 2; ++s) {
        Battle::Fighter& f = b.seats[(size_t)s];
        Result& res = results[(size_t)s];
        const bool won = s == winnerSeat;
        // With six right answers the winner gets 50 + 30 = 80 gold and 30 + 30 = 60 experience,
        // the loser 10 + 30 = 40 of both.
        res.gold = (won ? 50 : 10) + 5 * f.rights;
        res.exp = (won ? 30 : 10) + 5 * f.rights;
        LocalRole* role = f.seat.robot ? nullptr : m_world.role(f.seat.playerId);
        // Without a role there is nothing to credit; the experience needs shown are worked out
        // from the seat's level.
        if (!role) {
            res.upgradeExp = upgradeNeed(f.seat.level);
            res.nextUpgradeExp = upgradeNeed(f.seat.level + 1);
            continue;
        }
        // Taken before the reward is added, so the result message holds the old experience next to
        // the bonus.
        res.curExp = role->exp;
        res.upgradeExp = role->upgraDeexp;
        res.nextUpgradeExp = upgradeNeed(role->playerLevel + 1);
        role->playerGold += res.gold;
        role->exp += res.exp;
        // A loop, because one reward may cover several levels. With 90 experience, a need of 100
        // and 60 gained, 150 becomes level 2 with 50 left and a need of 150.
        while (role->exp >= role->upgraDeexp) {
            role->exp -= role->upgraDeexp;
            ++role->playerLevel;
            role->upgraDeexp = upgradeNeed(role->playerLevel);
        }
        ++role->playCount;
        if (won) ++role->winCount;
        // Whole percent, rounded down: 2 wins in 3 matches give 66. playCount is raised first, so
        // a first match does not divide by zero.
        role->winnIng = role->winCount * 100 / role->playCount;
        role->ringAnswerCount += f.rights;
    }

    TMessage::BATTLE_GameOver over;
    over.battleId = b.id;
    // winnerSeat must be 0 or 1, as it and 1 - winnerSeat both index the seats.
    over.winPlayerId = b.seats[(size_t)winnerSeat].seat.playerId;
    over.lostPlayerId = b.seats[(size_t)(1 - winnerSeat)].seat.playerId;
    for (int s = 0; s < 2; ++s) {
        const Battle::Fighter& f = b.seats[(size_t)s];
        const Result& res = results[(size_t)s];
        over.playerId.push(f.seat.playerId);
        over.playerName.push(f.seat.name);
        // The seat's snapshot, hence the level before any gained through this match.
        over.playerLevel.push(f.seat.level);
        over.playerSex.push(f.seat.sex);
        over.playerHeadIcon.push(f.seat.headIcon);
        over.playerTitle.push(f.seat.title);
        over.answerCount.push(f.rights);
        over.goldBonus.push(res.gold);
        over.expBonus.push(res.exp);
        over.tokenBonus.push(0);
        over.curExp.push(res.curExp);
        over.upgradeExp.push(res.upgradeExp);
        over.nextUpgradeExp.push(res.nextUpgradeExp);
        over.shareContent.push("我在答题对战中答对了" + std::to_string(f.rights) + "道题，快来挑战我吧！");
    }
    over.overType = overType, over.overTypeTip = tip;
    over.isAllOver = true, over.isDisband = false, over.disbandReason = "";

    // Gold: basic, VIP, props (the right answers here), strong opponent, event, total; the same for experience.
    TMessage::BATTLE_GameOverStat stat;
    stat.playerId = over.playerId, stat.playerName = over.playerName, stat.answerCount = over.answerCount;
    stat.goldBonus = over.goldBonus, stat.expBonus = over.expBonus;
    for (int s = 0; s < 2; ++s) {
        const bool won = s == winnerSeat;
        const int rights = b.seats[(size_t)s].rights;
        stat.winCount.push(won ? 1 : 0);
        // Basic and prop shares must add up to the totals computed above, so the amounts 50, 10,
        // 30 and 5 have to be changed in both places.
        stat.goldBasicBonus.push(won ? 50 : 10), stat.expBasicBonus.push(won ? 30 : 10);
        stat.goldPropBonus.push(5 * rights), stat.expPropBonus.push(5 * rights);
        for (XoVectorInt* zero : {&stat.goldVipBonus, &stat.goldEnemiesBonus, &stat.goldActivityBonus,
                                  &stat.expVipBonus, &stat.expEnemiesBonus, &stat.expActivityBonus})
            zero->push(0);
    }

    for (int s = 0; s < 2; ++s) {
        const Seat& st = b.seats[(size_t)s].seat;
        if (st.robot) continue;
        // Done before the checks that skip a message, so a leaver or a dropped player is also free
        // to enter a new match.
        m_battleOfPlayer.erase(st.playerId);
        if (s == leaverSeat || !m_server.isOpen(st.conn)) continue;
        m_server.sendRecord(st.conn, over);
        m_server.sendRecord(st.conn, stat);
    }
    // Remembered so that late requests about this battle can be told from requests about an
    // unknown one.
    m_finished.insert(b.id);
    const int battleId = b.id;
    const int winnerId = winnerSeat >= 0 && winnerSeat < 2 ? b.seats[(size_t)winnerSeat].seat.playerId : 0;
    m_battles.erase(b.id);  // `b` is gone from here on
    // Called last with copied ids, when the battle is erased and its players are free, so the
    // callback can start their next match.
    if (m_onFinished) m_onFinished(battleId, winnerId);
}

// Takes the connection out of the waiting queue, cancelling its robot timer, and ends its running
// match as a loss for its seat.
void LocalMatches::connectionClosed(int conn) {
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->conn == conn) {
            m_server.cancel(it->timer);
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Collected first because finish() erases from m_battles, which would break the loop over it.
    std::vector<std::pair<int, int>> left;  // battle, seat
    for (auto& [id, b] : m_battles)
        for (int s = 0; s < 2; ++s)
            if (!b->seats[(size_t)s].seat.robot && b->seats[(size_t)s].seat.conn == conn) left.emplace_back(id, s);
    for (auto& [id, seat] : left) {
        // Looked up again for each entry, since an earlier finish() and its callback may have
        // changed the battles.
        auto it = m_battles.find(id);
        if (it != m_battles.end()) finish(*it->second, 1 - seat, 2, kDroppedTip, seat);
    }
}
