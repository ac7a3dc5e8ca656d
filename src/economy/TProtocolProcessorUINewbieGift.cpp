/*
 * Turns the gift's two requests into records to send, and its two replies into the gift's stored
 * state. Both replies are named in kReplies, which the constructor binds and regAll registers. A
 * status reply either closes the window or stores the items and then informs the window and the
 * hub; a finish reply marks the gift claimed and updates the player's totals.
 */
#include "economy/TProtocolProcessorUINewbieGift.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"

XO_REGISTER_GLOBAL(TProtocolProcessorUINewbieGift);

namespace {
using P = TProtocolProcessorUINewbieGift;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TASK_TiroStatusOk),
    XO_REPLY(P, Parse_TASK_TiroFinishOk),
};
}  // namespace

TProtocolProcessorUINewbieGift::TProtocolProcessorUINewbieGift()
    : TProtocolProcessorBase("TProtocolProcessorUINewbieGift") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorUINewbieGift::regAll() { regReplies(kReplies); }

void TProtocolProcessorUINewbieGift::Send_TASK_TiroStatus(int playerId) {
    sendRecord(TMessage::TASK_TiroStatus{.playerId = playerId}, true);
}

void TProtocolProcessorUINewbieGift::Send_TASK_TiroFinish(int playerId, const Data& d) {
    sendRecord(d.into(TMessage::TASK_TiroFinish{.playerId = playerId}), true);
}

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroStatusOk(const TMessage::TASK_TiroStatusOk& rec) {
    const bool claimed = rec.status;
    m_bFinish = claimed;
    m_schedule = rec.schedule;
    if (claimed) {
        if (m_window) m_window->closeWindow();
    } else {
        // One length for all five lists: the item ids'; a shorter list reads as empty texts and zeros.
        m_Data = TRewardClaim::from(rec);
        m_Data.fitToIds();
        m_bHasData = true;
        // The record is filled before these calls, so the window and the hub can read the items at
        // once.
        if (m_window) m_window->fillWindow();
        if (m_hub) m_hub->giftUnclaimed();
    }
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroFinishOk(const TMessage::TASK_TiroFinishOk& rec) {
    m_bFinish = true;
    TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    // The reply carries totals, so they replace the player's figures instead of being added to
    // them.
    p.playerTickets = rec.tickets;
    p.playerGold = rec.gold;
    if (m_window) m_window->closeWindow();
    TMsgManager::getInstance().endLoadding();
}
