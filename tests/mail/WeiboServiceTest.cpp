// The Weibo service over the scripted Weibo back end: binding and sharing
// authorisations of both services with their saved files, revoking with its
// question and file deletions, the getters' precedence, posting with and
// without a picture, a service without its application key, and the keys and
// secrets kept out of the log.
#include <gtest/gtest.h>

#include <vector>

#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "tests/mail/WeiboSupport.h"

using namespace weibotest;

namespace {
// A caller that keeps the results it hears.
struct Caller : XoObject {
    Caller() : XoObject("WeiboCaller") {}
    std::vector<int> heard;
    // The callback holds a pointer to this Caller, so the Caller has to live as long as a request
    // may still answer. It also checks that the service hands back the very sender it was given.
    TCallback::Fn fn() {
        return [this](XoObject* sender, int result) {
            EXPECT_EQ(this, sender);
            heard.push_back(result);
        };
    }
};

class WeiboService : public WeiboFixture {
protected:
    Caller caller;
};
}  // namespace

// ---- Sina Weibo authorisations ----

TEST_F(WeiboService, ASinaBindingSavesTheBoundProfileWithOnlyTheEntriesRead) {
    // Sets up an earlier sharing-only authorisation, in memory and on disk. A binding treats the
    // two halves differently: the profile in memory goes, the file stays.
    putFile("authorizeSinaWeiboInfo.db");
    sina().tWeiboUserInfoAuthorize = TWeiboInterface::decodeProfile(kSinaShareProfile);
    service().Bind(TWeiboInterface::kSina, &caller, caller.fn());
    ASSERT_EQ(1u, weibo->requests().size());
    EXPECT_EQ(XO_WEIBO_SINA, lastRequest().service);
    EXPECT_EQ(XoWeiboRequest::UsersShow, lastRequest().op);
    EXPECT_EQ(kSinaKey, lastRequest().appKey);
    EXPECT_EQ(kSinaSecret, XoWeiboService::getInstance().sinaConfig().appSecret) << "the settings configure it";
    EXPECT_TRUE(caller.heard.empty());

    reply(1, kSinaProfile);
    EXPECT_EQ(std::vector<int>{1}, caller.heard);
    EXPECT_EQ("答题小王子", sina().tWeiboUserInfo["name"].toText());
    EXPECT_TRUE(sina().tWeiboUserInfoAuthorize.isNone()) << "the sharing-only profile is dropped from memory";
    EXPECT_TRUE(savedFile("authorizeSinaWeiboInfo.db")) << "and its file stays";
    ASSERT_TRUE(savedFile("bindSinaWeiboInfo.db"));
    // Memory and file have to hold the same trimmed profile. Loading drops unread entries too, so
    // a token left in the file would not show in this comparison; that is why the raw text is
    // searched below.
    EXPECT_EQ(sina().tWeiboUserInfo, TWeiboInterface::loadUserInfo("bindSinaWeiboInfo.db"));
    std::string saved = fileText("bindSinaWeiboInfo.db");
    for (const char* kept : {"5566778899", "答题小王子", "http://tp.example.com/5566.jpg", "11,22"})
        EXPECT_NE(std::string::npos, saved.find(kept)) << kept;
    for (const char* dropped : {"access_token", "2.00TOKENSINA", "location"})
        EXPECT_EQ(std::string::npos, saved.find(dropped)) << dropped;
    EXPECT_FALSE(sina().tWeiboUserInfo.has("access_token"));
    EXPECT_EQ("sinaweibo_5566778899", service().getWeiboBindIdstr());
}

