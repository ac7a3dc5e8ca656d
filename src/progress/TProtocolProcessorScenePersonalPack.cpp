#include "progress/TProtocolProcessorScenePersonalPack.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TScenePersonalPack.h"

namespace {
using P = TProtocolProcessorScenePersonalPack;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPackageListOk, XO_NAMED(P, Parse_PLAYER_GetPackageListOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_UsePackageItemOk, XO_NAMED(P, Parse_PLAYER_UsePackageItemOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_SaleItemOk, XO_NAMED(P, Parse_PLAYER_SaleItemOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetHeadIconListOk, XO_NAMED(P, Parse_PLAYER_GetHeadIconListOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_SelectHeadIconOk, XO_NAMED(P, Parse_PLAYER_SelectHeadIconOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetSplinterInfoOk, XO_NAMED(P, Parse_PLAYER_GetSplinterInfoOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_SplinterComposeOk, XO_NAMED(P, Parse_PLAYER_SplinterComposeOk)},
};

KProtocolSenderPtr sender(int subId) { return TProtocol::getSender(TProtocol::MAIN_PLAYER, subId); }

std::vector<int> ints(TMessageReader& r) {
    const auto& v = r.readIntList().values();
    return std::vector<int>(v.begin(), v.end());
}
std::vector<std::string> texts(TMessageReader& r) { return r.readStringList().values(); }
std::vector<bool> flags(TMessageReader& r) { return r.readBoolList().values(); }

// Every list cut or padded to n entries, so that an index below n is held in each.
template <class T>
void fit(std::vector<T>& v, int n) {
    v.resize(n);
}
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
    if (auto s = sender(TProtocol::PLAYER_GetPackageList)) sendProtocol(s);
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_UsePackageItem(int itemId, int useType) {
    auto s = sender(TProtocol::PLAYER_UsePackageItem);
    if (!s) return;
    s->writeInt(itemId);
    s->writeInt(useType);
    sendProtocol(s);
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_SaleItem(int itemId, int saleNum) {
    auto s = sender(TProtocol::PLAYER_SaleItem);
    if (!s) return;
    s->writeInt(itemId);
    s->writeInt(saleNum);
    sendProtocol(s);
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_GetHeadIconList(int itemId) {
    auto s = sender(TProtocol::PLAYER_GetHeadIconList);
    if (!s) return;
    s->writeInt(itemId);
    sendProtocol(s, true);
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_SelectHeadIcon(int itemId, int headIconId) {
    auto s = sender(TProtocol::PLAYER_SelectHeadIcon);
    if (!s) return;
    s->writeInt(itemId);
    s->writeInt(headIconId);
    sendProtocol(s);
}

void TProtocolProcessorScenePersonalPack::Send_PLAYER_GetSplinterInfo(int itemId) {
    auto s = sender(TProtocol::PLAYER_GetSplinterInfo);
    if (!s) return;
    s->writeInt(itemId);
    sendProtocol(s, true);
}

bool TProtocolProcessorScenePersonalPack::Send_PLAYER_SplinterCompose(int itemId) {
    auto s = sender(TProtocol::PLAYER_SplinterCompose);
    if (!s) return false;
    s->writeInt(itemId);
    sendProtocol(s);
    return true;
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_GetPackageListOk(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    TMessageReader r(fields);
    TScenePersonalPack::PackTab t;
    t.itemId = ints(r);
    t.name = texts(r);
    t.icon = texts(r);
    t.desc = texts(r);
    t.desc2 = texts(r);
    t.desc3 = texts(r);
    t.itemNum = ints(r);
    t.useType = ints(r);
    t.showType = ints(r);
    t.sex = ints(r);
    t.level = ints(r);
    t.charm = ints(r);
    t.autoUse = ints(r);
    t.hasSale = flags(r);
    t.recyclePrice = ints(r);
    t.isInused = flags(r);
    // The count is the length of the name list; a shorter list of another
    // field reads as zeros rather than past its end.
    t.m_count = (int)t.name.size();
    const int n = t.m_count;
    fit(t.itemId, n), fit(t.icon, n), fit(t.desc, n), fit(t.desc2, n), fit(t.desc3, n), fit(t.itemNum, n);
    fit(t.useType, n), fit(t.showType, n), fit(t.sex, n), fit(t.level, n), fit(t.charm, n), fit(t.autoUse, n);
    fit(t.hasSale, n), fit(t.recyclePrice, n), fit(t.isInused, n);
    TScenePersonalPack::getInstance().setPackTab(std::move(t));
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_UsePackageItemOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool useResult = r.readBool();
    const std::string& content = r.readString();
    if (useResult) TScenePersonalPack::getInstance().updateAfterUse();
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(content);
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_SaleItemOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool saleResult = r.readBool();
    const std::string& content = r.readString();
    const int obtainGold = r.readInt();
    if (saleResult) TScenePersonalPack::getInstance().updateAfterSale(obtainGold);
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(content);
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_GetHeadIconListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TScenePersonalPack::HeadTab t;
    t.shopItemId = ints(r);
    t.shopItemName = texts(r);
    t.shopItemIcon = texts(r);
    t.count = (int)t.shopItemId.size();
    fit(t.shopItemName, t.count), fit(t.shopItemIcon, t.count);
    TMsgManager::getInstance().endLoadding();
    TScenePersonalPack::getInstance().setHeadTab(std::move(t));
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_SelectHeadIconOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool isSuccess = r.readBool();
    const std::string message = r.readString();
    TScenePersonalPack::getInstance().selectHeadBack(isSuccess, message);
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_GetSplinterInfoOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const std::string itemName = r.readString();
    const int costNum = r.readInt();
    const int costType = r.readInt();
    const int composeBase = r.readInt();
    const std::string itemIcon = r.readString();
    TScenePersonalPack::getInstance().ShowFragment(itemName, costNum, costType, composeBase, itemIcon);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorScenePersonalPack::Parse_PLAYER_SplinterComposeOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool composeResult = r.readBool();
    const std::string content = r.readString();
    const int costTicks = r.readInt();
    const int costGold = r.readInt();
    TScenePersonalPack::getInstance().composeBack(composeResult, content, costTicks, costGold);
}
