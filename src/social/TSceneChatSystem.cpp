/*
 * Runs the chat window from opening to closing: showChatWindow builds it through createChatWindow
 * when there is none, hangs it on a frame, and init then picks the page. A received record passes
 * from lineArrived to addMessage, which chooses banner, list and unread dot by channel, and
 * pushRow lays out the row. In the other direction onSendContent turns the typed text into a
 * request to the protocol processor. Both directions read m_iChatTypeIndex, which changeChatType
 * sets. Remote keys enter at onWindowKey, and most steps look their elements up by layout name
 * under m_Root, so createChatWindow has to succeed first.
 */
#include "social/TSceneChatSystem.h"

#include <cstdio>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/screen/TKeyOwners.h"
#include "net/TNetManager.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUI9Image.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIEasing.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIFrameElement.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TChatMsgManager.h"
#include "social/TProtocolProcessorSceneChatSystem.h"

namespace {
using D = TSceneChatSystem::Distances;
constexpr const char* kWorldList = "SceneChatSystem_WorldFrame";
constexpr const char* kSystemList = "SceneChatSystem_SystemFrame";
constexpr const char* kCurrentList = "SceneChatSystem_CurFrame";
constexpr const char* kPrivateList = "SceneChatSystem_PrivateContent";
constexpr const char* kChooseContainer = "SceneChatSystem_ChooseTypeContainer";
constexpr const char* kQuickMenu = "SceneChatSystem_QuickNoteContainer";
constexpr int kBannerTimeOut = 5;

TProtocolProcessorSceneChatSystem& processor() { return TProtocolProcessorSceneChatSystem::getInstance(); }
void click() { TAudioManager::getInstance().playEffectClickOk(); }
}  // namespace

XO_REGISTER_GLOBAL(TSceneChatSystem);

// Handlers are bound by name, and pushRow refers to showPersonalInformation by a string, so
// renaming a bound handler means changing such strings as well.
TSceneChatSystem::TSceneChatSystem() : TScreen("TSceneChatSystem") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onChatBack);
    XO_BIND(chatBack);
    XO_BIND(onSendContent);
    XO_BIND(onChatMenu);
    XO_BIND(onChooseType);
    XO_BIND(onChooseTypeMenu);
    XO_BIND(onChooseTypeBg);
    XO_BIND(HideChooseTypeMenu);
    XO_BIND(onQuickNote);
    XO_BIND(onQuickNoteSel);
    XO_BIND(onQuickNoteBg);
    XO_BIND(showPersonalInformation);
    XO_BIND(selectPrivatePeople);
    XO_BIND(onAddPrivatePeople);
    XO_BIND(onDelPrivatePeople);
}

// ---- lookups ----

XoUIElement* TSceneChatSystem::find(const std::string& name) const { return findChild(m_Root.get(), name); }

// Returns none, one or two elements. A missing copy is left out, so callers can loop over the
// result without a null check.
std::vector<XoUIElement*> TSceneChatSystem::pair(const std::string& name) const {
    std::vector<XoUIElement*> v;
    for (const std::string& n : {name, name + "1"})
        if (XoUIElement* e = find(n)) v.push_back(e);
    return v;
}

// Text goes to label elements alone, while visibility applies to whatever element carries the
// name. Without a visible argument the present visibility stays as it is.
void TSceneChatSystem::setLabels(const std::string& name, const std::string& text, std::optional<bool> visible) {
    for (XoUIElement* e : pair(name)) {
        if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) l->setText(text);
        if (visible) e->setVisible(*visible);
    }
}

// Both world types share one list. Any value not named here, -1 included, ends at the private
// list.
XoUIFreeListContainer* TSceneChatSystem::listOf(int type) const {
    const char* name = type == World || type == WorldWithColor ? kWorldList
                       : type == System                        ? kSystemList
                       : type == Current                       ? kCurrentList
                                                               : kPrivateList;
    return findChild<XoUIFreeListContainer>(m_Root.get(), name);
}

// ---- building and showing ----

void TSceneChatSystem::createChatWindow() {
    // A second call does nothing while a root exists, so a fresh window needs release first.
    if (m_Root) return;
    XoUIElementPtr root = createRootElement(kWindowName);
    // On failure m_Root stays empty and nothing has been registered yet, so a later showChatWindow
    // tries again.
    if (!root) {
        xologx("chat window: layout %s cannot be built", kWindowName);
        return;
    }
    m_Root = root;
    // Held for the run of the role: the window fills its lists on no screen too.
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_screen, this);
    initPrivateData();
    m_tCheckChatTip = {};
    // Emptied so that the next refershHorn finds a difference from the player's counts and writes
    // them into the labels of the new window.
    hornNum.reset();
    colorHornNum.reset();
    for (int i = 1; i <= 3; ++i) stopWhitePointChatTip(i);
    m_scope.onDisconnect(this, TNetManager::method<&TSceneChatSystem::onDisconnectedEventCallback>());
    m_scope.onConnect(this, TNetManager::method<&TSceneChatSystem::onConnectedEventCallback>());
}

