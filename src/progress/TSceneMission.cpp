/*
 * Shows the player's tasks as pages of cards and lets a finished one be claimed. Entering sends
 * the list request; the reply lands in taskListOK, which copies the list into parallel vectors
 * indexed by card and shows page 0. showPage keeps as elements just the page in view and its
 * neighbours, so lasting state such as a claimed card lives in the vectors and is painted on again
 * when a page is rebuilt. A claim leaves through claim() and returns through CommitTaskBack, which
 * marks the card and opens the reward overlay; m_selectItemInfo carries the task's share and
 * prompt data across that round trip. Card indices count from 0 over the whole list, while reward
 * lookups count tasks from 1.
 */
#include "progress/TSceneMission.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "mail/TLayerShareWeibo.h"
#include "net/TIpdData.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TProtocolProcessorSceneMission.h"

XO_REGISTER_GLOBAL(TSceneMission);

std::string TSceneMission::taskPicture(int iconType) {
    static const char* const kPictures[] = {"ui/task/task_lv.png", "ui/task/task_pk.png", "ui/task/task_shop.png",
                                            "ui/task/task_create.png", "ui/task/task_pay.png"};
    // The range test comes before the lookup: kind 3 reads entry 2, and a kind such as 0 or 6 from
    // the server does not index the table.
    return iconType >= 1 && iconType <= 5 ? kPictures[iconType - 1] : "";
}

namespace {
constexpr double kFocusScale = 2;
constexpr const char* kClaimedPicture = "ui/task/task_received.png";

// A status other than 1 or 2 gives an empty name, which makeCard still hands to setFile.
std::string statusPicture(int status) {
    return status == 1 ? "ui/task/task_underway.png" : status == 2 ? "ui/task/task_finish.png" : "";
}
using TMessage::at;
void setLabel(XoUIElement* root, const char* name, const std::string& text) {
    if (auto* l = findChild<XoUILabelTTF>(root, name)) l->setText(text);
}
TGlobal_Frame_Setting_STB& focus() { return TGlobal_Frame_Setting_STB::getInstance(); }
}  // namespace

TSceneMission::TSceneMission() : TScreen("TSceneMission") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(OnReturnClick);
    XO_BIND(onTaskButtonClk);
    XO_BIND(goodsAcquirdBtn);
    XO_BIND(displaySureBtn);
    XO_BIND(displayShareBtn);
    XO_BIND(goodsAcquirdShareBtnClick);
}

// The vectors are emptied together because they share one index. taskCount() is the size of
// m_tTaskId, so afterwards the range checks in claim() and markClaimed() refuse every index.
// m_list and m_targetAt stay as they are until taskListOK replaces them.
void TSceneMission::clearLists() {
    m_tTaskId.clear();
    m_tTaskName.clear();
    m_tTaskStatus.clear();
    m_isPrompt.clear();
    m_content.clear();
    m_isShare.clear();
    m_shareContent.clear();
    m_tClaimed.clear();
    m_rewards.clear();
    m_pageCount = 0;
    m_selectItemTag = -1;
    m_currentPage = 0;
    m_selectItemInfo.reset();
}

void TSceneMission::onEnter(XoUIElement* root) {
    m_Root = root;
    m_walk.reset();
    TLayerTopInfoStyle2::getInstance().createLayer(root, false, false);
    m_scope.processor(TProtocolProcessorSceneMission::getInstance());
    // The screen is registered as the receiver, and the old lists are cleared, before the request
    // goes out, so that the reply finds both ready.
    m_scope.repliesTo(TProtocolProcessorSceneMission::getInstance().m_screen, this);
    clearLists();
    TCommon_UI_Click::getInstance().createUIClick();
    TGlobal& g = TGlobal::getInstance();
    TProtocolProcessorSceneMission::getInstance().Send_TASK_GetTaskList(g.m_tPlayer.playerId.value_or(0));
    g.changeChatChannel(Chat_Channel_Mission);
    // The cards come with the list: the ring sits on the first when they show.
    if (root) root->setEnableKeypad(true);
}

