/*
 * Turns plain test data into the server's match messages and delivers the pairing result to a
 * logged-in client. A test changes the fields it cares about in one of the message structs;
 * record() then copies them into the wire record, with ints(), texts() and flags() converting the
 * lists, and fields(), where a struct has it, encodes that same record. MatchFixture logs in first
 * and then registers a probe that counts pairing results and passes them on to takeMakePairOk().
 * The probe is a singleton shared by the tests, so pair() compares its count before and after a
 * push instead of expecting a fixed number.
 */
#pragma once
// Shared pieces of the match tests: a client logged in to a role on a scripted
// game server, a receiver of the pairing result, and the server's match
// messages with a test's defaults, each made into its record (record()); the
// body (fields()) is the record's, for the pushes by ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/TAnswerMenu.h"
#include "match/tMakePairOk.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "tests/net/LoginTestSupport.h"

namespace matchtest {

// Copies in order, which matters because a player's position in the list decides the seat. An
// empty vector gives an empty list, not an absent one.
inline XoVectorInt ints(const std::vector<int>& v) {
    XoVectorInt out;
    for (int x : v) out.push(x);
    return out;
}
inline XoVectorString texts(const std::vector<std::string>& v) {
    XoVectorString out;
    for (const auto& x : v) out.push(x);
    return out;
}
// std::vector<bool> yields proxy objects rather than real bools; the declared type of x converts
// each one before it is pushed.
inline XoVectorBool flags(const std::vector<bool>& v) {
    XoVectorBool out;
    for (bool x : v) out.push(x);
    return out;
}

// The answer buttons: "on", or "off" with the picture of the disabled look.
inline std::vector<std::string> answerMenuLooks() {
    std::vector<std::string> out;
    for (int i = 1; i <= 4; ++i) {
        // Answers count from 1. A button that is not found leaves b null; the later steps allow
        // for that and report it as off with no picture name.
        auto* b = XoUIElement::castTo<XoUIButton>(TAnswerMenu::getInstance().answerItem(i));
        auto* look = b ? b->getLook(XoUIButton::STATUS_DISABLED) : nullptr;
        std::string file = look ? look->getFile() : "";
        // Keeps what follows the last underscore, and the next step cuts at the first dot:
        // "ui/btn_gray.png" gives "gray.png" and then "gray". Without an underscore, rfind returns
        // npos, npos + 1 wraps to 0 and the whole path stays.
        file = file.substr(file.rfind('_') + 1);
        // An enabled button reports just "on", even if it also has a disabled picture.
        out.push_back(b && b->isEnabled() ? "on" : "off " + file.substr(0, file.find('.')));
    }
    return out;
}

constexpr int kMe = 1001;     // the logged-in player (RoleLogin's default)
constexpr int kRival = 2002;  // the other fighter
constexpr int kRobot = 3003;  // a robot fighter

// The pairing result, field by field in its order.
struct PairResult {
    int roomId = 71;
    int battleId = 9001;
    int battleMode = 1;
    int gameMode = 1;
    int gameTime = 90;
    int gameData = 3;
    std::string gamePassCondition = "答对3题";
    // The order sets the seats: kMe gets 1 and kRival 2. The other player lists are read by the
    // same position, so a test that swaps or adds players must change them in step.
    std::vector<int> playerId{kMe, kRival};
    std::vector<std::string> playerName{"快乐答题王", "对手"};
    std::vector<int> playerLevel{5, 7};
    std::vector<int> playerSex{0, 1};
    std::vector<bool> playerIsVip{false, true};
    std::vector<int> playerVipLevel{0, 2};
    std::vector<int> playerHeadIcon{35, 12};
    std::vector<int> playerAnswerTime{15, 12};
    std::vector<bool> playerIsAI{false, false};
    std::vector<int> playerRage{10, 40};
    int questionId = 501;
    std::string question = "长城有多长？";
    std::vector<std::string> answer{"一万里", "五千里", "两万里", "三千里"};
    int rightPercentage = 64;
    int correctAnswerIndex = 2;
    int curAnswerPlayer = kMe;
    int npcSelectedIndex = 1;
    int npcUseToolId = 0;
    // Sent as an empty list, which the question record stores as present but empty.
    std::vector<int> npcUseSkillId{};
    int round = 1;
    int gold = 200;
    int curTimer = 33;
    bool isBeginLoad = false;
    std::string tips = "答对越快，得分越高";