// The window leaves its frame before the pointer is dropped, and the empty root lets
// createChatWindow build again. m_iChatTypeIndex and the quick phrases are not reset here.
void TSceneChatSystem::release() {
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
    m_Root.reset();
    m_scope.release();
}

void TSceneChatSystem::showChatWindow(std::optional<int> type, XoUIElement* frame) {
    XoUIElement* target = frame ? frame : getRunningFrame();
    // Checked before anything is built, so a call without a frame or a player id leaves no
    // half-opened window behind.
    if (!target || !TGlobal::getInstance().m_tPlayer.playerId) return;
    createChatWindow();
    if (!m_Root) return;
    // Hidden before it changes parents. The return for type -1 below relies on this, as it leaves
    // without touching visibility again.
    m_Root->setVisible(false);
    if (m_Root->getParent() != target) {
        // A window of an earlier role left on this frame makes room.
        while (XoUIElement* stale = target->getChildElement(kWindowName)) {
            if (stale == m_Root.get()) break;
            stale->removeFromParentAndCleanup(true);
        }
        // Detached without cleanup because the same window goes on living under the new frame;
        // m_Root keeps it owned between the two calls.
        m_Root->removeFromParentAndCleanup(false);
        target->addChild(m_Root, kZOrder);
    }
    if (type && *type == -1) return;
    // m_iChatTypeIndex is -1 until a page has been chosen, so the first opening without a type
    // lands on World.
    init(type ? *type : (m_iChatTypeIndex >= 0 ? m_iChatTypeIndex : World));
    m_Root->setVisible(true);
    // Shown, the window takes every key until it is hidden or removed; back closes it.
    const bool wasOpen = TKeyOwners::top() == m_Root.get();
    TKeyOwners::open(m_Root.get(), [this](int key) {
        onWindowKey(key);
        return true;
    });
    // The ring comes into the window, on its type's tab.
    if (!wasOpen) m_walk.takeRing();
    // Has to follow init, because the tab is derived from the type that init has just set.
    focusTypeTab();
    if (XoUIElement* panel = find("ChatSystemTab")) {
        // Stops a closing shrink that may still be running, so it does not work against the growth
        // from 0 to 1 that starts here.
        panel->stopAllActions();
        panel->setScale(0);
        auto grow = XoUIActionScaleTo::create(0.2, 1);
        grow->setRateType(XoUIEase::SineIn);
        panel->runUIAction(grow);
    }
}

// Either way m_Root keeps the window and its rows, so lines that arrive later still find their
// lists.
void TSceneChatSystem::hideChatWindows(bool remove) {
    if (!m_Root) return;
    if (remove)
        m_Root->removeFromParentAndCleanup(false);
    else
        m_Root->setVisible(false);
}

void TSceneChatSystem::init(int type) {
    changeChatType(type);
    // An index of -1 means no partner is selected yet; an existing selection and its conversation
    // are left alone.
    if (m_PrivateDetail.nowIndex == -1) initPrivateChat();
    // WorldWithColor is absent because it uses the list of World, which is laid out here already.
    for (int t : {Private, World, System, Current})
        if (auto* list = listOf(t)) list->update();
}

// Hiding waits for the end of the 0.2 shrink, which calls chatBack. Without a panel to animate,
// chatBack runs at once.
void TSceneChatSystem::onChatBack(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* panel = find("ChatSystemTab");
    if (!panel) return chatBack(nullptr);
    panel->stopAllActions();
    auto shrink = XoUIActionScaleTo::create(0.2, 0);
    shrink->setRateType(XoUIEase::SineIn);
    shrink->setFinishFunction(this, &TSceneChatSystem::chatBack);
    panel->runUIAction(shrink);
}

// Also called directly when the window must go without the animation. The panel gets scale 1 back
// because the shrink ends at 0. Stopping the dots clears their flags too, so a later line can
// start one blinking again.
void TSceneChatSystem::chatBack(XoUIElement*) {
    hideChatWindows(false);
    m_walk.giveRingBack();
    if (XoUIElement* panel = find("ChatSystemTab")) panel->setScale(1);
    for (int i = 1; i <= 3; ++i) stopWhitePointChatTip(i);
}

