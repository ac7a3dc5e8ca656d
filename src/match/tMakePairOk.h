#pragma once
// The records of one match from its pairing to its end: the pairing record
// `tMakePairOk` (the match's ids and mode, the two fighters by seat, the first
// question), the question being answered now `tQuesData`, and the question the
// server has already sent for the next turn `tNextQuesData`. They live for the
// whole run; each pairing result and each turn overwrites them in place.
//
// Seats are 1 and 2: a fighter's seat is its position in `playerId` of the
// pairing record. Every per-seat list is held as a vector whose element 0 is
// seat 1; a list the server has not sent yet is none. Per-seat lookups go
// through seatEntry, which reads a spectator's seat (-1), seat 0 and a seat
// past the end of a short list as none, never out of range.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

// The entry of a per-seat (or per-slot, from 1) list; none for a list that is
// none, a position below 1 or one past its end.
template <class T>
std::optional<T> seatEntry(const std::optional<std::vector<T>>& list, int seat) {
    if (!list || seat < 1 || seat > (int)list->size()) return std::nullopt;
    return (*list)[(size_t)(seat - 1)];
}
template <class T>
std::optional<T> seatEntry(const std::vector<T>& list, int seat) {
    if (seat < 1 || seat > (int)list.size()) return std::nullopt;
    return list[(size_t)(seat - 1)];
}

// The pairing record. Fields without a default are none until the first
// pairing result.
class TMakePairOk : public XoSingleton<TMakePairOk> {
public:
    int roomId = 0;      // not read by the client
    int battleId = 0;    // every request about the running match carries it
    int battleMode = 0;  // a battle mode of TGlobal
    int gameMode = 0;    // stage mode: 1 a two-seat match, else single mode; 5 progress in percent
    int gameTime = 120;  // stage time limit in seconds (single mode)
    int gameData = 1;    // stage target (single mode)
    std::string gamePassCondition;
    std::optional<std::vector<int>> playerId;  // by seat
    std::optional<std::vector<std::string>> playerName;
    std::optional<std::vector<int>> playerLevel;
    std::optional<std::vector<int>> playerSex;       // 0 male, 1 female
    std::optional<std::vector<bool>> playerIsVip;    // not read by the client
    std::optional<std::vector<int>> playerVipLevel;  // not read by the client
    std::optional<std::vector<int>> playerHeadIcon;
    std::optional<std::vector<int>> playerAnswerTime;  // seconds allowed per answer
    std::optional<std::vector<bool>> playerIsAI;       // a robot holds the seat
    std::optional<std::vector<int>> playerRage;        // 0 to 100 at the start
    int questionId = 0;
    std::string question;
    std::optional<std::vector<std::string>> answer;
    int correctAnswerIndex = 0;
    int curAnswerPlayer = 0;
    int npcSelectedIndex = 0;
    int npcUseToolId = 0;
    int round = 0;
    int gold = 0;
    int curTimer = 0;  // not read by the client
    bool isBeginLoad = false;
    std::string tips;

    // The seat of that player (the first entry of playerId equal to it,
    // counted from 1); -1 when playerId is none or lacks the id.
    int getBattleIndexFromPlayerId(int playerId) const;
    // The other fighter's seat: 3 minus one's own; -1 for -1 (a spectator).
    static int otherSeat(int seat) { return seat == 1 || seat == 2 ? 3 - seat : -1; }
};

inline TMakePairOk& tMakePairOk() { return TMakePairOk::getInstance(); }

// A question record: the current question or the next one. Every field can be
// none (the next question's record is emptied when the match screen exits).
struct TQuesData {
    std::optional<int> iQuestionId;  // -1: the message carried no new question
    std::optional<std::string> sQuestion;
    std::optional<std::vector<std::string>> vsAnswers;
    std::optional<int> iRightPercentage;  // share of players who answered right, in percent
    std::optional<int> iRightIndex;       // from 0
    std::optional<int> iCurAnswerPlayerId;
    std::optional<int> iRound;
    std::optional<int> iMoney;
    std::optional<int> iNPCSelectIndex;  // from 0
    std::optional<int> iNpcUseCardId;    // 0 or less: none
    std::optional<std::vector<int>> tNpcUseSkillId;
    std::optional<std::vector<int>> tGameData = std::vector<int>{0, 0};  // element 0: stage progress
    std::optional<bool> bIsGameOver = false;

    // Removes every field.
    void clear() { *this = TQuesData::empty(); }
    static TQuesData empty();
};

// The two question records, alive for the whole run.
class TQuesRecords : public XoSingleton<TQuesRecords> {
public:
    TQuesData tQuesData;
    TQuesData tNextQuesData;
};

inline TQuesData& tQuesData() { return TQuesRecords::getInstance().tQuesData; }
inline TQuesData& tNextQuesData() { return TQuesRecords::getInstance().tNextQuesData; }

// Writes the pairing record from the message: every field but rightPercentage
// and npcUseSkillId, which are not kept.
void restoreMakePairData(const TMessage::ROOM_MakePairOk& m);

// Fills a question record (steps: the id always; the text, answers, share,
// right index and answerer only for an id of 0 or more; turn, money, robot
// pick, robot card and robot skills always, the skills none when none are
// given; the game data only when given).
void setQuesData(TQuesData& t, const std::string& question, const std::optional<std::vector<std::string>>& answers,
                 int rightPercentage, int rightIndex, int answererId, int questionId, int turn, int money, int npcIndex,
                 int npcCardId, const std::optional<std::vector<int>>& gameData,
                 const std::optional<std::vector<int>>& npcSkills);

// Copies every field the source holds into the target; the target keeps the
// fields the source lacks.
void updateQuesData(TQuesData& target, const TQuesData& source);

// What every receiver of a pairing result does before it switches screens:
// the pairing record, then the first question into tQuesData (without game
// data). tNextQuesData is not touched.
// Every processor that receives the pairing result hands its record here.
void takeMakePairOk(const TMessage::ROOM_MakePairOk& m);
