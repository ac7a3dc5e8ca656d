/*
 * Sends the membership requests and unpacks each reply into one call on the screen. The
 * constructor binds the rows of kReplies, and regAll registers the same rows. No reply is stored
 * here, so one that comes while m_screen is null ends the loading box and is then dropped.
 */
#include "economy/TProtocolProcessorVIP.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"

XO_REGISTER_GLOBAL(TProtocolProcessorVIP);

namespace {
using P = TProtocolProcessorVIP;
// Binding and registration both read this table, so a new reply needs a row here as well as its
// Parse method.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_VIP_GetVipPreferentialOK),
    XO_REPLY(P, Parse_VIP_GetVipPrivilegeOk),
    XO_REPLY(P, Parse_VIP_GetVipInfoOk),
    XO_REPLY(P, Parse_VIP_GetVipGroupInfoOk),
};
}  // namespace

TProtocolProcessorVIP::TProtocolProcessorVIP() : TProtocolProcessorBase("TProtocolProcessorVIP") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorVIP::regAll() { regReplies(kReplies); }

void TProtocolProcessorVIP::Send_VIP_GetVipPreferential() { sendRecord(TMessage::VIP_GetVipPreferential{}, true); }
void TProtocolProcessorVIP::Send_VIP_GetVipPrivilege() { sendRecord(TMessage::VIP_GetVipPrivilege{}, true); }
void TProtocolProcessorVIP::Send_VIP_GetVipInfo() { sendRecord(TMessage::VIP_GetVipInfo{}, true); }
void TProtocolProcessorVIP::Send_VIP_GetVipGroupInfo() { sendRecord(TMessage::VIP_GetVipGroupInfo{}, true); }

void TProtocolProcessorVIP::Parse_VIP_GetVipPreferentialOK(const TMessage::VIP_GetVipPreferentialOK& rec) {
    // The box ends before m_screen is tested, so it goes away even when no screen takes the reply.
    TMsgManager::getInstance().endLoadding();
    const int id = rec.shopItemId;
    std::string icon = rec.shopItemIcon;
    if (m_screen) m_screen->preferentialOk(id, std::move(icon), rec.shopItemName);
}

void TProtocolProcessorVIP::Parse_VIP_GetVipPrivilegeOk(const TMessage::VIP_GetVipPrivilegeOk& rec) {
    TMsgManager::getInstance().endLoadding();
    if (m_screen)
        m_screen->privilegeOk(rec.name.values(), rec.desc.values(), rec.icon.values(), rec.shopItemId, rec.shopItemIcon,
                              rec.shopItemName);
}

void TProtocolProcessorVIP::Parse_VIP_GetVipInfoOk(const TMessage::VIP_GetVipInfoOk& rec) {
    TMsgManager::getInstance().endLoadding();
    // The table's eight rows below its titles, in the message's order.
    std::vector<std::vector<std::string>> rows;
    // The order is what tells the screen which row is which: rows[0] is goldenIdentity, rows[3] is
    // shopDiscount and rows[7] is propAddition. Moving a name here changes what the screen shows
    // in that line.
    for (const XoVectorString* row : {&rec.goldenIdentity, &rec.expAddition, &rec.goldAddition, &rec.shopDiscount,
                                      &rec.vipImage, &rec.vipLottery, &rec.freeLottery, &rec.propAddition})
        rows.push_back(row->values());
    if (m_screen) m_screen->vipInfoOk(rec.name.values(), std::move(rows), rec.curVipLevel);
}

void TProtocolProcessorVIP::Parse_VIP_GetVipGroupInfoOk(const TMessage::VIP_GetVipGroupInfoOk& rec) {
    TMsgManager::getInstance().endLoadding();
    // This record is passed on whole by reference, so the screen must copy what it needs after the
    // call.
    if (m_screen) m_screen->groupInfoOk(rec);
}
