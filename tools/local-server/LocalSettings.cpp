/*
 * Answers the requests behind the about and help texts, the account profile, the microblog
 * binding, the rename and the question upload. Handlers that need an account or role find it
 * through the connection's session, and they either refuse with a text or update the in-memory
 * record and send the matching Ok message. Checks come before changes, so a refused request leaves
 * the stored data as it was.
 */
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
// An empty string counts as blank too, since the search finds nothing in it. Only ASCII white
// space is considered, so a full-width space counts as text.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }
}  // namespace

void install(LocalGameServer& server, LocalWorld& world) {
    // The handlers copy these two pointers and run long after install() has returned, so server
    // and world must outlive them.
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    s->serve(P::MAIN_BULLETINT, P::BULLETINT_GetAbout, [s](const Request& r) {
        s->sendRecord(r.conn, TMessage::BULLETINT_GetAboutOk{
                                  .about = "本地服务器上的答题游戏，仅供试玩。",
                                  .links = {"http://127.0.0.1/weibo/sina", "http://127.0.0.1/weibo/tencent"}});
    });
    s->serve(P::MAIN_BULLETINT, P::BULLETINT_GetHelp, [s](const Request& r) {
        s->sendRecord(r.conn, TMessage::BULLETINT_GetHelpOk{.help = "方向键选择，确定键进入，返回键退出。"});
    });

    // The profile form's eight texts, kept per account; the log shows them only by size.
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_GetInfoOk, {0, 1, 2, 3, 4, 5, 6, 7});
    // The reply and the upload are separate messages, so each needs its own entry. The numbers are
    // field positions: a text added to the form would have to be listed in both.
    s->hideInLog(P::MAIN_ACCOUNT, P::ACCOUNT_UpdateAccountInfo, {0, 1, 2, 3, 4, 5, 6, 7});
    // Needs only an account login, not a chosen role.
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_GetInfo, [s, wd](const Request& r) {
        LocalAccount* account = wd->account(wd->session(r.conn).accountId);
        if (!account) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录账号");
            return;
        }
        // The slots are read in the order the update handler below writes them, from 0 for email
        // to 7 for speExp; change both together.
        const auto& p = account->profile;
        s->sendRecord(r.conn, TMessage::ACCOUNT_GetInfoOk{.email = p[0],
                                                          .realName = p[1],
                                                          .school = p[2],
                                                          .cardId = p[3],
                                                          .phone = p[4],
                                                          .qq = p[5],
                                                          .intro = p[6],
                                                          .speExp = p[7]});
    });
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_UpdateAccountInfo, [s, wd](const Request& r) {
        LocalAccount* account = wd->account(wd->session(r.conn).accountId);
        if (!account) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录账号");
            return;
        }
        const auto q = LocalGameServer::record<TMessage::ACCOUNT_UpdateAccountInfo>(r);
        // Looks for an '@' and nothing more: "a@b" passes, "ab" is refused. A refusal here keeps
        // the whole previous profile.
        if (q.email.find('@') == std::string::npos) {
            s->refuse(r.conn, r.mainId, r.subId, "邮箱格式不正确");
            return;
        }
        // All eight texts are replaced at once, so a field sent empty clears the stored one.
        account->profile = {q.email, q.realName, q.school, q.cardId, q.phone, q.qq, q.intro, q.speExp};
        s->sendRecord(r.conn, TMessage::ACCOUNT_UpdateAccountInfoOk{});
    });

    // account (sealed), passWord (sealed), weiBoId (sealed), weiBoName, weiBoIcon, bilateralIds, channel, version,
    // model
    s->serve(P::MAIN_ACCOUNT, P::ACCOUNT_Binding, [s, wd](const Request& r) {
        LocalAccount* account = wd->account(wd->session(r.conn).accountId);
        const auto q = LocalGameServer::record<TMessage::ACCOUNT_Binding>(r);
        auto name = s->open(q.account);
        auto weiBoId = s->open(q.weiBoId);
        // The order of the tests matters: the account and the opened name must be known to exist
        // before they are compared. The name in the request has to be that of the account logged
        // in on this connection.
        if (!account || !name || *name != account->accountName) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录账号");
            return;
        }
        // Three forms count as having no id: a field that cannot be opened, an empty one, and the
        // literal text "NULL".
        if (!weiBoId || weiBoId->empty() || *weiBoId == "NULL") {
            s->refuse(r.conn, r.mainId, r.subId, "微博账号无效");
            return;
        }
        account->weiBoId = *weiBoId;
        account->weiBoName = q.weiBoName;
        account->weiBoPicUrl = q.weiBoIcon;
        s->sendRecord(r.conn, TMessage::ACCOUNT_BindingOk{});
    });

    // newName: the rename pen; the role's name changes when the name is free and allowed.
    s->serve(P::MAIN_PLAYER, P::PLAYER_ChangeAvatar, [s, wd](const Request& r) {
        std::string error;
        const std::string name = LocalGameServer::record<TMessage::PLAYER_ChangeAvatar>(r).newName;
        // renameRole makes the decision and fills error, which goes to the player unchanged as the
        // refusal text.
        if (!wd->renameRole(wd->session(r.conn).playerId, name, error)) {
            s->refuse(r.conn, r.mainId, r.subId, error);
            return;
        }
        s->sendRecord(r.conn, TMessage::PLAYER_ChangeAvatarOk{.playerName = name});
    });

    // The two lists are parallel: the name at a position belongs to the id at the same position,
    // so both are filled in one pass.
    s->serve(P::MAIN_SUBJECT, P::SUBJECT_GetSubjectType, [s](const Request& r) {
        TMessage::SUBJECT_GetSubjectTypeOk types;
        types.tipMsg = "题目审核通过后进入题库。";
        for (const auto& [id, name] : kCategories) {
            types.typeIds.push(id);
            types.typeNames.push(name);
        }
        s->sendRecord(r.conn, types);
    });
    // subject, typeId, answerA (the correct one), answerB, answerC, answerD
    s->serve(P::MAIN_SUBJECT, P::SUBJECT_SaveSubjectInfo, [s, wd](const Request& r) {
        // A role is required here, not just an account, because the upload is counted on the role.
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        const auto q = LocalGameServer::record<TMessage::SUBJECT_SaveSubjectInfo>(r);
        bool known = false;
        // Stays false unless typeId is one of the listed ids, so 0 or 5 is refused.
        for (const auto& c : kCategories) known = known || c.first == q.typeId;
        bool filled = true;
        for (const std::string* t : {&q.subject, &q.answerA, &q.answerB, &q.answerC, &q.answerD})
            filled = filled && !blank(*t);
        if (!known || !filled) {
            // When the category and the texts are both wrong, the category is the one reported.
            s->refuse(r.conn, r.mainId, r.subId, known ? "题目和答案都要填写" : "没有这个题目类型");
            return;
        }
        // The count is all that is kept of an upload; the question and its answers are dropped
        // when the handler returns.
        ++role->questionUploads;
        s->sendRecord(r.conn, TMessage::SUBJECT_SaveSubjectInfoOk{});
    });
    // The suggestion mail (MAIL_SendMail) is served with the mailboxes.
}

}  // namespace LocalSettings
