#pragma once
// The friend chooser "UIContainerFriendMini": a small list of the player's
// friends from which another pop-up picks one. It asks for the list when it
// opens and hands the picked friend to its owner's callback; for an ask of
// the give-and-ask pop-up it waits for the server's check that the two are
// friends of each other before it closes. One chooser at a time.
#include <functional>
#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "social/TAppendedRows.h"
#include "social/TFriendPlayerData.h"
#include "social/TProtocolProcessorScenePallowFriendMini.h"

class TScenePallowFriendMini : public XoSingleton<TScenePallowFriendMini>,
                               public TScreen,
                               public TProtocolProcessorScenePallowFriendMini::Screen {
public:
    static constexpr const char* kLayoutName = "UIContainerFriendMini";
    static constexpr const char* kRowLayout = "UIPlayerListItemMini";

    // (owner, playerId, playerName, playerHeadIcon, playerSex, isVip, isOnline)
    using ChooseFunction = std::function<void(XoObject* owner, int playerId, const std::string& playerName,
                                              int playerHeadIcon, int playerSex, bool isVip, bool isOnline)>;

    TScenePallowFriendMini();

    XoUIElement* m_Root = nullptr;
    XoObject* m_Sender = nullptr;
    ChooseFunction m_ChooseFunction;
    // The friends of the last list reply (relation codes and the list type unused).
    TFriendPlayerData m_PlayerData;
    // The rows shown: each reply adds its own under the others.
    TAppendedRows<TFriendPlayerData> m_rows;

    // Opens the chooser under the owner's root element; none without an owner
    // or its root. The callers set the z-order of what it gives.
    XoUIElementPtr createChooseFriend(XoObject* owner, XoUIElement* ownerRoot, ChooseFunction callback);
    // The list reply: rows appended for its friends.
    void addFriendToList(TFriendPlayerData data) override;
    void setTipText(const std::string& text);
    void init() { m_PlayerData.clear(); }
    // Removes the chooser (its exit unregisters the handlers and forgets the owner).
    void close() override;

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);
    void onButtonPlayerSelect(XoUIElement* button);
    void onCloseChooseFriend(XoUIElement* button);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Back closes the chooser and only it; the list takes no keys of its own yet.
    void onKey(int key) override {
        if (key == KEY_EXIT) onCloseChooseFriend(nullptr);
    }
};
