/*
 * Builds a chat window once, keeps it between openings and fills its lists with received lines.
 * The chat button makes this object the processor's screen, shows the window and then sets the
 * first tab and channel. From there an incoming line runs through lineArrived and addMessage to
 * createRow, which lays out one row for the channel's own list and another for the "all" list. The
 * footer works the other way: its handlers keep CurrentState, which picks the edit box and is read
 * again when a message is sent.
 */
#include "social/TSceneChat.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "social/TChatMsgManager.h"
#include "social/TProtocolProcessorSceneChatSystem.h"

namespace {
// Row measures share one space 900 units wide. kTimeRight is kRowWidth less kMargin, 900 - 20 =
// 880, so a change to either of those needs a new value here.
constexpr double kRowWidth = 900, kMargin = 20, kTimeRight = 880;
constexpr int kFontSize = 22;
constexpr XoColor kWhite{255, 255, 255}, kRed{200, 0, 0}, kBlue{0, 173, 252}, kGreen{0, 255, 60}, kOrange{254, 177, 0};
// Paired by position with kTabs: tab number 2 means entry 1 in both, "tableWorld" and "tabWorld".
// Keep the two in the same order.
constexpr const char* kLists[] = {"tableAll", "tableWorld", "tableSys", "tablePrivate"};
constexpr const char* kTabs[] = {"tabAll", "tabWorld", "tabSys", "tabPrivate"};

// Font, wrap width and text must all be set before the label is measured, because the measured
// size is then fixed as its absolute size and createRow computes the row height from it. A wrap of
// 0 leaves the text unwrapped.
std::shared_ptr<XoUILabelTTF> makeLabel(const std::string& text, XoColor colour, double wrap = 0) {
    auto l = std::make_shared<XoUILabelTTF>();
    l->setFontSize(kFontSize);
    l->setFontColor(colour);
    if (wrap > 0) l->setWrapWidth(wrap);
    l->setLeftAlignment();
    l->setText(text);
    XoSize s = l->getLabelContentSize();
    l->setAbsContentSize(s.width, s.height);
    l->setUseAbsSize(true);
    return l;
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneChat);

// A phrase is known by its position alone: InitFastWordsPnl tags the cells from 1 and
// onSelectFastWords turns the tag back into an index. The list is built on the first call and the
// same one is returned afterwards.
const std::vector<std::string>& TSceneChat::fastWords() {
    static const std::vector<std::string> kWords = {
        "三缺一，就等你了，快准备呀，秒开！",
        "速度速度，求开始！",
        "催什么催，我选道具呢！",
        "大家别着急，我补充点道具先",
        "有点事离开一下，马上回来，等我！",
        "房主快开啊，花儿谢了就算了，鸟儿也要走啦！",
        "巅峰对决，独孤求败！",
        "各位大神，手下留情，我怕坑！",
        "承让，承让！",
        "相信我，一定是A答案！",
        "这题我小时候答过，答案是B！",
        "选C上北大！",
        "除了D，其他都是错的！",
        "唉，没法看了，这..幼稚园白读了！",
        "不得不说，答得漂亮！",
        "一切无法用科学来解释的问题，都是人品问题!",
        "恭喜你Tolvaro，但下次一定是你恭喜我！",
        "哇，你答得太帅了！佩服佩服！",
    };
    return kWords;
}

TSceneChat::TSceneChat() : TScreen("TSceneChat") {
    XO_BIND(onBtnChatClick);
    XO_BIND(onBtnClose);
    XO_BIND(onSendMsg);
    XO_BIND(onTabAllClick);
    XO_BIND(onTabWorldClick);
    XO_BIND(onTabSystemClick);
    XO_BIND(onTabPrivateClick);
    XO_BIND(onBtnWorldClick);
    XO_BIND(onBtnCurrentClick);
    XO_BIND(onBtnPrivateClick);
    XO_BIND(onSelectChannelWorldClick);
    XO_BIND(onSelectChannelCurrentClick);
    XO_BIND(onSelectChannelPrivateClick);
    XO_BIND(onSelectChannelNothing);
    XO_BIND(onBtnLittleSonaClick);
    XO_BIND(onBtnColorSonaClick);
    XO_BIND(onComboLittleSonaClick);
    XO_BIND(onComboColorSonaClick);
    XO_BIND(onSelectSubChannelNothing);
    // InitFastWordsPnl names onSelectFastWords by string on the phrase labels, so renaming that
    // handler means changing the string there too.
    XO_BIND(onFastWords);
    XO_BIND(onSelectFastWords);
    XO_BIND(onSelectQuickWordsNothing);
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
}

// Searches the kept window and falls back to m_Root while none is built. The result may be null,
// which is why callers test it before use.
XoUIElement* TSceneChat::find(const std::string& name) const {
    return findChildElement(winSceneChat ? winSceneChat.get() : m_Root, name);
}
XoUIFreeListContainer* TSceneChat::list(const char* name) const {
    return XoUIElement::castTo<XoUIFreeListContainer>(find(name));
}

// ---- building, showing ----

void TSceneChat::createChatWindow() {
    // A failed build leaves winSceneChat null, so the next call tries again; after a success this
    // returns at once and the rows already in the lists survive.
    if (winSceneChat) return;
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (!root) {
        xologx("earlier chat window: layout %s cannot be built", kLayoutName);
        return;
    }
    winSceneChat = root;
    root->setAbsContentSize(934, 616);
    root->setUseAbsSize(true);
    clearAllMsg();
    // m_Root is a plain pointer; winSceneChat is what keeps the window alive.
    m_Root = root.get();
}

void TSceneChat::showChatWindow() {
    XoUIElement* frame = getRunningFrame();
    if (!frame) return;
    createChatWindow();
    if (!winSceneChat || winSceneChat->getParent() == frame) return;
    // Detached without cleanup, since the same window is added again right after. hideChatWindows
    // does the same, which is how the rows and the footer state last until the next opening.
    winSceneChat->removeFromParentAndCleanup(false);
    frame->addChild(winSceneChat, kZOrder);
}

void TSceneChat::hideChatWindows() {
    if (winSceneChat) winSceneChat->removeFromParentAndCleanup(false);
}

// Runs on each entry, unlike init, which acts once per run. The root passed in becomes the one
// that keyRoot returns.
void TSceneChat::onEnter(XoUIElement* root) {
    if (!winSceneChat) createChatWindow();
    m_Root = root;
    for (const char* n : kLists)
        if (auto* l = list(n)) l->update();
    if (root) root->enableSchedule(this, &TSceneChat::scheduleTime, 0);
    TChatMsgManager::getInstance().init();
}

void TSceneChat::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
}

