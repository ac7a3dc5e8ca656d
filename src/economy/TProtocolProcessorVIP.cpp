#include "economy/TProtocolProcessorVIP.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TSceneVIP.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

XO_REGISTER_GLOBAL(TProtocolProcessorVIP);

namespace {
using P = TProtocolProcessorVIP;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_VIP_GetVipPreferentialOK),
    {TProtocol::MAIN_VIP, TProtocol::VIP_GetVipPrivilegeOk, XO_NAMED(P, Parse_VIP_GetVipPrivilegeOk)},
    {TProtocol::MAIN_VIP, TProtocol::VIP_GetVipInfoOk, XO_NAMED(P, Parse_VIP_GetVipInfoOk)},
    XO_REPLY(P, Parse_VIP_GetVipGroupInfoOk),
};
void ask(int subId) {
    if (auto s = TProtocol::getSender(TProtocol::MAIN_VIP, subId)) sendProtocol(s, true);
}
}  // namespace

TProtocolProcessorVIP::TProtocolProcessorVIP() : TProtocolProcessorBase("TProtocolProcessorVIP") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorVIP::regAll() { regReplies(kReplies); }

void TProtocolProcessorVIP::Send_VIP_GetVipPreferential() { ask(TProtocol::VIP_GetVipPreferential); }
void TProtocolProcessorVIP::Send_VIP_GetVipPrivilege() { ask(TProtocol::VIP_GetVipPrivilege); }
void TProtocolProcessorVIP::Send_VIP_GetVipInfo() { ask(TProtocol::VIP_GetVipInfo); }
void TProtocolProcessorVIP::Send_VIP_GetVipGroupInfo() { ask(TProtocol::VIP_GetVipGroupInfo); }

void TProtocolProcessorVIP::Parse_VIP_GetVipPreferentialOK(const TMessage::VIP_GetVipPreferentialOK& rec) {
    TMsgManager::getInstance().endLoadding();
    const int id = rec.shopItemId;
    std::string icon = rec.shopItemIcon;
    TSceneVIP::getInstance().preferentialOk(id, std::move(icon), rec.shopItemName);
}

void TProtocolProcessorVIP::Parse_VIP_GetVipPrivilegeOk(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    TMessageReader r(fields);
    auto names = r.readStringList().values();
    auto descs = r.readStringList().values();
    auto icons = r.readStringList().values();
    const int id = r.readInt();
    std::string icon = r.readString();
    TSceneVIP::getInstance().privilegeOk(std::move(names), std::move(descs), std::move(icons), id, std::move(icon),
                                         r.readString());
}

void TProtocolProcessorVIP::Parse_VIP_GetVipInfoOk(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    TMessageReader r(fields);
    auto titles = r.readStringList().values();
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 8; ++i) rows.push_back(r.readStringList().values());
    TSceneVIP::getInstance().vipInfoOk(std::move(titles), std::move(rows), r.readInt());
}

void TProtocolProcessorVIP::Parse_VIP_GetVipGroupInfoOk(const TMessage::VIP_GetVipGroupInfoOk& rec) {
    TMsgManager::getInstance().endLoadding();
    TSceneVIP& v = TSceneVIP::getInstance();
    v.currentLevel = rec.currentLevel;
    v.rank = rec.rank;
    v.currentExp = rec.currentExp;
    v.deadline = rec.deadline;
    v.todayGrowth = rec.todayGrowth;
    v.currentGrowthMsg = rec.currentGrowthMsg;
    v.allLevelExp = rec.allLevelExp.values();
    v.vipRemark = rec.vipRemark;
    v.gshopItemId = rec.shopItemId;
    v.gicon = rec.icon;
    v.gshopItemName = rec.shopItemName;
    v.groupInfoOk();
}
