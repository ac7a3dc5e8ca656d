#pragma once
// The records of a match's end and the player's equipped skills for it:
// `tGameOver` (the game-over push), `tGameOverState` and its detail table
// `tGameOverStateDetail` (the statistics push), and `tSkillListInBattle` (the
// skill-list reply). They live for the whole run and each push overwrites
// them. Lists are vectors whose element 0 is entry 1; the per-player lists of
// tGameOver are in seat order (read them with seatEntry), those of the
// statistics in the server's player order.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "match/tMakePairOk.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

// How a match ended (overType).
enum : int {
    OVER_TYPE_WRONG_ANSWER = 0,  // the answerer answered wrong
    OVER_TYPE_TIME_OUT = 1,      // the time ran out
    OVER_TYPE_DROPPED = 2,       // a player's connection dropped
    OVER_TYPE_CLEARED = 3,       // the programme-mode contest was cleared
    // any other value: another abnormal end (a player left, for instance)
};

// The game-over push. Every field is none until the first push; each push
// replaces all of them.
class TGameOver : public XoSingleton<TGameOver> {
public:
    using Ints = std::optional<std::vector<int>>;
    using Texts = std::optional<std::vector<std::string>>;

    std::optional<int> battleId;
    std::optional<int> winPlayerId;
    std::optional<int> lostPlayerId;
    Ints playerId;  // by seat
    Texts playerName;
    Ints playerLevel;
    Ints playerSex;
    Ints playerHeadIcon;
    Texts playerTitle;
    Ints answerCount;  // right answers
    Ints goldBonus;
    Ints expBonus;
    Ints tokenBonus;  // diamonds
    Ints curExp;      // before this match's bonus
    Ints upgradeExp;  // what the current level needs for the next one
    Ints nextUpgradeExp;
    Texts shareContent;
    std::optional<int> overType;
    std::optional<std::string> overTypeTip;
    std::optional<bool> isAllOver;
    std::optional<bool> isDisband;             // not read
    std::optional<std::string> disbandReason;  // not read
    Ints drop_shop_id;                         // not shown
    Texts drop_shop_name;                      // not shown
    Texts drop_shop_icon;                      // not shown
    Ints drop_shop_num;                        // not shown
    Ints dropShopDay;                          // not shown

    // Replaces every field from the push.
    void fill(const TMessage::BATTLE_GameOver& m);
};

// The statistics push: 16 lists by player, in the server's order.
class TGameOverState : public XoSingleton<TGameOverState> {
public:
    using Ints = std::optional<std::vector<int>>;

    Ints playerId;
    std::optional<std::vector<std::string>> playerName;
    Ints winCount;
    Ints answerCount;
    Ints goldBasicBonus;
    Ints goldVipBonus;
    Ints goldPropBonus;
    Ints goldEnemiesBonus;
    Ints goldActivityBonus;
    Ints goldBonus;
    Ints expBasicBonus;
    Ints expVipBonus;
    Ints expPropBonus;
    Ints expEnemiesBonus;
    Ints expActivityBonus;
    Ints expBonus;
};

// The settlement detail: 16 columns, each a list by player in the order of
// tGameOverState. Column 1 holds the row numbers 1 to n (n: entries of
// playerId), column 2 the names, columns 3 to 16 the statistics in message
// order. Empty before the first statistics push.
class TGameOverStateDetail : public XoSingleton<TGameOverStateDetail> {
public:
    static constexpr int kColumns = 16;
    using Column = std::variant<std::vector<int>, std::vector<std::string>>;

    std::vector<Column> columns;  // element 0 is column 1

    bool empty() const { return columns.empty(); }
    void clear() { columns.clear(); }
    // Number of rows: the entries of column 1; 0 when empty.
    int rowCount() const;
    // The cell at (column, row), both from 1; none outside the table, for a
    // column of the other kind or a row past the end of a short column.
    std::optional<int> number(int column, int row) const;
    std::optional<std::string> text(int column, int row) const;
};

// Fills tGameOverState from the push and rebuilds tGameOverStateDetail from it.
void fillGameOverStat(const TMessage::BATTLE_GameOverStat& m);

// The player's equipped skills, in the order of the skill-list reply; every
// field is none until the first reply.
class TSkillListInBattle : public XoSingleton<TSkillListInBattle> {
public:
    std::optional<std::vector<int>> viSkillId;
    std::optional<std::vector<std::string>> vsSkillName;
    std::optional<std::vector<int>> viSkillType;  // skill kind
    std::optional<std::vector<std::string>> vsSkillIcon;
    std::optional<std::vector<int>> viSkillLevel;
    std::optional<std::vector<int>> viUseAnger;  // rage a cast costs
    std::optional<std::vector<std::string>> vsSkillNameIcon;
    // One entry per kind: true for the kinds cast on oneself (7, 8, 9).
    std::optional<std::vector<bool>> vbIsTagetMe;

    // Replaces the lists from the reply.
    void fill(const TMessage::BATTLE_GetUsingSkillListOk& m);
};

inline TGameOver& tGameOver() { return TGameOver::getInstance(); }
inline TGameOverState& tGameOverState() { return TGameOverState::getInstance(); }
inline TGameOverStateDetail& tGameOverStateDetail() { return TGameOverStateDetail::getInstance(); }
inline TSkillListInBattle& tSkillListInBattle() { return TSkillListInBattle::getInstance(); }
