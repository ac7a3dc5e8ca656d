/*
 * Fetches the titles of one category at a time, keeps each list until the screen closes and turns
 * its entries into table rows. Opening stores the caller's sender and callback, and entering asks
 * for the first category; a later tab change shows the kept list or requests it, and both ways
 * lead to showCategory. Entries are addressed by their index in the current list, which the boxes
 * of a row carry as their tag. Choosing a title is a round trip: the chosen row is ticked once
 * SetTitleOk arrives.
 */
#include "progress/TSceneAchievement.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "mail/TLayerShareWeibo.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TProtocolProcessorSceneAchievement.h"
#include "progress/TScenePersonalPack.h"

XO_REGISTER_GLOBAL(TSceneAchievement);

namespace {
constexpr const char* kGroup = "achieveGroup";
constexpr const char* kTable = "achieveInfoTable";
constexpr const char* kRowBox = "achieveItemBg";
constexpr const char* kTickBox = "itemCheckBox";

using TMessage::at;
// This helper and the two below do nothing when the element is not there or is of another kind, so
// a row layout that lacks one part still gets the others filled.
void setLabel(XoUIElement* root, const char* name, const std::string& text) {
    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(findChildElement(root, name))) l->setText(text);
}
void setFile(XoUIElement* root, const char* name, const std::string& file) {
    if (XoUIElement* e = findChildElement(root, name)) e->setFile(file);
}
void setState(XoUIElement* box, int state) {
    if (auto* c = XoUIElement::castTo<XoUICheckBox>(box)) c->setCheckIndex(state);
}
}  // namespace

TSceneAchievement::TSceneAchievement() : TScreen("TSceneAchievement") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onTabComprehensive);
    XO_BIND(onTabStory);
    XO_BIND(onTabPK);
    XO_BIND(onTableItemSelect);
    XO_BIND(onCheckboxItemSelect);
    XO_BIND(OnReturnClick);
}

// Moves the count left by one character width for each digit of the target and one more for the
// slash in front of it. For a target of 100 that is 4 * 0.018 = 0.072, so x becomes 0.974269 -
// 0.072 = 0.902269.
double TSceneAchievement::countX(int target) {
    return INIT_POS_X - ((double)std::to_string(target).size() + 1) * ONE_NUM_WIDTH;
}

XoUIElement* TSceneAchievement::createAchievement(XoObject* sender, TCallback::Fn callback) {
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr root = frame ? createRootElement(kLayoutName) : nullptr;
    if (!root) {
        xologx("the titles screen cannot be shown");
        return nullptr;
    }
    // Both are stored before the root joins the frame, so they are in place whether onEnter runs
    // during addChild or after it. Without a callback argument m_callbackFunc keeps its value,
    // while the sender is replaced each time.
    m_sender = sender;
    if (callback) m_callbackFunc = std::move(callback);
    frame->addChild(root);
    return root.get();
}

// Leaves m_sender and m_callbackFunc alone, because onEnter also calls this after
// createAchievement has set them. onExit clears those two itself.
void TSceneAchievement::reset() {
    for (int c = 0; c < 4; ++c) m_AchievementInfo[c] = TitleList(), m_have[c] = false;
    m_select = 0;
    m_selectTag = -1;
    m_newSelectTag = -1;
    m_clickBox = -1;
}

// m_have tells a category whose list came back empty from one that was not fetched yet, so an
// empty category is not requested again when its tab is revisited. Category 0, the value of
// m_select after a reset, gives null.
const TSceneAchievement::TitleList* TSceneAchievement::stored(int category) const {
    return category >= 1 && category <= 3 && m_have[category] ? &m_AchievementInfo[category] : nullptr;
}

void TSceneAchievement::setTabsTouchable(bool touchable) {
    auto* group = XoUIElement::castTo<XoUICheckBoxGroup>(findChildElement(m_Root, kGroup));
    if (!group) return;
    group->setTouchEnable(touchable);
    for (int i = 0; i < group->getCheckBoxCount(); ++i)
        if (XoUICheckBox* box = group->getCheckBox(i)) box->setTouchEnable(touchable);
}

