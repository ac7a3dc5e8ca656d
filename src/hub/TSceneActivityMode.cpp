/*
 * Runs the duel-mode screen from the menu request at entry to the pairing that leaves for the
 * loading screen. The menu reply becomes m_tMenuInformation, from which pages of cards are built
 * on demand; a card either starts pairing at once or, for an activity room, asks for the
 * leaderboard that fills the ready tab. m_iActivityIndex remembers that room for the later start
 * and score reset. Touch and remote control end in the same handlers, and the remote's focus table
 * and page index must follow the menu. Replies are wired up before the first request and released
 * at exit.
 */
#include "hub/TSceneActivityMode.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TPayContainer.h"
#include "hub/TProtocolProcessorSceneActivityMode.h"
#include "hub/TUIIslandPanel.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "match/TSceneLoading.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TCommonRegluation.h"
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TSceneActivityMode);

namespace {
constexpr const char* kTab = "SceneActivityMode_ActivityTab";
constexpr const char* kReadyTab = "SceneActivityMode_ReadyTab";
constexpr const char* kPageDown = "SceneActivityMode_PageDownPng";
constexpr const char* kPageUp = "SceneActivityMode_PageUpPng";
constexpr const char* kRow = "SceneActivityMode_RecordCell";
constexpr int kRulesGenre = 2;
// What opens over the screen (a player's card, the rules) lies above all of
// its own elements, the ready tab's 20 too.
constexpr int kOverlayZ = 30;
constexpr XoColor kYellow{255, 255, 0}, kWhite{255, 255, 255}, kLabelBlue{1, 203, 254}, kValueGold{255, 202, 76};
constexpr int kRunSize = 22;

TProtocolProcessorSceneActivityMode& processor() { return TProtocolProcessorSceneActivityMode::getInstance(); }
TProtocolProcessorSceneLoading& pairing() { return TProtocolProcessorSceneLoading::getInstance(); }
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
bool onBox() { return TConfig::getInstance().m_bDevice_STB; }

template <class T>
T* childOf(const XoUIElement* root, const std::string& name) {
    // A null root gives null, so the helpers below do nothing when the screen or the element is
    // absent.
    return root ? XoUIElement::castTo<T>(root->getChildElement(name)) : nullptr;
}
void setText(const XoUIElement* root, const std::string& name, const std::string& text) {
    // A name may belong to either label class, so both casts are tried and the one that fits takes
    // the text.
    if (auto* l = childOf<XoUILabelTTF>(root, name)) l->setText(text);
    if (auto* a = childOf<XoUILabelAtlasFont>(root, name)) a->setText(text);
}
void setFile(const XoUIElement* root, const std::string& name, const std::string& file) {
    if (auto* e = childOf<XoUIElement>(root, name)) e->setFile(file);
}
void setShown(const XoUIElement* root, const std::string& name, bool shown) {
    if (auto* e = childOf<XoUIElement>(root, name)) e->setVisible(shown);
}
template <class V>
const typename V::value_type& at(const V& list, int i) {
    // Stands in for an entry outside the list: an empty string or 0. It is static because a
    // reference to it is returned and has to outlive the call.
    static const typename V::value_type kNone{};
    return i >= 0 && i < (int)list.size() ? list[(size_t)i] : kNone;
}
}  // namespace

TSceneActivityMode::TSceneActivityMode() : TScreen("TSceneActivityMode") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    // The cast picks the two-argument overload; the name alone would be ambiguous, as
    // pageCallback(int) exists too.
    bind("pageCallback",
         static_cast<void (TSceneActivityMode::*)(XoUIElement*, int)>(&TSceneActivityMode::pageCallback));
    XO_BIND(OnLeftArrow);
    XO_BIND(OnRightArrow);
    XO_BIND(onActivity);
    XO_BIND(onStartgame);
    XO_BIND(onQuickStartgame);
    XO_BIND(QuickStartgame);
    XO_BIND(onShowPeopleDetail);
    XO_BIND(onCloseActivity);
    XO_BIND(onRule);
    XO_BIND(onBack);
}

XoUIPageContainer* TSceneActivityMode::pageContainer() const { return childOf<XoUIPageContainer>(m_Root, kTab); }

int TSceneActivityMode::pageCount() const {
    // With four cards to a page, 4 entries need one page and 9 need three: (9 - 1) / 4 + 1. Zero
    // is tested apart, since the same sum would give an empty menu one page.
    const int n = m_tMenuInformation ? m_tMenuInformation->m_count : 0;
    return n > 0 ? (n - 1) / kCardsPerPage + 1 : 0;
}

// ---- entry and exit ----