// ---- types ----

void TSceneChatSystem::changeChatType(int type) {
    // Keeps the index inside kTab: -1 or 7, for example, becomes World.
    if (type < WorldWithColor || type > System) type = World;
    if (XoUIElement* none = find("SceneChatSystem_NoMessageCon")) none->setVisible(false);
    // Maps a chat type to its tab and page: both world types to 0, Private to 2, Current to 3,
    // System to 1. onChatMenu holds the reverse table, and the two must change together.
    static constexpr int kTab[] = {0, 0, 2, 3, 1};
    // Nothing can be sent as System, so the chooser keeps its earlier choice. onSendContent reads
    // that choice when a line is sent from the system page.
    if (type != System)
        if (auto* chooser = findChild<XoUICheckBoxGroup>(m_Root.get(), "SceneChatSystem_ChooseType"))
            chooser->setCheckIndex(type);
    if (auto* tabs = findChild<XoUICheckBoxGroup>(m_Root.get(), "SceneChatSystem_ChatMenu"))
        tabs->setCheckIndex(kTab[type]);
    if (auto* pages = findChild<XoUIFrameElement>(m_Root.get(), "SceneChatSystem_ChatFrame"))
        pages->showFrame(kTab[type]);
    if (type != System) changeChatTypeButton(type);
    // Opening a page counts as reading it, so its dot goes out. The world page has no dot.
    if (type == Private) stopWhitePointChatTip(2);
    if (type == Current) stopWhitePointChatTip(3);
    if (type == System) stopWhitePointChatTip(1);
    XoUIFreeListContainer* list = listOf(type);
    // A missing list is treated like an empty one. The notice was hidden at the top, so it
    // reappears just for a page without rows.
    if (!list || list->getElementCount() == 0) {
        const char* key = type == Private   ? "chat_NoMessagePrivate"
                          : type == Current ? "chat_NoMessageCur"
                          : type == System  ? "chat_NoMessageSystem"
                                            : "chat_NoMessageWorld";
        setLabels("SceneChatSystem_NoMessageTip", TClientText::get(key));
        if (XoUIElement* none = find("SceneChatSystem_NoMessageCon")) none->setVisible(true);
    }
    // Set before refershHorn, which picks the count to display by this index.
    m_iChatTypeIndex = type;
    refershHorn();
}

void TSceneChatSystem::changeChatTypeButton(int type) {
    static constexpr const char* kNames[] = {"ui/chat/text_world.png", "ui/chat/text_world.png",
                                             "ui/chat/text_private.png", "ui/chat/text_cur.png"};
    // System is 4 and would run past the four names, so the button keeps the picture of the last
    // type that can be sent.
    if (type < 0 || type > 3) return;
    for (XoUIElement* e : pair("SceneChatSystem_ChatTypeName")) e->setFile(kNames[type]);
    // The horn picture belongs to the two world types; for Private and Current it is hidden.
    for (XoUIElement* e : pair("SceneChatSystem_ChatTypePng")) {
        e->setVisible(type <= World);
        if (type <= World) e->setFile(type == WorldWithColor ? "shopitems/colorsuona.png" : "shopitems/suona.png");
    }
}

void TSceneChatSystem::onChatMenu(XoUIElement* sender) {
    // Indexed by the tab's tag: tag 1 gives System, tag 2 Private.
    static constexpr int kTypeOfTab[] = {World, System, Private, Current};
    int tag = sender ? sender->getTag() : -1;
    click();
    if (tag < 0 || tag > 3) return;
    int type = kTypeOfTab[tag];
    // A press on the tab already on show just sets its check again. With WorldWithColor on show,
    // tab 0 yields World, which differs, so the press switches to the common horn.
    if (type == m_iChatTypeIndex) {
        if (auto* tabs = findChild<XoUICheckBoxGroup>(m_Root.get(), "SceneChatSystem_ChatMenu"))
            tabs->setCheckIndex(tag);
        return;
    }
    bigPngToNormal(find("SceneChatSystem_ChatMenuSel" + std::to_string(tag)), 1.2);
    changeChatType(type);
}

void TSceneChatSystem::bigPngToNormal(XoUIElement* picture, double factor, std::optional<double> baseScale) {
    if (!picture) return;
    double target = baseScale ? *baseScale : picture->getScale();
    picture->stopAllActions();
    picture->setScale(factor * target);
    picture->setOpacity(0);
    picture->runUIAction(
        XoUIActionSpawn::create({XoUIActionScaleTo::create(0.1, target), XoUIActionFadeTo::create(0.1, 255)}));
}