    // Built anew at each call from the current fields, so a test can push, change a field and push
    // again. Nothing is checked or derived: lists of unequal length go out just as the test set
    // them.
    TMessage::ROOM_MakePairOk record() const {
        TMessage::ROOM_MakePairOk m;
        m.roomId = roomId, m.battleId = battleId, m.battleMode = battleMode, m.gameMode = gameMode;
        m.gameTime = gameTime, m.gameData = gameData, m.gamePassCondition = gamePassCondition;
        m.playerId = ints(playerId), m.playerName = texts(playerName), m.playerLevel = ints(playerLevel);
        m.playerSex = ints(playerSex), m.playerIsVip = flags(playerIsVip), m.playerVipLevel = ints(playerVipLevel);
        m.playerHeadIcon = ints(playerHeadIcon), m.playerAnswerTime = ints(playerAnswerTime);
        m.playerIsAI = flags(playerIsAI), m.playerRage = ints(playerRage);
        m.questionId = questionId, m.question = question, m.answer = texts(answer);
        m.rightPercentage = rightPercentage, m.correctAnswerIndex = correctAnswerIndex;
        m.curAnswerPlayer = curAnswerPlayer, m.npcSelectedIndex = npcSelectedIndex, m.npcUseToolId = npcUseToolId;
        m.npcUseSkillId = ints(npcUseSkillId), m.round = round, m.gold = gold, m.curTimer = curTimer;
        m.isBeginLoad = isBeginLoad, m.tips = tips;
        return m;
    }
    // Encodes the result of record(), so the body and the record cannot drift apart.
    XoFieldWriter fields() const { return TMessage::body(record()); }
};

// The next-question part shared by the answer, time-out and card replies.
struct NextQuestion {
    // Eleven fields, which with each reply's own ones give the totals noted at the structs: 4 + 11
    // + 3 = 18 for an answer, 1 + 11 + 3 = 15 for a time-out, 4 + 11 + 4 = 19 for a card. The
    // default values differ from PairResult's, so a test can tell the second question from the
    // first.
    int questionId = 502;
    std::string question = "太阳从哪边升起？";
    std::vector<std::string> answer{"东", "西", "南", "北"};
    int rightPercentage = 91;
    int correctAnswerIndex = 0;
    int nextAnswerPlayer = kRival;
    int round = 2;
    int gold = 220;
    int npcSelectedIndex = 3;
    int npcUseToolId = 0;
    std::vector<int> npcUseSkillId{};

    // Into the reply record that carries it.
    template <class R>
    void fill(R& m) const {
        // The replies are separate types that share these member names, hence the template; a
        // reply lacking one of them fails to compile. Only the shared part is written, and the
        // caller sets the rest.
        m.questionId = questionId, m.question = question, m.answer = texts(answer);
        m.rightPercentage = rightPercentage, m.correctAnswerIndex = correctAnswerIndex;
        m.nextAnswerPlayer = nextAnswerPlayer, m.round = round, m.gold = gold;
        m.npcSelectedIndex = npcSelectedIndex, m.npcUseToolId = npcUseToolId, m.npcUseSkillId = ints(npcUseSkillId);
    }
};

// BATTLE_SubmitAnswerOk, 18 fields.
struct AnswerReply {
    int battleId = 9001;
    // The choice, the right index and isRight are sent independently. A test for a wrong answer
    // must change isRight along with selectedIndex, because record() does not compare them.
    int selectedIndex = 2;
    int rightIndex = 2;
    bool isRight = true;
    NextQuestion next;
    int addRage = 25;
    std::vector<int> gameData{1, 0};
    bool isGameOver = false;

