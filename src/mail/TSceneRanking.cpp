/*
 * Asks for a leaderboard by period and kind and turns the reply into pages of player cards. A
 * choice runs through choosePeriod or chooseKind to ask(); the answer enters at UpdateData, which
 * stores the list under its root, sets the page count and gives the pager a callback that builds
 * pages with makePage on demand. Arrow clicks and the remote's page turns meet in turn(), which
 * ends in pageChanged, as the pager's own report does, so index, dots and arrows stay in step.
 * Paging and card presses act on m_sceneRoot, the root entered or filled last, and have no effect
 * until a list has been filled.
 */
#include "mail/TSceneRanking.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TPayContainer.h"
#include "mail/TProtocolProcessorSceneRanking.h"
#include "modes/TSceneHallZhanShen.h"
#include "net/TNetManager.h"
#include "platform/services/XoAdvertising.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"
#include "progress/TScenePersonalInfo.h"

XO_REGISTER_GLOBAL(TSceneRanking);

namespace {
// Reads one column of the reply, with a fallback for an index outside it. The list's length is
// taken from playerId alone, so a shorter column gives 0, false or an empty text for the rows it
// lacks instead of a read past its end.
template <class T>
T at(const XoVector<T>& v, int i, T fallback = T()) {
    return i >= 0 && i < v.size() ? v.values()[(size_t)i] : fallback;
}
void setText(XoUIElement* root, const std::string& name, const std::string& text) {
    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(findChildElement(root, name))) l->setText(text);
}
// Does nothing when root has no element of that name, so the same filling code works on layouts
// that leave some pictures out.
void setFile(XoUIElement* root, const std::string& name, const std::string& file) {
    if (XoUIElement* e = findChildElement(root, name)) e->setFile(file);
}
std::string head(int kind, int id) { return TToolFunction::getIcon(kind, id).value_or(""); }
}  // namespace

TSceneRanking::TSceneRanking() : TScreen("TSceneRanking") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(OnAllRankingClick);
    XO_BIND(OnThisWeekRankClick);
    XO_BIND(OngGroupSelect);
    XO_BIND(OnCharismaSelect);
    XO_BIND(OnLevelSelect);
    XO_BIND(OnMoneySelect);
    XO_BIND(OnWarGodSelect);
    XO_BIND(OnHitCount);
    XO_BIND(leftArrowClick);
    XO_BIND(rightArrowClick);
    XO_BIND(OnReturnClick);
    XO_BIND(returnActionCallback);
    XO_BIND(OnPageChanged);
    XO_BIND(itemButtonClick);
}

void TSceneRanking::onEnter(XoUIElement* root) {
    m_Root = root;
    m_sceneRoot = root;
    m_pageCount = 0;
    TCommon_UI_Click::getInstance().createUIClick();
    // The list panel enters on its own too (in this screen and in the hall): nothing more for it.
    if (!root || root->getName() != kLayoutName) return;
    // The arrows walk over the list tabs, the cards and the page arrows, OK
    // presses; back returns, as the return button does.
    TKeyOwners::open(root, [this](int key) {
        onScreenKey(key);
        return true;
    });
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Rangking);
    for (const char* group : {"LeftRankingTab", "RightRankingTab"})
        if (auto* tabs = findChild<XoUICheckBoxGroup>(root, group)) tabs->setCheckIndex(0);
    if (XoUIElementPtr panel = createRootElement(kPanelLayout)) root->addChild(panel);
    m_Root = m_sceneRoot = root;  // the panel's entry took them
    TLayerTopInfoStyle2::getInstance().createLayer(root, false, false);
    // The ring starts on the first list tab.
    if (XoUIElement* tab = findChildElement(root, "TabAllRanking")) m_walk.focus(tab);
    // The object outlives a visit, so the last visit's choice is still in these fields. They go
    // back to all time and kind 3 before ask(), which sends them.
    m_RankingMain = 1;
    m_RankingSub = 3;
    auto& ranking = TProtocolProcessorSceneRanking::getInstance();
    // The processor and the reply target are set up before ask(), so that the answer finds this
    // screen.
    m_scope.processor(ranking);
    m_scope.repliesTo(ranking.m_screen, this);
    ranking.m_SceneRoot = root;  // also while disconnected
    ask();
}

