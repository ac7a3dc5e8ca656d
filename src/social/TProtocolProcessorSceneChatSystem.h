#pragma once
// The chat window's messages: sending a line, the received lines of every
// channel, the interface the player is in, the quick phrases and the horn
// counts. Registered when the chat window is built and kept for the run (the
// window registers it afresh after a reconnect that follows a drop). No chat
// request shows the loading box; none is sent while disconnected.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

class TProtocolProcessorSceneChatSystem : public XoSingleton<TProtocolProcessorSceneChatSystem>,
                                          public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneChatSystem();

    // CHAT_ReceiveMessage, CHAT_GetShortcutListOk and CHAT_GetHornNumberOk.
    void regAll();
    void unregAll() { clearReg(); }

    void Send_CHAT_SendMessage(int channel, int subChannel, const std::string& name, const std::string& text);
    // The interface id and whether the client runs on Android.
    void Send_CHAT_ChangeChannel(int interfaceId, bool flag);
    void Send_CHAT_GetShortcutList();

    // The eleven fields, unchanged, to the chat window's addMessage.
    void Parse_CHAT_ReceiveMessage(const TMessage::CHAT_ReceiveMessage& rec);
    // The quick phrases replace the store; the loading box closes; the menu shows.
    void Parse_CHAT_GetShortcutListOk(const TMessage::CHAT_GetShortcutListOk& rec);
    // Each count that is not -1 replaces the player's; the horn labels follow.
    void Parse_CHAT_GetHornNumberOk(const TMessage::CHAT_GetHornNumberOk& rec);

    // The chat window, while it is built (its scope names it here).
    struct Screen {
        // A received line, to the lists and the banners.
        virtual void lineArrived(const TMessage::CHAT_ReceiveMessage& rec) = 0;
        // The quick phrases replace the window's and its menu shows them.
        virtual void phrasesArrived(const TMessage::CHAT_GetShortcutListOk& rec) = 0;
        // The player's horn counts changed: the labels follow.
        virtual void refershHorn() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};

// The earlier chat window's processor: the received line's first eight fields,
// to the earlier window. Registered by the earlier window's opening.
class TProtocolProcessorChat : public XoSingleton<TProtocolProcessorChat>, public TProtocolProcessorBase {
public:
    TProtocolProcessorChat();
    void regAll();
    void unregAll() { clearReg(); }
    void Send_CHAT_SendMessage(int channel, int subChannel, const std::string& name, const std::string& text);
    // The line to the earlier window's addMessage.
    void Parse_CHAT_ReceiveMessage(const TMessage::CHAT_ReceiveMessage& rec);

    // The earlier chat window, while it is built (its scope names it here).
    struct Screen {
        virtual void lineArrived(const TMessage::CHAT_ReceiveMessage& rec) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
