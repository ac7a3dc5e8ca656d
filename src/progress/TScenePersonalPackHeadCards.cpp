// The personal centre's head chooser and fragment window: the two backpack
// items that open windows of their own instead of being used at once.
#include <cstdio>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/screen/TKeyOwners.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUIPageContainer.h"
#include "platform/ui/XoUISystem.h"
#include "progress/TProtocolProcessorScenePersonalPack.h"
#include "progress/TScenePersonalPack.h"

namespace {
constexpr const char* kShowHead = "ScenePersonalPack_ShowHead";
// Names the page container and also, with a page number added, each page that onShowHeadCard puts
// into it.
constexpr const char* kHeadTab = "ScenePersonalPack_ShowHeadTab";
constexpr const char* kHeadClip = "ScenePersonalPack_ShowHeadClip";
constexpr const char* kPageDown = "ScenePersonalPack_PageDownPng";
constexpr const char* kPageUp = "ScenePersonalPack_PageUpPng";
constexpr const char* kShowFragment = "ScenePersonalPack_ShowFragment";
constexpr const char* kCelebration = "particleActionContainer";
constexpr const char* kComposeArmature = "text_wmhc";
// The grid of one page. Cells are placed by these two and split into pages by kHeadPageCells, so
// the numbers have to agree: 5 by 2 gives ten places.
constexpr int kHeadColumns = 5, kHeadRows = 2;
constexpr double kHeadRingScale = 0.5;
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }

TProtocolProcessorScenePersonalPack& processor() { return TProtocolProcessorScenePersonalPack::getInstance(); }

// The search goes on after the inserted text, so a replacement that contains the placeholder
// itself is not expanded again. The placeholder must not be empty.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

// endParAction is also written by name in the celebration's XML (xmlParAction), so renaming it
// means changing both places.
void TScenePersonalPack::bindHeadCards() {
    XO_BIND(onConfirmShowHead);
    XO_BIND(onCloseShowHead);
    XO_BIND(onHeadPageChanged);
    XO_BIND(onFragmentSure);
    XO_BIND(onFragmentBack);
    XO_BIND(endParAction);
}

// Puts both windows back to closed. An index of -1 means no head is waiting for its yes or no, and
// clearing the compose flag lets the next compose be sent even if an earlier one was never
// answered.
void TScenePersonalPack::resetHeadCards() {
    setChildVisible(m_Root, kShowHead, false);
    setChildVisible(m_Root, kShowFragment, false);
    m_iHeadIdx = -1;
    m_bComposeInFlight = false;
}

// ---- the head chooser ----

void TScenePersonalPack::setHeadTab(HeadTab tab) {
    m_tHeadTab = std::move(tab);
    onShowHeadCard();
}

