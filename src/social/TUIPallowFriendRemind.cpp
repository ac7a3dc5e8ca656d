/*
 * Shows reminders about friends on the running frame and handles their timing, presses and
 * buttons. Each reminder has a number from 1, which indexes a set of parallel lists and is also
 * the tag of its element and its close button. Creation attaches the element, whose entry handler
 * assigns the number, then fills it in and starts a chain of actions: slide in, stay, fade,
 * remove. However a reminder goes, the exit handler takes its entry out of the lists and renumbers
 * the later ones. The charm button stores its reminder's number so that the reply can play the
 * "+1" there.
 */
#include "social/TUIPallowFriendRemind.h"

#include <cmath>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TUIMatch.h"
#include "match/TSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "modes/TSceneRoom.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TSceneChatSystem.h"

namespace {
constexpr const char* kBox = "QmContainerRemindMsgBox";
constexpr const char* kClose = "QmButtonCloseRemind";
constexpr const char* kAddOne = "QmLabelAtlasAddOne";

// Sets each descendant as well as the container, so a press in the middle of the fade brings the
// texts and buttons back to full opacity too.
void setSubtreeOpacity(XoUIElement* e, int opacity) {
    e->setOpacity(opacity);
    for (auto& c : e->getChildren()) setSubtreeOpacity(c.get(), opacity);
}
template <class T>
void eraseAt(std::vector<T>& v, int i) {
    if (i >= 0 && i < (int)v.size()) v.erase(v.begin() + i);
}
}  // namespace

XO_REGISTER_GLOBAL(TUIPallowFriendRemind);

TUIPallowFriendRemind::TUIPallowFriendRemind() : TScreen("TUIPallowFriendRemind") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onButtonClick);
    XO_BIND(onClosePallowFriendRemind);
    XO_BIND(onTouchBegin);
    XO_BIND(onTouchEnd);
    XO_BIND(onTouchMoveOut);
    XO_BIND(actionCleanFromParent);
    XO_BIND(cleanFromParent);
    XO_BIND(actionCharismaticAddOneFinishCallback);
}

// Gives 0 for null as well, since the stored entries are real elements; the touch handlers rely on
// this when a parent is missing.
int TUIPallowFriendRemind::indexOf(const XoUIElement* element) const {
    for (int k = 1; k <= m_index && k <= (int)m_Root.size(); ++k)
        if (m_Root[(size_t)k - 1].get() == element) return k;
    return 0;
}

XoUIElement* TUIPallowFriendRemind::reminder(int k) const {
    return k >= 1 && k <= (int)m_Root.size() ? m_Root[(size_t)k - 1].get() : nullptr;
}

XoUIElementPtr TUIPallowFriendRemind::createPallowFriendRemind(const std::string& content, int id,
                                                               const std::string& name, int headIcon, int level,
                                                               int sex, bool isVip) {
    if (!TGlobal::getInstance().m_bIsFriendRemind) return nullptr;
    if (TSceneLoading::getInstance().m_Root || TSceneRoom::getInstance().m_Root ||
        TSceneQuestion::getInstance().m_Root || TUIMatch::getInstance().m_Root)
        return nullptr;
    // Shown only on a running frame: without one nothing would ever remove it.
    XoUIFrame* frame = getRunningFrame();
    if (!frame) return nullptr;
    XoUIElementPtr element = createRootElement(kLayoutName);
    if (!element) return nullptr;
    frame->addChild(element);
    // The entry handler has to run during the attach, because it gives the reminder its number.
    // Without a number the element could not be filled or timed and would stay on the frame, so it
    // is removed again.
    const int k = indexOf(element.get());
    if (k == 0) {
        xologx("friend reminder: not entered on the frame");
        element->removeFromParentAndCleanup(true);
        return nullptr;
    }
    init(k, content, id, name, headIcon, level, sex, isVip);
    actionEnter(k);
    return element;
}

void TUIPallowFriendRemind::onEnter(XoUIElement* element) {
    // A second entry of the same element is ignored, otherwise it would take two numbers.
    if (!element || indexOf(element)) return;
    ++m_index;
    element->setTag(m_index);
    // The close handler finds its reminder by this tag alone, so the tag must follow the number
    // here and on each renumbering.
    if (XoUIElement* close = element->getChildElement(kClose)) close->setTag(m_index);
    // The lists grow together, so one index is valid in all of them. The second reminder gets
    // number 2 and uses element 1 of each list.
    m_Root.resize((size_t)m_index);
    m_Root[(size_t)m_index - 1] = element->shared_from_this();
    playerId.resize((size_t)m_index, 0);
    playerName.resize((size_t)m_index);
    playerHeadIcon.resize((size_t)m_index, 0);
    playerLevel.resize((size_t)m_index, 0);
    playerSex.resize((size_t)m_index, 0);
    playerIsVip.resize((size_t)m_index, false);
    m_touchFlag.resize((size_t)m_index, false);
}

void TUIPallowFriendRemind::onExit(XoUIElement* element) {
    const int k = indexOf(element);
    if (k) removeRoot(k);
}

