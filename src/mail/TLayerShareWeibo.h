#pragma once
// The Weibo share pop-up "LayerShareWeibo": the player's figure, a picture
// (a screenshot), the text to post in an edit box with a counter of
// characters left, and the line announcing the daily share reward. Sharing
// posts the text with the picture to Sina Weibo through the Weibo service,
// authorising the player first when no account is saved; a successful post
// is reported to the server for the reward.
//
// The screen is locked behind a loading box only while a post is under way,
// and only when the service can post at all; without the Sina key the share
// ends at once as failed and the pop-up stays for a cancel.
//
// It takes the keys while it is open, whatever screen lies under it: the
// arrows walk its text box, cancel and share (the ring starts on share), OK
// presses the one the ring is on (the text box opens the keyboard), back
// cancels.
#include <functional>
#include <optional>
#include <string>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TLayerShareWeibo : public XoSingleton<TLayerShareWeibo>, public TScreen {
public:
    static constexpr const char* kLayoutName = "LayerShareWeibo";
    static constexpr const char* kRewardText = "每天前三次分享微博奖励999金币";
    static constexpr const char* kShareDoneText = "分享微博成功！";
    static constexpr double kPreviewSmall = 0.18;
    static constexpr double kPreviewTime = 0.3;
    using Callback = std::function<void(XoObject* sender)>;

    TLayerShareWeibo();

    // Opens the pop-up on the running frame, or refills the open one: the
    // text, the picture (relative to the writable folder; none hides the
    // preview) and the caller, whose callback(sender) runs after a cancel or a
    // successful share when both are given. An earlier caller is dropped.
    void shareWeiboInterfaceFunction(const std::string& text, const std::optional<std::string>& picturePath,
                                     XoObject* sender = nullptr, Callback callback = nullptr);
    // A picture of the running scene at that scale, after the textures not in
    // use were released, for a share: "screenShot/<seconds since 1970>.jpg"
    // under the writable folder; none when it could not be taken.
    static std::optional<std::string> takeScreenShot(double scale = 0.8);
    // 140 less a third of the text's UTF-8 bytes, rounded up; may fall below 0.
    static int charactersLeft(const std::string& text);

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- layout handlers ----
    void weibo_txtChange(XoUIElement* editBox);
    void shareweibo_clickCancel(XoUIElement* button);
    void shareweibo_clickshare(XoUIElement* button);
    void shareweibo_clickImg(XoUIElement* picture);
    void displayJimg(XoUIElement* picture);

    // ---- reports of the Weibo service ----
    void nextSendWeibo(int result);
    void shareWeiboBack(int result);

    XoUIElement* m_Root = nullptr;
    std::optional<std::string> m_Content;
    std::optional<std::string> m_sLocalSreenShot;
    XoObject* m_sender = nullptr;
    Callback m_callFunction;
    bool m_isClick = true;  // the preview is small

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    TFocusWalk m_walk;
    void fill(XoUIElement* root);
    void post();
    void callCaller();
};
