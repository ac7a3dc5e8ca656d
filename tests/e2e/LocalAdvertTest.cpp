// Interstitial adverts against the local server in one process: the base
// address asked for from the hub, both advert files and the pictures of the
// screen's size class fetched from the local directory, then an advert drawn
// at each trigger point.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/XoRandom.h"
#include "platform/services/XoFileUtil.h"
#include "platform/ui/XoUIImage.h"
#include "settings/TInsertAdvertisement.h"
#include "tests/e2e/LocalPlay.h"

namespace {
namespace fs = std::filesystem;

TEST(LocalAdvert, TheLocalServerServesTheAdvertConfigurationAndPictures) {
    ClientHarness h;
    LocalPlay play(h);
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();

    TInsertAdvertisementData& data = TInsertAdvertisementData::getInstance();
    data.CreateInsertAdvertisementData();
    const fs::path dir = fs::path(XoFileUtil::getInstance().getWritablePath()) / "Advertisement";
    auto loaded = [&] {
        return data.m_downloadlist && data.downloadKey >= (int)data.m_downloadlist->size() &&
               fs::exists(dir / "own.png");
    };
    ASSERT_TRUE(play.until(loaded, 10));
    ASSERT_TRUE(data.m_AdInfo);
    EXPECT_EQ("http://127.0.0.1:" + std::to_string(play.server.httpPort()) + "/ad/pallowInsertAdInfo.json",
              data.adFileURL);
    for (const char* name : {"pallowInsertAdInfo.json", "full.png", "own.png", "close.png"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;

    XoRandom::getInstance().setSource([](int, int) { return 0; });
    TInsertAdvertisement& ad = TInsertAdvertisement::getInstance();
    for (int point : {1, 2}) {
        ad.CreateInsertAdvertisement(nullptr, point);
        h.frame();
        auto* pic = h.findAs<XoUIImage>("InsertAdvertisementPic");
        ASSERT_NE(nullptr, pic) << point;
        EXPECT_EQ(point == 1 ? "full.png" : "own.png", fs::path(pic->getFile()).filename().string());
        h.advance(2.1);
        EXPECT_NE(nullptr, h.find("InsertAdvertisementClose")) << point;
        ad.closeAdvertisement();
        h.frame();
        EXPECT_EQ(nullptr, h.find(TInsertAdvertisement::kName)) << point;
    }
}
}  // namespace
