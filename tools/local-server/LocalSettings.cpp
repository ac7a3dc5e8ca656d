#include "tools/local-server/LocalSettings.h"

#include <string>

#include "net/TProtocol.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalSettings {
namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

// The question categories of the upload, by id.
const std::pair<int, const char*> kCategories[] = {{1, "历史"}, {2, "地理"}, {3, "体育"}, {4, "娱乐"}};
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }
}  // namespace

void install(LocalGameServer& server, LocalWorld& world) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    s->serve(P::MAIN_BULLETINT, P::BULLETINT_GetAbout, [s](const Request& r) {
        XoVectorString links;
        links.push("http://127.0.0.1/weibo/sina");
        links.push("http://127.0.0.1/weibo/tencent");
        s->send(r.conn, P::MAIN_BULLETINT, P::BULLETINT_GetAboutOk,
                XoFieldWriter().writeString("本地服务器上的答题游戏，仅供试玩。").writeStrings(links));
    });
    s->serve(P::MAIN_BULLETINT, P::BULLETINT_GetHelp, [s](const Request& r) {
        s->send(r.conn, P::MAIN_BULLETINT, P::BULLETINT_GetHelpOk,
                XoFieldWriter().writeString("方向键选择，确定键进入，返回键退出。"));
    });

    // The profile form's eight texts, kept per account; the log shows them only by size.
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_GetInfoOk, {0, 1, 2, 3, 4, 5, 6, 7});
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_UpdateAccountInfo, {0, 1, 2, 3, 4, 5, 6, 7});
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_GetInfo, [s, wd](const Request& r) {
        LocalAccount* account = wd->account(wd->session(r.conn).accountId);
        if (!account) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录账号");
            return;
        }
        XoFieldWriter w;
        for (const std::string& t : account->profile) w.writeString(t);
        s->send(r.conn, P::MAIN_ACCOUNT, P::ACCOUNT_GetInfoOk, w);
    });
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_UpdateAccountInfo, [s, wd](const Request& r) {
        LocalAccount* account = wd->account(wd->session(r.conn).accountId);
        if (!account) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录账号");
            return;
        }
        if (r.fields.getString(0).find('@') == std::string::npos) {
            s->refuse(r.conn, r.mainId, r.subId, "邮箱格式不正确");
            return;
        }
        for (int i = 0; i < 8; ++i) account->profile[i] = r.fields.getString(i);
        s->send(r.conn, P::MAIN_ACCOUNT, P::ACCOUNT_UpdateAccountInfoOk);
    });

    // account (sealed), passWord (sealed), weiBoId (sealed), weiBoName, weiBoIcon, bilateralIds, channel, version,
    // model
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_Binding, [s, wd](const Request& r) {
        LocalAccount* account = wd->account(wd->session(r.conn).accountId);
        auto name = s->open(r.fields.getString(0));
        auto weiBoId = s->open(r.fields.getString(2));
        if (!account || !name || *name != account->accountName) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录账号");
            return;
        }
        if (!weiBoId || weiBoId->empty() || *weiBoId == "NULL") {
            s->refuse(r.conn, r.mainId, r.subId, "微博账号无效");
            return;
        }
        account->weiBoId = *weiBoId;
        account->weiBoName = r.fields.getString(3);
        account->weiBoPicUrl = r.fields.getString(4);
        s->send(r.conn, P::MAIN_ACCOUNT, P::ACCOUNT_BindingOk);
    });

    // newName: the rename pen; the role's name changes when the name is free and allowed.
    s->serve(P::MAIN_PLAYER, P::PLAYER_ChangeAvatar, [s, wd](const Request& r) {
        std::string error;
        const std::string name = r.fields.getString(0);
        if (!wd->renameRole(wd->session(r.conn).playerId, name, error)) {
            s->refuse(r.conn, r.mainId, r.subId, error);
            return;
        }
        s->send(r.conn, P::MAIN_PLAYER, P::PLAYER_ChangeAvatarOk, XoFieldWriter().writeString(name));
    });

    s->serve(P::MAIN_SUBJECT, P::SUBJECT_GetSubjectType, [s](const Request& r) {
        XoVectorInt ids;
        XoVectorString names;
        for (const auto& [id, name] : kCategories) {
            ids.push(id);
            names.push(name);
        }
        s->send(r.conn, P::MAIN_SUBJECT, P::SUBJECT_GetSubjectTypeOk,
                XoFieldWriter().writeInts(ids).writeStrings(names).writeString("题目审核通过后进入题库。"));
    });
    // subject, typeId, answerA (the correct one), answerB, answerC, answerD
    s->serve(P::MAIN_SUBJECT, P::SUBJECT_SaveSubjectInfo, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        bool known = false;
        for (const auto& c : kCategories) known = known || c.first == r.fields.getInt(1);
        bool filled = true;
        for (int i : {0, 2, 3, 4, 5}) filled = filled && !blank(r.fields.getString(i));
        if (!known || !filled) {
            s->refuse(r.conn, r.mainId, r.subId, known ? "题目和答案都要填写" : "没有这个题目类型");
            return;
        }
        ++role->questionUploads;
        s->send(r.conn, P::MAIN_SUBJECT, P::SUBJECT_SaveSubjectInfoOk);
    });
    // The suggestion mail (MAIL_SendMail) is served with the mailboxes.
}

}  // namespace LocalSettings
