#pragma once
// The UI framework's entry: layouts by name, element and action XML, the
// platform, key and touch delivery to the running frame.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/XoSingleton.h"
#include "platform/base/XoTypes.h"
#include "platform/ui/XoUIAction.h"
#include "platform/ui/XoUIElement.h"

class XoUIFrame;
class XoScene;
class XoMultiThreadSystem;

class XoUISystem : public XoSingleton<XoUISystem> {
public:
    // The root of the layout of that name, bound as its XML says; none when no
    // such layout exists or it cannot be built (logged).
    XoUIElementPtr createElement(const std::string& layoutName);
    XoUIElementPtr createUIElementFromXmlText(const std::string& xml);
    // A new scene the size of the window holding the layout's root; none when it cannot be built.
    std::shared_ptr<XoScene> createSceneWithLayout(const std::string& layoutName);
    XoUIActionPtr createUIActionFromXmlText(const std::string& xml);

    int getPlatformInfo() const;
    void setAnimationInterval(double seconds);
    // The object name bound to the running frame ("" when none).
    std::string getRunningUIObjectName() const;
    // The running scene's first child as a frame, or none.
    XoUIFrame* getRunningFrame() const;

    // Writes a picture of the running scene (file relative to the writable
    // folder, or absolute); false when no drawing back end can.
    bool screenShot(const std::string& file, double scale);
    using ScreenShotFn = std::function<bool(const std::string& path, double scale)>;
    void setScreenShotFunction(ScreenShotFn fn) { m_screenShot = std::move(fn); }
    // The runner of HTTP tasks (platform/services/XoMultiThreadSystem.h); results come on the main thread.
    XoMultiThreadSystem* getMultiThreadSystem();

    // Keys, delivered to the running frame's bound object after setEnableKeypad(true).
    // The key filter sees each key first, also on a frame that takes no keys.
    bool dispatchKeyArrow(int key);
    bool dispatchKeyEnter();
    bool dispatchKeyBack();
    bool dispatchKeyboard(int message, int wparam, int lparam);

    // Touches in window points (origin bottom-left): the topmost touchable
    // element under the point takes it; one that does not swallow passes it on.
    bool dispatchTouchBegan(XoPoint world);
    bool dispatchTouchEnded(XoPoint world);
    // A move of the touch that began last: each touched element sees it; one
    // that claims it (a strip being dragged) takes the touch from the others,
    // so their press does not happen at its end.
    void dispatchTouchMoved(XoPoint world);
    // The elements a touch at this point reaches, topmost first.
    std::vector<XoUIElement*> touchTargetsAt(XoPoint world) const;

    // Sees every key before the running frame's handler, with the running frame
    // as call.element and the handler's name as method ("onKeyEnterClicked",
    // "onKeyBackClicked", "onKeyArrowClicked", "onKeyboardClicked"); returning
    // true means the key was taken and goes no further. One for the process:
    // the client installs it once, and it outlives a reset of this object.
    using KeyFilter = std::function<bool(const char* method, const XoCall& call)>;
    static void setKeyFilter(KeyFilter filter);

private:
    bool dispatchKey(const char* method, XoCall call);
    static KeyFilter& keyFilter();
    ScreenShotFn m_screenShot;
    std::vector<std::weak_ptr<XoUIElement>> m_touched;
};
