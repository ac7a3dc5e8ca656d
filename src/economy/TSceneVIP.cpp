/*
 * Runs the VIP window: four tabs for the offers, the privileges, the level table and the growth
 * value, with a buy window opened from three of them. Choosing a tab shows its container and,
 * except for the first, whose data is requested on entry, sends its request; the processor's reply
 * is stored in members and drawn into the layout. The buy buttons work from those stored goods, so
 * they do nothing until a reply has filled them. Remote keys move between two modes, the tab
 * column and the chosen tab's content, switched by m_inContent. Entry saves the shared focus state
 * and exit puts it back.
 */
#include "economy/TSceneVIP.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TProtocolProcessorVIP.h"
#include "economy/TSceneNewShop.h"
#include "hub/TSceneIslandNew.h"
#include "net/TNetManager.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"

XO_REGISTER_GLOBAL(TSceneVIP);

namespace {
// Indexed by tab number, in the same order as kTabBoxes, kTabKeys and the cases in selectTitle; a
// change of order has to be made in all of them.
constexpr const char* kContainers[4] = {"privilegeContainer", "VIPRightContainer", "classRightContainer",
                                        "vipGrowContainer"};
// Indexed by the day button's tag, longest period first. The buy window's options are asked for in
// the opposite order, see clickUpgrade.
constexpr const char* kDayPictures[4] = {"ui/vip/ad_365day_sel.png", "ui/vip/ad_180day_sel.png",
                                         "ui/vip/ad_90day_sel.png", "ui/vip/ad_30day_sel.png"};
// A privilege still to come: never shown large.
constexpr const char* kComingIcon = "vip/vip_ico_jqqd.png";
// Growth value per animation second at levels 1 to 8.
constexpr int kGrowthRate[9] = {0, 150, 400, 1150, 2550, 4550, 8300, 13300, 22300};
// Relative x of the level table's columns. Entry 0 also serves levels outside 1 to 9.
constexpr double kColumnX[10] = {0.233084, 0.307042, 0.381001, 0.454959, 0.528917,
                                 0.603917, 0.676833, 0.74975,  0.82475,  0.898708};
constexpr double kColumnY = 0.392857;
constexpr const char* kTabBoxes[4] = {"vipTab0", "vipTab1", "vipTab2", "vipTab3"};
constexpr double kTabRingScale = 1;
constexpr size_t kPrivilegeBoxes = 10;
}  // namespace

TSceneVIP::TSceneVIP() : TScreen("TSceneVIP") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    // selectTitle is overloaded, so the cast picks the one-argument form, which takes the tab from
    // the sender's tag.
    bind("selectTitle", static_cast<void (TSceneVIP::*)(XoUIElement*)>(&TSceneVIP::selectTitle));
    XO_BIND(clickChangeDay);
    XO_BIND(clickUpgrade);
    XO_BIND(selectChangeRight);
    XO_BIND(clickRightUpgrade);
    XO_BIND(clickGorwUpgrade);
    XO_BIND(onClick_Close);
    XO_BIND(KeyboardHandler);
}

XoUIElement* TSceneVIP::child(const std::string& n) const { return findChildElement(m_Root, n); }

// ---- entry and exit ----

void TSceneVIP::onEnter(XoUIElement* root) {
    m_Root = root;
    // Shown as a screen of its own too (not only over the hub): it takes the keys either way.
    if (root) root->setEnableKeypad(true);
    TCommon_UI_Click::getInstance().createUIClick();
    m_dayType = 0;
    TLayerTopInfoStyle2::getInstance().createLayer(root, false, false);
    // Without a connection the window keeps its root and top bar but takes no processor, focus
    // table or request. m_focusBefore then stays empty, which selectTitle and onExit both check.
    if (!TNetManager::getInstance().isConnected()) return;
    TGlobal::getInstance().changeChatChannel(Chat_Channel_VIP);
    // The processor and its reply target are set before the request at the end of this method, so
    // the answer has a screen to go to.
    m_scope.processor(TProtocolProcessorVIP::getInstance());
    m_scope.repliesTo(TProtocolProcessorVIP::getInstance().m_screen, this);
    resetData();
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // Has to be copied before setFocusTable below overwrites the shared table, or onExit would
    // have nothing of the previous screen to restore.
    m_focusBefore = FocusBefore{stb.m_FocusTable, stb.m_ElementFlag, stb.m_SelectIndex};
    stb.setFocusTable({{kTabKeys[0], kTabKeys[1], kTabKeys[2], kTabKeys[3]}});
    stb.focusIndex(kTabKeys[0], 0);
    // The overlay takes the keys wherever it was opened; the ring on its tab.
    takeKeys(root);
    m_walk.reset();
    m_inContent = false;
    focusTab(0);
    // The first tab's data is requested here because selectTitle sends nothing for index 0.
    TProtocolProcessorVIP::getInstance().Send_VIP_GetVipPreferential();
}