void TSceneAchievement::onEnter(XoUIElement* root) {
    if (root) root->disableSchedule();
    m_Root = root;
    reset();
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Achievement);
    // Replies are routed to this object before the request at the end goes out, so that the answer
    // finds its receiver.
    m_scope.processor(TProtocolProcessorSceneAchievement::getInstance());
    m_scope.repliesTo(TProtocolProcessorSceneAchievement::getInstance().m_screen, this);
    // Tabs count from 0 and categories from 1, so tab 0 here goes with COMPREHENSIVE below.
    if (auto* group = XoUIElement::castTo<XoUICheckBoxGroup>(findChildElement(m_Root, kGroup))) group->setCheckIndex(0);
    setTabsTouchable(false);
    TCommon_UI_Click::getInstance().createUIClick();
    m_select = COMPREHENSIVE;
    m_walk.reset();
    takeKeys(root);
    TProtocolProcessorSceneAchievement::getInstance().Send_TITLE_GetTitleList(COMPREHENSIVE);
}

void TSceneAchievement::onKey(int key) {
    // The personal centre is asked first: a key it takes in its titles mode must not also close
    // this screen or move the walk.
    if (!m_Root || TScenePersonalPack::getInstance().titlesOverlayKey(key)) return;
    if (key == KEY_EXIT) return OnReturnClick(nullptr);
    m_walk.onKey(m_Root, key);
}

void TSceneAchievement::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // A root that leaves after another one has become m_Root must not wipe the newer one's lists,
    // reply routing and callback.
    if (root != m_Root) return;
    m_scope.release();
    reset();
    m_Root = nullptr;
    m_sender = nullptr;
    m_callbackFunc = nullptr;
}

// ---- categories ----

void TSceneAchievement::onTabComprehensive(XoUIElement*) { selectCategory(COMPREHENSIVE); }
void TSceneAchievement::onTabStory(XoUIElement*) { selectCategory(STORY); }
void TSceneAchievement::onTabPK(XoUIElement*) { selectCategory(PK); }

void TSceneAchievement::selectCategory(int category) {
    if (!m_Root || category == m_select) return;
    TAudioManager::getInstance().playEffectClickOk();
    // Locked until the rows of the new category are built. Meanwhile a touch on another tab cannot
    // change m_select under a pending request.
    setTabsTouchable(false);
    // Set before the request, because GetTitleListOk files the reply under the category that
    // m_select holds when it arrives.
    m_select = category;
    if (stored(category))
        showCategory();
    else
        TProtocolProcessorSceneAchievement::getInstance().Send_TITLE_GetTitleList(category);
}

void TSceneAchievement::GetTitleListOk(const TitleList& list) {
    // With no screen or no category there is nowhere to file the list, so it is dropped, but the
    // loading display still has to end. In the normal case showCategory ends it.
    if (!m_Root || m_select < 1 || m_select > 3) {
        TMsgManager::getInstance().endLoadding();
        return;
    }
    m_AchievementInfo[m_select] = list;
    m_have[m_select] = true;
    showCategory();
}

void TSceneAchievement::showCategory() {
    const TitleList* list = stored(m_select);
    auto* table = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, kTable));
    if (!list || !table) {
        TMsgManager::getInstance().endLoadding();
        return;
    }
    table->cleanTable();
    // The shown row is the list's own: a category without a shown title has none.
    m_selectTag = -1;
    m_clickBox = -1;
    // appendRow sets m_selectTag again when it meets an entry with status 3. The whole list is
    // laid out here, so row tag and entry index are equal, unlike in AchievementUpdetePage.
    for (int k = 1; k <= list->titleId.size(); ++k) appendRow(*list, k, k - 1, false);
    TGlobal_Frame_Setting_STB::getInstance().setItemCount(list->titleId.size());
    setTabsTouchable(true);
    // The first row shows highlighted, the second plain (the remote's row highlight).
    TScenePersonalPack::getInstance().AchievementUpDownKeyOption(KEY_UP, 0);
    TMsgManager::getInstance().endLoadding();
}

