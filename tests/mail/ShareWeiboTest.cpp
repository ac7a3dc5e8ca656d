// The Weibo share pop-up: what it shows and its counter, refilling, cancel,
// sharing with and without a saved account, the share report to the server,
// failed posts, the service without its key, and the picture preview.
#include <gtest/gtest.h>

#include "mail/TLayerShareWeibo.h"
#include "mail/TProtocolProcessorWeiboShare.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "tests/input/TypingSupport.h"
#include "tests/mail/WeiboSupport.h"

using namespace weibotest;

namespace {
TLayerShareWeibo& popup() { return TLayerShareWeibo::getInstance(); }

// Counts the calls made to the one who opened the pop-up, and checks that the sender handed back
// is this object. The callback keeps a pointer to it, so an Opener must live for as long as the
// pop-up may call it.
struct Opener : XoObject {
    Opener() : XoObject("ShareOpener") {}
    int called = 0;
    TLayerShareWeibo::Callback fn() {
        return [this](XoObject* sender) {
            EXPECT_EQ(this, sender);
            ++called;
        };
    }
};

// A path relative to the game's files. The pop-up shows the name even when no such file exists;
// only the test that posts the picture creates one.
constexpr const char* kShot = "screenShot/1700000000.jpg";

class ShareWeibo : public WeiboFixture {
protected:
    // Logged in to a role (player 1001, figure 35), on the login screen still.
    void SetUp() override { loginToRole(role); }
    // Without further arguments the pop-up gets a picture but no caller. Passing nullopt means no
    // picture at all.
    void open(const std::string& text, std::optional<std::string> picture = kShot, XoObject* sender = nullptr,
              TLayerShareWeibo::Callback fn = nullptr) {
        popup().shareWeiboInterfaceFunction(text, picture, sender, std::move(fn));
        h.frame();
    }
    void press(const std::string& button) {
        auto* b = h.findAs<XoUIButton>(button);
        ASSERT_NE(nullptr, b) << button;
        b->press();
        h.frame();
    }
    // The text is set and the editing then finished, as when a player leaves the field, and the
    // tests read the counter and the kept text afterwards.
    void edit(const std::string& text) {
        auto* box = h.findAs<XoUIEditBox>("shareWeibo_editBox");
        ASSERT_NE(nullptr, box);
        box->setText(text);
        box->finishEditing();
    }
    // Looks for the pop-up on the screen rather than asking its own pointer, so that tests can
    // check the two separately.
    bool isOpen() const { return h.find("LayerShareWeibo") != nullptr; }
    // Puts a profile in place directly, so that sharing skips the authorisation and the first
    // request is the post itself.
    void saveSinaAccount() { sina().tWeiboUserInfo = TWeiboInterface::decodeProfile(kSinaProfile); }

    logintest::RoleLogin role;
    Opener opener;
};
}  // namespace

TEST_F(ShareWeibo, OpeningShowsTheFigureThePictureTheTextTheRewardAndTheCounter) {
    open("分享一下", kShot);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(popup().m_Root, h.find("LayerShareWeibo"));
    // Figure 35 belongs to the role logged in by SetUp.
    EXPECT_EQ("headIcon/head35.png", h.find("weibo_iconImg")->getFile());
    EXPECT_TRUE(visible("weibo_iconImg"));
    EXPECT_EQ(kShot, h.find("shareweibo_shareImg")->getFile());
    EXPECT_TRUE(visible("shareweibo_shareImg"));
    EXPECT_EQ("分享一下", h.findAs<XoUIEditBox>("shareWeibo_editBox")->getText());
    EXPECT_EQ("每天前三次分享微博奖励999金币", label("weibo_getGoldNum"));
    // Four characters of three bytes each are 12 bytes, counted as 4, which leaves 136 of 140.
    EXPECT_EQ("136", label("weibo_canInputtxtNum"));
}