// ---- sending ----

void TSceneChatSystem::onSendContent(XoUIElement*) {
    click();
    for (XoUIElement* e : pair("SceneChatSystem_SendContentPng")) bigPngToNormal(e, 1.2);
    auto* input = findChild<XoUIEditBox>(m_Root.get(), "SceneChatSystem_InputBox");
    if (!input) return;
    const std::string text = input->getText();
    if (text.empty()) {
        TMsgManager::getInstance().showATip(TClientText::get("chat_ContentNULL"), true);
        return;
    }
    // Nothing can go out: the typed line stays for a later send.
    if (!TNetManager::getInstance().isConnected()) return;
    // The system page cannot send, so the window first moves to the type checked in the chooser,
    // or to World if there is none. The switch below then reads the new index.
    if (m_iChatTypeIndex == System) {
        auto* chooser = findChild<XoUICheckBoxGroup>(m_Root.get(), "SceneChatSystem_ChooseType");
        int chosen = chooser ? chooser->getCheckIndex() : World;
        changeChatType(chosen >= 0 ? chosen : World);
    }
    switch (m_iChatTypeIndex) {
        case Private: {
            const PrivatePartner* partner = m_PrivateDetail.at(m_PrivateDetail.nowIndex);
            // Returning here keeps the typed text, so the player can pick a partner and send it
            // again.
            if (!partner) {
                TMsgManager::getInstance().showATip(TClientText::get("chat_PrivatePeopleNotChoose"), true);
                return;
            }
            processor().Send_CHAT_SendMessage(CHANNEL_WHISPER, 0, partner->name.value_or(""), text);
            break;
        }
        case WorldWithColor:
            // The second argument is the sub-channel: 1 stands for the coloured horn and 0 for the
            // common one, the same split addMessage makes for its banners.
            processor().Send_CHAT_SendMessage(CHANNEL_WORLD, 1, "世界", text);
            // A count known to be zero leaves the text in the box, although the request has gone
            // out. An empty count does not equal 0, so the box is cleared while the count is
            // unknown.
            if (colorHornNum == 0) return;
            break;
        case Current: processor().Send_CHAT_SendMessage(CHANNEL_CURRENT, 0, "当前", text); break;
        default:
            processor().Send_CHAT_SendMessage(CHANNEL_WORLD, 0, "世界", text);
            if (hornNum == 0) return;
            break;
    }
    input->setText("");
}

// ---- received lines ----

std::string TSceneChatSystem::rowTime(const std::string& time) {
    auto t = TToolFunction::DateFormatFromStringToDateTableWithFormatString(time);
    // Both parts must be present. Hour 9 and minute 5 give "09:05".
    if (!t.hour || !t.min) return "--:--";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", *t.hour, *t.min);
    return buf;
}

std::string TSceneChatSystem::rowMarkup(const std::string& text) {
    return XoUIFreeTextBox::run(text, {0, 0, 0}, 24, "1");
}

void TSceneChatSystem::lineArrived(const TMessage::CHAT_ReceiveMessage& rec) {
    Line l;
    l.channel = rec.channel;
    l.subChannel = rec.subChannel;
    l.senderId = rec.senderId;
    l.senderName = rec.senderName;
    l.receiverId = rec.receiverId;
    l.receiverName = rec.receiverName;
    l.text = rec.text;
    l.time = rec.time;
    l.headId = rec.senderHeadId;
    l.sex = rec.senderSex;
    l.isVip = rec.senderIsVip;
    addMessage(l);
}

// Replaces the earlier phrases and moves count off -1, so onQuickNote stops asking the server; an
// empty reply does that as well, with count 0. The closing initQuickNote also makes the menu
// visible, which completes the press that sent the request.
void TSceneChatSystem::phrasesArrived(const TMessage::CHAT_GetShortcutListOk& rec) {
    const XoVectorString& list = rec.phrases;
    m_tQuickNote.tString.clear();
    for (int i = 0; i < list.size(); ++i) m_tQuickNote.tString.push_back(list.get(i));
    m_tQuickNote.count = (int)m_tQuickNote.tString.size();
    initQuickNote();
}

