/*
 * Turns a few arguments into whole server replies for the stage-mode screen and reads back what
 * the screen then shows. The free builders derive names, texts and icons from a stage id or a row
 * index, so a test can work out the expected text from the number it passed in. The fixture logs
 * in, shows the screen and takes its entry requests in SetUp(), then pushes such replies and looks
 * elements up by name. A lookup that finds nothing gives a marker value instead of crashing, so
 * the failed comparison tells what was missing.
 */
#pragma once
// The stage-mode tests' fixture: a logged-in role on the stage-mode screen with
// its three entry requests taken, and the records of the server's replies.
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

// The fields of a current-stage reply that tests vary. The skip and buy questions have default
// texts, while bossTip stays empty unless it is set.
struct Stage {
    int pointsId = 0, number = 0, npcHeadIcon = 0;
    std::string npcName, npcRemark, npcVoice, passCondition, buyCondition;
    int costType = 0;
    std::string skipTip = "跳过本关？", buyTip = "解锁本关？", bossTip;
};
// Level 3, cost count 100 and isBoss false are fixed here. A test that needs other values changes
// the returned record before pushing it.
inline TMessage::POINTS_StartLoadingOk current(const Stage& s) {
    return {.pointsId = s.pointsId,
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
            .bossTip = s.bossTip};
}
// Each text carries the id: stage(7) has number 7, head icon 47 and the name 关主7. npcVoice stays
// empty and the cost type is 0 unless given.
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
inline TMessage::POINTS_GetPassPointsListOk records(int first, int n, int pages = 1, int pageIndex = 1,
                                                    std::vector<int> ids = {}) {
    // A non-empty ids list replaces the running ids and must hold at least n entries, as it is
    // indexed by row without a check.
    TMessage::POINTS_GetPassPointsListOk l;
    for (int i = 0; i < n; ++i) {
        // For example, first 3 and n 2 give stages 3 and 4, while ids {5, 0} give stages 5 and 0
        // whatever first is.
        const int sid = ids.empty() ? first + i : ids[(size_t)i];
        // The reply is a set of parallel arrays. Each row pushes exactly one value to every array,
        // so that one index means the same record in all of them; a new column must keep to this.
        l.pointsId.push(sid), l.nubmer.push(sid), l.npcHeadIcon.push(60 + sid), l.npcSex.push(i % 2);
        l.npcLevel.push(1);
        l.npcName.push("对手" + std::to_string(sid)), l.npcRemark.push("台词" + std::to_string(sid));
        // Ids divisible by 5 have a voice file, such as boss10.mp3 for 10. Id 0 counts as
        // divisible too and gets boss0.mp3.
        l.npcVoive.push(sid % 5 == 0 ? "boss" + std::to_string(sid) + ".mp3" : "");
        l.passCondition.push("条件" + std::to_string(sid)), l.bossTip.push("提示" + std::to_string(sid));
        // Passed or not goes by the row, not the id: rows 0, 2, 4 are passed, whichever stages
        // they hold.
        l.isPass.push(i % 2 == 0), l.isBoss.push(false);
    }
    // fullListSize takes the pages argument and is independent of the n rows pushed above.
    l.pageIndex = pageIndex, l.fullListSize = pages;
    return l;
}

// Row i is player 5000 + i with amount 100 - i and the text No.(i + 1), so the rows come already
// sorted. The player's own line is set apart from the rows, so its rank can lie beyond the n
// listed.
inline TMessage::PLAYER_GetTopRecordOk allRank(int n, const std::string& mine = "第12名") {
    TMessage::PLAYER_GetTopRecordOk l;
    for (int i = 0; i < n; ++i) {
        l.playerId.push(5000 + i), l.name.push("玩家" + std::to_string(i)), l.amount.push(100 - i);
        l.ranking.push("No." + std::to_string(i + 1)), l.headIcon.push(i), l.nameTitle.push("称号");
        l.sex.push(i % 2), l.isVip.push(false), l.vipLevel.push(0);
    }
    l.myRanking = mine, l.myAmount = 30, l.myHeadIcon = 35, l.mySex = 0, l.shareContent = "分享";
    return l;
}

