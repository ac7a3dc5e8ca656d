/*
 * Runs the hub's folding button panel: it builds the layout under a host screen, slides the
 * buttons in and out, puts glows and counts on them and sends a press to its destination. onEnter
 * sets m_Root, then settles glow kinds, bottom row and glows before sending the task, mail and
 * lottery requests. showPanel flips m_isShowPanel and panelShowOrClose animates towards it.
 * Buttons are known by tag and places by slot, so a button keeps its meaning when it moves to
 * another slot. After onExit m_Root is null and lookups in the layout are skipped.
 */
#include "hub/TUIIslandPanel.h"

#include <string>

#include "core/SceneFunctions.h"
#include "core/TConfig.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "economy/TSceneNewShop.h"
#include "economy/TUINewbieGift.h"
#include "hub/TProtocolProcessorUIIslandPanel.h"
#include "hub/TSceneIslandNew.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TSceneSystemSetting.h"
#include "settings/TUITeachPanel.h"
#include "social/TSceneChatSystem.h"

XO_REGISTER_GLOBAL(TUIIslandPanel);

namespace {
constexpr const char* kLayout = "QmContainerIslandPanel";
constexpr const char* kPanel = "QmIslandPanel";
constexpr const char* kTalk = "QmButtonTalk";
constexpr const char* kRight = "QmContainerPanelRight";
constexpr const char* kBottom = "QmContainerPanelBottom";
constexpr const char* kRightTaskSlot = "QmContainerPanelRight_1";
constexpr const char* kBottomSlotPrefix = "QmContainerPanelBottom_";
constexpr const char* kShowPanelSel = "QmContainerShowPanel_sel";
constexpr const char* kGlow = "QmArmature";
constexpr const char* kGlowArmature = "ui_ico";

// Bottom tags in slot order, and the switch that lets each show (none: always).
struct BottomGate {
    int tag;
    bool TModuleSwitchs::*gate;
};
// The array index is the slot a button starts in: tag 15 starts in slot 1, tag 11 in slot 3.
// gateBottomRow reads the gate by that starting slot, so entries must stay in layout order.
constexpr BottomGate kBottomGates[TUIIslandPanel::kBottomSlots] = {
    {10, nullptr},
    {15, &TModuleSwitchs::vipOpen},
    {16, &TModuleSwitchs::exchangeCodeOpen},
    {11, &TModuleSwitchs::giftPackageOpen},
    {12, &TModuleSwitchs::lotteryOpen},
    {13, nullptr},
    {14, &TModuleSwitchs::newActivityOpen},
    {17, &TModuleSwitchs::freeGoldOpen},
};
// Right tags are 20 + slot; bottom tags 10..17.
constexpr int kRightFirstTag = 20, kBottomFirstTag = 10;
}  // namespace

TUIIslandPanel::TUIIslandPanel() : TScreen("TUIIslandPanel") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onButtonShowPanel);
    XO_BIND(onButtonTouchEnd);
    XO_BIND(onClickIsland);
    XO_BIND(scheduleTime);
    XO_BIND(onActionShowPanelCallback);
    XO_BIND(onActionCallback);
}

// The flag is a bit set; a part whose bit is missing is hidden but stays in the layout. A null
// parent or a layout that cannot be created gives null.
XoUIElementPtr TUIIslandPanel::createIslandPanelUnder(XoUIElement* senderRoot, int flag, bool isClosePanel) {
    if (!senderRoot) return nullptr;
    auto root = createRootElement(kLayout);
    if (!root) return nullptr;
    senderRoot->addChild(root);
    if (!(flag & UI_ISLAND_PANEL))
        if (XoUIElement* e = root->getChildElement(kPanel)) e->setVisible(false);
    if (!(flag & UI_TALK_BUTTON))
        if (XoUIElement* e = root->getChildElement(kTalk)) e->setVisible(false);
    // Folded away (the panel starts closed) they are neither seen nor touched.
    for (XoUIElement* s : slidingSlots(root.get())) s->setVisible(false);
    // The slide works on m_Root, so onEnter must have run by now; without a root, showPanel would
    // flip m_isShowPanel and move nothing.
    if (!isClosePanel) showPanel();
    return root;
}

// ---- entry and exit ----

