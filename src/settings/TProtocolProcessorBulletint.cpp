/*
 * Sends the settings screens' requests and passes each reply on to whichever of two screens is
 * set, m_screen or m_earlier. Both pointers are tested before each use, because a reply can come
 * when no screen is set. An about reply also leaves its links in WeiboUrl, which outlives the
 * screens. The replies arrive only after regAll has registered the table that the constructor
 * bound.
 */
#include "settings/TProtocolProcessorBulletint.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"

namespace {
using P = TProtocolProcessorBulletint;
// Used twice, by bindReplies in the constructor and by regReplies in regAll, so both work from the
// same six handlers.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_MAIL_SendMailOk),          XO_REPLY(P, Parse_BULLETINT_GetBulletinOk),
    XO_REPLY(P, Parse_BULLETINT_GetAboutOk),     XO_REPLY(P, Parse_BULLETINT_GetHelpOk),
    XO_REPLY(P, Parse_BULLETINT_GetWeiboInfoOk), XO_REPLY(P, Parse_ACCOUNT_BindingOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorBulletint);

TProtocolProcessorBulletint::TProtocolProcessorBulletint() : TProtocolProcessorBase("TProtocolProcessorBulletint") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorBulletint::regAll() { regReplies(kReplies); }

// ---- requests ----

void TProtocolProcessorBulletint::Send_BULLETINT_GetBulletin(int genre) {
    sendRecord(TMessage::BULLETINT_GetBulletin{.genre = genre});
}

// Sent without restarting the heartbeat countdown.
void TProtocolProcessorBulletint::Send_BULLETINT_GetAbout() { queueRecord(TMessage::BULLETINT_GetAbout{}); }
void TProtocolProcessorBulletint::Send_BULLETINT_GetHelp() { queueRecord(TMessage::BULLETINT_GetHelp{}); }
void TProtocolProcessorBulletint::Send_BULLETINT_GetWeiboInfo() { queueRecord(TMessage::BULLETINT_GetWeiboInfo{}); }

void TProtocolProcessorBulletint::Send_ACCOUNT_Binding(const std::string& account, const std::string& password,
                                                       const std::string& weiBoId, const std::string& weiBoName,
                                                       const std::string& weiBoIcon, const std::string& bilateralIds,
                                                       int channel, const std::string& version,
                                                       const std::string& model) {
    // Tested before the log line, so that the log doesn't report a binding that was never sent.
    // The Weibo id is logged masked, the account and password not at all.
    if (!TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding)) return;  // not connected
    xolog("binding Weibo account %s", XoLog::mask(weiBoId).c_str());
    sendRecord(TMessage::ACCOUNT_Binding{.account = account,
                                         .passWord = password,
                                         .weiBoId = weiBoId,
                                         .weiBoName = weiBoName,
                                         .weiBoIcon = weiBoIcon,
                                         .bilateralIds = bilateralIds,
                                         .channel = channel,
                                         .version = version,
                                         .model = model});
}

void TProtocolProcessorBulletint::Send_MAIL_SendMail(int senderId, int receiverId, const std::string& receiverName,
                                                     int mailType, const std::string& content) {
    sendRecord(TMessage::MAIL_SendMail{.senderId = senderId,
                                       .receiverId = receiverId,
                                       .receiverName = receiverName,
                                       .mailType = mailType,
                                       .content = content});
}

// ---- replies ----

void TProtocolProcessorBulletint::Parse_MAIL_SendMailOk(const TMessage::MAIL_SendMailOk&) {
    // The two tests are independent: with both screens set, both are told.
    if (m_screen) m_screen->SendMailOk();
    if (m_earlier) m_earlier->SendMailOk();
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec) {
    // Genre 9 goes to m_screen alone. Any other genre is dropped here, since the same reply also
    // answers the rules and advert requests.
    if (rec.genre == kGenreApprove && m_screen) m_screen->GetApproveOk(rec.bulletin);
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetAboutOk(const TMessage::BULLETINT_GetAboutOk& rec) {
    const XoVectorString& links = rec.links;
    // With three links, the first sets sinaUrl, the second sets tencentUrl and the third
    // overwrites tencentUrl. With none, the loop doesn't run and WeiboUrl keeps what it had.
    for (int i = 0; i < links.size(); ++i) {
        auto& url = WeiboUrl;
        // WeiboUrl is created at the first link ever received, so it stays empty until then and
        // its readers must test for that.
        if (!url) url.emplace();
        (i == 0 ? url->sinaUrl : url->tencentUrl) = links.get(i);
    }
    // The links are stored before the screens are called, so a screen that reads WeiboUrl inside
    // getAboutOK finds the new ones.
    if (m_screen) m_screen->getAboutOK(rec.about, links);
    if (m_earlier) m_earlier->getAboutOK(rec.about, links);
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetHelpOk(const TMessage::BULLETINT_GetHelpOk& rec) {
    if (m_screen) m_screen->getHelpOK(rec.help);
    if (m_earlier) m_earlier->getHelpOK(rec.help);
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetWeiboInfoOk(const TMessage::BULLETINT_GetWeiboInfoOk&) {}

void TProtocolProcessorBulletint::Parse_ACCOUNT_BindingOk(const TMessage::ACCOUNT_BindingOk&) {
    // Ended outside the test on m_screen, so the loading box doesn't depend on the pop-up still
    // being open.
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->bingOK();
}
