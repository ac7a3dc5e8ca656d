#pragma once
// The in-app web view (layout "UIWebView", web element "QmWebView") over the
// running frame, with the loading box while the page loads. While it is open
// it takes the remote's keys and the ring (the screen under it gets none);
// back closes it.
#include <string>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TUIWebView : public XoSingleton<TUIWebView>, public TScreen {
public:
    static constexpr int kLoadingTimeOut = 100;

    TUIWebView();
    // Opens the address in the web view on the running frame and gives its
    // root; none without a running frame or when the layout cannot be built.
    XoUIElementPtr createUIWebView(const std::string& url);
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    // The web element's calls: page loaded, load failed, closed by the user.
    void onFinishCallback(XoUIElement* element);
    void onFailedCallback(XoUIElement* element);
    void onCloseCallback(XoUIElement* element);
    // Removes the open web view; nothing when none is open.
    void closeWindow();

    XoUIElement* m_Root = nullptr;
    std::string m_url;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    TFocusWalk m_walk;  // holds the ring of the screen under it while open
};
