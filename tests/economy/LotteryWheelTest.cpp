// The lottery wheel's motion: the totals drawn at the start, the ease-out of
// plate and pointer frame by frame, the end test, the slowing-down sound, the
// press that freezes the pointer and re-aims the plate, and where the pointer
// comes to rest relative to the plate.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>

#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "economy/LotteryHelper.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoRandom.h"
#include "platform/base/XoSettings.h"
#include "platform/ui/XoUIContainer.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

namespace {
// The screen's arguments: plate 0 degrees over 12 s, pointer -90 degrees over 10 s.
constexpr double kAlpha = 0, kPlateT = 12, kBeta = -90, kPointerT = 10;

struct Draws {
    int a, b, r, k;
};

class LotteryWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        plate = std::make_shared<XoUIContainer>();
        pointer = std::make_shared<XoUIContainer>();
        root = std::make_shared<XoUIContainer>();
        TAudioManager::getInstance().Init(true, true);
        // The slowing-down sound is there to be played.
        fs::path sound = fs::path(XoSettings::current().writableDir) / TAudioManager::kVoiceFolder /
                         TAudioResource::se_ui_lottery_plate_speed_down;
        fs::create_directories(sound.parent_path());
        std::ofstream(sound) << "sound";
    }
    // The random source gives these values, in the order a, b, r, k.
    void draws(Draws d) {
        auto queue = std::make_shared<std::deque<int>>(std::deque<int>{d.a, d.b, d.r, d.k});
        XoRandom::getInstance().setSource([queue](int lo, int hi) {
            int v = queue->empty() ? lo : queue->front();
            if (!queue->empty()) queue->pop_front();
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
            return v;
        });
    }
    void start(int index, Draws d) {
        draws(d);
        helper().init(index, kAlpha, kPlateT, kBeta, kPointerT, plate.get(), pointer.get(), root.get(), nullptr,
                      [this](const XoCall&) { ++finished; });
    }
    // Frames of dt until the spin ends; the number of frames run.
    int runToEnd(double dt, int limit = 100000) {
        int n = 0;
        while (!finished && n < limit) helper().schedule(dt), ++n;
        return n;
    }
    // (pointer - plate) mod 360, in -180..180 around `centre`.
    double relative(double centre) const {
        double d = std::fmod(pointer->getRotation() - plate->getRotation() - centre, 360.0);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }
    int speedDownSounds() const {
        int n = 0;
        for (const auto& c : XoAudioEngine::getInstance().recording()->calls())
            if (c.find(TAudioResource::se_ui_lottery_plate_speed_down) != std::string::npos) ++n;
        return n;
    }
    LotteryHelper& helper() { return LotteryHelper::getInstance(); }

    ClientHarness h;
    XoUIElementPtr plate, pointer, root;
    int finished = 0;
};
}  // namespace

TEST_F(LotteryWheelTest, StartTotalsFollowTheDraws) {
    struct Case {
        int index;
        Draws d;
        double target, pointerTotal;
    };
    // P = a + 360 b; A = P - 90 + 30 (i - 1) + r; W = (A mod 360) - 360 - beta - 360 k.
    const Case cases[] = {
        {1, {0, 11, -24, 9}, 3960, -3264},
        {12, {360, 12, -4, 10}, 4680, -3634},
        {0, {180, 11, -14, 9}, 4140, -3464},
        {5, {45, 12, -10, 10}, 4365, -3805},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        plate->setRotation(77);
        pointer->setRotation(33);
        start(c.index, c.d);
        EXPECT_EQ(helper().m_AnglePlateOver, c.target);
        EXPECT_EQ(helper().m_PlateShouldRotate, c.target - kAlpha);
        EXPECT_EQ(helper().m_PointerShouldRotate, c.pointerTotal);
        // The pointer turns between 8.75 and 10.75 turns against the plate.
        EXPECT_GE(-c.pointerTotal / 360, 8.75);
        EXPECT_LE(-c.pointerTotal / 360, 10.75);
        EXPECT_EQ(plate->getRotation(), 0);
        EXPECT_EQ(pointer->getRotation(), 0);
        EXPECT_FALSE(helper().m_isPointerStop);
    }
}

TEST_F(LotteryWheelTest, FramesFollowTheEaseOut) {
    start(3, {100, 11, -14, 9});
    const double P = helper().m_AnglePlateOver, W = helper().m_PointerShouldRotate;
    // Frame by frame at 60 frames a second: elapsed, plate and pointer rotation.
    double t = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        helper().schedule(1.0 / 60);
        t += 1.0 / 60;
        if (frame % 60) continue;
        SCOPED_TRACE(frame);
        double u = 1 - std::pow(2.0, -10 * t / kPlateT), v = 1 - std::pow(2.0, -10 * t / kPointerT);
        EXPECT_NEAR(plate->getRotation(), kAlpha + P * u, 1e-9);
        EXPECT_NEAR(pointer->getRotation(), kBeta + W * v + 90, 1e-9);
    }
    // Progress is never forced to 1: past its duration the pointer stays 1/1024 short of W.
    for (int i = 0; i < 310; ++i) helper().schedule(1.0 / 60);
    ASSERT_FALSE(finished);
    EXPECT_NEAR(pointer->getRotation(), W * (1 - 1.0 / 1024), 1e-9);
    EXPECT_NEAR(LotteryHelper::easeOut(20, 10), 0.9990234375, 1e-15);
}

