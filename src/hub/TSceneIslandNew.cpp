/*
 * Runs the hub screen: a strip of two or three mode pages, the rows the remote walks through, and
 * the pop-ups that take its keys first. onEnter settles m_PageCount before init, since the focus
 * rows and the page arithmetic read it. Two trackers follow the strip: scheduleTime regrades scale
 * and grey while it moves, and onCurrentIndexCallback switches the armature animation. Key moves
 * call the same two steps directly, with index 3 meaning that no page has the focus. Page touches
 * and the remote's OK meet in clickIsland, which changes the screen.
 */
#include "hub/TSceneIslandNew.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TPayContainer.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "economy/TSceneNewShop.h"
#include "economy/TShopKeys.h"
#include "hub/TUIIslandPanel.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIElement.h"
#include "platform/ui/XoUIPageContainer.h"

XO_REGISTER_GLOBAL(TSceneIslandNew);

namespace {
constexpr const char* kPageContainer = "QmPageContainerIsland";
constexpr const char* kFloor = "QmImageFloor";
constexpr const char* kArmature = "QmImageMode";
constexpr const char* kArmatureSel = "QmImageMode_sel";
// The scale action of a graded page.
constexpr int kScaleTag = 0x15a;

XoArmature* armatureOf(XoUIElement* page, const char* name) {
    return page ? XoUIElement::castTo<XoArmature>(page->getChildElement(name)) : nullptr;
}
}  // namespace

// The help pop-up takes the arrows before an open yes/no box: the hub runs
// that box's arrow step itself.
TSceneIslandNew::TSceneIslandNew() : TScreen("TSceneIslandNew", KeyRules{true, false, false}) {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    // The name has two overloads, so the cast picks the one that takes the element; it only passes
    // the index on to the other.
    bind("onCurrentIndexCallback",
         static_cast<void (TSceneIslandNew::*)(XoUIElement*, int)>(&TSceneIslandNew::onCurrentIndexCallback));
    XO_BIND(onButtonArmature);
    XO_BIND(finishAnimationCallback);
    XO_BIND(onButtonSetting);
    XO_BIND(onEndGotoPage);
}

XoUIPageContainer* TSceneIslandNew::pageContainer() const {
    return m_Root ? XoUIElement::castTo<XoUIPageContainer>(m_Root->getChildElement(kPageContainer)) : nullptr;
}

XoUIElement* TSceneIslandNew::page(int index) const {
    XoUIPageContainer* c = pageContainer();
    return c ? c->getPage(index) : nullptr;
}

// ---- entry and exit ----

void TSceneIslandNew::onEnter(XoUIElement* root) {
    saveCurScene("SceneIsland");
    m_Root = root;
    m_Sender = nullptr;
    m_CallbackFunction = nullptr;
    m_Setting_VIP_Selected = false;
    m_BottomItemCount.reset();
    m_PageCount = 3;

    // Without programme mode its page goes.
    XoUIPageContainer* container = pageContainer();
    if (container) container->layoutPages();
    if (!TModuleSwitchs::getInstance().hegemonyModeOpen && container && container->getPage(2)) {
        container->removePage(2);
        // The count must follow the removal: scheduleTime and gotoPage divide the strip's width by
        // it, and middleRow offers the third entry only when it is above 2.
        m_PageCount = 2;
    }

    auto& gift = TProtocolProcessorUINewbieGift::getInstance();
    // The processor and the reply target are registered before the request goes out, so the answer
    // finds the hub. Both hang on m_scope, which onExit releases.
    m_scope.processor(gift);
    m_scope.repliesTo(gift.m_hub, this);
    gift.Send_TASK_TiroStatus(TGlobal::getInstance().m_tPlayer.playerId.value_or(0));

    TAudioManager::getInstance().playBGM(TAudioResource::bg_island);
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Island);
    // init comes before the schedule because it looks up m_PageElement and the floor, the two
    // elements scheduleTime works on.
    init();
    m_scope.schedule(root, this, &TSceneIslandNew::scheduleTime, kTrackInterval);
    TCommon_UI_Click::getInstance().createUIClick();
}

