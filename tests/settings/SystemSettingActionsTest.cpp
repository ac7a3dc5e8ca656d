// The settings pop-up's actions that reach the server or the connection:
// the server switch, the Weibo binding and its refusal, the account switch
// and the suggestion mail.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "net/TIpdConnect.h"
#include "net/TProtocolProcessorError.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/input/TypingSupport.h"
#include "tests/net/IpdTestSupport.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
// Drives the actions of the settings pop-up that end in a request or a closed connection. The list
// of three servers is placed in TIpdConnect before a test opens the pop-up, and the Weibo steps
// use the scripted replies of the base fixture.
class SettingActions : public SettingsFixture {
protected:
    // The server in row 1 has a 0 where the other two have a 1, and a remark; the tests below see
    // it as in maintenance with that remark as its alert. The mark of 1 on the first server is
    // shown as 最新.
    void SetUp() override {
        SettingsFixture::SetUp();
        // This test's server is "三区" (id 3).
        TIpdConnect::getInstance().m_gameServerList = TIpdServer::decodeList(ipdtest::list({
            ipdtest::record(1, "一区", 1, 1, "3.0.1", ",\"mark\":1"),
            ipdtest::record(2, "二区", 0, 1, "3.0.1", ",\"remark\":\"维护到十点\""),
            ipdtest::record(3, "三区", 1, 1),
        }));
    }
    XoUITableContainer* table() { return h.findAs<XoUITableContainer>("TableContainerSelectServer"); }
    // Rows count from 0 and the ids here from 1, so row 2 is server 3, the current one. The button
    // is looked up inside the row's cell, since each row that is picked has one of the same name.
    void pickRow(int i) {
        auto* b = XoUIElement::castTo<XoUIButton>(table()->getCellElement(i)->getChildElement("buttonSelectServer"));
        ASSERT_NE(nullptr, b);
        b->press();
        h.frame();
    }
    // Returns the alert's text, or an empty string when there is none. The alert stays open, so
    // the caller has to dismiss it before going on.
    std::string suggest(const std::string& text) {
        suggestion()->setText(text);
        press("sugSendBtn");
        return boxText("MsgBoxConfirm").value_or("");
    }
    // The Sina binding up to the ACCOUNT_Binding request.
    std::optional<ScriptedMessage> bindSina() {
        // Needs the settings pop-up open and the account unbound, as the bind button is hidden
        // otherwise. A result of 1 stands for a granted authorisation; the optional is empty if no
        // request follows it.
        press("bindAccountBtn");
        press("setting_sinaLoginBtn");
        reply(1, weibotest::kSinaProfile);
        return server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding);
    }
};
}  // namespace

// Goes to the server tab twice, so rows added again on the second visit would make the count 6 and
// not 3.
TEST_F(SettingActions, TheServerTabListsEachServerOnceWithItsMark) {
    open();
    tab(1);
    tab(0);
    tab(1);
    ASSERT_EQ(3, table()->getCellCount());
    EXPECT_EQ("当前服务器:三区", labelText("currentServiceTxt"));
    auto status = [&](int i) {
        return XoUIElement::castTo<XoUILabelTTF>(table()->getCellElement(i)->getChildElement("LabelServerStatus"))
            ->getText();
    };
    EXPECT_EQ("最新", status(0));
    EXPECT_EQ("维护中", status(1));
}

// The two picks are turned down in different ways: the server in maintenance shows its remark in
// an alert that must be dismissed, the current one gives a passing tip. Connection and server id
// have to be unchanged after both.
TEST_F(SettingActions, PickingAServerInMaintenanceOrTheCurrentOneSwitchesNothing) {
    open();
    tab(1);
    pickRow(1);
    EXPECT_EQ("维护到十点", boxText("MsgBoxConfirm"));
    h.keyOk();
    h.frame();
    pickRow(2);
    EXPECT_EQ(TClientText::tip_service, boxText("MsgBoxAutoDisappear"));
    EXPECT_TRUE(net().isConnected());
    EXPECT_EQ(3, TIpdData::getInstance().m_serviceId.value_or(0));
}

// Answers no first and yes second, so the first half shows that asking alone changes nothing.
// After the yes, the new id and name are stored and the connection is closed.
TEST_F(SettingActions, ConfirmingAnotherServerClosesTheConnectionSilentlyAndGoesToLogin) {
    open();
    tab(1);
    pickRow(0);
    EXPECT_EQ(TClientText::tip_isChangeUser, boxText("MsgBoxConfirmCancel"));
    h.keyBack();  // no
    h.frame();
    EXPECT_TRUE(net().isConnected());
    pickRow(0);
    h.keyOk();  // yes
    h.frame();
    EXPECT_EQ(1, TIpdData::getInstance().m_serviceId.value_or(0));
    EXPECT_EQ("一区", TIpdData::getInstance().m_serviceName.value_or(""));
    EXPECT_FALSE(net().isConnected());
    EXPECT_TRUE(server.clientClosed());
    EXPECT_TRUE(server.expectNothing()) << "no message goes out on a switch";
    h.frame();
    EXPECT_EQ("SceneLogin", logintest::running());
    // The player asked for this close, so it must not be reported as a lost connection.
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm")) << "no disconnection alert";
    EXPECT_EQ(nullptr, popup().m_Root);
}

