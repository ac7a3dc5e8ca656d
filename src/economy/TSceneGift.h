#pragma once
// The gift-pack shop "SceneGift": three tabs of packs (1 diamond packs, 2
// level packs, 3 event packs), four packs a page on a paged strip with page
// dots and blinking arrows, each pack's price, limit, badge and why it cannot
// be bought; a pack's preview (the items it holds) and buying for diamonds.
// Purchases go out without the loading box, so several may be in flight: they
// are kept in the order sent and each result belongs to the oldest one still
// unanswered, so a result marks the pack of its own request. A pack limited to
// once a day or once ever is marked bought after a successful purchase until
// the screen is entered again. Leaving goes back to the remembered screen.
// Remote control: the tab row and the pack row (a focus ring on the pack),
// past their ends the page arrows, below them the return button, above them
// the top bar; the preview takes the keys while it is shown.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorSceneGift.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

class TSceneGift : public XoSingleton<TSceneGift>, public TScreen, public TProtocolProcessorSceneGift::Screen {
public:
    static constexpr const char* kLayoutName = "SceneGift";
    static constexpr const char* kCellTemplate = "SceneGift_GiftCeil";
    static constexpr const char* kPreviewTemplate = "SceneGift_PreviewCeil";
    static constexpr int kPageCells = 4;
    static constexpr int kTabs = 3;
    // Purchase limits.
    static constexpr int BUY_NO_LIMIT = -1, BUY_ONCE_A_DAY = 1, BUY_ONCE = 2;
    // The page turn's slide, and the arrows' blink (each way).
    static constexpr double kSlideSeconds = 0.5, kBlinkSeconds = 1;
    // The focus ring's scale on a pack.
    static constexpr double kRingScale = 3;

    // The packs of one tab (parallel lists, one entry a pack, as many as giftId has).
    using GiftList = TMessage::GIFT_GetGiftListOk;
    // The items of the pack previewed last (as many as itemName has).
    using GiftPreview = TMessage::GIFT_GetGiftContentOk;
    // A purchase sent and not yet answered.
    struct Purchase {
        int menu = 0, index = 0, giftId = 0;
    };

    TSceneGift();

    // ---- state ----
    XoUIElement* m_Root = nullptr;
    int m_curMenuIndex = -1;
    int m_currentPageIndex = -1;
    int m_curGiftIndex = -1;
    int m_buyMenuIndex = -1, m_buyGiftIndex = -1;
    std::map<int, GiftList> m_tGift;
    GiftPreview m_tGiftPreview;
    bool showPreview_flag = false;
    // Purchases in flight, oldest first.
    std::deque<Purchase> m_buyInFlight;

    // ---- host calls and layout handlers ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onBack(XoUIElement* = nullptr);
    void onChooseMenu(XoUIElement* sender);
    void onChooseMenu(XoUIElement* sender, int tab);
    void onShowMenu();
    void initTable();
    void onPageContainerCallback(XoUIElement* pager, int page);
    void onPageContainerCallback(int page);
    void OnLeftArrow(XoUIElement* sender);
    void OnRightArrow(XoUIElement* sender);
    void ArrowChanged(int delta);
    void onShowPreview(XoUIElement* sender);
    void onShowPreview(XoUIElement* sender, int index);
    void showPreview();
    void onClosePreview(XoUIElement* sender = nullptr);
    void onBuyGift(XoUIElement* sender);
    void onBuyGift(XoUIElement* sender, int index);
    // Marks the pack of that purchase bought when its limit is once a day or once ever.
    void AfterBuy(const Purchase& purchase);
    void changeGray(XoUIElement* element);
    void initSTB();

    // ---- the processor's replies ----
    void listArrived(GiftList list) override;
    void contentArrived(GiftPreview preview) override;
    void buyResult(bool ok, const std::string& content, int tickets) override;
    // A refusal of a purchase: its request is answered.
    void buyRefused();

    // The list of the tab on screen, or none.
    const GiftList* shownList() const;
    // Packs on the page on screen.
    int packsOnPage() const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void fillCell(XoUIElement* cell, const GiftList& list, int i);
    void markBought(XoUIElement* cell, int i);
    void focusPack(int position);
    void focusTabRow();
    void pressPreviewBuy();
    void keepFocusOnPage();
    void previewTakesKeys();
    // The tabs and the packs of the page shown.
    std::vector<XoUIElement*> ownItems() const;
    // The arrow from a tab, a pack or a control around them to the nearest
    // thing that way; false when there is none.
    bool walkFrom(const XoUIElement* from, int key);
    // The page arrows, the return button and the top bar.
    TFocusWalk m_walk;
    TFocusWalk m_previewWalk;
    XoUIElement* child(const std::string& name) const;
};
