#pragma once
// The profile form "SceneCompleteInfo": an e-mail address (required) and
// seven optional entries that the server keeps beside the account, one row
// each in the drag area "data". Laid over the profile card or the running
// frame. The texts are the player's own: nothing of them is logged.
#include <string>
#include <string_view>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "settings/TProtocolProcessorSceneCompleteInfo.h"

class XoUIElement;

class TSceneCompleteInfo : public XoSingleton<TSceneCompleteInfo>,
                           public TScreen,
                           public TProtocolProcessorSceneCompleteInfo::Screen {
public:
    static constexpr const char* kLayoutName = "SceneCompleteInfo";
    // The number of rows.
    static constexpr int CONTAINER_SIZE = 8;
    // Edit box tags of the checked rows; the save button's tag.
    static constexpr int kTagEmail = 1, kTagPhone = 5, kTagQQ = 6, kTagSave = 8;

    TSceneCompleteInfo();
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- handlers of the layout ----
    void onTextStart(XoUIElement* box);
    void onTextChanged(XoUIElement* box);
    void OnSaveClick(XoUIElement* button);
    void OnCloseBtnClick(XoUIElement* button);
    void commitClick();

    // ---- entry points of the processor ----
    void enterDataBack(const TProtocolProcessorSceneCompleteInfo::Texts& texts) override;
    void updateDataCompleted() override;

    // An at sign with a character before it, and after it a character, a dot and a character.
    static bool isEmail(std::string_view text);
    // Holds a "1" followed by ten digits somewhere.
    static bool isPhone(std::string_view text);
    // Empty, or holds a digit.
    static bool isQQ(std::string_view text);

    XoUIElement* m_Root = nullptr;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Open, the form takes every key: the arrows walk over the rows' boxes
    // (scrolling the drag area to the one focused), save and close, OK presses
    // (on a box it opens the keyboard); back closes the form.
    void onKey(int key) override;

private:
    void buildRows();
    // The e-mail check: a tip and the save button off when it fails.
    bool checkEmail(const std::string& text);
    void setSaveEnabled(bool enabled);
    void setDragEnabled(bool enabled);
    XoUIElement* row(int index) const;
    std::string rowText(int index) const;
    void close();
    TFocusWalk m_walk;
};
