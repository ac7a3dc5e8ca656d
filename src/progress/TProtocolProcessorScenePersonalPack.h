#pragma once
// The personal centre's processor: the backpack list, the use of an item,
// the sale of items, the head card's heads and choice and the fragment's
// compose, and their replies. Registered at the personal centre's
// entry, unregistered at its exit.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

struct XoMessageFields;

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

    // ---- replies (fields: TProtocol's shapes) ----
    // The sixteen lists of the backpack: the record replaced, the grid rebuilt.
    void Parse_PLAYER_GetPackageListOk(const XoMessageFields& fields);
    // useResult, content: on success the local copy changes; the text as a tip.
    void Parse_PLAYER_UsePackageItemOk(const XoMessageFields& fields);
    // saleResult, content, obtainGold: on success the count drops and the gold is added; the text as a tip.
    void Parse_PLAYER_SaleItemOk(const XoMessageFields& fields);
    // The heads (lists cut or padded to the id list): the chooser opens.
    void Parse_PLAYER_GetHeadIconListOk(const XoMessageFields& fields);
    // isSuccess, message: on success one head card spent, the chooser closed, the backpack reloaded.
    void Parse_PLAYER_SelectHeadIconOk(const XoMessageFields& fields);
    // itemName, costNum, costType, composeBase, itemIcon: the fragment window opens.
    void Parse_PLAYER_GetSplinterInfoOk(const XoMessageFields& fields);
    // composeResult, content, costTicks, costGold: both totals set on success, then the celebration.
    void Parse_PLAYER_SplinterComposeOk(const XoMessageFields& fields);
};