void TSceneVIP::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // An exit reported for another root leaves the state of the current one alone.
    if (root != m_Root) return;
    // -1 means no tab is chosen. Left at the old number, the next entry would have selectTitle
    // ignore that tab as already shown.
    m_isContinueSend = -1;
    m_scope.release();
    m_Root = nullptr;
    if (m_focusBefore) {
        auto& stb = TGlobal_Frame_Setting_STB::getInstance();
        stb.removeCheckBox();
        // The table goes back first, then the element name and index that refer to it. The table
        // is moved out, so the saved state is dropped straight after.
        stb.setFocusTable(std::move(m_focusBefore->table));
        stb.focusName(m_focusBefore->element);
        stb.focusIndex(m_focusBefore->index);
        m_focusBefore.reset();
    }
}

// Forgets the earlier replies. The goods ids return to 0, which keeps openBuyWindow shut until new
// replies arrive.
void TSceneVIP::resetData() {
    vip_tab = {};
    shopItemId_first = 0, shopItemIcon_first.clear(), shopItemName_first.clear();
    name_third.clear(), desc_third.clear(), icon_third.clear();
    shopItemId_third = 0, shopItemIcon_third.clear(), shopItemName_third.clear();
    name.clear(), levelRows.clear(), curVipLevel = 0;
    currentLevel = rank = currentExp = todayGrowth = 0;
    deadline.clear(), currentGrowthMsg.clear(), vipRemark.clear(), allLevelExp.clear();
    gshopItemId = 0, gicon.clear(), gshopItemName.clear();
}

void TSceneVIP::pulse(XoUIElement* e) {
    if (!e) return;
    // Stopping the running actions keeps quick presses from piling up. The sequence ends at scale
    // 1 whatever scale it was interrupted at.
    e->stopAllActions();
    e->runUIAction(
        XoUIActionSequence::create({XoUIActionScaleTo::create(0.2, 1.1), XoUIActionScaleTo::create(0.1, 1)}));
}

void TSceneVIP::markPress(XoUIElement* mark, double seconds) {
    if (!mark) return;
    mark->stopAllActions();
    // Jumps to 1.2 at once and then shrinks to 1 over the given seconds, so a repeated press
    // starts the effect from the top again.
    mark->setScale(1.2);
    mark->runUIAction(XoUIActionScaleTo::create(seconds, 1));
}

// ---- tabs ----

void TSceneVIP::selectTitle(XoUIElement* sender) {
    if (sender) selectTitle(sender, sender->getTag());
}

void TSceneVIP::selectTitle(XoUIElement* sender, int index) {
    // A sender's tag wins over the index passed in; key handling passes a null sender and so uses
    // the index.
    if (sender) index = sender->getTag();
    // m_isContinueSend holds the number of the tab on show. Choosing that tab again returns here,
    // with no sound and no second request.
    if (!m_Root || index < 0 || index > 3 || index == m_isContinueSend) return;
    m_isContinueSend = index;
    TAudioManager::getInstance().playEffectClickOk();
    markPress(child("vip_selectImg" + std::to_string(index)));
    for (int i = 0; i < 4; ++i) setChildVisible(m_Root, kContainers[i], i == index);
    // A touched tab takes the remote's ring too.
    if (sender && m_focusBefore) {
        // Leaves content mode before moving the ring, otherwise the next key would go to
        // contentKey while the ring stands on a tab.
        m_inContent = false;
        focusTab(index);
    }
    auto& p = TProtocolProcessorVIP::getInstance();
    switch (index) {
        case 1: p.Send_VIP_GetVipPrivilege(); break;
        case 2: p.Send_VIP_GetVipInfo(); break;
        case 3:
            // Hides the marker and bar while the reply is awaited, so values from an earlier visit
            // don't show. layOutGrowth shows the marker again in any case, the bar just when level
            // and growth value are both non-zero.
            setChildVisible(m_Root, "actionCon", false);
            setChildVisible(m_Root, "growProgress", false);
            p.Send_VIP_GetVipGroupInfo();
            break;
        default: break;
    }
}

