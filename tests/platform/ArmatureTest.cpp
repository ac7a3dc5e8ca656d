// Armatures (XoArmature) and frame-animation sprites (cwSngAnimationPool, cwSngSprite).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/XoSettings.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/cwSngSprite.h"
#include "tests/platform/ActionTestScene.h"

namespace {
// 12 frames at 24 a second: half a second a play.
void addTestArmature() {
    // parse only reads the text and fills error when it fails; the name can be used for
    // XoArmature::create once addArmatureData has stored the result. Animation 1 also lasts half a
    // second, 6 frames at 12 a second, but is looped by its description.
    std::string error;
    auto data = XoArmatureDataManager::parse(R"(
        <Armature Name="test_pop" Size="420,160">
          <Animation Id="0" Name="show" Frames="12" FrameRate="24"/>
          <Animation Id="1" Name="stay" Frames="6" FrameRate="12" Loop="True"/>
        </Armature>)",
                                             error);
    // Inside a helper a failed ASSERT returns from the helper only, so the calling test still goes
    // on, without the armature. The helper must return void for ASSERT to compile.
    ASSERT_TRUE(data) << error;
    XoArmatureDataManager::getInstance().addArmatureData(*data);
}
}  // namespace

TEST(Armature, OwnSizeFramesAndFinishNotice) {
    ActionTestScene s;
    addTestArmature();
    auto a = XoArmature::create("test_pop");
    ASSERT_TRUE(a->isKnown());
    s.box->addChild(a);
    EXPECT_EQ((XoSize{420, 160}), a->getContentSize());
    a->setScale(0.8);
    // The content size is the one in the description; scaling the element must not change it.
    EXPECT_EQ((XoSize{420, 160}), a->getContentSize());
    EXPECT_DOUBLE_EQ(0.5, a->getAnimationDuration(0));
    EXPECT_EQ(12, a->getAnimationFrameCount(0));

    std::vector<std::pair<int, double>> notices;
    // One callback serves all animations of the armature and gets the id of the one that ended.
    // The time is noted too, to show that the notice comes at the end of the play.
    a->setFinishCallback([&](XoArmature* arm, int id) { notices.emplace_back(id, s.now()); });
    a->playAnimationById(0);
    EXPECT_TRUE(a->isPlaying());
    s.h.advance(0.25);
    // 0.25 s at 24 frames a second is frame 6, counted from 0.
    EXPECT_EQ(6, a->getCurrentFrame());
    s.h.advance(0.25);
    EXPECT_TRUE(a->isAnimationDone());
    // After the end the frame stays at the last valid index, 11 of 12 frames, and doesn't run on
    // to 12.
    EXPECT_EQ(11, a->getCurrentFrame());
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ(0, notices[0].first);
    EXPECT_NEAR(0.5, notices[0].second, 1e-9);

    // Looped (by its description, or by choice): goes round and gives no notice.
    a->playAnimationById(1);
    s.h.advance(0.75);  // one play and a half
    // 0.75 s at 12 frames a second is 9 frames, and 9 modulo the 6 frames of the animation is 3.
    EXPECT_EQ(3, a->getCurrentFrame());
    // The second argument loops an animation whose description doesn't. Ten seconds are 20 plays,
    // and the single notice from the first play must still be the only one.
    a->playAnimationById(0, true);
    s.h.advance(10);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(1u, notices.size());
}

// The level-up chain: the armature's animation step, then 3.8 s, then the finish call.
TEST(Armature, AnimationStepLastsOnePlay) {
    ActionTestScene s;
    addTestArmature();
    auto a = XoArmature::create("test_pop");
    s.box->addChild(a);
    // The step is made from an id alone and can't know its length yet; it takes the length from
    // the armature it runs on, here 0.5 s. The sequence therefore lasts 0.5 + 3.8 = 4.3 s.
    auto seq = XoUIActionSequence::create({XoUIArmatureAnimationById::create(0), XoUIActionDelayTime::create(3.8)});
    seq->setFinishFunction("onDone");
    a->runUIAction(seq);
    s.h.advance(0.25);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(0, a->getCurrentAnimationId());
    s.h.advance(4);
    // At 0.25 + 4 = 4.25 s the delay is still running. If the animation step took no time, the
    // call would have come at 3.8 s.
    EXPECT_TRUE(s.host().calls.empty());
    s.h.advance(0.05);
    ASSERT_EQ(1u, s.host().calls.size());
    EXPECT_NEAR(4.3, s.host().calls[0].time, 1e-9);
    EXPECT_EQ(a.get(), s.host().calls[0].element);
}

