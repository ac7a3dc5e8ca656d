/*
 * Runs the create-role pop-up, where the player picks a sex, takes a suggested name or types one,
 * and confirms. m_iSex is the state shared by the steps: -1 until a choice is made, then 0 or 1,
 * and both the name request and the create request wait for it. The arrow keys go through choose,
 * which also asks for a name, while onSelectBoy and onSelectGirl only record the sex.
 */
#include "net/TSceneCreateActor.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TDefaultServerData.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIEditBox.h"

XO_REGISTER_GLOBAL(TSceneCreateActor);

TSceneCreateActor::TSceneCreateActor() : TScreen("TSceneCreateActor") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onSelectBoy);
    XO_BIND(onSelectGirl);
    XO_BIND(onGetRandomName);
    XO_BIND(onChangeTxt);
    XO_BIND(onsure);
}

void TSceneCreateActor::onEnter(XoUIElement* root) {
    // Reset on every opening, so that a choice made in an earlier one does not count.
    m_iSex = -1;
    m_Root = root;
    // From here on, suggested names reach randomNameArrived; the release in onExit ends this.
    m_scope.repliesTo(TProtocolProcessorSceneLogin::getInstance().m_createActor, this);
    takeKeys(root);  // over the login screen, the pop-up takes every key
    TCommon_UI_Click::getInstance().createUIClick();
    // The check-box group shows the choice; no focus ring.
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    stb.setFocusTable({{kBoyName, kGirlName}});
    stb.focusRow(TGlobal_Frame_Setting_STB::Row::Middle, kBoyName, 1);
}

void TSceneCreateActor::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    m_scope.release();
    m_Root = nullptr;
}

void TSceneCreateActor::randomNameArrived(const std::string& name) {
    if (XoUIEditBox* box = nameBox()) box->setText(name);
}

XoUIEditBox* TSceneCreateActor::nameBox() const { return getChildEditBoxByName(m_Root, kNameBox); }

// The sex is also the check-box index, and the focus column is one more: choose(1) focuses
// kGirlName in column 2 and checks index 1.
void TSceneCreateActor::choose(int sex) {
    TGlobal_Frame_Setting_STB::getInstance().focusRow(TGlobal_Frame_Setting_STB::Row::Middle,
                                                      sex == 0 ? kBoyName : kGirlName, sex + 1);
    auto* group = XoUIElement::castTo<XoUICheckBoxGroup>(getChildElementByName(m_Root, kGroupName));
    if (group) group->setCheckIndex(sex);
    // Must be set before the name request below, which reads it and would otherwise use the
    // earlier choice or show the select-sex tip.
    m_iSex = sex;
    onGetRandomName(nullptr);
}

void TSceneCreateActor::onKey(int key) {
    switch (key) {
        case KEY_LEFT: choose(0); break;
        case KEY_RIGHT: choose(1); break;
        case KEY_OK: onsure(nullptr); break;
        case KEY_EXIT: replaceScene("SceneLogin"); break;
        default: break;
    }
}

void TSceneCreateActor::onSelectBoy(XoUIElement*) { m_iSex = 0; }

void TSceneCreateActor::onSelectGirl(XoUIElement*) { m_iSex = 1; }

void TSceneCreateActor::onGetRandomName(XoUIElement*) {
    if (m_iSex == -1) {
        TMsgManager::getInstance().showATip(TClientText::Msg_SceneCreate_SelectSex);
        return;
    }
    TProtocolProcessorSceneLogin::getInstance().Send_ACCOUNT_GetRandomName(m_iSex);
}

void TSceneCreateActor::onChangeTxt(XoUIElement*) {
    XoUIEditBox* box = nameBox();
    // A count equal to kMaxNameLength still passes. Anything longer empties the whole box rather
    // than being cut to fit.
    if (!box || box->getWordCount() <= kMaxNameLength) return;
    box->setText("");
    TMsgManager::getInstance().showATip(TClientText::msg_changedNameTooLong);
}

void TSceneCreateActor::onsure(XoUIElement*) {
    auto& msgs = TMsgManager::getInstance();
    if (m_iSex == -1) {
        msgs.showATip(TClientText::Msg_SceneCreate_SelectSex);
        return;
    }
    XoUIEditBox* box = nameBox();
    std::string name = box ? box->getText() : std::string();
    // The length is tested again on confirming. Here the text stays in the box for the player to
    // shorten, and nothing is sent.
    if (box && box->getWordCount() > kMaxNameLength) {
        msgs.showATip(kNameWrong);
        return;
    }
    // The pop-up offers no choice of portrait; the sex decides the default one.
    int face = m_iSex == 0 ? DEFAULT_BOY_FACE_ID : DEFAULT_GIRL_FACE_ID;
    TProtocolProcessorSceneLogin::getInstance().Send_ACCOUNT_CreateRoleActor(
        name, m_iSex, face, TDefaultServerData::getInstance().device, PemGameCmUtil::getDeviceInfo());
}