TEST_F(SettingActions, ABindingSendsTheNineFieldsAndItsConfirmationShowsTheName) {
    // The text "NULL" marks an account without a Weibo binding, which is what makes the bind
    // button available.
    player().weiBoId = "NULL";
    open();
    auto m = bindSina();
    ASSERT_TRUE(m) << server.lastError();
    // The first three fields travel sealed, and server.open() gives back their plain text; the
    // remaining ones are read as they are. Field 2 joins a prefix for the service with the
    // profile's id: "sinaweibo_" and 5566778899.
    EXPECT_EQ(logintest::kDeviceId, server.open(m->fields.getString(0)));
    EXPECT_EQ(logintest::kDeviceId, server.open(m->fields.getString(1)));
    EXPECT_EQ("sinaweibo_5566778899", server.open(m->fields.getString(2)));
    EXPECT_EQ("答题小王子", m->fields.getString(3));
    EXPECT_EQ("http://tp.example.com/5566.jpg", m->fields.getString(4));
    // The ids of the mutual followers travel as one text, joined by commas.
    EXPECT_EQ("11,22", m->fields.getString(5));
    EXPECT_EQ(8001, m->fields.getInt(6));
    EXPECT_EQ("3.0.1", m->fields.getString(7));
    EXPECT_EQ("mini", m->fields.getString(8));
    // The error callback waits for a refusal of this one request; the refusal test below shows it
    // gone once used.
    EXPECT_TRUE(
        TProtocolProcessorError::getInstance().hasErrorCallBack(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding));

    // The confirmation is pushed without any content, so the name in the label can only come from
    // the profile fetched during the authorisation.
    push(TMessage::ACCOUNT_BindingOk{});
    EXPECT_EQ(std::string(TClientText::tip_currentBingSinaUser) + "答题小王子", labelText("accountPromptTxt"));
    EXPECT_TRUE(visible("switchAccountBtn"));
    EXPECT_FALSE(visible("bindAccountBtn"));
    EXPECT_FALSE(visible("setting_sinaLoginCon"));
    EXPECT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo)) << "the record again";
}

// With no mutual followers the field carries the text "NULL" and not an empty string.
TEST_F(SettingActions, ABindingWithoutMutualFollowersSendsNull) {
    open();
    press("bindAccountBtn");
    press("setting_sinaLoginBtn");
    reply(1, R"({"idstr":"42","name":"n","avatar_large":"http://a/b.jpg"})");
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding);
    ASSERT_TRUE(m);
    EXPECT_EQ("NULL", m->fields.getString(5));
}

// Neither result other than 1 may send a binding request. The login buttons stay visible, so the
// player can try again.
TEST_F(SettingActions, AFailedOrCancelledAuthorisationSendsNothing) {
    for (int result : {0, -1}) {
        open();
        press("bindAccountBtn");
        press("setting_sinaLoginBtn");
        reply(result);
        EXPECT_TRUE(server.expectNothing()) << result;
        EXPECT_TRUE(visible("setting_sinaLoginCon"));
        press("settingCloseBtn");
    }
}

TEST_F(SettingActions, ARefusedSinaBindingRevokesAndDeletesTheSinaFiles) {
    // The authorisation file is put in place by hand, so that the refusal has two files to delete;
    // the other one is written while binding.
    putFile("authorizeSinaWeiboInfo.db");
    open();
    // Both ASSERTs guard the later checks: without a request there is nothing to refuse, and
    // without a saved file its absence afterwards would prove nothing.
    ASSERT_TRUE(bindSina());
    ASSERT_TRUE(savedFile("bindSinaWeiboInfo.db"));
    server.refuse(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding, "该微博已绑定其他账号");
    h.frame();
    h.frame();
    EXPECT_EQ("该微博已绑定其他账号", boxText("MsgBoxAutoDisappear"));
    EXPECT_FALSE(savedFile("bindSinaWeiboInfo.db"));
    EXPECT_FALSE(savedFile("authorizeSinaWeiboInfo.db"));
    // The profile held in memory must go along with the files, or the refused account would still
    // look bound until a restart.
    EXPECT_TRUE(sina().tWeiboUserInfo.isNone());
    EXPECT_EQ(XoWeiboRequest::Revoke, lastRequest().op);
    EXPECT_FALSE(
        TProtocolProcessorError::getInstance().hasErrorCallBack(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding));
    EXPECT_TRUE(visible("setting_sinaLoginCon")) << "the buttons stay";
}