TEST_F(LotteryWheelTest, TheSpinEndsPastTheEndTestWhateverTheFrameRate) {
    const double endTime = 12 * 6 / (10 * std::log(2.0));  // about 10.387 s
    EXPECT_NEAR(endTime, 10.387, 1e-3);
    struct Case {
        double fps;
        int frames;  // the frame that ends the spin
    };
    for (Case c : {Case{60, 624}, Case{30, 312}, Case{25, 260}}) {
        SCOPED_TRACE(c.fps);
        finished = 0;
        start(4, {200, 12, -14, 10});
        double dt = 1.0 / c.fps;
        int frames = runToEnd(dt);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(helper().m_bSpinning);
        EXPECT_GT(frames * dt, endTime);
        EXPECT_LE((frames - 1) * dt, endTime);
        // The plate rests about 0.25 % short of P on the frame before.
        double shortOf = helper().m_AnglePlateOver - plate->getRotation();
        EXPECT_GT(shortOf, 9.8 * 0.99);
        EXPECT_LT(shortOf, 11.8 * 1.01);
        // Further frames change nothing and call nothing.
        double rest = plate->getRotation();
        helper().schedule(dt);
        EXPECT_EQ(plate->getRotation(), rest);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(LotteryWheelTest, ALargeFrameEndsTheSpinWithoutDrawingIt) {
    start(6, {10, 11, -10, 9});
    helper().schedule(1.0);
    double plateAt = plate->getRotation(), pointerAt = pointer->getRotation();
    helper().schedule(10.0);  // elapsed 11 s, past the end test
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(plate->getRotation(), plateAt);
    EXPECT_EQ(pointer->getRotation(), pointerAt);
}

TEST_F(LotteryWheelTest, PointerRestsOnTheWonSector) {
    // Every index with the extreme draws: the pointer rests 13 to 15 degrees past the nominal
    // 30 (i - 1) + r, that is within about 11 degrees of the middle of sector i.
    for (int index = 0; index <= 12; ++index) {
        for (Draws d : {Draws{0, 11, -24, 9}, Draws{360, 12, -4, 10}, Draws{123, 11, -4, 9}, Draws{359, 12, -24, 10}}) {
            SCOPED_TRACE(testing::Message() << "index " << index << " a " << d.a << " r " << d.r);
            finished = 0;
            start(index, d);
            runToEnd(1.0 / 60);
            double middle = 30.0 * (index - 1);
            double off = relative(middle);
            EXPECT_GT(off, -11.5);
            EXPECT_LT(off, 11.5);
            EXPECT_GE(off - d.r, 13 - 0.5);
            EXPECT_LE(off - d.r, 15 + 0.5);
        }
    }
}

TEST_F(LotteryWheelTest, IndexTwelveAndIndexZeroRestAtTheSamePlace) {
    start(12, {50, 11, -14, 9});
    runToEnd(1.0 / 60);
    double twelve = relative(0);
    finished = 0;
    start(0, {50, 11, -14, 9});
    runToEnd(1.0 / 60);
    EXPECT_NEAR(relative(0), twelve, 1e-9);
    finished = 0;
    start(1, {50, 11, -14, 9});
    runToEnd(1.0 / 60);
    EXPECT_NEAR(relative(0), 0, 11.3);
}

TEST_F(LotteryWheelTest, SpeedDownSoundPlaysOnEveryFrameOfItsWindow) {
    // 0.888 < u' < 0.9: from 3.158 s to 3.322 s after the start.
    struct Case {
        double fps;
        int sounds;
    };
    for (Case c : {Case{60, 10}, Case{30, 5}}) {
        SCOPED_TRACE(c.fps);
        XoAudioEngine::getInstance().recording()->clearCalls();
        finished = 0;
        start(2, {0, 11, -14, 9});
        double dt = 1.0 / c.fps, t = 0;
        int before = 0;
        while (t + dt < 3.158) helper().schedule(dt), t += dt;
        before = speedDownSounds();
        runToEnd(dt);
        EXPECT_EQ(before, 0);
        EXPECT_EQ(speedDownSounds(), c.sounds);
    }
    // A press before the window: no slowing-down sound at all.
    XoAudioEngine::getInstance().recording()->clearCalls();
    finished = 0;
    start(2, {0, 11, -14, 9});
    for (int i = 0; i < 180; ++i) helper().schedule(1.0 / 60);
    helper().getNewPlateAngleByPointerClick(plate->getRotation(), pointer->getRotation());
    runToEnd(1.0 / 60);
    EXPECT_EQ(speedDownSounds(), 0);
}

TEST_F(LotteryWheelTest, PressBeforeTheFirstFrame) {
    // q'' = 270, N = fmod(360 - 30 (i - 1), 360), R = P - fmod(P, 360) + N; the pointer stays at 0.
    struct Case {
        int index;
        Draws d;
        double target;
    };
    const Case cases[] = {{1, {100, 11, -14, 9}, 3960 + 0},
                          {4, {100, 11, -14, 9}, 3960 + 270},
                          {12, {300, 12, -4, 10}, 4320 + 30},
                          {0, {0, 11, -24, 9}, 3960 + 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        finished = 0;
        start(c.index, c.d);
        helper().getNewPlateAngleByPointerClick(0, 0);
        EXPECT_TRUE(helper().m_isPointerStop);
        EXPECT_EQ(helper().m_PlateShouldRotate, c.target);
        EXPECT_EQ(helper().m_AnglePlateOver, c.target);
        runToEnd(1.0 / 60);
        EXPECT_EQ(pointer->getRotation(), 0);
        EXPECT_NEAR(relative(30.0 * (c.index - 1)), 0, 12.3);
    }
}

TEST_F(LotteryWheelTest, PressReaimsThePlateAndEndsAtTheSameMoment) {
    struct Case {
        double pressAt;     // seconds after the start
        int turnsLeftFrom;  // whole turns left to the plate after the press
        int turnsLeftTo;
    };
    // A press after 0.5 s leaves eight to ten whole turns; around 3 s two or three.
    for (Case c : {Case{0.5, 8, 10}, Case{3.0, 2, 3}}) {
        for (int index : {1, 7, 12}) {
            for (Draws d : {Draws{0, 11, -24, 9}, Draws{360, 12, -4, 10}, Draws{200, 12, -14, 9}}) {
                SCOPED_TRACE(testing::Message() << "at " << c.pressAt << " index " << index << " a " << d.a);
                finished = 0;
                start(index, d);
                int frames = 0;
                while (frames < std::lround(c.pressAt * 60)) helper().schedule(1.0 / 60), ++frames;
                double p = plate->getRotation(), q = pointer->getRotation();
                helper().getNewPlateAngleByPointerClick(p, q);
                double R = helper().m_PlateShouldRotate;
                // R: the whole turns still left to P, plus N in 0..360.
                double P = d.a + 360.0 * d.b;
                double n = R - ((P - std::fmod(P, 360.0)) - (p - std::fmod(p, 360.0)));
                EXPECT_GE(n, 0);
                EXPECT_LT(n, 360);
                EXPECT_EQ(helper().m_AnglePlateOver, R);
                double wholeLeft = std::floor(R / 360);
                EXPECT_GE(wholeLeft, c.turnsLeftFrom);
                EXPECT_LE(wholeLeft, c.turnsLeftTo);
                // The next frame draws the plate at alpha + R u at once; the pointer stays.
                helper().schedule(1.0 / 60), ++frames;
                EXPECT_NEAR(plate->getRotation(), kAlpha + R * LotteryHelper::easeOut(frames / 60.0, kPlateT), 1e-6);
                EXPECT_EQ(pointer->getRotation(), q);
                frames += runToEnd(1.0 / 60);
                EXPECT_EQ(frames, 624);
                // After a press the pointer rests 1.8 to 12.3 degrees after the middle of sector i.
                double off = relative(30.0 * (index - 1));
                EXPECT_GT(off, 1.8 - 0.1);
                EXPECT_LT(off, 12.3 + 0.1);
            }
        }
    }
}

TEST_F(LotteryWheelTest, TheRootsScheduleDrivesTheSpin) {
    auto scene = h.showLayout("SceneSample");
    ASSERT_TRUE(scene);
    XoUIElement* r = h.runningFrame();
    ASSERT_TRUE(r);
    draws({0, 11, -14, 9});
    helper().init(1, kAlpha, kPlateT, kBeta, kPointerT, plate.get(), pointer.get(), r, nullptr,
                  [this](const XoCall&) { ++finished; });
    h.advance(1.0);
    EXPECT_GT(plate->getRotation(), 0);
    EXPECT_LT(pointer->getRotation(), 0);
    h.advance(9.5);
    EXPECT_EQ(finished, 1);
    double rest = plate->getRotation();
    h.advance(1.0);
    EXPECT_EQ(plate->getRotation(), rest);
    EXPECT_EQ(finished, 1);
}
