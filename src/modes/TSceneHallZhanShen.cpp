/*
 * Runs the programme-mode hall: it shows the ranking, joins the queue on quick game and moves a
 * focus over three rows for the remote. Entering takes the queue and ranking processors into the
 * scope, then asks for the list; leaving cancels a pending queue place before the scope is
 * released. The list itself is filled by TSceneRanking, which is told the same period. An arrow
 * first tries the focus rows and, where they do not move, walks on to the nearest control that
 * way. The focus table is rebuilt before each move, because the ranking rows come and go with the
 * list.
 */
#include "modes/TSceneHallZhanShen.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "hub/TUIIslandPanel.h"
#include "mail/TProtocolProcessorSceneRanking.h"
#include "mail/TSceneRanking.h"
#include "modes/TProtocolProcessorSceneHallZhanShen.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIPageContainer.h"
#include "settings/TCommonRegluation.h"
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TSceneHallZhanShen);

namespace {
constexpr double kFocusScale = 2;
TGlobal_Frame_Setting_STB& focus() { return TGlobal_Frame_Setting_STB::getInstance(); }
TProtocolProcessorSceneHallZhanShen& queue() { return TProtocolProcessorSceneHallZhanShen::getInstance(); }
TProtocolProcessorSceneRanking& ranking() { return TProtocolProcessorSceneRanking::getInstance(); }
int me() { return TGlobal::getInstance().m_tPlayer.playerId.value_or(0); }
}  // namespace

TSceneHallZhanShen::TSceneHallZhanShen() : TScreen("TSceneHallZhanShen") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onQuickGame);
    XO_BIND(OnAllRankingClick);
    XO_BIND(OnThisWeekRankClick);
    XO_BIND(clickLotteryRule);
    XO_BIND(onLeave);
    XO_BIND(closeClick);
    XO_BIND(onClickTask);
}

void TSceneHallZhanShen::onEnter(XoUIElement* root) {
    m_Root = root;
    // Both processors are held before askForList below, so that the reply finds its handlers.
    m_scope.processor(queue());
    m_scope.processor(ranking());
    // The shared ranking screen receives the replies although this hall is on show, and
    // m_SceneRoot tells the processor under which root the list lies.
    m_scope.repliesTo(ranking().m_screen, &TSceneRanking::getInstance());
    ranking().m_SceneRoot = root;
    TCommon_UI_Click::getInstance().createUIClick();
    if (auto* tabs = findChild<XoUICheckBoxGroup>(root, "PallowGodGroup")) tabs->setCheckIndex(0);
    if (XoUIElementPtr list = createRootElement("SceneRankingPulbic"); list && root) {
        list->setAnchorPoint(0.5, 0.5);
        list->setRelativePosition(0.5, 0.5);
        // Added at order -1, which puts the list behind the hall's elements of order 0 and above.
        root->addChild(list, -1);
        // The relative position is resolved to pixels only once the list has its parent, so the
        // shift by 20 comes after addChild.
        const XoPoint p = list->getPosition();
        list->setPosition({p.x, p.y + 20});
    }
    TLayerTopInfoStyle2::getInstance().createLayer(this, false, true);
    TUIIslandPanel::getInstance().createIslandPanel(
        this, TUIIslandPanel::UI_ISLAND_PANEL | TUIIslandPanel::UI_TALK_BUTTON, true);
    m_RankingMain = CONST_ALL;
    // The hall and the shared ranking screen each keep a period and a kind; both are set here so
    // that a choice left from an earlier visit does not stay.
    TSceneRanking::getInstance().m_RankingMain = CONST_ALL;
    TSceneRanking::getInstance().m_RankingSub = m_RankingSub;
    askForList(CONST_ALL);
    TGlobal::getInstance().changeChatChannel(Chat_Channel_WorldKing);
    saveCurScene(kLayoutName);
    // A pop-up reference left from an earlier scene would make the next accepting reply think its
    // box is already open.
    queue().m_mathlayer.reset();
    TAudioManager::getInstance().playBGM(TAudioResource::bg_island);
    initSTB();
}

