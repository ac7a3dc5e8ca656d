#pragma once
// The advert processor: asks for the bulletin that gives the advert data's
// base address and hands it to the advert data.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorAdvertisementData : public XoSingleton<TProtocolProcessorAdvertisementData>,
                                            public TProtocolProcessorBase {
public:
    static constexpr int kGenreAdvert = 8;
    TProtocolProcessorAdvertisementData();
    void regAll();
    void unregAll() { clearReg(); }
    // Without a loading box; nothing while not connected.
    void Send_BULLETINT_GetBulletin(int genre);
    // Genre 8: the base address to the advert data; other genres are other requesters'.
    void Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec);
};
