// The release of cached pictures and sound effects: at every screen switch, at
// going to the background and at the memory warning. Without it a set-top box
// only grows in memory, which no other test would notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/AppDelegate.h"
#include "core/SceneFunctions.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/engine/XoTextureCache.h"
#include "platform/ui/XoLayoutStore.h"
#include "testkit/ClientHarness.h"

namespace {
class CacheRelease : public ::testing::Test {
protected:
    CacheRelease() {
        XoLayoutStore::getInstance().addLayout("SceneOne", "<Element Type=\"XoUIFrame\" Name=\"SceneOne\"/>");
        replaceScene("SceneOne", false);
        h.frame();
        TAudioManager::getInstance().Init(true, true);
    }
    static int frames() { return XoSpriteFrameCache::getInstance().releaseCount(); }
    static int textures() { return XoTextureCache::getInstance().releaseCount(); }
    static XoRecordingAudio& rec() { return *XoAudioEngine::getInstance().recording(); }
    // iOS: the host callbacks act from the start.
    ClientHarness h{ClientHarness::Options{.platform = PLATFORM_IOS}};
};
}  // namespace

TEST_F(CacheRelease, ScreenSwitchBackgroundAndMemoryWarningReleaseThePictures) {
    struct Case {
        const char* what;
        std::function<void()> run;
        bool effects;  // the effect files are unloaded too
    } cases[] = {
        {"a screen switch", [] { replaceScene("SceneOne", false); }, true},
        {"going to the background", [] { quiz::applicationDidEnterBackground(); }, false},
        {"the memory warning", [] { quiz::disIosSysNotify(nullptr, std::string("MemoryWarning:level 2")); }, false},
    };
    const std::string answer = std::string("newsound/") + TAudioResource::se_ques_right;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TAudioManager::getInstance().preloadBattleEffect();
        ASSERT_TRUE(rec().preloadedEffects().count(answer));
        const int f = frames(), t = textures();
        c.run();
        EXPECT_EQ(f + 1, frames()) << "sprite frames";
        EXPECT_EQ(t + 1, textures()) << "textures";
        EXPECT_EQ(!c.effects, rec().preloadedEffects().count(answer) == 1) << "effects";
        h.frame();
    }
}

TEST_F(CacheRelease, OtherSystemMessagesReleaseNothing) {
    const int f = frames(), t = textures();
    quiz::disIosSysNotify(nullptr, std::string("DeviceToken:0a1b2c3d"));
    quiz::disIosSysNotify(nullptr, std::nullopt);
    EXPECT_EQ(f, frames());
    EXPECT_EQ(t, textures());
}