void TUIPallowFriendRemind::init(int k, const std::string& content, int id, const std::string& name, int headIcon,
                                 int level, int sex, bool isVip) {
    XoUIElement* e = reminder(k);
    if (!e) return;
    const size_t i = (size_t)k - 1;
    // The touch flag stays false until the slide-in ends; until then presses and releases have no
    // effect.
    playerId[i] = id, playerName[i] = name, playerHeadIcon[i] = headIcon, playerLevel[i] = level;
    playerSex[i] = sex, playerIsVip[i] = isVip, m_touchFlag[i] = false;
    double width = 0;
    int fontSize = 1;
    if (auto* label = findChild<XoUILabelTTF>(e, "QmLabelPlayerName")) {
        label->setFontColor(isVip ? XoColor{209, 7, 23} : XoColor{39, 246, 1});
        label->setText(name);
        width = label->getLabelContentSize().width;
        // The size is a divisor below, so zero or a negative size becomes 1.
        fontSize = label->getFontSize() > 0 ? label->getFontSize() : 1;
    }
    // The text is indented by spaces counted from the width of the name. A name 95 wide at font
    // size 20 gives floor(4.75) + 1 = 5 spaces; without a name label there is one space.
    if (auto* text = findChild<XoUILabelTTF>(e, "QmLabelText"))
        text->setText(std::string((size_t)(1 + std::floor(width / fontSize)), ' ') + content);
}

void TUIPallowFriendRemind::actionEnter(int k) {
    XoUIElement* e = reminder(k);
    if (!e) return;
    e->setRelativePosition(0.5, 0.4);
    // The row with fewer reminders is taken, the first on a tie. With counts 1 and 0 the new one
    // goes to index 1, at height 0.7.
    const int row = m_count[0] <= m_count[1] ? 0 : 1;
    ++m_count[(size_t)row];
    // The row is kept on the inner box as 1 or 2, because the element's own tag holds its number.
    // removeRoot reads it to lower the right count.
    if (XoUIElement* box = e->getChildElement(kBox)) box->setTag(row + 1);
    e->stopAllActions();
    auto enter = XoUIActionSpawn::create({XoUIActionMoveTo::create(kEnterSeconds, {0.5, kRowHeights[row]}),
                                          XoUIActionContainerFadeFromTo::create(kEnterSeconds, 0, 255)});
    // The end of the slide starts the stay and fade, whose end removes the element. Untouched, a
    // reminder lasts 0.3 + 3 + 0.8 = 4.1 seconds.
    enter->setFinishFunction(this, &TUIPallowFriendRemind::actionCleanFromParent);
    e->runUIAction(enter);
}

void TUIPallowFriendRemind::actionCleanFromParent(XoUIElement* element) {
    const int k = indexOf(element);
    if (!k) return;
    // From here on a press may hold the reminder. The function also runs on release, so the full
    // three-second stay begins again each time.
    m_touchFlag[(size_t)k - 1] = true;
    element->stopAllActions();
    auto leave = XoUIActionSequence::create(
        {XoUIActionDelayTime::create(kStaySeconds), XoUIActionContainerFadeFromTo::create(kFadeSeconds, 255, 0)});
    leave->setFinishFunction(this, &TUIPallowFriendRemind::cleanFromParent);
    element->runUIAction(leave);
}

void TUIPallowFriendRemind::cleanFromParent(XoUIElement* element) {
    // The removal is enough here: the exit handler does the bookkeeping in the lists.
    if (element) element->removeFromParentAndCleanup(true);
}

void TUIPallowFriendRemind::removeRoot(int k) {
    if (k < 1 || k > m_index) return;
    const size_t i = (size_t)k - 1;
    // The row count is lowered first, since the box can only be reached while the entry is still
    // in the list.
    if (XoUIElement* e = reminder(k))
        if (XoUIElement* box = e->getChildElement(kBox)) {
            const int row = box->getTag();
            if ((row == 1 || row == 2) && m_count[(size_t)row - 1] > 0) --m_count[(size_t)row - 1];
        }
    // Each parallel list loses the same index; leaving one out would shift its data onto the wrong
    // friend.
    eraseAt(m_Root, (int)i), eraseAt(playerId, (int)i), eraseAt(playerName, (int)i);
    eraseAt(playerHeadIcon, (int)i), eraseAt(playerLevel, (int)i), eraseAt(playerSex, (int)i);
    eraseAt(playerIsVip, (int)i), eraseAt(m_touchFlag, (int)i);
    --m_index;
    // The later reminders move down by one: when 1 of 3 leaves, the former 2 and 3 become 1 and 2,
    // along with their close buttons.
    for (int j = k; j <= m_index; ++j) {
        XoUIElement* e = reminder(j);
        e->setTag(j);
        if (XoUIElement* close = e->getChildElement(kClose)) close->setTag(j);
    }
    // The stored charm number follows its reminder. If 1 leaves while 3 is stored, it becomes 2;
    // if 3 itself leaves, it becomes 0 and a late reply plays nothing.
    if (k < m_clickIndex)
        --m_clickIndex;
    else if (k == m_clickIndex)
        m_clickIndex = 0;
}

// ---- presses ----

