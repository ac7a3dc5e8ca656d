/*
 * Turns small value structs into scripted server replies and gives the backpack tests a fixture
 * that opens the scene, answers it and touches it by element name. In openPack the scene must send
 * its list request before packList's reply is pushed, and the frames run after the push let the
 * client read it. The shop helpers only build replies, which a test pushes itself at the moment it
 * needs them. The scene and the player are singletons, so tests can read client state directly
 * beside what the screen shows. The opening helpers assert inside themselves, which leaves only
 * the helper, so callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#pragma once
// The personal centre's test fixture: a client connected to a scripted
// server, a player, the backpack's list reply and lookups on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "economy/TSceneNewShop.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "progress/TPersonalSkill.h"
#include "progress/TScenePersonalInfo.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TSceneModifyPen.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"
#include "tests/progress/PersonalCentreSupport.h"

namespace packtest {
using P = TProtocol;

// The defaults make a complete item, so a test sets only the fields it is about.
struct Item {
    int itemId = 1;
    std::string name = "物品";
    int itemNum = 3;
    int useType = 1;
    int showType = 1;
    int autoUse = 0;
    bool hasSale = true;
    int recyclePrice = 10;
    bool isInused = false;
    std::string icon = "ui/item/a.png";
};

// The reply is a set of parallel lists in which position k of each belongs to item k. Each pass
// therefore pushes exactly once to every list, or later items would read their neighbours' values.
// No items gives a reply of empty lists.
inline TMessage::PLAYER_GetPackageListOk packList(const std::vector<Item>& items) {
    XoVectorInt id, num, use, show, zero, autoUse, price;
    XoVectorString name, icon, desc, none;
    XoVectorBool sale, inUse;
    for (const Item& i : items) {
        // The empty string list serves both desc2 and desc3, as the zero list serves sex, level
        // and charm.
        id.push(i.itemId), name.push(i.name), icon.push(i.icon), desc.push(i.name + "说明"), none.push("");
        num.push(i.itemNum), use.push(i.useType), show.push(i.showType), zero.push(0), autoUse.push(i.autoUse);
        sale.push(i.hasSale), price.push(i.recyclePrice), inUse.push(i.isInused);
    }
    return TMessage::PLAYER_GetPackageListOk{.itemId = id,
                                             .name = name,
                                             .icon = icon,
                                             .desc = desc,
                                             .desc2 = none,
                                             .desc3 = none,
                                             .itemNum = num,
                                             .useType = use,
                                             .showType = show,
                                             .sex = zero,
                                             .level = zero,
                                             .charm = zero,
                                             .autoUse = autoUse,
                                             .hasSale = sale,
                                             .recyclePrice = price,
                                             .isInused = inUse};
}

// n counted items with ids 1..n, each usable and sellable.
inline std::vector<Item> items(int n) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) {
        Item it;
        // Ids start at 1 while positions start at 0, so items(3) holds ids 1, 2 and 3 at positions
        // 0, 1 and 2.
        it.itemId = i + 1;
        it.name = "物品" + std::to_string(i + 1);
        v.push_back(it);
    }
    return v;
}

inline TScenePersonalPack& pack() { return TScenePersonalPack::getInstance(); }

// A shop goods list reply of n goods of one type, ids 201 on.
inline TMessage::TRATE_GetShopListOk shopGoods(int type, int n) {
    XoVectorInt ids, ints;
    XoVectorString texts;
    // With n = 3 the ids are 201, 202 and 203. The single list of ones fills each numeric field
    // except the type and the ids.
    for (int i = 0; i < n; ++i) ids.push(201 + i), ints.push(1), texts.push("商品");
    return {.shopType = type,
            .itemId = ids,
            .name = texts,
            .icon = texts,
            .desc = texts,
            .sex = ints,
            .floorPrice = ints,
            .payType = ints,
            .rebatePrice = ints,
            .saleStatus = ints,
            .rebateNum = ints,
            .headType = ints};
}
// A good's price options reply with n options, price ids 900 on.
inline TMessage::TRATE_GetItemPriceOk priceOptions(int n, int itemId = 201) {
    XoVectorInt ints, ids;
    for (int i = 0; i < n; ++i) ints.push(1), ids.push(900 + i);
    return {.shopItemId = itemId,
            .tipMsg = "",
            .shopType = 1,
            .costType = ints,
            .priceId = ids,
            .itemNum = ints,
            .itemPrice = ints,
            .rebatePrice = ints};
}

class PackFixture : public PersonalCentreFixture {
protected:
    void SetUp() override {
        PersonalCentreFixture::SetUp();
        // Set after the base setup, so each test starts from this amount of gold.
        TGlobal::getInstance().m_tPlayer.playerGold = 1000;
    }
    // The personal centre by its layout name.
    void open() {
        replaceScene(TScenePersonalPack::kLayoutName);
        frames();
        ASSERT_NE(nullptr, pack().m_Root);
    }
    // The personal centre on the backpack, with the list request answered by these items.
    void openPack(const std::vector<Item>& list) {
        pack().replacePackWithPack();
        frames();
        ASSERT_NE(nullptr, pack().m_Root);
        // Waiting for the request proves that the scene asked for the list, and takes it off
        // before a test looks for later requests.
        ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << server.lastError();
        answerList(list);
    }
    // Also usable alone, to push a further list into an open backpack without expecting a request.
    void answerList(const std::vector<Item>& list) {
        server.push(packList(list));
        frames();
    }
    XoUIElement* cell(int i) const { return h.find("ScenePersonalPack_ItemContainer" + std::to_string(i)); }
    std::string cellCount(int i) const {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(findChildElement(cell(i), "ScenePersonalPack_ItemCount"));
        // The fallback text equals no count, so a missing label fails the comparison instead of
        // dereferencing null.
        return l ? l->getText() : "(none)";
    }
    // A press of the named button held for `seconds`, then its release.
    void hold(const std::string& name, double seconds) {
        XoUIElement* e = h.find(name);
        ASSERT_NE(nullptr, e);
        XoSize s = e->getContentSize();
        // The centre is worked out once, before the press, so the release lands on the same point
        // even if the element moves during the hold.
        XoPoint at = e->convertToWorldSpace({s.width / 2, s.height / 2});
        XoUISystem::getInstance().dispatchTouchBegan(at);
        // Time passes between the two dispatches, so whatever the client times during a press runs
        // before the release.
        h.advance(seconds);
        XoUISystem::getInstance().dispatchTouchEnded(at);
    }
    // This and the two helpers below drop the result of the touch, so a test has to check the
    // effect itself.
    void select(int i) { h.touch("ScenePersonalPack_ItemContainer" + std::to_string(i)); }
    void pressUse() { h.touch("ScenePersonalPack_UseAndSale_Use"); }
    void openSale() { h.touch("ScenePersonalPack_UseAndSale_Sale"); }
};
}  // namespace packtest
