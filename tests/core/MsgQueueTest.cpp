// The message-box queue: priorities and slots, one loading box at a time,
// clearing, screen changes and the tip's time on screen.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TMsgBoxBase.h"
#include "core/TMsgManager.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/ClientHarness.h"

namespace {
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
}  // namespace

class MsgQueue : public ::testing::Test {
protected:
    MsgQueue() {
        for (const char* name : {"SceneOne", "SceneTwo"})
            XoLayoutStore::getInstance().addLayout(name,
                                                   std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\"/>");
        replaceScene("SceneOne", false);
        h.frame();  // the screen and its message layer enter
    }
    TMsgManager& msgs() { return TMsgManager::getInstance(); }
    // The box of that type on screen, or none.
    TMsgBoxBase* shown(int type) { return msgs().findShownBox(type); }
    std::string text(const char* layout) {
        XoUIElement* box = h.find(layout);
        auto* label = box ? getChildLabelTTFByName(box, std::string("TextField")) : nullptr;
        return label ? label->getText() : "(no box)";
    }
    ClientHarness h;
};

TEST_F(MsgQueue, ConfirmBoxOpensOnTheNextFrameAndCallsBackOnce) {
    Calls calls;
    msgs().showAlertWithYes("hello", &msgs(), calls.fn());
    EXPECT_EQ(h.find("MsgBoxConfirm"), nullptr);
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_CONFIRM), nullptr);
    EXPECT_EQ(text("MsgBoxConfirm"), "hello");
    EXPECT_TRUE(msgs().m_tMsgList.empty());
    EXPECT_EQ(msgs().getMsgBox(2), shown(MSG_TYPE_CONFIRM));  // PRI_HIGH uses slot 2
    ASSERT_TRUE(h.touch("btnConfirm"));
    EXPECT_EQ(calls.codes(), std::vector<int>{RET_CONFIRM});
    EXPECT_EQ(calls.got[0].first, &msgs());
    EXPECT_EQ(h.find("MsgBoxConfirm"), nullptr);
    EXPECT_FALSE(msgs().hasShownBox());
}