// Builds the chooser anew from m_tHeadTab: first the empty pages, then one cell per head, and only
// then the layout, the key handler and the ring, which all need the cells in place.
void TScenePersonalPack::onShowHeadCard() {
    auto* container = findChild<XoUIPageContainer>(m_Root, kHeadTab);
    XoUIElement* strip = container ? container->getInnerContainer() : nullptr;
    if (!strip) return;
    // Stands in when no head list is held, so the chooser still opens, with no pages and no cells.
    static const HeadTab kEmpty;
    const HeadTab& t = m_tHeadTab ? static_cast<const HeadTab&>(*m_tHeadTab) : kEmpty;
    strip->removeAllChildren();
    // Rounds up, with zero heads kept apart. At ten cells a page, 10 heads give 9 / 10 + 1 = 1
    // page and 11 give 10 / 10 + 1 = 2.
    const int pages = t.shopItemId.size() <= 0 ? 0 : (t.shopItemId.size() - 1) / kHeadPageCells + 1;
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_shared<XoUIContainer>();
        page->setName(kHeadTab + std::to_string(i));
        page->setTag(i);
        page->setRelativeSize(1, 1);
        page->setAnchorPoint(0.5, 0.5);
        strip->addChild(page);
    }
    for (int i = 0; i < t.shopItemId.size(); ++i) {
        XoUIElementPtr cell = createRootElement(kHeadCellLayout);
        XoUIElement* page = strip->getChildElement(kHeadTab + std::to_string(i / kHeadPageCells));
        if (!cell || !page) break;
        // The index runs through all pages, not from zero on each. focusHead, shownHeads and the
        // OK key find a cell by this name, and onConfirmShowHead reads the chosen head from the
        // tag.
        cell->setName(kHeadCellLayout + std::to_string(i));
        cell->setTag(i);
        // Head 7 gets column 2 and row 1, so its centre is at x = 2.5 / 5 = 0.5 and y = 1 - 1.5 /
        // 2 = 0.25. Row 0 lies at y = 0.75: heights count from the bottom, hence the subtraction
        // from 1.
        const int column = i % kHeadColumns, row = (i % kHeadPageCells) / kHeadColumns;
        cell->setAnchorPoint(0.5, 0.5);
        cell->setRelativeSize(1.0 / kHeadColumns, 1.0 / kHeadRows);
        cell->setRelativePosition((column + 0.5) / kHeadColumns, 1 - (row + 0.5) / kHeadRows);
        for (const char* png : {"ScenePersonalPack_ShowHeadPng", "ScenePersonalPack_ShowHeadPng1"})
            setChildFile(cell.get(), png, t.shopItemIcon[i]);
        for (const char* ttf : {"ScenePersonalPack_ShowHeadTTF", "ScenePersonalPack_ShowHeadTTF1"})
            setChildText(cell.get(), ttf, t.shopItemName[i]);
        page->addChild(cell);
    }
    container->layoutPages();
    container->showPage(0);
    // Sets the two page arrows for the first page, since they depend on the number of pages just
    // built.
    pageCallback(0);
    setChildVisible(m_Root, kShowHead, true);
    if (XoUIElement* window = findChild(m_Root, kShowHead))
        TKeyOwners::open(window, [this](int key) { return headChooserKey(key); });
    // Does nothing when the list is empty, as no index is in range then.
    focusHead(0);
}

// Looks the item up by id each time instead of keeping its index, because the pack may be
// refreshed while a window is open. Gives -1 when no pack or id is held or the item is gone;
// callers pass the result through hasItem before using it.
int TScenePersonalPack::windowItem() const {
    if (!m_tPackTab || !m_windowItemId) return -1;
    for (int i = 0; i < m_tPackTab->name.size() && i < (int)m_tPackTab->itemId.size(); ++i)
        if (m_tPackTab->itemId[(size_t)i] == *m_windowItemId) return i;
    return -1;
}

// Moves the ring to a head, turning the page first when the head lies on another one. An index
// outside the list is ignored and the ring stays where it was.
void TScenePersonalPack::focusHead(int index) {
    const int count = m_tHeadTab ? m_tHeadTab->shopItemId.size() : 0;
    if (index < 0 || index >= count) return;
    m_iHeadFocus = index;
    // headChooserKey asks this walk first, so a mark left on the close button would take the next
    // key away from the heads.
    m_popUpWalk.reset();
    if (auto* container = findChild<XoUIPageContainer>(m_Root, kHeadTab);
        container && container->getCurrentPage() != index / kHeadPageCells) {
        container->showPage(index / kHeadPageCells);
        pageCallback(index / kHeadPageCells);
    }
    stb().focusElement(this, kHeadCellLayout + std::to_string(index), kHeadRingScale, FOUCE_TYPE5);
}

// The cells of the current page in index order. An entry is added even for a cell that isn't
// found, so that position k still stands for head page * kHeadPageCells + k, as headChooserKey
// assumes.
std::vector<XoUIElement*> TScenePersonalPack::shownHeads() const {
    std::vector<XoUIElement*> out;
    const int count = m_tHeadTab ? m_tHeadTab->shopItemId.size() : 0;
    auto* container = findChild<XoUIPageContainer>(m_Root, kHeadTab);
    const int page = container ? container->getCurrentPage() : 0;
    for (int i = page * kHeadPageCells; i < count && i < (page + 1) * kHeadPageCells; ++i)
        out.push_back(findChild(m_Root, kHeadCellLayout + std::to_string(i)));
    return out;
}

