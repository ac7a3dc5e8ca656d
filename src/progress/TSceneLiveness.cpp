/*
 * Requests the activity list on entry and rebuilds the whole screen from each reply: marks along
 * the progress bar, tier rows, task rows and the bar itself. A claim locks its button, remembers
 * it weakly and sends the tier's id with its rewards; the reply then updates that tier in place
 * and opens the reward overlay. Per-tier data is kept in parallel lists indexed from 0, while
 * claim buttons and the reward list count tiers from 1. Keys go either to the marked tier or to
 * the control that m_walk has in focus.
 */
#include "progress/TSceneLiveness.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "platform/ui/XoUITableMoveElement.h"
#include "progress/TProtocolProcessorSceneLiveness.h"
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TSceneLiveness);

namespace {
constexpr const char* kBoxOff = "ui/activity/activity_box2.png";
constexpr const char* kBoxOn = "ui/activity/activity_box3.png";
constexpr const char* kReceive = "ui/activity/butt_receive.png";
constexpr const char* kReceived = "ui/activity/butt_receive_over.png";
constexpr const char* kGiftClosed = "shopitems/gold_soon_not.png";
constexpr const char* kGiftOpen = "shopitems/gold_soon.png";
constexpr XoColor kGrey{192, 192, 192};
constexpr XoColor kGreen{0, 250, 40};
constexpr XoColor kPlain{255, 255, 255};
constexpr const char* kClaimButton = "acquiredButton";
constexpr double kRingScale = 1;

using TMessage::at;
// Number labels in these layouts may be of either label class, so both are tried; any other
// element, or none, is left alone.
void setText(XoUIElement* e, const std::string& text) {
    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e))
        l->setText(text);
    else if (auto* a = XoUIElement::castTo<XoUILabelAtlasFont>(e))
        a->setText(text);
}
void setLabel(XoUIElement* root, const char* name, const std::string& text, XoColor colour) {
    auto* l = XoUIElement::castTo<XoUILabelTTF>(root ? root->getChildElement(name) : nullptr);
    if (!l) return;
    l->setText(text);
    l->setFontColor(colour);
}
// x is a fraction of the parent's width and y is its middle. The result is null when the layout
// cannot be built, so callers test it before use.
XoUIElementPtr placed(const char* layout, double x) {
    XoUIElementPtr e = createRootElement(layout);
    if (e) e->setRelativePosition(x, 0.5);
    return e;
}
}  // namespace

TSceneLiveness::TSceneLiveness() : TScreen("TSceneLiveness") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(OnReturnClick);
    XO_BIND(acquiredButtonClick);
    XO_BIND(goodsAcquirdBtn);
    XO_BIND(displaySureBtn);
}

// m_buttonTipsTTF holds plain pointers into the tier rows, so it has to be emptied whenever those
// rows go. This runs on entry, on each list reply and on exit.
void TSceneLiveness::clearLists() {
    m_activeId.clear();
    m_rewards.clear();
    m_buttonTipsTTF.clear();
    m_clickBtn.reset();
    m_myActiveValue = 0;
}

void TSceneLiveness::onEnter(XoUIElement* root) {
    m_Root = root;
    m_walk.reset();
    clearLists();
    TGlobal& g = TGlobal::getInstance();
    g.changeChatChannel(Chat_Channel_Active);
    TLayerTopInfoStyle2::getInstance().createLayer(root, false, false);
    TCommon_UI_Click::getInstance().createUIClick();
    // The processor and the reply target are set up before the list request below, so the answer
    // reaches this object.
    m_scope.processor(TProtocolProcessorSceneLiveness::getInstance());
    m_scope.repliesTo(TProtocolProcessorSceneLiveness::getInstance().m_screen, this);
    m_tierFocus = 0;
    if (root) root->setEnableKeypad(true);
    // Player id 0 is sent when the player has no id set.
    TProtocolProcessorSceneLiveness::getInstance().Send_TASK_GetActiveRewardList(g.m_tPlayer.playerId.value_or(0));
}

void TSceneLiveness::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // When another root has already become m_Root, the late exit of the old one must not release
    // the routing or clear the lists that the new one uses.
    if (root != m_Root) return;
    m_scope.release();
    clearLists();
    TGlobal_Frame_Setting_STB::getInstance().OnExitSTB();
    m_Root = nullptr;
    TGlobal::getInstance().gcOnExit();
}

// ---- filling ----

XoUIElement* TSceneLiveness::tierRow(int index) const {
    auto* table = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, "rightTable"));
    return table ? table->getCellElement(index) : nullptr;
}