TEST_F(ShareWeibo, TheCounterIsAThirdOfTheBytesLeftOf140) {
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "答";
    // A third of the bytes is rounded up: "abcd" has 4 bytes and counts as 2, leaving 138, while
    // "ab" counts as 1. The 421 bytes count as 141 and give -1, so the result may go below zero
    // and is not held at 0.
    struct Case {
        std::string text;
        int left;
    } cases[] = {{"", 140}, {thirty, 110}, {"abcd", 138}, {"ab", 139}, {std::string(421, 'x'), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(c.left, TLayerShareWeibo::charactersLeft(c.text));
        // The pop-up is not closed between the cases, so the counter must also be worked out anew
        // when an open one is filled again.
        open(c.text);
        EXPECT_EQ(std::to_string(c.left), label("weibo_canInputtxtNum"));
    }
    edit(thirty + "ab");
    // 30 characters and "ab" are 92 bytes, a third of which rounds up to 31, so 109 are left.
    EXPECT_EQ("109", label("weibo_canInputtxtNum"));
    EXPECT_EQ(thirty + "ab", popup().m_Content);
}

TEST_F(ShareWeibo, TextTypedPastTheCounterIsKeptAndCounted) {
    // The counter only informs: typing goes on past 140.
    open("");
    const std::string line(430, 'x');
    auto* box = h.findAs<XoUIEditBox>("shareWeibo_editBox");
    typing::typeInto(h, box, line + " go", typing::Way::HostText);
    // The kept text is what gets posted, so it must hold the full 433 bytes although the counter
    // is already below zero.
    EXPECT_EQ(line + " go", popup().m_Content);
    EXPECT_EQ("-5", label("weibo_canInputtxtNum"));  // 140 - ceiling(433 / 3)
}

TEST_F(ShareWeibo, OpeningWithoutAPictureHidesThePreview) {
    open("文字", std::nullopt);
    EXPECT_FALSE(visible("shareweibo_shareImg"));
}

TEST_F(ShareWeibo, OpeningWhileOpenRefillsInPlaceAndDropsTheEarlierCaller) {
    Opener earlier;
    open("第一段文字", kShot, &earlier, earlier.fn());
    XoUIElement* root = popup().m_Root;
    open("abcd", std::nullopt, &opener, opener.fn());
    // A second opening must not stack another pop-up on the first. The pointer alone would not
    // show a leftover, so the frame's children are counted too.
    EXPECT_EQ(root, popup().m_Root) << "the same pop-up";
    int shown = 0;
    for (const auto& child : h.runningFrame()->getChildren()) shown += child->getName() == "LayerShareWeibo";
    EXPECT_EQ(1, shown);
    EXPECT_EQ("abcd", h.findAs<XoUIEditBox>("shareWeibo_editBox")->getText());
    EXPECT_FALSE(visible("shareweibo_shareImg"));
    EXPECT_EQ("138", label("weibo_canInputtxtNum"));
    press("shareweibo_btnCancel");
    // The first caller was replaced, so cancelling reaches the second one and the first hears
    // nothing.
    EXPECT_EQ(0, earlier.called);
    EXPECT_EQ(1, opener.called);
}

TEST_F(ShareWeibo, CancelCallsTheCallerOnceAndCloses) {
    open("文字", kShot, &opener, opener.fn());
    press("shareweibo_btnCancel");
    EXPECT_EQ(1, opener.called);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(nullptr, popup().m_Root);
    // The text is dropped on closing, so that one share's words cannot turn up in the next.
    EXPECT_EQ(std::nullopt, popup().m_Content);

    open("文字", kShot, nullptr, opener.fn());  // no sender: no call
    press("shareweibo_btnCancel");
    // Still 1 from the first cancel. Without a sender the callback is skipped, and the pop-up
    // closes all the same.
    EXPECT_EQ(1, opener.called);
    EXPECT_FALSE(isOpen());
}

TEST_F(ShareWeibo, WithoutAnAccountItAuthorisesForSharingThenPostsAndReportsTheShare) {
    // The post sends the picture by its path, so here the file is really put where kShot points.
    std::filesystem::create_directories(file("screenShot"));
    putFile(kShot, "jpeg");
    open("来答题", kShot, &opener, opener.fn());
    edit("来答题吧");
    press("shareweibo_btnShare");
    // With no account saved, the press first asks for the user's profile, and nothing is posted
    // yet.
    ASSERT_EQ(1u, weibo->requests().size());
    EXPECT_EQ(XoWeiboRequest::UsersShow, lastRequest().op);
    EXPECT_FALSE(loadingShown()) << "no lock while authorising";

    reply(1, kSinaShareProfile);
    EXPECT_TRUE(savedFile("authorizeSinaWeiboInfo.db"));
    EXPECT_EQ("NULL", TWeiboInterface::getInstance().getWeiboName()) << "a sharing authorisation binds nothing";
    // The post follows the authorisation by itself, without a second press on share.
    ASSERT_EQ(2u, weibo->requests().size());
    EXPECT_EQ(XoWeiboRequest::SendWithImage, lastRequest().op);
    EXPECT_EQ(XO_WEIBO_SINA, lastRequest().service);
    EXPECT_EQ("来答题吧", lastRequest().text) << "the edited text";
    // The service gets the full path on disk, not the relative name the preview uses.
    EXPECT_EQ(file(kShot).string(), lastRequest().imagePath);
    EXPECT_TRUE(loadingShown());

    reply(1);
    h.frame();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("分享微博成功！", boxText("MsgBoxAutoDisappear"));
    // The report goes to the game server only after the service has confirmed the post, and it
    // carries the player's id.
    auto report = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_SendWeiBo);
    ASSERT_TRUE(report) << server.lastError();
    EXPECT_EQ(1001, report->fields.getInt(0));
    // The caller is told once after a successful share, as it is after a cancel.
    EXPECT_EQ(1, opener.called);
    EXPECT_FALSE(isOpen());
}

