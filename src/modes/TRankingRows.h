#pragma once
// The controllers of the two ranking-row layouts. TUI_COMMON_playerRankRect
// holds the frame of a ranking list that a screen lays out for the programme
// mode ("UI_COMMON_playerRankRect"): while it shows it holds the queue
// processor's handlers, so that a queue reply is heard wherever the frame
// shows. TUIPersonRanking holds the player's own row of a ranking list
// ("PersonRanking").
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TUI_COMMON_playerRankRect : public XoSingleton<TUI_COMMON_playerRankRect>, public TScreen {
public:
    TUI_COMMON_playerRankRect();
    XoUIElement* m_Root = nullptr;
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onSelected(XoUIElement*) {}
    void scheduleTime(XoUIElement* element, double delta);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}
};

class TUIPersonRanking : public XoSingleton<TUIPersonRanking>, public TScreen {
public:
    TUIPersonRanking();
    XoUIElement* m_Root = nullptr;
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* element, double delta);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}
};
