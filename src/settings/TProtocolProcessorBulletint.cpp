#include "settings/TProtocolProcessorBulletint.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/socket/XoMessageFields.h"
#include "settings/TSceneSetting.h"
#include "settings/TSceneSystemSetting.h"

namespace {
using P = TProtocolProcessorBulletint;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMailOk, XO_NAMED(P, Parse_MAIL_SendMailOk)},
    XO_REPLY(P, Parse_BULLETINT_GetBulletinOk),
    XO_REPLY(P, Parse_BULLETINT_GetAboutOk),
    XO_REPLY(P, Parse_BULLETINT_GetHelpOk),
    {TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetWeiboInfoOk, XO_NAMED(P, Parse_BULLETINT_GetWeiboInfoOk)},
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_BindingOk, XO_NAMED(P, Parse_ACCOUNT_BindingOk)},
};

KProtocolSenderPtr bulletin(int subId) { return TProtocol::getSender(TProtocol::MAIN_BULLETINT, subId); }
// Sent without restarting the heartbeat countdown.
void sendQuiet(const KProtocolSenderPtr& s) {
    if (s) KMutiRegSocket::getInstance().send(s);
}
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
    auto s = bulletin(TProtocol::BULLETINT_GetBulletin);
    if (!s) return;
    s->writeInt(genre);
    sendProtocol(s);
}

void TProtocolProcessorBulletint::Send_BULLETINT_GetAbout() { sendQuiet(bulletin(TProtocol::BULLETINT_GetAbout)); }
void TProtocolProcessorBulletint::Send_BULLETINT_GetHelp() { sendQuiet(bulletin(TProtocol::BULLETINT_GetHelp)); }
void TProtocolProcessorBulletint::Send_BULLETINT_GetWeiboInfo() {
    sendQuiet(bulletin(TProtocol::BULLETINT_GetWeiboInfo));
}

void TProtocolProcessorBulletint::Send_ACCOUNT_Binding(const std::string& account, const std::string& password,
                                                       const std::string& weiBoId, const std::string& weiBoName,
                                                       const std::string& weiBoIcon, const std::string& bilateralIds,
                                                       int channel, const std::string& version,
                                                       const std::string& model) {
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding);
    if (!s) return;
    s->writeStringEncrypt(account);
    s->writeStringEncrypt(password);
    s->writeStringEncrypt(weiBoId);
    s->writeString(weiBoName);
    s->writeString(weiBoIcon);
    s->writeString(bilateralIds);
    s->writeInt(channel);
    s->writeString(version);
    s->writeString(model);
    xolog("binding Weibo account %s", XoLog::mask(weiBoId).c_str());
    sendProtocol(s);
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

void TProtocolProcessorBulletint::Parse_MAIL_SendMailOk(const XoMessageFields&) {
    TSceneSystemSetting::getInstance().SendMailOk();
    TSceneSetting::getInstance().SendMailOk();
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec) {
    const std::string& text = rec.bulletin;
    if (rec.genre == kGenreApprove) TSceneSystemSetting::getInstance().GetApproveOk(text);
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetAboutOk(const TMessage::BULLETINT_GetAboutOk& rec) {
    const std::string& about = rec.about;
    const XoVectorString& links = rec.links;
    TSceneSystemSetting& setting = TSceneSystemSetting::getInstance();
    TSceneSetting& earlier = TSceneSetting::getInstance();
    setting.getAboutOK(about);
    earlier.getAboutOK(about);
    for (int i = 0; i < links.size(); ++i) {
        auto& url = setting.WeiboUrl;
        if (!url) url.emplace();
        (i == 0 ? url->sinaUrl : url->tencentUrl) = links.get(i);
        // The earlier screen's buttons open the same pages while it is shown.
        if (earlier.m_Root) (i == 0 ? earlier.WeiboUrl.sinaUrl : earlier.WeiboUrl.tencentUrl) = links.get(i);
    }
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetHelpOk(const TMessage::BULLETINT_GetHelpOk& rec) {
    const std::string& help = rec.help;
    TSceneSystemSetting::getInstance().getHelpOK(help);
    TSceneSetting::getInstance().getHelpOK(help);
}

void TProtocolProcessorBulletint::Parse_BULLETINT_GetWeiboInfoOk(const XoMessageFields&) {}

void TProtocolProcessorBulletint::Parse_ACCOUNT_BindingOk(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    TSceneSystemSetting::getInstance().bingOK();
}