// Sina has two profiles in memory, a bound one and a sharing-only one, and Authorize fills the
// second alone. The getters do not look at that one. With no value to give they answer with the
// text NULL, not with an empty string.
TEST_F(WeiboService, ASinaSharingAuthorisationSavesTheSharingOnlyProfileThatNoGetterReads) {
    service().Authorize(TWeiboInterface::kSina, &caller, caller.fn(), false);
    reply(1, kSinaShareProfile);
    EXPECT_EQ(std::vector<int>{1}, caller.heard);
    EXPECT_EQ("只分享", sina().tWeiboUserInfoAuthorize["name"].toText());
    EXPECT_TRUE(sina().tWeiboUserInfo.isNone());
    EXPECT_TRUE(savedFile("authorizeSinaWeiboInfo.db"));
    EXPECT_FALSE(savedFile("bindSinaWeiboInfo.db"));
    for (const std::string& value : {service().getWeiboName(), service().getWeiboBindIdstr(),
                                     service().getWeiboHeadIcon(), service().getWeiboUserFriends()})
        EXPECT_EQ("NULL", value);
}

TEST_F(WeiboService, FailuresCancelsAndUnreadableAnswersReachTheCallerAndSaveNothing) {
    struct Case {
        int type;
        int result;
        const char* text;
        // The result the caller should hear. The wrapper's 0 and -1 pass through unchanged, while
        // a 1 counts only with an answer that decodes to an object: [1,2] is valid JSON, yet it is
        // heard as 0 like the broken texts.
        int heard;
    } cases[] = {
        {TWeiboInterface::kSina, 0, "", 0},         {TWeiboInterface::kSina, -1, "", -1},
        {TWeiboInterface::kSina, 1, "not json", 0}, {TWeiboInterface::kSina, 1, "[1,2]", 0},
        {TWeiboInterface::kTencent, 0, "", 0},      {TWeiboInterface::kTencent, -1, "", -1},
        {TWeiboInterface::kTencent, 1, "{", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.result) + " " + c.text);
        caller.heard.clear();
        service().Bind(c.type, &caller, caller.fn());
        reply(c.result, c.text);
        EXPECT_EQ(std::vector<int>{c.heard}, caller.heard);
        EXPECT_EQ(nullptr, service().m_pSenderAuthorize) << "the pending authorisation is over";
        EXPECT_TRUE(sina().tWeiboUserInfo.isNone());
        EXPECT_TRUE(tencent().tWeiboUserInfo.isNone());
        for (const char* name :
             {"bindSinaWeiboInfo.db", "authorizeSinaWeiboInfo.db", "bindQQWeiboInfo.db", "authorizeQQWeiboInfo.db"})
            EXPECT_FALSE(savedFile(name)) << name;
    }
}

// ---- Tencent Weibo authorisations ----

