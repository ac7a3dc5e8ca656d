#include "core/screen/TScreen.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/screen/TKeyOwners.h"

TScreen::TScreen(std::string objectName, KeyRules rules) : XoObject(std::move(objectName)), m_keyRules(rules) {
    XO_BIND(onKeyEnterClicked);
    XO_BIND(onKeyBackClicked);
    XO_BIND(onKeyArrowClicked);
    XO_BIND(onKeyboardClicked);
}

void TScreen::onKeyEnterClicked(XoUIElement*) { handleKey(KEY_OK); }
void TScreen::onKeyBackClicked(XoUIElement*) { handleKey(KEY_EXIT); }
void TScreen::onKeyArrowClicked(XoUIElement*, int arrow) { handleKey(arrow); }

void TScreen::onKeyboardClicked(XoUIElement*, int message, int wparam, int) {
    if (int key = TGlobal_Frame_Setting_STB::desktopKeyToRemote(message, wparam)) handleKey(key);
}

bool TScreen::boxTakesKey(int key) {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    XoUIElement* root = keyRoot();
    if (key == KEY_OK || key == KEY_EXIT) {
        if (key == KEY_OK && m_keyRules.okConfirmsYesNo && !isOpen(root, "MsgBoxConfirm") &&
            isOpen(root, "MsgBoxConfirmCancel"))
            stb.focusBoxButton("btnConfirm");
        return stb.OpenMsgBoxKeyOption(root, key);
    }
    // The one-button box lets the arrows pass; a yes/no box moves its focus with them.
    return m_keyRules.boxesTakeArrows && stb.CommonMessageBoxYesNoOption(root, key);
}

void TScreen::handleKey(int key) {
    bool arrow = key >= KEY_LEFT && key <= KEY_DOWN;
    if (arrow && !m_keyRules.arrows) return;
    if (boxTakesKey(key)) return;
    onKey(key);
}

bool TScreen::isOpen(XoUIElement* root, std::string_view name) { return findChild(root, name) != nullptr; }

bool TScreen::keyToPopUp(XoUIElement* root, std::string_view popUpName, int key) {
    XoUIElement* popup = findChild(root, popUpName);
    if (!popup) return false;
    XoObject* object = popup->findHandlerObject();
    if (!object) return false;
    XoUIElementPtr keep = popup->getSharedPtr();
    XoCall call;
    call.element = popup;
    call.key = key;
    if (key == KEY_OK)
        object->callMethod("onKeyEnterClicked", call);
    else if (key == KEY_EXIT)
        object->callMethod("onKeyBackClicked", call);
    else
        object->callMethod("onKeyArrowClicked", call);
    return true;
}

void TScreen::takeKeys(XoUIElement* root) {
    TKeyOwners::open(root, [call = methodCall(&TScreen::onKeyArrowClicked)](int key) {
        XoCall c;
        c.key = key;
        call(c);  // handleKey, while this object lives
        return true;
    });
}