void TSceneIslandNew::init() {
    if (auto bar = TLayerTopInfoStyle2::getInstance().createLayer(this, true)) bar->setZOrder(-1);
    if (auto panel = TUIIslandPanel::getInstance().createIslandPanel(
            this, TUIIslandPanel::UI_ISLAND_PANEL + TUIIslandPanel::UI_TALK_BUTTON, false))
        panel->setZOrder(-1);

    XoUIPageContainer* container = pageContainer();
    m_PageElement = container ? container->getInnerContainer() : nullptr;
    if (m_PageElement) m_LastPageElementPosX = m_PageElement->getPosition().x;
    m_ImageFloor = m_Root ? m_Root->getChildElement(kFloor) : nullptr;

    initSTB();

    // Both trackers start on page 1 before the strip is moved there, so a callback for index 1
    // returns at once. The loop below then sets the looks outright, without a scale action: three
    // pages get the distances 1, 0, 1 and two pages get 1, 0.
    m_LastPageIndex = 1;
    m_LastPageIndexAnimation = 1;
    if (container) container->showPage(1);
    for (int i = 0; i < m_PageCount; ++i) {
        XoUIElement* p = page(i);
        if (!p) continue;
        gradePage(p, std::abs(1 - i), false);
        XoArmature* a = armatureOf(p, kArmature);
        XoArmature* b = armatureOf(p, kArmatureSel);
        if (a && b) {
            const int ani = i == 1 ? ANI_CURRENT : ANI_NORMAL;
            playAnimation(a, ani);
            playAnimation(b, ani);
        }
    }
}

void TSceneIslandNew::giftUnclaimed() {
    // Does nothing once onExit has cleared m_Root, and a second call while the help is still under
    // the root does not stack another one on it.
    if (m_Root && !getChildElementByName(m_Root, std::string("KeyControlLearn")))
        TKeyControlLearn::getInstance().createKeyControlLearn(this);
}

void TSceneIslandNew::onExit(XoUIElement*) {
    // The scope goes first, so that what was registered through it ends before the pointers it
    // works with are cleared.
    m_scope.release();
    m_ImageFloor = nullptr;
    m_PageElement = nullptr;
    m_Sender = nullptr;
    m_CallbackFunction = nullptr;
    m_Root = nullptr;
    m_BottomItemCount.reset();
    OnExitSTB();
    TGlobal_Frame_Setting_STB::getInstance().endShopPageDirectly();
    TGlobal::getInstance().gcOnExit();
}

// ---- pages ----

void TSceneIslandNew::gradePage(XoUIElement* p, int distance, bool animate) {
    // Distance 0 is the focused page, and the negative z-order puts nearer pages in front.
    // Distance 3 occurs when changePage(3) grades page 0: three pages then get 3, 2, 1, so none of
    // them looks focused. Any other distance has no grade and leaves the page as it is.
    if (distance < 0 || distance > 3) return;
    const Grade& g = kGrades[distance];
    p->setZOrder(-distance);
    XoArmature* a = armatureOf(p, kArmature);
    XoArmature* b = armatureOf(p, kArmatureSel);
    if (a && b) {
        const uint8_t grey = (uint8_t)g.grey();
        a->setColor({grey, grey, grey});
        b->setColor({grey, grey, grey});
    }
    // A scale action still running from the last page change would work against the new scale, in
    // the immediate case as well, so it is stopped by its tag first.
    p->stopActionByTag(kScaleTag);
    if (!animate) {
        p->setScale(g.scale);
        return;
    }
    auto scale = XoUIActionScaleTo::create(kScaleSeconds, g.scale, g.scale);
    scale->setTag(kScaleTag);
    p->runUIAction(scale);
}

void TSceneIslandNew::scheduleTime(XoUIElement*, double) {
    // Follows the strip by its position instead of by events, so a drag, a fling and gotoPage are
    // all covered by the same code.
    if (!m_PageElement || !m_PageElement->getParent()) return;
    const double p = m_PageElement->getPosition().x;
    const double dx = p - m_LastPageElementPosX;
    m_LastPageElementPosX = p;
    const double W = m_PageElement->getContentSize().width;
    const double C = m_PageElement->getParent()->getContentSize().width;
    const int N = m_PageCount;
    if (W <= 0 || N <= 0) return;
    // x is the strip's position measured from half the parent's width and shifted by half its own
    // width. It shrinks as the strip moves left towards the later pages, which is why the index
    // below is counted down from N - 1.
    const double x = p + W / 2 - C / 2;
    // The floor leans by the distance moved since the last tick, so the skew adds up over a
    // movement and comes back when the strip does. Outside 0 to W the floor keeps its skew.
    if (x >= 0 && x <= W && m_ImageFloor) m_ImageFloor->setSkewX(m_ImageFloor->getSkewX() + dx * kSkewPerPoint);
    // This is x in page widths less one third, which sets where the focus changes over. With W =
    // 900 and N = 3, x = 450 gives 1.17, so a = 1 and index 1; x = 390 gives 0.97, so a = 0 and
    // index 2. The change falls at x = 400.
    const double q = ((x / (W / N)) * 3 - 1) / 3;
    if (!std::isfinite(q)) return;
    // Truncation goes towards zero, so a strip pulled a little past its last page still gives 0: x
    // = 50 in the example gives -0.17 and stays on index 2. Past the other end the index turns
    // negative, and the range check below drops it.
    const int a = (int)std::trunc(q);
    const int index = N - 1 - a;
    if (index >= 0 && index <= N - 1 && index != m_LastPageIndex) {
        changePage(index);
        m_LastPageIndex = index;
    }
}

