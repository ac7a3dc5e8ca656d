// The gift-code pop-up against the scripted server: the form of the code
// (ASCII letters and digits only), the joined code sent, the answer, a
// refusal, and no second code while one is unanswered.
#include <gtest/gtest.h>

#include "economy/TLayerConversionCode.h"
#include "platform/ui/XoUIEditBox.h"
#include "tests/input/TypingSupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
constexpr int kMain = TProtocol::MAIN_EXCHANGECODE;

class GiftCode : public LoginFixture {
protected:
    // A fatal assertion here makes gtest skip the test body, so no test runs without the pop-up on
    // the scene. The last check ties the two views together: the singleton's m_Root must be the
    // very element just created from the layout.
    void SetUp() override {
        loginToRole(RoleLogin());
        replaceScene("SceneSample", false);
        h.frame();
        XoUIElementPtr root = createRootElement(TLayerConversionCode::kLayoutName);
        ASSERT_TRUE(root);
        h.runningFrame()->addChild(root);
        h.frame();
        ASSERT_EQ(root.get(), layer().m_Root);
    }
    TLayerConversionCode& layer() { return TLayerConversionCode::getInstance(); }
    // Needs four entries in groups, since the index is not checked. Box names count from 1, so
    // groups[0] goes to conversionCode1.
    void type(const std::vector<std::string>& groups) {
        for (int i = 0; i < 4; ++i) h.findAs<XoUIEditBox>("conversionCode" + std::to_string(i + 1))->setText(groups[i]);
    }
    // The send button pressed and its 0.2 s animation run.
    void send() {
        layer().clickSendCode(nullptr);
        h.advance(0.25);
    }
    // Takes the request off the server's queue: a second call without a new send gives nullopt,
    // which the tests use to show that nothing more went out.
    std::optional<std::string> sent() {
        auto m = server.expect(kMain, TProtocol::EXCHANGECODE_SendExchangeCode);
        if (!m) return std::nullopt;
        return read<TMessage::EXCHANGECODE_SendExchangeCode>(*m).code;
    }
};
}  // namespace

TEST(GiftCodeForm, FiveAsciiLettersOrDigits) {
    // Length and character set are tested apart. "AB１23" looks like five characters, but its
    // full-width digit takes three bytes in UTF-8, seven in all. The last group is exactly five
    // bytes, A, B, C3, A9 and 1, so only the ASCII rule can reject it. Its literal is split
    // because a hex escape takes every hex digit that follows, and would swallow the 1.
    struct Case {
        const char* group;
        bool valid;
    } cases[] = {{"AB12c", true},
                 {"abcde", true},
                 {"12345", true},
                 {"ABCD", false},
                 {"ABCDEF", false},
                 {"AB-12", false},
                 {"AB 12", false},
                 {"AB１23", false},
                 {"中文字符串", false},
                 {"", false},
                 {"ab\tcd", false},
                 {"AB\xC3\xA9"
                  "1",
                  false}};
    for (const auto& c : cases) EXPECT_EQ(c.valid, TLayerConversionCode::validGroup(c.group)) << c.group;
}

