#pragma once
// Matches on the local server: pairing in the duel mode (with another waiting
// player, else a robot after a short wait), the loading handshake, whole
// matches of questions from the question bank (tools/local-server/data),
// cards, one skill, faces, leaving, and the end with its statistics and
// rewards, which are kept in the roles' records for the run.
//
// The rules of a local match: the answerer keeps answering while right; a
// wrong answer or a time-out costs a life and hands the turn to the other
// seat. A seat that has lost all its lives loses the match; after
// kMaxQuestions questions the seat with more right answers wins (the first
// seat on a draw). A robot's decisions (its pick, sometimes a bomb card) go
// into the question's robot fields, which the human fighter's client plays
// out and reports like its own.
//
// Every battle request must come from a fighter of that battle, for its own
// player or, from the human fighter of a robot match, for the robot.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "protocol/Messages.h"
#include "tools/local-server/LocalGameServer.h"

class LocalWorld;

class LocalMatches {
public:
    struct Question {
        std::string text;
        std::array<std::string, 4> answers;
        int right = 0;  // from 0
    };
    // The question bank, read once from the data file built into the program.
    static const std::vector<Question>& bank();
    // Reads a bank's text (tab-separated lines; '#' starts a comment line).
    // Lines that are not a question are skipped and named in `problems`.
    static std::vector<Question> parseBank(const std::string& text, std::vector<std::string>* problems = nullptr);

    static constexpr int kLives = 2;               // misses a seat may make
    static constexpr int kMaxQuestions = 12;       // questions of one match at most
    static constexpr int kAnswerSeconds = 10;      // time per answer
    static constexpr int64_t kRobotWaitMs = 3000;  // wait for another player before a robot
    static constexpr int kRageForRight = 20;       // rage a right answer adds
    static constexpr int kRageCard = 30;           // rage the rage card adds
    static constexpr int kSkillRage = 40;          // rage the skill costs
    static constexpr int kRobotRightPercent = 65;  // how often the robot picks right
    static constexpr int kRobotBombPercent = 20;   // how often it plays a bomb card
    static constexpr int kLuckyPercent = 75;       // how often the lucky card works
    static constexpr int kRobotIdBase = 900001;    // robots' player ids
    static constexpr std::array<int, 4> kCardIds = {4001, 4002, 4003, 4005};
    static constexpr std::array<int, 4> kCardKinds = {1, 2, 3, 5};  // lucky, bomb, change, rage
    static constexpr std::array<int, 4> kCardStock = {2, 2, 1, 1};  // each role's stock at its first match
    static constexpr int kSkillKind = 2;                            // mania: cuts the target's answer time
    static constexpr int kSkillValue = 50;                          // percent

    // One seat of a match to be started.
    struct Seat {
        int playerId = 0;
        int conn = -1;  // -1 for a robot
        bool robot = false;
        std::string name, title;
        int level = 1, sex = 0, headIcon = 1;
    };

    LocalMatches(LocalGameServer& server, LocalWorld& world, uint32_t seed = std::random_device{}());
    ~LocalMatches();
    LocalMatches(const LocalMatches&) = delete;
    LocalMatches& operator=(const LocalMatches&) = delete;

    // Serves the pairing, loading and battle requests.
    void install();
    // The lives of each seat in matches started from now on (1 to 9; kLives unless set).
    void setLives(int lives) { m_lives = lives < 1 ? 1 : lives > 9 ? 9 : lives; }
    // The seat of a logged-in connection's role; none without a role.
    std::optional<Seat> humanSeat(int conn);
    // A stage match's rules (battle mode 3). Game mode 1 is a two-seat match;
    // any other is single mode: the first seat answers alone, a miss costs no
    // life, the match is won as soon as `target` answers are right, and the
    // stage timer (BATTLE_BattleTimeOut) ends it lost before that.
    struct StageRules {
        int gameMode = 1;
        int gameTime = 120;  // seconds
        int target = 1;
        std::string passCondition;
    };
    // Starts a match: the pairing result goes to every human seat (battle
    // mode 1 waits for the pairing-mode loading, 6 for the VS loading). The
    // battle's id; 0 when a seat is already in a match.
    int startBattle(int battleMode, const Seat& first, const Seat& second);
    int startBattle(int battleMode, const Seat& first, const Seat& second, const StageRules& rules);
    // Called with the battle's id and the winner's player id when a match ends.
    void onFinished(std::function<void(int battleId, int winnerId)> fn) { m_onFinished = std::move(fn); }
    // A connection that ended leaves its queue place and its match.
    void connectionClosed(int conn);
    // Loading reports of battles that are not these matches' (conn, battleId,
    // finished) go here first; true when it answered them.
    using ForeignLoading = std::function<bool(int conn, int battleId, bool finished)>;
    void setForeignLoading(ForeignLoading fn) { m_foreignLoading = std::move(fn); }

    // For tests: the running match of a player (0 when none), players waiting.
    int battleOf(int playerId) const;
    size_t waitingCount() const { return m_waiting.size(); }
    int livesLeft(int battleId, int seat) const;

private:
    struct Battle;
    struct Waiting {
        int conn;
        int playerId;
        int menuId;
        int timer;
    };
    Battle* fighterBattle(int conn, int battleId, int& seat);
    bool actsFor(const Battle& b, int seat, int playerId) const;
    void broadcast(const Battle& b, int mainId, int subId, const XoFieldWriter& w);
    // A record to every human fighter still connected.
    template <class R>
    void broadcast(const Battle& b, const R& record) {
        broadcast(b, R::kMainId, R::kSubId, TMessage::body(record));
    }
    void drawQuestion(Battle& b);
    void decideRobot(Battle& b);
    template <class R>
    void fillNext(R& m, const Battle& b, bool over) const;
    Battle* turnOf(const LocalGameServer::Request& r);
    void judge(const LocalGameServer::Request& r, std::optional<int> pick);
    void finish(Battle& b, int winnerSeat, int overType, const std::string& tip, int leaverSeat = -1);
    void pairWithRobot(int conn);
    std::array<int, 4>& stock(int playerId);
    int random(int below);

    LocalGameServer& m_server;
    LocalWorld& m_world;
    std::mt19937 m_random;
    int m_nextBattle = 1, m_nextRobot = kRobotIdBase;
    std::map<int, std::unique_ptr<Battle>> m_battles;
    std::map<int, int> m_battleOfPlayer;  // human player id -> running battle
    std::set<int> m_finished;             // battles over: late requests are dropped
    std::deque<Waiting> m_waiting;
    std::map<int, std::array<int, 4>> m_stock;
    ForeignLoading m_foreignLoading;  // cards by role, in kCardIds order
    std::function<void(int, int)> m_onFinished;
    int m_lives = kLives;
};