void TSceneMission::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // When a newer root has already entered, the exit of the older one must not release the
    // handlers or clear the lists that the newer one is using.
    if (root != m_Root) return;
    m_scope.release();
    clearLists();
    focus().OnExitSTB();
    m_Root = nullptr;
}

// ---- filling ----

XoUIElement* TSceneMission::card(int index) const {
    // Null also for a card whose page is not built at the moment, so callers treat null as out of
    // view and not as an error.
    return m_Root ? findChildElement(m_Root, "item" + std::to_string(index)) : nullptr;
}

namespace {
// Where the next task's targets start in the flat lists, after task i's that start at `target`.
int nextTarget(const TSceneMission::TaskList& list, int i, int target) {
    // The sum is made in 64 bits and capped at the longer flat list: with 4 entries held, a start
    // of 3 and a count of 2^31-1 give 4. A negative count moves nothing.
    const int64_t held = (int64_t)std::max(list.targetText.size(), list.targetValue.size());
    const int64_t targets = std::max(0, at(list.targetCount, i));
    return (int)std::min(target + targets, held);
}
}  // namespace

// On entry target is where this task's entries start in the flat target lists; on return it is
// where the next task's start. buildPage takes the start from m_targetAt and drops the returned
// value, so pages can be built in any order.
XoUIElementPtr TSceneMission::makeCard(const TaskList& list, int i, int& target) {
    XoUIElementPtr item = createRootElement("SceneMissionItem");
    if (!item) return nullptr;
    // The slot runs from 1 to 5 across the page: card 7 has slot 3 and so sits at x = 0.1 + 0.2 *
    // 2 = 0.5.
    const int slot = i % kCardsPerPage + 1;
    item->setName("item" + std::to_string(i));
    item->setTag(i);
    item->setRelativePosition(0.1 + 0.2 * (slot - 1), 0.5);
    const int status = at(list.taskStatus, i);
    if (XoUIElement* pic = item->getChildElement("missionTypePic")) pic->setFile(taskPicture(at(list.taskIconType, i)));
    if (auto* button = XoUIElement::castTo<XoUIButton>(item->getChildElement("taskClickBtn"))) {
        button->setTag(i);
        button->setEnabled(status == 2);
    }
    if (XoUIElement* done = item->getChildElement("completed")) {
        done->setFile(statusPicture(status));
        // A claimable card pulses without end between scale 1 and 1.2; markClaimed has to stop
        // this before it sets the final picture.
        if (status == 2)
            done->runUIAction(XoUIActionRepeatForever::create(
                XoUIActionSequence::create({XoUIActionScaleTo::create(0.3, 1.2), XoUIActionScaleTo::create(0.3, 1)})));
    }
    setLabel(item.get(), "SceneMissionRequirement", at(list.taskName, i));
    // One target row: the task's last target shows. The count is the server's
    // (up to 2^31-1): only that last target is read, and the running position
    // stops one past the flat lists.
    const int64_t held = (int64_t)std::max(list.targetText.size(), list.targetValue.size());
    const int64_t targets = std::max(0, at(list.targetCount, i));
    if (targets > 0) {
        // With a start of 2 and a count of 3 the last target is entry 4, shown if the longer list
        // holds at least 5 entries. An entry past the end becomes -1 before the narrowing to int,
        // so a huge count cannot wrap into a valid index.
        const int64_t last = target + targets - 1;
        const int lastAt = last < held ? (int)last : -1;
        setLabel(item.get(), "progressText", at(list.targetText, lastAt));
        setLabel(item.get(), "progressValue", at(list.targetValue, lastAt));
    }
    target = nextTarget(list, i, target);
    if (XoUIElement* table = item->getChildElement("tableList")) {
        // Rewards are looked up by task number from 1, hence i + 1 for card i.
        const std::vector<TRewardItem> items = m_rewards.itemsOf(i + 1);
        // The card's reward table shows three rows; further items have no row.
        constexpr int kRewardRows = 3;
        for (int j = 0; j < std::min((int)items.size(), kRewardRows); ++j) {
            XoUIElementPtr row = createRootElement("SceneMissionrewardItem");
            if (!row) continue;
            // Puts the centres of the three rows at heights 5/6, 1/2 and 1/6 of the table.
            row->setRelativePosition(0.5, 1 - (1.0 / 6 + j / 3.0));
            if (XoUIElement* icon = row->getChildElement("IconPic")) icon->setFile(items[(size_t)j].itemIcon);
            setLabel(row.get(), "rewardCount", TRewardLabels::taskRow(items[(size_t)j]));
            table->addChild(row);
        }
    }
    return item;
}

