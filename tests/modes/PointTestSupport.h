#pragma once
// The stage-mode tests' fixture: a logged-in role on the stage-mode screen with
// its three entry requests taken, and writers of the server's replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "modes/TScenePointAnswer.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/net/LoginTestSupport.h"

namespace pointtest {
using P = TProtocol;

struct Stage {
    int pointsId = 0, number = 0, npcHeadIcon = 0;
    std::string npcName, npcRemark, npcVoice, passCondition, buyCondition;
    int costType = 0;
    std::string skipTip = "跳过本关？", buyTip = "解锁本关？", bossTip;
};
inline XoFieldWriter current(const Stage& s) {
    return TMessage::body(TMessage::POINTS_StartLoadingOk{.pointsId = s.pointsId,
                                                          .number = s.number,
                                                          .npcHeadIcon = s.npcHeadIcon,
                                                          .npcName = s.npcName,
                                                          .npcLevel = 3,
                                                          .npcRemark = s.npcRemark,
                                                          .npcVoice = s.npcVoice,
                                                          .passCondition = s.passCondition,
                                                          .buyCondition = s.buyCondition,
                                                          .costType = s.costType,
                                                          .costCount = 100,
                                                          .skipTip = s.skipTip,
                                                          .buyTip = s.buyTip,
                                                          .isBoss = false,
                                                          .bossTip = s.bossTip});
}
inline Stage stage(int id, int cost = 0) {
    Stage s;
    s.pointsId = id;
    s.number = id;
    s.npcHeadIcon = 40 + id;
    s.npcName = "关主" + std::to_string(id);
    s.npcRemark = "来战" + std::to_string(id);
    s.passCondition = "答对" + std::to_string(id) + "题";
    s.buyCondition = "花费" + std::to_string(id) + "钻石";
    s.costType = cost;
    s.bossTip = "再过" + std::to_string(id) + "关是首领";
    return s;
}

// Records with stage ids first..first+n-1; stage id 0 where asked.
inline XoFieldWriter records(int first, int n, int pages = 1, int pageIndex = 1, std::vector<int> ids = {}) {
    XoVectorInt id, number, head, sex, level;
    XoVectorString name, remark, voice, cond, boss;
    XoVectorBool pass, isBoss;
    for (int i = 0; i < n; ++i) {
        const int sid = ids.empty() ? first + i : ids[(size_t)i];
        id.push(sid), number.push(sid), head.push(60 + sid), sex.push(i % 2), level.push(1);
        name.push("对手" + std::to_string(sid)), remark.push("台词" + std::to_string(sid));
        voice.push(sid % 5 == 0 ? "boss" + std::to_string(sid) + ".mp3" : "");
        cond.push("条件" + std::to_string(sid)), boss.push("提示" + std::to_string(sid));
        pass.push(i % 2 == 0), isBoss.push(false);
    }
    return TMessage::body(TMessage::POINTS_GetPassPointsListOk{.pointsId = id,
                                                               .nubmer = number,
                                                               .npcHeadIcon = head,
                                                               .npcName = name,
                                                               .npcSex = sex,
                                                               .npcLevel = level,
                                                               .npcRemark = remark,
                                                               .npcVoive = voice,
                                                               .passCondition = cond,
                                                               .isPass = pass,
                                                               .isBoss = isBoss,
                                                               .bossTip = boss,
                                                               .pageIndex = pageIndex,
                                                               .fullListSize = pages});
}

inline XoFieldWriter allRank(int n, const std::string& mine = "第12名") {
    XoVectorInt id, amount, head, sex, vipLevel;
    XoVectorString name, place, title;
    XoVectorBool vip;
    for (int i = 0; i < n; ++i) {
        id.push(5000 + i), name.push("玩家" + std::to_string(i)), amount.push(100 - i);
        place.push("No." + std::to_string(i + 1)), head.push(i), title.push("称号"), sex.push(i % 2);
        vip.push(false), vipLevel.push(0);
    }
    return TMessage::body(TMessage::PLAYER_GetTopRecordOk{.playerId = id,
                                                          .name = name,
                                                          .amount = amount,
                                                          .ranking = place,
                                                          .headIcon = head,
                                                          .nameTitle = title,
                                                          .sex = sex,
                                                          .myRanking = mine,
                                                          .myAmount = 30,
                                                          .myHeadIcon = 35,
                                                          .mySex = 0,
                                                          .shareContent = "分享",
                                                          .isVip = vip,
                                                          .vipLevel = vipLevel});
}

inline XoFieldWriter friendRank(int n) {
    XoVectorInt place, id, sex, head, count;
    XoVectorString name;
    for (int i = 0; i < n; ++i)
        place.push(i + 1), id.push(7000 + i), name.push("好友" + std::to_string(i)), sex.push(i % 2), head.push(i),
            count.push(50 - i);
    return TMessage::body(TMessage::FRIEND_GetTopPassOk{.ranking = place,
                                                        .playerId = id,
                                                        .playerName = name,
                                                        .playerSex = sex,
                                                        .playerHeadIcon = head,
                                                        .passCount = count});
}

// A buy or skip reply (POINTS_BuyPointsOk, POINTS_SkipPointsOk).
template <class R>
R result(bool ok, const std::string& message = "") {
    return R{.isSuccess = ok, .message = message, .itemId = 0, .failType = ok ? 0 : 1};
}

class PointFixture : public logintest::LoginFixture {
protected:
    void SetUp() override {
        loginToRole(role);
        if (HasFatalFailure()) return;
        server.ignore(P::MAIN_CHAT, P::CHAT_ChangeChannel);
        enter();
    }
    // The screen shown anew, with its three entry requests taken.
    void enter() {
        replaceScene(TScenePointAnswer::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
        auto c = server.expect(P::MAIN_POINTS, P::POINTS_GetCurrentPoints);
        ASSERT_TRUE(c) << server.lastError();
        EXPECT_EQ(role.playerId, c->fields.getInt(0));
        auto r = server.expect(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
        ASSERT_TRUE(r) << server.lastError();
        EXPECT_EQ(1, r->fields.getInt(0));
        EXPECT_EQ(6, r->fields.getInt(1));
        auto l = server.expect(P::MAIN_POINTS, P::POINTS_GetPassPointsList);
        ASSERT_TRUE(l) << server.lastError();
        EXPECT_EQ(role.playerId, l->fields.getInt(0));
        EXPECT_EQ(1, l->fields.getInt(1));
    }
    void pushCurrent(const Stage& s) { push(P::MAIN_POINTS, P::POINTS_StartLoadingOk, current(s)); }
    void pushRecords(int first, int n, int pages = 1, int pageIndex = 1, std::vector<int> ids = {}) {
        push(P::MAIN_POINTS, P::POINTS_GetPassPointsListOk, records(first, n, pages, pageIndex, std::move(ids)));
    }
    TScenePointAnswer& screen() { return TScenePointAnswer::getInstance(); }
    TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
    XoUIButton* button(const std::string& name) { return h.findAs<XoUIButton>(name); }
    bool visible(const std::string& name) {
        XoUIElement* e = h.find(name);
        return e && e->isVisible();
    }
    std::string text(const std::string& name) {
        XoUIElement* e = h.find(name);
        if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) return l->getText();
        if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(e)) return d->getText();
        return "(none)";
    }
    std::string file(const std::string& name) {
        XoUIElement* e = h.find(name);
        return e ? e->getFile() : "(none)";
    }
    XoUIElement* row(const std::string& name) { return h.find(name); }
    std::string rowText(const std::string& rowName, const char* child) {
        XoUIElement* r = row(rowName);
        XoUIElement* e = r ? findChildElement(r, child) : nullptr;
        if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) return l->getText();
        if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(e)) return d->getText();
        return "(none)";
    }
    int rowLook(const std::string& rowName, const char* child) {
        XoUIElement* r = row(rowName);
        auto* b = r ? findChild<XoUIButton>(r, child) : nullptr;
        return b ? b->getButtonStatus() : -1;
    }
    int look(const std::string& name) {
        XoUIButton* b = button(name);
        return b ? b->getButtonStatus() : -1;
    }
    // Names of the rows the table shows, in order.
    std::vector<std::string> rows(const std::string& table) {
        std::vector<std::string> out;
        auto* t = h.findAs<XoUITableContainer>(table);
        for (int i = 0; t && i < t->getCellCount(); ++i) out.push_back(t->getCellElement(i)->getName());
        return out;
    }

    logintest::RoleLogin role;
};
}  // namespace pointtest
