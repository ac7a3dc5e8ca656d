// The hub's requests served by the local server: the sample counts the
// panel's badges show, the newbie gift claimed, the bulletins by genre.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalDirectory.h"
#include "tools/local-server/LocalIsland.h"

namespace {
using P = TProtocol;

// A role logged in on a fresh server.
void toRole(RunningServer& s, GameWire& wire) {
    // The steps run in a fixed order, and each reply is awaited before the next request goes out.
    // A failed ASSERT in here ends only this helper, so the callers wrap the call to stop their
    // test too.
    wire.login("11:22:33:44:55:77");
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    // Creating a role is answered with the role list, not with a login. The new role still has to
    // be logged in, by the same name, before the hub's requests are served.
    wire.send(TMessage::ACCOUNT_CreateRoleActor{
        .playerName = "海岛玩家", .playerSex = 0, .playerHeadIcon = 35, .device = "mini", .area = "test box"});
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk));
    wire.send(TMessage::ACCOUNT_RoleActorLogin{.playerName = "海岛玩家"});
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk));
}

TEST(LocalIsland, TheHubsEntryRequestsGetTheSampleCounts) {
    RunningServer s;
    GameWire wire(s.server);
    // Without the wrapper a failure inside toRole would let the test go on without a role, and the
    // checks below would then fail for the wrong reason.
    ASSERT_NO_FATAL_FAILURE(toRole(s, wire));

    wire.send(TMessage::TASK_TiroStatus{.playerId = 1});
    auto gift = wire.expect(P::MAIN_TASK, P::TASK_TiroStatusOk);
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->getBool(0)) << "claimed: no gift window, no key tutorial";

    // The reply echoes the asked type in field 1, so the loop shows both that the two types have
    // their own counts and that the answer belongs to the question.
    for (int type : {0, 1}) {
        wire.send(TMessage::TASK_GetTaskStatus{.playerId = 1, .taskType = type});
        auto tasks = wire.expect(P::MAIN_TASK, P::TASK_GetTaskStatusOk);
        ASSERT_TRUE(tasks);
        EXPECT_EQ(tasks->getInt(0), type == 0 ? LocalIsland::kTasks : LocalIsland::kDailyTasks);
        EXPECT_EQ(tasks->getInt(1), type);
    }
    // This request has no fields, so it goes out as the bare pair of main and sub ids instead of a
    // TMessage struct.
    wire.send(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
    auto mail = wire.expect(P::MAIN_MAIL, P::MAIL_LoginCheckMailOk);
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->getBool(0));
    EXPECT_EQ(mail->getInt(1), LocalIsland::kUnreadMails);
    wire.send(P::MAIN_LOTTERY, P::LOTTERY_CheckActiveLottery);
    auto draw = wire.expect(P::MAIN_LOTTERY, P::LOTTERY_CheckActiveLotteryOk);
    ASSERT_TRUE(draw);
    EXPECT_TRUE(draw->getBool(0));
    EXPECT_EQ(draw->getString(1), LocalIsland::kLotteryItem);

    // Field 1 echoes the genre for both requests; only genre 4's text is compared here.
    for (int genre : {4, 2}) {
        wire.send(TMessage::BULLETINT_GetBulletin{.genre = genre});
        auto b = wire.expect(P::MAIN_BULLETINT, P::BULLETINT_GetBulletinOk);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->getInt(1), genre);
        if (genre == 4) {
            EXPECT_EQ(b->getString(0), LocalIsland::kNoticeAddress);
        }
    }
    // Each request above had one reply and it has been taken, so a message still arriving would be
    // a second reply or a push that nobody asked for.
    EXPECT_TRUE(wire.nothingMore());
}

// Genre 8 names the adverts' base address on the directory port, which serves
// the version file, the info file and every picture the info file names.
TEST(LocalIsland, TheAdvertBaseAddressServesTheAdvertFiles) {
    RunningServer s;
    GameWire wire(s.server);
    ASSERT_NO_FATAL_FAILURE(toRole(s, wire));
    wire.send(TMessage::BULLETINT_GetBulletin{.genre = 8});
    auto b = wire.expect(P::MAIN_BULLETINT, P::BULLETINT_GetBulletinOk);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getInt(1), 8);
    const std::string base = b->getString(0);
    const std::string host = "http://127.0.0.1:" + std::to_string(s.server.httpPort());
    // Fatal on purpose: the addresses built below start with this base, and get cuts the host part
    // off by its length.
    ASSERT_EQ(host + "/ad", base);

    httplib::Client http("127.0.0.1", s.server.httpPort());
    auto get = [&](const std::string& url) {
        EXPECT_EQ(0u, url.rfind(host, 0)) << url;
        return http.Get(url.substr(host.size()));
    };
    auto version = get(base + "/pallowInsertAdVer.json");
    // The result holds no response when the request itself failed, so it is tested before the
    // status and body are read through it.
    ASSERT_TRUE(version);
    ASSERT_EQ(200, version->status);
    // The key is spelled "verson" in the served JSON. at() throws when a key is missing, which
    // fails the test.
    EXPECT_EQ(1, nlohmann::json::parse(version->body).at("verson"));
    auto info = get(base + "/pallowInsertAdInfo.json");
    ASSERT_TRUE(info);
    ASSERT_EQ(200, info->status);
    const nlohmann::json doc = nlohmann::json::parse(info->body);
    EXPECT_EQ(1, doc.at("verson"));
    std::vector<int> points;
    for (const auto& point : doc.at("AdvertisementInfo")) {
        points.push_back(point.at("Point"));
        // The close button's address is complete as it stands, while the advert pictures'
        // addresses are put together from parts below.
        std::vector<std::string> urls = {point.at("closeBtnURL")};
        for (const auto& ad : point.at("Advertisement")) {
            const std::string name = ad.at("picName");
            EXPECT_EQ(0u, name.rfind("Advertisement/", 0)) << name;
            // One address per size: picURL, the size, then the last four characters of picName,
            // its extension. A picURL ending in "ad/x_" with the name "Advertisement/x.png" gives
            // "ad/x_320.png" for the first size.
            for (const char* size : {"320", "480", "720"})
                urls.push_back(ad.at("picURL").get<std::string>() + size + name.substr(name.size() - 4));
        }
        for (const std::string& url : urls) {
            auto pic = get(url);
            ASSERT_TRUE(pic) << url;
            EXPECT_EQ(200, pic->status) << url;
            EXPECT_EQ(LocalDirectory::samplePicture(), pic->body) << url;
            // The first four bytes of the PNG signature. The hex escape ends at 89 because P is
            // not a hex digit.
            EXPECT_EQ(0u, pic->body.rfind("\x89PNG", 0)) << url;
        }
    }
    EXPECT_EQ((std::vector<int>{1, 2}), points);
    // A name the info file does not list gets a 404, so the 200s above are not a catch-all answer
    // for the whole directory.
    auto missing = http.Get("/ad/other.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(404, missing->status);
}

TEST(LocalIsland, ThePanelsRequestsNeedARole) {
    RunningServer s;
    GameWire wire(s.server);
    // No login came before this on the connection, so the server has no role to count mails for.
    wire.send(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
    auto text = wire.expectRefusal(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
}
}  // namespace
