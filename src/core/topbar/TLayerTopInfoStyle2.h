#pragma once
// The top bar of most screens after login (layout "LayerTopInfoStyle2"): head
// picture, name and title, level and experience, the membership look, diamonds
// and gold, clock, mute toggle, and the personal-centre, membership and return
// buttons. It refreshes itself once a second from the player record. A pop-up
// over a screen may add a bar of its own; the bars form a stack and the refresh
// always works on the topmost one, which closing brings back to the one below.
#include <optional>
#include <string>
#include <vector>

#include "core/TElementOwner.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TLayerTopInfoStyle2 : public XoSingleton<TLayerTopInfoStyle2>, public TScreen {
public:
    static constexpr const char* kLayout = "LayerTopInfoStyle2";
    static constexpr const char* kPlayerButton = "XoUIButton_LayerTopInfoStyle2_PlayerHerd";  // tag 0
    static constexpr const char* kVipButton = "XoUIButton_LayerTopInfoStyle2_VipUp";          // tag 1

    // What the bar of one stack level shows now; none: not drawn yet.
    struct PlayerForTopShow {
        std::optional<int> playerTickets, playerGold;
        std::optional<bool> memberLook;  // the member look is shown
        std::optional<std::optional<int>> playerVipLevel;
        std::optional<std::string> playerName, playerTitle;
        std::optional<std::optional<int>> playerLevel;
        std::optional<int> exp, upgraDeexp, playerSex, playerHeadIcon;
    };
    // One open bar: its root and what it shows.
    struct Level {
        XoUIElement* root = nullptr;
        PlayerForTopShow shown;
    };

    TLayerTopInfoStyle2();

    // Adds a bar under the owner and gives its root; none without an owner or
    // when the layout cannot be built. Without player info the player group is
    // hidden and the right-hand group starts at the left edge of the screen;
    // without the return button that button is hidden.
    XoUIElementPtr createLayer(TElementOwner owner, bool showPlayerInfo = false, bool showReturnButton = false);
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    // The bar's schedule (every second): refreshes the topmost bar.
    void scheduleTime(XoUIElement* element, double elapsed);
    void refresh();
    // The mute toggle: flips, applies and saves the mute flag, then refreshes.
    void onClickSoundSet(XoUIElement* element);
    // A bar button (also the remote's OK on a focused one): tag 0 the personal
    // centre, tag 1 the membership screen for a member. Always the click sound.
    void onButtonClick(XoUIElement* element);
    // Press feedback: scale 1.2 back to 1 in 0.1 s.
    void onButtonAction(XoUIElement* element);
    // Back to the island hub (also the screens' back key).
    void onReturnIsland();
    void changeTouchEnable();
    // Hides the membership group while the membership switch is off.
    void checkState();

    // The experience text: "exp/threshold", shortened from 10000 on to thousands
    // with one decimal ("12.3k/20k").
    static std::string expText(int exp, int threshold);
    // The bar's percentage: exp x 100 / threshold, at most 100; none for threshold 0.
    static std::optional<double> expPercentage(int exp, int threshold);

    XoUIElement* m_Root = nullptr;  // the topmost open bar
    bool m_touchEnable = true;
    // The open bars, lowest first, each with the values it shows
    // (m_tPlayerForTopShowTemp per level). m_index is 1 with no bar open and
    // one more for each open bar.
    std::vector<Level> m_stack;
    int m_index = 1;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    void refreshBar(XoUIElement* bar, PlayerForTopShow& shown);
    void syncTop();
    PlayerForTopShow* levelOf(XoUIElement* bar);
};