// Each handled channel fills its list and then falls through to the dot and the empty-page notice.
// A return inside the switch skips both.
void TSceneChatSystem::addMessage(const Line& line) {
    auto& banners = TChatMsgManager::getInstance();
    switch (line.channel) {
        case CHANNEL_WHISPER:
            if (!addPrivateLine(line)) return;
            break;
        case CHANNEL_SYSTEM:
            banners.sendMsg(TChatMsgManager::MSG_TYPE_COMMONSONA, line.text, kBannerTimeOut);
            pushRow(listOf(System), Limits::SystemSum, line, true);
            break;
        case CHANNEL_WORLD:
            // Takes over the player's current horn counts with each world line, before the banner
            // and the row are made.
            refershHorn();
            banners.sendMsg(
                line.subChannel == 0 ? TChatMsgManager::MSG_TYPE_COMMONSONA : TChatMsgManager::MSG_TYPE_COLORSONA,
                line.senderName + ":" + line.text, kBannerTimeOut);
            pushRow(listOf(World), Limits::WorldSum, line, false);
            break;
        case CHANNEL_CURRENT:
            banners.sendMsg(TChatMsgManager::MSG_TYPE_SCROLLOUT, line.senderName + ":" + line.text, kBannerTimeOut);
            pushRow(listOf(Current), Limits::CurrentSum, line, false);
            break;
        // Guild and team lines end here, with no row, banner or dot.
        default: return;
    }
    checkChatTip(line.channel);
    checkNoMessageTip(line.channel);
}

// Starts a dot for a line whose page is not the current type. With World on show, a system line
// gives index 1 and type System, so dot 1 blinks. World lines give index 0 and leave.
void TSceneChatSystem::checkChatTip(int channel) {
    int index = channel == CHANNEL_SYSTEM ? 1 : channel == CHANNEL_WHISPER ? 2 : channel == CHANNEL_CURRENT ? 3 : 0;
    int type = index == 1 ? System : index == 2 ? Private : Current;
    // The flag keeps a blinking dot from being restarted by each further line. Index 0 is tested
    // first, so the Current that type holds in that case has no effect.
    if (index == 0 || m_iChatTypeIndex == type || m_tCheckChatTip[(size_t)index]) return;
    m_tCheckChatTip[(size_t)index] = true;
    runWhitePointChatTip(index);
}

// One notice element serves all pages, so it may be hidden just when the new line belongs to the
// page on show. Whispers are not among the cases.
void TSceneChatSystem::checkNoMessageTip(int channel) {
    bool onShow = (channel == CHANNEL_SYSTEM && m_iChatTypeIndex == System) ||
                  (channel == CHANNEL_CURRENT && m_iChatTypeIndex == Current) ||
                  (channel == CHANNEL_WORLD && (m_iChatTypeIndex == World || m_iChatTypeIndex == WorldWithColor));
    if (onShow)
        if (XoUIElement* none = find("SceneChatSystem_NoMessageCon")) none->setVisible(false);
}

void TSceneChatSystem::runWhitePointChatTip(int index) {
    XoUIElement* dot = find("SceneChatSystem_ChatTip" + std::to_string(index));
    if (!dot) return;
    dot->stopAllActions();
    // Half a second up and half a second down, repeated until stopWhitePointChatTip ends it.
    dot->runUIAction(XoUIActionRepeatForever::create(
        XoUIActionSequence::create({XoUIActionFadeTo::create(0.5, 255), XoUIActionFadeTo::create(0.5, 0)})));
}

void TSceneChatSystem::stopWhitePointChatTip(int index) {
    // The flag array has four slots with slot 0 unused, so this check also guards the write below.
    if (index < 1 || index > 3) return;
    // Cleared even if the dot element is missing, which lets the next line for that page raise it
    // again.
    m_tCheckChatTip[(size_t)index] = false;
    XoUIElement* dot = find("SceneChatSystem_ChatTip" + std::to_string(index));
    if (!dot) return;
    dot->stopAllActions();
    dot->setOpacity(0);
}

