#pragma once
// The earlier full-screen settings "SceneSetting" of the earlier island
// screen: three tabs (0 about, 1 suggestion, 2 help) and buttons for the
// game's two Weibo pages. Requests go through TProtocolProcessorBulletint,
// which hands this screen the about and help texts, the links and the sent
// suggestion while it is shown.
#include <optional>
#include <string>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "settings/TProtocolProcessorBulletint.h"

class XoUIElement;

class TSceneSetting : public XoSingleton<TSceneSetting>, public TScreen, public TProtocolProcessorBulletint::Screen {
public:
    static constexpr const char* kLayoutName = "SceneSetting";
    static constexpr const char* kContainers[] = {"aboutContainer", "suggestionContainer", "helpContainer"};

    TSceneSetting();
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- handlers of the layout ----
    void onClick_Select(XoUIElement* tab);
    void onClick_suggest(XoUIElement* button);
    void onClick_help(XoUIElement* button);
    void onClick_Sina(XoUIElement* button);
    void onClick_Tence(XoUIElement* button);
    void onClick_Close(XoUIElement* button);

    // ---- replies, through the processor; nothing while the screen is not shown ----
    void getAboutOK(const std::string& about, const XoVectorString& links) override;
    void getHelpOK(const std::string& help) override;
    void SendMailOk() override;

    XoUIElement* m_Root = nullptr;
    struct Urls {
        std::optional<std::string> sinaUrl, tencentUrl;
    };
    Urls WeiboUrl;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The arrows walk over the tabs, the page's buttons and its box and the
    // close button, OK presses (on the box it opens the keyboard); back
    // returns to the island as the close button does.
    void onKey(int key) override;

private:
    TFocusWalk m_walk;
};