void TSceneActivityMode::onEnter(XoUIElement* root) {
    // Set before init, because every element lookup on this screen starts from m_Root.
    m_Root = root;
    m_bReadyTopBar = false;
    m_bToLoading = false;
    // Back leaves for the hub already while the menu is on its way.
    if (root) root->setEnableKeypad(true);
    init();
    // The pairing handlers join the screen's scope here, and the release in onExit takes them off
    // again.
    m_scope.more(pairing(), &TProtocolProcessorSceneLoading::regMatchProtocal);
    TGlobal::getInstance().changeChatChannel(Chat_Channel_1V1);
    saveCurScene(kLayoutName);
    TCommon_UI_Click::getInstance().createUIClick();
    TAudioManager::getInstance().playBGM(TAudioResource::bg_island);
}

void TSceneActivityMode::init() {
    TLayerTopInfoStyle2::getInstance().createLayer(this, true, true);
    TUIIslandPanel::getInstance().createIslandPanel(
        this, TUIIslandPanel::UI_ISLAND_PANEL + TUIIslandPanel::UI_TALK_BUTTON, true);
    // Handlers and the screen pointer are in place before the request below goes out, so the reply
    // finds someone to fill.
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_screen, this);
    // The menu of an earlier visit is dropped, so until the new one arrives a card, start or
    // quick-start press finds no record and does nothing.
    m_tMenuInformation.reset();
    TMsgManager::getInstance().showLoadding();
    processor().Send_ROOM_GetMenuList();
    m_currentPageIndex = 0;
}

void TSceneActivityMode::onExit(XoUIElement*) {
    // The pairing handlers go with the scope, so that a late pairing reply
    // never acts on another screen (the loading screen that a passed check
    // opens registers them again at its entry). The check callback goes too,
    // unless the check passed.
    m_scope.release();
    if (!m_bToLoading) pairing().clearMakePairCallBack(this);
    m_bToLoading = false;
    // Cleared so that whatever comes after the exit, such as a late score reset, sees that the
    // screen is gone.
    m_Root = nullptr;
    exitSTB();
}

// ---- the menu ----

void TSceneActivityMode::initTable() {
    XoUIPageContainer* container = pageContainer();
    XoUIElement* strip = container ? container->getInnerContainer() : nullptr;
    // Without the page strip or the menu there is nothing to build, and the old pages are left
    // untouched.
    if (!m_Root || !strip || !m_tMenuInformation) return;
    // Cards of the previous menu go first, as their tags and names index the old record.
    strip->removeAllChildren(true);
    const int pages = pageCount();
    // Only the page in view and those beside it are built, however long the menu is.
    container->setPageSource(pages, [this](int n) { return makePage(n); });
    if (pages > 0) container->showPage(0);
    // Resets the page index and the arrows before initSTB, whose focusCard(0) compares its page
    // with m_currentPageIndex and would scroll if that still held an old page.
    pageCallback(0);
    TUITeachPanel::getInstance().createTeachPanel(this, kTutorialStep);
    initSTB();
}

// Called back by the container whenever it needs page n, so it reads the menu record as it stands
// at that moment. A null result means that there is no menu or the page element could not be made.
XoUIElementPtr TSceneActivityMode::makePage(int n) const {
    if (!m_tMenuInformation) return nullptr;
    auto page = XoUISystem::getInstance().createUIElementFromXmlText(
        "<Element Type=\"XoUIContainer\" Name=\"" + std::string(kTab) + std::to_string(n) +
        "\" RelativeSize=\"1,1\" AnchorPoint=\"0.5,0.5\" RelativePosition=\"0.5,0.5\"/>");
    if (!page) return nullptr;
    page->setTag(n);
    const int count = m_tMenuInformation->m_count;
    // Other builds than the box put entries 0 to 4 on the first page: a page's
    // entries are among those of its slots and the ones beside them.
    for (int i = std::max(0, n * kCardsPerPage - 1); i < std::min(count, (n + 1) * kCardsPerPage + 1); ++i) {
        int on = i / kCardsPerPage, slot = i % kCardsPerPage, tag = i;
        if (!onBox()) {
            if (i == 0) on = 0, slot = 0, tag = 4;
            // Off the box, entry 4 therefore sits on page 0 in slot 3 with tag 3; entryOfTag turns
            // that 3 back into 4.
            if (i >= 1 && i <= 4) on = 0, slot = i - 1, tag = i - 1;
        }
        if (on != n) continue;
        XoUIElementPtr card = createRootElement(kCardName);
        // The same layout would fail for the remaining cards as well, so the page is returned with
        // what it has.
        if (!card) break;
        card->setVisible(true);
        // The name carries the entry's index in the menu, which is what the focus table in initSTB
        // lists; the tag is what a press reads.
        card->setName(kCardName + std::to_string(i));
        card->setTag(tag);
        card->setRelativePosition(m_tMenuPosition[slot]);
        fillCard(card.get(), i);
        page->addChild(card);
    }
    return page;
}

