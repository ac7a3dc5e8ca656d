#pragma once
// One waiting chat banner: its type (1 plain horn, 2 colour horn, 3
// scroll-out), its text and its time-out. Shared by the queue and the banner
// that shows it.
#include <memory>
#include <optional>
#include <string>

struct TChatMsg {
    int m_iType = 0;
    std::string m_sMsg;
    std::optional<int> m_iTimeOut;

    static std::shared_ptr<TChatMsg> create(int type, std::string text, std::optional<int> timeOut) {
        auto m = std::make_shared<TChatMsg>();
        m->m_iType = type;
        m->m_sMsg = std::move(text);
        m->m_iTimeOut = timeOut;
        return m;
    }
};
using TChatMsgPtr = std::shared_ptr<TChatMsg>;
