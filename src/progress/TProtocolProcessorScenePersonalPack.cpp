/*
 * Sends the backpack, head icon and fragment requests and passes the results to the screen in
 * m_screen. Replies made of parallel lists are copied and fitted to one length first, so the
 * screen can walk all lists with one index. Where a reply ends the loading box or shows a tip, it
 * does so whether or not a screen is set.
 */
#include "progress/TProtocolProcessorScenePersonalPack.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"

namespace {
using P = TProtocolProcessorScenePersonalPack;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_PLAYER_GetPackageListOk),  XO_REPLY(P, Parse_PLAYER_UsePackageItemOk),
    XO_REPLY(P, Parse_PLAYER_SaleItemOk),        XO_REPLY(P, Parse_PLAYER_GetHeadIconListOk),
    XO_REPLY(P, Parse_PLAYER_SelectHeadIconOk),  XO_REPLY(P, Parse_PLAYER_GetSplinterInfoOk),
    XO_REPLY(P, Parse_PLAYER_SplinterComposeOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorScenePersonalPack);

TProtocolProcessorScenePersonalPack::TProtocolProcessorScenePersonalPack()
    : TProtocolProcessorBase("TProtocolProcessorScenePersonalPack") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorScenePersonalPack::regAll() { regReplies(kReplies); }

void TProtocolProcessorScenePersonalPack::Send_PLAYER_GetPackageList() {
    sendRecord(TMessage::PLAYER_GetPackageList{});
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_UsePackageItem(int itemId, int useType) {
    sendRecord(TMessage::PLAYER_UsePackageItem{.itemId = itemId, .useType = useType});
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_SaleItem(int itemId, int saleNum) {
    sendRecord(TMessage::PLAYER_SaleItem{.itemId = itemId, .saleNum = saleNum});
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_GetHeadIconList(int itemId) {
    // The second argument asks for the loading box, which Parse_PLAYER_GetHeadIconListOk ends.
    sendRecord(TMessage::PLAYER_GetHeadIconList{.itemId = itemId}, true);
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_SelectHeadIcon(int itemId, int headIconId) {
    sendRecord(TMessage::PLAYER_SelectHeadIcon{.itemId = itemId, .headIconId = headIconId});
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_GetSplinterInfo(int itemId) {
    sendRecord(TMessage::PLAYER_GetSplinterInfo{.itemId = itemId}, true);
}

bool TProtocolProcessorScenePersonalPack::Send_PLAYER_SplinterCompose(int itemId) {
    // The result lets the caller notice a request that was not sent and so will get no reply.
    return sendRecord(TMessage::PLAYER_SplinterCompose{.itemId = itemId});
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_GetPackageListOk(const TMessage::PLAYER_GetPackageListOk& m) {
    TMsgManager::getInstance().endLoadding();
    // The count is the length of the name list; a shorter list of another
    // field reads as zeros rather than past its end.
    TMessage::PLAYER_GetPackageListOk tab = m;
    // With 12 names, a list of 10 entries gets two more and a list of 15 loses its last three.
    TMessage::fitLists(tab, tab.name.size());
    if (m_screen) m_screen->setPackTab(std::move(tab));
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_UsePackageItemOk(const TMessage::PLAYER_UsePackageItemOk& m) {
    // The screen changes only on success, but the box ends and the text is shown either way, so
    // the player also sees why a use was refused.
    if (m.useResult && m_screen) m_screen->updateAfterUse();
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(m.content);
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_SaleItemOk(const TMessage::PLAYER_SaleItemOk& m) {
    if (m.saleResult && m_screen) m_screen->updateAfterSale(m.obtainGold);
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(m.content);
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_GetHeadIconListOk(const TMessage::PLAYER_GetHeadIconListOk& m) {
    TMessage::PLAYER_GetHeadIconListOk tab = m;
    // Here the shop item ids set the length, not the names as in the backpack reply.
    TMessage::fitLists(tab, tab.shopItemId.size());
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->setHeadTab(std::move(tab));
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_SelectHeadIconOk(const TMessage::PLAYER_SelectHeadIconOk& m) {
    // Failures are passed on too, so the screen has to test isSuccess itself. No loading box is
    // ended, as the request asks for none.
    if (m_screen) m_screen->selectHeadBack(m.isSuccess, m.message);
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_GetSplinterInfoOk(const TMessage::PLAYER_GetSplinterInfoOk& m) {
    if (m_screen) m_screen->ShowFragment(m.itemName, m.costNum, m.costType, m.composeBase, m.itemIcon);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_SplinterComposeOk(const TMessage::PLAYER_SplinterComposeOk& m) {
    // Called on failure as well: the screen must look at composeResult before it takes over the
    // two amounts, which are new totals and not differences.
    if (m_screen) m_screen->composeBack(m.composeResult, m.content, m.costTicks, m.costGold);
}