void TUIIslandPanel::onEnter(XoUIElement* element) {
    m_Root = element;
    m_isShowPanel = false;
    m_touchEnable = true;
    m_isOnTouch = false;
    // Armed at each entry, so that the end of the first opening slide, and no later one, creates
    // the newbie gift window.
    m_enterFlag = true;
    auto& processor = TProtocolProcessorUIIslandPanel::getInstance();
    m_scope.processor(processor);
    m_scope.repliesTo(TProtocolProcessorUIIslandPanel::getInstance().m_screen, this);
    // The order matters: addGlows chooses slots by the kind and visibility of their buttons, so
    // the kinds must be set and the row gated before it.
    setButtonTypes();
    gateBottomRow();
    addGlows();
    const int playerId = TGlobal::getInstance().m_tPlayer.playerId.value_or(0);
    processor.Send_TASK_GetTaskStatus(playerId, 0);
    processor.Send_TASK_GetTaskStatus(playerId, 1);
    processor.Send_MAIL_LoginCheckMail();
    processor.Send_LOTTERY_CheckActiveLottery();
}

void TUIIslandPanel::onExit(XoUIElement* element) {
    if (element) element->disableSchedule();
    m_scope.release();
    m_Root = nullptr;
}

void TUIIslandPanel::scheduleTime(XoUIElement* element, double) {
    if (element) element->disableSchedule();
}

// ---- glow kinds, gating, glows ----

void TUIIslandPanel::setButtonTypes() {
    // The kinds are filled once per panel object. A glow used up by a press therefore stays gone
    // when the panel is entered again; refilling here would bring it back.
    if (!m_bIsFirstEnter) return;
    m_bIsFirstEnter = false;
    m_buttonType.buttonRight.fill(TYPE_NO_ANIMATION);
    m_buttonType.buttonRight[1] = TYPE_ALWAYS_ANIMATION;
    m_buttonType.buttonBottom.fill(TYPE_NO_ANIMATION);
    // A kind is stored by the button's tag, not by its slot: tag 12 goes to index 2 even after
    // gating has moved that button elsewhere.
    for (int tag : {10, 11, 12}) m_buttonType.buttonBottom[(size_t)(tag - kBottomFirstTag)] = TYPE_ONE_ANIMATION;
}

// Returns a pointer into m_buttonType so that changeButtonState can write through it. Null means a
// null button or a tag outside both ranges, and callers must test for it.
int* TUIIslandPanel::typeOf(XoUIElement* button) {
    if (!button) return nullptr;
    const int tag = button->getTag();
    if (tag >= kRightFirstTag && tag < kRightFirstTag + kRightSlots)
        return &m_buttonType.buttonRight[(size_t)(tag - kRightFirstTag)];
    if (tag >= kBottomFirstTag && tag < kBottomFirstTag + kBottomSlots)
        return &m_buttonType.buttonBottom[(size_t)(tag - kBottomFirstTag)];
    return nullptr;
}

XoUIElement* TUIIslandPanel::slot(int groupTag, int slotTag) const {
    if (!m_Root) return nullptr;
    XoUIElement* group = m_Root->getChildElement(groupTag == kRightGroupTag ? kRight : kBottom);
    return group ? group->getChildByTag(slotTag) : nullptr;
}

// If none of the slot's buttons is visible, the first hidden one is returned, so a caller that
// needs a button on show must still check it with shownOnScreen.
XoUIElement* TUIIslandPanel::slotButton(const XoUIElement* slot) {
    if (!slot) return nullptr;
    // The gating may leave a hidden button behind the one moved in: the shown one first.
    XoUIElement* any = nullptr;
    for (const auto& c : slot->getChildren()) {
        if (!XoUIElement::castTo<XoUIButton>(c.get())) continue;
        if (c->isVisible()) return c.get();
        if (!any) any = c.get();
    }
    return any;
}

// Folding hides the slot and leaves the button's own flag as it was, so the whole chain of parents
// has to be visible, not just the element.
bool TUIIslandPanel::shownOnScreen(const XoUIElement* e) {
    if (!e) return false;
    for (; e; e = e->getParent())
        if (!e->isVisible()) return false;
    return true;
}