void TSceneIslandNew::changePage(int index) {
    // Leaves m_LastPageIndex alone, so after a grading by key scheduleTime does not undo it until
    // the strip itself reaches another index.
    for (int i = 0; i < m_PageCount; ++i)
        if (XoUIElement* p = page(i)) gradePage(p, std::abs(index - i), true);
}

void TSceneIslandNew::onCurrentIndexCallback(XoUIElement*, int index) { onCurrentIndexCallback(index); }

void TSceneIslandNew::onCurrentIndexCallback(int index) {
    // Keeps its own last index because the animation may change at another moment than the scale.
    // A repeated index returns here, so a running animation is not started again.
    if (index == m_LastPageIndexAnimation) return;
    auto play = [this](int i, int ani) {
        // Index 3 from the key handlers names no page and is passed over. The old page still goes
        // back to normal, and 3 is remembered, so a return to any page plays its current animation
        // again.
        if (i < 0 || i >= m_PageCount) return;
        XoUIElement* p = page(i);
        playAnimation(armatureOf(p, kArmature), ani);
        playAnimation(armatureOf(p, kArmatureSel), ani);
    };
    play(m_LastPageIndexAnimation, ANI_NORMAL);
    play(index, ANI_CURRENT);
    m_LastPageIndexAnimation = index;
}

void TSceneIslandNew::playAnimation(XoArmature* armature, int index,
                                    void (TSceneIslandNew::*finish)(XoUIElement*, void*), std::optional<int> data) {
    // Callers pass the result of armatureOf unchecked, so a page without the armature is skipped
    // here.
    if (!armature) return;
    std::vector<XoUIActionPtr> steps{XoUIArmatureAnimationById::create(index)};
    auto seq = XoUIActionSequence::create(std::move(steps));
    // With both a finish function and data, a wait of kTouchWait follows the animation step and
    // the finish function runs after it. The number travels inside the pointer value itself:
    // nothing is allocated, and finishAnimationCallback must cast it back and never dereference
    // it.
    if (finish && data) {
        seq = XoUIActionSequence::create(
            {XoUIArmatureAnimationById::create(index), XoUIActionDelayTime::create(kTouchWait)});
        seq->setFinishFunction(this, finish);
        seq->setFinishFunctionData(reinterpret_cast<void*>(static_cast<intptr_t>(*data)));
    }
    armature->runUIAction(seq);
}

void TSceneIslandNew::onButtonArmature(XoUIElement* p) {
    if (!p) return;
    TAudioManager::getInstance().playEffectClickOk();
    // Only the first armature carries the finish callback. If both did, one touch would call
    // clickIsland twice. The page's tag is the index that clickIsland receives.
    playAnimation(armatureOf(p, kArmature), ANI_TOUCHED, &TSceneIslandNew::finishAnimationCallback, p->getTag());
    if (XoArmature* b = armatureOf(p, kArmatureSel))
        b->runUIAction(XoUIActionSequence::create(
            {XoUIArmatureAnimationById::create(ANI_TOUCHED), XoUIActionDelayTime::create(kTouchWait)}));
}