void TSceneLiveness::GetActiveListOk(const ActiveList& list) {
    if (!m_Root) {
        TMsgManager::getInstance().endLoadding();
        return;
    }
    m_myActiveValue = list.myActiveValue;
    setText(findChildElement(m_Root, "myLivenessNum"), std::to_string(list.myActiveValue));
    XoUIElement* numbers = findChildElement(m_Root, "progressNumber");
    XoUIElement* gangs = findChildElement(m_Root, "progressGang");
    XoUIElement* gifts = findChildElement(m_Root, "livenessGift");
    auto* tiers = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, "rightTable"));
    // A reply can come while an earlier one is on display, so its marks and rows are removed
    // first; otherwise they would pile up.
    for (XoUIElement* e : {numbers, gangs, gifts})
        if (e) e->removeAllChildren();
    if (tiers) tiers->cleanTable();
    clearLists();
    // Set again because clearLists has just put it back to 0.
    m_myActiveValue = list.myActiveValue;
    m_rewards = TRewardList::of(list);

    for (int k = 1; k <= (int)list.activeId.size(); ++k) {
        const int i = k - 1;
        const int value = at(list.activeValue, i);
        const int status = at(list.rewardStatus, i);
        // The bar's scale is 100 points, so a tier at 40 points sits at x 0.4 in each of the three
        // strips. Dividing by 100.0 keeps the fraction that an integer division would drop.
        const double x = value / 100.0;
        m_activeId.push_back(list.activeId[(size_t)i]);
        if (numbers)
            if (XoUIElementPtr label = placed("SceneLivenessProgress", x)) {
                setText(label.get(), std::to_string(value));
                numbers->addChild(label);
            }
        if (gangs)
            if (XoUIElementPtr gang = placed("SceneLivenessGang", x)) gangs->addChild(gang);
        if (gifts) {
            // Only a claimable tier gets this marker. Marker and gift are named with the index
            // from 0 so that ReceiveActiveOk can find them again after a claim.
            if (status == 2)
                if (XoUIElementPtr marker = placed("SceneLivenessAcquired", x)) {
                    marker->setName("childAcquired" + std::to_string(i));
                    gifts->addChild(marker);
                }
            if (XoUIElementPtr gift = placed("SceneLivenessGift", x)) {
                gift->setName("childGift" + std::to_string(i));
                gift->setFile(status == 3 ? kGiftOpen : kGiftClosed);
                gifts->addChild(gift);
            }
        }
        XoUIElementPtr row = tiers ? createRootElement("SceneLivenessRightTableItem") : nullptr;
        if (!row) {
            // A null entry keeps this list in step with the tier index, which ReceiveActiveOk uses
            // to look up the tip.
            m_buttonTipsTTF.push_back(nullptr);
            continue;
        }
        row->setTag(i);
        setText(row->getChildElement("rightTip"), TClientText::get("txt_liveness") + std::to_string(value));
        if (auto* button = XoUIElement::castTo<XoUIButton>(row->getChildElement("acquiredButton"))) {
            // The button's tag counts from 1, unlike the row's tag above; acquiredButtonClick
            // relies on this when it turns the tag into a list index.
            button->setTag(k);
            button->setEnabled(status == 2);
            // Touch is switched along with the enabled state because the OK key tests
            // isTouchEnabled before it claims.
            button->setTouchEnable(status == 2);
            if (XoUIElement* pic = button->getChildElement("buttonEnablePic")) {
                pic->setFile(status == 3 ? kReceived : kReceive);
                pic->setColor(status == 2 ? kPlain : kGrey);
            }
        }
        if (XoUIElement* bg = row->getChildElement("RightTableItemBg")) bg->setFile(status == 2 ? kBoxOn : kBoxOff);
        m_buttonTipsTTF.push_back(row->getChildElement("buttonTips"));
        const std::vector<TRewardItem> items = m_rewards.itemsOf(k);
        // A tier row has room for five items; further items are not drawn.
        constexpr int kTierItems = 5;
        for (int j = 1; j <= std::min((int)items.size(), kTierItems); ++j)
            if (XoUIElementPtr sub = createRootElement("SceneLivenessSubItem")) {
                // Five items spread evenly over the row: the first is at x 0.11 and the fifth at
                // 0.11 + 0.2 * 4 = 0.91. A sixth would land at 1.11, beyond the row's right edge.
                sub->setRelativePosition(0.11 + 0.2 * (j - 1), 0.3);
                if (XoUIElement* pic = sub->getChildElement("SubItemPic")) pic->setFile(items[(size_t)j - 1].itemIcon);
                setText(sub->getChildElement("SubItemValue"), TRewardLabels::tierRow(items[(size_t)j - 1]));
                row->addChild(sub);
            }
        tiers->setCellElement(row);
    }

    auto* tasks = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, "leftTable"));
    if (tasks) {
        tasks->cleanTable();
        for (int k = 1; k <= (int)list.taskId.size(); ++k)
            if (XoUIElementPtr row = createRootElement("SceneLivenessLeftTaskItem")) {
                const int i = k - 1;
                row->setTag(i);
                // One colour serves all three labels of a task: grey for status 1, green for any
                // other status.
                const XoColor colour = at(list.taskStatus, i) == 1 ? kGrey : kGreen;
                setLabel(row.get(), "leftTaskName", at(list.taskName, i), colour);
                setLabel(row.get(), "leftTaskProgress", at(list.targetValue, i), colour);
                setLabel(row.get(), "leftLivenessValue", "+ " + std::to_string(at(list.taskActiveValue, i)), colour);
                tasks->setCellElement(row);
            }
    }

    if (auto* bar = XoUIElement::castTo<XoUIProgress>(findChildElement(m_Root, "myLivenessProgress"))) {
        // An earlier fill may still be running and would go on moving the bar, so it is stopped
        // before the restart from 0.
        bar->stopAllActions();
        bar->setPercentage(0);
        // The duration grows with the points, so the bar fills at the same speed each time, 50
        // points a second: 40 points take 0.8 seconds and 100 points take 2.
        bar->runUIAction(XoUIActionProgressFromTo::create(list.myActiveValue / 50.0, 0, list.myActiveValue));
    }
    if (XoUITableMoveElement* inner = tasks ? tasks->getMoveElement() : nullptr) slideIn(*tasks, *inner);
    // The mark goes back to the first tier on each list reply. It needs the new rows, so it comes
    // after the table is filled.
    focusTier(0);
    TMsgManager::getInstance().endLoadding();
    TUITeachPanel::getInstance().createTeachPanel(this, TUITeachPanel::Liveness);
}