void TSceneHallZhanShen::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // A late exit of an old root must not take down the state of the hall now on show.
    if (root != m_Root) return;
    OnExitSTB();
    // A player still queued leaves the queue with the hall.
    if (queue().m_bQueued) queue().onCancelMatch();
    queue().m_bQueued = false;
    m_scope.release();
    queue().m_mathlayer.reset();
    m_Root = nullptr;
    TGlobal::getInstance().gcOnExit();
}

// Tells the shared ranking screen the period first, so that the reply is laid out under the period
// it was asked for.
void TSceneHallZhanShen::askForList(int period) {
    TSceneRanking::getInstance().m_RankingMain = period;
    ranking().Send_PLAYER_GetTopRecord(period, m_RankingSub);
}

void TSceneHallZhanShen::onQuickGame(XoUIElement*) {
    // The tutorial is moved on before the request goes out.
    TUITeachPanel::getInstance().doNextActive();
    queue().Send_ROOM_QuickMatch(me());
}

void TSceneHallZhanShen::OnAllRankingClick() {
    // The period already shown is not asked for again, which also saves its loading box.
    if (m_RankingMain == CONST_ALL) return;
    TAudioManager::getInstance().playEffectClickOk();
    m_RankingMain = CONST_ALL;
    askForList(CONST_ALL);
}

void TSceneHallZhanShen::OnThisWeekRankClick() {
    if (m_RankingMain == CONST_WEEK) return;
    TAudioManager::getInstance().playEffectClickOk();
    m_RankingMain = CONST_WEEK;
    askForList(CONST_WEEK);
}

void TSceneHallZhanShen::clickLotteryRule(XoUIElement*) {
    // The pop-up keeps its own order, above the hall's elements.
    TCommonRegluation::getInstance().createRegluation(this, nullptr, 1);
}

void TSceneHallZhanShen::onLeave() { replaceScene("SceneIsland"); }
void TSceneHallZhanShen::closeClick(XoUIElement*) { onLeave(); }
void TSceneHallZhanShen::onClickTask(XoUIElement*) { onLeave(); }

void TSceneHallZhanShen::createTeachPanel() {
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    // The second step is tried only when the first one does not come up.
    if (!teach.createTeachPanel(this, TUITeachPanel::HallA)) teach.createTeachPanel(this, TUITeachPanel::HallB);
}

// ---- remote control ----

std::vector<std::string> TSceneHallZhanShen::rankingRow() const {
    std::vector<std::string> row;
    const int n = focus().m_TotleItemNumber;
    // The pages of cards are built as the focus reaches them: a row is there when its page is.
    auto* pager = findChild<XoUIPageContainer>(m_Root, "CharacterPageContainer");
    // With a page source the rows are judged by the pages built so far, otherwise by whether the
    // button itself can be found.
    const bool paged = pager && pager->hasPageSource();
    for (int i = 0; i < n; ++i) {
        std::string name = "clickButton" + std::to_string(i);
        // With 12 items and 2 pages built, rows 0 to 9 are listed and row 10 stops the loop, since
        // 10 / 5 is 2. Breaking at the first gap keeps the list without holes.
        if (paged ? i / kRowsPerPage >= pager->getPageCount() : !findChildElement(m_Root, name)) break;
        row.push_back(std::move(name));
    }
    return row;
}

namespace {
using Row = TGlobal_Frame_Setting_STB::Row;
// The focus rows of the hall, 1 to 3, top to bottom.
Row rowOf(int row) { return row == 1 ? Row::Top : row == 2 ? Row::Middle : Row::Bottom; }
}  // namespace

void TSceneHallZhanShen::refreshFocusTable() {
    // The order of the three lists must match rowOf: tabs, ranking rows, quick game.
    focus().setFocusTable({{kWeekTab, kAllTab}, rankingRow(), {kQuickGame}});
}