TEST_F(WeiboService, TencentBindingAndSharingEachSaveTheirOwnFileAndReplaceTheOneProfile) {
    // Tencent keeps one profile in memory for both kinds of authorisation, where Sina keeps two.
    // The files stay separate: binding writes the bind file, sharing the authorize file.
    service().Bind(TWeiboInterface::kTencent, &caller, caller.fn());
    ASSERT_EQ(1u, weibo->requests().size());
    EXPECT_EQ(XO_WEIBO_TENCENT, lastRequest().service);
    EXPECT_EQ(kTencentKey, lastRequest().appKey);
    reply(1, kTencentProfile);
    EXPECT_EQ(std::vector<int>{1}, caller.heard);
    EXPECT_TRUE(savedFile("bindQQWeiboInfo.db"));
    EXPECT_FALSE(savedFile("authorizeQQWeiboInfo.db"));
    EXPECT_EQ("腾讯答人", service().getWeiboName());
    std::string saved = fileText("bindQQWeiboInfo.db");
    // 9988 is the id of the first tweet in the sample. It has to survive the trimming because
    // getWeiboBindIdstr builds tencentweibo_9988 from it, while the tweet's text next to it is
    // dropped.
    EXPECT_NE(std::string::npos, saved.find("9988"));
    for (const char* dropped : {"QQTOKEN", "OPENIDQQ", "hello", "access_token"})
        EXPECT_EQ(std::string::npos, saved.find(dropped)) << dropped;

    service().Authorize(TWeiboInterface::kTencent, &caller, caller.fn(), false);
    // This answer gives the id as the number 5 where the sample has a string. The name changes
    // from 腾讯答人 to 第二个 in the same profile, so sharing replaces in memory what the binding stored.
    reply(1, R"({"data":{"name":"第二个","head":"http://h/2","tweetinfo":[{"id":5}]}})");
    EXPECT_EQ((std::vector<int>{1, 1}), caller.heard);
    EXPECT_TRUE(savedFile("authorizeQQWeiboInfo.db"));
    EXPECT_EQ("第二个", service().getWeiboName());
    EXPECT_EQ("tencentweibo_5", service().getWeiboBindIdstr()) << "a number id reads as its digits";
}

TEST_F(WeiboService, AnUnreadableTencentAnswerForgetsTheProfileInMemoryOnly) {
    service().Authorize(TWeiboInterface::kTencent, &caller, caller.fn(), false);
    reply(1, kTencentProfile);
    ASSERT_TRUE(savedFile("authorizeQQWeiboInfo.db"));
    service().Authorize(TWeiboInterface::kTencent, &caller, caller.fn(), false);
    // The wrapper reports success but the text does not decode, so the caller hears 0 and the
    // profile of the first answer is cleared. Its file is left alone, and TGlobal::Init reads that
    // file at start-up.
    reply(1, "garbage");
    EXPECT_EQ((std::vector<int>{1, 0}), caller.heard);
    EXPECT_TRUE(tencent().tWeiboUserInfo.isNone());
    EXPECT_TRUE(savedFile("authorizeQQWeiboInfo.db"));
}

TEST_F(WeiboService, ASecondAuthorisationTakesTheSlotAndTheFirstCallerNeverHears) {
    Caller first;
    service().Bind(TWeiboInterface::kSina, &first, first.fn());
    // One slot holds the pending sender and callback, and this call overwrites it. The first
    // answer to arrive therefore goes to the caller who asked last and empties the slot, which
    // leaves nobody to hear the second one.
    service().Bind(TWeiboInterface::kSina, &caller, caller.fn());
    reply(1, kSinaProfile);
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(std::vector<int>{1}, caller.heard);
    ASSERT_TRUE(weibo->reply(-1, ""));  // the first request's late answer: no caller is pending
    // The direct weibo->reply runs no frame, unlike the fixture's reply(), so the late answer
    // still has to be handled before the lists are checked.
    h.frame();
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(std::vector<int>{1}, caller.heard);
}

TEST_F(WeiboService, ACallerWithoutASenderOrCallbackHearsNothing) {
    // Either half missing silences the report: first the sender, then the callback. The answer
    // itself is still decoded and stored, as the name read at the end shows.
    service().Bind(TWeiboInterface::kSina, nullptr, caller.fn());
    reply(1, kSinaProfile);
    service().Bind(TWeiboInterface::kSina, &caller, nullptr);
    reply(1, kSinaProfile);
    EXPECT_TRUE(caller.heard.empty());
    EXPECT_EQ("答题小王子", service().getWeiboName());
}

// ---- the getters ----

TEST_F(WeiboService, TheGettersTakeTheTencentValueOverTheBoundSinaOne) {
    const TSavedValue sinaBound = TWeiboInterface::decodeProfile(kSinaProfile);
    const TSavedValue qq = TWeiboInterface::decodeProfile(kTencentProfile);
    const TSavedValue qqNoTweets = TWeiboInterface::decodeProfile(R"({"data":{"name":"无微博","tweetinfo":[]}})");
    // The friends list stands beside data at the top level of the answer, not inside it like name
    // and head.
    const TSavedValue qqFriends =
        TWeiboInterface::decodeProfile(R"({"data":{"name":"有好友"},"sweiboUserFriends":"7,8"})");
    struct Case {
        const char* what;
        // Precedence is decided for each value on its own, not for a whole profile. In the row
        // "Tencent without tweets" the name comes from Tencent, while the id and head, which that
        // answer lacks, come from the bound Sina profile. A profile in sinaShare supplies nothing.
        TSavedValue sina, sinaShare, tencent;
        const char *name, *id, *head, *friends;
    } cases[] = {
        {"none", {}, {}, {}, "NULL", "NULL", "NULL", "NULL"},
        {"sharing-only Sina", {}, sinaBound, {}, "NULL", "NULL", "NULL", "NULL"},
        {"bound Sina",
         sinaBound,
         {},
         {},
         "答题小王子",
         "sinaweibo_5566778899",
         "http://tp.example.com/5566.jpg",
         "11,22"},
        {"Tencent", {}, {}, qq, "腾讯答人", "tencentweibo_9988", "http://app.qlogo.example/77/", "NULL"},
        {"both", sinaBound, {}, qq, "腾讯答人", "tencentweibo_9988", "http://app.qlogo.example/77/", "11,22"},
        {"Tencent without tweets",
         sinaBound,
         {},
         qqNoTweets,
         "无微博",
         "sinaweibo_5566778899",
         "http://tp.example.com/5566.jpg",
         "11,22"},
        {"Tencent without tweets alone", {}, {}, qqNoTweets, "无微博", "NULL", "NULL", "NULL"},
        {"Tencent friends",
         sinaBound,
         {},
         qqFriends,
         "有好友",
         "sinaweibo_5566778899",
         "http://tp.example.com/5566.jpg",
         "7,8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sina().tWeiboUserInfo = c.sina;
        sina().tWeiboUserInfoAuthorize = c.sinaShare;
        tencent().tWeiboUserInfo = c.tencent;
        EXPECT_EQ(c.name, service().getWeiboName());
        EXPECT_EQ(c.id, service().getWeiboBindIdstr());
        // Tencent's head address is returned with a slash added: the sample ends in 77, the
        // expected value in 77/. Sina's address comes back as stored.
        EXPECT_EQ(c.head, service().getWeiboHeadIcon());
        EXPECT_EQ(c.friends, service().getWeiboUserFriends());
    }
}

// ---- revoking ----

TEST_F(WeiboService, ARevokeAsksFirstAndOnNoChangesNothing) {
    enterLogin();
    // Puts the bound state in place by hand, without a binding, so the list of requests is still
    // empty and the check below shows that a "no" sends nothing.
    sina().tWeiboUserInfo = TWeiboInterface::decodeProfile(kSinaProfile);
    putFile("bindSinaWeiboInfo.db");
    service().RevokeOAuth(TWeiboInterface::kSina, &caller, caller.fn());
    h.frame();
    EXPECT_EQ(TClientText::Msg_SceneLogin_WeiboRevokeOAuth, boxText("MsgBoxConfirmCancel"));
    h.keyBack();  // no
    h.frame();
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirmCancel"));
    EXPECT_TRUE(caller.heard.empty());
    EXPECT_FALSE(sina().tWeiboUserInfo.isNone());
    EXPECT_TRUE(savedFile("bindSinaWeiboInfo.db"));
    EXPECT_TRUE(weibo->requests().empty());
    EXPECT_EQ(TWeiboInterface::kSina, service().m_iTypeRevokeOAuth) << "the pending revoke stays";

    // The type left over from the declined question must not block a new one. This time the revoke
    // runs and sets the type back to 0.
    service().RevokeOAuth(TWeiboInterface::kSina, &caller, caller.fn());
    h.frame();
    h.keyOk();  // yes
    h.frame();
    EXPECT_EQ(std::vector<int>{1}, caller.heard);
    EXPECT_TRUE(sina().tWeiboUserInfo.isNone());
    EXPECT_FALSE(savedFile("bindSinaWeiboInfo.db"));
    EXPECT_EQ(0, service().m_iTypeRevokeOAuth);
}

TEST_F(WeiboService, AConfirmedRevokeDeletesBothFilesOfItsTypeAlsoWhenOnlyOneExists) {
    struct Case {
        int type;
        std::vector<const char*> present;
        // The files in kept belong to the other service and must survive the revoke. The rows with
        // a single file check that the absent one does not stop the deletion of the other.
        std::vector<const char*> deleted, kept;
    } cases[] = {
        {TWeiboInterface::kSina,
         {"bindSinaWeiboInfo.db", "authorizeSinaWeiboInfo.db", "authorizeQQWeiboInfo.db"},
         {"bindSinaWeiboInfo.db", "authorizeSinaWeiboInfo.db"},
         {"authorizeQQWeiboInfo.db"}},
        {TWeiboInterface::kSina, {"authorizeSinaWeiboInfo.db"}, {"authorizeSinaWeiboInfo.db"}, {}},
        {TWeiboInterface::kTencent,
         {"bindQQWeiboInfo.db", "authorizeQQWeiboInfo.db", "bindSinaWeiboInfo.db"},
         {"bindQQWeiboInfo.db", "authorizeQQWeiboInfo.db"},
         {"bindSinaWeiboInfo.db"}},
        {TWeiboInterface::kTencent, {"bindQQWeiboInfo.db"}, {"bindQQWeiboInfo.db"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        caller.heard.clear();
        for (const char* name : c.present) putFile(name);
        sina().tWeiboUserInfo = TWeiboInterface::decodeProfile(kSinaProfile);
        sina().tWeiboUserInfoAuthorize = TWeiboInterface::decodeProfile(kSinaShareProfile);
        tencent().tWeiboUserInfo = TWeiboInterface::decodeProfile(kTencentProfile);
        size_t asked = weibo->requests().size();
        service().RevokeOAuth(c.type, &caller, caller.fn(), true);
        EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirmCancel")) << "no question";
        // The report comes inside RevokeOAuth itself: no reply() or frame runs before this line,
        // unlike with binding and posting.
        EXPECT_EQ(std::vector<int>{1}, caller.heard);
        ASSERT_EQ(asked + 1, weibo->requests().size());
        EXPECT_EQ(XoWeiboRequest::Revoke, lastRequest().op);
        EXPECT_EQ(c.type, lastRequest().service);
        for (const char* name : c.deleted) EXPECT_FALSE(savedFile(name)) << name;
        for (const char* name : c.kept) EXPECT_TRUE(savedFile(name)) << name;
        if (c.type == TWeiboInterface::kSina) {
            EXPECT_TRUE(sina().tWeiboUserInfo.isNone());
            EXPECT_TRUE(sina().tWeiboUserInfoAuthorize.isNone());
            EXPECT_FALSE(tencent().tWeiboUserInfo.isNone());
        } else {
            EXPECT_TRUE(tencent().tWeiboUserInfo.isNone());
            EXPECT_FALSE(sina().tWeiboUserInfo.isNone());
        }
        // A kept file would otherwise still lie there in the next pass, whose row is meant to
        // start with only the files it names.
        for (const char* name : c.kept) std::filesystem::remove(file(name));
    }
}

// ---- posting ----

TEST_F(WeiboService, APostSendsThePictureWhenThereIsOneElseTheAddressElseTheTextAlone) {
    std::filesystem::create_directories(file("screenShot"));
    putFile("screenShot/1700000000.jpg", "jpeg");
    const std::string fullPath = file("screenShot/1700000000.jpg").string();
    struct Case {
        const char *localFile, *address;
        XoWeiboRequest::Op op;
        // What the request should carry. The picture's name goes in relative to the writable
        // folder and reaches the wrapper as a full path. When both picture and address are given,
        // the picture wins and the address sent is empty.
        std::string imagePath, sentAddress;
    } cases[] = {
        {"screenShot/1700000000.jpg", "", XoWeiboRequest::SendWithImage, fullPath, ""},
        {"screenShot/1700000000.jpg", "http://pic.example/1.png", XoWeiboRequest::SendWithImage, fullPath, ""},
        {"", "http://pic.example/1.png", XoWeiboRequest::Send, "", "http://pic.example/1.png"},
        {"", "", XoWeiboRequest::Send, "", ""},
    };
    for (int type : {TWeiboInterface::kSina, TWeiboInterface::kTencent}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + c.localFile + " " + c.address);
            caller.heard.clear();
            size_t asked = weibo->requests().size();
            service().SendWeibo(type, &caller, caller.fn(), "我在答题", c.localFile, c.address);
            ASSERT_EQ(asked + 1, weibo->requests().size()) << "one post";
            const XoWeiboRequest& r = lastRequest();
            EXPECT_EQ(type, r.service);
            EXPECT_EQ(c.op, r.op);
            EXPECT_EQ("我在答题", r.text);
            EXPECT_EQ(c.imagePath, r.imagePath);
            EXPECT_EQ(c.sentAddress, r.address);
            // Closes this post. reply() takes the oldest open operation, so a post left open here
            // would use up the answer meant for the next pass.
            reply(1, "{}");
            EXPECT_EQ(std::vector<int>{1}, caller.heard);
        }
    }
}

TEST_F(WeiboService, APostReportsTheWrappersResult) {
    for (int result : {1, 0, -1}) {
        caller.heard.clear();
        service().SendWeibo(TWeiboInterface::kSina, &caller, caller.fn(), "文字", "", "http://p/1.png");
        reply(result);
        EXPECT_EQ(std::vector<int>{result}, caller.heard);
        EXPECT_EQ(nullptr, service().m_pSenderSendWeibo);
    }
}

TEST_F(WeiboService, APictureNameThatLeavesTheWritableFolderIsNotPosted) {
    // The name climbs out of the writable folder through its parent folders. The post is dropped
    // whole, not sent as text alone, and the caller hears 0 once a frame has run.
    service().SendWeibo(TWeiboInterface::kSina, &caller, caller.fn(), "文字", "../../etc/passwd");
    EXPECT_TRUE(weibo->requests().empty());
    h.frame();
    EXPECT_EQ(std::vector<int>{0}, caller.heard);
}

// ---- no application key ----

TEST_F(WeiboService, WithoutAKeyNothingReachesAWrapperAndTheCallerHearsAFailureOnTheNextFrame) {
    // Takes away the keys that the fixture's constructor has set. The settings are shared between
    // tests, and the next fixture's constructor puts both back.
    XoSettings::current().sinaWeiboAppKey = "";
    XoSettings::current().tencentWeiboAppKey = "";
    for (int type : {TWeiboInterface::kSina, TWeiboInterface::kTencent}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(service().canPost(type));
        caller.heard.clear();
        service().Bind(type, &caller, caller.fn());
        // The failure is not reported inside Bind but on the next frame, so the caller meets the
        // same order as with a real answer: the call returns first, the result comes later.
        EXPECT_TRUE(caller.heard.empty());
        h.frame();
        EXPECT_EQ(std::vector<int>{0}, caller.heard);

        caller.heard.clear();
        service().SendWeibo(type, &caller, caller.fn(), "文字", "", "http://p/1.png");
        h.frame();
        EXPECT_EQ(std::vector<int>{0}, caller.heard);
    }
    EXPECT_TRUE(weibo->requests().empty());
    EXPECT_EQ(nullptr, XoTencentWeibo::getInstance()) << "no Tencent wrapper is made without a key";
}

TEST_F(WeiboService, WithoutAKeyAConfirmedRevokeStillForgetsAndDeletesAndReportsNotDone) {
    XoSettings::current().sinaWeiboAppKey = "";
    XoSettings::current().tencentWeiboAppKey = "";
    for (int type : {TWeiboInterface::kSina, TWeiboInterface::kTencent}) {
        SCOPED_TRACE(type);
        for (const char* name :
             {"bindSinaWeiboInfo.db", "authorizeSinaWeiboInfo.db", "bindQQWeiboInfo.db", "authorizeQQWeiboInfo.db"})
            putFile(name);
        sina().tWeiboUserInfo = TWeiboInterface::decodeProfile(kSinaProfile);
        tencent().tWeiboUserInfo = TWeiboInterface::decodeProfile(kTencentProfile);
        caller.heard.clear();
        service().RevokeOAuth(type, &caller, caller.fn(), true);
        // The result is -1 where a revoke with a key gives 1, because no wrapper was asked. It
        // still arrives inside the call, and the local profile and files go all the same.
        EXPECT_EQ(std::vector<int>{-1}, caller.heard);
        if (type == TWeiboInterface::kSina) {
            EXPECT_TRUE(sina().tWeiboUserInfo.isNone());
            EXPECT_FALSE(savedFile("bindSinaWeiboInfo.db"));
            EXPECT_FALSE(savedFile("authorizeSinaWeiboInfo.db"));
        } else {
            EXPECT_TRUE(tencent().tWeiboUserInfo.isNone());
            EXPECT_FALSE(savedFile("bindQQWeiboInfo.db"));
            EXPECT_FALSE(savedFile("authorizeQQWeiboInfo.db"));
        }
    }
    EXPECT_TRUE(weibo->requests().empty());
}

// ---- restart ----

TEST_F(WeiboService, AfterBindingOverASharingAuthorisationARestartLoadsOnlyTheBoundProfile) {
    // Sharing first and binding second leaves both Sina files on disk, since a binding does not
    // delete the sharing file. From that state Init has to choose one.
    service().Authorize(TWeiboInterface::kSina, &caller, caller.fn(), false);
    reply(1, kSinaShareProfile);
    service().Bind(TWeiboInterface::kSina, &caller, caller.fn());
    reply(1, kSinaProfile);
    service().Bind(TWeiboInterface::kTencent, &caller, caller.fn());
    reply(1, kTencentProfile);
    EXPECT_TRUE(savedFile("authorizeSinaWeiboInfo.db"));
    // Empties the profiles by hand to stand for a fresh process, so that what is found after Init
    // can only come from the files.
    sina().tWeiboUserInfo = TSavedValue();
    tencent().tWeiboUserInfo = TSavedValue();

    TGlobal::getInstance().Init();
    EXPECT_EQ("答题小王子", sina().tWeiboUserInfo["name"].toText());
    EXPECT_TRUE(sina().tWeiboUserInfoAuthorize.isNone());
    // Only Tencent's bind file exists here. Its authorize file is the one that start-up reads, as
    // the next test shows.
    EXPECT_TRUE(tencent().tWeiboUserInfo.isNone()) << "a Tencent binding is not loaded at start-up";
}

TEST_F(WeiboService, AProfileReadBackFromItsFileKeepsOnlyTheEntriesRead) {
    // The saved files are tables of ["key"]="value" entries. These two carry tokens, so the
    // trimming has to happen on loading as well as on saving, and inside the nested data table
    // too.
    putFile("bindSinaWeiboInfo.db", "{\n[\"idstr\"]=\"1001\",\n[\"access_token\"]=\"2.00OLD\",\n}");
    putFile("authorizeQQWeiboInfo.db",
            "{\n[\"data\"]={\n[\"name\"]=\"腾讯\",\n[\"openid\"]=\"X\",\n},\n[\"access_token\"]=\"Q\",\n}");
    TGlobal::getInstance().Init();
    EXPECT_EQ("sinaweibo_1001", service().getWeiboBindIdstr());
    EXPECT_FALSE(sina().tWeiboUserInfo.has("access_token"));
    EXPECT_EQ("腾讯", service().getWeiboName());
    EXPECT_FALSE(tencent().tWeiboUserInfo.has("access_token"));
    EXPECT_FALSE(tencent().tWeiboUserInfo["data"].has("openid"));
}

// ---- the log ----

TEST_F(WeiboService, KeysSecretsAndTokensNeverReachTheLog) {
    service().Bind(TWeiboInterface::kSina, &caller, caller.fn());
    reply(1, kSinaProfile);
    service().Bind(TWeiboInterface::kTencent, &caller, caller.fn());
    reply(1, kTencentProfile);
    service().SendWeibo(TWeiboInterface::kSina, &caller, caller.fn(), "文字", "", "http://p/1.png");
    reply(1);
    service().RevokeOAuth(TWeiboInterface::kTencent, &caller, caller.fn(), true);
    for (const char* secret : {kSinaKey, kSinaSecret, kTencentKey, kTencentSecret, "2.00TOKENSINA", "QQTOKEN"})
        EXPECT_EQ(0, h.logCount(secret)) << secret;
}