void TUIIslandPanel::revealFor(const std::string& button) {
    if (m_isShowPanel || !m_Root) return;
    XoUIElement* b = m_Root->getChildElement(button);
    // The right column and the first three bottom slots slide away with a closed panel.
    for (XoUIElement* e = b; e && e != m_Root; e = e->getParent()) {
        // rfind from position 0 is a "starts with" test. The walk begins at the button and ends
        // below m_Root; a button that is not found, or lies in none of these containers, leaves
        // the panel closed.
        const std::string& name = e->getName();
        if (name == kRight || name.rfind(kBottomSlotPrefix, 0) == 0) return showPanel();
    }
}

std::vector<std::string> TUIIslandPanel::rightColumnNames() const {
    std::vector<std::string> names;
    // Counting down puts the slot with the largest y first, since an open panel places slot i at y
    // (i + 1) / 7.
    for (int i = kRightSlots - 1; i >= 0; --i)
        if (XoUIElement* b = slotButton(slot(kRightGroupTag, i)); b && shownOnScreen(b)) names.push_back(b->getName());
    return names;
}

std::vector<std::string> TUIIslandPanel::bottomRowNames() const {
    std::vector<std::string> names;
    if (XoUIElement* talk = m_Root ? m_Root->getChildElement(kTalk) : nullptr; talk && shownOnScreen(talk))
        names.push_back(kTalk);
    // Counting down matches the open layout from the smallest x: slot 2 rests at 0, slot 1 at 0.25
    // and slot 0 at 0.5.
    for (int i = kBottomSlots - 1; i >= 0; --i)
        if (XoUIElement* b = slotButton(slot(kBottomGroupTag, i)); b && shownOnScreen(b)) names.push_back(b->getName());
    return names;
}

void TUIIslandPanel::gateBottomRow() {
    if (TConfig::getInstance().m_bDevice_STB) return;
    auto& switches = TModuleSwitchs::getInstance();
    // Take the buttons first, so a move does not find a button twice.
    std::array<XoUIElementPtr, kBottomSlots> buttons;
    for (int i = 0; i < kBottomSlots; ++i)
        if (XoUIElement* b = slotButton(slot(kBottomGroupTag, i))) buttons[(size_t)i] = b->getSharedPtr();
    // next is the first slot still to be filled and never exceeds i. With only vipOpen off, slot 0
    // keeps tag 10, tag 15 is hidden in slot 1, and tag 16 moves from slot 2 to slot 1, with the
    // rest following one place down.
    int next = 0;
    for (int i = 0; i < kBottomSlots; ++i) {
        const XoUIElementPtr& b = buttons[(size_t)i];
        if (!b) continue;
        const bool shown = !kBottomGates[i].gate || switches.*(kBottomGates[i].gate);
        if (!shown) {
            b->setVisible(false);
            continue;
        }
        b->setVisible(true);
        if (next < i) {
            if (XoUIElement* to = slot(kBottomGroupTag, next)) {
                // The shared pointer in buttons keeps the button alive between leaving one parent
                // and joining the next. The hidden button of the target slot stays there, which is
                // why slotButton prefers a visible one.
                b->removeFromParentAndCleanup(false);
                to->addChild(b, b->getZOrder());
            }
        }
        ++next;
    }
}

void TUIIslandPanel::addGlow(XoUIElement* slotContainer) {
    // At most one glow per slot: a second call finds the first by name and leaves it alone.
    if (!slotContainer || slotContainer->getChildElement(kGlow)) return;
    auto glow = XoArmature::create(kGlowArmature);
    glow->setName(kGlow);
    glow->setAnchorPoint(0.5, 0.5);
    glow->setRelativePosition(0.575955, 0.665188);
    glow->setUseOriginSize(true);
    glow->setScale(0.8);
    // The glow starts hidden and transparent; chageTaskState switches the visibility of the one in
    // the task slot.
    glow->setVisible(false);
    slotContainer->addChild(glow, -2);
    glow->runUIAction(XoUIActionSpawn::create(
        {XoUIActionContainerFadeFromTo::create(0, 0, 0), XoUIArmatureAnimationById::create(0)}));
}

