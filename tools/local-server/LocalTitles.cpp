/*
 * Serves the title list of one category and the choice of a shown title, from a fixed table and
 * the role's shownTitleId. Both handlers refuse a connection whose session has no role. The list
 * works out each status from the table's earned flag and the role's choice, so a new choice
 * appears in the next list with no further update.
 */
#include "tools/local-server/LocalTitles.h"

#include <algorithm>

#include "net/TProtocol.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalTitles {

// One shared table for all roles: earned flags and progress are the same for everyone, and only
// the shown title differs by role.
const std::vector<Title>& titles() {
    static const std::vector<Title> kTitles = {
        {1001, 1, "初出茅庐", "ui/title/t1001.png", "完成第一场答题", true, 1, 1, true, true,
         "我获得了称号【初出茅庐】！"},
        {1002, 1, "小有名气", "ui/title/t1002.png", "累计答对100题", true, 100, 100, true, false, ""},
        {1003, 1, "博学多才", "ui/title/t1003.png", "累计答对1000题", false, 1000, 236, true, false, ""},
        {1004, 1, "勤学好问", "ui/title/t1004.png", "连续登录7天", true, 7, 7, false, false, ""},
        {1005, 1, "百科全书", "ui/title/t1005.png", "累计答对10000题", false, 10000, 236, true, false, ""},
        {1006, 1, "答题达人", "ui/title/t1006.png", "单场答对20题", false, 20, 12, true, false, ""},
        {1007, 1, "一代宗师", "ui/title/t1007.png", "等级达到50级", false, 50, 5, true, false, ""},
        {2001, 2, "热心玩家", "ui/title/t2001.png", "分享微博3次", true, 3, 3, true, true,
         "我获得了称号【热心玩家】！"},
        {2002, 2, "交友达人", "ui/title/t2002.png", "添加10位好友", false, 10, 2, true, false, ""},
        {3001, 3, "初战告捷", "ui/title/t3001.png", "赢得第一场对战", true, 1, 1, true, false, ""},
        {3002, 3, "常胜将军", "ui/title/t3002.png", "赢得100场对战", false, 100, 8, true, false, ""},
    };
    return kTitles;
}

namespace {
TMessage::TITLE_GetTitleListOk titleList(const LocalRole& role, int category) {
    // Each matching title pushes one value to every column, so the same index means the same title
    // in all of them.
    TMessage::TITLE_GetTitleListOk l;
    for (const Title& t : titles()) {
        if (t.category != category) continue;
        l.titleId.push(t.titleId), l.titleName.push(t.titleName), l.titleIcon.push(t.titleIcon);
        // Status is 1 for not earned, 3 for earned and shown, 2 for earned only. With 1002 shown,
        // category 1 yields 2, 3, 1, 2, 1, 1, 1. A shownTitleId of 0 matches no title.
        l.titleDesc.push(t.titleDesc), l.status.push(!t.earned ? 1 : t.titleId == role.shownTitleId ? 3 : 2);
        l.target.push(t.target), l.targetNum.push(t.targetNum), l.isReward.push(t.isReward);
        l.isShare.push(t.isShare), l.shareContent.push(t.shareContent);
    }
    return l;
}
}  // namespace

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // category 1 to 3
    s->serve(P::MAIN_TITLE, P::TITLE_GetTitleList, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        const int category = LocalGameServer::record<TMessage::TITLE_GetTitleList>(r).category;
        // Checked here because titleList() would answer an unknown category with empty lists
        // instead of a refusal.
        if (category < 1 || category > 3) {
            s->refuse(r.conn, r.mainId, r.subId, "没有这一类成就");
            return;
        }
        s->sendRecord(r.conn, titleList(*role, category));
    });
    // titleId: an earned title that can be shown
    s->serve(P::MAIN_TITLE, P::TITLE_SetTitle, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        const int titleId = LocalGameServer::record<TMessage::TITLE_SetTitle>(r).titleId;
        auto t = std::find_if(titles().begin(), titles().end(), [&](const Title& x) { return x.titleId == titleId; });
        if (t == titles().end()) {
            s->refuse(r.conn, r.mainId, r.subId, "没有这个称号");
            return;
        }
        // Both flags are needed: 1004 is earned but cannot be shown, 1003 can be shown but is not
        // earned, and both are refused.
        if (!t->earned || !t->isReward) {
            s->refuse(r.conn, r.mainId, r.subId, "还没有获得这个称号");
            return;
        }
        // The id drives the list status and playerTitle holds the matching text, so the two must
        // change together. Every check comes earlier, which leaves the previous choice intact
        // after a refusal.
        role->shownTitleId = titleId;
        role->playerTitle = t->titleName;
        s->sendRecord(r.conn, TMessage::TITLE_SetTitleOk{.titleName = t->titleName});
    });
}

}  // namespace LocalTitles