// Appends one row and drops the oldest ones from index 0 first: at a limit of 50 with 50 rows, one
// goes and the count stays 50. Own lines stand on the right, other senders' and system lines on
// the left.
void TSceneChatSystem::pushRow(XoUIFreeListContainer* list, int limit, const Line& line, bool system) {
    if (!list) return;
    while (list->getElementCount() >= limit) list->removeElementAtIndex(0);
    const auto& player = TGlobal::getInstance().m_tPlayer;
    const bool own = !system && player.playerId == line.senderId;
    // The column from which head, name and bubble are measured: 260 for system rows, 780 for own
    // ones, 180 for those of other players.
    const double d = system ? D::SystemKuangStartDis : own ? D::RightKuangStartDis : D::LeftKuangStartDis;
    XoSize listSize = list->getContentSize();
    // Positions are divided by these sizes, so a list without a size yet counts as 1 instead of
    // causing a division by zero.
    double listW = listSize.width > 0 ? listSize.width : 1, listH = listSize.height > 0 ? listSize.height : 1;

    // The text is built first because its measured width and height fix the size of the bubble and
    // the row.
    auto text = std::make_shared<XoUIFreeTextBox>();
    text->setName("SceneChatSystem_RowText");
    text->setWrapWidth(D::ChatMaxWidth);
    text->setFreeText(rowMarkup(line.text));
    const double w = text->getTextWidth(), h = text->getTextHeight();
    // A text 30 high gives 12 + 14 + 30 + 14 = 70 for the row. The bubble takes 58 of it, and the
    // 12 left over separates neighbouring rows.
    const double rowH = D::ContainerDis + D::TopTextDis + h + D::BottomTextDis;

    auto row = std::make_shared<XoUIContainer>();
    row->setRelativeSize(1, rowH / listH);
    // Takes x and y in points and stores them as fractions of list width and row height. listH
    // plays no part, as y is relative to the row.
    auto place = [&](const XoUIElementPtr& e, double x, double y, double ax, double ay, int z) {
        e->setAnchorPoint(ax, ay);
        e->setRelativePosition(x / listW, y / rowH);
        row->addChild(e, z);
    };

    auto bubble = std::make_shared<XoUI9Image>();
    bubble->setFile(own ? "ui/chat/dialog_box_me.png" : "ui/chat/dialog_box_other.png");
    bubble->setCapInsets({20, 40, 56, 5});
    // A text 100 wide gives a bubble of 16 + 100 + 8 = 124.
    bubble->setPreferredSize(D::BeforeTextDis + w + D::AfterTextDis, rowH - D::ContainerDis);
    if (own)
        place(bubble, d - D::PrivateKuangDis, rowH / 2, 1, 0.5, 0);
    else
        place(bubble, d + D::PrivateKuangDis, rowH / 2, 0, 0.5, 0);

    // The text is anchored at its left edge on both sides, so an own row must subtract the width:
    // for w = 100 it starts at 780 - 8 - 16 - 100 = 656, against 180 + 8 + 16 = 204 for another
    // player.
    const double textX =
        own ? d - D::PrivateKuangDis - D::BeforeTextDis - w : d + D::PrivateKuangDis + D::BeforeTextDis;
    place(text, textX, rowH / 2, 0, 0.5, 1);

    auto time = std::make_shared<XoUILabelTTF>();
    time->setName("SceneChatSystem_RowTime");
    time->setFontSize(14);
    time->setFontColor({255, 255, 255});
    time->setText(rowTime(line.time));
    XoSize ts = time->getLabelContentSize();
    time->setAbsContentSize(ts.width, ts.height);
    time->setUseAbsSize(true);
    // Puts the time 6 points outside the bubble, on the side away from the head. With w = 100 an
    // own time ends at 642, where the bubble starts at 648; another player's starts at 318, after
    // a bubble ending at 312.
    if (own)
        place(time, textX - D::AfterTextDis - D::TimeDis, rowH / 2, 1, 0.5, 1);
    else
        place(time, textX + w + D::AfterTextDis + D::TimeDis, rowH / 2, 0, 0.5, 1);

    if (!system) {
        auto frame = std::make_shared<XoUIImage>();
        frame->setName("SceneChatSystem_RowHeadFrame");
        frame->setFile(line.sex == 1 ? "ui/rankings/head_girl_bg.png" : "ui/rankings/head_boy_bg.png");
        frame->setUseOriginSize(true);
        frame->setScale(0.75);
        // The tag carries the sender's id to showPersonalInformation, which has no other link to
        // the line. System rows get no frame and so no such touch.
        frame->setTag(line.senderId);
        frame->setTouchEnable(true);
        frame->setTouchBeganFunction("showPersonalInformation");
        place(frame, d, rowH - 6, own ? 0 : 1, 1, 2);
    }
    auto head = std::make_shared<XoUIImage>();
    // Own rows take the head icon from the player's data instead of the line. If no icon is found
    // the file name is empty.
    head->setFile(TToolFunction::getIcon(0, own ? player.playerHeadIcon : line.headId).value_or(""));
    head->setUseOriginSize(true);
    head->setScale(system ? 0.24 * 1.2 : 0.24);
    place(head, own ? d + 24 : d - 24, rowH * 0.98, 0.5, 1, 3);

    auto name = std::make_shared<XoUILabelTTF>();
    name->setName("SceneChatSystem_RowName");
    name->setFontSize(18);
    name->setFontColor(line.isVip ? XoColor{245, 0, 92} : XoColor{0, 255, 0});
    // A system row shows the client's own text as its name, whatever sender name came with the
    // line.
    name->setText(system ? TClientText::get("chat_SystemName") : line.senderName);
    XoSize ns = name->getLabelContentSize();
    name->setAbsContentSize(ns.width, ns.height);
    name->setUseAbsSize(true);
    if (own)
        place(name, d + 48 + D::NameDis, rowH - 57, 0, 0, 3);
    else
        place(name, d - 48 - D::NameDis, rowH - 57, 1, 0, 3);

    list->pushBackElement(row);
    list->update();
}

