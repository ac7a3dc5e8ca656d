#pragma once
// Minimal message-id table: the ids the application core sends so far, and
// the builder wrapper. Replaced by the full table of every group.
#include "platform/socket/KProtocolSender.h"

struct TProtocol {
    static constexpr int MAIN_ACCOUNT = 10;
    static constexpr int ACCOUNT_ToBackGround = 22;
    static constexpr int ACCOUNT_FromBackGround = 23;
    static constexpr int MAIN_CHAT = 20;
    static constexpr int CHAT_ChangeChannel = 1;

    // A new message builder for the pair; none while disconnected.
    static KProtocolSenderPtr getSender(int mainId, int subId);
};