// ---- offers ----

void TSceneVIP::preferentialOk(int id, std::string icon, std::string itemName) {
    shopItemId_first = id;
    shopItemIcon_first = std::move(icon);
    shopItemName_first = std::move(itemName);
}

void TSceneVIP::clickChangeDay(XoUIElement* button) {
    if (!button || !m_Root) return;
    const int t = button->getTag();
    if (t < 0 || t > 3) return;
    TAudioManager::getInstance().playEffectClickOk();
    // Remembered for clickUpgrade, which turns it into the buy window's option. Nothing is sent or
    // bought here.
    m_dayType = t;
    markPress(child("firstview_selectImg" + std::to_string(t)));
    setChildFile(m_Root, "dayChangeImg", kDayPictures[t]);
    pulse(child("pLeftContainer"));
}

void TSceneVIP::openBuyWindow(int id, const std::string& icon, const std::string& itemName, int option,
                              bool askGrowthAgain) {
    TAudioManager::getInstance().playEffectClickOk();
    // The goods arrive with the tab's reply; before it there is nothing to sell.
    if (id == 0) return;
    // Kept in a member as well as passed on: the goods' id, picture and name and the option to
    // preselect.
    vip_tab = {id, icon, itemName, option};
    TSceneNewShop::ChooseFunction done;
    // With askGrowthAgain the window gets a callback that requests the growth data anew; otherwise
    // the callback stays empty.
    if (askGrowthAgain) done = [this](XoObject* s) { groupUpOK(s); };
    TSceneNewShop::getInstance().createNewShopContainer(this, std::move(done), TSceneNewShop::MODE_LONE_BUY, vip_tab);
}

void TSceneVIP::clickUpgrade(XoUIElement*) {
    // Turns the button's tag into the option number, which runs the other way: tag 0 (365 days)
    // gives option 3, tag 3 (30 days) gives option 0.
    openBuyWindow(shopItemId_first, shopItemIcon_first, shopItemName_first, 3 - m_dayType, false);
}

// ---- privileges ----

void TSceneVIP::privilegeOk(std::vector<std::string> names, std::vector<std::string> descs,
                            std::vector<std::string> icons, int id, std::string icon, std::string itemName) {
    name_third = std::move(names);
    desc_third = std::move(descs);
    icon_third = std::move(icons);
    // Makes the descriptions as long as the icon list, so an index valid for one is valid for the
    // other. With 5 icons and 3 descriptions the last two become empty texts.
    desc_third.resize(icon_third.size());
    shopItemId_third = id;
    shopItemIcon_third = std::move(icon);
    shopItemName_third = std::move(itemName);
    // The goods are already stored at this point, so the buy button works even if there is nothing
    // to draw. The empty check also guards the [0] reads below.
    if (!m_Root || icon_third.empty()) return;
    setChildFile(m_Root, "changeRightImg", "ui/" + icon_third[0]);
    setChildText(m_Root, "decriptTxt", desc_third[0]);
    for (size_t i = 1; i <= icon_third.size(); ++i) {
        setChildFile(m_Root, "checkNormalImg" + std::to_string(i), "ui/" + icon_third[i - 1]);
        setChildFile(m_Root, "checklImg" + std::to_string(i), "ui/" + icon_third[i - 1]);
    }
    // The boxes beyond the privileges sent stand empty: they are not shown.
    for (size_t i = 1; i <= kPrivilegeBoxes; ++i)
        setChildVisible(m_Root, "checkBox" + std::to_string(i), i <= icon_third.size());
}

