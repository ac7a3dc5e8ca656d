#pragma once
// The loading box: waits for a server reply. It keeps the message's time-out
// (8 s when the message gives none; -1 or 0 means none) and closes with
// RET_TIMEOUT when it runs out, or RET_MANUALCLOSE when the queue ends it. A
// close by time-out marks the box before its callback runs, so a callback that
// calls endLoadding finds the same box and does not close it twice.
#include <memory>

#include "core/msgbox/TMsgBoxBase.h"

class TMsgBoxLoading : public TMsgBoxBase {
public:
    static constexpr int MSG_TIMEOUT = 8;
    static constexpr const char* MSG_NODENAME = "MsgBoxLoading";
    static constexpr int MSG_ZORDER = 10001;

    TMsgBoxLoading();
    static std::shared_ptr<TMsgBoxBase> create(XoUIElement* layer, const TMsg* msg);
    void closeMsgBox(int result) override;

protected:
    void prepareMessage() override;
    bool showsText() const override { return false; }
};