void TSceneChat::scheduleTime(XoUIElement*, double) {}

void TSceneChat::init() {
    // On later openings the tab and channel the player last chose stay as they are. The first
    // opening starts with the "all" tab and the current channel.
    if (bInit) return;
    bInit = true;
    setActiveTab(1);
    setFootPnlState(CHANNEL_CURRENT);
}

void TSceneChat::onBtnChatClick(XoUIElement*) {
    // Held for the run: the window is kept and receives the lines while hidden too.
    m_scope.processor(TProtocolProcessorChat::getInstance());
    m_scope.repliesTo(TProtocolProcessorChat::getInstance().m_screen, this);
    // Showing comes before init, because init looks up tabs, lists and footer elements that exist
    // once the window is built.
    showChatWindow();
    init();
}

void TSceneChat::onBtnClose(XoUIElement*) { hideChatWindows(); }

// ---- tabs ----

void TSceneChat::setActiveTab(int index) {
    for (int i = 0; i < 4; ++i)
        if (auto* box = XoUIElement::castTo<XoUICheckBox>(find(kTabs[i]))) box->setCheckIndex(i + 1 == index);
    setListVisible(index);
}

void TSceneChat::setListVisible(int index) {
    for (int i = 0; i < 4; ++i)
        if (XoUIElement* l = find(kLists[i])) l->setVisible(i + 1 == index);
}

// The touched tab ends marked, as at the first opening.
void TSceneChat::onTabAllClick(XoUIElement*) { setActiveTab(1); }
void TSceneChat::onTabWorldClick(XoUIElement*) { setActiveTab(2); }
void TSceneChat::onTabSystemClick(XoUIElement*) { setActiveTab(3); }
void TSceneChat::onTabPrivateClick(XoUIElement*) { setActiveTab(4); }