void TSceneVIP::selectChangeRight(XoUIElement* box) {
    if (!box || !m_Root) return;
    // Tags count from 0 but the layout's names count from 1: tag 2 means checkBox3 and
    // icon_third[2].
    const int i = box->getTag() + 1;
    if (i < 1 || i > (int)icon_third.size()) return;
    const std::string n = std::to_string(i);
    // A privilege still to come turns its own box off on the first try and returns before the
    // large picture and description change.
    if (icon_third[i - 1] == kComingIcon) {
        if (XoUIElement* b = child("checkBox" + n)) b->setTouchEnable(false);
        setChildVisible(m_Root, "checklImgBG" + n, false);
        return;
    }
    TAudioManager::getInstance().playEffectClickOk();
    markPress(findChildElement(box, "checklImgBG" + n));
    setChildFile(m_Root, "changeRightImg", "ui/" + icon_third[i - 1]);
    setChildText(m_Root, "decriptTxt", desc_third[i - 1]);
    pulse(child("changeRightImg"));
}

void TSceneVIP::clickRightUpgrade(XoUIElement*) {
    openBuyWindow(shopItemId_third, shopItemIcon_third, shopItemName_third, 0, false);
}

// ---- level table ----

double TSceneVIP::levelColumnX(int level) { return level >= 1 && level <= 9 ? kColumnX[level] : kColumnX[0]; }

void TSceneVIP::vipInfoOk(std::vector<std::string> titles, std::vector<std::vector<std::string>> rows, int level) {
    // An incomplete reply is dropped whole, leaving the earlier table standing. The check on
    // rows[0] matters because its size is read below.
    if (titles.empty() || rows.empty() || rows[0].empty()) return;
    name = std::move(titles);
    levelRows = std::move(rows);
    curVipLevel = level;
    if (!m_Root) return;
    if (XoUIElement* bg = child("nowvipBG")) {
        bg->setVisible(true);
        // Puts the highlight over the column of the user's level; a level outside 1 to 9 falls
        // back to the first position.
        bg->setRelativePosition(levelColumnX(level), kColumnY);
    }
    auto* table = findChild<XoUITableContainer>(m_Root, "tableContainer");
    if (!table) return;
    // The reply may come again after another tab was shown, so the old rows go first, or the new
    // ones would be added below them.
    table->cleanTable();
    const size_t count = levelRows[0].size();
    for (size_t r = 1; r <= count; ++r) {
        XoUIElementPtr row = createRootElement(kRowLayout);
        if (!row) break;
        row->setTag((int)r - 1);
        row->setVisible(true);
        if (r <= 9 && r <= name.size()) setChildText(row.get(), "cellNameTitle", name[r - 1]);
        if (r <= levelRows.size() && r <= 8) {
            const std::vector<std::string>& values = levelRows[r - 1];
            for (size_t j = 1; j <= 10 && j <= values.size(); ++j) {
                const std::string& v = values[j - 1];
                const std::string n = std::to_string(j);
                // "Y" and "N" are drawn as a tick or cross picture, other values as text. Both
                // controls are switched each time so that just one of the pair shows.
                const bool mark = v == "Y" || v == "N";
                setChildVisible(row.get(), "img" + n, mark);
                setChildVisible(row.get(), "txt" + n, !mark);
                if (mark)
                    setChildFile(row.get(), "img" + n, v == "Y" ? "ui/vip/ico_y.png" : "ui/vip/ico_x.png");
                else
                    setChildText(row.get(), "txt" + n, v);
            }
        }
        table->setCellElement(row);
    }
}

// ---- growth ----

TSceneVIP::Growth TSceneVIP::growth(int level, int exp, const std::vector<int>& all) {
    Growth g;
    // At the top level there is no next range: the bar is full and the marker at its end. The time
    // is 22300 / exp, so 44600 takes half a second; the test for 0 avoids dividing by it.
    if (level >= kTopLevel) {
        g.percent = 100;
        g.markerX = kMarkerEnd;
        g.seconds = exp != 0 ? 22300.0 / exp : 0;
        return g;
    }
    // Fewer than two values give no range: the one value (or 0) is start and end.
    const double start = all.empty() ? 0 : all[0], end = all.size() > 1 ? all[1] : start;
    // The share of the range covered: start 1000, end 2000 and exp 1500 give 0.5, so 50 percent
    // and the marker halfway. Equal ends would divide by 0, so there the result is 1 once exp
    // reaches the end, else 0.
    const double fraction = end != start ? (exp - start) / (end - start) : (exp >= end ? 1 : 0);
    g.percent = 100 * fraction;
    g.markerX = kMarkerEnd * fraction;
    // Keeps a sliver of the bar visible for a member who has just entered a level: exp equal to
    // start would give 0 and is raised to 1.3 percent.
    if (level >= 1 && exp != 0) {
        g.percent = std::max(g.percent, 1.3);
        g.markerX = std::max(g.markerX, 0.0065);
    }
    // Level 3 with exp 2300 takes 2300 / 1150 = 2 seconds. Levels reaching this line are below
    // kTopLevel, and the table ends at index 8, so kTopLevel must not go above 9 without more
    // rates.
    g.seconds = level >= 1 ? (double)exp / kGrowthRate[level] : 0;
    return g;
}