void TSceneMission::taskListOK(const TaskList& list) {
    TMsgManager::getInstance().endLoadding();
    XoUIElement* pages = findChildElement(m_Root, "taskPage");
    if (!pages) return;
    pages->stopAllActions();
    pages->removeAllChildren();
    const XoPoint home = pages->getRelativePosition();
    // The pages wait at x = 1, at their own height, and slide to home once page 0 is built.
    pages->setRelativePosition(1, home.y);

    // Has to come before m_rewards and m_pageCount are set, as it would wipe both.
    clearLists();
    // The smaller of the announced count and the ids received, and not below 0: a count of 12 with
    // 10 ids gives 10 cards. This makes the direct index into taskId below valid; the other lists
    // may be shorter and are read through at().
    const int n = std::max(0, std::min(list.taskCount, (int)list.taskId.size()));
    m_rewards = TRewardList::of(list);
    // Rounds up: 11 tasks give (11 + 4) / 5 = 3 pages, and an empty list gives 0.
    m_pageCount = (n + kCardsPerPage - 1) / kCardsPerPage;
    if (XoUIElement* dots = findChildElement(m_Root, "DotCheckGroup")) {
        dots->removeAllChildren();
        dots->setRelativeSize(0.02 * m_pageCount, 0.05);
        // A dot per page while they fit across the screen; a longer list turns by the keys alone.
        if (m_pageCount > 0 && m_pageCount <= kMaxDots) {
            // Half the width of one dot's cell. Four pages give 0.125, with dots at 0.125, 0.375,
            // 0.625 and 0.875; OnPageChanged must place the marker by the same spacing.
            const double h = 1.0 / (2 * m_pageCount);
            if (XoUIElementPtr marker = createRootElement("SceneRankingDotSelecter")) {
                marker->setName("DotSelecter");
                marker->setRelativePosition(h, 0.5);
                dots->addChild(marker, 1, 0);
            }
            for (int p = 1; p <= m_pageCount; ++p)
                if (XoUIElementPtr dot = createRootElement("SceneRankingDot")) {
                    dot->setRelativePosition(h + 2 * h * (p - 1), 0.5);
                    dots->addChild(dot, 0, p);
                }
        }
    }
    m_list = list;
    m_targetAt.clear();
    int target = 0;
    for (int i = 0; i < n; ++i) {
        // Stores the start before moving on: target counts of 2, 1 and 3 give starts 0, 2 and 3
        // when the flat lists hold all six entries.
        m_targetAt.push_back(target);
        target = nextTarget(list, i, target);
        m_tTaskId.push_back(list.taskId[(size_t)i]);
        m_tTaskName.push_back(at(list.taskName, i));
        m_tTaskStatus.push_back(at(list.taskStatus, i));
        m_isPrompt.push_back(at(list.isPrompt, i));
        m_content.push_back(at(list.content, i));
        m_isShare.push_back(at(list.isShare, i));
        m_shareContent.push_back(at(list.shareContent, i));
        m_tClaimed.push_back(false);
    }
    // Only the page in view and those beside it are built, however long the list is.
    showPage(0);
    pages->runUIAction(XoUIActionMoveTo::create(0.2, home));
    // The ring on the first card, so the player sees where OK acts.
    if (n > 0) focusCard(0);
}