// Empties the stored nodes; rows already shown in the lists are separate and stay.
void TSceneChat::clearAllMsg() {
    for (Words* w : {&AllWords, &WorldWords, &SysWords, &PrivateWords}) w->nodes.clear();
}

// Adds first and trims after: with 35 nodes held, the new one makes 36 and the oldest is dropped
// from the front.
void TSceneChat::pushWordsToTable(Words& words, const Node& node) {
    words.nodes.push_back(node);
    while ((int)words.nodes.size() > LIMIT) words.nodes.pop_front();
}

// ---- receiving ----

void TSceneChat::lineArrived(const TMessage::CHAT_ReceiveMessage& rec) {
    addMessage(rec.channel, rec.subChannel, rec.senderId, rec.senderName, rec.receiverId, rec.receiverName, rec.text,
               rec.time);
}

void TSceneChat::addMessage(int channel, int subChannel, int sendId, const std::string& sendName, int recvId,
                            const std::string& recvName, const std::string& words, const std::string& time) {
    // An empty text makes neither a row nor a banner.
    if (words.empty()) return;
    // Filled by position, so the values must follow the order of Node's fields. The empty second
    // value is the channel tag, set in the switch below.
    Node node{channel, "", subChannel, sendId, sendName, recvId, recvName, words, time};
    switch (channel) {
        case CHANNEL_WORLD: node.mainChannelName = "[世界]"; break;
        case CHANNEL_SYSTEM: node.mainChannelName = "[系统]"; break;
        case CHANNEL_WHISPER: node.mainChannelName = "[私聊]"; break;
        case CHANNEL_CURRENT: node.mainChannelName = "[当前]"; break;
        default: break;
    }
    // Until the window has been built, a line is dropped here, before its banner is shown. A
    // hidden window passes this test and goes on collecting rows.
    if (!winSceneChat || !list("tableAll")) return;
    auto& banners = TChatMsgManager::getInstance();
    XoUIElement* first = nullptr;
    switch (channel) {
        case CHANNEL_WORLD:
            // Any sub-channel other than the colour horn gets the plain banner, including values
            // outside the enum.
            if (subChannel == SUBCHANNEL_COLORSONA)
                banners.showColorSonaTip(words);
            else
                banners.showSonaTip(words);
            // Each call builds its own row, so the two lists never share an element. The copy for
            // "tableAll" is made when the first row succeeded, which keeps a line out of the "all"
            // list if its own tab refused it.
            if (auto* l = list("tableWorld"))
                if ((first = createWorldItem(l, &node))) createWorldItem(list("tableAll"), &node);
            break;
        case CHANNEL_SYSTEM:
            banners.showSonaTip(words);
            if (auto* l = list("tableSys"))
                if ((first = createSysItem(l, &node))) createSysItem(list("tableAll"), &node);
            break;
        // Whispers and current-channel lines share the private tab and the same banner;
        // createPrivateItem tells them apart by the title.
        case CHANNEL_WHISPER:
        case CHANNEL_CURRENT:
            banners.showScrollOutTip(words);
            if (auto* l = list("tablePrivate"))
                if ((first = createPrivateItem(l, &node))) createPrivateItem(list("tableAll"), &node);
            break;
        default: break;
    }
}

