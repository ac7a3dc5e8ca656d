#pragma once
// Shared pieces of the message-box tests: a screen with its message layer, and
// a recorder of callbacks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/SceneFunctions.h"
#include "core/TCallback.h"
#include "core/msgbox/TMsgBoxBase.h"
#include "core/msgbox/TMsgManager.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/ClientHarness.h"

// Records every callback as (sender, code).
struct Calls {
    std::vector<std::pair<XoObject*, int>> got;
    TCallback::Fn fn() {
        return [this](XoObject* s, int code) { got.emplace_back(s, code); };
    }
    std::vector<int> codes() const {
        std::vector<int> v;
        for (auto& g : got) v.push_back(g.second);
        return v;
    }
};

class MsgScreenTest : public ::testing::Test {
protected:
    MsgScreenTest() {
        for (const char* name : {"SceneOne", "SceneTwo"}) addScreen(name);
        replaceScene("SceneOne", false);
        h.frame();  // the screen and its message layer enter
    }
    // A plain screen of that name; `body` goes inside its frame.
    static void addScreen(const std::string& name, const std::string& object = "", const std::string& body = "") {
        std::string xml = "<Element Type=\"XoUIFrame\" Name=\"" + name + "\"";
        if (!object.empty()) xml += " ObjectName=\"" + object + "\"";
        XoLayoutStore::getInstance().addLayout(name, xml + ">" + body + "</Element>");
    }
    TMsgManager& msgs() { return TMsgManager::getInstance(); }
    // The box of that type on screen, or none.
    TMsgBoxBase* shown(int type) { return msgs().findShownBox(type); }
    // The text of the open box of that layout.
    std::string text(const char* layout) {
        XoUIElement* box = h.find(layout);
        auto* label = box ? getChildLabelTTFByName(box, "TextField") : nullptr;
        return label ? label->getText() : "(no box)";
    }
    std::string screen() {
        XoUIFrame* f = h.runningFrame();
        return f ? f->getName() : "(none)";
    }
    ClientHarness h;
};