void TSceneActivityMode::fillCard(XoUIElement* card, int i) const {
    const MenuInformation& m = *m_tMenuInformation;
    // The card's layout holds each element twice, the second with a 1 after its name, and both
    // copies must show the same content.
    for (const char* suffix : {"", "1"}) {
        const std::string s = suffix;
        setFile(card, "SceneActivityMode_ActivityButtonPng" + s, at(m.menuIcon, i));
        setFile(card, "SceneActivityMode_ActivityButtonIcon" + s, at(m.typeIcon, i));
        setText(card, "SceneActivityMode_ActivityButtonReward" + s, at(m.menuReward, i));
        const bool activity = at(m.menuType, i) == MENU_TYPE_ACTIVITY;
        setShown(card, "SceneActivityMode_ActivityButtonDesc" + s, activity);
        // An activity room shows its description and skips the two cost lines below, which are for
        // rooms that start directly.
        if (activity) {
            setText(card, "SceneActivityMode_ActivityButtonDesc" + s, at(m.menuDesc, i));
            continue;
        }
        // The currency is chosen per entry and used for both lines: useType 0 with startCount 10
        // shows the start label, the ticket picture and 10, while any other useType shows gold.
        const std::string currency = at(m.useType, i) == 0 ? "ui/common/tickets.png" : "ui/common/gold.png";
        auto cost = [&](const char* name, const char* label, int amount) {
            auto* box = childOf<XoUIFreeTextBox>(card, name + s);
            // A card copy without this text box is passed over, so the other lines are still
            // written.
            if (!box) return;
            box->setVisible(true);
            box->setFreeText(XoUIFreeTextBox::run(label, kYellow, kRunSize) + XoUIFreeTextBox::picture(currency, 0.5) +
                             XoUIFreeTextBox::run(std::to_string(amount), kWhite, kRunSize));
        };
        cost("SceneActivityMode_ActivityButtonText", TClientText::activityMode_startCost, at(m.startCount, i));
        cost("SceneActivityMode_ActivityButtonTextB", TClientText::activityMode_enterCost, at(m.enterCount, i));
    }
}

// ---- pages ----

void TSceneActivityMode::blink(XoUIElement* marker, bool on) const {
    if (!marker) return;
    // Stops the fade started by an earlier page change; otherwise each call would add one more
    // endless fade to the marker.
    marker->stopAllActions();
    if (!onBox()) marker->setVisible(on);
    if (!on) return;
    // The old fade may have stopped halfway, so the new one starts from full opacity: down to 0
    // and back to 255, each taking kBlinkSeconds.
    marker->setOpacity(255);
    marker->runUIAction(XoUIActionRepeatForever::create(XoUIActionSequence::create(
        {XoUIActionFadeTo::create(kBlinkSeconds, 0), XoUIActionFadeTo::create(kBlinkSeconds, 255)})));
}

// The form with an element only forwards its page number, so a page event and a direct call update
// the same state.
void TSceneActivityMode::pageCallback(XoUIElement*, int page) { pageCallback(page); }

void TSceneActivityMode::pageCallback(int page) {
    XoUIElement* down = childOf<XoUIElement>(m_Root, kPageDown);
    XoUIElement* up = childOf<XoUIElement>(m_Root, kPageUp);
    const int pages = pageCount();
    // One page or none leaves nowhere to turn, so both markers are stopped and hidden.
    if (pages <= 1) {
        for (XoUIElement* marker : {down, up})
            if (marker) marker->stopAllActions(), marker->setVisible(false);
    } else {
        // The down marker stands for earlier pages and the up marker for later ones. Of three
        // pages, page 0 blinks only up, page 1 both and page 2 only down.
        blink(down, page != 0);
        blink(up, page != pages - 1);
    }
    m_currentPageIndex = page;
}

void TSceneActivityMode::ArrowChanged(int delta) {
    const int to = m_currentPageIndex + delta;
    // A step past either end is ignored rather than wrapped; with an empty menu pageCount is 0, so
    // no step passes.
    if (to < 0 || to >= pageCount()) return;
    if (XoUIPageContainer* container = pageContainer()) container->scrollToPage(to, kPageSeconds);
    // The index moves at once, not when the scroll ends, so two quick presses from page 0 aim at
    // page 1 and then page 2.
    pageCallback(to);
}

void TSceneActivityMode::OnLeftArrow(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    ArrowChanged(-1);
}

void TSceneActivityMode::OnRightArrow(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    ArrowChanged(1);
}

// ---- opening an entry and starting ----

int TSceneActivityMode::entryOfTag(int tag) const {
    // Undoes the shift makePage applies off the box, where tags 0 to 3 stand for entries 1 to 4.
    // On the box the tag is the entry itself.
    if (!onBox() && tag >= 0 && tag <= 3) return tag + 1;
    return tag;
}