// Answers true for every key, also for those it does nothing with. Either the close button or a
// head holds the ring, and the arrows are handled differently for each.
bool TScenePersonalPack::headChooserKey(int key) {
    XoUIElement* window = findChild(m_Root, kShowHead);
    if (key == KEY_EXIT) {
        onCloseShowHead();
        return true;
    }
    // The close button holds the ring: OK closes, the arrows come back to the heads.
    if (XoUIElement* on = m_popUpWalk.focused(window)) {
        if (key == KEY_OK) {
            TFocusWalk::press(on);
            return true;
        }
        auto* container = findChild<XoUIPageContainer>(m_Root, kHeadTab);
        const int first = (container ? container->getCurrentPage() : 0) * kHeadPageCells;
        // The callback gets a position among the shown heads; adding the page's first index makes
        // it an index into the whole list. When no step is possible the ring is put back on the
        // button.
        if (!m_popUpWalk.stepAround(window, {findChild(m_Root, kHeadClip)}, shownHeads(), on, key,
                                    [this, first](size_t i) { focusHead(first + (int)i); }))
            m_popUpWalk.focus(on);
        return true;
    }
    const int count = m_tHeadTab ? m_tHeadTab->shopItemId.size() : 0;
    int to = -1;
    // Steps run over the whole list, so they can cross pages: at ten a page, right from head 9
    // goes to 10 and up from 12 to 7, each turning the page. Up from head 2 gives -3, which is out
    // of range and falls through to the walk below.
    switch (key) {
        case KEY_LEFT: to = m_iHeadFocus - 1; break;
        case KEY_RIGHT: to = m_iHeadFocus + 1; break;
        case KEY_UP: to = m_iHeadFocus - kHeadColumns; break;
        case KEY_DOWN: to = m_iHeadFocus + kHeadColumns; break;
        case KEY_OK: onConfirmShowHead(findChild(m_Root, kHeadCellLayout + std::to_string(m_iHeadFocus))); return true;
        default: return true;
    }
    if (to >= 0 && to < count) {
        focusHead(to);
        return true;
    }
    // Past the heads: what lies that way in the chooser (its close button above them).
    m_popUpWalk.stepAround(window, {findChild(m_Root, kHeadClip)}, {},
                           findChild(m_Root, kHeadCellLayout + std::to_string(m_iHeadFocus)), key, [](size_t) {});
    return true;
}

// The fragment window has only buttons to walk between, so the arrows go straight to m_popUpWalk.
// Like the chooser's handler it answers true for every key.
bool TScenePersonalPack::fragmentKey(int key) {
    XoUIElement* window = findChild(m_Root, kShowFragment);
    // The celebration over the screen holds the keys until it ends and closes the window.
    if (findChild(m_Root, kCelebration)) return true;
    if (key == KEY_EXIT) return onFragmentBack(), true;
    if (key == KEY_OK) {
        // A press of the marked button: compose, or back.
        if (XoUIElement* on = m_popUpWalk.focused(window)) TFocusWalk::press(on);
        return true;
    }
    m_popUpWalk.onKey(window, key);
    return true;
}

// kPageDown leads back and kPageUp forward. Of three pages, the first shows only kPageUp, the
// middle one both and the last only kPageDown; with a single page both are hidden. A hidden arrow
// also has its blinking stopped.
void TScenePersonalPack::pageCallback(int page) {
    const int count = m_tHeadTab ? m_tHeadTab->shopItemId.size() : 0;
    const int pages = count <= 0 ? 0 : (count - 1) / kHeadPageCells + 1;
    auto arrow = [this](const char* name, bool shown) {
        XoUIElement* e = findChild(m_Root, name);
        if (!e) return;
        e->setVisible(shown);
        if (shown)
            imageOpacityAction(e);
        else
            e->stopAllActions();
    };
    arrow(kPageDown, pages > 1 && page != 0);
    arrow(kPageUp, pages > 1 && page != pages - 1);
}

void TScenePersonalPack::imageOpacityAction(XoUIElement* image) {
    if (!image) return;
    // Called again on each page change, so the running fade is ended first; otherwise a second
    // endless one would be added to it. Full opacity gives every blink the same start.
    image->stopAllActions();
    image->setOpacity(255);
    image->runUIAction(XoUIActionRepeatForever::create(
        XoUIActionSequence::create({XoUIActionFadeTo::create(1, 0), XoUIActionFadeTo::create(1, 255)})));
}