void TSceneRanking::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    m_scope.release();
    m_Root = nullptr;
    // With a count of 0 every target page is out of range, so turn() and the page step in
    // onScreenKey do nothing until the next fill.
    m_pageCount = 0;
    m_currentPageIndex = 0;
    TPayContainer::getInstance().m_adObject.reset();
    TGlobal::getInstance().gcOnExit();
}

// Sends period and kind together, so changing one keeps the other. Without a connection nothing is
// sent and the list on show stays.
void TSceneRanking::ask() {
    if (TNetManager::getInstance().isConnected())
        TProtocolProcessorSceneRanking::getInstance().Send_PLAYER_GetTopRecord(m_RankingMain, m_RankingSub);
}

void TSceneRanking::choosePeriod(int period) {
    // Choosing the period already shown makes no sound and sends no request; chooseKind holds to
    // the same rule.
    if (period == m_RankingMain) return;
    m_RankingMain = period;
    TAudioManager::getInstance().playEffectClickOk();
    ask();
}

void TSceneRanking::chooseKind(int kind) {
    if (kind == m_RankingSub) return;
    m_RankingSub = kind;
    TAudioManager::getInstance().playEffectClickOk();
    ask();
}

void TSceneRanking::OnAllRankingClick() { choosePeriod(1); }
void TSceneRanking::OnThisWeekRankClick() { choosePeriod(2); }

void TSceneRanking::OngGroupSelect(XoUIElement* entry) {
    if (!entry) return;
    if (XoUIElement* picture = findChildElement(entry, "statePic3")) {
        // A running scale action is stopped first, so that quick presses don't leave two of them
        // working on the same picture. The picture then jumps to 1.2 and shrinks to 1, even when
        // the kind was already chosen and chooseKind does nothing.
        picture->stopAllActions();
        picture->setScale(1.2);
        picture->runUIAction(XoUIActionScaleTo::create(0.1, 1));
    }
    chooseKind(entry->getTag());
}

// Hides the arrow that would lead off the list: left on page 0, right on the last page. An empty
// list, asked for page 0, shows neither.
void TSceneRanking::setArrows(int pageIndex) {
    if (XoUIElement* left = findChildElement(m_sceneRoot, "rankingLeftArrow")) left->setVisible(pageIndex != 0);
    if (XoUIElement* right = findChildElement(m_sceneRoot, "rankingRightArrow"))
        right->setVisible(m_pageCount > 0 && pageIndex < m_pageCount - 1);
}

void TSceneRanking::buildDots() {
    XoUIElement* group = findChildElement(m_sceneRoot, "DotCheckGroup");
    if (!group) return;
    // The old dots go before the page limit is tested, so a list that gets no dots doesn't keep
    // those of the list before it.
    group->removeAllChildren();
    // A dot per page while they fit across the screen; a longer list turns by the arrows alone.
    if (m_pageCount <= 0 || m_pageCount > kMaxDots) return;
    // Half the width of one dot's slot; the dots sit at its odd multiples. With 4 pages d is 0.125
    // and the dots stand at 0.125, 0.375, 0.625 and 0.875 of a group 0.08 wide. The selector
    // starts at d, on the first dot.
    const double d = 1.0 / (2 * m_pageCount);
    if (XoUIElementPtr selector = createRootElement("SceneRankingDotSelecter")) {
        // pageChanged finds the selector by this name; under another name it would stay on the
        // first dot.
        selector->setName("DotSelecter");
        selector->setRelativePosition(d, 0.5);
        selector->setVisible(true);
        group->addChild(selector, 1, 0);
    }
    group->setRelativeSize(0.02 * m_pageCount, 0.05);
    for (int p = 1; p <= m_pageCount; ++p) {
        if (XoUIElementPtr dot = createRootElement("SceneRankingDot")) {
            dot->setRelativePosition((2 * p - 1) * d, 0.5);
            group->addChild(dot, 0, p);
        }
    }
}

