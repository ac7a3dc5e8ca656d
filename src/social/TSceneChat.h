#pragma once
// The earlier chat window "ChatMain": four tabs of message lists (all,
// world, system, private), a footer that writes in the world, current or
// private channel (with a horn kind for the world), and 18 fixed quick
// phrases. Built once per run and kept; it receives the earlier chat
// processor's lines. No screen of the live client opens it: its entry is the
// earlier island's chat button, onBtnChatClick.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "social/TSceneChatSystem.h"

class XoUIFreeListContainer;
class XoUIEditBox;

class TSceneChat : public XoSingleton<TSceneChat>, public TScreen, public TProtocolProcessorChat::Screen {
public:
    static constexpr const char* kLayoutName = "ChatMain";
    static constexpr int kZOrder = 1000;
    static constexpr int LIMIT = 35;
    // The channels, as the live chat window numbers them.
    using enum TSceneChatSystem::Channel;
    enum SubChannel { SUBCHANNEL_COMMONSONA = 0, SUBCHANNEL_COLORSONA = 1 };
    static const std::vector<std::string>& fastWords();

    // One received message.
    struct Node {
        int mainChannel = 0;
        std::string mainChannelName;
        int subChannel = 0;
        int sendID = 0;
        std::string sendName;
        int recvID = 0;
        std::string recvName;
        std::string words;
        std::string tm;
    };
    // The newest LIMIT messages of a tab, oldest first.
    struct Words {
        std::deque<Node> nodes;
        int count() const { return (int)nodes.size(); }
    };
    struct State {
        std::optional<int> mainChannel, subChannel;
    };

    TSceneChat();

    XoUIElement* m_Root = nullptr;
    XoUIElementPtr winSceneChat;
    bool bInit = false;
    bool bFastWordsInit = false;
    State CurrentState;
    Words AllWords, WorldWords, SysWords, PrivateWords;

    void lineArrived(const TMessage::CHAT_ReceiveMessage& rec) override;
    void addMessage(int channel, int subChannel, int sendId, const std::string& sendName, int recvId,
                    const std::string& recvName, const std::string& words, const std::string& time);
    // Adds the window to the running frame at z-order 1000: taken off another
    // frame first; nothing when it is on the running frame already or no frame runs.
    void showChatWindow();
    void createChatWindow();
    void hideChatWindows();
    void init();
    void setActiveTab(int index);
    void setListVisible(int index);
    void clearAllMsg();
    State getCurrentMainSubChannel() const { return CurrentState; }
    XoUIEditBox* getCurrentEditBox() const;
    std::string getCurrentEditBoxText() const;
    void setFootPnlState(int channel, std::optional<int> subChannel = std::nullopt);
    void showChannelList(int channel);
    void hideChannelList();
    void showSubChannelList(int kind);
    void hideSubChannelList();
    void setSubChannelButton(int kind);
    void showQuickWordsList();
    void hideQuickWordsList();
    void setFootPnlContainerEnable(bool on);
    void InitFastWordsPnl();
    static void pushWordsToTable(Words& words, const Node& node);
    XoUIElement* createSysItem(XoUIFreeListContainer* list, const Node* node);
    XoUIElement* createWorldItem(XoUIFreeListContainer* list, const Node* node);
    XoUIElement* createPrivateItem(XoUIFreeListContainer* list, const Node* node);

    // ---- handlers ----
    void onBtnChatClick(XoUIElement* sender);
    void onBtnClose(XoUIElement* sender);
    void onSendMsg(XoUIElement* sender);
    void onTabAllClick(XoUIElement* sender);
    void onTabWorldClick(XoUIElement* sender);
    void onTabSystemClick(XoUIElement* sender);
    void onTabPrivateClick(XoUIElement* sender);
    void onBtnWorldClick(XoUIElement* sender);
    void onBtnCurrentClick(XoUIElement* sender);
    void onBtnPrivateClick(XoUIElement* sender);
    void onSelectChannelWorldClick(XoUIElement* sender);
    void onSelectChannelCurrentClick(XoUIElement* sender);
    void onSelectChannelPrivateClick(XoUIElement* sender);
    void onSelectChannelNothing(XoUIElement* sender);
    void onBtnLittleSonaClick(XoUIElement* sender);
    void onBtnColorSonaClick(XoUIElement* sender);
    void onComboLittleSonaClick(XoUIElement* sender);
    void onComboColorSonaClick(XoUIElement* sender);
    void onSelectSubChannelNothing(XoUIElement* sender);
    void onFastWords(XoUIElement* sender);
    void onSelectFastWords(XoUIElement* sender);
    void onSelectQuickWordsNothing(XoUIElement* sender);
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    XoUIElement* find(const std::string& name) const;
    XoUIFreeListContainer* list(const char* name) const;
    // A row of one title line (pieces left to right), the text and the divider.
    XoUIElement* createRow(XoUIFreeListContainer* list, const Node& node,
                           const std::vector<std::pair<std::string, XoColor>>& title);
};
