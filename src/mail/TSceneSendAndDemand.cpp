/*
 * Fills and runs a pop-up that gives a shop good to a friend or asks a friend for it. The shop's
 * request is copied into the singleton's members, init writes them into a still hidden root, and
 * the shown root is returned for the owner to add. onEnter then takes that root as m_Root and
 * registers for replies; the button handlers do nothing while m_Root is null. A friend comes in
 * through chooseFriendCallback, preset or picked, and the sure button sends nothing until
 * m_friendId is set.
 */
#include "mail/TSceneSendAndDemand.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "mail/TMailPopUp.h"
#include "mail/TProtocolProcessorSceneSendAndDemand.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "social/TScenePallowFriendMini.h"

namespace {
TProtocolProcessorSceneSendAndDemand& processor() { return TProtocolProcessorSceneSendAndDemand::getInstance(); }

// A label that is not found is skipped, so callers can name layout parts without checking each
// one.
void setText(XoUIElement* root, const std::string& name, const std::string& text) {
    if (auto* l = findChild<XoUILabelTTF>(root, name)) l->setText(text);
}
void setFile(XoUIElement* root, const std::string& name, const std::string& file) {
    if (XoUIElement* e = findChildElement(root, name)) e->setFile(file);
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneSendAndDemand);

TSceneSendAndDemand::TSceneSendAndDemand() : TScreen("TSceneSendAndDemand") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onCloseSendAndDemand);
    XO_BIND(onSureSendOrDemand);
    XO_BIND(onChooseFriend);
}

// Unpacks the request for the long overload. Friend id 0 becomes an empty optional, so init leaves
// out the preset friend, while id 7 becomes a set optional and is shown at once.
XoUIElementPtr TSceneSendAndDemand::createSceneSendAndDemand(XoObject* owner, const Request& r) {
    return createSceneSendAndDemand(
        owner, r.give, r.itemId, r.priceId, r.name, r.icon, r.sex, r.costType, r.itemNum, r.price, r.showType,
        r.friendId != 0 ? std::optional<int>(r.friendId) : std::nullopt, r.friendName, r.friendIcon);
}

XoUIElementPtr TSceneSendAndDemand::createSceneSendAndDemand(XoObject* sender, bool isSend, int shopItemId,
                                                             int iPriceId, const std::string& shopItemName,
                                                             const std::string& shopItemPng, int personalSex,
                                                             int costType, int shopItemNum, int shopItemPrice,
                                                             int showType, std::optional<int> playerID,
                                                             const std::string& playerName, int playerHeadIcon) {
    // Tested before close(), so a call without an owner leaves an open pop-up and its stored good
    // untouched.
    if (!sender) return nullptr;
    // One pop-up at a time: an open one gives way.
    close();
    // The members are set before init, which reads them. Assigning the optional also drops a
    // friend left over from the previous opening, as the singleton outlives its pop-ups.
    m_friendId = playerID;
    m_isSend = isSend;
    // Filled by position, so the values must follow the field order of ShopItemData, not the
    // parameter order: personalSex goes last here. Most fields are ints, and two swapped ones
    // would still compile.
    m_shopItemData = ShopItemData{shopItemId,    iPriceId, shopItemName, shopItemPng,    costType,   shopItemNum,
                                  shopItemPrice, showType, playerName,   playerHeadIcon, personalSex};
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (!root) return nullptr;
    root->setVisible(false);
    init(root.get());
    root->setVisible(true);
    return root;
}

// Works on the root passed in, because m_Root is not set to the new pop-up until onEnter.
void TSceneSendAndDemand::init(XoUIElement* root) {
    const ShopItemData& d = m_shopItemData;
    std::string amount = std::to_string(d.shopItemNum);
    XoUIElement* picture = findChildElement(root, "QmImageShopItem");
    // The figure list shows a validity instead of an amount, with the picture at half size. With
    // showType 4, a shopItemNum of -1 reads "永久" and 30 reads "30"; in another list the number is
    // printed as it is.
    if (d.showType != kFigureList) {
        setText(root, "QmLabelNum", "数量:");
        if (picture) picture->setScale(1);
    } else {
        setText(root, "QmLabelNum", "有效期:");
        if (picture) picture->setScale(0.5);
        if (d.shopItemNum == -1) amount = "永久";
        setText(root, "QmLabelHint", TClientText::get(m_isSend ? "Msg_SendHint" : "Msg_DemandHint"));
    }
    if (picture) picture->setFile(d.shopItemPng);
    setText(root, "QmLabelShopitemName", d.shopItemName);
    setText(root, "QmLabelShopItemNum", amount);
    setText(root, "QmLabelShopItemPrice", std::to_string(d.shopItemPrice));
    // Other cost types keep the price picture the layout has.
    if (d.costType == kCostGold) setFile(root, "QmImageShopItemPriceType", "ui/common/gold.png");
    auto* message = findChild<XoUIEditBox>(root, "QmEditBoxMessage");
    // The give replaces the button and title pictures, the ask keeps those of the layout. Both put
    // a ready message in the edit box, which onSureSendOrDemand reads back when sending.
    if (m_isSend) {
        setFile(root, "QmImageSure", "ui/shop/text_qdzs.png");
        setFile(root, "QmImageSure_sel", "ui/shop/text_qdzs.png");
        setFile(root, "QmImageSendAndDemandTitle", "ui/shop/text_top_give.png");
        if (message) message->setText(TClientText::get("Msg_SendMessage"));
    } else if (message) {
        message->setText(TClientText::get("Msg_DemandMessage"));
    }
    if (m_friendId) {
        // chooseFriendCallback draws on m_Root, so m_Root points at the new root for this one call
        // and is then put back. Without the swap the friend would go to the old root, or nowhere
        // if it is null.
        XoUIElement* keep = m_Root;
        m_Root = root;  // the preset friend is shown on this pop-up
        chooseFriendCallback(*m_friendId, d.playerName, d.playerHeadIcon);
        m_Root = keep;
    }
}