// Makes the labels first, adds up their heights, then places everything as fractions of the
// finished row. Old rows go before the new one is added: a list holding 35 is cut to 34 and ends
// at 35 again. Callers use the returned pointer as a sign that the row was made.
XoUIElement* TSceneChat::createRow(XoUIFreeListContainer* l, const Node& node,
                                   const std::vector<std::pair<std::string, XoColor>>& title) {
    if (!l) return nullptr;
    // The lists keep the newest LIMIT rows each.
    while (l->getElementCount() >= LIMIT) l->removeElementAtIndex(0);
    XoSize ls = l->getContentSize();
    // Both sizes are divisors for the row's relative size below, so a list without a size yet
    // counts as 1 to avoid dividing by zero.
    const double listW = ls.width > 0 ? ls.width : 1, listH = ls.height > 0 ? ls.height : 1;
    std::vector<std::shared_ptr<XoUILabelTTF>> pieces;
    for (auto& [text, colour] : title) pieces.push_back(makeLabel(text, colour));
    auto time = makeLabel(node.tm, kWhite);
    // The text wraps at 900 - 2 * 20 = 860, leaving the margin on both sides.
    auto text = makeLabel(node.words, kWhite, kRowWidth - 2 * kMargin);
    auto divider = std::make_shared<XoUIImage>();
    divider->setFile("old/ui/chat/chat_line.png");
    divider->setUseOriginSize(true);
    // The first piece stands for the whole title line, as all the pieces use the same font size.
    const double titleH = (pieces.empty() ? 0 : pieces[0]->getContentSize().height) + 10;
    const double textH = text->getContentSize().height + 10;
    const double dividerH = divider->getContentSize().height + 15;
    // With labels 26 and 52 high and a divider of 2, the bands are 36, 62 and 17, and the row is
    // 36 + 62 + 17 + 10 = 125.
    const double rowH = titleH + textH + dividerH + 10;
    auto row = std::make_shared<XoUIContainer>();
    row->setName("ChatMainRow");
    row->setRelativeSize(kRowWidth / listW, rowH / listH);
    // Takes x and y in row units and turns them into fractions of the row, so rowH must be final
    // by now. The vertical anchor is the middle; ax picks the horizontal one, 0 for the left edge,
    // 0.5 for the centre and 1 for the right edge.
    auto place = [&](const XoUIElementPtr& e, double x, double y, double ax) {
        e->setAnchorPoint(ax, 0.5);
        e->setRelativePosition(x / kRowWidth, y / rowH);
        row->addChild(e);
    };
    double x = kMargin;
    // The bands are stacked from y = 0 in the order divider, text, title, and each element sits at
    // the middle of its band. In the example above the divider is at 8.5, the text at 17 + 31 = 48
    // and the title at 17 + 62 + 18 = 97.
    const double titleY = dividerH + textH + titleH / 2;
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->setName("ChatMainTitle" + std::to_string(i));
        place(pieces[i], x, titleY, 0);
        // The pieces follow one another without a gap: after widths of 60 and 100 the starts are
        // 20, 80 and 180.
        x += pieces[i]->getContentSize().width;
    }
    time->setName("ChatMainTime");
    // Anchored by its right edge, so a longer time string grows to the left and keeps the margin.
    place(time, kTimeRight, titleY, 1);
    text->setName("ChatMainText");
    place(text, kMargin, dividerH + textH / 2, 0);
    divider->setName("ChatMainLine");
    place(divider, kRowWidth / 2, dividerH / 2, 0.5);
    l->pushBackElement(row);
    l->update();
    return row.get();
}

XoUIElement* TSceneChat::createSysItem(XoUIFreeListContainer* l, const Node* node) {
    if (!node) return nullptr;
    return createRow(l, *node, {{node->mainChannelName, kRed}});
}

XoUIElement* TSceneChat::createWorldItem(XoUIFreeListContainer* l, const Node* node) {
    if (!node) return nullptr;
    return createRow(l, *node, {{node->mainChannelName, kBlue}, {node->sendName, kGreen}, {"说", kWhite}});
}

XoUIElement* TSceneChat::createPrivateItem(XoUIFreeListContainer* l, const Node* node) {
    if (!node) return nullptr;
    const auto& player = TGlobal::getInstance().m_tPlayer;
    // Without a player id the row is refused, and addMessage then skips the "all" list as well.
    // This also holds for current-channel lines, although their title doesn't use the player's
    // name.
    if (!player.playerId) {
        xolog("earlier chat window: no player record, no private row");
        return nullptr;
    }
    if (node->mainChannel == CHANNEL_CURRENT)
        return createRow(l, *node, {{node->mainChannelName, kBlue}, {node->sendName, kGreen}, {"说", kWhite}});
    // The player is recognised by name, not by id, and shown as "你" in orange. A whisper from the
    // player to Lin gets the title "[私聊]你对Lin说"; the answer reads "[私聊]Lin对你说".
    auto who = [&](const std::string& name) {
        return name == player.playerName ? std::pair<std::string, XoColor>{"你", kOrange}
                                         : std::pair<std::string, XoColor>{name, kGreen};
    };
    return createRow(
        l, *node,
        {{node->mainChannelName, kBlue}, who(node->sendName), {"对", kWhite}, who(node->recvName), {"说", kWhite}});
}