void TUIPallowFriendRemind::onTouchBegin(XoUIElement* element) {
    // The touched element lies two levels below the reminder, so its grandparent is looked up.
    XoUIElement* parent = element ? element->getParent() : nullptr;
    const int k = indexOf(parent ? parent->getParent() : nullptr);
    if (!k || !m_touchFlag[(size_t)k - 1]) return;
    XoUIElement* e = reminder(k);
    // Stopping the stay or the fade also stops the removal that would follow, so the reminder
    // remains while it is held.
    e->stopAllActions();
    setSubtreeOpacity(e, 255);
}

void TUIPallowFriendRemind::onTouchEnd(XoUIElement* element) {
    XoUIElement* parent = element ? element->getParent() : nullptr;
    const int k = indexOf(parent ? parent->getParent() : nullptr);
    // A release while it slides in leaves the slide alone, as a press does.
    if (!k || !m_touchFlag[(size_t)k - 1]) return;
    actionCleanFromParent(reminder(k));
}

// Sliding off counts as a release. Otherwise the actions stopped by the press would not restart
// and the reminder would stay on the frame.
void TUIPallowFriendRemind::onTouchMoveOut(XoUIElement* element) { onTouchEnd(element); }

// ---- buttons ----

void TUIPallowFriendRemind::onButtonClick(XoUIElement* button) {
    // The button's reminder: the entry among its ancestors.
    int k = 0;
    // Walking up the parents makes the lookup independent of how deep the button sits in the
    // layout.
    for (XoUIElement* e = button; e && !k; e = e->getParent()) k = indexOf(e);
    if (!k) return;
    TAudioManager::getInstance().playEffectClickOk();
    const size_t i = (size_t)k - 1;
    // The button's own tag selects the action: 0 gives charm, 1 opens the private chat, 2 sends a
    // challenge.
    switch (button->getTag()) {
        case 0: {
            auto& processor = TProtocolProcessorUIPallowFriendRemind::getInstance();
            // The processor and the reply target are registered before sending, so that the reply
            // finds its receiver.
            m_request.processor(processor);
            m_request.repliesTo(processor.m_screen, this);
            TMsgManager::getInstance().showLoaddingWithTableCallBack(
                this, [this](XoObject*, int result) { timeOutCallback(result); });
            // charmGiven gets no player id, so the number of the pressed reminder is remembered
            // here.
            m_clickIndex = k;
            processor.Send_FRIEND_SendCharm(playerId[i]);
            break;
        }
        case 1:
            TSceneChatSystem::getInstance().showChatWindowForPrivate(playerId[i], playerName[i], playerHeadIcon[i],
                                                                     playerSex[i], playerIsVip[i]);
            break;
        case 2:
            // A match box already open is left as it is, and the press does nothing further.
            if (TUIMatch::getInstance().m_Root) break;
            TUIMatch::getInstance().createMatchMessageBox(TUIMatch::TYPE_REQUESTER, playerId[i], playerName[i],
                                                          playerHeadIcon[i], 0, 0, 0, "", false, 0, "");
            break;
        default: break;
    }
}

void TUIPallowFriendRemind::timeOutCallback(int result) {
    // Other results leave the registration in place.
    if (result == RET_TIMEOUT) m_request.release();
}

void TUIPallowFriendRemind::onClosePallowFriendRemind(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* e = button ? reminder(button->getTag()) : nullptr;
    if (!e) return;
    e->stopAllActions();
    e->removeFromParentAndCleanup(true);
}

// ---- the "+1" ----

void TUIPallowFriendRemind::charmGiven() {
    const int k = m_clickIndex;
    // The number is 0 once the reminder has left; then neither the "+1" nor the profile card is
    // touched.
    if (k < 1 || k > m_index) return;
    const int friendId = playerId[(size_t)k - 1];
    actionCharismaticAddOne();
    auto& card = TScenePersonalInfo::getInstance();
    // The open profile card is updated only if it shows the same friend.
    if (card.m_Root && card.m_PlayerId == friendId) card.updateCharismaticAddOne();
}

void TUIPallowFriendRemind::actionCharismaticAddOne() {
    XoUIElement* e = reminder(m_clickIndex);
    if (!e || m_clickIndex > m_index) return;
    XoUIElement* label = findChildElement(e, kAddOne);
    if (!label) return;
    // Position, visibility and running actions are reset, so a second charm restarts the animation
    // from the bottom.
    label->setRelativePosition(0.5, 0.25);
    label->setVisible(true);
    label->stopAllActions();
    // The zero-length fade restores full opacity, which the previous run left at 0.
    auto rise = XoUIActionSequence::create(
        {XoUIActionFadeTo::create(0, 255),
         XoUIActionSpawn::create({XoUIActionMoveTo::create(0.8, {0.5, 0.8}), XoUIActionFadeTo::create(0.8, 0)})});
    rise->setFinishFunction(this, &TUIPallowFriendRemind::actionCharismaticAddOneFinishCallback);
    label->runUIAction(rise);
}

void TUIPallowFriendRemind::actionCharismaticAddOneFinishCallback(XoUIElement* label) {
    if (label) label->setVisible(false);
}