void TSceneActivityMode::onActivity(XoUIElement* card) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!card || !m_tMenuInformation) return;
    const int i = entryOfTag(card->getTag());
    const MenuInformation& m = *m_tMenuInformation;
    // The tag comes from the pressed element, so it is checked against the current menu before any
    // list is read.
    if (i < 0 || i >= m.m_count) return;
    if (at(m.menuType, i) == MENU_TYPE_ACTIVITY) {
        // Kept for the ready tab: start, score reset and the refresh after a reset all read this
        // index. Only activity rooms set it, so it names the last one opened even after a direct
        // room was started.
        m_iActivityIndex = i;
        TMsgManager::getInstance().showLoadding();
        processor().Send_ROOM_GetActivityTopList(at(m.menuId, i));
        return;
    }
    // Any other type has no ready tab and goes to pairing right away.
    Startgame(at(m.menuId, i));
}

void TSceneActivityMode::Startgame(int menuId) {
    // A player id not yet known is sent as 0.
    const int me = TGlobal::getInstance().m_tPlayer.playerId.value_or(0);
    pairing().Send_ROOM_MakePair(TGlobal::BATTLE_MODE_CRAZED, me, menuId, 0);
    pairing().m_menuId = menuId;
    // The lambda captures nothing and gets the screen back as caller, so the object handed over
    // must be this TSceneActivityMode. onExit clears the callback by the same pointer unless the
    // check passed.
    pairing().registerMakePairCallBack(
        [](XoObject* caller, bool isPass, const std::string& tips, int failType, int) {
            static_cast<TSceneActivityMode*>(caller)->makePairCallBack(isPass, tips, failType);
        },
        this);
}

void TSceneActivityMode::makePairCallBack(bool isPass, const std::string& tips, int failType) {
    if (isPass) {
        // Set before the scene is replaced, because onExit reads it to decide whether the pairing
        // callback may stay for the loading screen.
        m_bToLoading = true;
        TSceneLoading::getInstance().m_loadingMode = TSceneLoading::E_MODE_MATCH;
        replaceScene(TSceneLoading::kLayoutName);
        return;
    }
    // On iOS a failure of type 1 offers a score reset: the server's tip is shown as a question,
    // and the answer goes to sureResetScore.
    if (failType == 1 && TDefaultServerData::getInstance().device == "iOS") {
        TMsgManager::getInstance().showAlertWithYesAndNo(
            tips, this, [](XoObject*, int code) { TSceneActivityMode::getInstance().sureResetScore(code); });
        return;
    }
    TMsgManager::getInstance().showAlertWithYesAndNo(TClientText::Msg_GoldNotEnough);
}

void TSceneActivityMode::sureResetScore(int code) {
    // Any answer but confirm ends here. The menu and the index are tested again, since time has
    // passed between the question and the answer.
    if (code != RET_CONFIRM || !m_tMenuInformation) return;
    if (m_iActivityIndex < 0 || m_iActivityIndex >= m_tMenuInformation->m_count) return;
    processor().Send_ROOM_ResetScore(at(m_tMenuInformation->menuId, m_iActivityIndex));
}

void TSceneActivityMode::onStartgame(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // Starts the room whose leaderboard was opened last; with no menu or an index outside it, the
    // press only makes its sound.
    if (!m_tMenuInformation || m_iActivityIndex < 0 || m_iActivityIndex >= m_tMenuInformation->m_count) return;
    Startgame(at(m_tMenuInformation->menuId, m_iActivityIndex));
}

void TSceneActivityMode::onQuickStartgame(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // The room to start is the menu's default one, so without a menu the button keeps its resting
    // look.
    if (!m_tMenuInformation) return;
    setShown(m_Root, "SceneActivityMode_QuickStart", false);
    setShown(m_Root, "SceneActivityMode_QuickStart1", false);
    setShown(m_Root, "SceneActivityMode_QuickStartA", true);
    setShown(m_Root, "SceneActivityMode_QuickStartA1", true);
    if (auto* a1 = childOf<XoArmature>(m_Root, "SceneActivityMode_QuickStartA1")) a1->playAnimationById(0);
    if (auto* a = childOf<XoArmature>(m_Root, "SceneActivityMode_QuickStartA")) {
        // Pairing is not requested here: the sequence plays the animation, waits kQuickStartWait
        // and then calls QuickStartgame. The loading box below covers that wait.
        auto seq = XoUIActionSequence::create(
            {XoUIArmatureAnimationById::create(0), XoUIActionDelayTime::create(kQuickStartWait)});
        seq->setFinishFunction(this, &TSceneActivityMode::QuickStartgame);
        a->runUIAction(seq);
    }
    TMsgManager::getInstance().showLoadding();
}

void TSceneActivityMode::QuickStartgame(XoUIElement*) {
    // The screen may have closed or its menu been dropped during the animation, hence both tests.
    if (m_Root && m_tMenuInformation) Startgame(m_tMenuInformation->defaultMenuId);
}

// ---- the ready tab ----