void TSceneVIP::groupInfoOk(const TMessage::VIP_GetVipGroupInfoOk& m) {
    currentLevel = m.currentLevel, rank = m.rank, currentExp = m.currentExp, deadline = m.deadline;
    todayGrowth = m.todayGrowth, currentGrowthMsg = m.currentGrowthMsg, allLevelExp = m.allLevelExp.values();
    vipRemark = m.vipRemark, gshopItemId = m.shopItemId, gicon = m.icon, gshopItemName = m.shopItemName;
    layOutGrowth();
}

void TSceneVIP::layOutGrowth() {
    if (!m_Root) return;
    // The clamped level picks pictures and rates; the text in classTxt shows the level as it was
    // sent.
    const int L = std::clamp(currentLevel, 0, kTopLevel), E = currentExp;
    // The first two values are the start and end of the current range, not a list over all levels;
    // a missing one counts as 0.
    const int S = allLevelExp.size() > 0 ? allLevelExp[0] : 0, T = allLevelExp.size() > 1 ? allLevelExp[1] : 0;
    setChildText(m_Root, "startNumTxt", std::to_string(S));
    // The top level has no next threshold, so the end of the bar is labelled with the member's own
    // growth value.
    setChildText(m_Root, "stopNumTxt", std::to_string(L == kTopLevel ? E : T));
    setChildText(m_Root, "classTxt", "会员等级：" + std::to_string(currentLevel));
    setChildText(m_Root, "vipTxt", std::to_string(E));
    setChildText(m_Root, "rankingTxt", std::string(TClientText::txt_vipRank) + std::to_string(rank));
    setChildText(m_Root, "experienceTxt", std::string(TClientText::txt_currentExp) + std::to_string(E));
    setChildText(m_Root, "growTxt", std::string(TClientText::txt_currentDayGrow) + std::to_string(todayGrowth));
    setChildText(m_Root, "growTipTxt", currentGrowthMsg);
    setChildText(m_Root, "stopDateTxt", std::string(TClientText::txt_vipstopDate) + deadline);
    setChildText(m_Root, "growupDesTxt", vipRemark);

    const Growth g = growth(L, E, allLevelExp);
    if (XoUIElement* rankImg = child("rankImg")) {
        rankImg->setVisible(L != 0);
        if (L != 0) rankImg->setFile("ui/vip/vip-ico" + std::to_string(L) + ".png");
    }
    if (XoUIElement* next = child("stopRankImg")) {
        next->setVisible(L != kTopLevel);
        if (L != kTopLevel) next->setFile("ui/vip/vip-ico" + std::to_string(L + 1) + "_not.png");
    }
    setChildVisible(m_Root, "ImageVipLevelAction", L != 0);

    XoUIElement* marker = child("actionCon");
    auto* bar = findChild<XoUIProgress>(m_Root, "growProgress");
    // Level 0 or growth value 0 skips the animation, and with it the line that makes the bar
    // visible.
    if (L != 0 && E != 0) {
        if (bar) {
            // This also runs again after a purchase, so an animation still under way is stopped
            // and the bar refilled from 0.
            bar->stopAllActions();
            bar->setPercentage(0);
            bar->setVisible(true);
            bar->runUIAction(XoUIActionProgressFromTo::create(g.seconds, 0, g.percent));
        }
        if (marker) {
            marker->stopAllActions();
            // Uses the same duration as the bar, so the marker and the bar's edge arrive together.
            marker->runUIAction(XoUIActionMoveTo::create(g.seconds, {g.markerX, 0}));
        }
    }
    if (marker) marker->setVisible(true);

    // The description's background and the scroll area follow the description's height.
    XoUIElement* text = child("growupDesTxt");
    XoUIElement* area = child("FreeContainer");
    // Has to be read after vipRemark was set above, since the label's height depends on its text.
    // 20 is added as room around it.
    const double textHeight = text ? text->getContentSize().height + 20 : 20;
    if (XoUIElement* bg = child("desBG")) {
        bg->setVisible(true);
        const double parentHeight = bg->getParent() ? bg->getParent()->getContentSize().height : 0;
        // Sizes are relative to the parent: a text height of 180 plus 20 in a parent 400 high
        // gives 0.5. A parent without height is skipped to avoid dividing by 0.
        if (parentHeight > 0) bg->setRelativeSize(bg->getRelativeSize().width, textHeight / parentHeight);
    }
    if (auto* list = XoUIElement::castTo<XoUIFreeListContainer>(area)) {
        const double areaHeight = list->getContentSize().height;
        if (areaHeight > 0)
            if (XoUIElement* move = child("txtMoveCon"))
                move->setRelativeSize(move->getRelativeSize().width, textHeight / areaHeight);
        // The list is updated after its content was resized and before it scrolls, so that the top
        // is found with the new height.
        list->update();
        list->scrollToTop();
    }
}