// k is the entry's position from 1 and rowTag the row's place in the view. The row carries rowTag,
// but its two boxes carry the entry index i, which findBox and the selection handlers work with.
// The seventh entry, shown on page 1, has k 7, i 6 and row tag 1.
void TSceneAchievement::appendRow(const TitleList& list, int k, int rowTag, bool pageView) {
    auto* table = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, kTable));
    XoUIElementPtr row = table ? createRootElement(kRowLayout) : nullptr;
    if (!row) return;
    const int i = k - 1;
    row->setTag(rowTag);
    setLabel(row.get(), "name", at(list.titleName, i));
    setLabel(row.get(), "describe", at(list.titleDesc, i));
    const int target = at(list.target, i);
    setLabel(row.get(), "percentageAll", "/" + std::to_string(target));
    setLabel(row.get(), "percentageCount", std::to_string(at(list.targetNum, i)));
    if (XoUIElement* count = row->getChildElement("percentageCount")) count->setRelativePosition(countX(target), 0.5);
    setFile(row.get(), "goodsPic", at(list.titleIcon, i));
    XoUIElement* bg = row->getChildElement(kRowBox);
    auto* tick = XoUIElement::castTo<XoUICheckBox>(row->getChildElement(kTickBox));
    if (bg) bg->setTag(i);
    const int status = at(list.status, i);
    const bool reward = at(list.isReward, i);
    if (tick) {
        tick->setTag(i);
        tick->setCheckIndex(status == 3 ? 1 : 0);
        // Status 1 blocks the box even when isReward is set; status 3, or status 2 with isReward,
        // opens it. Status 2 without isReward is left with the touch setting it already has.
        if (status == 1 || status == 3 || reward) tick->setTouchEnable(status != 1);
        tick->setVisible(pageView || reward);
    }
    const bool earned = status == 2 || status == 3;
    // An entry of status 2 without isReward gets the same picture as one not earned, although the
    // two backgrounds below show it as earned.
    setFile(row.get(), "checkboxSatus1",
            status == 1 || (status == 2 && !reward) ? "ui/common/checkbox_miss.png" : "ui/common/checkbox_unsel.png");
    setFile(row.get(), "goodsBgPic", earned ? "ui/achieve/achieve_bgsel.png" : "ui/achieve/achieve_bg.png");
    setFile(row.get(), "bgPic", earned ? "ui/achieve/achieve_list.png" : "ui/achieve/achieve_list_off.png");
    if (status == 3) m_selectTag = i;
    table->setCellElement(row);
}

void TSceneAchievement::AchievementUpdetePage(int page) {
    const TitleList* list = stored(m_select);
    auto* table = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, kTable));
    if (!list || !table || page < 0) return;
    table->cleanTable();
    // The last page may be short: with 12 entries page 2 runs from k 11 to min(15, 12) = 12 and
    // its rows get tags 0 and 1. A page past the end leaves the table empty.
    const int last = std::min((page + 1) * kRowsPerPage, list->titleId.size());
    for (int k = page * kRowsPerPage + 1; k <= last; ++k) appendRow(*list, k, (k - 1) % kRowsPerPage, true);
    setTabsTouchable(true);
}

// ---- rows ----

XoUIElement* TSceneAchievement::findBox(const char* name, int index) const {
    // Searches by the tag of the box and not by cell position, because a page holds only some of
    // the entries. An entry that is not on screen gives null, and so does index -1, the mark for
    // no selection.
    auto* table = XoUIElement::castTo<XoUITableContainer>(findChildElement(m_Root, kTable));
    if (!table || index < 0) return nullptr;
    for (int c = 0; c < table->getCellCount(); ++c) {
        XoUIElement* box = table->getCellElement(c) ? table->getCellElement(c)->getChildElement(name) : nullptr;
        if (box && box->getTag() == index) return box;
    }
    return nullptr;
}

