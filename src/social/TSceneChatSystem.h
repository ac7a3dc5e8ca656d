#pragma once
// The chat window "ChatSystemFrame": one for the run of a role, built hidden
// at role login and moved onto each screen that opens it (z-order 1000). It
// is also the store of received chat: its world, current and system lists
// fill whether it is open, hidden or on no screen at all. Received lines also
// raise chat banners and blink the unread dots of the tabs not on show.
// Received text is escaped for the rich-text markup, so it shows as sent.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/saved/TSavedValue.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "social/TProtocolProcessorSceneChatSystem.h"

class XoUIFreeListContainer;

class TSceneChatSystem : public XoSingleton<TSceneChatSystem>,
                         public TScreen,
                         public TProtocolProcessorSceneChatSystem::Screen {
public:
    static constexpr const char* kWindowName = "ChatSystemFrame";
    static constexpr int kZOrder = 1000;

    // Chat types (m_enumChatType).
    enum ChatType { WorldWithColor = 0, World = 1, Private = 2, Current = 3, System = 4 };
    // Channels of the received lines.
    enum Channel {
        CHANNEL_WORLD = 0,
        CHANNEL_CURRENT = 1,
        CHANNEL_GUILD = 2,
        CHANNEL_TEAM = 3,
        CHANNEL_WHISPER = 4,
        CHANNEL_SYSTEM = 5
    };
    // Row distances in points (m_enumChat).
    struct Distances {
        static constexpr double BeforeTextDis = 16, AfterTextDis = 8, TopTextDis = 14, BottomTextDis = 14,
                                ContainerDis = 12, TimeDis = 6, PrivateKuangDis = 8, PrivateMaxWidth = 450,
                                SystemKuangStartDis = 260, LeftKuangStartDis = 180, RightKuangStartDis = 780,
                                ChatMaxWidth = 480, NameDis = 4;
    };
    // List limits (m_tLimitChat).
    struct Limits {
        static constexpr int WorldSum = 50, CurrentSum = 50, SystemSum = 50, PrivateMenuSum = 20, PrivateSum = 50;
    };

    // One received chat line, the fields of CHAT_ReceiveMessage in order.
    struct Line {
        int channel = 0, subChannel = 0;
        int senderId = 0;
        std::string senderName;
        int receiverId = 0;
        std::string receiverName;
        std::string text;
        std::string time;  // "MM-dd HH:mm"
        int headId = 0;    // -1: a line of the system
        int sex = 0;
        bool isVip = false;
    };
    // The quick phrases: count -1 until they arrive.
    struct QuickNote {
        int count = -1;
        std::vector<std::string> tString;
    };
    // One private partner and the ring of his last lines: line k (0 the
    // oldest) lies at ring index (startPos + k) mod maxLen.
    struct PrivatePartner {
        std::optional<std::string> name, headIcon;
        std::optional<int> sex;
        std::optional<bool> vip;
        int count = 0, startPos = 0, maxLen = Limits::PrivateSum;
        std::map<int, std::string> content;
        std::map<int, bool> isLeft;
        std::map<int, std::string> timeStr;

        // Line k's ring index.
        int ringIndex(int k) const { return maxLen > 0 ? (startPos + k) % maxLen : 0; }
        // The saved record; numeric keys stay numbers.
        TSavedValue toTable() const;
        // A saved record read back; what is missing or of the wrong kind takes
        // its default (no startPos: 0; no maxLen: the line count), and counts
        // are held within the lines the record can hold.
        static PrivatePartner fromTable(const TSavedValue& t);
    };
    // The private partners in menu order; nowIndex -1: none selected.
    struct PrivateDetail {
        int count = 0;
        int nowIndex = -1;
        std::vector<int> m_tOrder;
        std::vector<bool> m_bHasNew;
        std::map<int, PrivatePartner> playerDetail;
        // The partner at a menu index, or none.
        const PrivatePartner* at(int index) const;
        int indexOf(int partnerId) const;
    };

    TSceneChatSystem();

    XoUIElementPtr m_Root;
    int m_iChatTypeIndex = -1;
    std::array<bool, 4> m_tCheckChatTip{};  // 1 system, 2 private, 3 current
    bool bDisCon = false;
    std::optional<int> hornNum, colorHornNum;
    QuickNote m_tQuickNote;
    PrivateDetail m_PrivateDetail;

    // ---- called from outside ----
    // Nothing without a frame (the running one when none is given) or before
    // a role login. Builds the window when needed, moves it onto the frame
    // hidden; type -1 leaves it so, any other opens it on the type (none: the
    // last type shown, else World).
    void showChatWindow(std::optional<int> type = std::nullopt, XoUIElement* frame = nullptr);
    // Opens the window on the private type with that partner added or found and selected.
    void showChatWindowForPrivate(std::optional<int> playerId, const std::string& playerName, int playerHeadIcon,
                                  std::optional<int> playerSex, std::optional<bool> isVip);
    // True: detached from its parent, kept; false: hidden.
    void hideChatWindows(bool remove);
    void addMessage(const Line& line);
    void refershHorn() override;
    void initQuickNote();
    // ---- the processor's replies ----
    void lineArrived(const TMessage::CHAT_ReceiveMessage& rec) override;
    void phrasesArrived(const TMessage::CHAT_GetShortcutListOk& rec) override;

    // ---- the window's own steps ----
    void createChatWindow();
    // Gives the window up (another role logs in): taken off its frame, root none.
    void release();
    void init(int type);
    void changeChatType(int type);
    void changeChatTypeButton(int type);
    void runWhitePointChatTip(int index);
    void stopWhitePointChatTip(int index);
    void bigPngToNormal(XoUIElement* picture, double factor, std::optional<double> baseScale = std::nullopt);
    void HideQuickNoteMenu();
    void arrowAction(XoUIElement* arrow, double angle);

    // ---- handlers ----
    void onEnter() {}
    void onExit() {}
    void onChatBack(XoUIElement* sender);
    // A remote key while the window is open.
    void onWindowKey(int key);
    // The ring on the tab of the type on show.
    void focusTypeTab();
    void chatBack(XoUIElement* sender);
    void onSendContent(XoUIElement* sender);
    void onChatMenu(XoUIElement* sender);
    void onChooseType(XoUIElement* sender);
    void onChooseTypeMenu(XoUIElement* sender);
    void onChooseTypeBg(XoUIElement* sender);
    void HideChooseTypeMenu(XoUIElement* sender);
    void onQuickNote(XoUIElement* sender);
    void onQuickNoteSel(XoUIElement* sender);
    void onQuickNoteBg(XoUIElement* sender);
    void showPersonalInformation(XoUIElement* sender, XoPoint point);
    void selectPrivatePeople(XoUIElement* sender);
    void onAddPrivatePeople(XoUIElement* sender);
    void onDelPrivatePeople(XoUIElement* sender);

    // ---- private chat ----
    // The friend chooser's pick: the partner added or found and selected; an
    // offline friend gets a notice in the conversation (not stored).
    void callbackAddPrivate(int playerId, const std::string& playerName, std::optional<int> playerHeadIcon,
                            std::optional<int> playerSex, std::optional<bool> isVip, std::optional<bool> isOnline);
    // Adds the partner at the end of the menu unless he is in it; his menu index.
    int addPrivateBack(int playerId, const std::string& playerName, std::optional<int> playerHeadIcon,
                       std::optional<int> playerSex, std::optional<bool> isVip);
    // Stores one line in the partner's ring and saves it. A partner id that is
    // not a positive number stores nothing.
    void addMessageForPrivate(int playerId, std::optional<int> headIcon, const std::string& name,
                              const std::string& text, bool isLeft, const std::string& time);
    void selectPrivatePeopleByIdx(int index);
    void initPrivateChat();
    void initPrivateChatContent(int playerId);
    void pushLeftPrivateChat(XoUIFreeListContainer* list, const std::string& text, const std::string& time,
                             bool deferLayout = false);
    void pushRightPrivateChat(XoUIFreeListContainer* list, const std::string& text, const std::string& time,
                              bool deferLayout = false);
    // Loads the partners and their rings from the files of this server and player.
    void initPrivateData();
    // Brings a record to another ring capacity, keeping its newest lines.
    static void changePrivateData(PrivatePartner& partner, int capacity);
    // The parsed file of a partner (-1: the menu order), or an empty table.
    TSavedValue readPrivateFileToTable(int playerId) const;
    bool writePrivateFile(int playerId) const;
    bool delPrivateFile(int playerId) const;
    // The folder of this server and player ("3/1001"); none while either id is missing.
    static std::optional<std::string> privateFolder();
    void playCallAction(int index, bool on);
    void playCallPeople(XoUIElement* picture);

    void onConnectedEventCallback();
    void onDisconnectedEventCallback();

    // The list of a type (world, system, current, or the private conversation).
    XoUIFreeListContainer* listOf(int type) const;
    // The row time "HH:MM" of a "MM-dd HH:mm" text ("--:--" without one).
    static std::string rowTime(const std::string& time);
    // The markup of a row's text: one black run of size 24 around the escaped text.
    static std::string rowMarkup(const std::string& text);

protected:
    XoUIElement* keyRoot() const override { return m_Root.get(); }
    void onKey(int) override {}

private:
    XoUIElement* find(const std::string& name) const;
    // Both copies of a control ("X" and "X1").
    std::vector<XoUIElement*> pair(const std::string& name) const;
    void setLabels(const std::string& name, const std::string& text, std::optional<bool> visible = std::nullopt);
    void pushRow(XoUIFreeListContainer* list, int limit, const Line& line, bool system);
    void pushPrivateRow(XoUIFreeListContainer* list, const std::string& text, const std::string& time, bool left,
                        bool deferLayout);
    // The private branch of a received line; false: a notice of the server, the dispatch ends.
    bool addPrivateLine(const Line& line);
    // Makes room for a live line in the conversation (two entries a line).
    void trimConversation(XoUIFreeListContainer* list);
    bool isSelectedPartner(int playerId) const;
    void checkChatTip(int channel);
    void checkNoMessageTip(int channel);
    void setChooseTypeOpen(bool open);
    TFocusWalk m_walk;
};