void TSceneVIP::clickGorwUpgrade(XoUIElement*) { openBuyWindow(gshopItemId, gicon, gshopItemName, 0, true); }

// Called back from the buy window opened by clickGorwUpgrade. The reply comes in through
// groupInfoOk, which redraws the whole tab.
void TSceneVIP::groupUpOK(XoObject*) { TProtocolProcessorVIP::getInstance().Send_VIP_GetVipGroupInfo(); }

// ---- closing and keys ----

void TSceneVIP::onClick_Close(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* mark = child("vip_btnSelect");
    // The window closes when the mark's animation finishes; a layout without the mark has nothing
    // to wait for and closes at once.
    if (!mark) return FinishClose(nullptr);
    mark->stopAllActions();
    mark->setScale(1.2);
    auto back = XoUIActionScaleTo::create(0.2, 1);
    back->setFinishFunction(this, &TSceneVIP::FinishClose);
    mark->runUIAction(back);
}

void TSceneVIP::FinishClose(XoUIElement*) {
    // Does nothing once onExit has cleared m_Root, so a finish call that comes late finds no
    // window to remove.
    if (XoUIElement* root = m_Root) root->removeFromParentAndCleanup(true);
}

void TSceneVIP::KeyboardHandler(XoUIElement* frame, int message, int wparam, int lparam) {
    onKeyboardClicked(frame, message, wparam, lparam);
}

void TSceneVIP::focusTab(int index) {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // The index must be 0 to 3, as it is used on the arrays unchecked; callers clamp or test it
    // first. It is also stored as the shared select index, from which onKey and contentKey later
    // read the current tab.
    stb.focusIndex(kTabKeys[index], index);
    if (child(kTabBoxes[index])) stb.focusElement(this, kTabBoxes[index], kTabRingScale, FOUCE_TYPE5);
    stb.focusName(kTabKeys[index]);
}

std::vector<XoUIElement*> TSceneVIP::contentControls(bool topBar) const {
    if (topBar) return TFocusWalk::controls(child("LayerTopInfoStyle2"));
    std::vector<XoUIElement*> all;
    // Before a tab is chosen the index is -1, which the clamp turns into the first tab.
    if (XoUIElement* tab = child(kContainers[std::clamp(m_isContinueSend, 0, 3)])) all = TFocusWalk::controls(tab);
    // The close button lies outside the tab containers, so it is added to make it reachable from
    // each tab's content.
    for (XoUIElement* c : TFocusWalk::controls(child("vipCloseBtn"))) all.push_back(c);
    return all;
}

