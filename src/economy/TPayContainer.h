#pragma once
// The promotion pop-up "payContainer": the server pushes a promotion at any
// moment after role login; a picture promotion (kind 1) shows its picture, a
// jump promotion (kind 2) also a join button that leads to the screen or
// overlay of an interface id, an advert promotion (kind 4) asks for an
// interstitial advert. While switched off (the tutorial) pushes are stored and
// not shown. A new push removes an open pop-up before it shows its own, so the
// pop-up on screen is always the one the buttons and keys act on.
// While it is shown it takes the remote's keys: on a jump promotion the arrows
// walk its join and close buttons and OK presses the one the ring marks (first
// the join button); a picture promotion takes the arrows and OK and does
// nothing with them; back closes either. Closed, it
// is emptied and hidden (its root stays until the screen changes) and the
// screen under it has its keys and its ring back.
#include <memory>
#include <optional>
#include <string>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class XoAdvertView;
class XoUIElement;

class TPayContainer : public XoSingleton<TPayContainer>, public TScreen {
public:
    static constexpr const char* kLayoutName = "payContainer";
    static constexpr int TIP_PICTURE = 1, TIP_JUMP = 2, TIP_ADVERT = 4;

    // The last pushed promotion, in the order of the push.
    struct TableInfo {
        int m_nTipType = 0;
        std::string m_sMessage;
        std::string m_sIcon;
        int m_nInterfaceId = 0;
        int m_nBillId = 0;
        int m_nPriceId = 0;
        int m_nShopItemId = 0;
        std::string m_sShopItemName;
        std::string m_sShopItemIcon;
        std::string m_sAdCode;
    };

    TPayContainer();
    ~TPayContainer() override;

    // The pop-up shown last, while it is on screen.
    XoUIElement* m_Root = nullptr;
    // None until the first promotion; cleared when a pop-up leaves the screen.
    std::optional<TableInfo> m_tTableInfo;
    // Pushed promotions may show (true from the start; the tutorial clears it).
    bool m_bFlag = true;
    // An advertising service's offer-wall view, when one is held (never made
    // here); the rankings screen deletes it when it goes.
    std::unique_ptr<XoAdvertView> m_adObject;
    // True while an offer wall is being opened (nothing in the client sets it).
    bool m_bIsJumpingScoreWall = false;

    // The pop-up for what m_tTableInfo holds, over the running screen (z 12).
    void CreatePayContainer();
    // False: the shown pop-up goes and later pushes are only stored.
    void SetPayContainerFlag(bool flag);
    // The join button (and OK): the jump of a jump promotion.
    void onActionBtnClick(XoUIElement* sender = nullptr);
    // The close control (and back): the pop-up goes.
    void onCloseBtnClick(XoUIElement* sender = nullptr);
    // The interstitial advert and its analytics event.
    void JumpScoreWall();
    bool IsJumpingScoreWall() const { return m_bIsJumpingScoreWall; }
    void JumpingFailedCallback() { m_bIsJumpingScoreWall = false; }

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // Opens the target of an interface id; false for an id without one.
    static bool jumpTo(int interfaceId);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void init();
    // Empties and hides the shown pop-up, giving the ring back.
    void empty();
    TFocusWalk m_walk;
    void removePopUp();
};