// The tag is the sender id that pushRow stored on the head frame. The chat closes through chatBack
// directly, without the shrink.
void TSceneChatSystem::showPersonalInformation(XoUIElement* sender, XoPoint) {
    if (!sender) return;
    click();
    TScenePersonalInfo::getInstance().createPersonalInfo(sender->getTag(), nullptr, true);
    chatBack(nullptr);
}

// ---- horn counts ----

void TSceneChatSystem::refershHorn() {
    if (!m_Root) return;
    const auto& player = TGlobal::getInstance().m_tPlayer;
    // The last written counts are kept so that labels are rewritten just when a number has
    // changed.
    if (hornNum != player.hornNum) {
        hornNum = player.hornNum;
        setLabels("SceneChatSystem_HornNum", std::to_string(*hornNum));
    }
    if (colorHornNum != player.colorHornNum) {
        colorHornNum = player.colorHornNum;
        setLabels("SceneChatSystem_ColorHornNum", std::to_string(*colorHornNum));
    }
    // The number beside the composer follows the horn in use. It is hidden on the other pages and
    // while the count is still unknown.
    if (m_iChatTypeIndex == WorldWithColor && colorHornNum)
        setLabels("SceneChatSystem_ChatNum", std::to_string(*colorHornNum), true);
    else if (m_iChatTypeIndex == World && hornNum)
        setLabels("SceneChatSystem_ChatNum", std::to_string(*hornNum), true);
    else
        for (XoUIElement* e : pair("SceneChatSystem_ChatNum")) e->setVisible(false);
}

// ---- connection ----

void TSceneChatSystem::onDisconnectedEventCallback() { bDisCon = true; }

void TSceneChatSystem::onConnectedEventCallback() {
    // The first connect needs nothing, since createChatWindow has registered the handlers. Just a
    // connect that follows a recorded disconnect registers them again.
    if (!bDisCon) return;
    bDisCon = false;
    xolog("chat handlers registered afresh after a reconnect");
    m_scope.processor(processor());
}

// ---- remote control ----

// The arrows walk over what the window shows (the tabs, the list, the type
// chooser, quick phrases, the composer and send; the private page's partner
// menu, add and delete), OK presses. While the type chooser or the quick
// phrases are open the walk stays inside them; back closes the top-most.
void TSceneChatSystem::onWindowKey(int key) {
    if (!m_Root) return;
    XoUIElement* chooser = find(kChooseContainer);
    XoUIElement* phrases = find(kQuickMenu);
    const bool chooserOpen = chooser && chooser->isVisible();
    const bool phrasesOpen = phrases && phrases->isVisible();
    if (key == KEY_EXIT) {
        if (chooserOpen) return HideChooseTypeMenu(nullptr);
        if (phrasesOpen) return HideQuickNoteMenu();
        return onChatBack(nullptr);
    }
    // An open menu limits the walk to its own elements, the chooser before the phrases, in the
    // same order in which the exit key closes them.
    XoUIElement* scope = chooserOpen ? chooser : phrasesOpen ? phrases : m_Root.get();
    // Noted before the key is handled, because OK may run a handler that closes the menu, and the
    // check below needs the state from before.
    const bool wasOpen = chooserOpen || phrasesOpen;
    m_walk.onKey(scope, key);
    // A pick closed the menu: the walk goes on from its opener.
    if (key == KEY_OK && wasOpen && !(chooser && chooser->isVisible()) && !(phrases && phrases->isVisible()) &&
        !m_walk.focused(m_Root.get()))
        if (XoUIElement* opener = find(chooserOpen ? "SceneChatSystem_ChatType" : "SceneChatSystem_QuickNote"))
            m_walk.focus(opener);
}

// Follows the same type-to-tab mapping as kTab. Both world types, and -1 before any choice, give
// tab 0.
void TSceneChatSystem::focusTypeTab() {
    const int tab = m_iChatTypeIndex == System    ? 1
                    : m_iChatTypeIndex == Private ? 2
                    : m_iChatTypeIndex == Current ? 3
                                                  : 0;
    if (XoUIElement* e = find("SceneChatSystem_ChatMenu" + std::to_string(tab))) m_walk.focus(e);
}