void TSceneActivityMode::readyActivity() {
    // Fills the ready tab from m_tReadyInformation, so it has to run after that record is
    // replaced. It runs for every leaderboard reply, including the one that follows a score reset,
    // and shows the tab again if it was closed meanwhile.
    if (!m_Root || !m_tReadyInformation) return;
    const ReadyInformation& a = *m_tReadyInformation;
    if (auto* table = childOf<XoUITableContainer>(m_Root, "SceneActivityMode_RecordTab")) {
        // The rows of the previous room go first, or the new ones would be added below them.
        table->cleanTable();
        for (int i = 0; i < a.m_rankingSum; ++i) {
            XoUIElementPtr row = createRootElement(kRow);
            if (!row) break;
            const int place = at(a.playerRanking, i);
            // The row is tagged and named by place counted from 0, so place 1 gives tag 0.
            row->setTag(place - 1);
            row->setName(kRow + std::to_string(place - 1));
            setShown(row.get(), "SceneActivityMode_CellNumber", false);
            const char* crown = place == 1   ? "ui/rankings/ico_champion.png"
                                : place == 2 ? "ui/rankings/ico_no2.png"
                                : place == 3 ? "ui/rankings/ico_no3.png"
                                             : nullptr;
            // Places 1 to 3 show a crown picture and no number; place 4 hides the crown and shows
            // the text 4.
            if (crown) {
                setFile(row.get(), "SceneActivityMode_CellGuan", crown);
            } else {
                setShown(row.get(), "SceneActivityMode_CellGuan", false);
                setShown(row.get(), "SceneActivityMode_CellNumber", true);
                setText(row.get(), "SceneActivityMode_CellNumber", std::to_string(place));
            }
            setFile(row.get(), "SceneActivityMode_CellPeopleBg",
                    at(a.playerSex, i) == 1 ? "ui/rankings/head_girl_bg.png" : "ui/rankings/head_boy_bg.png");
            if (auto* head = childOf<XoUIElement>(row.get(), "SceneActivityMode_CellPeopleHead")) {
                head->setFile(TToolFunction::getIcon(0, at(a.playerHeadIcon, i)).value_or(""));
                // The head carries the index in the list, not the place, because
                // onShowPeopleDetail uses it to look up playerId.
                head->setTag(i);
            }
            setText(row.get(), "SceneActivityMode_CellName", at(a.playerName, i));
            setText(row.get(), "SceneActivityMode_CellJiFen", std::to_string(at(a.playerNumber, i)) + "分");
            table->setCellElement(row);
        }
    }
    // Turning touch off closes the room to the remote as well, since onKey asks isTouchEnabled
    // before it starts the game.
    if (auto* start = childOf<XoUIElement>(m_Root, "SceneActivityMode_StartToPlay")) start->setTouchEnable(a.isGame);
    // A reply without a score leaves the label empty rather than showing 0.
    setText(m_Root, "SceneActivityMode_MyJiFen", a.playerScore.value_or(""));
    setText(m_Root, "SceneActivityMode_MyDesc", a.playerDesc);
    setFile(m_Root, "SceneActivityMode_ReadyPng", a.gameRuleIcon);

    if (auto* list = childOf<XoUIFreeListContainer>(m_Root, "SceneActivityMode_ReadyText")) {
        // The rules text is rebuilt whole, so the lines of the room shown before are removed.
        list->removeAllElements();
        auto line = [](const char* label, const std::string& value) {
            return XoUIFreeTextBox::run(label, kLabelBlue, kRunSize) +
                   XoUIFreeTextBox::run(value, kValueGold, kRunSize) + XoUIFreeTextBox::lineBreak();
        };
        auto holder = XoUISystem::getInstance().createUIElementFromXmlText(
            "<Element Type=\"XoUIContainer\" Name=\"SceneActivityMode_ReadyTextLine\" AnchorPoint=\"0.5,1\" "
            "RelativePosition=\"0.5,1\">"
            "<Element Type=\"XoUIFreeTextBox\" Name=\"SceneActivityMode_ReadyTextBox\" WrapWidth=\"480\" "
            "AnchorPoint=\"0.5,1\" RelativePosition=\"0.5,1\"/></Element>");
        auto* box = holder ? childOf<XoUIFreeTextBox>(holder.get(), "SceneActivityMode_ReadyTextBox") : nullptr;
        if (box) {
            box->setFreeText(line(TClientText::activityMode_activityTime, a.gameTime) +
                             line(TClientText::activityMode_startJiFen, std::to_string(a.initScore)) +
                             line(TClientText::activityMode_activityReward, a.gameReward));
            const double h = list->getContentSize().height;
            // The holder's height is relative to the list's, so it follows the text: a text 450
            // high in a list 300 high gives 1.5. A list that has no height yet gets 1, which
            // avoids dividing by zero.
            holder->setRelativeSize(0.97, h > 0 ? box->getTextHeight() / h : 1);
            list->pushBackElement(holder);
            list->update();
        }
    }

    XoUIElement* tab = childOf<XoUIElement>(m_Root, kReadyTab);
    if (tab) {
        tab->setVisible(true);
        // Closing the tab only hides it, so its top bar is still there at the next opening. The
        // flag keeps a second bar from being laid over it, and onEnter clears the flag for a fresh
        // screen.
        if (!m_bReadyTopBar) {
            m_bReadyTopBar = true;
            TLayerTopInfoStyle2::getInstance().createLayer(tab, false, false);
        }
    }
    // Comes after the tab is shown and appears with each reply whose isReceive is false.
    if (!a.isReceive) TMsgManager::getInstance().showAlertWithYes(a.receiveTip);
}