void TSceneRanking::pageChanged(int pageIndex) {
    m_currentPageIndex = pageIndex;
    XoUIElement* group = findChildElement(m_sceneRoot, "DotCheckGroup");
    XoUIElement* selector = group ? group->getChildElement("DotSelecter") : nullptr;
    // Without pages there is no selector, and nothing is worked out from the page count.
    if (selector && m_pageCount > 0) selector->setRelativePosition((2 * pageIndex + 1) / (2.0 * m_pageCount), 0.5);
    // Uses the same slots as buildDots: page index 2 of 4 puts the selector at 5/8 = 0.625, on the
    // third dot.
    setArrows(pageIndex);
}

// Moves by delta pages, or not at all when that would leave the list. The index is updated at
// once, not when the scroll ends, so a second press during the half second counts from the new
// page.
void TSceneRanking::turn(int delta) {
    auto* pager = findChild<XoUIPageContainer>(m_sceneRoot, "CharacterPageContainer");
    const int target = m_currentPageIndex + delta;
    if (!pager || target < 0 || target >= m_pageCount) return;
    pager->scrollToPage(target, 0.5);
    pageChanged(target);
}

// Left and right on a card step to the card beside it on the same page (by
// list position, not by where the walk finds something: the tabs above lie
// close to the cards' tops); past the first or last card of a page they turn
// the page, onto its nearest card, and at the ends of the list the ring stays.
void TSceneRanking::onScreenKey(int key) {
    if (key == KEY_EXIT) return returnActionCallback(nullptr);
    XoUIElement* root = m_sceneRoot;
    XoUIElement* now = m_walk.focused(root);
    // True when the name begins with the card prefix, whatever list position follows it. Focus
    // elsewhere, or a key other than left and right, is left to the general walk.
    const bool onCard = now && now->getName().rfind(kCardButton, 0) == 0;
    if (!onCard || (key != KEY_LEFT && key != KEY_RIGHT)) {
        m_walk.onKey(root, key);
        return;
    }
    const int delta = key == KEY_LEFT ? -1 : 1;
    const int at = now->getTag() + delta;
    // Both tests are needed, because integer division rounds toward zero. From card 4 to the
    // right, 5/5 differs from 4/5 and the page turns; from card 0 to the left, -1/5 is 0, the same
    // page as card 0, and only at >= 0 rules it out.
    if (at / kCardsPerPage == now->getTag() / kCardsPerPage && at >= 0) {
        if (XoUIElement* card = findChildElement(root, kCardButton + std::to_string(at))) m_walk.focus(card);
        return;
    }
    // Worked out before turn(), which already moves m_currentPageIndex to the new page.
    const int target = m_currentPageIndex + delta;
    if (target < 0 || target >= m_pageCount) return;
    turn(delta);
    if (auto* pager = findChild<XoUIPageContainer>(root, "CharacterPageContainer")) {
        // turn() only starts a scroll. The target page is brought up here at once, so that its
        // buttons can be found by name below.
        pager->showPage(target);
        pager->updateVisiblePages();
    }
    // Going right the search starts at the page's first card and counts up; going left it starts
    // at the last and counts down. Onto page 1 that is 5 to 9, or 9 to 5. Positions without a
    // button are passed over, so a page with gaps still gets the focus.
    const int first = target * kCardsPerPage + (delta > 0 ? 0 : kCardsPerPage - 1);
    for (int i = 0; i < kCardsPerPage; ++i) {
        const int card = delta > 0 ? first + i : first - i;
        if (XoUIElement* button = findChildElement(root, kCardButton + std::to_string(card))) {
            m_walk.focus(button);
            return;
        }
    }
}

void TSceneRanking::leftArrowClick(XoUIElement*) { turn(-1); }
void TSceneRanking::rightArrowClick(XoUIElement*) { turn(1); }