// ---- the footer ----

XoUIEditBox* TSceneChat::getCurrentEditBox() const {
    // Null until setFootPnlState has recorded a channel, and for a channel other than the three
    // the footer knows. World and whisper share "edtCommon", so text typed for one is still there
    // after switching to the other.
    if (!CurrentState.mainChannel) return nullptr;
    const int c = *CurrentState.mainChannel;
    const char* name = c == CHANNEL_WORLD || c == CHANNEL_WHISPER ? "edtCommon"
                       : c == CHANNEL_CURRENT                     ? "edtCurrent"
                                                                  : nullptr;
    return name ? XoUIElement::castTo<XoUIEditBox>(find(name)) : nullptr;
}

std::string TSceneChat::getCurrentEditBoxText() const {
    XoUIEditBox* box = getCurrentEditBox();
    return box ? box->getText() : "";
}

// Brings the footer's buttons, edit box and CurrentState to one channel together, closing all the
// choosers first. An unknown channel leaves the buttons and boxes alone but is still recorded, and
// getCurrentEditBox then returns null.
void TSceneChat::setFootPnlState(int channel, std::optional<int> subChannel) {
    hideChannelList();
    hideSubChannelList();
    hideQuickWordsList();
    auto show = [&](const char* name, bool on) {
        if (XoUIElement* e = find(name)) e->setVisible(on);
    };
    if (channel == CHANNEL_WORLD || channel == CHANNEL_CURRENT || channel == CHANNEL_WHISPER) {
        show("btnWorld", channel == CHANNEL_WORLD);
        show("btnCurrent", channel == CHANNEL_CURRENT);
        show("btnPrivate", channel == CHANNEL_WHISPER);
        show("btnSelFriend", channel == CHANNEL_WHISPER);
        show("edtCommon", channel != CHANNEL_CURRENT);
        show("edtCurrent", channel == CHANNEL_CURRENT);
        if (channel == CHANNEL_WORLD) {
            // An empty optional equals neither horn, so the dereference below is reached with a
            // value of 0 or 1. Otherwise the horn buttons stay as they were.
            if (subChannel == SUBCHANNEL_COMMONSONA || subChannel == SUBCHANNEL_COLORSONA)
                setSubChannelButton(*subChannel);
        } else {
            show("btnLittleSona", false);
            show("btnColorSona", false);
        }
    }
    CurrentState.mainChannel = channel;
    CurrentState.subChannel = subChannel;
}

// Offers the two channels other than the given one, stacked next to the footer button. The order
// preset below serves the world channel; current and whisper replace it.
void TSceneChat::showChannelList(int channel) {
    XoUIElement* chooser = find("tableChannelList");
    XoUIElement* button = find("btnWorld");
    if (!chooser || !button) return;
    for (const char* n : {"imgWorld", "imgCurrent", "imgPrivate"})
        if (XoUIElement* e = find(n)) e->setVisible(false);
    const char* order[2] = {"imgPrivate", "imgCurrent"};
    if (channel == CHANNEL_CURRENT) order[0] = "imgPrivate", order[1] = "imgWorld";
    if (channel == CHANNEL_WHISPER) order[0] = "imgWorld", order[1] = "imgCurrent";
    // "btnWorld" gives the place and size for every channel, even while another channel's button
    // is the visible one.
    const XoPoint at = button->getPosition();
    const double buttonH = button->getContentSize().height;
    XoUIElement* nearer = find(order[0]);
    XoUIElement* farther = find(order[1]);
    if (nearer && farther) {
        nearer->setRelativeSize(button->getRelativeSize().width, button->getRelativeSize().height);
        farther->setRelativeSize(button->getRelativeSize().width, button->getRelativeSize().height);
        // Heights are read after the resize above, since the stacking depends on them. With the
        // button at y 40 and all heights 60, the centres are 40 + 30 + 30 = 100 and 40 + 30 + 60 +
        // 30 = 160.
        const double h1 = nearer->getContentSize().height, h2 = farther->getContentSize().height;
        nearer->setPosition({at.x, at.y + buttonH / 2 + h1 / 2});
        farther->setPosition({at.x, at.y + buttonH / 2 + h1 + h2 / 2});
        nearer->setVisible(true);
        farther->setVisible(true);
    }
    chooser->setVisible(true);
    setFootPnlContainerEnable(true);
}