// Only remembers the head and asks; nothing is sent until onChooseHeadCallback gets the answer. A
// null cell, as when the OK key finds none, is ignored.
void TScenePersonalPack::onConfirmShowHead(XoUIElement* cell) {
    if (!cell) return;
    TAudioManager::getInstance().playEffectClickOk();
    m_iHeadIdx = cell->getTag();
    TMsgManager::getInstance().showAlertWithYesAndNo(
        TClientText::personalPack_SureChooseShow, this,
        [](XoObject*, int code) { TScenePersonalPack::getInstance().onChooseHeadCallback(code); });
}

void TScenePersonalPack::onChooseHeadCallback(int code) {
    // Taken and cleared before any check, so a refusal also leaves no head waiting.
    const int idx = m_iHeadIdx;
    m_iHeadIdx = -1;
    const int item = windowItem();
    // The question may stay open while the lists change, so the head's index and the item are both
    // checked again here.
    if (code != RET_CONFIRM || !m_tHeadTab || idx < 0 || idx >= m_tHeadTab->shopItemId.size() || !hasItem(item)) return;
    processor().Send_PLAYER_SelectHeadIcon(m_tPackTab->itemId[item], m_tHeadTab->shopItemId[idx]);
}

// A refusal leaves the chooser open under the tip, so another head can be picked. On success one
// item is taken off and the window closes before the pack is refreshed.
void TScenePersonalPack::selectHeadBack(bool isSuccess, const std::string& message) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(message);
    if (!isSuccess) return;
    costNowItem(1);
    onCloseShowHead();
    refreshPack();
}

void TScenePersonalPack::onCloseShowHead(XoUIElement* button) {
    if (button) TAudioManager::getInstance().playEffectClickClose();
    // Read before the window is hidden. The ring goes back to the backpack only if the chooser was
    // really showing, so a call while it is closed does not move the focus.
    const bool wasShown = isOpen(m_Root, kShowHead) && findChild(m_Root, kShowHead)->isVisible();
    setChildVisible(m_Root, kShowHead, false);
    m_popUpWalk.reset();
    if (wasShown) m_pageWalk.reset();
    if (wasShown && m_currentItemIdx >= 0) ringOn(m_currentItemIdx);  // the backpack's ring again
}

// ---- the fragment window ----

void TScenePersonalPack::ShowFragment(const std::string& itemName, int costNum, int costType, int composeBase,
                                      const std::string& itemIcon) {
    const int item = windowItem();
    if (!hasItem(item)) return;
    const std::string& name = m_tPackTab->name[item];
    char text[512];
    // The arguments must keep the order of the text's placeholders: fragment name, number needed,
    // name of the result. Anything beyond 511 bytes is cut off.
    std::snprintf(text, sizeof text, TClientText::personalPack_FragmentDesc, name.c_str(), composeBase,
                  itemName.c_str());
    setChildText(m_Root, "ScenePersonalPack_FragmentDesc", text);
    setChildFile(m_Root, "ScenePersonalPack_FragmentBefore", m_tPackTab->icon[item]);
    setChildFile(m_Root, "ScenePersonalPack_FragmentAfter", itemIcon);
    setChildVisible(m_Root, kShowFragment, true);
    if (XoUIElement* window = findChild(m_Root, kShowFragment)) {
        TKeyOwners::open(window, [this](int key) { return fragmentKey(key); });
        // The ring starts on the compose button, so OK composes without an arrow key first.
        m_popUpWalk.focus(findChild(window, "ScenePersonalPack_FragmentSure"));
    }
    // Kept for afterFragment, which shows the icon only once the server has answered.
    m_tFragment = {itemIcon, itemName};
}

void TScenePersonalPack::onFragmentSure(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // A second press while the first compose is unanswered would spend a second set of fragments.
    const int item = windowItem();
    if (m_bComposeInFlight || !hasItem(item)) return;
    // The flag is set only after a successful send. A send that fails leaves it clear, so the
    // button can be pressed again; otherwise composeBack clears it.
    if (!processor().Send_PLAYER_SplinterCompose(m_tPackTab->itemId[item])) return;
    m_bComposeInFlight = true;
}

void TScenePersonalPack::composeBack(bool composeResult, const std::string& content, int costTicks, int costGold) {
    m_bComposeInFlight = false;
    TMsgManager::getInstance().endLoadding();
    if (composeResult) {
        auto& player = TGlobal::getInstance().m_tPlayer;
        // Despite their names, the two values are stored as the new balances, not subtracted from
        // the old ones.
        player.playerTickets = costTicks;
        player.playerGold = costGold;
    } else {
        TMsgManager::getInstance().showATip(content);
    }
    afterFragment(composeResult);
}