void TUIIslandPanel::addGlows() {
    if (!m_Root) return;
    for (int g : {kRightGroupTag, kBottomGroupTag}) {
        const int slots = g == kRightGroupTag ? kRightSlots : kBottomSlots;
        for (int i = 0; i < slots; ++i) {
            XoUIElement* s = slot(g, i);
            // The shown buttons of the slot (gating may have left a hidden one behind).
            for (const auto& c : s ? s->getChildren() : std::vector<XoUIElementPtr>{}) {
                int* kind = typeOf(c.get());
                if (kind && *kind != TYPE_NO_ANIMATION && c->isVisible()) {
                    addGlow(s);
                    // One button that wants a glow is enough for the slot, and addGlow has just
                    // added to the children being looped over.
                    break;
                }
            }
        }
    }
    // The wish to bounce outlives the layout: talkButtonJump may have been called while there was
    // no root, and the bounce then starts here at the next entry.
    if (m_isbuttonTalkJump)
        startJump();
    else
        stopJump();
}

// ---- slide ----

void TUIIslandPanel::showPanel() {
    m_isOnTouch = true;
    // This is a toggle, so a caller that wants the panel open must check m_isShowPanel first, as
    // revealFor does.
    m_isShowPanel = !m_isShowPanel;
    panelShowOrClose(m_isShowPanel);
}

// Takes the root as a parameter instead of reading m_Root, so it can work on a layout that has
// just been created. Slots that the layout lacks are left out.
std::vector<XoUIElement*> TUIIslandPanel::slidingSlots(XoUIElement* root) {
    std::vector<XoUIElement*> out;
    if (!root) return out;
    if (XoUIElement* right = root->getChildElement(kRight))
        for (int i = 0; i < kRightSlots; ++i)
            if (XoUIElement* s = right->getChildByTag(i)) out.push_back(s);
    for (int i = 0; i < 3; ++i)
        if (XoUIElement* s = root->getChildElement(kBottomSlotPrefix + std::to_string(i))) out.push_back(s);
    return out;
}

void TUIIslandPanel::onSlotFolded(XoUIElement* slot) {
    // The flag is checked again because the panel may have been reopened since this slide began; a
    // slot that is on its way out must stay visible.
    if (slot && !m_isShowPanel) slot->setVisible(false);
}

void TUIIslandPanel::panelShowOrClose(bool open) {
    if (!m_Root) return;
    // The sliding slots show as they slide out and hide once folded away, so a
    // closed panel's buttons take no touch and no focus.
    for (int i = 0; i < kRightSlots; ++i) {
        XoUIElement* s = slot(kRightGroupTag, i);
        if (!s) continue;
        // The time grows with the distance, so the slots move at one speed when opening from y 0:
        // slot 0 covers 1/7 in one share of kSlideSeconds, slot 1 covers 2/7 in two.
        const double t = (i + 1) * kSlideSeconds / kRightSlots;
        // The previous slide has to go first, or two moves with opposite targets would run on the
        // same slot after a quick second press.
        s->stopAllActions();
        if (open) s->setVisible(true);
        auto move = XoUIActionMoveTo::create(t, open ? XoPoint{0.5, (i + 1) / 7.0} : XoPoint{0.5, 0});
        if (!open) move->setFinishFunction(this, &TUIIslandPanel::onSlotFolded);
        s->runUIAction(
            XoUIActionSpawn::create({move, XoUIActionContainerFadeFromTo::create(t, open ? 0 : 255, open ? 255 : 0)}));
    }
    for (int i = 0; i < 3; ++i) {
        XoUIElement* s = m_Root->getChildElement(kBottomSlotPrefix + std::to_string(i));
        if (!s) continue;
        s->stopAllActions();
        if (open) s->setVisible(true);
        // Same idea along x, from the folded place at 0.75: slot 0 travels 0.25 in a third of the
        // time, slot 1 travels 0.5 in two thirds, and slot 2 travels 0.75 in the full time.
        auto move = XoUIActionMoveTo::create((i + 1) * kSlideSeconds / 3,
                                             open ? XoPoint{(2 - i) / 4.0, 0.5} : XoPoint{0.75, 0.5});
        // Slot 2 has the longest way in this row, so its arrival marks the end of the row's
        // opening.
        if (open && i == 2) move->setFinishFunction(this, &TUIIslandPanel::onActionShowPanelCallback);
        if (!open) move->setFinishFunction(this, &TUIIslandPanel::onSlotFolded);
        s->runUIAction(XoUIActionSpawn::create(
            {move, XoUIActionContainerFadeFromTo::create((i + 1) * 0.05, open ? 0 : 255, open ? 255 : 0)}));
    }
    if (XoUIElement* sel = m_Root->getChildElement(kShowPanelSel)) {
        sel->stopAllActions();
        auto seq = XoUIActionSequence::create({XoUIActionDelayTime::create(0.1), XoUIActionScaleTo::create(0, 1)});
        // A touch that ends during the 0.1 s delay sets the scale to 0.8 too early, as the scale
        // action then overwrites it. The finish callback sets 0.8 again in that case, and leaves
        // the scale alone while m_isOnTouch is still set.
        seq->setFinishFunction(this, &TUIIslandPanel::onActionCallback);
        sel->runUIAction(seq);
    }
}