TEST_F(GiftCode, AValidCodeIsSentJoinedAndItsAnswerClosesThePopUp) {
    type({"Ab12C", "DEF34", "gh56I", "JKL78"});
    send();
    auto code = sent();
    ASSERT_TRUE(code) << server.lastError();
    EXPECT_EQ("Ab12C-DEF34-gh56I-JKL78", *code);
    // Four groups of 5 and three hyphens: 20 + 3.
    EXPECT_EQ(23u, code->size());
    EXPECT_FALSE(loadingShown()) << "no loading box";
    push(TMessage::EXCHANGECODE_SendExchangeCodeOk{.message = "获得钻石x100"});
    h.frame();
    // The box shows a fixed text, not the message carried by the answer.
    EXPECT_EQ("发送成功！", boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ(nullptr, h.find(TLayerConversionCode::kLayoutName));
    EXPECT_EQ(nullptr, layer().m_Root);
}

TEST_F(GiftCode, ACodeTypedOnTheKeyboardAndThroughTheHostIsSent) {
    const char* groups[] = {"Ab12C", "DEF34", "gh56I", "JKL78"};
    // Paired with groups by index, so a single code mixes three input paths; the fourth group uses
    // the keyboard again.
    const typing::Way ways[] = {typing::Way::Keyboard, typing::Way::KeyboardDesktop, typing::Way::HostText,
                                typing::Way::Keyboard};
    for (int i = 0; i < 4; ++i)
        typing::typeInto(h, h.findAs<XoUIEditBox>("conversionCode" + std::to_string(i + 1)), groups[i], ways[i]);
    EXPECT_FALSE(h.find("MsgBoxAutoDisappear")) << "each group passes its check as it is typed";
    send();
    EXPECT_EQ("Ab12C-DEF34-gh56I-JKL78", sent().value_or("(nothing sent)"));
}

TEST_F(GiftCode, AnEmptyGroupOrAWrongOneSendsNothing) {
    struct Case {
        std::vector<std::string> groups;
        const char* box;
    } cases[] = {
        {{"ABCDE", "", "中文", "ABCDE"}, "请输入完整兑换码！"}, {{"ABCDE", "ABCD", "ABCDE", "ABCDE"}, "输入有误！"},
        {{"ABCDE", "ABCDEF", "ABCDE", "ABCDE"}, "输入有误！"},  {{"ABCDE", "AB-CD", "ABCDE", "ABCDE"}, "输入有误！"},
        {{"ABCDE", "AB CD", "ABCDE", "ABCDE"}, "输入有误！"},   {{"ABCDE", "ABCDE", "ÀBCDE", "ABCDE"}, "输入有误！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        type(c.groups);
        send();
        h.frame();
        EXPECT_EQ(c.box, boxText("MsgBoxConfirm"));
        EXPECT_FALSE(sent());
        // The box must be gone before the next row: most rows expect the same text, so one left
        // open could pass for the new one.
        h.keyOk();
        h.advance(0.5);
    }
}

TEST_F(GiftCode, ASecondSendWhileUnansweredDoesNothingAndARefusalAllowsAnother) {
    type({"ABCDE", "ABCDE", "ABCDE", "ABCDE"});
    send();
    ASSERT_TRUE(sent());
    send();
    EXPECT_FALSE(sent()) << "the first code is unanswered";
    server.refuse(kMain, TProtocol::EXCHANGECODE_SendExchangeCode, "兑换码无效");
    h.frame();
    h.frame();
    EXPECT_EQ("兑换码无效", boxText("MsgBoxAutoDisappear"));
    EXPECT_NE(nullptr, h.find(TLayerConversionCode::kLayoutName));
    EXPECT_EQ("ABCDE", h.findAs<XoUIEditBox>("conversionCode1")->getText()) << "the code as typed";
    // Nothing is typed again, so the refusal must have both lifted the block and kept all four
    // groups.
    send();
    EXPECT_TRUE(sent());
}

TEST_F(GiftCode, ABoxWithAWrongGroupShowsTheTipAndKeepsTheText) {
    auto* box = h.findAs<XoUIEditBox>("conversionCode2");
    box->setText("AB-1");
    // "AB-1" breaks both rules, four characters and a hyphen. This check answers with the box that
    // disappears by itself, while a send with a wrong group opens the confirm box.
    layer().checkConversionCode(box);
    h.frame();
    EXPECT_EQ("请输入为5位数字或字母！", boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ("AB-1", box->getText());
    // Cancel closes it.
    layer().clickclosecode(nullptr);
    h.advance(0.25);
    EXPECT_EQ(nullptr, h.find(TLayerConversionCode::kLayoutName));
}