void TSceneRanking::OnReturnClick(XoUIElement*) {
    XoUIElement* picture = findChildElement(m_Root, "returnPic2");
    if (!picture) return returnActionCallback(nullptr);
    picture->stopAllActions();
    // Scaling to the scale it already has changes nothing on screen; the action serves as a 0.2
    // second delay before the callback leaves the screen. Without the picture the return is
    // immediate.
    auto back = XoUIActionScaleTo::create(0.2, picture->getScale());
    back->setFinishFunction(this, &TSceneRanking::returnActionCallback);
    picture->runUIAction(back);
}

void TSceneRanking::returnActionCallback(XoUIElement*) { backScene(); }

std::pair<std::string, double> TSceneRanking::kindIcon(int kind) {
    switch (kind) {
        case 1: return {"ui/common/charm.png", 0.45};
        case 2: return {"ui/common/ico_lv.png", 1};
        case 3: return {"ui/common/gold.png", 0.45};
        case 4: return {"ui/common/ico_god.png", 0.45};
        case 5: return {"ui/common/ico_fight.png", 0.45};
        default: return {"", 1};
    }
}

// Builds page p from the record and kind passed in, not from the current choice, since a page may
// be built long after its list arrived. The last page may be short: with 12 players, page 2 gets
// positions 10 and 11.
XoUIElementPtr TSceneRanking::makePage(const TopRecord& r, int kind, int p) const {
    XoUIElementPtr page = createRootElement("RankingPageContainer");
    if (!page) return nullptr;
    const int n = r.playerId.size();
    const auto [icon, iconScale] = kindIcon(kind);
    for (int k = 0; k < kCardsPerPage && p * kCardsPerPage + k < n; ++k) {
        const int i = p * kCardsPerPage + k;
        XoUIElementPtr card = createRootElement("characterType1");
        if (!card) continue;
        XoUIElement* c = card.get();
        if (XoUIElement* place = findChildElement(c, "characterRanking")) {
            if (auto* l = XoUIElement::castTo<XoUILabelTTF>(place)) l->setText(at(r.ranking, i));
            // The first three places are told by their crown alone. From the fourth on the number
            // is shown, and the crown index stays at 3.
            place->setVisible(i > 2);
        }
        static const char* const kCrowns[] = {"ui/rankings/ico_champion.png", "ui/rankings/ico_no2.png",
                                              "ui/rankings/ico_no3.png", "ui/rankings/ico_no4.png"};
        setFile(c, "crown", kCrowns[std::min(i, 3)]);
        setFile(c, "HeadIcon", head(1, at(r.headIcon, i)));
        setText(c, "Nick", at(r.name, i));
        const bool boy = at(r.sex, i) == 0;
        const bool vip = at(r.isVip, i);
        // The VIP badge takes the place of the gender icon; the card's background still follows
        // the gender.
        setFile(c, "gender",
                vip   ? "ui/vip/vip-ico" + std::to_string(at(r.vipLevel, i)) + ".png"
                : boy ? "ui/player/player_frame/frame_boy_ico.png"
                      : "ui/player/player_frame/frame_girl_ico.png");
        const char* body =
            boy ? "ui/player/player_frame/frame_boybody_bg.png" : "ui/player/player_frame/frame_girlbody_bg.png";
        setFile(c, "CharacterBgDef", body);
        setFile(c, "CharacterBgClk", body);
        if (XoUIElement* shine = findChildElement(c, "rankingVipShining")) shine->setVisible(vip);
        if (XoUIElement* title = findChildElement(c, "designation")) {
            const std::string t = at(r.nameTitle, i);
            if (auto* l = XoUIElement::castTo<XoUILabelTTF>(title)) l->setText("[" + t + "]");
            title->setVisible(!t.empty());
        }
        if (XoUIElement* coin = findChildElement(c, "coinPic"); coin && !icon.empty()) {
            coin->setFile(icon);
            coin->setScale(iconScale);
        }
        setText(c, "coinNumber", TToolFunction::numToMoneyStyleString(at(r.amount, i)));
        if (XoUIElement* button = findChildElement(c, kCardButton)) {
            // The list position goes into both name and tag: onScreenKey finds the button by name
            // and steps from its tag, and itemButtonClick uses the tag as index into the player
            // ids.
            button->setName(kCardButton + std::to_string(i));
            button->setTag(i);
        }
        // Five cards lie evenly about the middle: 0.13, 0.315, 0.5, 0.685 and 0.87.
        card->setRelativePosition(0.13 + k * 0.185, 0.5);
        card->setVisible(true);
        page->addChild(card, 0, k);
    }
    return page;
}

