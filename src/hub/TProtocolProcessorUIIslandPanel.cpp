/*
 * Sends the island panel's requests and passes replies on to the panel, the web view or the
 * lottery's record. The constructor binds the handlers in kReplies to this object and regAll
 * registers the same table, so a message needs its row there to be heard. The badge handlers reach
 * the panel through m_screen and do nothing while it is null; the bulletin and lottery handlers
 * work without it.
 */
#include "hub/TProtocolProcessorUIIslandPanel.h"

#include <string>

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TUIWebView.h"
#include "economy/TSceneLottery.h"
#include "net/TIpdData.h"
#include "net/TProtocol.h"

XO_REGISTER_GLOBAL(TProtocolProcessorUIIslandPanel);

namespace {
using P = TProtocolProcessorUIIslandPanel;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TASK_GetTaskStatusOk),
    XO_REPLY(P, Parse_MAIL_LoginCheckMailOk),
    XO_REPLY(P, Parse_StatusChanged),
    XO_REPLY(P, Parse_BULLETINT_GetBulletinOk),
    XO_REPLY(P, Parse_LOTTERY_CheckActiveLotteryOk),
    XO_REPLY(P, Parse_MAIL_HasNewMail),
};

// Shared by the login check and the new-mail push, so both write their count to the same pair of
// labels, normal and selected.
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
    sendRecord(TMessage::TASK_GetTaskStatus{.playerId = playerId, .taskType = taskType});
}

void TProtocolProcessorUIIslandPanel::Send_MAIL_LoginCheckMail() { sendRecord(TMessage::MAIL_LoginCheckMail{}); }

void TProtocolProcessorUIIslandPanel::Send_LOTTERY_CheckActiveLottery() {
    sendRecord(TMessage::LOTTERY_CheckActiveLottery{});
}

void TProtocolProcessorUIIslandPanel::Send_BULLETINT_GetBulletin(int genre) {
    // The second argument asks for the loading box, which Parse_BULLETINT_GetBulletinOk ends once
    // a notice of the right genre comes.
    sendRecord(TMessage::BULLETINT_GetBulletin{.genre = genre}, true);
}

// ---- replies and pushes ----

void TProtocolProcessorUIIslandPanel::Parse_TASK_GetTaskStatusOk(const TMessage::TASK_GetTaskStatusOk& rec) {
    const int count = rec.count;
    const int taskType = rec.taskType;
    // A count for another task type is dropped: taskType 1 with count 3 leaves the panel as it
    // was.
    if (taskType == 0 && m_screen) m_screen->chageTaskState(count);
}

void TProtocolProcessorUIIslandPanel::Parse_MAIL_LoginCheckMailOk(
    const TMessage::MAIL_LoginCheckMailOk& rec) {  // whether unread mail exists: the count tells
    setMailBadge(rec.count);
}

void TProtocolProcessorUIIslandPanel::Parse_StatusChanged(const TMessage::TASK_StatusChanged& rec) {
    if (rec.taskType == 0)
        if (m_screen) m_screen->setBadge("QmLabelAtlasTask", "QmLabelAtlasTask_sel", rec.count);
}

void TProtocolProcessorUIIslandPanel::Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec) {
    const std::string bulletin = rec.bulletin;
    if (rec.genre != kGenreActivityNotice) return;
    TMsgManager::getInstance().endLoadding();
    // For an address A and service id 7 the page opened is A?serviceId=7; an id not yet set goes
    // out as 0. The question mark is added here, so the address must come without a query of its
    // own.
    TUIWebView::getInstance().createUIWebView(
        bulletin + "?serviceId=" + std::to_string(TIpdData::getInstance().m_serviceId.value_or(0)));
}

void TProtocolProcessorUIIslandPanel::Parse_LOTTERY_CheckActiveLotteryOk(
    const TMessage::LOTTERY_CheckActiveLotteryOk& rec) {
    // Written into the lottery's singleton, so the record is filled whether or not m_screen is
    // set.
    auto& h = TSceneLottery::getInstance().huoDong;
    h.hasHuoDong = rec.result;
    h.lotteryItem = rec.itemName;
    h.lotteryItemNum = rec.itemNum;
}

void TProtocolProcessorUIIslandPanel::Parse_MAIL_HasNewMail(const TMessage::MAIL_HasNewMail& rec) {
    setMailBadge(rec.count);
}
