// The create-role pop-up: choosing the sex, the random name, the name checks,
// the role creation, a refusal and the back key.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "net/TSceneCreateActor.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIEditBox.h"
#include "tests/input/TypingSupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
// Drives the role-creation pop-up with simulated remote keys, touches, typing and button presses,
// and checks both the requests that reach a scripted server and the pop-up's own state. SetUp
// walks the login road until an empty role list opens the pop-up; a typical test then goes from
// input to outgoing request, pushed reply and resulting screen. The pop-up, the focus settings and
// the message manager are singletons, so tests read their state directly. The request helpers run
// a frame before they look at the server, because a request needs that frame to go out.
TSceneCreateActor& popup() { return TSceneCreateActor::getInstance(); }

class CreateActor : public LoginFixture {
protected:
    // A fatal assertion leaves only the function it stands in. The wrapper carries a failure in
    // openPopUp up to SetUp, and a fatal failure there keeps the test body from running.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openPopUp()); }
    // The login road up to an empty role list.
    void openPopUp() {
        enterLogin();
        ASSERT_TRUE(quickStartToLogin()) << server.lastError();
        push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
        // The request for the role list has to arrive before the list is pushed. The empty list is
        // what opens the pop-up; a list that holds a role leads to a role login instead.
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
        push(roleList({}));
        ASSERT_NE(nullptr, h.find("SceneCreateActor"));
    }
    XoUICheckBoxGroup* group() { return h.findAs<XoUICheckBoxGroup>(TSceneCreateActor::kGroupName); }
    XoUIEditBox* nameBox() { return h.findAs<XoUIEditBox>("editnametxt"); }
    // Runs a frame first so that a tip raised by the step before can appear. The result is nullopt
    // when no such box is up.
    std::optional<std::string> tip() {
        h.frame();
        return boxText("MsgBoxAutoDisappear");
    }
    // The random-name request that went out: its sex.
    std::optional<int> randomNameSex() {
        h.frame();
        auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRandomName);
        if (!m) return std::nullopt;
        return m->fields.getInt(0);
    }
    // The role creation that went out.
    std::optional<ScriptedMessage> creation() {
        h.frame();
        return server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_CreateRoleActor);
    }
    // Needed between two checks of a tip: a box still on screen would satisfy the second check
    // with the first one's text.
    void waitTipGone() { h.advance(2); }
    // An arrow, its random-name request and the server's suggestion.
    void chooseSex(int key, const std::string& suggestion = "随机名") {
        h.keyArrow(key);
        // Tests that a request went out, not its value: an optional holding 0, the boy, still
        // counts as true.
        ASSERT_TRUE(randomNameSex()) << server.lastError();
        push(TMessage::ACCOUNT_GetRandomNameOk{.name = suggestion});
        ASSERT_FALSE(loadingShown());
    }
};
}  // namespace

TEST_F(CreateActor, EntrySetsTheFocusStateWithoutARing) {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    EXPECT_EQ(-1, popup().m_iSex);
    EXPECT_EQ(h.find("SceneCreateActor"), popup().m_Root);
    EXPECT_EQ(1, stb.m_SelectIndex);
    EXPECT_TRUE(stb.m_Save_Middle_Select_flag);
    // The focus rests on the boy while m_iSex and the checked index are both -1, so being focused
    // does not count as having chosen.
    EXPECT_EQ(TSceneCreateActor::kBoyName, stb.m_ElementFlag);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{TSceneCreateActor::kBoyName, TSceneCreateActor::kGirlName}}),
              stb.m_FocusTable);
    EXPECT_EQ(nullptr, stb.getCheckBox());
    EXPECT_EQ(-1, group()->getCheckIndex());
}