TEST_F(ShareWeibo, WithASavedAccountItPostsAtOnceAndASharedPostWithoutAPictureSendsTheTextAlone) {
    saveSinaAccount();
    open("", std::nullopt);
    press("shareweibo_btnShare");
    ASSERT_EQ(1u, weibo->requests().size());
    // Whether there is a picture decides the kind of request: text alone goes by Send, a text with
    // a picture by SendWithImage.
    EXPECT_EQ(XoWeiboRequest::Send, lastRequest().op);
    EXPECT_EQ("", lastRequest().text) << "an empty text is posted as it is";
    EXPECT_EQ("", lastRequest().address);
    EXPECT_TRUE(loadingShown());
    reply(1);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_SendWeiBo));
    EXPECT_FALSE(isOpen());
}

TEST_F(ShareWeibo, AFailedOrCancelledStepLeavesThePopUpOpenWithItsText) {
    saveSinaAccount();
    // Success is reported as 1. Both 0 and -1 must leave the pop-up as it was, with the edited
    // text kept for another try.
    for (int result : {0, -1}) {
        SCOPED_TRACE(result);
        open("文字", kShot, &opener, opener.fn());
        edit("改过的文字");
        press("shareweibo_btnShare");
        reply(result);
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(isOpen());
        EXPECT_EQ("改过的文字", popup().m_Content);
        // The caller hears of a finished share or a cancel, and a failed post is neither.
        EXPECT_EQ(0, opener.called);
    }
    // Clearing the account sends the next press through the authorisation again, while the pop-up
    // is still open from the loop.
    sina().tWeiboUserInfo = TSavedValue();
    press("shareweibo_btnShare");  // authorise first, and that fails
    reply(0);
    EXPECT_TRUE(isOpen());
    // Two posts from the loop and one authorisation make three; a fourth would be a post sent
    // after the failure.
    EXPECT_EQ(3u, weibo->requests().size()) << "no post after a failed authorisation";
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(ShareWeibo, WithoutAKeyTheShareEndsAtOnceWithoutLockingTheScreen) {
    XoSettings::current().sinaWeiboAppKey = "";
    open("文字", kShot, &opener, opener.fn());
    press("shareweibo_btnShare");  // no account: the authorisation fails on the next frame
    h.frame();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(isOpen());

    // With an account the press goes straight to the post, so this covers the second place where
    // the missing key has to be noticed.
    saveSinaAccount();
    press("shareweibo_btnShare");
    EXPECT_FALSE(loadingShown()) << "never locked behind a post that cannot come back";
    EXPECT_TRUE(isOpen());
    // Both presses ended before anything reached the service, so no answer is outstanding that
    // could close the pop-up or lift a lock.
    EXPECT_TRUE(weibo->requests().empty());
    press("shareweibo_btnCancel");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(1, opener.called);
}

TEST_F(ShareWeibo, ThePreviewGrowsOnAClickAndShrinksBackOnTheNext) {
    open("文字");
    XoUIElement* picture = h.find("shareweibo_shareImg");
    ASSERT_NE(nullptr, picture);
    // The resting position is read before the first click, since the growth is measured from it
    // and the shrinking has to return to it.
    const XoPoint start = picture->getRelativePosition();
    EXPECT_DOUBLE_EQ(TLayerShareWeibo::kPreviewSmall, picture->getScale());

    popup().shareweibo_clickImg(picture);
    // A click during the movement would start the next one from a position in between, and the
    // picture would not come back to its place.
    EXPECT_FALSE(picture->isTouchEnabled()) << "no touches while it moves";
    h.advance(0.5);
    EXPECT_TRUE(picture->isTouchEnabled());
    EXPECT_DOUBLE_EQ(1, picture->getScale());
    // Growing moves the picture by 0.125 and 0.27 of its parent as well as scaling it to 1.
    EXPECT_NEAR(start.x + 0.125, picture->getRelativePosition().x, 1e-9);
    EXPECT_NEAR(start.y + 0.27, picture->getRelativePosition().y, 1e-9);
    // The flag is false while the picture is large and true while it is small: it tells that the
    // next click will grow it.
    EXPECT_FALSE(popup().m_isClick);

    popup().shareweibo_clickImg(picture);
    h.advance(0.5);
    EXPECT_NEAR(TLayerShareWeibo::kPreviewSmall, picture->getScale(), 1e-9);
    EXPECT_NEAR(start.x, picture->getRelativePosition().x, 1e-9);
    EXPECT_NEAR(start.y, picture->getRelativePosition().y, 1e-9);
    EXPECT_TRUE(popup().m_isClick);
}

TEST_F(ShareWeibo, NotConnectedThePostStillGoesAheadAndNoReportIsSent) {
    saveSinaAccount();
    net().closeConnect();
    h.frame();
    open("文字");
    // Without a connection no reply handlers are registered, and the rest of the pop-up has to
    // work without them.
    EXPECT_TRUE(TProtocolProcessorWeiboShare::getInstance().processorList.empty());
    press("shareweibo_btnShare");
    ASSERT_EQ(1u, weibo->requests().size());
    reply(1);
    // The post goes through the Weibo service and not the game server, so its success closes the
    // pop-up even when the share cannot be reported.
    EXPECT_FALSE(isOpen());
}

TEST_F(ShareWeibo, KeysHandedToThePopUpShareOnOkAndCancelOnBack) {
    open("文字", kShot, &opener, opener.fn());
    // The result tells whether a pop-up of that name took the key, so a screen can handle the key
    // itself when it is false.
    ASSERT_TRUE(TScreen::keyToPopUp(h.runningFrame(), TLayerShareWeibo::kLayoutName, KEY_OK));
    h.frame();
    ASSERT_EQ(1u, weibo->requests().size()) << "no account: the sharing authorisation";
    EXPECT_EQ(XoWeiboRequest::UsersShow, lastRequest().op);
    // Back works while the authorisation is still unanswered, since no loading box is up at that
    // stage.
    ASSERT_TRUE(TScreen::keyToPopUp(h.runningFrame(), TLayerShareWeibo::kLayoutName, KEY_EXIT));
    h.frame();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(1, opener.called);
    // Once closed, the pop-up is not found in the frame and the key is handed back.
    EXPECT_FALSE(TScreen::keyToPopUp(h.runningFrame(), TLayerShareWeibo::kLayoutName, KEY_OK));
}