XoUIElement* TSceneAchievement::rowBox(int index) const { return findBox(kRowBox, index); }
XoUIElement* TSceneAchievement::tickBox(int index) const { return findBox(kTickBox, index); }

void TSceneAchievement::onTableItemSelect(XoUIElement* box) {
    if (!box) return;
    // The previous box may be on another page, or there may be none yet; rowBox then gives null
    // and just the new box changes.
    if (m_clickBox != box->getTag())
        if (XoUIElement* previous = rowBox(m_clickBox)) setState(previous, 0);
    setState(box, 1);
    m_clickBox = box->getTag();
}

// Changes only the box it is given, so turning off the previous row is up to the caller. State 0
// leaves m_clickBox as it was.
void TSceneAchievement::onTableItemSelectStb(XoUIElement* box, int state) {
    if (!box) return;
    setState(box, state);
    if (state == 1) m_clickBox = box->getTag();
}

// ---- choosing ----

void TSceneAchievement::onCheckboxItemSelect(XoUIElement* box) {
    const TitleList* list = stored(m_select);
    if (!box || !list) return;
    // The tick is taken back until the server agrees; SetTitleOk sets it on the row remembered in
    // m_newSelectTag.
    setState(box, 0);
    TAudioManager::getInstance().playEffectClickOk();
    m_newSelectTag = box->getTag();
    if (m_newSelectTag < 0 || m_newSelectTag >= list->titleId.size()) return;
    TProtocolProcessorSceneAchievement::getInstance().Send_TITLE_SetTitle(list->titleId[(size_t)m_newSelectTag]);
}

void TSceneAchievement::SetTitleOk(const std::string&) {
    TMsgManager::getInstance().endLoadding();
    const TitleList* list = stored(m_select);
    if (!m_Root || !list) return;
    // The old tick goes off before the new one goes on. When the title already shown is chosen
    // again both are the same box, and this order leaves it ticked.
    if (XoUIElement* old = tickBox(m_selectTag)) setState(old, 0);
    if (XoUIElement* chosen = tickBox(m_newSelectTag)) setState(chosen, 1);
    // Choosing the same title again ends here, so a share is offered only after a real change.
    if (m_newSelectTag == m_selectTag) return;
    m_selectTag = m_newSelectTag;
    if (!TModuleSwitchs::getInstance().weiboShareOpen || !at(list->isShare, m_selectTag)) return;
    const std::string text = at(list->shareContent, m_selectTag);
    TLayerShareWeibo::getInstance().shareWeiboInterfaceFunction(text, TLayerShareWeibo::takeScreenShot(0.5));
}

// ---- closing ----

void TSceneAchievement::OnReturnClick(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickClose();
    // The back key passes no button, so the return button is looked up by its layout name.
    XoUIElement* b = button ? button : findChildElement(m_Root, "XoUIButton_SceneAshievement_ReturnButton");
    XoUIElement* pic = b ? b->getChildElement("returnPic2") : nullptr;
    // With no picture to animate, nothing would call the finish function, so the screen closes at
    // once.
    if (!pic) {
        returnActionCallback(nullptr);
        return;
    }
    auto shrink = XoUIActionScaleTo::create(0.2, 1);
    shrink->setFinishFunction(this, &TSceneAchievement::returnActionCallback);
    pic->runUIAction(shrink);
}

void TSceneAchievement::returnActionCallback(XoUIElement*) {
    // Copied first because onExit clears these members. If the callback leads there, the function
    // being run would otherwise be destroyed under itself. The callback runs while the root is
    // still on the frame.
    XoObject* sender = m_sender;
    TCallback::Fn callback = m_callbackFunc;
    XoUIElement* root = m_Root;
    if (callback) callback(sender, RET_SUCCESS);
    if (root) root->removeFromParentAndCleanup(true);
}