TEST_F(CreateActor, ConfirmOrRandomNameWithoutASexShowTheTipAndSendNothing) {
    h.keyOk();
    EXPECT_EQ("请先选择人物性别!", tip());
    waitTipGone();
    h.findAs<XoUIButton>("btnRandomName")->press();
    EXPECT_EQ("请先选择人物性别!", tip());
    h.frame();
    // Covers both attempts above, as neither request was taken from the server in between.
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(CreateActor, LeftAndRightChooseTheSexAndAskForANameEveryTime) {
    // The repeated rows press towards the sex already chosen: the state stays the same, yet a new
    // name request still goes out.
    struct Step {
        int key;
        int sex, index;
        const char* focus;
    } steps[] = {
        {KEY_LEFT, 0, 0, TSceneCreateActor::kBoyName},   {KEY_LEFT, 0, 0, TSceneCreateActor::kBoyName},
        {KEY_RIGHT, 1, 1, TSceneCreateActor::kGirlName}, {KEY_RIGHT, 1, 1, TSceneCreateActor::kGirlName},
        {KEY_LEFT, 0, 0, TSceneCreateActor::kBoyName},
    };
    for (auto& s : steps) {
        h.keyArrow(s.key);
        EXPECT_EQ(s.sex, popup().m_iSex);
        EXPECT_EQ(s.index, group()->getCheckIndex());
        EXPECT_EQ(s.focus, TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag);
        // No frame has run since the key, so the loading box may still be queued or already be up;
        // either counts.
        EXPECT_TRUE(TMsgManager::getInstance().countQueued(MSG_TYPE_LOADING) > 0 || loadingShown());
        // Takes this step's request off the server, so a leftover one would fail the final
        // expectNothing. A missing request gives nullopt, which never equals 0, so the boy's rows
        // cannot pass by accident.
        EXPECT_EQ(s.sex, randomNameSex()) << server.lastError();
    }
    h.keyArrow(KEY_UP);
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ(0, popup().m_iSex);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(CreateActor, TheRandomNameReplyFillsTheNameBox) {
    h.keyArrow(KEY_RIGHT);
    ASSERT_EQ(1, randomNameSex());
    push(TMessage::ACCOUNT_GetRandomNameOk{.name = "紫霞仙子"});
    h.frame();
    EXPECT_EQ("紫霞仙子", nameBox()->getText());
    EXPECT_FALSE(loadingShown());
    // The random-name button asks again for the chosen sex.
    h.findAs<XoUIButton>("btnRandomName")->press();
    EXPECT_EQ(1, randomNameSex());
}

TEST_F(CreateActor, TouchingACheckBoxSetsTheSexOnly) {
    ASSERT_TRUE(h.touch(TSceneCreateActor::kGirlName));
    EXPECT_EQ(1, popup().m_iSex);
    EXPECT_EQ(1, group()->getCheckIndex());
    ASSERT_TRUE(h.touch(TSceneCreateActor::kBoyName));
    EXPECT_EQ(0, popup().m_iSex);
    EXPECT_EQ(0, group()->getCheckIndex()) << "one box checked at a time";
    ASSERT_TRUE(h.touch(TSceneCreateActor::kBoyName));
    EXPECT_EQ(0, group()->getCheckIndex()) << "touching the checked box keeps it";
    // Unlike an arrow, a touch sends no request; this one check covers the three touches above.
    h.frame();
    EXPECT_TRUE(server.expectNothing()) << "no name is asked for";
}

TEST_F(CreateActor, ConfirmSendsTheRoleWithTheHeadIconOfItsSex) {
    struct Case {
        int key;
        const char* name;
        int sex, face;
    } cases[] = {{KEY_LEFT, "少年英雄", 0, DEFAULT_BOY_FACE_ID}, {KEY_RIGHT, "", 1, DEFAULT_GIRL_FACE_ID}};
    // The first creation stays unanswered, so the second round works in the same pop-up. The name
    // reply inside chooseSex ends the loading box that the creation raised.
    for (auto& c : cases) {
        SCOPED_TRACE(c.sex);
        chooseSex(c.key);
        EXPECT_EQ("随机名", nameBox()->getText());
        // Replaces the suggestion that chooseSex put in the box; in the second row this leaves the
        // name empty.
        nameBox()->setText(c.name);
        h.keyOk();
        auto m = creation();
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(c.name, m->fields.getString(0)) << "an empty name goes as it is";
        EXPECT_EQ(c.sex, m->fields.getInt(1));
        EXPECT_EQ(c.face, m->fields.getInt(2));
        EXPECT_EQ("mini", m->fields.getString(3));
        EXPECT_EQ(PemGameCmUtil::getDeviceInfo(), m->fields.getString(4));
        EXPECT_TRUE(TMsgManager::getInstance().countQueued(MSG_TYPE_LOADING) > 0 || loadingShown());
    }
}

TEST_F(CreateActor, TwelveCharactersAreSentThirteenAreRefused) {
    chooseSex(KEY_LEFT);
    // The limit counts characters, not bytes: each of these takes three bytes in UTF-8, so twelve
    // of them are 36 bytes and still pass.
    const std::string twelve = "一二三四五六七八九十壹贰";
    const std::string thirteen = twelve + "叁";
    // setText does not end an edit, so the long text stays in the box and reaches the check made
    // on confirm.
    nameBox()->setText(thirteen);
    h.findAs<XoUIButton>("btnSure")->press();
    EXPECT_EQ("输入字数或格式有误！", tip());
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ(thirteen, nameBox()->getText()) << "confirm leaves the text";
    waitTipGone();

    nameBox()->setText(twelve);
    // Runs the check at the edit's end, which would empty thirteen characters but leaves twelve
    // alone.
    nameBox()->finishEditing();
    EXPECT_EQ(twelve, nameBox()->getText());
    h.keyOk();
    auto m = creation();
    ASSERT_TRUE(m);
    EXPECT_EQ(twelve, m->fields.getString(0));
}

TEST_F(CreateActor, AChineseNameTypedThroughPinyinOnTheKeyboardIsSent) {
    ASSERT_NO_FATAL_FAILURE(chooseSex(KEY_RIGHT));
    // Clears the suggestion from chooseSex, so the final text can only come from the typing below.
    nameBox()->setText("");
    ASSERT_TRUE(h.touch("editnametxt"));
    ASSERT_TRUE(typing::keyboard().isOpen());
    ASSERT_TRUE(typing::spellPinyin(h, typing::Keys::Remote, "xiaoming", "小明"));
    typing::spell(h, typing::Keys::Remote, "2");
    typing::done(h, typing::Keys::Remote);
    EXPECT_EQ("小明2", nameBox()->getText());
    h.keyOk();
    auto m = creation();
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("小明2", m->fields.getString(0));
    EXPECT_EQ(1, m->fields.getInt(1));
}

TEST_F(CreateActor, ThirteenCharactersTypedOnTheDesktopAreEmptiedAtTheEditsEnd) {
    // The host's text input ends in the same rule as finishEditing: with 13 characters the box is
    // emptied, not cut to twelve.
    typing::typeInto(h, nameBox(), "一二三四五六七八九十壹贰叁", typing::Way::HostText);
    EXPECT_EQ("", nameBox()->getText());
}

TEST_F(CreateActor, TypingMoreThanTwelveCharactersEmptiesTheBox) {
    // Both texts have 13 characters but 13 and 39 bytes in UTF-8, so the same limit holds for
    // either script.
    for (const char* text : {"abcdefghijklm", "一二三四五六七八九十壹贰叁"}) {
        SCOPED_TRACE(text);
        nameBox()->setText(text);
        nameBox()->finishEditing();
        EXPECT_EQ("", nameBox()->getText());
        EXPECT_EQ(TClientText::msg_changedNameTooLong, tip());
        // Without this the second round could read the first round's tip, and the nullopt check at
        // the end would find a box.
        waitTipGone();
    }
    nameBox()->setText("abcdefghijkl");
    nameBox()->finishEditing();
    EXPECT_EQ("abcdefghijkl", nameBox()->getText());
    EXPECT_EQ(std::nullopt, tip());
}

TEST_F(CreateActor, ARefusedCreationShowsTheTextAndKeepsWhatWasTyped) {
    chooseSex(KEY_RIGHT);
    nameBox()->setText("重名了");
    h.keyOk();
    ASSERT_TRUE(creation());
    server.refuse(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_CreateRoleActor, "该名字已被使用");
    // Much shorter than the wait that lets a tip vanish, so the refusal's text is still up when it
    // is read.
    h.advance(0.1);
    EXPECT_EQ("该名字已被使用", boxText("MsgBoxAutoDisappear"));
    EXPECT_FALSE(loadingShown());
    EXPECT_NE(nullptr, h.find("SceneCreateActor"));
    EXPECT_EQ("重名了", nameBox()->getText());
    EXPECT_EQ(1, popup().m_iSex);
    EXPECT_TRUE(net().isConnected());
    // Another try.
    waitTipGone();
    nameBox()->setText("新名字");
    h.keyOk();
    // The sex is not chosen again: the refusal kept m_iSex and the connection, so a new name and
    // OK are enough.
    auto m = creation();
    ASSERT_TRUE(m);
    EXPECT_EQ("新名字", m->fields.getString(0));
}

TEST_F(CreateActor, BackRebuildsTheLoginScreenAndASecondPopUpStartsWithNoSex) {
    h.keyArrow(KEY_RIGHT);
    ASSERT_TRUE(randomNameSex());
    h.keyBack();
    h.frame();
    EXPECT_EQ("SceneLogin", running());
    EXPECT_EQ(nullptr, h.find("SceneCreateActor"));
    // The singleton outlives its screen, so its root must be null once the elements are gone.
    EXPECT_EQ(nullptr, popup().m_Root);
    EXPECT_FALSE(net().isConnected()) << "the rebuilt login screen starts without a connection";

    ASSERT_NO_FATAL_FAILURE(openPopUp());
    // The same singleton held 1 before the back key, so -1 shows that opening the pop-up resets
    // the choice.
    EXPECT_EQ(-1, popup().m_iSex);
    h.keyOk();
    EXPECT_EQ("请先选择人物性别!", tip());
}

TEST_F(CreateActor, TheCreatedRoleLogsInThroughTheNextRoleList) {
    chooseSex(KEY_LEFT);
    nameBox()->setText("新角色");
    h.keyOk();
    ASSERT_TRUE(creation());
    // The same message that opened the pop-up when empty now carries a role, and the login request
    // for it follows without another key.
    push(roleList({"新角色"}));
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLogin);
    ASSERT_TRUE(m);
    EXPECT_EQ("新角色", m->fields.getString(0));
    RoleLogin r;
    r.playerName = "新角色";
    push(r.roleLogin());
    EXPECT_FALSE(loadingShown());
    EXPECT_NE(nullptr, h.find("SceneCreateActor")) << "the pop-up stays until the hub replaces the screen";
    ASSERT_TRUE(server.expect(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState));
    push(islandState({true}));
    h.frame();
    EXPECT_EQ("SceneIsland", running());
    EXPECT_EQ(nullptr, popup().m_Root);
}

// Over the login screen the pop-up takes the desktop's keys as the remote's:
// the arrows choose the sex, A confirms, S goes back; none reaches the login screen.
TEST_F(CreateActor, TheDesktopsArrowsAndAWorkThePopUpAsTheRemotesDo) {
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_right);
    ASSERT_EQ(1, randomNameSex()) << server.lastError();
    push(TMessage::ACCOUNT_GetRandomNameOk{.name = "随机名"});
    EXPECT_EQ(1, group()->getCheckIndex());
    EXPECT_EQ(TSceneCreateActor::kGirlName, TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag);
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_a);
    auto m = creation();
    ASSERT_TRUE(m) << "A confirmed the role; " << server.lastError();
    // The suggestion was never edited, so the creation carries it unchanged.
    EXPECT_EQ("随机名", m->fields.getString(0));
    EXPECT_NE(nullptr, h.find("SceneCreateActor"));
}