void TSceneChat::hideChannelList() {
    if (XoUIElement* c = find("tableChannelList")) c->setVisible(false);
}

// The kind is the horn to offer, not the one in use: the little horn's button asks for the colour
// entry and the colour horn's button for the common one. The entry is placed by "btnLittleSona" in
// both cases.
void TSceneChat::showSubChannelList(int kind) {
    XoUIElement* chooser = find("subChannelPnl");
    XoUIElement* button = find("btnLittleSona");
    if (!chooser || !button) return;
    for (const char* n : {"imgCommonSona", "imgColorSona"})
        if (XoUIElement* e = find(n)) e->setVisible(false);
    if (XoUIElement* entry = find(kind == SUBCHANNEL_COMMONSONA ? "imgCommonSona" : "imgColorSona")) {
        entry->setRelativeSize(button->getRelativeSize().width, button->getRelativeSize().height);
        const XoPoint at = button->getPosition();
        entry->setPosition({at.x, at.y + button->getContentSize().height / 2 + entry->getContentSize().height / 2});
        entry->setVisible(true);
    }
    chooser->setVisible(true);
    setFootPnlContainerEnable(true);
}

void TSceneChat::hideSubChannelList() {
    if (XoUIElement* c = find("subChannelPnl")) c->setVisible(false);
}

void TSceneChat::setSubChannelButton(int kind) {
    if (XoUIElement* e = find("btnLittleSona")) e->setVisible(kind == SUBCHANNEL_COMMONSONA);
    if (XoUIElement* e = find("btnColorSona")) e->setVisible(kind == SUBCHANNEL_COLORSONA);
}

// Switched on by the two methods that open the channel and horn choosers. Their hide methods
// change visibility alone, so a handler that picks an entry or dismisses a chooser must switch
// this off itself.
void TSceneChat::setFootPnlContainerEnable(bool on) {
    if (XoUIElement* footer = find("FooterPnl")) footer->setTouchContainerEnable(on);
}

void TSceneChat::onBtnWorldClick(XoUIElement*) { showChannelList(CHANNEL_WORLD); }
void TSceneChat::onBtnCurrentClick(XoUIElement*) { showChannelList(CHANNEL_CURRENT); }
void TSceneChat::onBtnPrivateClick(XoUIElement*) { showChannelList(CHANNEL_WHISPER); }

void TSceneChat::onSelectChannelWorldClick(XoUIElement*) {
    // Choosing the world channel starts with the common horn again, even if the colour horn was
    // chosen earlier.
    setFootPnlState(CHANNEL_WORLD, SUBCHANNEL_COMMONSONA);
    setFootPnlContainerEnable(false);
}
void TSceneChat::onSelectChannelCurrentClick(XoUIElement*) {
    // The -1 is stored as a real value that matches neither horn; onSendMsg sends the same number
    // when no sub-channel was recorded.
    setFootPnlState(CHANNEL_CURRENT, -1);
    setFootPnlContainerEnable(false);
}
void TSceneChat::onSelectChannelPrivateClick(XoUIElement*) {
    setFootPnlState(CHANNEL_WHISPER, -1);
    setFootPnlContainerEnable(false);
}
void TSceneChat::onSelectChannelNothing(XoUIElement*) {
    hideChannelList();
    setFootPnlContainerEnable(false);
}

void TSceneChat::onBtnLittleSonaClick(XoUIElement*) { showSubChannelList(SUBCHANNEL_COLORSONA); }
void TSceneChat::onBtnColorSonaClick(XoUIElement*) { showSubChannelList(SUBCHANNEL_COMMONSONA); }

