#pragma once
// Shared pieces of the match tests: a client logged in to a role on a scripted
// game server, a receiver of the pairing result, and the server's match
// messages field by field in their order.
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
inline XoVectorBool flags(const std::vector<bool>& v) {
    XoVectorBool out;
    for (bool x : v) out.push(x);
    return out;
}

// The answer buttons: "on", or "off" with the picture of the disabled look.
inline std::vector<std::string> answerMenuLooks() {
    std::vector<std::string> out;
    for (int i = 1; i <= 4; ++i) {
        auto* b = XoUIElement::castTo<XoUIButton>(TAnswerMenu::getInstance().answerItem(i));
        auto* look = b ? b->getLook(XoUIButton::STATUS_DISABLED) : nullptr;
        std::string file = look ? look->getFile() : "";
        file = file.substr(file.rfind('_') + 1);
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
    std::vector<int> npcUseSkillId{};
    int round = 1;
    int gold = 200;
    int curTimer = 33;
    bool isBeginLoad = false;
    std::string tips = "答对越快，得分越高";

    XoFieldWriter fields() const {
        XoFieldWriter w;
        w.writeInt(roomId).writeInt(battleId).writeInt(battleMode).writeInt(gameMode).writeInt(gameTime);
        w.writeInt(gameData).writeString(gamePassCondition);
        w.writeInts(ints(playerId)).writeStrings(texts(playerName)).writeInts(ints(playerLevel));
        w.writeInts(ints(playerSex)).writeBooleans(flags(playerIsVip)).writeInts(ints(playerVipLevel));
        w.writeInts(ints(playerHeadIcon)).writeInts(ints(playerAnswerTime)).writeBooleans(flags(playerIsAI));
        w.writeInts(ints(playerRage));
        w.writeInt(questionId).writeString(question).writeStrings(texts(answer)).writeInt(rightPercentage);
        w.writeInt(correctAnswerIndex).writeInt(curAnswerPlayer).writeInt(npcSelectedIndex).writeInt(npcUseToolId);
        w.writeInts(ints(npcUseSkillId)).writeInt(round).writeInt(gold).writeInt(curTimer);
        w.writeBoolean(isBeginLoad).writeString(tips);
        return w;
    }
};

// The next-question part shared by the answer, time-out and card replies.
struct NextQuestion {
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
};

// BATTLE_SubmitAnswerOk, 18 fields.
struct AnswerReply {
    int battleId = 9001;
    int selectedIndex = 2;
    int rightIndex = 2;
    bool isRight = true;
    NextQuestion next;
    int addRage = 25;
    std::vector<int> gameData{1, 0};
    bool isGameOver = false;

    XoFieldWriter fields() const {
        XoFieldWriter w;
        w.writeInt(battleId).writeInt(selectedIndex).writeInt(rightIndex).writeBoolean(isRight);
        w.writeInt(next.questionId).writeString(next.question).writeStrings(texts(next.answer));
        w.writeInt(next.rightPercentage).writeInt(next.correctAnswerIndex).writeInt(next.nextAnswerPlayer);
        w.writeInt(next.round).writeInt(next.gold).writeInt(next.npcSelectedIndex).writeInt(next.npcUseToolId);
        w.writeInts(ints(next.npcUseSkillId)).writeInt(addRage).writeInts(ints(gameData)).writeBoolean(isGameOver);
        return w;
    }
};

// BATTLE_CurrentTimeOutOk, 15 fields.
struct TimeOutReply {
    int battleId = 9001;
    NextQuestion next;
    int addRage = 5;
    std::vector<int> gameData{1, 0};
    bool isGameOver = false;

    XoFieldWriter fields() const {
        XoFieldWriter w;
        w.writeInt(battleId);
        w.writeInt(next.questionId).writeString(next.question).writeStrings(texts(next.answer));
        w.writeInt(next.rightPercentage).writeInt(next.correctAnswerIndex).writeInt(next.nextAnswerPlayer);
        w.writeInt(next.round).writeInt(next.gold).writeInt(next.npcSelectedIndex).writeInt(next.npcUseToolId);
        w.writeInts(ints(next.npcUseSkillId)).writeInt(addRage).writeInts(ints(gameData)).writeBoolean(isGameOver);
        return w;
    }
};

// BATTLE_UseCardOk, 19 fields.
struct CardReply {
    int battleId = 9001;
    int playerId = kMe;
    int cardType = 1;
    std::string cardName = "幸运卡";
    NextQuestion next{.questionId = -1, .question = "", .answer = {}, .nextAnswerPlayer = kMe, .round = 1};
    int answerIndex = 0;
    std::vector<int> excludeAnswerIndex{};
    int addRage = 30;
    bool useCardSuccess = true;

    XoFieldWriter fields() const {
        XoFieldWriter w;
        w.writeInt(battleId).writeInt(playerId).writeInt(cardType).writeString(cardName);
        w.writeInt(next.questionId).writeString(next.question).writeStrings(texts(next.answer));
        w.writeInt(next.rightPercentage).writeInt(next.correctAnswerIndex).writeInt(next.nextAnswerPlayer);
        w.writeInt(next.round).writeInt(next.gold).writeInt(next.npcSelectedIndex).writeInt(next.npcUseToolId);
        w.writeInts(ints(next.npcUseSkillId)).writeInt(answerIndex).writeInts(ints(excludeAnswerIndex));
        w.writeInt(addRage).writeBoolean(useCardSuccess);
        return w;
    }
};

// BATTLE_GameOver, 27 fields.
struct GameOverPush {
    int battleId = 9001;
    int winPlayerId = kMe;
    int lostPlayerId = kRival;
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
    std::vector<int> dropShopId{};
    std::vector<std::string> dropShopName{};
    std::vector<std::string> dropShopIcon{};
    std::vector<int> dropShopNum{};
    std::vector<int> dropShopDay{};

    XoFieldWriter fields() const {
        XoFieldWriter w;
        w.writeInt(battleId).writeInt(winPlayerId).writeInt(lostPlayerId);
        w.writeInts(ints(playerId)).writeStrings(texts(playerName)).writeInts(ints(playerLevel));
        w.writeInts(ints(playerSex)).writeInts(ints(playerHeadIcon)).writeStrings(texts(playerTitle));
        w.writeInts(ints(answerCount)).writeInts(ints(goldBonus)).writeInts(ints(expBonus));
        w.writeInts(ints(tokenBonus)).writeInts(ints(curExp)).writeInts(ints(upgradeExp));
        w.writeInts(ints(nextUpgradeExp)).writeStrings(texts(shareContent));
        w.writeInt(overType).writeString(overTypeTip).writeBoolean(isAllOver).writeBoolean(isDisband);
        w.writeString(disbandReason);
        w.writeInts(ints(dropShopId)).writeStrings(texts(dropShopName)).writeStrings(texts(dropShopIcon));
        w.writeInts(ints(dropShopNum)).writeInts(ints(dropShopDay));
        return w;
    }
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

    XoFieldWriter fields() const {
        XoFieldWriter w;
        w.writeInts(ints(playerId)).writeStrings(texts(playerName));
        for (const auto& n : numbers) w.writeInts(ints(n));
        return w;
    }
};

// BATTLE_GetUsingSkillListOk: seven lists by skill.
struct SkillList {
    std::vector<int> skillId{11, 18, 14};
    std::vector<std::string> skillName{"致盲", "驱散", "昏迷"};
    std::vector<int> skillType{1, 8, 4};
    std::vector<std::string> skillIcon{"skill/1.png", "skill/8.png", "skill/4.png"};
    std::vector<std::string> skillNameIcon{"skill/n1.png", "skill/n8.png", "skill/n4.png"};
    std::vector<int> skillLevel{1, 2, 3};
    std::vector<int> useAnger{30, 40, 50};

    XoFieldWriter fields() const {
        XoFieldWriter w;
        w.writeInts(ints(skillId)).writeStrings(texts(skillName)).writeInts(ints(skillType));
        w.writeStrings(texts(skillIcon)).writeStrings(texts(skillNameIcon)).writeInts(ints(skillLevel));
        w.writeInts(ints(useAnger));
        return w;
    }
};

// PLAYER_GetPlayerPropOk: the card slots in order (item id, count, kind).
inline XoFieldWriter cardListFields(const std::vector<int>& ids, const std::vector<int>& nums,
                                    const std::vector<int>& kinds) {
    XoFieldWriter w;
    w.writeInt((int)kinds.size()).writeInts(ints(ids));
    w.writeStrings(texts(std::vector<std::string>(ids.size(), "卡"))).writeStrings(texts({}));
    w.writeInts(ints(nums)).writeInts(ints(kinds));
    return w;
}

// A receiver of the pairing result as every pairing processor takes it
// (found by name as "TProtocolProcessorPairProbe").
class TProtocolProcessorPairProbe : public XoSingleton<TProtocolProcessorPairProbe>, public TProtocolProcessorBase {
public:
    TProtocolProcessorPairProbe() : TProtocolProcessorBase("TProtocolProcessorPairProbe") {
        bindReply(this, kReply);
    }
    static void registerByName() {
        XoObjectRegistry::getInstance().registerObject("TProtocolProcessorPairProbe", [] {
            return static_cast<XoObject*>(&TProtocolProcessorPairProbe::getInstance());
        });
    }
    void regAll() {
        const Reply<TProtocolProcessorPairProbe> replies[] = {kReply};
        regReplies(replies);
    }
    void Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec) {
        ++received;
        takeMakePairOk(rec);
    }
    static constexpr Reply<TProtocolProcessorPairProbe> kReply =
        XO_REPLY(TProtocolProcessorPairProbe, Parse_ROOM_MakePairOk);
    int received = 0;
};

// A client logged in as kMe with a pairing receiver registered.
class MatchFixture : public logintest::LoginFixture {
protected:
    void SetUp() override {
        loginToRole(role);
        TProtocolProcessorPairProbe::registerByName();
        TProtocolProcessorPairProbe::getInstance().regAll();
    }
    // The pairing result over the wire, handled.
    void pair(const PairResult& p) {
        XoFieldWriter w = p.fields();
        int before = TProtocolProcessorPairProbe::getInstance().received;
        push(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePairOk, w);
        ASSERT_EQ(before + 1, TProtocolProcessorPairProbe::getInstance().received);
    }
    logintest::RoleLogin role;
};

}  // namespace matchtest
