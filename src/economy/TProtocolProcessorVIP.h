#pragma once
// The membership overlay's processor (MAIN_VIP): the offers, the privileges,
// the level table and the growth. Every request has no fields and goes with
// the loading box; every reply ends it first. Registered while the overlay is open.
#include <string>
#include <vector>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorVIP : public XoSingleton<TProtocolProcessorVIP>, public TProtocolProcessorBase {
public:
    TProtocolProcessorVIP();
    void regAll();
    void unregAll() { clearReg(); }

    void Send_VIP_GetVipPreferential();
    void Send_VIP_GetVipPrivilege();
    void Send_VIP_GetVipInfo();
    void Send_VIP_GetVipGroupInfo();

    void Parse_VIP_GetVipPreferentialOK(const TMessage::VIP_GetVipPreferentialOK& rec);
    void Parse_VIP_GetVipPrivilegeOk(const TMessage::VIP_GetVipPrivilegeOk& rec);
    void Parse_VIP_GetVipInfoOk(const TMessage::VIP_GetVipInfoOk& rec);
    void Parse_VIP_GetVipGroupInfoOk(const TMessage::VIP_GetVipGroupInfoOk& rec);

    // The membership screen that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void preferentialOk(int id, std::string icon, std::string itemName) = 0;
        virtual void privilegeOk(std::vector<std::string> names, std::vector<std::string> descs,
                                 std::vector<std::string> icons, int id, std::string icon, std::string itemName) = 0;
        virtual void vipInfoOk(std::vector<std::string> titles, std::vector<std::vector<std::string>> rows,
                               int level) = 0;
        virtual void groupInfoOk(const TMessage::VIP_GetVipGroupInfoOk& group) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
