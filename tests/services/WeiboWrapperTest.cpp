/*
 * Checks the two Weibo wrappers, Sina's with static calls and Tencent's reached through an
 * instance. With the scripted back end an operation is kept as a request, the test answers it with
 * reply, and the report reaches the callback when the next frame runs. In these tests result 1
 * goes with returned data, 0 with a failure and -1 with a cancelled operation. One test leaves the
 * default back end in place to see how it fails.
 */
#include <gtest/gtest.h>

#include "platform/services/XoWeibo.h"
#include "testkit/ClientHarness.h"

namespace {
struct Report {
    int result;
    std::string text;
};

class WeiboWrapperTest : public ::testing::Test {
protected:
    void scripted() {
        backend = std::make_shared<XoScriptedWeiboBackend>();
        XoWeiboService::getInstance().setBackend(backend);
    }
    // The returned function keeps a reference to the vector, so the vector must live for as long
    // as a frame may still deliver a report to it.
    XoWeiboReport recorder(std::vector<Report>& into) {
        return [&into](int result, const std::string& text) { into.push_back({result, text}); };
    }
    ClientHarness h;
    std::shared_ptr<XoScriptedWeiboBackend> backend;
    std::vector<Report> reports;
};
}  // namespace

TEST_F(WeiboWrapperTest, ScriptedReportArrivesOnALaterFrame) {
    scripted();
    XoSinaWeibo::create("", "1234567890", "0123456789abcdef0123456789abcdef", "http://redirect.example/");
    XoSinaWeibo::setWeiboFinishCallBack(recorder(reports));
    XoSinaWeibo::getUsersShow();
    ASSERT_EQ(1u, backend->requests().size());
    EXPECT_EQ(XO_WEIBO_SINA, backend->requests()[0].service);
    EXPECT_EQ(XoWeiboRequest::UsersShow, backend->requests()[0].op);
    // Passing time must not produce a report by itself; only the reply below does.
    h.advance(1);
    EXPECT_TRUE(reports.empty()) << "nothing until the test answers";
    const std::string profile = R"({"idstr":"1001","name":"A","avatar_large":"http://p/a.jpg"})";
    ASSERT_TRUE(backend->reply(1, profile));
    EXPECT_TRUE(reports.empty()) << "the report never comes inside the reply";
    h.frame();
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(1, reports[0].result);
    EXPECT_EQ(profile, reports[0].text);
    // The only request has been answered, so there is nothing left for this reply and it returns
    // false.
    EXPECT_FALSE(backend->reply(1, "")) << "each operation is answered once";
}

TEST_F(WeiboWrapperTest, ReportsGoToTheCallbackSetWhenTheyArrive) {
    scripted();
    std::vector<Report> first, second;
    XoSinaWeibo::create("", "1234567890", "s", "r");
    XoSinaWeibo::setWeiboFinishCallBack(recorder(first));
    XoSinaWeibo::sendWeibo("hello", "http://p/pic.jpg");
    // Replaced while the request is still open: the report has to go to the callback in place on
    // arrival, not to the one that was set when the post was sent.
    XoSinaWeibo::setWeiboFinishCallBack(recorder(second));
    backend->reply(-1, "cancelled");
    h.frame();
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(-1, second[0].result);

    XoSinaWeibo::sendWeiboWithLocalImg("pic", "/w/screenShot/1.jpg");
    // Cleared while the image post is still unanswered, so its report will find no callback.
    XoSinaWeibo::setWeiboFinishCallBack(nullptr);
    XoSinaWeibo::revokeOAuth();
    backend->reply(1, "{}");
    h.frame();
    EXPECT_EQ(1u, second.size()) << "with no callback the report is dropped";
    // Answered requests stay in the list, so the indexes below follow the order of sending.
    ASSERT_EQ(3u, backend->requests().size());
    EXPECT_EQ("hello", backend->requests()[0].text);
    EXPECT_EQ("http://p/pic.jpg", backend->requests()[0].address);
    EXPECT_EQ("/w/screenShot/1.jpg", backend->requests()[1].imagePath);
    EXPECT_EQ(XoWeiboRequest::Revoke, backend->requests()[2].op);
    // Three requests were sent but only two replies given, so the revoke is not counted as open.
    EXPECT_EQ(0u, backend->openCount()) << "revoking waits for no report";
}