// An unknown armature or animation is logged once and takes no time, so the
// chain waiting for it goes on.
TEST(Armature, UnknownArmatureOrAnimationIsLoggedOnceAndTakesNoTime) {
    ActionTestScene s;
    addTestArmature();
    // Two elements with the same unknown name, so that a second log line would show up. Each is
    // still a usable element of size 0 by 0 that can hold a child action chain.
    for (int i = 0; i < 2; ++i) {
        auto missing = XoArmature::create("text_nothing");
        EXPECT_FALSE(missing->isKnown());
        EXPECT_EQ((XoSize{0, 0}), missing->getContentSize());
        s.box->addChild(missing);
        // The first step is over at once, which leaves only the delay: onDone has to come at 0.5 s
        // for both elements.
        auto seq = XoUIActionSequence::create({XoUIArmatureAnimationById::create(0), XoUIActionDelayTime::create(0.5)});
        seq->setFinishFunction("onDone");
        missing->runUIAction(seq);
    }
    auto known = XoArmature::create("test_pop");
    s.box->addChild(known);
    for (int i = 0; i < 2; ++i) {
        // The armature is known this time but has no animation 7. Its log line is kept apart from
        // that of the unknown armature, and running the step twice must log it once.
        auto step = XoUIArmatureAnimationById::create(7);
        step->setFinishFunction("onFirst");
        known->runUIAction(step);
        s.h.frame();
    }
    s.h.advance(0.5);
    EXPECT_EQ(1, s.h.logCount("armature \"text_nothing\": no description armatures/text_nothing.xml"));
    EXPECT_EQ(1, s.h.logCount("armature \"test_pop\" has no animation 7"));
    EXPECT_EQ((std::vector<std::string>{"onFirst", "onFirst", "onDone", "onDone"}), s.host().names());
    // A step without length still finishes on a frame and not inside runUIAction, so the first
    // call is timed at one frame, 1/60 s.
    EXPECT_NEAR(1.0 / 60, s.host().calls[0].time, 1e-9);
    // Calls 0 and 1 are the two onFirst, so index 2 is the first onDone.
    EXPECT_NEAR(0.5, s.host().calls[2].time, 1e-9);
    // The step on an element that is no armature is logged and takes no time too.
    auto step = XoUIArmatureAnimationById::create(0);
    step->setFinishFunction("onSecond");
    s.e->runUIAction(step);
    s.h.frame();
    EXPECT_TRUE(s.h.logContains("XoUIArmatureAnimationById on e: not an armature"));
    // The finish function is called even though the step could do nothing, so a chain never gets
    // stuck on the wrong kind of element.
    EXPECT_EQ("onSecond", s.host().calls.back().method);
}