void TSceneActivityMode::onShowPeopleDetail(XoUIElement* head) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!head || !m_tReadyInformation) return;
    const int i = head->getTag();
    // The leaderboard may have been replaced by a shorter one since the head was tagged, so the
    // index is checked against the current count.
    if (i < 0 || i >= m_tReadyInformation->m_rankingSum) return;
    if (XoUIElement* card =
            TScenePersonalInfo::getInstance().createPersonalInfo(at(m_tReadyInformation->playerId, i), m_Root, true))
        card->setZOrder(kOverlayZ);
}

void TSceneActivityMode::onCloseActivity(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    // Only the tab is hidden; the record and m_iActivityIndex stay.
    setShown(m_Root, kReadyTab, false);
}

void TSceneActivityMode::onRule(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // The rules panel is raised only if one was created.
    if (XoUIElement* rules = TCommonRegluation::getInstance().createRegluation(this, nullptr, kRulesGenre))
        rules->setZOrder(kOverlayZ);
}

void TSceneActivityMode::onBack(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    replaceScene("SceneIsland");
}

// ---- remote control ----

// The focus list: row 0 names every entry's card (entry i on page i / 4),
// row 1 the quick-start button. The arrows move over the two-by-two grid of
// a page; right past a page's last card turns to the next page, left before
// its first back to the one before; right past the last card of all reaches
// quick start, left there comes back.
void TSceneActivityMode::initSTB() {
    if (m_Root) m_Root->setEnableKeypad(true);
    auto& s = stb();
    s.focusRow(TGlobal_Frame_Setting_STB::Row::Top, std::nullopt);
    std::vector<std::string> row;
    const int count = m_tMenuInformation ? m_tMenuInformation->m_count : 0;
    for (int i = 0; i < count; ++i) row.push_back(kCardName + std::to_string(i));
    if (XoUIFrame* frame = getRunningFrame()) s.setSceneName(frame->getName());
    // Read before the row is moved into the focus table on the next line, after which its content
    // can't be relied on.
    const bool empty = row.empty();
    s.setFocusTable({std::move(row), {kQuickStart}});
    // Quick start returns to this card on the left key, so a new menu begins again at the first
    // one.
    m_saveCard = 0;
    // An empty menu has no card to focus, and the quick-start button takes the keys instead.
    if (empty) return focusQuickStart();
    focusCard(0);
}

void TSceneActivityMode::exitSTB() {
    auto& s = stb();
    s.clearFocus();
    // The table names cards of this screen, so it is emptied to keep the next screen from looking
    // them up.
    s.setFocusTable({});
}

void TSceneActivityMode::focusCard(int position) {
    auto& s = stb();
    // Positions outside the card row are ignored, as is any call made before the table is set.
    if (s.m_FocusTable.empty() || position < 0 || position >= (int)s.m_FocusTable[0].size()) return;
    const int page = position / kCardsPerPage;
    // The page is turned before the focus is placed: with four cards to a page, position 5 belongs
    // to page 1, so from page 0 this steps by 1 and focuses the card there.
    if (page != m_currentPageIndex) ArrowChanged(page - m_currentPageIndex);
    m_saveCard = position;
    // Ends a walk outside the cards; onKey asks m_walk first and would otherwise go on from the
    // element last walked to.
    m_walk.reset();
    s.focusElement(this, s.m_FocusTable[0][(size_t)position], kFocusScale, FOUCE_TYPE2);
}

void TSceneActivityMode::focusQuickStart() {
    if (!m_Root || !m_Root->getChildElement(kQuickStart)) return;
    m_walk.reset();
    stb().focusElement(this, kQuickStart, kFocusScale, FOUCE_TYPE2);
}

