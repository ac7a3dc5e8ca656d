#pragma once
// The settings pop-up "SceneSystemSetting", laid over the running screen:
// five tabs (0 sound, friend notice and Weibo binding; 1 servers; 2 about;
// 3 suggestion; 4 help) and the player-verification page. It talks to the
// server through TProtocolProcessorBulletint, registered while it is open.
#include <optional>
#include <string>

#include "core/ClientConstants.h"
#include "core/TCallback.h"
#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "net/TIpdData.h"
#include "platform/base/XoSingleton.h"
#include "settings/TProtocolProcessorBulletint.h"

class XoUIEditBox;
class XoUIElement;
class XoUITableContainer;

class TSceneSystemSetting : public XoSingleton<TSceneSystemSetting>,
                            public TScreen,
                            public TProtocolProcessorBulletint::Screen {
public:
    static constexpr const char* kLayoutName = "SceneSystemSetting";
    // Bounds of a suggestion, in characters.
    static constexpr int SUGGEST_MINLENGTH = 20, SUGGEST_MAXLENGTH = 80;
    static constexpr const char* kContainers[] = {"settingContainer", "serviceContainer", "aboutContainer",
                                                  "suggestionContainer", "helpContainer"};

    TSceneSystemSetting();

    // Lays the pop-up over the running frame and registers the processor;
    // nothing when the layout cannot be made. Sender and callback are kept only.
    void createLayer(XoObject* sender, TCallback::Fn callback = nullptr);
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- handlers of the layout ----
    void selectView(XoUIElement* tab);
    void selectMusic(XoUIElement* box);
    void selectOnline(XoUIElement* box);
    void clickBindAccountBtn(XoUIElement* button);
    void setting_onClickSinaWeiboLogin(XoUIElement* button);
    void setting_onClickQQWeiboLogin(XoUIElement* button);
    void clickWitchAccountBtn(XoUIElement* button);
    void onSelectServer(XoUIElement* button);
    void onClick_Sina(XoUIElement* button);
    void onClick_Tence(XoUIElement* button);
    void onClick_suggest(XoUIElement* button);
    void onClick_help(XoUIElement* button);
    void closeApproveCon(XoUIElement* button);
    void onClickClose(XoUIElement* button);

    // ---- reports of the Weibo service (1 success, 0 failure, -1 cancelled) ----
    void setting_onFinishSinaWeiboAuthorize(int result);
    void setting_onFinishWeiboAuthorize(int result);
    // ---- refusal of the binding ----
    void sinabindingFail();
    void tencentbindingFail();

    // ---- replies, through the processor; nothing while the pop-up is closed ----
    void GetApproveOk(const std::string& address) override;
    void getAboutOK(const std::string& about, const XoVectorString& links) override;
    void getHelpOK(const std::string& help) override;
    void SendMailOk() override;
    void bingOK() override;

    // The address of the verification page for the chosen server and player.
    static std::string approveAddress(const std::string& address);
    // Replaces what the list under root holds with one label of the text.
    static void fillText(XoUIElement* root, const char* listName, const char* labelName, int fontSize,
                         const std::string& text);
    // A suggestion in the box is sent only with 20 to 80 characters.
    static bool suggestionFits(const XoUIEditBox* box);
    // The suggestion in the box "sugEditBox" under root: sent when it fits, else the refusal shows.
    static void sendSuggestion(XoUIElement* root, const char* refused);
    // The sent reply: the box is emptied and the thanks show (nothing without a root).
    static void suggestionSent(XoUIElement* root, const char* thanks);

    XoUIElement* m_Root = nullptr;
    XoObject* m_cbSender = nullptr;
    TCallback::Fn m_cbFn;
    std::optional<TIpdServer> m_currentServer;
    int m_isContinueSend = -1;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Open, the pop-up takes every key: the arrows walk over its tabs and the
    // page's controls, OK presses; back closes it.
    void onKey(int key) override {
        if (key == KEY_EXIT) return onClickClose(nullptr);
        m_walk.onKey(m_Root, key);
    }

private:
    void showBindingArea();
    void showWeiboState();
    void bindWith(int type, void (TSceneSystemSetting::*fail)(), void (TSceneSystemSetting::*finish)(int));
    void finishAuthorize(int result);
    void setVisible(const char* name, bool visible);
    TFocusWalk m_walk;
    void close();
};