// The task list slides in: raised by as much as its rows overflow the table
// (lowered when they fill less of it), then moved down into place.
void TSceneLiveness::slideIn(const XoUITableContainer& table, XoUITableMoveElement& inner) {
    const double height = table.getContentSize().height;
    const XoPoint at = inner.getRelativePosition();
    // The shift is a fraction of the table's height. With a height of 400, rows of 600 raise the
    // start by 0.5 and rows of 200 lower it by 0.5. A height of 0 would divide by zero, so the
    // list then starts from where it is.
    if (height > 0) inner.setRelativePosition(at.x, at.y + (inner.getRowsHeight() - height) / height);
    inner.runUIAction(XoUIActionMoveTo::create(kSlideSeconds, {kSlideEndX, kSlideEndY}));
}

// ---- claiming ----

void TSceneLiveness::acquiredButtonClick(XoUIElement* button) {
    if (!button || !m_Root) return;
    const int n = button->getTag();
    // The tag is used as an index into m_activeId below, so a tag outside 1 to the number of tiers
    // is ignored.
    if (n < 1 || n > (int)m_activeId.size()) return;
    // Held weakly because the row may be gone by the time the reply comes; a new list reply, for
    // one, rebuilds the table.
    m_clickBtn = button->weak_from_this();
    const TRewardClaim rewards = TRewardClaim::of(m_rewards.itemsOf(n));
    // Locked before the request goes out, so a second press cannot claim the same tier while the
    // reply is pending.
    if (auto* b = XoUIElement::castTo<XoUIButton>(button)) b->setEnabled(false);
    button->setTouchEnable(false);
    if (XoUIElement* row = tierRow(n - 1))
        if (XoUIElement* bg = row->getChildElement("RightTableItemBg")) bg->setFile(kBoxOff);
    TProtocolProcessorSceneLiveness::getInstance().Send_TASK_ReceiveActiveReward(
        TGlobal::getInstance().m_tPlayer.playerId.value_or(0), m_activeId[(size_t)n - 1], rewards);
    TAudioManager::getInstance().playEffectManSound(TAudioResource::se_ui_lottery_get_reward);
}