// Where the cards and quick start lead nowhere, the arrows go on to what
// lies that way on the screen (the page arrows, the rules, the return, the
// top bar, the island panel); from there the arrows walk by where things
// lie, and a step onto a card or quick start gives the keys back to them.
bool TSceneActivityMode::walkFrom(XoUIElement* from, int key) {
    // A page still sliding in is put where it comes to rest: the walk goes by where things lie.
    if (XoUIPageContainer* pages = pageContainer();
        pages && m_currentPageIndex >= 0 && m_currentPageIndex < pageCount())
        pages->showPage(m_currentPageIndex);
    XoUIElement* to = from ? TFocusWalk::nextAlong(TFocusWalk::controls(m_Root), from, key) : nullptr;
    // Nothing lies that way, so the focus stays where it is and the caller is told so.
    if (!to) return false;
    const std::string& name = to->getName();
    // The conditional yields a copy of the card row, so the iterator below doesn't depend on the
    // shared table.
    const auto& cards = stb().m_FocusTable.empty() ? std::vector<std::string>{} : stb().m_FocusTable[0];
    // Cards are recognised by name and focused by their position in the row, which also restores
    // m_saveCard and the page.
    if (auto it = std::find(cards.begin(), cards.end(), name); it != cards.end()) {
        focusCard((int)(it - cards.begin()));
    } else if (name == kQuickStart) {
        focusQuickStart();
    } else {
        m_walk.focus(to);
    }
    return true;
}

void TSceneActivityMode::LeftRightKeyOption(int key) {
    auto at = stb().findFocus();
    if (!at) return;
    const int cards = (int)stb().m_FocusTable[0].size();
    // Row 1 holds quick start alone. Left goes back to the card last focused, clamped in case the
    // row is now shorter; with no cards, or on right, the same button is focused again.
    if (at->first == 1) {
        if (key == KEY_LEFT && cards > 0) return focusCard(std::min(m_saveCard, cards - 1));
        return focusQuickStart();
    }
    const int p = at->second;
    int to = p;
    if (key == KEY_LEFT && p > 0) to = p - 1;
    if (key == KEY_RIGHT && p + 1 < cards) to = p + 1;
    // With 6 cards, right at position 3 goes to 4 and focusCard turns the page, while right at
    // position 5 goes to quick start. Left at position 0 moves nothing, which onKey takes as a
    // sign to walk further.
    if (key == KEY_RIGHT && p + 1 == cards) return focusQuickStart();
    focusCard(to);
}

void TSceneActivityMode::UpDownKeyOption(int key) {
    auto at = stb().findFocus();
    if (!at) return;
    if (at->first == 1) return focusQuickStart();
    // Slots 0 and 1 form the upper row of a page, 2 and 3 the lower one.
    const int p = at->second, cards = (int)stb().m_FocusTable[0].size(), slot = p % kCardsPerPage;
    int to = p;
    if (key == KEY_UP && slot >= 2) to = p - 2;
    // From position 1 down leads to 3. With 6 cards, down from 4 would need position 6, which
    // doesn't exist, so the focus stays.
    if (key == KEY_DOWN && slot < 2 && p + 2 < cards) to = p + 2;
    focusCard(to);
}

void TSceneActivityMode::SelectKeyOption() {
    // findFocus is tested first because m_ElementFlag is dereferenced below and may hold no name.
    if (!stb().findFocus() || !m_Root) return;
    if (*stb().m_ElementFlag == kQuickStart) return onQuickStartgame(nullptr);
    // The card is passed on as if it had been touched, so onActivity resolves its tag in the same
    // way.
    if (XoUIElement* card = m_Root->getChildElement(*stb().m_ElementFlag)) onActivity(card);
}

void TSceneActivityMode::onKey(int key) {
    // An open promotion comes before everything else: it takes OK and back for itself, and the
    // arrows are ignored.
    const bool promotion = isOpen(m_Root, "payCont");
    // The ready tab takes the keys while shown: OK starts the room, back closes the tab.
    XoUIElement* ready = childOf<XoUIElement>(m_Root, kReadyTab);
    if (!promotion && ready && ready->isVisible()) {
        XoUIElement* start = childOf<XoUIElement>(m_Root, "SceneActivityMode_StartToPlay");
        if (key == KEY_OK && start && start->isTouchEnabled()) onStartgame(nullptr);
        if (key == KEY_EXIT) onCloseActivity(nullptr);
        // Returns for every key, so the cards under the tab never move or open.
        return;
    }
    // An element outside the card grid that the walk has focused. It is null while the grid or
    // quick start has the keys.
    XoUIElement* outside = promotion ? nullptr : m_walk.focused(m_Root);
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_UP:
        case KEY_DOWN: {
            if (promotion) break;
            if (outside) {
                walkFrom(outside, key);
                break;
            }
            // A copy, compared after the move: an unchanged name means that the grid had nowhere
            // to go, and the walk takes over from the same element.
            const std::optional<std::string> before = stb().m_ElementFlag;
            if (key == KEY_LEFT || key == KEY_RIGHT)
                LeftRightKeyOption(key);
            else
                UpDownKeyOption(key);
            // The cards did not move it: on to what lies that way.
            if (before && stb().m_ElementFlag == before) walkFrom(findChildElement(m_Root, *before), key);
            break;
        }
        case KEY_OK:
            if (promotion)
                TPayContainer::getInstance().onActionBtnClick(
                    getChildElementByName(m_Root, std::string("payContainer")));
            else if (outside)
                TFocusWalk::press(outside);
            else
                SelectKeyOption();
            break;
        case KEY_EXIT:
            if (promotion)
                TPayContainer::getInstance().onCloseBtnClick(
                    getChildElementByName(m_Root, std::string("payContainer")));
            else
                TLayerTopInfoStyle2::getInstance().onReturnIsland();
            break;
        default: break;
    }
}