void TSceneRanking::UpdateData(XoUIElement* root, const TopRecord& r) {
    if (!root) return;
    m_sceneRoot = root;
    auto* pager = XoUIElement::castTo<XoUIPageContainer>(findChildElement(root, "CharacterPageContainer"));
    XoUIElement* strip = pager ? pager->getInnerContainer() : nullptr;
    const double pagerY = pager ? pager->getRelativePosition().y : 0;
    // The pager is set to the right at x = 1 and slides back to 0.5 once filled; its height is
    // read first so that only x changes.
    if (pager) pager->setRelativePosition(1, pagerY);
    const int n = r.playerId.size();
    TGlobal_Frame_Setting_STB::getInstance().setItemCount(n);
    if (XoUIElement* none = findChildElement(root, "noPlayerCont")) none->setVisible(n == 0);
    // Rounds up: 12 players give 16/5 = 3 pages, 10 give 2, none gives 0. setArrows and buildDots
    // below read this count, so it has to be set before them.
    m_pageCount = (n + kCardsPerPage - 1) / kCardsPerPage;
    std::vector<int>& ids = m_playerId[root];
    ids.clear();
    const auto [icon, iconScale] = kindIcon(m_RankingSub);
    ids = r.playerId.values();
    if (strip) {
        pager->stopAllActions();
        strip->stopAllActions();
        // Only the page in view and those beside it are built, however long the list is.
        m_record[root] = {r, m_RankingSub};
        // The callback looks the list up by root each time it runs, so m_record has to be written
        // before this call. The kind is stored with the list, so a page built after another kind
        // was chosen, but before its reply, keeps the right icon.
        pager->setPageSource(m_pageCount, [this, root](int p) -> XoUIElementPtr {
            const auto it = m_record.find(root);
            return it == m_record.end() ? nullptr : makePage(it->second.record, it->second.kind, p);
        });
        if (m_pageCount > 0) pager->showPage(0);
    }
    m_currentPageIndex = 0;
    if (pager) pager->runUIAction(XoUIActionMoveTo::create(0.2, XoPoint{0.5, pagerY}));
    setArrows(0);
    buildDots();
    // The player's own row.
    setText(root, "MyRankingTxt", r.myRanking);
    setFile(root, "MyHeadIcon", head(0, r.myHeadIcon));
    setFile(root, "myGender", r.mySex == 0 ? "ui/rankings/head_boy_bg.png" : "ui/rankings/head_girl_bg.png");
    if (XoUIElement* sub = findChildElement(root, "subSelecter"); sub && !icon.empty()) sub->setFile(icon);
    setText(root, "MyCoinNumber", TToolFunction::numToMoneyStyleString(r.myAmount));
    if (root->getName() == TSceneHallZhanShen::kLayoutName) TSceneHallZhanShen::getInstance().createTeachPanel();
}

void TSceneRanking::OnPageChanged(XoUIElement*, int pageIndex) { pageChanged(pageIndex); }

void TSceneRanking::itemButtonClick(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!button || !m_sceneRoot) return;
    const auto it = m_playerId.find(m_sceneRoot);
    const int i = button->getTag();
    // The tag is checked against the ids of the root filled last, so a button without a valid list
    // position opens nothing.
    if (it == m_playerId.end() || i < 0 || i >= (int)it->second.size()) return;
    const int from = kFromRankings;
    if (XoUIElement* card =
            TScenePersonalInfo::getInstance().createPersonalInfo(it->second[(size_t)i], m_sceneRoot, from))
        card->setZOrder(kCardOver);
}
