#pragma once
// The create-role pop-up "SceneCreateActor", added to the login screen's frame
// when the account has no role yet: the player chooses the sex, lets the
// server suggest a name or types one, and confirms; the client then sends the
// role creation. Its keys come through the login screen.
#include <string>

#include "core/screen/TScreen.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;
class XoUIEditBox;

class TSceneCreateActor : public XoSingleton<TSceneCreateActor>,
                          public TScreen,
                          public TProtocolProcessorSceneLogin::CreateActor {
public:
    static constexpr const char* kLayoutName = "SceneCreateActor";
    static constexpr const char* kGroupName = "SceneCreateActor_XoUICheckBoxGroup_SelectActor";
    static constexpr const char* kBoyName = "XoUICheckBox_SceneCreateActor_Boy";
    static constexpr const char* kGirlName = "XoUICheckBox_SceneCreateActor_Girl";
    static constexpr const char* kNameBox = "editnametxt";
    // The longest role name, in characters.
    static constexpr int kMaxNameLength = 12;
    // Confirmed with a name that is too long.
    static constexpr const char* kNameWrong = "输入字数或格式有误！";

    TSceneCreateActor();

    // The pop-up's root while it is open.
    XoUIElement* m_Root = nullptr;
    // -1 none chosen yet, 0 male, 1 female.
    int m_iSex = -1;

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // Layout handlers.
    void onSelectBoy(XoUIElement* box);
    void onSelectGirl(XoUIElement* box);
    void onGetRandomName(XoUIElement* button);
    void onChangeTxt(XoUIElement* box);
    void onsure(XoUIElement* button);

    // The login processor's random name.
    void randomNameArrived(const std::string& name) override;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The keys its screen hands on: LEFT male, RIGHT female, each followed by a
    // random-name request; UP and DOWN nothing; OK confirms (as onsure); back:
    // the login screen again, with the connection check.
    void onKey(int key) override;

private:
    XoUIEditBox* nameBox() const;
    void choose(int sex);
};