// Answers the focused row from 1 to 3 by the frame's flags, or 0 when none of them is set.
int TSceneHallZhanShen::activeRow() const {
    const auto& f = focus();
    return f.m_Save_Top_Select_flag ? 1 : f.m_Save_Middle_Select_flag ? 2 : f.m_Save_Bottom_Select_flag ? 3 : 0;
}

void TSceneHallZhanShen::drawFocus() { focus().CreateFocusCheckBox(this, focus().m_ElementFlag, kFocusScale); }

// Puts the first focus on the week tab and seeds the remembered entry of the other two rows, so
// that the first step down has a target. A walk left outside the rows is dropped.
void TSceneHallZhanShen::initSTB() {
    auto& f = focus();
    if (m_Root) m_Root->setEnableKeypad(true);
    m_walk.reset();
    f.focusRow(Row::Top, kWeekTab, 1);
    f.rememberInRow(Row::Middle, "clickButton0");
    f.rememberInRow(Row::Bottom, kQuickGame);
    refreshFocusTable();
    f.setSceneName(m_Root ? m_Root->getName() : std::string(kLayoutName));
    f.CreateFocusCheckBox(this, f.m_ElementFlag, 1);
}

void TSceneHallZhanShen::OnExitSTB() {
    m_walk.reset();
    focus().OnExitSTB();
}

void TSceneHallZhanShen::UpDownKeyOption(int key) {
    auto& f = focus();
    refreshFocusTable();
    const int row = activeRow();
    const int to = key == KEY_UP ? row - 1 : row + 1;
    // Without an active row, or past the first or last row, nothing changes; arrow() reads that as
    // a sign to walk on.
    if (row == 0 || to < 1 || to > 3) return;
    std::optional<std::string> saved = f.savedEntry(rowOf(to));
    // A saved ranking row that a shorter list took away gives way to the last row there is.
    const std::vector<std::string>& cells = f.m_FocusTable[(size_t)to - 1];
    // If clickButton7 was remembered and the new list ends at clickButton2, the focus goes to
    // clickButton2. The check is for the ranking row only, as the other two have fixed entries.
    if (to == 2 && !cells.empty() && std::find(cells.begin(), cells.end(), saved.value_or("")) == cells.end())
        saved = cells.back();
    f.focusRow(rowOf(to), saved);
    drawFocus();
}

void TSceneHallZhanShen::LeftRightKeyOption(int key) {
    auto& f = focus();
    refreshFocusTable();
    const int row = activeRow();
    if (row == 0) return;
    const std::vector<std::string>& cells = f.m_FocusTable[(size_t)row - 1];
    if (cells.empty()) return;
    auto at = std::find(cells.begin(), cells.end(), f.m_ElementFlag.value_or(""));
    // A focused name that is no longer in the row counts as its last cell. Otherwise this is the
    // position from 1, so the second cell gives 2.
    int i = at == cells.end() ? (int)cells.size() : (int)(at - cells.begin()) + 1;  // from 1
    // Both ends hold instead of wrapping round; the unchanged name then lets arrow() walk on to
    // what lies beside the row.
    if (key == KEY_LEFT && i > 1) --i;
    if (key == KEY_RIGHT && i < (int)cells.size()) ++i;
    const std::string& now = cells[(size_t)i - 1];
    f.focusRow(rowOf(row), now, i);
    if (row == 2) {
        auto* pager = findChild<XoUIPageContainer>(m_Root, "CharacterPageContainer");
        // Turns a position from 1 into a page from 0: position 5 gives (5 + 4) / 5 - 1 = 0, and
        // position 6 gives 1.
        const int page = (i + kRowsPerPage - 1) / kRowsPerPage - 1;
        if (pager && page != pager->getCurrentPage()) pager->showPage(page);
    }
    // The tabs show their period on OK (as their touch does): a request per
    // arrow would put the ranking's loading box over the hall at each step.
    drawFocus();
}