// ---- the processor's replies ----

namespace {
template <class V>
auto list(const V& v) {
    // A list absent from the reply becomes an empty one of the same type, so the code after it
    // needs no null test.
    return TToolFunction::createTableFromVector(&v).value_or(decltype(*TToolFunction::createTableFromVector(&v)){});
}

// The lists of one reply go as far as the first (the count's) list; a
// shorter list is padded, so no entry reads past a list's end.
template <class T>
std::vector<T> cut(std::vector<T> list, int count) {
    // Works both ways: for a count of 3, a list of 2 gains an empty or zero entry and a list of 5
    // loses its last two.
    list.resize((size_t)count);
    return list;
}
}  // namespace

void TSceneActivityMode::menuArrived(const TMessage::ROOM_GetMenuListOk& rec) {
    // Built aside and moved in whole, so the screen never holds a record whose lists differ in
    // length.
    MenuInformation m;
    m.menuId = list(rec.menuId);
    // The number of ids sets the number of entries; without ids the menu is empty, whatever the
    // other lists hold.
    m.m_count = (int)m.menuId.size();
    m.menuType = cut(list(rec.menuType), m.m_count);
    m.menuIcon = cut(list(rec.menuIcon), m.m_count);
    m.menuReward = cut(list(rec.menuReward), m.m_count);
    m.menuDesc = cut(list(rec.menuDesc), m.m_count);
    m.typeIcon = cut(list(rec.typeIcon), m.m_count);
    m.useType = cut(list(rec.useType), m.m_count);
    m.startCount = cut(list(rec.startCount), m.m_count);
    m.enterCount = cut(list(rec.enterCount), m.m_count);
    m.defaultMenuId = rec.defaultMenuId;
    m_tMenuInformation = std::move(m);
    // Has to follow the move above, since the pages, the arrows and the focus table are all
    // derived from m_tMenuInformation.
    initTable();
}

void TSceneActivityMode::readyArrived(const TMessage::ROOM_GetActivityTopListOk& rec) {
    ReadyInformation a;
    a.playerRanking = list(rec.playerRanking);
    a.playerId = list(rec.playerId);
    // The count is taken from the player ids, which onShowPeopleDetail needs, and not from the
    // ranking read before them; that is why the ranking is cut afterwards.
    a.m_rankingSum = (int)a.playerId.size();
    a.playerRanking = cut(std::move(a.playerRanking), a.m_rankingSum);
    a.playerName = cut(list(rec.playerName), a.m_rankingSum);
    a.playerSex = cut(list(rec.playerSex), a.m_rankingSum);
    a.playerLevel = cut(list(rec.playerLevel), a.m_rankingSum);
    a.playerHeadIcon = cut(list(rec.playerHeadIcon), a.m_rankingSum);
    a.playerNumber = cut(list(rec.playerNumber), a.m_rankingSum);
    a.playerDesc = rec.playerDesc;
    a.playerScore = rec.playerScore;
    a.gameRuleIcon = rec.gameRuleIcon;
    a.gameTime = rec.gameTime;
    a.initScore = rec.initScore;
    a.gameReward = rec.gameReward;
    a.gameRule = rec.gameRule;
    a.isGame = rec.isGame;
    a.isReceive = rec.isReceive;
    a.receiveTip = rec.receiveTip;
    m_tReadyInformation = std::move(a);
    // Shows the tab at once from the record just stored.
    readyActivity();
}

void TSceneActivityMode::scoreReset(bool isSuccess, int score) {
    // The reply can arrive after this screen has closed, when there is nothing to refresh.
    if (!m_Root) return;
    // The room last opened, when the menu still holds it; an index outside
    // the menu asks for nothing and changes nothing.
    const auto& menu = m_tMenuInformation;
    if (!menu || m_iActivityIndex < 0 || m_iActivityIndex >= menu->m_count) return;
    // Asking for the leaderboard again brings a whole new record, and readyActivity then redraws
    // the tab. Direct indexing is fine after the test above, as m_count is the length of menuId.
    if (isSuccess) processor().Send_ROOM_GetActivityTopList(menu->menuId[(size_t)m_iActivityIndex]);
    // A record that came without a score stays without one. This changes the record; the label is
    // written in readyActivity.
    if (m_tReadyInformation && m_tReadyInformation->playerScore)
        m_tReadyInformation->playerScore = std::to_string(score);
}
