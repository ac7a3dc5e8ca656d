#pragma once
// The newbie gift's window "UINewbieGift" over the hub: the gift's items, one
// row each, and a confirm button that claims them all. It opens while the
// gift has not been claimed; the status reply fills it, the claim reply (or a
// status that says claimed) removes it.
// Shown, it takes the remote's keys: while the hub's key lesson lies over it
// the lesson takes them (through the hub, which steps it); then the ring is on
// the confirm button, OK claims and back closes the window (it comes again at
// the next entry to the hub while the gift is unclaimed).
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TUINewbieGift : public XoSingleton<TUINewbieGift>, public TScreen, public TProtocolProcessorUINewbieGift::Window {
public:
    static constexpr const char* kLayoutName = "UINewbieGift";
    static constexpr const char* kRowLayout = "QmContainerShopItem";

    using Data = TProtocolProcessorUINewbieGift::Data;

    TUINewbieGift();

    XoUIElement* m_Root = nullptr;

    // The window, hidden until the status fills it; none once claimed.
    XoUIElement* createWindow();
    void closeWindow() override;
    // The confirm button and the hub's OK: the claim.
    void onButtonMakeSure(XoUIElement* sender = nullptr);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // The items of the gift's record, shown.
    void fillWindow() override;

    // The count text of an item: for ever, days, or the count.
    static std::string countText(int days, int count);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    TFocusWalk m_walk;
};