void TSceneMission::buildPage(XoUIElement& pages, int page) {
    XoUIElementPtr container = createRootElement("taskPageContainer");
    if (!container) return;
    // The page number is the container's tag, by which showPage finds, hides and drops it. The
    // container is attached before its cards are made because markClaimed looks cards up from
    // m_Root.
    pages.addChild(container, 0, page);
    const int n = taskCount();
    for (int i = page * kCardsPerPage; i < std::min(n, (page + 1) * kCardsPerPage); ++i) {
        int target = at(m_targetAt, i);
        XoUIElementPtr item = makeCard(m_list, i, target);
        if (!item) continue;
        container->addChild(item, 0, i);
        // A page that was dropped and built again comes from m_list, which still holds the status
        // from before the claim, so the claimed look is put back here.
        if (claimed(i)) markClaimed(i);
    }
}

void TSceneMission::showPage(int page) {
    XoUIElement* pages = findChildElement(m_Root, "taskPage");
    if (!pages) return;
    std::vector<XoUIElementPtr> far;
    // The pages to drop are collected first, since removing them inside this loop would change the
    // child list being walked.
    for (const XoUIElementPtr& p : pages->getChildren())
        if (std::abs(p->getTag() - page) > 1) far.push_back(p);
    for (auto& p : far) p->removeFromParentAndCleanup(true);
    // Going from page 3 to page 4 of six drops page 2, keeps 3 and 4 and builds 5. Pages already
    // present are left alone, so calling this again for the same page builds nothing new.
    for (int p = std::max(0, page - 1); p <= std::min(m_pageCount - 1, page + 1); ++p)
        if (!pages->getChildByTag(p)) buildPage(*pages, p);
    for (const XoUIElementPtr& p : pages->getChildren()) p->setVisible(p->getTag() == page);
    m_currentPage = page;
    OnPageChanged(page);
}

void TSceneMission::OnPageChanged(int page) {
    // Without pages the division below would be by zero.
    if (m_pageCount <= 0) return;
    if (XoUIElement* marker = findChildElement(m_Root, "DotSelecter"))
        marker->setRelativePosition((2.0 * page + 1) / (2.0 * m_pageCount), 0.5);
}

// ---- claiming ----

bool TSceneMission::claimed(int index) const { return at(m_tClaimed, index); }

void TSceneMission::onTaskButtonClk(XoUIElement* button) {
    if (!button) return;
    const int i = button->getTag();
    if (at(m_tTaskStatus, i) != 2) return;
    claim(i);
}

void TSceneMission::claim(int index) {
    // The range check guards the direct indexing below, including the -1 that means no card is
    // selected.
    if (index < 0 || index >= taskCount() || claimed(index)) return;
    TAudioManager::getInstance().playEffectManSound(TAudioResource::se_ui_lottery_get_reward);
    m_selectItemTag = index;
    const TRewardClaim rewards = TRewardClaim::of(m_rewards.itemsOf(index + 1));
    // Copied now for use after the reply: CommitTaskBack reads isShare, the share button reads
    // shareContent, and closing the overlay reads isPrompt and content.
    m_selectItemInfo = SelectItemInfo{m_isShare[(size_t)index], m_content[(size_t)index], m_isPrompt[(size_t)index],
                                      m_shareContent[(size_t)index]};
    TProtocolProcessorSceneMission::getInstance().Send_TASK_CommitTask(
        TGlobal::getInstance().m_tPlayer.playerId.value_or(0), m_tTaskId[(size_t)index], rewards);
}

void TSceneMission::markClaimed(int index) {
    if (index < 0 || index >= taskCount()) return;
    // Recorded before the card is looked up, so that a card out of view is still shown as claimed
    // when its page is next built.
    m_tClaimed[(size_t)index] = true;
    XoUIElement* item = card(index);
    if (!item) return;
    if (auto* button = XoUIElement::castTo<XoUIButton>(item->getChildElement("taskClickBtn")))
        button->setEnabled(false);
    if (XoUIElement* done = item->getChildElement("completed")) {
        done->stopAllActions();
        // The pulse may be stopped at any size up to 1.2, so the scale is put back to 1.
        done->setScale(1);
        done->setFile(kClaimedPicture);
    }
}