// ---- type chooser ----

void TSceneChatSystem::arrowAction(XoUIElement* arrow, double angle) {
    // A duration of 0 turns the arrow at once.
    if (arrow) arrow->runUIAction(XoUIActionRotateTo::create(0, angle));
}

void TSceneChatSystem::setChooseTypeOpen(bool open) {
    if (XoUIElement* c = find(kChooseContainer)) c->setVisible(open);
    for (XoUIElement* a : pair("SceneChatSystem_ChatTypeArrow")) arrowAction(a, open ? 180 : 360);
}

void TSceneChatSystem::onChooseType(XoUIElement*) {
    click();
    XoUIElement* c = find(kChooseContainer);
    // Toggles on the chooser's present visibility; a missing chooser counts as closed.
    setChooseTypeOpen(!(c && c->isVisible()));
}

void TSceneChatSystem::onChooseTypeMenu(XoUIElement* sender) {
    // Here the tag is the chat type itself, unlike the tab tags, which onChatMenu has to
    // translate.
    if (sender) changeChatType(sender->getTag());
}

void TSceneChatSystem::onChooseTypeBg(XoUIElement* sender) {
    click();
    HideChooseTypeMenu(sender);
}

void TSceneChatSystem::HideChooseTypeMenu(XoUIElement*) { setChooseTypeOpen(false); }

// ---- quick phrases ----

void TSceneChatSystem::onQuickNote(XoUIElement*) {
    click();
    for (XoUIElement* e : pair("SceneChatSystem_SoonTalk")) bigPngToNormal(e, 1.2, 0.7);
    XoUIElement* menu = find(kQuickMenu);
    if (menu && menu->isVisible()) return HideQuickNoteMenu();
    // Phrases are requested once they are first wanted. The menu stays shut for now, and the reply
    // opens it through phrasesArrived.
    if (m_tQuickNote.count == -1) {
        TMsgManager::getInstance().showLoadding();
        processor().Send_CHAT_GetShortcutList();
        return;
    }
    initQuickNote();
}

void TSceneChatSystem::initQuickNote() {
    auto* table = findChild<XoUITableContainer>(m_Root.get(), "SceneChatSystem_QuickNoteTab");
    if (!table) return;
    // Keeps at least six cells so a short list still fills the table: 3 phrases give max(5, 2) + 1
    // = 6 cells, three of them blank, and 10 phrases give 10.
    const int last = std::max(5, m_tQuickNote.count - 1);
    // Only the phrases in view are built, however many the server lists.
    table->setCellSource(last + 1, [this](int i, const XoUIElementPtr& reuse) {
        // A reused cell still carries its former tag, name and text, so all of them are set again
        // for index i, with blank text past the last phrase.
        XoUIElementPtr cell = reuse ? reuse : createRootElement("SceneChatSystem_QuickNoteCell");
        if (!cell) return cell;
        cell->setTag(i);
        cell->setName("SceneChatSystem_QuickNoteCell" + std::to_string(i));
        const bool has = i < m_tQuickNote.count && i < (int)m_tQuickNote.tString.size();
        for (const char* n : {"SceneChatSystem_QuickNoteTTF", "SceneChatSystem_QuickNoteTTF1"})
            if (auto* l = getChildLabelTTFByName(cell.get(), std::string(n)))
                l->setText(has ? m_tQuickNote.tString[(size_t)i] : "");
        cell->setVisible(true);
        return cell;
    });
    if (XoUIElement* menu = find(kQuickMenu)) menu->setVisible(true);
}

void TSceneChatSystem::onQuickNoteSel(XoUIElement* sender) {
    click();
    int tag = sender ? sender->getTag() : -1;
    // A blank filler cell has a tag past the phrases, so pressing it just closes the menu. A real
    // phrase replaces what was typed and is not sent until the player sends it.
    if (tag >= 0 && tag < m_tQuickNote.count && tag < (int)m_tQuickNote.tString.size())
        if (auto* input = findChild<XoUIEditBox>(m_Root.get(), "SceneChatSystem_InputBox"))
            input->setText(m_tQuickNote.tString[(size_t)tag]);
    HideQuickNoteMenu();
}

void TSceneChatSystem::onQuickNoteBg(XoUIElement*) {
    click();
    HideQuickNoteMenu();
}

void TSceneChatSystem::HideQuickNoteMenu() {
    if (XoUIElement* menu = find(kQuickMenu)) menu->setVisible(false);
}
