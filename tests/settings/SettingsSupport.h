#pragma once
// Shared pieces of the settings tests: a logged-in role on a scripted game
// server with the Weibo back end, and the settings pop-up opened over the
// running screen.
#include <gtest/gtest.h>

#include <string>

#include "core/msgbox/TMsgManager.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "settings/TProtocolProcessorBulletint.h"
#include "settings/TSceneSystemSetting.h"
#include "tests/mail/WeiboSupport.h"

namespace settingstest {

// A text of n copies of one character.
inline std::string chars(int n, const char* one = "好") {
    std::string s;
    for (int i = 0; i < n; ++i) s += one;
    return s;
}

class SettingsFixture : public weibotest::WeiboFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(loginToRole());
        h.frame();
    }
    TSceneSystemSetting& popup() { return TSceneSystemSetting::getInstance(); }
    TProtocolProcessorBulletint& processor() { return TProtocolProcessorBulletint::getInstance(); }
    void open() {
        popup().createLayer(nullptr, nullptr);
        h.frame();
        ASSERT_NE(nullptr, popup().m_Root);
    }
    // Presses the element by name (a button, or a check box by touch).
    void press(const std::string& name) {
        XoUIElement* e = h.find(name);
        ASSERT_NE(nullptr, e) << name;
        if (auto* b = XoUIElement::castTo<XoUIButton>(e))
            b->press();
        else
            e->onTouchEnded(XoPoint{});
        h.frame();
    }
    void tab(int i) { press("settingTab" + std::to_string(i)); }
    std::string labelText(const std::string& name) const {
        auto* l = h.findAs<XoUILabelTTF>(name);
        return l ? l->getText() : "(none)";
    }
    XoUIEditBox* suggestion() const { return h.findAs<XoUIEditBox>("sugEditBox"); }
};

}  // namespace settingstest