void TSceneMission::CommitTaskBack(int taskId, const std::vector<TRewardItem>& granted) {
    TMsgManager::getInstance().endLoadding();
    if (!m_Root) return;
    // Cards are matched by the task id in the reply and not by the selection, which the player may
    // have moved since the claim was sent.
    for (int i = 0; i < taskCount(); ++i)
        if (m_tTaskId[(size_t)i] == taskId) markClaimed(i);
    XoUIElementPtr overlay = TRewardOverlay::build(granted, 1.3);
    if (!overlay) return;
    // The share button needs three things at once: the module switch, a remembered claim and that
    // task's own share flag.
    if (TModuleSwitchs::getInstance().weiboShareOpen && m_selectItemInfo && m_selectItemInfo->isShare)
        TRewardOverlay::addShareButton(overlay.get());
    m_Root->addChild(overlay);
    // The overlay takes the keys: OK and back close it, LEFT and RIGHT choose
    // between its confirm and share buttons once they show.
    m_overlayShare = false;
    TKeyOwners::open(overlay.get(), [this](int key) { return overlayKey(key); });
}

bool TSceneMission::overlayKey(int key) {
    XoUIElement* overlay = m_Root ? m_Root->getChildElement(TRewardOverlay::kName) : nullptr;
    XoUIElement* share = overlay ? overlay->getChildElement("shareBtn") : nullptr;
    if (key == KEY_LEFT || key == KEY_RIGHT) {
        // RIGHT picks the share button just when it exists and is visible; otherwise, and on LEFT,
        // the choice falls back to confirm.
        m_overlayShare = key == KEY_RIGHT && share && share->isVisible();
        ringOnOverlay();
    } else if (key == KEY_OK && m_overlayShare && share && share->isVisible()) {
        goodsAcquirdShareBtnClick(share);
    } else if (key == KEY_OK || key == KEY_EXIT) {
        goodsAcquirdBtn(nullptr);
        // The card claimed keeps the ring.
        if (m_selectItemTag >= 0 && card(m_selectItemTag)) focusCard(m_selectItemTag);
    }
    // Every key is reported as handled, even one that does nothing here.
    return true;
}

void TSceneMission::ringOnOverlay() { TRewardOverlay::ringOn(m_Root, m_overlayShare ? "shareBtn" : "sureDisplayBtn"); }

void TSceneMission::displaySureBtn(XoUIElement* button) {
    // Called with the confirm button itself, it shows that button; with null or another element,
    // showConfirm looks for it under the root.
    if (button && button->getName() == "sureDisplayBtn")
        button->setVisible(true);
    else
        TRewardOverlay::showConfirm(m_Root);
    ringOnOverlay();
}

void TSceneMission::displayShareBtn(XoUIElement* button) {
    if (button) button->setVisible(true);
}

void TSceneMission::goodsAcquirdShareBtnClick(XoUIElement*) {
    if (!m_selectItemInfo) return;
    TLayerShareWeibo::getInstance().shareWeiboInterfaceFunction(m_selectItemInfo->shareContent,
                                                                TLayerShareWeibo::takeScreenShot(0.5));
}

void TSceneMission::goodsAcquirdBtn(XoUIElement*) {
    if (!TRewardOverlay::close(m_Root)) return;
    if (!m_selectItemInfo || !m_selectItemInfo->isPrompt) return;
    // The question is asked only for a task with the prompt flag, on a device reported as iOS, and
    // after the overlay has closed.
    if (TDefaultServerData::getInstance().device != "iOS") return;
    TMsgManager::getInstance().showAlertWithYesAndNo(m_selectItemInfo->content, this, [](XoObject*, int code) {
        if (code != RET_CONFIRM) return;
        // The address is read when the player confirms; if none is set, nothing opens.
        const auto& address = TIpdData::getInstance().m_appraisal;
        if (address) XoPush::openURL(*address);
    });
}

