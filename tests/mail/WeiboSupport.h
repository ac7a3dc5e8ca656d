/*
 * Gives a Weibo test a service with known keys whose requests land in a scripted back end. The
 * fixture's constructor fills the settings and installs that back end before the test body first
 * calls the service. A test then calls service(), looks at lastRequest() and answers with reply(),
 * which also runs the frame in which the caller hears the result. The service and both profiles
 * are reached through getInstance().
 */
#pragma once
// Shared pieces of the Weibo tests: the scripted Weibo back end with both
// services' settings, sample profile answers and the saved files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "mail/TWeiboInterface.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoWeibo.h"
#include "tests/net/LoginTestSupport.h"

namespace weibotest {

// Sina's answer carries more than the client reads: a token among it.
constexpr const char* kSinaProfile =
    R"({"idstr":"5566778899","name":"答题小王子","avatar_large":"http://tp.example.com/5566.jpg",)"
    R"("access_token":"2.00TOKENSINA","location":"北京","sweiboUserFriends":"11,22"})";
constexpr const char* kSinaShareProfile = R"({"idstr":"1234","name":"只分享","avatar_large":"http://a/1.jpg"})";
// The second tweet is there to show that the first one's id, 9988, is taken.
constexpr const char* kTencentProfile =
    R"({"data":{"name":"腾讯答人","head":"http://app.qlogo.example/77","openid":"OPENIDQQ",)"
    R"("tweetinfo":[{"id":"9988","text":"hello"},{"id":"1"}]},"access_token":"QQTOKEN"})";

constexpr const char* kSinaKey = "1234567890";
constexpr const char* kSinaSecret = "0123456789abcdef0123456789abcdef";
constexpr const char* kTencentKey = "801234567";
constexpr const char* kTencentSecret = "fedcba9876543210fedcba9876543210";

class WeiboFixture : public logintest::LoginFixture {
protected:
    WeiboFixture() : weibo(std::make_shared<XoScriptedWeiboBackend>()) {
        XoSettings& s = XoSettings::current();
        s.sinaWeiboAppKey = kSinaKey;
        s.sinaWeiboAppSecret = kSinaSecret;
        s.sinaWeiboRedirectUri = "http://game.example.com/sina";
        s.tencentWeiboAppKey = kTencentKey;
        s.tencentWeiboAppSecret = kTencentSecret;
        s.tencentWeiboRedirectUri = "http://game.example.com/download";
        XoWeiboService::getInstance().setBackend(weibo);
    }

    TWeiboInterface& service() { return TWeiboInterface::getInstance(); }
    TSinaWeiboInfo& sina() { return TSinaWeiboInfo::getInstance(); }
    TQQWeiboInfo& tencent() { return TQQWeiboInfo::getInstance(); }

    std::filesystem::path file(const std::string& name) const { return h.writableDir() / "writable" / name; }
    bool savedFile(const std::string& name) const { return std::filesystem::exists(file(name)); }
    std::string fileText(const std::string& name) const {
        std::ifstream in(file(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary, so the file is written and closed when the statement ends. The
    // folder must already exist, and the default text serves tests that only ask whether the file
    // is there.
    void putFile(const std::string& name, const std::string& text = "{\n}") const { std::ofstream(file(name)) << text; }
    // The oldest open operation answered, and its report handled.
    void reply(int result, const std::string& text = "") {
        // A failed ASSERT leaves only this helper: the frame is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(weibo->reply(result, text));
        h.frame();
    }
    // Needs at least one recorded request, as back() on an empty list is undefined.
    const XoWeiboRequest& lastRequest() const { return weibo->requests().back(); }

    std::shared_ptr<XoScriptedWeiboBackend> weibo;
};

}  // namespace weibotest