void TUIIslandPanel::onActionCallback(XoUIElement* element) {
    if (!m_isOnTouch && element) element->setScale(0.8);
}

void TUIIslandPanel::onActionShowPanelCallback(XoUIElement*) {
    if (!m_enterFlag) return;
    m_enterFlag = false;
    TUINewbieGift::getInstance().createWindow();
}

void TUIIslandPanel::onButtonShowPanel(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    showPanel();
}

void TUIIslandPanel::onButtonTouchEnd(XoUIElement*) {
    m_isOnTouch = false;
    if (XoUIElement* sel = m_Root ? m_Root->getChildElement(kShowPanelSel) : nullptr) sel->setScale(0.8);
}

// ---- presses ----

void TUIIslandPanel::changeButtonState(XoUIElement* button) {
    // Only a one-time glow is used up by a press. The always kind, such as tag 21, keeps its glow,
    // so the task count can go on showing and hiding it.
    int* kind = typeOf(button);
    if (!kind || *kind != TYPE_ONE_ANIMATION) return;
    *kind = TYPE_NO_ANIMATION;
    if (XoUIElement* s = button->getParent())
        if (XoUIElement* glow = s->getChildElement(kGlow)) glow->removeFromParentAndCleanup(true);
}

void TUIIslandPanel::onClickIsland(XoUIElement* element) {
    // The click sounds even when touches are disabled; the checks below stop only the glow change
    // and the action.
    TAudioManager::getInstance().playEffectClickOk();
    if (!element) return;
    const int tag = element->getTag();
    if (m_touchEnable && tag != kTalkTag) changeButtonState(element);
    if (!m_touchEnable) return;
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    switch (tag) {
        case 10: {
            stb.openShopPageDirectly();
            // The overlay first: the hub's shop rows hold only while it is there.
            TSceneNewShop::getInstance().createNewShopContainer(this);
            auto& hub = TSceneIslandNew::getInstance();
            // The focus rows are rebuilt only when the hub is the running screen, because the
            // panel can also sit under another host.
            if (hub.m_Root && hub.m_Root == getRunningFrame()) hub.initSTB();
            if (getRunningFrame() && getRunningFrame()->getChildElement("UITeachPanel"))
                TUITeachPanel::getInstance().doNextActive();
            break;
        }
        case 11: replaceScene("SceneGift"); break;
        case 12: replaceScene("SceneLottery"); break;
        case 16: replaceScene("ScenePersonalPack"); break;
        case 17: replaceScene("SceneFree"); break;
        case 21: replaceScene("SceneMission"); break;
        case 22: replaceScene("ScenePallowFriend"); break;
        case 23: replaceScene("SceneEmail"); break;
        case 24: replaceScene("SceneRanking"); break;
        case 13:
            // Tags 13 and 20 both end in replacePackWithSkill, but 13 first tells the remote focus
            // to open on the skill page.
            stb.openSkillPageDirectly();
            TScenePersonalPack::getInstance().replacePackWithSkill();
            break;
        case 14: TProtocolProcessorUIIslandPanel::getInstance().Send_BULLETINT_GetBulletin(4); break;
        case 15: TScenePersonalPack::getInstance().replacePackWithPack(); break;
        case 20: TScenePersonalPack::getInstance().replacePackWithSkill(); break;
        case 25: TSceneSystemSetting::getInstance().createLayer(this); break;
        case kTalkTag:
            // Opening the chat ends the bounce and clears its flag, so the next entry does not
            // start it again.
            talkButtonStop();
            TSceneChatSystem::getInstance().showChatWindow();
            break;
        default: break;
    }
}