    TMessage::BATTLE_SubmitAnswerOk record() const {
        TMessage::BATTLE_SubmitAnswerOk m;
        m.battleId = battleId, m.selectedIndex = selectedIndex, m.rightIndex = rightIndex, m.isRight = isRight;
        // Must be given the same record that is returned, since it writes the question part in
        // place.
        next.fill(m);
        m.addRage = addRage, m.gameData = ints(gameData), m.isGameOver = isGameOver;
        return m;
    }
    XoFieldWriter fields() const { return TMessage::body(record()); }
};

// BATTLE_CurrentTimeOutOk, 15 fields.
struct TimeOutReply {
    int battleId = 9001;
    NextQuestion next;
    // Differs from the 25 of an answer and the 30 of a card, so the rage a test sees tells which
    // reply was applied.
    int addRage = 5;
    std::vector<int> gameData{1, 0};
    bool isGameOver = false;

    TMessage::BATTLE_CurrentTimeOutOk record() const {
        TMessage::BATTLE_CurrentTimeOutOk m;
        m.battleId = battleId;
        next.fill(m);
        m.addRage = addRage, m.gameData = ints(gameData), m.isGameOver = isGameOver;
        return m;
    }
};

// BATTLE_UseCardOk, 19 fields.
struct CardReply {
    int battleId = 9001;
    int playerId = kMe;
    int cardType = 1;
    std::string cardName = "幸运卡";
    // By default a card leaves the question standing: the id is -1 and the text and answers are
    // empty, a combination for which setQuesData keeps the old question. Fields not named here
    // keep NextQuestion's defaults, such as gold 220 and npcSelectedIndex 3. The names must stay
    // in declaration order or the initializer does not compile.
    NextQuestion next{.questionId = -1, .question = "", .answer = {}, .nextAnswerPlayer = kMe, .round = 1};
    int answerIndex = 0;
    std::vector<int> excludeAnswerIndex{};
    int addRage = 30;
    bool useCardSuccess = true;

    TMessage::BATTLE_UseCardOk record() const {
        TMessage::BATTLE_UseCardOk m;
        m.battleId = battleId, m.playerId = playerId, m.cardType = cardType, m.cardName = cardName;
        // The card's own playerId and the next answerer are separate fields, both kMe by default;
        // a test in which the rival plays a card has to decide on each.
        next.fill(m);
        m.answerIndex = answerIndex, m.excludeAnswerIndex = ints(excludeAnswerIndex), m.addRage = addRage;
        m.useCardSuccess = useCardSuccess;
        return m;
    }
};

// BATTLE_GameOver, 27 fields.
struct GameOverPush {
    int battleId = 9001;
    int winPlayerId = kMe;
    int lostPlayerId = kRival;
    // Position 0 is the winner by default. The ids of winner and loser are set separately above,
    // so reversing the outcome means changing those, not only the lists.
    std::vector<int> playerId{kMe, kRival};
    std::vector<std::string> playerName{"快乐答题王", "对手"};
    std::vector<int> playerLevel{5, 7};
    std::vector<int> playerSex{0, 1};
    std::vector<int> playerHeadIcon{35, 12};
    std::vector<std::string> playerTitle{"初出茅庐", "学霸"};
    std::vector<int> answerCount{4, 2};
    std::vector<int> goldBonus{120, 30};
    std::vector<int> expBonus{60, 15};
    std::vector<int> tokenBonus{2, 0};
    std::vector<int> curExp{300, 800};
    std::vector<int> upgradeExp{500, 1000};
    std::vector<int> nextUpgradeExp{700, 1200};
    std::vector<std::string> shareContent{"我赢了！", "下次再来"};
    int overType = 0;
    std::string overTypeTip = "";
    bool isAllOver = true;
    bool isDisband = false;
    std::string disbandReason = "";
    // The five drop lists start empty and are converted one by one; record() does not compare
    // their lengths, so a test that adds a drop should extend all five.
    std::vector<int> dropShopId{};
    std::vector<std::string> dropShopName{};
    std::vector<std::string> dropShopIcon{};
    std::vector<int> dropShopNum{};
    std::vector<int> dropShopDay{};

