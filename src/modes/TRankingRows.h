#pragma once
// The controllers of the two ranking-row layouts. TUI_COMMON_playerRankRect
// holds the frame of a ranking list that a screen lays out for the programme
// mode ("UI_COMMON_playerRankRect"): at its entry it registers the queue
// processor's handlers, so that a queue reply is heard wherever the frame
// shows, and it leaves them registered at its exit. TUIPersonRanking holds the
// player's own row of a ranking list ("PersonRanking").
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TUI_COMMON_playerRankRect : public XoSingleton<TUI_COMMON_playerRankRect>, public XoObject {
public:
    TUI_COMMON_playerRankRect();
    XoUIElement* m_Root = nullptr;
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onSelected(XoUIElement*) {}
    void scheduleTime(XoUIElement* element, double delta);
};

class TUIPersonRanking : public XoSingleton<TUIPersonRanking>, public XoObject {
public:
    TUIPersonRanking();
    XoUIElement* m_Root = nullptr;
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* element, double delta);
};