void TSceneSendAndDemand::onEnter(XoUIElement* root) {
    m_Root = root;
    m_keys.opened(*this, root);
    m_keys.start(root, {"QmButtonChooseFriend"});
    m_scope.processor(processor());
    m_scope.repliesTo(TProtocolProcessorSceneSendAndDemand::getInstance().m_screen, this);
}

void TSceneSendAndDemand::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // When one pop-up replaces another, the old root's exit may come after the new root's onEnter.
    // It then differs from m_Root and must not take away the new pop-up's keys, replies and root.
    if (root != m_Root) return;
    m_keys.closed();
    m_scope.release();
    m_Root = nullptr;
}

// The first tick ends the schedule; there is no timed work here.
void TSceneSendAndDemand::scheduleTime(XoUIElement* root, double) {
    if (root) root->disableSchedule();
}

void TSceneSendAndDemand::chooseFriendCallback(int playerId, const std::string& playerName, int playerHeadIcon) {
    // The id is kept even without a root; only the drawing below needs one.
    m_friendId = playerId;
    if (!m_Root) return;
    // The plain and the "_sel" picture get the same head, so it stays the same whichever of the
    // two is seen.
    for (const char* n : {"QmImageFriendhead", "QmImageFriendhead_sel"}) {
        if (XoUIElement* head = findChildElement(m_Root, n)) {
            head->setFile(TToolFunction::getIcon(0, playerHeadIcon).value_or(""));
            head->setScale(0.35);
            head->setVisible(true);
        }
    }
    setText(m_Root, "QmLabelFriendName", playerName);
    setText(m_Root, "QmLabelFriendName_sel", playerName);
}

void TSceneSendAndDemand::onChooseFriend(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickOk();
    // The pick goes to the singleton and captures no root, so the m_Root test in
    // chooseFriendCallback covers a pop-up that has closed in the meantime.
    XoUIElementPtr chooser = TScenePallowFriendMini::getInstance().createChooseFriend(
        this, m_Root, [](XoObject*, int id, const std::string& name, int head, int, bool, bool) {
            TSceneSendAndDemand::getInstance().chooseFriendCallback(id, name, head);
        });
    if (chooser) chooser->setZOrder(2);
}

void TSceneSendAndDemand::onSureSendOrDemand(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickOk();
    // Without a friend only a tip is shown; the pop-up stays open with its message, so the player
    // can choose one and press again.
    if (!m_friendId) {
        TMsgManager::getInstance().showATip(
            TClientText::get(m_isSend ? "Msg_SendWithoutChooseFriend" : "Msg_DemandWithoutChooseFriend"));
        return;
    }
    auto* box = findChild<XoUIEditBox>(m_Root, "QmEditBoxMessage");
    // A missing edit box counts as an empty message. The give sends just the item and price ids
    // with the friend and message, while the ask also carries the name, amount and cost type.
    const std::string message = box ? box->getText() : "";
    const ShopItemData& d = m_shopItemData;
    if (m_isSend)
        processor().Send_TRATE_SendItem(d.shopItemId, d.iPriceId, *m_friendId, message);
    else
        processor().Send_TRATE_DemandItem(d.shopItemId, d.shopItemName, *m_friendId, d.shopItemNum, d.costType,
                                          d.iPriceId, message);
}

// The button argument is not used, which lets onKey call this with null.
void TSceneSendAndDemand::onCloseSendAndDemand(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    close();
}

void TSceneSendAndDemand::close() { closeMailPopUp(*this); }