    TMessage::BATTLE_GameOver record() const {
        TMessage::BATTLE_GameOver m;
        m.battleId = battleId, m.winPlayerId = winPlayerId, m.lostPlayerId = lostPlayerId;
        m.playerId = ints(playerId), m.playerName = texts(playerName), m.playerLevel = ints(playerLevel);
        m.playerSex = ints(playerSex), m.playerHeadIcon = ints(playerHeadIcon), m.playerTitle = texts(playerTitle);
        m.answerCount = ints(answerCount), m.goldBonus = ints(goldBonus), m.expBonus = ints(expBonus);
        m.tokenBonus = ints(tokenBonus), m.curExp = ints(curExp), m.upgradeExp = ints(upgradeExp);
        m.nextUpgradeExp = ints(nextUpgradeExp), m.shareContent = texts(shareContent);
        m.overType = overType, m.overTypeTip = overTypeTip, m.isAllOver = isAllOver, m.isDisband = isDisband;
        m.disbandReason = disbandReason;
        m.dropShopId = ints(dropShopId), m.dropShopName = texts(dropShopName), m.dropShopIcon = texts(dropShopIcon);
        m.dropShopNum = ints(dropShopNum), m.dropShopDay = ints(dropShopDay);
        return m;
    }
    XoFieldWriter fields() const { return TMessage::body(record()); }
};

// BATTLE_GameOverStat, 16 lists: the ids, the names and the fourteen numbers per player.
struct GameOverStat {
    std::vector<int> playerId{kMe, kRival};
    std::vector<std::string> playerName{"快乐答题王", "对手"};
    // winCount, answerCount, gold basic/VIP/prop/enemies/activity/total, exp the same six.
    std::vector<std::vector<int>> numbers{
        {1, 0},    {4, 2},   {50, 20}, {10, 0}, {20, 5}, {30, 5}, {10, 0},
        {120, 30}, {30, 10}, {5, 0},   {10, 2}, {10, 3}, {5, 0},  {60, 15},
    };

    // The totals are plain data and are not computed here. The defaults do add up, as 50 + 10 + 20
    // + 30 + 10 = 120 gold and 30 + 5 + 10 + 10 + 5 = 60 exp for the first player, so a test that
    // changes a part must also change the total if it needs them to agree.
    TMessage::BATTLE_GameOverStat record() const {
        TMessage::BATTLE_GameOverStat m;
        m.playerId = ints(playerId), m.playerName = texts(playerName);
        // This order gives the positions in numbers their meaning: 0 is winCount, 7 goldBonus, 13
        // expBonus. Moving an entry would silently send values under another name, as all members
        // have the same type.
        XoVectorInt* lists[] = {&m.winCount,         &m.answerCount,      &m.goldBasicBonus,    &m.goldVipBonus,
                                &m.goldPropBonus,    &m.goldEnemiesBonus, &m.goldActivityBonus, &m.goldBonus,
                                &m.expBasicBonus,    &m.expVipBonus,      &m.expPropBonus,      &m.expEnemiesBonus,
                                &m.expActivityBonus, &m.expBonus};
        // Stops at the shorter side: with fewer than fourteen lists the remaining members stay as
        // constructed, and extra lists are ignored.
        for (size_t k = 0; k < numbers.size() && k < std::size(lists); ++k) *lists[k] = ints(numbers[k]);
        return m;
    }
    XoFieldWriter fields() const { return TMessage::body(record()); }
};

// BATTLE_GetUsingSkillListOk: seven lists by skill.
struct SkillList {
    // The seven lists describe one skill per position: the second is id 18, type 8, level 2 and
    // costs 40 anger. The ids are deliberately not in ascending order of position, so order of
    // arrival and order by id can be told apart.
    std::vector<int> skillId{11, 18, 14};
    std::vector<std::string> skillName{"致盲", "驱散", "昏迷"};
    std::vector<int> skillType{1, 8, 4};
    std::vector<std::string> skillIcon{"skill/1.png", "skill/8.png", "skill/4.png"};
    std::vector<std::string> skillNameIcon{"skill/n1.png", "skill/n8.png", "skill/n4.png"};
    std::vector<int> skillLevel{1, 2, 3};
    std::vector<int> useAnger{30, 40, 50};

