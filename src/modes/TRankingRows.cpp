/*
 * Controls the two ranking-row layouts, whose work is mostly to keep their root pointer true. The
 * frame's controller also holds the queue processor in its scope from enter to exit. Both stop an
 * element's schedule on its first tick and again on exit.
 */
#include "modes/TRankingRows.h"

#include "modes/TProtocolProcessorSceneHallZhanShen.h"
#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(TUI_COMMON_playerRankRect);
XO_REGISTER_GLOBAL(TUIPersonRanking);

namespace {
// A null element is ignored, so exits without a root pass through.
void stop(XoUIElement* e) {
    if (e) e->disableSchedule();
}
}  // namespace

TUI_COMMON_playerRankRect::TUI_COMMON_playerRankRect() : TScreen("TUI_COMMON_playerRankRect") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onSelected);
    XO_BIND(scheduleTime);
}

void TUI_COMMON_playerRankRect::onEnter(XoUIElement* root) {
    m_Root = root;
    m_scope.processor(TProtocolProcessorSceneHallZhanShen::getInstance());
}

void TUI_COMMON_playerRankRect::onExit(XoUIElement* root) {
    stop(root);
    // An exit for a root that a newer one has replaced must not release the handlers the newer
    // frame holds.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
}

// Stops the schedule on its first tick, so it does no repeated work.
void TUI_COMMON_playerRankRect::scheduleTime(XoUIElement* element, double) { stop(element); }

TUIPersonRanking::TUIPersonRanking() : TScreen("TUIPersonRanking") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
}

void TUIPersonRanking::onEnter(XoUIElement* root) { m_Root = root; }

void TUIPersonRanking::onExit(XoUIElement* root) {
    stop(root);
    if (root == m_Root) m_Root = nullptr;
}

void TUIPersonRanking::scheduleTime(XoUIElement* element, double) { stop(element); }
