#pragma once
// The personal centre's processor: the backpack list, the use of an item,
// the sale of items, the head card's heads and choice and the fragment's
// compose, and their replies. Registered at the personal centre's
// entry, unregistered at its exit.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorScenePersonalPack : public XoSingleton<TProtocolProcessorScenePersonalPack>,
                                            public TProtocolProcessorBase {
public:
    TProtocolProcessorScenePersonalPack();

    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected; the caller shows the loading box ----
    void Send_PLAYER_GetPackageList();
    // kind 1 use, 2 stop.
    void Send_PLAYER_UsePackageItem(int itemId, int useType);
    void Send_PLAYER_SaleItem(int itemId, int saleNum);
    // The head card's heads and the fragment's recipe: under the loading box.
    void Send_PLAYER_GetHeadIconList(int itemId);
    void Send_PLAYER_GetSplinterInfo(int itemId);
    // The choice and the compose: without a loading box. The compose gives whether it was sent.
    void Send_PLAYER_SelectHeadIcon(int itemId, int headIconId);
    bool Send_PLAYER_SplinterCompose(int itemId);

    // ---- replies ----
    // The sixteen lists of the backpack, each cut or padded to the name list: the record replaced, the grid rebuilt.
    void Parse_PLAYER_GetPackageListOk(const TMessage::PLAYER_GetPackageListOk& m);
    // On success the local copy changes; the text as a tip.
    void Parse_PLAYER_UsePackageItemOk(const TMessage::PLAYER_UsePackageItemOk& m);
    // On success the count drops and the gold is added; the text as a tip.
    void Parse_PLAYER_SaleItemOk(const TMessage::PLAYER_SaleItemOk& m);
    // The heads (lists cut or padded to the id list): the chooser opens.
    void Parse_PLAYER_GetHeadIconListOk(const TMessage::PLAYER_GetHeadIconListOk& m);
    // On success one head card spent, the chooser closed, the backpack reloaded.
    void Parse_PLAYER_SelectHeadIconOk(const TMessage::PLAYER_SelectHeadIconOk& m);
    // The fragment window opens.
    void Parse_PLAYER_GetSplinterInfoOk(const TMessage::PLAYER_GetSplinterInfoOk& m);
    // Both totals set on success, then the celebration.
    void Parse_PLAYER_SplinterComposeOk(const TMessage::PLAYER_SplinterComposeOk& m);

    // The personal centre that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void setPackTab(TMessage::PLAYER_GetPackageListOk tab) = 0;
        virtual void updateAfterUse() = 0;
        virtual void updateAfterSale(int obtainGold) = 0;
        virtual void setHeadTab(TMessage::PLAYER_GetHeadIconListOk tab) = 0;
        virtual void selectHeadBack(bool isSuccess, const std::string& message) = 0;
        virtual void ShowFragment(const std::string& itemName, int costNum, int costType, int composeBase,
                                  const std::string& itemIcon) = 0;
        virtual void composeBack(bool composeResult, const std::string& content, int costTicks, int costGold) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