// The horn chosen travels with the world line as its sub-channel.
void TSceneChat::onComboLittleSonaClick(XoUIElement*) {
    setSubChannelButton(SUBCHANNEL_COMMONSONA);
    // The guard keeps a horn out of the sub-channel of a current or private message.
    if (CurrentState.mainChannel == CHANNEL_WORLD) CurrentState.subChannel = SUBCHANNEL_COMMONSONA;
    hideSubChannelList();
    setFootPnlContainerEnable(false);
}
void TSceneChat::onComboColorSonaClick(XoUIElement*) {
    setSubChannelButton(SUBCHANNEL_COLORSONA);
    if (CurrentState.mainChannel == CHANNEL_WORLD) CurrentState.subChannel = SUBCHANNEL_COLORSONA;
    hideSubChannelList();
    setFootPnlContainerEnable(false);
}
void TSceneChat::onSelectSubChannelNothing(XoUIElement*) {
    setFootPnlContainerEnable(false);
    hideSubChannelList();
}

// ---- quick phrases ----

void TSceneChat::InitFastWordsPnl() {
    auto* table = XoUIElement::castTo<XoUITableContainer>(find("tableQuickWorld"));
    // The flag is set once the table has been found, so a call made too early does not block a
    // later one, and a repeated call can't add the phrases twice.
    if (bFastWordsInit || !winSceneChat || !table) return;
    bFastWordsInit = true;
    table->setCellElementHeight(0.1);
    const auto& words = fastWords();
    for (size_t i = 0; i < words.size(); ++i) {
        auto cell = std::make_shared<XoUIContainer>();
        // Tags start at 1 so that 0 can mean "no cell" in onSelectFastWords.
        cell->setTag((int)i + 1);
        auto label = makeLabel(words[i], kWhite);
        label->setName("lblQuickWords_" + std::to_string(i + 1));
        label->setAnchorPoint(0, 0.5);
        label->setRelativePosition(0, 0.5);
        label->setTouchEnable(true);
        // The label takes the touch while its parent cell carries the tag, so the handler has to
        // go up one level to learn which phrase was chosen.
        label->setTouchEndedFunction("onSelectFastWords");
        cell->addChild(label);
        table->setCellElement(cell);
    }
}

void TSceneChat::showQuickWordsList() {
    if (XoUIElement* p = find("quickWordsPnl")) p->setVisible(true);
}
void TSceneChat::hideQuickWordsList() {
    if (XoUIElement* p = find("quickWordsPnl")) p->setVisible(false);
}

// The cells are built on the first use of the phrase button; later presses just show the panel.
void TSceneChat::onFastWords(XoUIElement*) {
    InitFastWordsPnl();
    showQuickWordsList();
}

void TSceneChat::onSelectFastWords(XoUIElement* label) {
    setFootPnlContainerEnable(false);
    hideQuickWordsList();
    XoUIElement* cell = label ? label->getParent() : nullptr;
    const int n = cell ? cell->getTag() : 0;
    // Tag 1 gives phrase 0 and tag 18 gives phrase 17. Anything outside that range closes the
    // panel and leaves the edit box as it was.
    if (n < 1 || n > (int)fastWords().size()) return;
    // The phrase replaces what was typed and is not sent until the player presses send.
    if (XoUIEditBox* box = getCurrentEditBox()) box->setText(fastWords()[(size_t)n - 1]);
}

void TSceneChat::onSelectQuickWordsNothing(XoUIElement*) {
    setFootPnlContainerEnable(false);
    hideQuickWordsList();
}

// ---- sending ----

void TSceneChat::onSendMsg(XoUIElement*) {
    // The -1 for a missing channel never reaches the server: without a recorded channel there is
    // no edit box, and the method ends with the tip below. A sub-channel of -1 is sent, for
    // current and private messages.
    const int channel = CurrentState.mainChannel.value_or(-1);
    const int sub = CurrentState.subChannel.value_or(-1);
    XoUIEditBox* box = getCurrentEditBox();
    if (!box || box->getText().empty()) {
        TMsgManager::getInstance().showATip("请输入聊天内容", true);
        return;
    }
    const auto& name = TGlobal::getInstance().m_tPlayer.playerName;
    TProtocolProcessorChat::getInstance().Send_CHAT_SendMessage(channel, sub, name, box->getText());
}
