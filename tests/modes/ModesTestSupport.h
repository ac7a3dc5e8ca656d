#pragma once
// The programme-mode tests' fixture: a client logged in up to the hub on a
// scripted server, the hall and the stage room entered, and the records of the
// messages the hall and the room exchange, every field set.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "hub/TUIMatch.h"
#include "modes/TProtocolProcessorSceneHallZhanShen.h"
#include "modes/TSceneHallZhanShen.h"
#include "tests/hub/HubTestSupport.h"

namespace modestest {

constexpr int kMe = 1001;  // the logged-in player (RoleLogin's default)
constexpr int R = TProtocol::MAIN_ROOM;

inline XoVectorInt ints(std::initializer_list<int> v) {
    XoVectorInt out;
    for (int i : v) out.push(i);
    return out;
}
inline XoVectorInt ints(const std::vector<int>& v) {
    XoVectorInt out;
    for (int i : v) out.push(i);
    return out;
}
inline XoVectorBool flags(const std::vector<bool>& v) {
    XoVectorBool out;
    for (bool b : v) out.push(b);
    return out;
}
inline XoVectorString texts(const std::vector<std::string>& v) {
    XoVectorString out;
    for (const auto& s : v) out.push(s);
    return out;
}

// ROOM_EnterRoomOk with every one of its 26 fields; per-seat values by seat.
struct RoomEntered {
    int roomId = 71;
    int wnersId = kMe;
    int answerSeconds = 15;
    std::vector<int> playerId{kMe, 2002, 3003};
    std::vector<std::string> playerName{"甲", "乙", "丙"};
    std::vector<int> playerHeadIcon{30, 31, 32};
    std::vector<std::string> playerTitle{"a", "b", "c"};
    std::vector<bool> playerIsReady{true, true, true};
    std::vector<bool> playerIsShow{true, true, true};
    std::optional<std::vector<bool>> seatUsed;  // as many as the players when none
    int selectedPlayerIdnex = 0;
    int selectedPlayerDrop = 0;

    TMessage::ROOM_EnterRoomOk record() const {
        const size_t n = playerId.size();
        std::vector<int> zeros(n, 0), levels, sexes, money;
        for (size_t i = 0; i < n; ++i) levels.push_back(5 + (int)i), sexes.push_back((int)i % 2), money.push_back(100);
        return {.roomId = roomId,
                .battleMode = 2,
                .playerNumMode = (int)n,
                .useSeatCount = (int)n,
                .answerSeconds = answerSeconds,
                .wnersId = wnersId,
                .seatUsed = flags(seatUsed.value_or(std::vector<bool>(n, true))),
                .playerId = ints(playerId),
                .playerName = texts(playerName),
                .playerLevel = ints(levels),
                .playerSex = ints(sexes),
                .playerHeadIcon = ints(playerHeadIcon),
                .playerTitle = texts(playerTitle),
                .playerIsVip = flags(std::vector<bool>(n)),
                .playerVipLevel = ints(zeros),
                .playerIsAuthenticate = flags(std::vector<bool>(n)),
                .playerMoney = ints(money),
                .playerIsReady = flags(playerIsReady),
                .playerIsShow = flags(playerIsShow),
                .selectedPlayerIdnex = selectedPlayerIdnex,
                .selectedPlayerDrop = selectedPlayerDrop,
                .inBattleState = false,
                .isReturnRoom = false,
                .isEnterRoom = true,
                .changeSujectName = "历史",
                .isChangeRoom = false};
    }
};

// PLAYER_GetTopRecordOk with n players.
inline TMessage::PLAYER_GetTopRecordOk topList(int n) {
    TMessage::PLAYER_GetTopRecordOk l;
    for (int i = 0; i < n; ++i) {
        l.playerId.push(5000 + i);
        l.name.push("玩家" + std::to_string(i));
        l.amount.push(10000 - i);
        l.ranking.push(std::to_string(i + 1));
        l.headIcon.push(21 + i);
        l.nameTitle.push(i == 1 ? "战神" : "");
        l.sex.push(i % 2);
        l.isVip.push(i == 2);
        l.vipLevel.push(i == 2 ? 3 : 0);
    }
    l.myRanking = "99", l.myAmount = 1234, l.myHeadIcon = 35, l.mySex = 0, l.shareContent = "";
    return l;
}
// The same as a body, for a push by ids.
inline XoFieldWriter topRecord(int n) { return TMessage::body(topList(n)); }

class HallFixture : public hubtest::HubFixture {
protected:
    TSceneHallZhanShen& hall() { return TSceneHallZhanShen::getInstance(); }
    TProtocolProcessorSceneHallZhanShen& queue() { return TProtocolProcessorSceneHallZhanShen::getInstance(); }
    TGlobal_Frame_Setting_STB& focus() { return TGlobal_Frame_Setting_STB::getInstance(); }
    TUIMatch& pop() { return TUIMatch::getInstance(); }

    // The hub, then the hall through the programme mode's button, its entry's
    // ranking request taken (the island panel's own requests are not looked at).
    void enterHall() {
        enterHub();
        for (auto [m, s] : {std::pair{TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus},
                            {TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail},
                            {TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery}})
            server.ignore(m, s);
        ASSERT_TRUE(h.touch("QmButtonMode2"));
        h.frame();
        ASSERT_EQ(TSceneHallZhanShen::kLayoutName, hubtest::running());
        auto list = take(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecord);
        ASSERT_TRUE(list) << server.lastError();
        const auto topRecord = read<TMessage::PLAYER_GetTopRecord>(*list);
        EXPECT_EQ(1, topRecord.timeType);
        EXPECT_EQ(4, topRecord.rangkingType);
    }
    // The next message of those ids, passing over others (none when it does not come).
    std::optional<ScriptedMessage> take(int mainId, int subId) {
        for (int i = 0; i < 20; ++i) {
            h.frame();
            auto m = server.next();
            if (!m) return std::nullopt;
            if (m->mainId == mainId && m->subId == subId) return m;
        }
        return std::nullopt;
    }
    // Whether a message of those ids comes before the client falls silent.
    bool sends(int mainId, int subId) { return take(mainId, subId).has_value(); }
    void list(int n) { push(topList(n)); }
    void quickMatchOk(bool isPass, const std::string& tips = "") {
        push(TMessage::ROOM_QuickMatchOk{.isPass = isPass, .tips = tips, .itemId = 0});
    }
};

}  // namespace modestest