void TSceneVIP::enterContent(int key) {
    const std::vector<XoUIElement*> all = contentControls(false);
    if (all.empty()) return;
    XoUIElement* to = all.front();
    // OK: onto the buy button; RIGHT: the nearest control right of the tab.
    XoUIElement* tab = child(kTabBoxes[std::clamp(m_isContinueSend, 0, 3)]);
    if (key == KEY_RIGHT && tab) {
        std::vector<XoUIElement*> from = all;
        // The tab is not one of the content controls, so it joins a copy of the list as the
        // starting point of the search. With nothing to its right the first control is kept.
        from.push_back(tab);
        if (XoUIElement* near = TFocusWalk::next(from, tab, KEY_RIGHT)) to = near;
    } else {
        // Looks for a buy button by part of its name; the last match wins, and without one the
        // first control keeps the ring.
        for (XoUIElement* c : all)
            if (c->getName().find("UpgradeBtn") != std::string::npos) to = c;
    }
    m_inContent = true;
    m_walk.focus(to);
}

void TSceneVIP::contentKey(int key) {
    XoUIElement* now = m_walk.focused(m_Root);
    const std::vector<XoUIElement*> body = contentControls(false), bar = contentControls(true);
    const bool inBar = now && std::find(bar.begin(), bar.end(), now) != bar.end();
    // The remembered control may be gone or belong to a tab no longer shown. The ring is then
    // placed afresh, and this key press does nothing else.
    if (!now || (!inBar && std::find(body.begin(), body.end(), now) == body.end())) return enterContent(KEY_OK);
    if (key == KEY_OK) return TFocusWalk::press(now);
    // Within the tab's content or within the top bar; UP from the content's
    // top goes into the top bar, DOWN from the top bar back into the content.
    auto step = [&](std::vector<XoUIElement*> list) {
        // The list is a copy, so adding the focused control, which the other area's list doesn't
        // hold, leaves body and bar unchanged.
        list.push_back(now);
        return TFocusWalk::next(list, now, key);
    };
    XoUIElement* to = step(inBar ? bar : body);
    if (!to && !inBar && key == KEY_UP) to = step(bar);
    if (!to && inBar && key == KEY_DOWN) to = step(body);
    if (to) return m_walk.focus(to);
    // With no neighbour in that direction the ring stays put. The exception is LEFT from the
    // content, which goes on to return to the tab column.
    if (key != KEY_LEFT || inBar) return m_walk.focus(now);
    m_inContent = false;
    focusTab(std::clamp(TGlobal_Frame_Setting_STB::getInstance().m_SelectIndex.value_or(0), 0, 3));
}

void TSceneVIP::onKey(int key) {
    // The lone buy window a buy button opens takes its own keys while it is shown.
    if (key == KEY_EXIT) return onClick_Close(nullptr);
    if (m_inContent) return contentKey(key);
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    int index = std::clamp(stb.m_SelectIndex.value_or(0), 0, 3);
    // RIGHT and OK take the ring from the tab into its content (OK there presses).
    if (key == KEY_OK || key == KEY_RIGHT) {
        // Without a chosen tab no container has been put on show yet, so the tab under the ring is
        // selected before its controls are searched.
        if (m_isContinueSend < 0) selectTitle(nullptr, index);
        return enterContent(key);
    }
    // UP from the first tab: the top bar above the column.
    if (key == KEY_UP && index == 0) {
        std::vector<XoUIElement*> bar = contentControls(true);
        XoUIElement* tab = child(kTabBoxes[0]);
        if (bar.empty()) return;
        if (tab) bar.push_back(tab);
        XoUIElement* to = tab ? TFocusWalk::next(bar, tab, KEY_UP) : nullptr;
        m_inContent = true;
        // Goes to the nearest control above the tab, or to the top bar's first one if none is
        // found that way. From here on contentKey handles the keys.
        return m_walk.focus(to ? to : bar.front());
    }
    // The tabs stand in a column: UP and LEFT the one before, DOWN the next.
    if ((key == KEY_LEFT || key == KEY_UP) && index > 0) --index;
    if (key == KEY_DOWN && index < 3) ++index;
    focusTab(index);
    // The ring selects the tab as it moves, without waiting for OK. At either end the index is
    // unchanged and selectTitle returns early, so nothing is requested again.
    selectTitle(nullptr, index);
    // Keys bypass the check boxes, so the group is told the new index to keep its checked tab in
    // step with the container shown.
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "CheckBoxGroup")) group->setCheckIndex(index);
}
