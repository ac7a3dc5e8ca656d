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
    {TProtocol::MAIN_VIP, TProtocol::VIP_GetVipPreferentialOK, XO_NAMED(P, Parse_VIP_GetVipPreferentialOK)},
    {TProtocol::MAIN_VIP, TProtocol::VIP_GetVipPrivilegeOk, XO_NAMED(P, Parse_VIP_GetVipPrivilegeOk)},
    {TProtocol::MAIN_VIP, TProtocol::VIP_GetVipInfoOk, XO_NAMED(P, Parse_VIP_GetVipInfoOk)},
    {TProtocol::MAIN_VIP, TProtocol::VIP_GetVipGroupInfoOk, XO_NAMED(P, Parse_VIP_GetVipGroupInfoOk)},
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

void TProtocolProcessorVIP::Parse_VIP_GetVipPreferentialOK(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    TMessageReader r(fields);
    const int id = r.readInt();
    std::string icon = r.readString();
    TSceneVIP::getInstance().preferentialOk(id, std::move(icon), r.readString());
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

void TProtocolProcessorVIP::Parse_VIP_GetVipGroupInfoOk(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    TMessageReader r(fields);
    TSceneVIP& v = TSceneVIP::getInstance();
    v.currentLevel = r.readInt();
    v.rank = r.readInt();
    v.currentExp = r.readInt();
    v.deadline = r.readString();
    v.todayGrowth = r.readInt();
    v.currentGrowthMsg = r.readString();
    v.allLevelExp = r.readIntList().values();
    v.vipRemark = r.readString();
    v.gshopItemId = r.readInt();
    v.gicon = r.readString();
    v.gshopItemName = r.readString();
    v.groupInfoOk();
}
