#include "hub/TProtocolProcessorUIIslandPanel.h"

#include <string>

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TUIWebView.h"
#include "economy/TSceneLottery.h"
#include "net/TIpdData.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

XO_REGISTER_GLOBAL(TProtocolProcessorUIIslandPanel);

namespace {
using P = TProtocolProcessorUIIslandPanel;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatusOk, XO_NAMED(P, Parse_TASK_GetTaskStatusOk)},
    {TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMailOk, XO_NAMED(P, Parse_MAIL_LoginCheckMailOk)},
    {TProtocol::MAIN_TASK, TProtocol::TASK_StatusChanged, XO_NAMED(P, Parse_StatusChanged)},
    {TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletinOk, XO_NAMED(P, Parse_BULLETINT_GetBulletinOk)},
    {TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLotteryOk, XO_NAMED(P, Parse_LOTTERY_CheckActiveLotteryOk)},
    {TProtocol::MAIN_MAIL, TProtocol::MAIL_HasNewMail, XO_NAMED(P, Parse_MAIL_HasNewMail)},
};

void setMailBadge(int count) {
    if (auto* panel = P::getInstance().m_screen) panel->setBadge("QmLabelAtlasMail", "QmLabelAtlasMail_sel", count);
}
}  // namespace

TProtocolProcessorUIIslandPanel::TProtocolProcessorUIIslandPanel()
    : TProtocolProcessorBase("TProtocolProcessorUIIslandPanel") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorUIIslandPanel::regAll() { regReplies(kReplies); }

// ---- requests ----

void TProtocolProcessorUIIslandPanel::Send_TASK_GetTaskStatus(int playerId, int taskType) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus);
    if (!s) return;
    s->writeInt(playerId);
    s->writeInt(taskType);
    sendProtocol(s);
}

void TProtocolProcessorUIIslandPanel::Send_MAIL_LoginCheckMail() {
    auto s = TProtocol::getSender(TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail);
    if (!s) return;
    sendProtocol(s);
}

void TProtocolProcessorUIIslandPanel::Send_LOTTERY_CheckActiveLottery() {
    auto s = TProtocol::getSender(TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery);
    if (!s) return;
    sendProtocol(s);
}

void TProtocolProcessorUIIslandPanel::Send_BULLETINT_GetBulletin(int genre) {
    auto s = TProtocol::getSender(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
    if (!s) return;
    s->writeInt(genre);
    sendProtocol(s, true);
}

// ---- replies and pushes ----

void TProtocolProcessorUIIslandPanel::Parse_TASK_GetTaskStatusOk(const XoMessageFields& f) {
    TMessageReader r(f);
    const int count = r.readInt();
    const int taskType = r.readInt();
    if (taskType == 0)
        if (m_screen) m_screen->chageTaskState(count);
}

void TProtocolProcessorUIIslandPanel::Parse_MAIL_LoginCheckMailOk(const XoMessageFields& f) {
    TMessageReader r(f);
    r.skip();  // whether unread mail exists: the count tells
    setMailBadge(r.readInt());
}

void TProtocolProcessorUIIslandPanel::Parse_StatusChanged(const XoMessageFields& f) {
    TMessageReader r(f);
    r.skip();  // taskId
    const int taskType = r.readInt();
    r.skip();  // targetName
    const int count = r.readInt();
    if (taskType == 0)
        if (m_screen) m_screen->setBadge("QmLabelAtlasTask", "QmLabelAtlasTask_sel", count);
}

void TProtocolProcessorUIIslandPanel::Parse_BULLETINT_GetBulletinOk(const XoMessageFields& f) {
    TMessageReader r(f);
    const std::string bulletin = r.readString();
    if (r.readInt() != kGenreActivityNotice) return;
    TMsgManager::getInstance().endLoadding();
    TUIWebView::getInstance().createUIWebView(
        bulletin + "?serviceId=" + std::to_string(TIpdData::getInstance().m_serviceId.value_or(0)));
}

void TProtocolProcessorUIIslandPanel::Parse_LOTTERY_CheckActiveLotteryOk(const XoMessageFields& f) {
    TMessageReader r(f);
    auto& h = TSceneLottery::getInstance().huoDong;
    h.hasHuoDong = r.readBool();
    h.lotteryItem = r.readString();
    h.lotteryItemNum = r.readInt();
}

void TProtocolProcessorUIIslandPanel::Parse_MAIL_HasNewMail(const XoMessageFields& f) {
    TMessageReader r(f);
    setMailBadge(r.readInt());
}
