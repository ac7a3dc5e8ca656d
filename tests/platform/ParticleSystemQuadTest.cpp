// Particle systems (XoParticleSystemQuad): built from element XML and started
// when they enter the running scene, emission by rate, cap and emission time, each particle's flight,
// size, spin and colour, the end notice, and that a system not running is
// never stepped and changes nothing a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUISystem.h"
#include "tests/platform/ActionTestScene.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Automatic start is off, so a test decides when emission begins. The returned pointer keeps the
// system alive even after it has been taken out of the scene.
std::shared_ptr<XoParticleSystemQuad> system(ActionTestScene& s, const XoParticleConfig& c) {
    auto p = std::make_shared<XoParticleSystemQuad>();
    p->setAutoStart(false);
    p->config() = c;
    s.box->addChild(p);
    return p;
}

// total limits how many particles live at the same time, not how many are made in all. Fields not
// set here keep their defaults.
XoParticleConfig burst(double rate, int total, double duration, double life) {
    XoParticleConfig c;
    c.emissionRate = rate;
    c.totalParticles = total;
    c.duration = duration;
    c.life = life;
    c.startSize = 10;
    return c;
}

// Frames of exactly dt until `seconds` passed.
void run(ActionTestScene& s, double seconds, double dt = ClientHarness::kFrame) {
    // The small margin absorbs rounding: ten steps of 0.05 can add up to slightly less than 0.5,
    // which would otherwise run an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += dt) s.h.frame(dt);
}
}  // namespace

TEST(ParticleSystem, ElementXmlGivesItsSettingsAndItStartsWhenItEntersTheScene) {
    ActionTestScene s;
    XoParticleConfig defaults;
    EXPECT_DOUBLE_EQ(90, defaults.angle) << "straight up unless told";
    EXPECT_DOUBLE_EQ(-1, defaults.endSize) << "the start size throughout unless told";
    EXPECT_EQ((XoParticleColor{255, 255, 255, 255}), defaults.endColor);
    auto root = XoUISystem::getInstance().createUIElementFromXmlText(R"(
        <Element Type="XoParticleSystemQuad" Name="stars" File="pics/dot.png" Duration="2" TotalParticles="40"
                 EmissionRate="60" Gravity="10,-50" Speed="5" SpeedVar="1" Angle="45" AngleVar="30" Life="1.5"
                 LifeVar="0.5" StartSize="4" StartSizeVar="1" EndSize="8" EndSizeVar="2" StartSpin="10"
                 StartSpinVar="5" EndSpin="20" EndSpinVar="6" StartColor="1,2,3,4" StartColorVar="5,6,7,8"
                 EndColor="9,10,11,12" EndColorVar="13,14,15,16" Blend="Additive"/>)");
    auto* p = XoUIElement::castTo<XoParticleSystemQuad>(root.get());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ("pics/dot.png", p->getFile());
    const XoParticleConfig& c = p->config();
    // Each setting differs from its own Var value, so a mix-up of the two would show.
    EXPECT_EQ((std::vector<double>{2, 60, 5, 1, 45, 30, 1.5, 0.5, 4, 1, 8, 2, 10, 5, 20, 6}),
              (std::vector<double>{c.duration, c.emissionRate, c.speed, c.speedVar, c.angle, c.angleVar, c.life,
                                   c.lifeVar, c.startSize, c.startSizeVar, c.endSize, c.endSizeVar, c.startSpin,
                                   c.startSpinVar, c.endSpin, c.endSpinVar}));
    EXPECT_EQ(40, c.totalParticles);
    EXPECT_EQ((XoPoint{10, -50}), c.gravity);
    EXPECT_EQ((XoParticleColor{1, 2, 3, 4}), c.startColor);
    EXPECT_EQ((XoParticleColor{5, 6, 7, 8}), c.startColorVar);
    EXPECT_EQ((XoParticleColor{9, 10, 11, 12}), c.endColor);
    EXPECT_EQ((XoParticleColor{13, 14, 15, 16}), c.endColorVar);
    EXPECT_EQ(XoParticleBlend::Additive, c.blend);

    EXPECT_FALSE(p->isActive()) << "nothing runs before it is in the scene";
    s.box->addChild(root);
    EXPECT_TRUE(p->isEmitting()) << "started as it entered the scene";
    EXPECT_EQ(0, p->getEmittedCount());
    s.h.frame();
    EXPECT_EQ(1, p->getEmittedCount()) << "60 a second: one a frame";
    // With the frame above this makes 120 frames. At 60 a second the cap of 40 is full after 40
    // frames, and emission goes on only when the first particles die, after one second at the
    // earliest.
    s.h.advance(119 * ClientHarness::kFrame);
    EXPECT_FALSE(p->isEmitting()) << "2 s of emission, that is 120 frames";
    const int64_t made = p->getEmittedCount();
    EXPECT_GT(made, 40) << "lives under 2 s made room";
    EXPECT_LE(made, 120);
    // A life is 1.5 s give or take 0.5, so even a particle made in the last emitting frame is gone
    // after two more seconds.
    s.h.advance(2);
    EXPECT_FALSE(p->isActive()) << "lives of at most 2 s";
    EXPECT_EQ(made, p->getEmittedCount());

    // It starts by itself only once; taken out and put back it stays over.
    root->removeFromParentAndCleanup(true);
    s.box->addChild(root);
    EXPECT_FALSE(p->isActive());
    // AutoStart="False" waits for start().
    auto held = XoUISystem::getInstance().createUIElementFromXmlText(
        R"(<Element Type="XoParticleSystemQuad" AutoStart="False" EmissionRate="10" TotalParticles="5"/>)");
    ASSERT_TRUE(held);
    s.box->addChild(held);
    s.h.advance(1);
    EXPECT_FALSE(XoUIElement::castTo<XoParticleSystemQuad>(held.get())->isActive());
}

