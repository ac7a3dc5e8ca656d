#pragma once
// The personal centre's processor: the backpack list, the use of an item and
// the sale of items, and their replies. Registered at the personal centre's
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

    // ---- replies (fields: TProtocol's shapes) ----
    // The sixteen lists of the backpack: the record replaced, the grid rebuilt.
    void Parse_PLAYER_GetPackageListOk(const XoMessageFields& fields);
    // useResult, content: on success the local copy changes; the text as a tip.
    void Parse_PLAYER_UsePackageItemOk(const XoMessageFields& fields);
    // saleResult, content, obtainGold: on success the count drops and the gold is added; the text as a tip.
    void Parse_PLAYER_SaleItemOk(const XoMessageFields& fields);
};