void TSceneLiveness::ReceiveActiveOk(int, const std::vector<TRewardItem>& granted) {
    if (!m_Root) {
        TMsgManager::getInstance().endLoadding();
        return;
    }
    // The reply's id is not used: the tier is the one whose button was pressed last. If that
    // button no longer exists the marks are skipped, but the granted rewards are still shown.
    if (XoUIElementPtr button = m_clickBtn.lock()) {
        // Back from the tag to the index from 0: the third tier's button has tag 3, so its gift is
        // childGift2 and its marker childAcquired2.
        const int i = button->getTag() - 1;
        if (XoUIElement* pic = button->getChildElement("buttonEnablePic")) {
            pic->setFile(kReceived);
            pic->setColor(kPlain);
        }
        if (XoUIElement* tip = at(m_buttonTipsTTF, i)) setText(tip, "");
        if (XoUIElement* gift = findChildElement(m_Root, "childGift" + std::to_string(i))) gift->setFile(kGiftOpen);
        if (XoUIElement* marker = findChildElement(m_Root, "childAcquired" + std::to_string(i)))
            marker->setVisible(false);
    }
    if (XoUIElementPtr overlay = TRewardOverlay::build(granted, 0.3)) {
        m_Root->addChild(overlay);
        // The handler returns true for every key, also those it does nothing with, so that none
        // reaches the tiers behind the overlay.
        TKeyOwners::open(overlay.get(), [this](int key) {
            if (key == KEY_OK || key == KEY_EXIT) {
                goodsAcquirdBtn(nullptr);
                // Once the overlay is closed the ring goes back to the tier that was marked
                // before.
                focusTier(m_tierFocus);
            }
            return true;
        });
    }
    TMsgManager::getInstance().endLoadding();
}

void TSceneLiveness::displaySureBtn(XoUIElement*) {
    TRewardOverlay::showConfirm(m_Root);
    TRewardOverlay::ringOn(m_Root, "sureDisplayBtn");
}

void TSceneLiveness::goodsAcquirdBtn(XoUIElement*) { TRewardOverlay::close(m_Root); }

// ---- returning ----

void TSceneLiveness::OnReturnClick(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* b = button ? button : findChildElement(m_Root, "XoUIButton_SceneLiveness_returnButton");
    // Both pictures shrink back from 1.2, but only the first one found carries the finish
    // function, so backScene runs once. If neither exists there is no animation to wait for and
    // the screen returns at once.
    bool finishSet = false;
    for (const char* name : {"returnPic", "returnPic2"}) {
        XoUIElement* pic = b ? b->getChildElement(name) : nullptr;
        if (!pic) continue;
        pic->setScale(1.2);
        auto shrink = XoUIActionScaleTo::create(0.2, 1);
        if (!finishSet) shrink->setFinishFunction(this, &TSceneLiveness::returnActionCallback);
        finishSet = true;
        pic->runUIAction(shrink);
    }
    if (!finishSet) returnActionCallback(nullptr);
}

void TSceneLiveness::returnActionCallback(XoUIElement*) { backScene(); }

// ---- keys ----

void TSceneLiveness::focusTier(int index) {
    XoUIElement* row = tierRow(index);
    if (!row || !row->getChildElement(kClaimButton)) return;
    m_tierFocus = index;
    TGlobal_Frame_Setting_STB::getInstance().focusElement(this, kClaimButton, kRingScale, FOUCE_TYPE5, row);
}

// UP and DOWN move over the tiers; LEFT and RIGHT from a tier reach the
// return button and the top bar, whose arrows come back to the nearest tier.
void TSceneLiveness::onKey(int key) {
    // While the walk has a control in focus, such as the return button, keys act on that control
    // and the marked tier waits; OK presses the control instead of claiming.
    if (XoUIElement* now = m_walk.focused(m_Root)) {
        if (key == KEY_OK) return TFocusWalk::press(now);
        if (key == KEY_EXIT) return OnReturnClick(nullptr);
        return walkFrom(now, key);
    }
    switch (key) {
        case KEY_UP: focusTier(m_tierFocus - 1); break;
        case KEY_DOWN: focusTier(m_tierFocus + 1); break;
        case KEY_LEFT:
        case KEY_RIGHT: {
            XoUIElement* row = tierRow(m_tierFocus);
            // The walk starts from the marked tier's claim button, or from null when that row is
            // not there.
            walkFrom(row ? row->getChildElement(kClaimButton) : nullptr, key);
            break;
        }
        case KEY_OK: {
            XoUIElement* row = tierRow(m_tierFocus);
            XoUIElement* button = row ? row->getChildElement(kClaimButton) : nullptr;
            // acquiredButtonClick does not check the tier's status itself, so a tier that is not
            // claimable, or was just claimed, is held back here.
            if (button && button->isTouchEnabled()) acquiredButtonClick(button);
            break;
        }
        case KEY_EXIT: OnReturnClick(nullptr); break;
        default: break;
    }
}

void TSceneLiveness::walkFrom(const XoUIElement* from, int key) {
    auto* table = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, "rightTable"));
    // One entry per table cell, null where a row has no claim button. Leaving such rows out would
    // shift the later ones, and the index given to the callback would mark the wrong tier.
    std::vector<XoUIElement*> claims;
    for (int i = 0; table && i < table->getCellCount(); ++i)
        claims.push_back(tierRow(i) ? tierRow(i)->getChildElement(kClaimButton) : nullptr);
    m_walk.stepAround(m_Root, {table}, claims, from, key, [this](size_t tier) { focusTier((int)tier); });
}