void TSceneIslandNew::finishAnimationCallback(XoUIElement*, void* data) {
    clickIsland(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

void TSceneIslandNew::onButtonSetting(XoUIElement* button) {
    if (!button) return;
    TAudioManager::getInstance().playEffectClickOk();
    // Takes the same index from the tag as the armature path, but changes the screen at once,
    // without waiting for an animation.
    clickIsland(button->getTag());
}

void TSceneIslandNew::clickIsland(int index) {
    // The index is the page's place in the strip as well as the place in middleRow, so the three
    // orders have to stay the same. Other values do nothing.
    switch (index) {
        case 0: replaceScene("SceneActivityMode"); break;
        case 1: replaceScene("ScenePointAnswer"); break;
        case 2: replaceScene("SceneHallZhanShen"); break;
        default: break;
    }
}

void TSceneIslandNew::gotoPage(int index, double seconds, XoObject* sender, PageFn function) {
    // A refused call returns before the sender and function are stored, so those of an earlier
    // call remain.
    if (index < 0 || index > m_PageCount - 1 || seconds < 0 || !m_PageElement || !m_PageElement->getParent()) return;
    m_Sender = sender;
    m_CallbackFunction = std::move(function);
    const double W = m_PageElement->getContentSize().width;
    const double C = m_PageElement->getParent()->getContentSize().width;
    // Moves by whole pages from m_LastPageIndex: with W = 900 and three pages, going from 1 to 2
    // adds 300 * (1 - 2) = -300, which takes the strip left. The move action is given a relative
    // position, hence the division by the parent's width below.
    const double x = m_PageElement->getPosition().x + (W / m_PageCount) * (m_LastPageIndex - index);
    auto move = XoUIActionMoveTo::create(seconds, {C > 0 ? x / C : 0, m_PageElement->getRelativePosition().y});
    auto seq = XoUIActionSequence::create({move});
    seq->setFinishFunction(this, &TSceneIslandNew::onEndGotoPage);
    // An earlier move would pull the strip towards its own target at the same time, so it is
    // stopped before the new one starts.
    m_PageElement->stopAllActions();
    m_PageElement->runUIAction(seq);
}

void TSceneIslandNew::onEndGotoPage(XoUIElement*) {
    // Both parts are optional: a gotoPage without a sender or without a function just ends.
    if (m_Sender && m_CallbackFunction) m_CallbackFunction(m_Sender);
}

// ---- the exit question ----

void TSceneIslandNew::askExit() {
    // Back pressed again while the question is open must not put a second box over the first. The
    // flag falls in the answer callback, whichever button was chosen.
    if (m_bExitAsked) return;
    m_bExitAsked = true;
    // Opened with cancel focused: OK pressed at once keeps the player in the game.
    TMsgManager::getInstance().showAlertWithYesAndNoFocusingCancel(
        TClientText::Msg_ExitSysterm, this, [](XoObject*, int code) {
            // The callback captures nothing and fetches the hub through its singleton, so it holds
            // no pointer into the screen while the box is open.
            TSceneIslandNew& hub = TSceneIslandNew::getInstance();
            hub.m_bExitAsked = false;
            hub.ExitSysterm(code);
        });
}

void TSceneIslandNew::ExitSysterm(int code) {
    if (code != RET_CONFIRM) return;
    xologx("exit confirmed: the application ends");
    XoDirector::getInstance().end();
}

// ---- remote control ----

namespace {
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
using Row = TGlobal_Frame_Setting_STB::Row;
constexpr const char* kShopOverlay = TShopKeys::kOverlay;
constexpr const char* kBuyWindow = TShopKeys::kBuyWindow;
constexpr int kBottomRow = 2;

// Calls a method of the object bound to the named element under the root, with that element.
bool callOn(XoUIElement* root, const char* element, const char* method, int key = 0) {
    XoUIElement* e = getChildElementByName(root, std::string(element));
    XoObject* object = e ? e->findHandlerObject() : nullptr;
    if (!object) return false;
    // The method called may take the element off the screen, as closing a pop-up does. This
    // reference keeps it alive until the call has returned.
    XoUIElementPtr keep = e->getSharedPtr();
    XoCall call;
    call.element = e;
    call.key = key;
    object->callMethod(method, call);
    // True means that the element and its handler were found, not that the method did anything.
    // onKey relies on this to tell whether a pop-up took the key.
    return true;
}
}  // namespace

bool TSceneIslandNew::shopMode() const {
    return stb().m_Direct_Enter_Shop_Page && m_Root && isOpen(m_Root, kShopOverlay);
}

void TSceneIslandNew::initSTB() {
    // Called on entry and again when the membership window closes, so it rebuilds the whole focus
    // state: remembered entries, focus table and right column. The stage entry gets the focus
    // unless shop mode holds.
    if (!m_Root) return;
    m_Root->setEnableKeypad(true);
    auto& f = stb();
    f.rememberInRow(Row::Top, kTopEntries[0]);
    f.rememberInRow(Row::Bottom, kBottomEntries[0]);
    f.focusRow(Row::Middle, kStageEntry, 1);
    m_RightColumn = false;
    m_Save_Right_Select_Index.reset();
    f.setFocusTable({topRow(), middleRow(), bottomRow()});
    m_BottomItemCount = (int)f.m_FocusTable[kBottomRow].size();
    // Shop mode holds only while its overlay is there: a flag left by the
    // panel of another screen would leave the hub's remote without a target.
    if (f.m_Direct_Enter_Shop_Page && !isOpen(m_Root, kShopOverlay)) f.endShopPageDirectly();
    // Read only after a stale flag has been cleared. In shop mode the table's top and tab rows are
    // replaced by the shop's own, and the hub's middle entry gets no focus frame.
    const bool shop = shopMode();
    if (shop) {
        f.setFocusRow(0, {"SceneNewShop_PersonalBtn", "SceneNewShop_ShopBtn"});
        f.rememberInRow(Row::Top, "SceneNewShop_ShopBtn");
        TShopKeys::setTabRow();
        f.focusName(f.m_Save_Bottom_Select_Index);
    }
    if (XoUIFrame* frame = getRunningFrame()) f.setSceneName(frame->getName());
    if (!shop) focusMiddle();
}

void TSceneIslandNew::OnExitSTB() { stb().OnExitSTB(); }

std::vector<std::string> TSceneIslandNew::middleRow() const {
    // The position in this row doubles as the page index, which is why the programme entry can
    // only come last and only when the third page is there.
    std::vector<std::string> row{kDuelEntry, kStageEntry};
    if (m_PageCount > 2 && getChildElementByName(m_Root, std::string(kProgrammeEntry))) row.push_back(kProgrammeEntry);
    return row;
}

std::vector<std::string> TSceneIslandNew::topRow() const {
    std::vector<std::string> row{kTopEntries[0], kTopEntries[1]};
    if (TUIIslandPanel::shownOnScreen(getChildElementByName(m_Root, std::string(kSoundButton))))
        row.push_back(kSoundButton);
    return row;
}

std::vector<std::string> TSceneIslandNew::bottomRow() const {
    TUIIslandPanel& panel = TUIIslandPanel::getInstance();
    // The panel decides which buttons are in the row; the fixed names only stand in while it
    // reports none. The toggle is added last, which makes it the right end that the column's foot
    // leads to.
    std::vector<std::string> row = panel.bottomRowNames();
    if (row.empty()) row.assign(std::begin(kBottomEntries), std::end(kBottomEntries));
    if (panel.m_Root && TUIIslandPanel::shownOnScreen(panel.m_Root->getChildElement(kPanelToggle)))
        row.push_back(kPanelToggle);
    return row;
}

void TSceneIslandNew::focusMiddle() {
    if (getChildElementByName(m_Root, stb().m_ElementFlag.value_or("")))
        stb().CreateFocusCheckBox(this, stb().m_ElementFlag, kMiddleScale, nullptr, FOUCE_TYPE1);
}

void TSceneIslandNew::focusBottom() {
    TUIIslandPanel& panel = TUIIslandPanel::getInstance();
    if (!panel.m_Root || !panel.m_Root->getChildElement(stb().m_ElementFlag.value_or(""))) return;
    // The button may be out of view in the panel, so the panel reveals it before the frame is
    // placed on it.
    panel.revealFor(*stb().m_ElementFlag);
    stb().CreateFocusCheckBox(&panel, stb().m_ElementFlag, kBottomScale, nullptr, FOUCE_TYPE1);
}

void TSceneIslandNew::focusTop() {
    if (getChildElementByName(m_Root, stb().m_ElementFlag.value_or("")))
        stb().CreateFocusCheckBox(this, stb().m_ElementFlag, kBottomScale, nullptr, FOUCE_TYPE1);
}

void TSceneIslandNew::setLook(const std::optional<std::string>& button, int status) {
    if (!button) return;
    // A name that is not found or does not belong to a button changes nothing, so callers may pass
    // any entry of a row.
    if (auto* b = XoUIElement::castTo<XoUIButton>(getChildElementByName(m_Root, *button))) b->setButtonStatus(status);
}

namespace {
// The index of `name` in `row`, else 0.
int indexIn(const std::vector<std::string>& row, const std::optional<std::string>& name) {
    for (size_t i = 0; i < row.size(); ++i)
        if (name && row[i] == *name) return (int)i;
    // A remembered name that has left the row therefore falls back to the first entry. An empty
    // row gives 0 as well, so callers must rule that out before they index with the result.
    return 0;
}
}  // namespace

// Up from the middle row goes to the top bar, down to the bottom row; right
// past the last mode entry goes into the panel's right column, left there
// comes back; the column's foot and the panel's toggle below it lead to each
// other. Every row leaving the middle one grades the pages for index 3.
void TSceneIslandNew::UpDownKeyOption(int key) {
    auto& f = stb();
    if (shopMode()) return TShopKeys::arrow(this, key);
    if (m_RightColumn) return RightColumnKeyOption(key);
    if (f.m_Save_Middle_Select_flag) {
        if (key == KEY_UP) {
            f.focusRow(Row::Top, f.m_Save_Top_Select_Index);
            // The row handlers move only on left and right. Passing the up key on just places the
            // frame on the entry remembered for the top row.
            TopAreaKeyOption(key);
        } else {
            f.focusRow(Row::Bottom, f.m_Save_Bottom_Select_Index);
            DownAreaKeyOption(key);
        }
    } else if (f.m_Save_Top_Select_flag) {
        if (key == KEY_DOWN) {
            f.focusRow(Row::Middle, f.m_Save_Middle_Select_Index);
            MiddleAreaKeyOption(key);
        }
    } else if (f.m_Save_Bottom_Select_flag) {
        if (key == KEY_UP) {
            setLook(f.m_Save_Bottom_Select_Index, 0);
            // The panel's toggle stands below the right column: up goes to its foot.
            const std::vector<std::string> column = TUIIslandPanel::getInstance().rightColumnNames();
            if (f.m_Save_Bottom_Select_Index == kPanelToggle && !column.empty()) {
                // Overrides the column entry remembered from the last visit, so that coming up
                // from the toggle lands on the nearest button, the foot.
                m_Save_Right_Select_Index = column.back();
                return enterRightColumn();
            }
            f.focusRow(Row::Middle, f.m_Save_Middle_Select_Index);
            MiddleAreaKeyOption(key);
        } else {
            DownAreaKeyOption(key);
        }
    }
    // The flag is read again after the move above. Coming back to the middle row leaves it set,
    // and MiddleAreaKeyOption has then already graded the pages for its own entry.
    if (!f.m_Save_Middle_Select_flag) {
        changePage(3);
        onCurrentIndexCallback(3);
    }
}

void TSceneIslandNew::LeftRightKeyOption(int key) {
    auto& f = stb();
    if (shopMode()) return TShopKeys::arrow(this, key);
    // Asked before the row flags because enterRightColumn clears the focus, so no row flag speaks
    // for the column.
    if (m_RightColumn)
        RightColumnKeyOption(key);
    else if (f.m_Save_Middle_Select_flag)
        MiddleAreaKeyOption(key);
    else if (f.m_Save_Top_Select_flag)
        TopAreaKeyOption(key);
    else if (f.m_Save_Bottom_Select_flag) {
        // While the membership window is open from the bottom row, left and right belong to its
        // own key handler and the row stays where it is.
        if (m_Setting_VIP_Selected)
            callOn(m_Root, "SceneVIP", "KeyboardHandler", key);
        else
            DownAreaKeyOption(key);
    }
}

void TSceneIslandNew::MiddleAreaKeyOption(int key) {
    auto& f = stb();
    const std::vector<std::string> row = middleRow();
    int at = indexIn(row, f.m_Save_Middle_Select_Index);
    // Right leaves the row only from its last entry, and only if the panel has a column to go to.
    // With three entries, right at index 2 enters the column; with an empty column the index stays
    // 2.
    if (key == KEY_RIGHT && at + 1 == (int)row.size() && !TUIIslandPanel::getInstance().rightColumnNames().empty())
        return enterRightColumn();
    if (key == KEY_LEFT && at > 0) --at;
    if (key == KEY_RIGHT && at + 1 < (int)row.size()) ++at;
    f.focusRow(Row::Middle, row[(size_t)at], at);
    focusMiddle();
    // Key moves do not wait for the strip: grades and animations are set for the entry at once.
    changePage(at);
    onCurrentIndexCallback(at);
}

void TSceneIslandNew::TopAreaKeyOption(int key) {
    auto& f = stb();
    const std::vector<std::string> row = topRow();
    int at = indexIn(row, f.m_Save_Top_Select_Index);
    if (key == KEY_LEFT && at > 0) --at;
    if (key == KEY_RIGHT && at + 1 < (int)row.size()) ++at;
    f.focusRow(Row::Top, row[(size_t)at]);
    focusTop();
}

void TSceneIslandNew::enterRightColumn() {
    auto& f = stb();
    TUIIslandPanel& panel = TUIIslandPanel::getInstance();
    // A folded panel is opened before its column is read and focused. Both callers have checked
    // that the column is not empty, which the indexing below depends on.
    if (!panel.m_isShowPanel) panel.showPanel();
    const std::vector<std::string> column = panel.rightColumnNames();
    m_RightColumn = true;
    // The column is no row of the table: no row flag while the focus is there.
    f.clearFocus();
    m_Save_Right_Select_Index = column[(size_t)indexIn(column, m_Save_Right_Select_Index)];
    f.focusElement(&panel, *m_Save_Right_Select_Index, kBottomScale, FOUCE_TYPE1);
    changePage(3);
    onCurrentIndexCallback(3);
}

void TSceneIslandNew::RightColumnKeyOption(int key) {
    auto& f = stb();
    if (key == KEY_LEFT) {
        m_RightColumn = false;
        f.focusRow(Row::Middle, f.m_Save_Middle_Select_Index);
        // Key 0 matches no arrow, so the handler places the frame and grades the pages on the
        // remembered entry without moving. Passing the left key on would step one entry too far.
        return MiddleAreaKeyOption(0);
    }
    TUIIslandPanel& panel = TUIIslandPanel::getInstance();
    const std::vector<std::string> column = panel.rightColumnNames();
    // The panel can change while the focus is in its column; with no buttons left there is nothing
    // to index, and only left leads out.
    if (column.empty()) return;
    int at = indexIn(column, m_Save_Right_Select_Index);
    // Down from the column's foot: the panel's toggle below it, the bottom row's right end.
    if (key == KEY_DOWN && at + 1 == (int)column.size() && panel.m_Root &&
        panel.m_Root->getChildElement(kPanelToggle)) {
        m_RightColumn = false;
        f.focusRow(Row::Bottom, std::string(kPanelToggle));
        return DownAreaKeyOption(0);
    }
    if (key == KEY_UP && at > 0) --at;
    if (key == KEY_DOWN && at + 1 < (int)column.size()) ++at;
    m_Save_Right_Select_Index = column[(size_t)at];
    // As in the bottom row, the button is revealed before it gets the frame. In a column of four,
    // down from index 1 focuses index 2, and up at index 0 stays there.
    panel.revealFor(column[(size_t)at]);
    f.focusElement(&panel, column[(size_t)at], kBottomScale, FOUCE_TYPE1);
}

void TSceneIslandNew::DownAreaKeyOption(int key) {
    auto& f = stb();
    std::optional<std::string> focused = f.m_Save_Bottom_Select_Index;
    const std::vector<std::string> row = bottomRow();
    // The row is read anew on each key because the panel's buttons can come and go. The table and
    // the count are brought into line with it before the focus moves.
    if (f.m_FocusTable.size() > kBottomRow) f.setFocusRow(kBottomRow, row);
    m_BottomItemCount = (int)row.size();
    const int at = indexIn(row, focused);
    int to = at;
    if (key == KEY_LEFT && at > 0) to = at - 1;
    if (key == KEY_RIGHT && at + 1 < (int)row.size()) to = at + 1;
    // This also replaces a remembered name that is no longer in the row: at is then 0, and the
    // focus goes on from the first entry.
    if (!row.empty()) focused = row[(size_t)to];
    // The looks are swapped only on a real move. With five buttons, right at index 2 sets button 2
    // to 0 and button 3 to 1; right at index 4 changes neither.
    if (to != at && !row.empty()) {
        setLook(row[(size_t)at], 0);
        setLook(focused, 1);
    }
    f.focusRow(Row::Bottom, focused);
    // Coming down from the middle row moves nothing sideways, so the swap above is skipped and the
    // focused button gets its look here.
    if (key == KEY_DOWN) setLook(f.m_Save_Bottom_Select_Index, 1);
    focusBottom();
}

void TSceneIslandNew::SelectKeyOption() {
    auto& f = stb();
    if (shopMode()) {
        ShopPageSelectKeyOption();
        return;
    }
    // Opens the mode directly, without the touch animation. Index 1, the stage page, stands in
    // when no index is set.
    if (f.m_Save_Middle_Select_flag && !m_RightColumn) {
        clickIsland(f.m_SelectIndex.value_or(1));
    } else if (f.m_Save_Top_Select_flag) {
        // As a touch on it: the personal centre, the membership screen, the sound switch.
        if (auto* b = XoUIElement::castTo<XoUIButton>(getChildElementByName(m_Root, f.m_ElementFlag.value_or(""))))
            b->press();
    } else if (f.m_Save_Bottom_Select_flag || m_RightColumn) {
        TUIIslandPanel& panel = TUIIslandPanel::getInstance();
        XoUIElement* b = panel.m_Root ? panel.m_Root->getChildElement(f.m_ElementFlag.value_or("")) : nullptr;
        // The toggle is worked as a full touch, press and then release, and does not go through
        // onClickIsland like the panel's other buttons.
        if (b && b->getName() == kPanelToggle) {
            panel.onButtonShowPanel(b);
            panel.onButtonTouchEnd(b);
        } else if (b) {
            panel.onClickIsland(b);
        }
    }
}

// ---- shop mode ----

void TSceneIslandNew::ReInitShopBottomTable() {
    if (m_Root) TShopKeys::rebuildRows(this);
}

void TSceneIslandNew::ShopPageSelectKeyOption() {
    auto& f = stb();
    // The good and the index are read before TShopKeys::ok runs, since that call can move the
    // focus into the buy window. They are stored only if the window was asked for, so the focus
    // can return to the same good later.
    const auto good = TShopKeys::goodNumber(f.m_Save_Select_Index_Get_From_Server);
    const auto index = f.m_SelectIndex;
    switch (TShopKeys::ok(this)) {
        case TShopKeys::Step::BuyWindowAsked:
            m_saveGoodsFocus = good;
            m_save_selectIndex = index;
            break;
        case TShopKeys::Step::Bought: restoreGoodsRow(); break;
        default: break;
    }
}

void TSceneIslandNew::closeBuyWindow() {
    TSceneNewShop::getInstance().onCloseShowBuy(nullptr);
    // The window is closed first and the focus then returns to the good that opened it. The goods
    // row is restored only if the shop is still in shop mode.
    stb().focusIndex(m_save_selectIndex);
    if (shopMode()) restoreGoodsRow();
}

void TSceneIslandNew::restoreGoodsRow() { TShopKeys::goodsAgain(this, m_saveGoodsFocus.value_or(0)); }

// ---- keys ----

bool TSceneIslandNew::helpArrow() {
    // The help runs in four steps: ArrowKey, OkKey, ExitKey, EnterKey. An arrow ends the first, OK
    // the second, back the third and OK the last. While the help is open, the key counts as used
    // even if it does not fit the step, so nothing behind it reacts.
    if (!isOpen(m_Root, "KeyControlLearn")) return false;
    XoUIElement* arrow = getChildElementByName(m_Root, std::string("ArrowKey"));
    if (arrow && arrow->isVisible()) {
        arrow->setVisible(false);
        if (XoUIElement* ok = getChildElementByName(m_Root, std::string("OkKey"))) ok->setVisible(true);
    }
    return true;
}

bool TSceneIslandNew::helpOk(bool storeProgress) {
    if (!isOpen(m_Root, "KeyControlLearn")) return false;
    XoUIElement* ok = getChildElementByName(m_Root, std::string("OkKey"));
    XoUIElement* enter = getChildElementByName(m_Root, std::string("EnterKey"));
    if (ok && ok->isVisible()) {
        ok->setVisible(false);
        if (XoUIElement* exit = getChildElementByName(m_Root, std::string("ExitKey"))) exit->setVisible(true);
    } else if (enter && enter->isVisible()) {
        enter->setVisible(false);
        // The progress is sent before the help's closing callback is called, and only on the last
        // step, so leaving the hub earlier stores nothing.
        if (storeProgress)
            TProtocolProcessorGlobal::getInstance().Send_TASK_UpdateTeachingInfo(
                TGlobal::getInstance().m_tPlayer.playerId.value_or(0), kAllTutorials, true);
        TKeyControlLearn::getInstance().returnActionCallback();
    }
    return true;
}

bool TSceneIslandNew::helpBack() {
    if (!isOpen(m_Root, "KeyControlLearn")) return false;
    XoUIElement* exit = getChildElementByName(m_Root, std::string("ExitKey"));
    if (exit && exit->isVisible()) {
        exit->setVisible(false);
        if (XoUIElement* enter = getChildElementByName(m_Root, std::string("EnterKey"))) enter->setVisible(true);
    }
    return true;
}

bool TSceneIslandNew::arrowHeld(int key) {
    // The help is asked before the yes/no box, and the box moves its own focus with the key. An
    // open confirm or payment window swallows arrows without acting on them.
    if (helpArrow() || stb().CommonMessageBoxYesNoOption(this, key)) return true;
    return isOpen(m_Root, "btnConfirm") || isOpen(m_Root, "payCont");
}

void TSceneIslandNew::onKey(int key) {
    auto& pay = TPayContainer::getInstance();
    auto payContainer = [this] { return getChildElementByName(m_Root, std::string("payContainer")); };
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_UP:
        case KEY_DOWN:
            if (arrowHeld(key)) return;
            if (key == KEY_LEFT || key == KEY_RIGHT)
                LeftRightKeyOption(key);
            else
                UpDownKeyOption(key);
            return;
        case KEY_OK:
            if (helpOk(true)) return;
            // Finds the gift window and presses its button in one go; false means there is no such
            // window and the key goes on.
            if (callOn(m_Root, "UINewbieGift", "onButtonMakeSure")) return;
            if (isOpen(m_Root, "payCont")) return pay.onActionBtnClick(payContainer());
            if (keyToPopUp(m_Root, "SceneVIP", KEY_OK)) return;
            // Reached only when no pop-up took the key, so OK cannot start a mode behind an open
            // window.
            SelectKeyOption();
            return;
        case KEY_EXIT: {
            if (helpBack()) return;
            XoUIElement* buy = getChildElementByName(m_Root, std::string(kBuyWindow));
            // Back closes one layer at a time. The buy window lies over the shop, so it comes
            // before the shop's overlay below, and being found is not enough: it must also be
            // visible.
            if (buy && buy->isVisible()) return closeBuyWindow();
            if (m_Setting_VIP_Selected) {
                callOn(m_Root, "SceneVIP", "onClick_Close");
                // The window had the remote, so the hub's rows and focus are built again, with the
                // stage entry focused.
                initSTB();
                m_Setting_VIP_Selected = false;
                return;
            }
            if (isOpen(m_Root, "payCont")) return pay.onCloseBtnClick(payContainer());
            if (XoUIElement* shop = getChildElementByName(m_Root, std::string(kShopOverlay)))
                return TSceneNewShop::getInstance().OnReturnClick(shop);
            // With nothing left to close, back asks whether to leave the game.
            askExit();
            return;
        }
        default: return;
    }
}