std::string TScenePersonalPack::xmlParAction(double seconds, const std::string& armature, const std::string& icon,
                                             bool iconVisible) {
    // The container's Name has to equal kCelebration, by which fragmentKey and endParAction find
    // the layer. Its delay action is what ends the celebration, by calling endParAction after
    // {seconds}.
    std::string xml =
        R"(<Element Type="XoUIContainer" Name="particleActionContainer" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5" TouchEnable="True" TouchSwallow="True" Order="50">
  <Element Type="XoUIImage" File="ui/common/bg-gray.png" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5"/>
  <Action Type="XoUIActionDelayTime" Duration="{seconds}" FinishFunction="endParAction"/>
  <Element Type="XoArmature" ArmatureName="{armature}" RelativePosition="0.5,0" AnchorPoint="0.5,1">
    <Action Type="XoUIArmatureAnimationById" AnimationId="0"/>
  </Element>
  <Element Type="XoUIContainer" Name="getgoodsCon" RelativePosition="0.5,0.45" RelativeSize="0.3,0.3" AnchorPoint="0.5,0.5">
    <Element Type="XoUIImage" Name="getgoodsIcon" File="{icon}" Scale="0.8" Visible="{visible}" UseOriginSize="True" RelativePosition="0.5,0.5" AnchorPoint="0.5,0.5"/>
    <Action Type="XoUIActionSequence">
      <ChildAction Type="XoUIActionScaleTo" Duration="0.3" Scale="2"/>
      <ChildAction Type="XoUIActionScaleTo" Duration="0.2" Scale="0.98"/>
    </Action>
  </Element>
  <Element Type="XoParticleSystemQuad" Name="particleAction" File="ui/lottery/star.png" Duration="2" TotalParticles="150" EmissionRate="150" Gravity="0,-500" Speed="500" AngleVar="180" Life="2" LifeVar="1" StartSize="20" EndSize="45" StartSpinVar="360" EndSpinVar="360" StartColor="255,0,0,255" StartColorVar="50,200,100,200" EndColor="1,1,1,1" Blend="Normal" RelativePosition="0.5,0.55" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/>
</Element>)";
    char duration[32];
    std::snprintf(duration, sizeof duration, "%g", seconds);
    // The texts go into attribute values as text only, whatever characters they hold.
    replaceAll(xml, "{seconds}", duration);
    replaceAll(xml, "{armature}", XoUIFreeTextBox::escape(armature));
    replaceAll(xml, "{icon}", XoUIFreeTextBox::escape(icon));
    replaceAll(xml, "{visible}", iconVisible ? "True" : "False");
    return xml;
}

// Starts the celebration after a successful compose only. Refreshing the pack and closing the
// window are left to endParAction.
void TScenePersonalPack::afterFragment(bool composeResult) {
    if (!composeResult || !m_Root) return;
    XoUIElementPtr layer = XoUISystem::getInstance().createUIElementFromXmlText(
        xmlParAction(kCelebrationSeconds, kComposeArmature, m_tFragment.itemIcon, true));
    if (layer) m_Root->addChild(layer);
}

void TScenePersonalPack::endParAction(XoUIElement*) {
    // The layer goes first, as fragmentKey ignores all keys while it exists. The pack is refreshed
    // before onFragmentBack, which then sets the ring on the renewed items.
    if (XoUIElement* layer = findChild(m_Root, kCelebration)) layer->removeFromParentAndCleanup(true);
    refreshPack();
    onFragmentBack();
}

// Closes in the same way as onCloseShowHead. endParAction and the exit key pass no button, so only
// a real press makes the click sound.
void TScenePersonalPack::onFragmentBack(XoUIElement* button) {
    if (button) TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* window = findChild(m_Root, kShowFragment);
    const bool wasShown = window && window->isVisible();
    setChildVisible(m_Root, kShowFragment, false);
    m_popUpWalk.reset();
    if (wasShown) m_pageWalk.reset();
    if (wasShown && m_currentItemIdx >= 0) ringOn(m_currentItemIdx);  // the backpack's ring again
}