// Each row breaks one rule of the format: Size needs two numbers that are not negative, an
// Animation needs an Id that is used once, FrameRate must be above zero, and Loop doesn't take
// yes. 9999999999 doesn't fit in 32 bits and must be refused rather than cut down.
TEST(Armature, DescriptionsThatDoNotParse) {
    struct Case {
        const char* xml;
        const char* mention;
    } cases[] = {
        {"<Armature", "not well formed"},
        {"<Skeleton/>", "not <Armature>"},
        {R"(<Armature Size="1"/>)", "bad Size"},
        {R"(<Armature Size="-1,5"/>)", "bad Size"},
        {R"(<Armature><Animation Frames="3"/></Armature>)", "Id"},
        {R"(<Armature><Animation Id="0" Frames="-3"/></Armature>)", "bad Frames"},
        {R"(<Armature><Animation Id="0" Frames="3" FrameRate="0"/></Armature>)", "bad FrameRate"},
        {R"(<Armature><Animation Id="0" Frames="3" Loop="yes"/></Armature>)", "bad Loop"},
        {R"(<Armature><Animation Id="0" Frames="3"/><Animation Id="0" Frames="4"/></Armature>)", "twice"},
        {R"(<Armature><Animation Id="0" Frames="3" Pictures="-1"/></Armature>)", "bad Pictures"},
        {R"(<Armature><Animation Id="0" Frames="3" Pictures="9999999999"/></Armature>)", "bad Pictures"},
    };
    for (const auto& c : cases) {
        // A new string for each row, so that the message of an earlier row can't satisfy this one.
        std::string error;
        EXPECT_FALSE(XoArmatureDataManager::parse(c.xml, error)) << c.xml;
        EXPECT_NE(std::string::npos, error.find(c.mention)) << c.xml << ": " << error;
    }
    ClientHarness h;
    // The name becomes part of a path, armatures/<name>.xml, so names with a slash or a leading
    // dot are turned down before they are used as one. Each of the four gets its own log line.
    for (const char* name : {"../layouts/x", "", ".hidden", "a/b"}) {
        EXPECT_FALSE(XoArmatureDataManager::getInstance().getArmatureData(name));
    }
    EXPECT_EQ(4, h.logCount("not a description name"));
}

// Element XML: an armature element at its own size, playing by its Action child.
TEST(Armature, FromElementXml) {
    ActionTestScene s;
    addTestArmature();
    // The element's Name differs from its ArmatureName, and only the latter picks the description.
    // No size is given, so the 420 by 160 must come from the armature, which is why it is
    // registered before the tree is built.
    auto tree = XoUISystem::getInstance().createUIElementFromXmlText(R"(
        <Element Type="XoArmature" Name="running_ui_click" ArmatureName="test_pop" AnchorPoint="0.5,0.5"
                 Visible="False" TouchEnable="False" TouchSwallow="False">
          <Action Type="XoUIArmatureAnimationById" AnimationId="1" IsChildAction="True"/>
        </Element>)");
    ASSERT_TRUE(tree);
    // A plain pointer into the tree; tree has to stay alive while it is used.
    auto* a = XoUIElement::castTo<XoArmature>(tree.get());
    ASSERT_TRUE(a);
    EXPECT_EQ("test_pop", a->getArmatureName());
    EXPECT_EQ((XoSize{420, 160}), a->getContentSize());
    s.frame->addChild(tree);
    s.h.frame();
    EXPECT_EQ(1, a->getCurrentAnimationId());
    // Visible is False, yet the animation runs: playing doesn't depend on being shown.
    EXPECT_TRUE(a->isPlaying());
}

// Every shipped description reads, under the name of its file.
TEST(Armature, ShippedDescriptionsRead) {
    ClientHarness h;
    namespace fs = std::filesystem;
    // Counted so that the test can't pass on empty folders, where the loops below would check
    // nothing.
    int armatures = 0, packages = 0;
    // There is no filter on the extension: whatever lies in the folder must be a description that
    // loads under its file name without the extension. A missing folder makes the iterator throw,
    // which fails the test as well.
    for (auto& f : fs::directory_iterator(XoSettings::current().resourceDir + "/armatures")) {
        std::string name = f.path().stem().string();
        auto* d = XoArmatureDataManager::getInstance().getArmatureData(name);
        ASSERT_TRUE(d) << name;
        EXPECT_FALSE(d->animations.empty()) << name;
        // Animation 0 must exist in each shipped armature.
        EXPECT_TRUE(d->findAnimation(0)) << name;
        ++armatures;
    }
    for (auto& f : fs::directory_iterator(XoSettings::current().resourceDir + "/animations")) {
        EXPECT_TRUE(cwSngAnimationPool::getInstance().loadIWCO(f.path().stem().string(), "image/sng_animation/"))
            << f.path();
        ++packages;
    }
    EXPECT_GT(armatures, 0);
    EXPECT_GT(packages, 0);
    // Reading must also be silent: one log line with either word in it fails the test, even when
    // the description was loaded.
    EXPECT_EQ(0, h.logCount("armature"));
    EXPECT_EQ(0, h.logCount("animation"));
}