// ---- returning and keys ----

void TSceneMission::OnReturnClick(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* b = button ? button : findChildElement(m_Root, "XoUICheckBox_SceneMission_returnButton");
    if (!b) {
        returnActionCallback(nullptr);
        return;
    }
    bool finishSet = false;
    for (const char* name : {"returnPic", "returnPic2"}) {
        XoUIElement* pic = b->getChildElement(name);
        if (!pic) continue;
        pic->setScale(1.2);
        auto shrink = XoUIActionScaleTo::create(0.2, 1);
        // Only the first picture found carries the finish callback, so that the scene goes back
        // once although both pictures shrink.
        if (!finishSet) shrink->setFinishFunction(this, &TSceneMission::returnActionCallback);
        finishSet = true;
        pic->runUIAction(shrink);
    }
    // With neither picture there is no action to wait for, so the scene goes back at once.
    if (!finishSet) returnActionCallback(nullptr);
}

void TSceneMission::returnActionCallback(XoUIElement*) { backScene(); }

// The last page may be short: with 12 tasks, page 2 covers cards 10 and 11. Cards that could not
// be made are left out, so a position in the result is not always the slot on the page.
std::vector<XoUIElement*> TSceneMission::pageCards() const {
    std::vector<XoUIElement*> cards;
    for (int i = m_currentPage * kCardsPerPage; i < std::min(taskCount(), (m_currentPage + 1) * kCardsPerPage); ++i)
        if (XoUIElement* c = card(i)) cards.push_back(c);
    return cards;
}

void TSceneMission::focusCard(int index) {
    m_walk.reset();
    m_selectItemTag = index;
    // The ring can be set before the page turns because showPage also keeps the neighbouring pages
    // built, so the next card on either side already exists. Card 7 then brings up page 1.
    focus().focusElement(this, "item" + std::to_string(index), kFocusScale);
    showPage(index / kCardsPerPage);
}

// LEFT and RIGHT walk the cards, turning the pages; from a card UP and DOWN
// reach the top bar and the return button, whose arrows come back to the
// nearest card. OK claims the card, or presses the button.
void TSceneMission::onKey(int key) {
    // Not null when the ring is on a top bar button or the return button; null means that it is on
    // a card.
    XoUIElement* now = m_walk.focused(m_Root);
    if (key == KEY_OK) {
        if (now)
            TFocusWalk::press(now);
        else if (m_selectItemTag >= 0)
            claim(m_selectItemTag);
        return;
    }
    if (key == KEY_EXIT) return OnReturnClick(findChildElement(m_Root, "XoUICheckBox_SceneMission_returnButton"));
    const int n = taskCount();
    // At the first or last card the key is used up without effect. With nothing selected, the -1
    // makes RIGHT go to card 0 if there is one.
    if (!now && (key == KEY_RIGHT || key == KEY_LEFT)) {
        if (key == KEY_RIGHT && m_selectItemTag < n - 1)
            focusCard(m_selectItemTag + 1);
        else if (key == KEY_LEFT && m_selectItemTag > 0)
            focusCard(m_selectItemTag - 1);
        return;
    }
    if (key != KEY_UP && key != KEY_DOWN && key != KEY_LEFT && key != KEY_RIGHT) return;
    const XoUIElement* pages = findChildElement(m_Root, "taskPage");
    const std::vector<XoUIElement*> cards = pageCards();
    // The callback receives a position in cards, and the card's tag turns it into the index in the
    // whole list: on a full page 1, position 2 is card 7.
    m_walk.stepAround(m_Root, {pages}, cards, now ? now : card(m_selectItemTag), key,
                      [&](size_t i) { focusCard(cards[i]->getTag()); });
}
