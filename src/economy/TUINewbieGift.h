#pragma once
// The newbie gift's window "UINewbieGift" over the hub: the gift's items, one
// row each, and a confirm button that claims them all. It opens while the
// gift has not been claimed; the status reply fills it, the claim reply (or a
// status that says claimed) removes it.
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "progress/TRewardList.h"

class TUINewbieGift : public XoSingleton<TUINewbieGift>, public TScreen {
public:
    static constexpr const char* kLayoutName = "UINewbieGift";
    static constexpr const char* kRowLayout = "QmContainerShopItem";

    // The gift's items in claim order, one list per field.
    using Data = TRewardClaim;

    TUINewbieGift();

    XoUIElement* m_Root = nullptr;
    // True once claimed; the window is not opened while it is.
    bool m_bFinish = false;
    // The tutorial progress text of the last status reply.
    std::string m_schedule;
    Data m_Data;
    // True once a status reply brought the items (the claim waits for it).
    bool m_bHasData = false;

    // The window, hidden until the status fills it; none once claimed.
    XoUIElement* createWindow();
    void closeWindow();
    // The confirm button and the hub's OK: the claim.
    void onButtonMakeSure(XoUIElement* sender = nullptr);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- the processor's replies ----
    void statusReply(bool claimed, std::string schedule, Data data);
    void claimReply(int tickets, int gold);

    // The count text of an item: for ever, days, or the count.
    static std::string countText(int days, int count);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    void fillWindow();
};