TEST_F(WeiboWrapperTest, TencentWrapperExistsOnlyOnceConfiguredWithAKey) {
    scripted();
    EXPECT_EQ(nullptr, XoTencentWeibo::getInstance());
    XoTencentWeibo::initWeiboConfig("", "", "secret", "http://download.example/");
    EXPECT_EQ(nullptr, XoTencentWeibo::getInstance());
    // Differs from the call before only in the key, which makes the key the thing that decides
    // whether an instance exists.
    XoTencentWeibo::initWeiboConfig("", "123456789", "secret", "http://download.example/");
    XoTencentWeibo* w = XoTencentWeibo::getInstance();
    ASSERT_NE(nullptr, w);
    w->setFinishCallback(recorder(reports));
    w->getUserShow();
    w->sendWeiboWithLocalImg("t", "/w/p.jpg");
    // Both replies are given before the frame, so a single frame delivers two reports, in the
    // order of the replies.
    backend->reply(1, R"({"data":{"name":"B"}})");
    backend->reply(0, "refused");
    h.frame();
    ASSERT_EQ(2u, reports.size());
    EXPECT_EQ(1, reports[0].result);
    EXPECT_EQ(0, reports[1].result);
    EXPECT_EQ(XO_WEIBO_TENCENT, backend->requests()[0].service);
    EXPECT_EQ("123456789", backend->requests()[0].appKey);
}

TEST_F(WeiboWrapperTest, DefaultBackEndReportsFailureOnALaterFrame) {
    XoSinaWeibo::create("", "1234567890", "s", "r");
    XoSinaWeibo::setWeiboFinishCallBack(recorder(reports));
    XoSinaWeibo::getUsersShow();
    XoSinaWeibo::revokeOAuth();
    EXPECT_TRUE(reports.empty());
    h.frame();
    ASSERT_EQ(1u, reports.size()) << "revoking reports nothing";
    EXPECT_EQ(0, reports[0].result);
    EXPECT_EQ("", reports[0].text);
}

TEST_F(WeiboWrapperTest, AnUnconfiguredSinaWrapperFailsWithoutReachingTheBackEnd) {
    // Installed although nothing should reach it: its empty request list is what proves that the
    // wrapper stopped the call itself.
    scripted();
    XoSinaWeibo::create("", "", "s", "r");
    EXPECT_FALSE(XoSinaWeibo::isConfigured());
    XoSinaWeibo::setWeiboFinishCallBack(recorder(reports));
    XoSinaWeibo::getUsersShow();
    h.frame();
    EXPECT_TRUE(backend->requests().empty());
    // The caller still gets an answer, so code waiting for a report is not left hanging when no
    // key is set.
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(0, reports[0].result);
}

TEST_F(WeiboWrapperTest, KeysAndSecretsAreNeverLogged) {
    scripted();
    XoSinaWeibo::create("", "1234567890", "0123456789abcdef0123456789abcdef", "r");
    XoTencentWeibo::initWeiboConfig("", "987654321", "fedcba9876543210fedcba9876543210", "r");
    // An operation is run on each wrapper as well, so that logging during a request is covered and
    // not only logging during setup.
    XoSinaWeibo::getUsersShow();
    XoTencentWeibo::getInstance()->getUserShow();
    for (auto& line : h.logLines()) {
        EXPECT_EQ(std::string::npos, line.find("1234567890")) << line;
        EXPECT_EQ(std::string::npos, line.find("987654321")) << line;
        // Searches for the first half of the Sina secret, and below for the first eight characters
        // of the Tencent one, so a shortened secret in the log would be found too.
        EXPECT_EQ(std::string::npos, line.find("0123456789abcdef")) << line;
        EXPECT_EQ(std::string::npos, line.find("fedcba98")) << line;
    }
}