// Here the ranking is a number, not a text as in allRank(). Ids start at 7000, so short lists of
// the two kinds share no player.
inline TMessage::FRIEND_GetTopPassOk friendRank(int n) {
    TMessage::FRIEND_GetTopPassOk l;
    for (int i = 0; i < n; ++i)
        l.ranking.push(i + 1), l.playerId.push(7000 + i), l.playerName.push("好友" + std::to_string(i)),
            l.playerSex.push(i % 2), l.playerHeadIcon.push(i), l.passCount.push(50 - i);
    return l;
}

// The reply to a skip (POINTS_SkipPointsOk) or an unlock (POINTS_BuyPointsOk).
template <class R>
R result(bool ok, const std::string& message = "") {
    // R appears only as the return type, so the caller has to name it, as in
    // result<TMessage::POINTS_BuyPointsOk>(false, "x"), which has failType 1.
    return {.isSuccess = ok, .message = message, .itemId = 0, .failType = ok ? 0 : 1};
}

class PointFixture : public logintest::LoginFixture {
protected:
    void SetUp() override {
        loginToRole(role);
        // A fatal assertion leaves only the function it stands in, so a failed login has to be
        // noticed here before the screen is entered.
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
        // A missing request ends enter() with the server's last error, since its fields could not
        // be read; a wrong field is reported and the remaining requests are still checked.
        auto c = server.expect(P::MAIN_POINTS, P::POINTS_GetCurrentPoints);
        ASSERT_TRUE(c) << server.lastError();
        EXPECT_EQ(role.playerId, read<TMessage::POINTS_GetCurrentPoints>(*c).playerId);
        auto r = server.expect(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
        ASSERT_TRUE(r) << server.lastError();
        const auto topRecord = read<TMessage::PLAYER_GetTopRecord>(*r);
        EXPECT_EQ(1, topRecord.timeType);
        EXPECT_EQ(6, topRecord.rangkingType);
        auto l = server.expect(P::MAIN_POINTS, P::POINTS_GetPassPointsList);
        ASSERT_TRUE(l) << server.lastError();
        const auto passPointsList = read<TMessage::POINTS_GetPassPointsList>(*l);
        EXPECT_EQ(role.playerId, passPointsList.playerId);
        // The first list request asks for page 1, which is also the page records() answers with by
        // default.
        EXPECT_EQ(1, passPointsList.pageIndex);
    }
    void pushCurrent(const Stage& s) { push(current(s)); }
    void pushRecords(int first, int n, int pages = 1, int pageIndex = 1, std::vector<int> ids = {}) {
        push(records(first, n, pages, pageIndex, std::move(ids)));
    }
    TScenePointAnswer& screen() { return TScenePointAnswer::getInstance(); }
    TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
    XoUIButton* button(const std::string& name) { return h.findAs<XoUIButton>(name); }
    // False for a missing element as well as for a hidden one; a test that must tell them apart
    // uses h.find().
    bool visible(const std::string& name) {
        XoUIElement* e = h.find(name);
        return e && e->isVisible();
    }
    // Serves both plain labels and atlas-font digits. An element of any other type gives "(none)",
    // just as a missing one does.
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
    // The child is searched for below its row, so rows may use the same child names.
    std::string rowText(const std::string& rowName, const char* child) {
        XoUIElement* r = row(rowName);
        XoUIElement* e = r ? findChildElement(r, child) : nullptr;
        if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) return l->getText();
        if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(e)) return d->getText();
        return "(none)";
    }
    // The button's status, or -1 when the row or the button in it is missing.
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
        // The table is tested in the loop condition, so a missing table gives an empty list, the
        // same as a table without cells.
        for (int i = 0; t && i < t->getCellCount(); ++i) out.push_back(t->getCellElement(i)->getName());
        return out;
    }

    // SetUp() logs in with this role, and enter() compares its playerId with the one in the
    // requests.
    logintest::RoleLogin role;
};
}  // namespace pointtest