    TMessage::BATTLE_GetUsingSkillListOk record() const {
        // Naming the members requires the message to be an aggregate and the names to follow its
        // declaration order.
        return {.skillId = ints(skillId),
                .skillName = texts(skillName),
                .skillType = ints(skillType),
                .skillIcon = texts(skillIcon),
                .skillNameIcon = texts(skillNameIcon),
                .skillLevel = ints(skillLevel),
                .useAnger = ints(useAnger)};
    }
};

// PLAYER_GetPlayerPropOk: the card slots in order (item id, count, kind).
inline TMessage::PLAYER_GetPlayerPropOk cardSlots(const std::vector<int>& ids, const std::vector<int>& nums,
                                                  const std::vector<int>& kinds) {
    TMessage::PLAYER_GetPlayerPropOk m;
    // The count comes from kinds, while the number of names below comes from ids. Arguments of
    // equal length keep the message consistent; with three kinds and two ids it would announce
    // three slots but name two.
    m.count = (int)kinds.size(), m.shopItemId = ints(ids);
    m.shopItemName = texts(std::vector<std::string>(ids.size(), "卡"));
    m.shopItemNum = ints(nums), m.shopItemType = ints(kinds);
    return m;
}
inline XoFieldWriter cardListFields(const std::vector<int>& ids, const std::vector<int>& nums,
                                    const std::vector<int>& kinds) {
    return TMessage::body(cardSlots(ids, nums, kinds));
}

// A receiver of the pairing result as every pairing processor takes it
// (found by name as "TProtocolProcessorPairProbe").
class TProtocolProcessorPairProbe : public XoSingleton<TProtocolProcessorPairProbe>, public TProtocolProcessorBase {
public:
    // The name given to the base is the one used in registerByName() and has to stay identical to
    // it. kReply may be used although it is declared further down, because constructor bodies see
    // the whole class.
    TProtocolProcessorPairProbe() : TProtocolProcessorBase("TProtocolProcessorPairProbe") { bindReply(this, kReply); }
    static void registerByName() {
        // The factory returns the singleton and not a new object, so the instance found by name is
        // the one whose count pair() reads.
        XoObjectRegistry::getInstance().registerObject("TProtocolProcessorPairProbe", [] {
            return static_cast<XoObject*>(&TProtocolProcessorPairProbe::getInstance());
        });
    }
    void regAll() {
        // regReplies takes a list, so the single reply is wrapped in an array. This is separate
        // from the constructor because SetUp repeats it for each test, while a singleton is not
        // constructed anew each time.
        const Reply<TProtocolProcessorPairProbe> replies[] = {kReply};
        regReplies(replies);
    }
    void Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec) {
        // Counted before the record is handed on, so the count tells that the message arrived,
        // whatever the fill does with it.
        ++received;
        takeMakePairOk(rec);
    }
    static constexpr Reply<TProtocolProcessorPairProbe> kReply =
        XO_REPLY(TProtocolProcessorPairProbe, Parse_ROOM_MakePairOk);
    // Not set back between tests here; only the difference across a push has meaning.
    int received = 0;
};

// A client logged in as kMe with a pairing receiver registered.
class MatchFixture : public logintest::LoginFixture {
protected:
    void SetUp() override {
        // The login comes first, and the receiver is then registered on the client that it leaves
        // behind.
        loginToRole(role);
        TProtocolProcessorPairProbe::registerByName();
        TProtocolProcessorPairProbe::getInstance().regAll();
    }
    // The pairing result over the wire, handled.
    void pair(const PairResult& p) {
        // Read before the push, because earlier tests or an earlier pair() may already have raised
        // it.
        int before = TProtocolProcessorPairProbe::getInstance().received;
        push(p.record());
        // The message must have been handled by the time push() returns. A failed assert leaves
        // only this helper, so the calling test goes on and its later checks may fail as well.
        ASSERT_EQ(before + 1, TProtocolProcessorPairProbe::getInstance().received);
    }
    logintest::RoleLogin role;
};

}  // namespace matchtest
