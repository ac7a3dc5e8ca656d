#include "economy/TProtocolProcessorSceneNewShop.h"

#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TSceneNewShop.h"
#include "hub/TSceneIslandNew.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TScenePersonalPack.h"

namespace {
using P = TProtocolProcessorSceneNewShop;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TRATE_GetShopListOk),
    XO_REPLY(P, Parse_TRATE_GetItemPriceOk),
};

void sendInts(int subId, std::initializer_list<int> values) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TRATE, subId);
    if (!s) return;
    for (int v : values) s->writeInt(v);
    sendProtocol(s, true);
}

}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneNewShop);

TProtocolProcessorSceneNewShop::TProtocolProcessorSceneNewShop()
    : TProtocolProcessorBase("TProtocolProcessorSceneNewShop") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneNewShop::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneNewShop::Send_TRATE_GetShopList(int shopType) {
    sendInts(TProtocol::TRATE_GetShopList, {shopType});
}
void TProtocolProcessorSceneNewShop::Send_TRATE_GetItemPrice(int shopItemId) {
    sendInts(TProtocol::TRATE_GetItemPrice, {shopItemId});
}
void TProtocolProcessorSceneNewShop::Send_TRATE_BuyItems(int itemId, int itemPriceId) {
    sendInts(TProtocol::TRATE_BuyItems, {itemId, itemPriceId});
}

void TProtocolProcessorSceneNewShop::Parse_TRATE_GetShopListOk(const TMessage::TRATE_GetShopListOk& rec) {
    TSceneNewShop& shop = TSceneNewShop::getInstance();
    const int type = rec.shopType;
    const XoVectorInt& ids = rec.itemId;
    TSceneNewShop::GoodsList l;
    l.m_count = (int)ids.size();
    l.m_itemId = ids.values();
    l.m_name = TMessage::padded(rec.name, l.m_count);
    l.m_icon = TMessage::padded(rec.icon, l.m_count);
    l.m_desc = TMessage::padded(rec.desc, l.m_count);
    l.m_sex = TMessage::padded(rec.sex, l.m_count);
    l.m_floorPrice = TMessage::padded(rec.floorPrice, l.m_count);
    l.m_payType = TMessage::padded(rec.payType, l.m_count);
    l.m_rebatePrice = TMessage::padded(rec.rebatePrice, l.m_count);
    l.m_saleStatus = TMessage::padded(rec.saleStatus, l.m_count);
    l.m_rebateNum = TMessage::padded(rec.rebateNum, l.m_count);
    l.m_headType = TMessage::padded(rec.headType, l.m_count);
    if (!shop.m_ItemTable) shop.m_ItemTable.emplace();
    (*shop.m_ItemTable)[type] = std::move(l);
    shop.m_iShowType = type;
    if (shop.m_iFirstaryMenuIdx >= 1 && shop.m_iFirstaryMenuIdx <= 4) shop.m_tGetGoodsOk[shop.m_iFirstaryMenuIdx] = 1;
    shop.updateTable();
    TMsgManager::getInstance().endLoadding();

    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    TSceneIslandNew::getInstance().ReInitShopBottomTable();
    // The personal centre's shop rows, when its keys drive the shop.
    TScenePersonalPack::getInstance().ReInitBottomTable();
    TScenePersonalPack::getInstance().m_ScenePersonalInfo_Select_Bottom_Flag = true;
    stb.enterList();
    stb.rememberInRow(TGlobal_Frame_Setting_STB::Row::Bottom, "SceneNewShop_groupItem2");
}

void TProtocolProcessorSceneNewShop::Parse_TRATE_GetItemPriceOk(const TMessage::TRATE_GetItemPriceOk& rec) {
    TSceneNewShop& shop = TSceneNewShop::getInstance();
    TSceneNewShop::BuyItemInformation b;
    b.m_shopItemId = rec.shopItemId;
    b.m_tipMsg = rec.tipMsg;
    b.m_shopType = rec.shopType;
    const XoVectorInt& cost = rec.costType;
    const XoVectorInt& priceIds = rec.priceId;
    b.m_count = (int)priceIds.size();
    b.m_costType = cost.values();
    b.m_costType.resize((size_t)b.m_count);
    b.m_priceId = priceIds.values();
    b.m_itemNum = TMessage::padded(rec.itemNum, b.m_count);
    b.m_itemPrice = TMessage::padded(rec.itemPrice, b.m_count);
    b.m_rebatePrice = TMessage::padded(rec.rebatePrice, b.m_count);
    shop.m_tBuyItemInformation = std::move(b);
    shop.initBuyItem();
    TMsgManager::getInstance().endLoadding();
}