// The question timer's sprite: four animations of the "foot" package at 0.07 s a frame.
TEST(ArmatureFrameSprite, PlaysLoopedOrANumberOfTimes) {
    ActionTestScene s;
    std::string error;
    ASSERT_TRUE(cwSngAnimationPool::getInstance().loadPackageText("timer", "image/sng_animation/", R"(
        <AnimationPackage Name="timer">
          <Animation Name="normal" Frames="8" Size="200,80"/>
          <Animation Name="close" Frames="5" Size="200,80"/>
        </AnimationPackage>)",
                                                                  error))
        << error;
    auto sprite = cwSngSprite::create();
    // The first argument is the slot under which the sprite plays the animation, and the last the
    // seconds a frame lasts; the package text itself holds no speed.
    ASSERT_TRUE(sprite->addAnimation(0, "timer", "normal", 0.07));
    ASSERT_TRUE(sprite->addAnimation(1, "timer", "close", 0.1));
    EXPECT_EQ(5, sprite->getFrameCount(1));
    EXPECT_DOUBLE_EQ(0.1, sprite->getSecondsPerFrame(1));
    s.box->addChild(sprite);
    // A play count of 0 means without end. One round is 8 * 0.07 = 0.56 s, and the 0.21 s left
    // over after three rounds are 3 frames.
    sprite->playAnimation(0, 0);
    // The sprite takes its size from the animation it plays.
    EXPECT_EQ((XoSize{200, 80}), sprite->getContentSize());
    s.h.advance(0.56 * 3 + 0.21);  // three rounds and three frames
    EXPECT_EQ(3, sprite->getCurrentFrameIndex());
    EXPECT_FALSE(sprite->isCurrentAnimationDone());

    sprite->playAnimation(1, 2);  // twice: 1 s
    s.h.advance(0.75);
    // One round is 5 * 0.1 = 0.5 s. At 0.75 s the sprite is 0.25 s into the second round, on frame
    // 2, so the end of the first round must not count as done.
    EXPECT_EQ(2, sprite->getCurrentFrameIndex());
    EXPECT_FALSE(sprite->isCurrentAnimationDone());
    s.h.advance(0.25);
    EXPECT_TRUE(sprite->isCurrentAnimationDone());
    // Done sprites stay on their last frame, index 4 of 5, and don't go back to 0.
    EXPECT_EQ(4, sprite->getCurrentFrameIndex());
    EXPECT_EQ(1, sprite->getCurrentAnimationIndex());
}

// A playing armature shows the picture of its frame, its pictures spread over
// the frames; the last frame stays shown after a play; without Pictures none.
TEST(Armature, ShowsThePictureOfItsFrame) {
    ActionTestScene s;
    std::string error;
    auto data = XoArmatureDataManager::parse(R"(
        <Armature Name="test_banner" Size="360,140">
          <Animation Id="0" Name="show" Pictures="4" Frames="24" FrameRate="24"/>
          <Animation Id="1" Name="bare" Frames="24" FrameRate="24"/>
        </Armature>)",
                                             error);
    ASSERT_TRUE(data) << error;
    XoArmatureDataManager::getInstance().addArmatureData(*data);
    auto a = XoArmature::create("test_banner");
    s.box->addChild(a);
    EXPECT_EQ("", a->getFile()) << "nothing before a play";
    a->playAnimationById(0);
    // The file name is put together from the armature name, the animation name and the picture
    // number counted from 0. It is set as soon as the play starts, before a frame has passed.
    EXPECT_EQ("armatures/test_banner/show_0.png", a->getFile());
    std::vector<std::string> seen;
    for (int i = 0; i < 24; ++i) {
        s.h.advance(1.0 / 24);
        // Only changes are kept, so the list shows the order of the pictures. 24 frames over 4
        // pictures give 6 frames each: frames 0 to 5 show picture 0, frame 6 shows picture 1.
        if (seen.empty() || seen.back() != a->getFile()) seen.push_back(a->getFile());
    }
    EXPECT_EQ((std::vector<std::string>{"armatures/test_banner/show_0.png", "armatures/test_banner/show_1.png",
                                        "armatures/test_banner/show_2.png", "armatures/test_banner/show_3.png"}),
              seen)
        << "six frames a picture";
    EXPECT_TRUE(a->isAnimationDone());
    EXPECT_EQ("armatures/test_banner/show_3.png", a->getFile()) << "the last frame stays";
    a->playAnimationById(1);
    // Animation 1 has no Pictures, so the last picture of the play before it must be taken away
    // and not stay on the element.
    EXPECT_EQ("", a->getFile());
}