// ---- badges ----

std::string TUIIslandPanel::badgeText(int count) { return count > 0 ? std::to_string(count) : std::string(); }

// A count is written to both the normal and the selected label, so the number does not change with
// the button's look. Either label may be an atlas font or a TTF label. A count of 0 or less gives
// an empty text, not "0".
void TUIIslandPanel::setBadge(const char* label, const char* labelSel, int count) {
    if (!m_Root) return;
    const std::string text = badgeText(count);
    for (const char* name : {label, labelSel}) {
        XoUIElement* e = m_Root->getChildElement(name);
        if (auto* atlas = XoUIElement::castTo<XoUILabelAtlasFont>(e))
            atlas->setText(text);
        else if (auto* ttf = XoUIElement::castTo<XoUILabelTTF>(e))
            ttf->setText(text);
    }
}

void TUIIslandPanel::chageTaskState(int count) {
    if (!m_Root) return;
    // Negative counts are treated as none: -1 hides the glow and empties the label, while 3 shows
    // the glow and the text "3".
    if (count < 0) count = 0;
    if (XoUIElement* s = m_Root->getChildElement(kRightTaskSlot))
        if (XoUIElement* glow = s->getChildElement(kGlow)) glow->setVisible(count > 0);
    setBadge("QmLabelAtlasTask", "QmLabelAtlasTask_sel", count);
}

// ---- chat button ----

void TUIIslandPanel::talkButtonJump() {
    m_isbuttonTalkJump = true;
    if (m_Root) startJump();
}

void TUIIslandPanel::talkButtonStop() {
    m_isbuttonTalkJump = false;
    if (m_Root) stopJump();
}

void TUIIslandPanel::startJump() {
    XoUIElement* talk = m_Root ? m_Root->getChildElement(kTalk) : nullptr;
    if (!talk) return;
    // A bounce already running has the button in mid-hop: it keeps hopping
    // where it rests instead of drifting towards that point.
    const XoPoint at = talk->getNumberOfRunningActions() > 0 ? kTalkRest : talk->getRelativePosition();
    // The landing point has to be read before this line, because stopping the actions and
    // resetting the position lose both the running count and the old place.
    talk->stopAllActions();
    talk->setRelativePosition(kTalkRest);
    talk->runUIAction(XoUIActionJumpTo::create(kJumpSeconds, at, kJumpHeight, kJumps));
}

void TUIIslandPanel::stopJump() {
    XoUIElement* talk = m_Root ? m_Root->getChildElement(kTalk) : nullptr;
    if (!talk) return;
    // Stopping alone could leave the button in mid-hop, so it is also put back on its rest point.
    talk->stopAllActions();
    talk->setRelativePosition(kTalkRest);
}

// ---- positions ----

std::optional<XoPoint> TUIIslandPanel::buttonPosition(int groupTag, int index, int slots) const {
    // The index is a slot, not a tag: once tag 16 has moved to slot 1, bottom index 1 gives the
    // place of that button.
    if (index < 0 || index >= slots || !m_Root) return std::nullopt;
    XoUIElement* button = slotButton(slot(groupTag, index));
    auto p = TToolFunction::translateNodeSpaceToOtherNodeSpace(button, m_Root);
    const XoSize size = m_Root->getContentSize();
    if (!p || size.width <= 0 || size.height <= 0) return std::nullopt;
    // The result is a fraction of the root's size: a point at (640, 180) in a 1280 by 720 root
    // gives (0.5, 0.25). The check above keeps a root without a size from causing a division by
    // zero.
    return XoPoint{p->x / size.width, p->y / size.height};
}

std::optional<XoPoint> TUIIslandPanel::getRightButtonRelativePosition(int index) const {
    return buttonPosition(kRightGroupTag, index, kRightSlots);
}

std::optional<XoPoint> TUIIslandPanel::getBottomButtonRelativePosition(int index) const {
    return buttonPosition(kBottomGroupTag, index, kBottomSlots);
}