TEST_F(SettingActions, ARefusedTencentBindingDeletesTheTencentProfile) {
    open();
    press("bindAccountBtn");
    // No step shows the Tencent container; its button works as the Sina one.
    popup().setting_onClickQQWeiboLogin(nullptr);
    reply(1, weibotest::kTencentProfile);
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding);
    ASSERT_TRUE(m);
    // The prefix tells the server which service the id belongs to: "tencentweibo_" here,
    // "sinaweibo_" for the other.
    EXPECT_EQ("tencentweibo_9988", server.open(m->fields.getString(2)));
    // Makes sure the file exists before the refusal, as its absence is the result tested below.
    ASSERT_TRUE(savedFile("authorizeQQWeiboInfo.db"));
    server.refuse(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding, "绑定失败");
    h.frame();
    h.frame();
    EXPECT_FALSE(savedFile("authorizeQQWeiboInfo.db"));
    EXPECT_TRUE(tencent().tWeiboUserInfo.isNone());
}

TEST_F(SettingActions, SwitchingAccountAsksThenGoesToLoginWithoutAMessage) {
    // Set before open(), because the opening decides from it whether the switch button or the bind
    // button is shown.
    player().weiBoId = "sinaweibo_1";
    open();
    press("switchAccountBtn");
    EXPECT_EQ(TClientText::tip_switch, boxText("MsgBoxConfirmCancel"));
    h.keyOk();
    h.frame();
    h.frame();
    EXPECT_EQ(nullptr, popup().m_Root);
    EXPECT_EQ("SceneLogin", logintest::running());
}

TEST_F(SettingActions, ASuggestionTypedOnTheKeyboardIsSentWhenItsLengthFits) {
    open();
    tab(3);
    // Five characters are too few. The refused text stays in the box, so the later pieces are
    // added to it and not typed afresh.
    typing::typeInto(h, suggestion(), "short", typing::Way::Keyboard);
    press("sugSendBtn");
    EXPECT_EQ(TClientText::tip_suggestInput, boxText("MsgBoxConfirm").value_or(""));
    EXPECT_TRUE(server.expectNothing());
    h.keyOk();
    h.frame();
    // Twenty characters: the keyboard's letters, then the rest as the host's typing.
    typing::typeInto(h, suggestion(), " and more", typing::Way::KeyboardDesktop);
    typing::typeInto(h, suggestion(), " 好的", typing::Way::HostText);
    // The count is in characters, not bytes: 5 for "short", 9 for " and more" and 3 for the space
    // with two Chinese characters make 17. The three exclamation marks bring it to 20, the
    // smallest length that is accepted.
    ASSERT_EQ(17, suggestion()->getWordCount());
    typing::typeInto(h, suggestion(), "!!!", typing::Way::Keyboard);
    press("sugSendBtn");
    auto m = server.expect(TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMail);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("short and more 好的!!!", m->fields.getString(4));
}

// Both limits belong to the accepted range. They count characters: 80 Chinese ones are 240 bytes
// in UTF-8 and are sent, while 19 of them, 57 bytes, are refused.
TEST_F(SettingActions, SuggestionsOutsideTwentyToEightyCharactersAreRefused) {
    struct Case {
        std::string text;
        bool sent;
    } cases[] = {
        {"", false},       {chars(19), false}, {chars(20), true},
        {chars(80), true}, {chars(81), false}, {chars(20, "a"), true},
    };
    open();
    tab(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = suggest(c.text);
        if (c.sent) {
            auto m = server.expect(TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMail);
            ASSERT_TRUE(m);
            EXPECT_EQ(1001, m->fields.getInt(0));
            EXPECT_EQ(0, m->fields.getInt(1));
            EXPECT_EQ(1, m->fields.getInt(3));
            // The suggestion itself is field 4, sent unchanged.
            EXPECT_EQ(c.text, m->fields.getString(4));
            EXPECT_EQ("", shown);
        } else {
            EXPECT_EQ(TClientText::tip_suggestInput, shown);
            EXPECT_TRUE(server.expectNothing());
            // The alert has to be dismissed here, or the next case would read it as its own.
            h.keyOk();
            h.frame();
        }
    }
    // One confirmation after all the cases is enough to see the box emptied and the thanks shown;
    // the last case was an accepted one, so there was text in the box to clear.
    push(TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMailOk);
    EXPECT_EQ("", suggestion()->getText());
    EXPECT_EQ(TClientText::tip_suggest, boxText("MsgBoxConfirm"));
}