TEST(ParticleSystem, BadSettingsAreRefused) {
    // One bad setting is enough to refuse the whole element: an unknown blend name, a word that is
    // no truth value, a colour with three parts, a part above 255, a negative cap, a point with
    // one number, and text for a number.
    for (const char* attr : {"Blend=\"Glow\"", "AutoStart=\"maybe\"", "StartColor=\"255,0,0\"",
                             "EndColor=\"1,1,1,256\"", "TotalParticles=\"-1\"", "Gravity=\"0\"", "Speed=\"fast\""}) {
        SCOPED_TRACE(attr);
        ClientHarness h;
        std::string xml = std::string("<Element Type=\"XoParticleSystemQuad\" Name=\"p\" ") + attr + "/>";
        EXPECT_EQ(nullptr, XoUISystem::getInstance().createUIElementFromXmlText(xml));
    }
}

TEST(ParticleSystem, EmissionFollowsRateCapAndEmissionTimeAndTheSystemEndsWithItsLastParticle) {
    // In the first case 10 a second with a life of 0.5 s are born at 0.1, 0.2 and so on up to 1.0.
    // At 1.0 the last five are alive, at 1.45 only the one born at 1.0, and at 1.55 none.
    struct Case {
        const char* what;
        XoParticleConfig c;
        // The frame length matters in the last case: one frame of 5 s spans emission and all
        // lives, yet all ten particles must be counted as emitted and be dead by its end.
        double dt;
        // The state expected t seconds after the start. With a cap of 0 the system still stays
        // active until its emission time has passed.
        struct At {
            double t;
            int64_t emitted;
            size_t alive;
            bool active;
        } at[4];
    } cases[] = {
        {"under the cap",
         burst(10, 100, 1, 0.5),
         0.05,
         {{0.5, 5, 5, true}, {1.0, 10, 5, true}, {1.45, 10, 1, true}, {1.55, 10, 0, false}}},
        {"the cap holds until the first die",
         burst(150, 150, 2, 2),
         ClientHarness::kFrame,
         {{0.5, 75, 75, true}, {1.5, 150, 150, true}, {2.5, 150, 75, true}, {3.1, 150, 0, false}}},
        {"deaths make room while emitting",
         burst(20, 10, 2, 0.5),
         0.05,
         {{0.5, 10, 10, true}, {1.0, 20, 10, true}, {2.0, 40, 10, true}, {2.6, 40, 0, false}}},
        {"no room at all",
         burst(50, 0, 1, 1),
         0.1,
         {{0.5, 0, 0, true}, {1.0, 0, 0, false}, {2, 0, 0, false}, {3, 0, 0, false}}},
        {"one frame longer than the whole emission",
         burst(10, 100, 1, 0.5),
         5,
         {{5, 10, 0, false}, {10, 10, 0, false}, {15, 10, 0, false}, {20, 10, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionTestScene s;
        auto p = system(s, c.c);
        int notices = 0;
        p->setFinishCallback([&](XoParticleSystemQuad*) { ++notices; });
        p->start();
        double t = 0;
        for (const auto& at : c.at) {
            SCOPED_TRACE(at.t);
            // The checkpoints count from the start, so only the time since the previous one is
            // run.
            run(s, at.t - t, c.dt);
            t = at.t;
            EXPECT_EQ(at.emitted, p->getEmittedCount());
            EXPECT_EQ(at.alive, p->getParticleCount());
            EXPECT_EQ(at.active, p->isActive());
            // Checkpoints after the end also make sure that the notice does not come a second
            // time.
            EXPECT_EQ(at.active ? 0 : 1, notices) << "one end notice, once it is over";
        }
    }
}

TEST(ParticleSystem, AParticleFliesFallsGrowsTurnsAndFadesOverItsLife) {
    ActionTestScene s;
    // At 2 a second the first particle is due at 0.5 s, just when emission ends, so exactly one is
    // made and it lives for 2 s.
    XoParticleConfig c = burst(2, 1, 0.5, 2);
    c.speed = 500;
    c.gravity = {0, -500};
    c.startSize = 20, c.endSize = 45;
    c.startSpin = 0, c.endSpin = 360;
    c.startColor = {255, 0, 0, 255};
    c.endColor = {1, 1, 1, 1};
    auto p = system(s, c);
    // A random value of 0 leaves each setting at its plain value, without spread.
    p->setRandom([] { return 0.0; });
    p->start();
    s.h.frame(0.5);  // the one particle is due at the frame's end
    ASSERT_EQ(1u, p->getParticleCount());
    const double dt = 0.001;
    // 1000 steps of 0.001 s bring the particle to half its life, so size, spin and colour should
    // be half way between start and end.
    for (int i = 0; i < 1000; ++i) s.h.frame(dt);
    const XoParticle& q = p->getParticles()[0];
    EXPECT_NEAR(1, q.age, 1e-9);
    EXPECT_NEAR(0, q.position.x, 1e-9) << "straight up";
    // The margin of 1 allows for flight computed in steps instead of by the formula, which gives
    // 500 - 250 = 250.
    EXPECT_NEAR(250, q.position.y, 1) << "500 t - 250 t^2 after one second";
    // Gravity has used up the starting speed, 500 - 500 * 1, so this is the top of the flight.
    EXPECT_NEAR(0, q.velocity.y, 1e-6);
    EXPECT_NEAR(32.5, q.size, 1e-6) << "half way from 20 to 45";
    EXPECT_NEAR(180, q.rotation, 1e-6);
    // Half way from 255 to 1 is 128, and green half way from 0 to 1 is 0.5: colours keep their
    // fractions while they fade.
    EXPECT_NEAR(128, q.color.r, 1e-6);
    EXPECT_NEAR(0.5, q.color.g, 1e-6);
    EXPECT_NEAR(128, q.color.a, 1e-6);
    // Age 1.999 is still alive; the single step after this loop reaches 2 and removes the
    // particle.
    for (int i = 0; i < 999; ++i) s.h.frame(dt);
    EXPECT_EQ(1u, p->getParticleCount());
    s.h.frame(dt);
    EXPECT_EQ(0u, p->getParticleCount()) << "gone at the end of its life";
    EXPECT_FALSE(p->isActive());
}

TEST(ParticleSystem, SpreadsTakeTheRandomSourcesValuesAndTheDefaultSourceRepeatsABurst) {
    struct Case {
        // The value the random source returns. A setting becomes its base plus r times its spread:
        // with r = -1 the life is 2 - 1 = 1 and the speed 500 - 100 = 400.
        double r;
        double life, size, speed, red, alpha;
    } cases[] = {
        {-1, 1, 10, 400, 205, 55},
        {0, 2, 20, 500, 255, 255},
        {1, 3, 30, 600, 255, 255},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r);
        ActionTestScene s;
        XoParticleConfig c = burst(2, 1, 0.5, 2);
        c.lifeVar = 1;
        c.startSize = 20, c.startSizeVar = 10;
        c.speed = 500, c.speedVar = 100;
        c.angle = 0, c.angleVar = 90;
        c.startColor = {255, 0, 0, 255};
        // With r = 1 red would be 255 + 50 = 305 and alpha 255 + 200 = 455, so both are cut to
        // 255; with r = -1 they are 205 and 55.
        c.startColorVar = {50, 200, 100, 200};
        auto p = system(s, c);
        double r = k.r;
        p->setRandom([r] { return r; });
        p->start();
        // The particle is born at the end of this frame, so what is read below are its starting
        // values, before any flight or fading.
        s.h.frame(0.5);
        ASSERT_EQ(1u, p->getParticleCount());
        const XoParticle& q = p->getParticles()[0];
        EXPECT_DOUBLE_EQ(k.life, q.life);
        EXPECT_DOUBLE_EQ(k.size, q.size);
        EXPECT_NEAR(k.speed, std::hypot(q.velocity.x, q.velocity.y), 1e-9);
        // The base angle is 0 with a spread of 90 degrees, so the direction read back from the
        // velocity is -90, 0 or 90.
        EXPECT_NEAR(90 * k.r, std::atan2(q.velocity.y, q.velocity.x) * 180 / kPi, 1e-9);
        EXPECT_DOUBLE_EQ(k.red, q.color.r) << "kept within 0..255";
        EXPECT_DOUBLE_EQ(k.alpha, q.color.a);
    }

    // Without a source of its own a system gives the same burst at each start.
    ActionTestScene s;
    XoParticleConfig c = burst(150, 150, 2, 2);
    // Directions go all the way round and lives vary from 1 to 3 s, so a different sequence of
    // random values would give other positions. No particle dies within the half second that is
    // run.
    c.speed = 500, c.angleVar = 180, c.lifeVar = 1;
    auto p = system(s, c);
    auto positions = [&] {
        // The second call comes while the first burst is still flying, so start() has to begin
        // afresh, random sequence included, for the positions to match.
        p->start();
        s.h.advance(0.5);
        std::vector<XoPoint> v;
        for (const XoParticle& q : p->getParticles()) v.push_back(q.position);
        return v;
    };
    auto first = positions();
    // Two empty lists would be equal too and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, positions());
}

TEST(ParticleSystem, ASystemNotRunningIsNotSteppedAndChangesNothingAFrame) {
    ActionTestScene s;
    // Emission lasts 0.2 s and a life 0.3 s, so a started system is over after about half a
    // second.
    auto p = system(s, burst(30, 10, 0.2, 0.3));
    // changeCount belongs to all elements together, so the rest of the scene has to be at rest as
    // well for it to stand still over a second.
    auto still = [&](const char* when) {
        SCOPED_TRACE(when);
        const uint64_t changes = XoUIElement::changeCount(), revision = p->getRevision();
        s.h.advance(1);
        EXPECT_EQ(changes, XoUIElement::changeCount()) << "a frame in which nothing changed";
        EXPECT_EQ(revision, p->getRevision());
        EXPECT_FALSE(p->isAnimating());
    };
    still("never started");
    p->start();
    s.h.frame();
    EXPECT_TRUE(p->isAnimating());
    const uint64_t before = XoUIElement::changeCount();
    s.h.frame();
    EXPECT_GT(XoUIElement::changeCount(), before) << "flying particles are a change each frame";
    s.h.advance(1);
    EXPECT_FALSE(p->isActive());
    still("over");

    // Ended at once: no particles and no notice; stopped: the living fly on.
    int notices = 0;
    p->setFinishCallback([&](XoParticleSystemQuad*) { ++notices; });
    p->start();
    s.h.advance(0.1);
    ASSERT_GT(p->getParticleCount(), 0u);
    // After 0.1 s some particles are in flight. reset() drops them at once, and the notice count
    // must stay at 0.
    p->reset();
    still("reset");
    EXPECT_EQ(0, notices);
    // A negative duration sets no end to emission, so after 3 s the system still emits, although
    // its earlier 0.2 s are long past.
    p->config().duration = -1;
    p->start();
    s.h.advance(3);
    EXPECT_TRUE(p->isEmitting()) << "emits until stopped";
    p->stopSystem();
    // Taken right after the stop, to show that the frames that follow add no particle.
    const int64_t made = p->getEmittedCount();
    s.h.frame();
    EXPECT_GT(p->getParticleCount(), 0u);
    // Longer than the life of 0.3 s, so the last living particle dies here, and only then is the
    // system over and the notice given.
    s.h.advance(0.4);
    EXPECT_EQ(made, p->getEmittedCount());
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(1, notices);

    // Taken out of the scene mid-burst it is not stepped.
    p->start();
    // The duration is still negative here, so the system is in the middle of emitting when it is
    // taken out.
    s.h.advance(0.1);
    const size_t alive = p->getParticleCount();
    ASSERT_GT(alive, 0u);
    p->removeFromParentAndCleanup(true);
    s.h.advance(1);
    // Had it been stepped, the count would have climbed from about 3 towards 9, that is 30 a
    // second with a life of 0.3 s. The particles are kept as they were, neither moved on nor
    // cleared.
    EXPECT_EQ(alive, p->getParticleCount());
}