TEST(ArmatureFrameSprite, ShowsThePictureOfItsFrame) {
    ActionTestScene s;
    std::string error;
    ASSERT_TRUE(cwSngAnimationPool::getInstance().loadPackageText("pics", "image/sng_animation/", R"(
        <AnimationPackage Name="pics">
          <Animation Name="face3" Pictures="3" Frames="6" Size="100,100"/>
        </AnimationPackage>)",
                                                                  error))
        << error;
    auto sprite = cwSngSprite::create();
    // Three pictures over 6 frames give two frames each, so at 0.1 s a frame the picture changes
    // every 0.2 s.
    ASSERT_TRUE(sprite->addAnimation(0, "pics", "face3", 0.1));
    s.box->addChild(sprite);
    sprite->playAnimation(0, 1);
    // The folder given with the package is the start of the path, followed by the package name,
    // the animation name and the picture number.
    EXPECT_EQ("image/sng_animation/pics/face3_0.png", sprite->getFile());
    s.h.advance(0.25);  // frame 2 of 6
    EXPECT_EQ("image/sng_animation/pics/face3_1.png", sprite->getFile());
    s.h.advance(1);
    EXPECT_TRUE(sprite->isCurrentAnimationDone());
    // The single play ends after 0.6 s; the last frame, 5, belongs to picture 2 and stays.
    EXPECT_EQ("image/sng_animation/pics/face3_2.png", sprite->getFile());
}

// A face that the pool lacks: the sprite is still made, and it is done at once.
TEST(ArmatureFrameSprite, MissingPackageOrAnimation) {
    ActionTestScene s;
    EXPECT_FALSE(cwSngAnimationPool::getInstance().loadIWCO("nothing", "image/sng_animation/"));
    // Asked twice on purpose: both calls fail, but the missing package is logged once.
    EXPECT_FALSE(cwSngAnimationPool::getInstance().loadIWCO("nothing", "image/sng_animation/"));
    EXPECT_EQ(1, s.h.logCount("animation package \"nothing\""));
    // This package comes from the shipped resources and not from text in the test, so it must go
    // on holding face3. The map is kept with the package and handed back by getDescription.
    ASSERT_TRUE(cwSngAnimationPool::getInstance().loadIWCO("face", "image/sng_animation/", {{"face", "face"}}));
    ASSERT_TRUE(cwSngAnimationPool::getInstance().getDescription("face"));
    EXPECT_EQ("face", cwSngAnimationPool::getInstance().getDescription("face")->at("face"));
    EXPECT_TRUE(cwSngAnimationPool::getInstance().hasAnimation("face", "face3"));
    EXPECT_FALSE(cwSngAnimationPool::getInstance().hasAnimation("face", "face99"));
    auto sprite = cwSngSprite::create();
    EXPECT_FALSE(sprite->addAnimation(0, "face", "face99", 0.2));
    EXPECT_EQ(1, s.h.logCount("no frame animation face99 in group face"));
    s.box->addChild(sprite);
    // Slot 0 was never filled, since addAnimation refused it. Choosing and playing it must still
    // work and count as done at once, so that code waiting for the end of the play goes on.
    sprite->setCurrentAnimation(0);
    sprite->play(1);
    EXPECT_TRUE(sprite->isCurrentAnimationDone());
    EXPECT_EQ(0, sprite->getFrameCount(0));
    EXPECT_EQ((XoSize{0, 0}), sprite->getContentSize());
}