bool TSceneHallZhanShen::walkFrom(XoUIElement* from, int key) {
    XoUIElement* to = from ? TFocusWalk::nextAlong(TFocusWalk::controls(m_Root), from, key) : nullptr;
    if (!to) return false;
    refreshFocusTable();
    const auto& table = focus().m_FocusTable;
    for (size_t r = 0; r < table.size(); ++r) {
        // A control found by the walk may be a row's own element, so its name is looked for in the
        // fresh table. A hit drops the walk and gives the focus to that row, with its position
        // from 1.
        auto it = std::find(table[r].begin(), table[r].end(), to->getName());
        if (it == table[r].end()) continue;
        m_walk.reset();
        focus().focusRow(rowOf((int)r + 1), to->getName(), (int)(it - table[r].begin()) + 1);
        drawFocus();
        return true;
    }
    // Not part of a row: the walk itself holds the focus until an arrow leads back.
    m_walk.focus(to);
    return true;
}

void TSceneHallZhanShen::arrow(int key) {
    // While the focus is outside the rows, the row logic is left out altogether.
    if (XoUIElement* outside = m_walk.focused(m_Root)) {
        walkFrom(outside, key);
        return;
    }
    auto& f = focus();
    // A copy, since the row methods change m_ElementFlag, and the comparison below needs the old
    // value.
    const std::optional<std::string> before = f.m_ElementFlag;
    // Taken before the move, because the active row can be another one afterwards.
    const bool acrossTabs = activeRow() == 1 && (key == KEY_LEFT || key == KEY_RIGHT);
    if (key == KEY_UP || key == KEY_DOWN)
        UpDownKeyOption(key);
    else
        LeftRightKeyOption(key);
    // The rows did not move it: on to what lies that way (the tabs keep to their row).
    if (before && f.m_ElementFlag == before && !acrossTabs) walkFrom(findChildElement(m_Root, *before), key);
}

void TSceneHallZhanShen::onKey(int key) {
    auto& f = focus();
    switch (key) {
        case KEY_UP:
        case KEY_DOWN:
        case KEY_LEFT:
        case KEY_RIGHT: arrow(key); break;
        case KEY_OK: {
            // A control reached by the walk is pressed as a touch would press it; the rows' own
            // entries are handled by name below.
            if (XoUIElement* outside = m_walk.focused(m_Root)) {
                TFocusWalk::press(outside);
                break;
            }
            const std::string name = f.m_ElementFlag.value_or("");
            if (name == kWeekTab || name == kAllTab) {
                // OK sets the tab's check itself, as no touch did it; the click method then
                // returns early if that period is already shown.
                if (auto* tabs = findChild<XoUICheckBoxGroup>(m_Root, "PallowGodGroup"))
                    tabs->setCheckIndex(name == kWeekTab ? 0 : 1);
                name == kWeekTab ? OnThisWeekRankClick() : OnAllRankingClick();
            } else if (name == kQuickGame) {
                onQuickGame(findChildElement(m_Root, name));
            } else if (XoUIElement* row = findChildElement(m_Root, name)) {
                // The ranking rows belong to the shared ranking screen, so their press is passed
                // on to it.
                TSceneRanking::getInstance().itemButtonClick(row);
            }
            break;
        }
        case KEY_EXIT: closeClick(nullptr); break;
        default: break;
    }
}

void TSceneHallZhanShen::onKeyboardClicked(XoUIElement*, int message, int wparam, int) {
    // Only the arrows act here; A and S have no action in the hall.
    const int key = TGlobal_Frame_Setting_STB::desktopKeyToRemote(message, wparam);
    // The range test needs the four arrow codes to lie together from KEY_LEFT to KEY_DOWN; other
    // keys fall outside and are dropped.
    if (key >= KEY_LEFT && key <= KEY_DOWN) handleKey(key);
}
