/*
 * Checks how the host program reads its command line and what a running XoHost does in the frames:
 * trace lines, pictures, the timed end and the keys script. A host test fills an options struct,
 * makes the host, then steps time with h.frame() or h.advance() and compares the trace, the
 * renderer's shots or the director's ended state. The tests never call the host's frame work
 * themselves; it runs from inside the harness frames, so the host has to stay alive while they
 * pass.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AppTestSupport.h"
#include "core/SceneFunctions.h"
#include "platform/host/XoHost.h"
#include "platform/host/XoHostOptions.h"
#include "platform/render/XoRenderer.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUISystem.h"

namespace {
using Args = std::vector<std::string>;
using Calls = std::vector<std::string>;

const char* kFirst = R"(<Element Type="XoUIFrame" Name="SceneFirst"/>)";
const char* kSecond = R"(<Element Type="XoUIFrame" Name="SceneSecond"/>)";

// The host is a local of each test body, so it goes away before these members do. That matters
// because it is given the renderer's address and a sink that writes to trace through this. The
// harness comes first among the members, so it is up before the constructor body adds the layouts
// and is taken down last.
struct HostFixture : ::testing::Test {
    HostFixture() {
        XoLayoutStore::getInstance().addLayout("SceneFirst", kFirst);
        XoLayoutStore::getInstance().addLayout("SceneSecond", kSecond);
    }
    std::unique_ptr<XoHost> makeHost(XoHost::Options o) {
        auto host = std::make_unique<XoHost>(std::move(o), &renderer, input);
        host->setTraceSink([this](const std::string& l) { trace.push_back(l); });
        return host;
    }
    ClientHarness h;
    XoNullRenderer renderer;
    XoHostInput input{XoHostKeys::Mode::SetTopBox};
    std::vector<std::string> trace;
};
}  // namespace

TEST(AppOptions, ReadsEveryOption) {
    XoHostOptions o;
    std::string error;
    // Both ways of giving a value are mixed here: --screenshot-dir=out carries it in the same
    // argument, the others take the argument that follows.
    ASSERT_TRUE(XoHostOptions::parse(Args{"--config", "c.json", "--headless", "--trace-scenes", "--screenshot-dir=out",
                                          "--keys", "wait 3; down; ok", "--quit-after", "2.5", "--layout", "SceneLogin",
                                          "--platform", "desktop", "--device-id", "02:00:00:00:00:0b"},
                                     o, error))
        << error;
    EXPECT_EQ("c.json", o.configFile);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.traceScenes);
    EXPECT_EQ("out", o.screenShotDir);
    EXPECT_EQ("wait 3; down; ok", o.keys);
    EXPECT_DOUBLE_EQ(2.5, o.quitAfter);
    EXPECT_EQ("SceneLogin", o.layout);
    EXPECT_EQ("desktop", o.platform);
    EXPECT_EQ("02:00:00:00:00:0b", o.deviceId);
    EXPECT_FALSE(o.help);
    // The same struct is parsed into again on purpose. It still holds headless = true from the
    // first call, so the check below fails if parse only adds to what it finds.
    ASSERT_TRUE(XoHostOptions::parse(Args{"--help"}, o, error));
    EXPECT_TRUE(o.help);
    EXPECT_FALSE(o.headless) << "each parse starts from the defaults";
}

TEST(AppOptions, RefusesWhatItCannotUse) {
    // Each row pairs the arguments with a piece of the message they must give. A value can be
    // missing in two ways, at the end of the list or empty after the equals sign. The time rows
    // show that being readable as a number is not enough: 0, -1 and inf are refused, and so is 3s
    // for the text after the number. A device id is refused for white space, for non-ASCII bytes
    // and at 65 characters.
    const std::pair<Args, const char*> bad[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--config"}, "--config needs a value"},
        {{"--config="}, "--config needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--quit-after", "0"}, "--quit-after takes"},
        {{"--quit-after", "-1"}, "--quit-after takes"},
        {{"--quit-after", "3s"}, "--quit-after takes"},
        {{"--quit-after", "inf"}, "--quit-after takes"},
        {{"--platform", "tv"}, "--platform takes"},
        {{"stray"}, "unknown option stray"},
        {{"--device-id", "two words"}, "--device-id takes"},
        {{"--device-id", "line\nbreak"}, "--device-id takes"},
        {{"--device-id", std::string(65, 'a')}, "--device-id takes"},
        {{"--device-id", "\xe8\xae\xbe\xe5\xa4\x87"}, "--device-id takes"},
        {{"--device-id="}, "--device-id needs a value"},
    };
    for (auto& [args, want] : bad) {
        XoHostOptions o;
        std::string error;
        EXPECT_FALSE(XoHostOptions::parse(args, o, error)) << args[0];
        EXPECT_NE(std::string::npos, error.find(want)) << error;
    }
}

TEST(AppOptions, HelpNamesEveryOption) {
    std::string usage = XoHostOptions::usage();
    for (const char* o : {"--config", "--headless", "--trace-scenes", "--screenshot-dir", "--keys", "--quit-after",
                          "--layout", "--platform", "--device-id", "--help"})
        EXPECT_NE(std::string::npos, usage.find(o)) << o;
}

TEST(AppOptions, KeysFromAFile) {
    ClientHarness h;
    // The stream written below is a temporary that closes at the end of its statement, so the
    // whole text is on disk before keysText reads it.
    auto file = h.writableDir() / "keys.txt";
    { std::ofstream(file) << "wait 1\nok\n"; }
    std::string error;
    // A leading @ makes the rest a file path; other text is the script itself. The "?" stands in
    // for a missing result, so a failure shows up as a mismatch.
    EXPECT_EQ("wait 1\nok\n", XoHostOptions::keysText("@" + file.string(), error).value_or("?"));
    EXPECT_EQ("down", XoHostOptions::keysText("down", error).value_or("?"));
    EXPECT_FALSE(XoHostOptions::keysText("@" + (h.writableDir() / "none.txt").string(), error));
    EXPECT_NE(std::string::npos, error.find("cannot read"));
}

TEST(AppHost, LayoutNamesBecomeSafeFileNames) {
    EXPECT_EQ("SceneIsland", XoHost::fileNameFor("SceneIsland"));
    // The slash and the space become underscores while the dot and the hyphen stay.
    EXPECT_EQ("a_b_c.d-e", XoHost::fileNameFor("a/b c.d-e"));
    // Dots are allowed characters, so replacing alone would leave a name that means the parent
    // directory; it gets the fallback name, as the empty name does.
    EXPECT_EQ("scene", XoHost::fileNameFor(".."));
    EXPECT_EQ("scene", XoHost::fileNameFor(""));
    // Replacement works by byte: two characters of three UTF-8 bytes each give six underscores.
    EXPECT_EQ("______", XoHost::fileNameFor("登录"));
}

TEST_F(HostFixture, TracesEveryScreenEntryOnce) {
    XoHost::Options o;
    o.traceScenes = true;
    auto host = makeHost(o);
    h.showLayout("SceneFirst");
    // Half a second holds many frames of the same screen, and none of them may add a second line.
    h.advance(0.5);
    h.showLayout("SceneSecond");
    h.frame();
    // Going back to a screen seen before is a new entry, so its name is traced again.
    h.showLayout("SceneFirst");
    h.frame();
    EXPECT_EQ((std::vector<std::string>{"scene SceneFirst", "scene SceneSecond", "scene SceneFirst"}), trace);
}

// The name is found by falling back in steps: the frame's own name, then its object name, then the
// word scene when there is no scene or no frame in it.
TEST_F(HostFixture, NamesAScreenByItsFrameOrItsObject) {
    EXPECT_EQ("scene", XoHost::layoutNameOf(nullptr));
    auto scene = std::make_shared<XoScene>(1280, 720);
    EXPECT_EQ("scene", XoHost::layoutNameOf(scene.get()));
    auto frame = std::make_shared<XoUIFrame>();
    frame->setObjectName("TSceneLogin");
    scene->addChild(frame);
    EXPECT_EQ("TSceneLogin", XoHost::layoutNameOf(scene.get()));
    frame->setName("SceneLogin");
    EXPECT_EQ("SceneLogin", XoHost::layoutNameOf(scene.get()));
}

TEST_F(HostFixture, PicturesEachScreenOneSecondAfterItEntered) {
    XoHost::Options o;
    o.screenShotDir = "shots";
    auto host = makeHost(o);
    h.showLayout("SceneFirst");
    // Stops one frame short of the second, so the next single frame is the one that reaches it.
    // This pins the picture to that frame and not merely to some time near it.
    h.advance(1.0 - ClientHarness::kFrame);
    EXPECT_TRUE(renderer.shots().empty());
    h.frame();
    ASSERT_EQ(1u, renderer.shots().size());
    EXPECT_EQ("shots/SceneFirst.png", renderer.shots()[0].path);
    EXPECT_DOUBLE_EQ(1.0, renderer.shots()[0].scale);
    h.advance(3);
    EXPECT_EQ(1u, renderer.shots().size()) << "one picture per entry";
}

TEST_F(HostFixture, AScreenLeftWithinTheSecondIsNotPictured) {
    XoHost::Options o;
    o.screenShotDir = "shots";
    auto host = makeHost(o);
    h.showLayout("SceneFirst");
    // Leaving at 0.5 s has to drop the picture still due for SceneFirst and start a new second for
    // SceneSecond. If the old one stayed due, the two seconds below would give two shots.
    h.advance(0.5);
    h.showLayout("SceneSecond");
    h.advance(2);
    ASSERT_EQ(1u, renderer.shots().size());
    EXPECT_EQ("shots/SceneSecond.png", renderer.shots()[0].path);
}

TEST_F(HostFixture, ThePictureShowsTheScreenBeforeItsOwnOneSecondStepReplacesIt) {
    // A screen that moves on after one second by its own schedule, as the splash does.
    struct Mover : XoObject {
        // The object's own one-second schedule falls due at the same time as the host's picture.
        // The picture has to be taken while SceneMover is still the running screen; otherwise its
        // shot would be missing or would show the next screen.
        Mover() : XoObject("TMover") {
            bindMethod("onEnter", [](const XoCall& c) { c.element->enableSchedule("step", 1.0); });
            bindMethod("step", [](const XoCall&) {
                auto root = XoUISystem::getInstance().createElement("SceneSecond");
                auto scene = std::make_shared<XoScene>(1280, 720);
                scene->addChild(root);
                XoDirector::getInstance().replaceScene(scene);
            });
        }
    } mover;
    // Registered before the layout is shown, since the layout's ObjectName is what ties its frame
    // to this object.
    XoObjectRegistry::getInstance().registerObject("TMover", [&mover] { return &mover; });
    XoLayoutStore::getInstance().addLayout("SceneMover",
                                           R"(<Element Type="XoUIFrame" Name="SceneMover" ObjectName="TMover"/>)");
    XoHost::Options o;
    o.screenShotDir = "shots";
    o.traceScenes = true;
    auto host = makeHost(o);
    h.showLayout("SceneMover");
    // Long enough for both pictures: SceneMover's at about 1 s, where the step also switches, and
    // SceneSecond's a second after that.
    h.advance(3);
    EXPECT_EQ((std::vector<std::string>{"scene SceneMover", "scene SceneSecond"}), trace);
    ASSERT_EQ(2u, renderer.shots().size());
    EXPECT_EQ("shots/SceneMover.png", renderer.shots()[0].path);
    EXPECT_EQ("shots/SceneSecond.png", renderer.shots()[1].path);
}

TEST_F(HostFixture, EndsTheRunAfterItsTime) {
    XoHost::Options o;
    o.quitAfter = 2;
    auto host = makeHost(o);
    // One frame short of the limit the run must still go on; the next frame ends it.
    h.advance(2 - ClientHarness::kFrame);
    EXPECT_FALSE(XoDirector::getInstance().isEnded());
    h.frame();
    EXPECT_TRUE(XoDirector::getInstance().isEnded());
}

TEST_F(HostFixture, PlaysTheKeysScriptInTheFrames) {
    std::string error;
    XoHost::Options o;
    // The first frame only starts the wait, so after a full second of frames it is still one frame
    // short. The frame after that takes the picture, which ends that frame's steps, and quit
    // follows in the next.
    o.keys = XoKeyScript::parse("wait 1; screenshot here.png; quit", error);
    auto host = makeHost(o);
    h.advance(1);  // the wait starts in the first frame
    EXPECT_TRUE(renderer.shots().empty());
    h.frame();
    ASSERT_EQ(1u, renderer.shots().size());
    EXPECT_EQ("here.png", renderer.shots()[0].path);
    EXPECT_FALSE(XoDirector::getInstance().isEnded());
    h.frame();
    EXPECT_TRUE(XoDirector::getInstance().isEnded());
}

TEST_F(HostFixture, TheKeysScriptOpensScreensThroughTheClientsSwitch) {
    std::string error;
    XoHost::Options o;
    o.traceScenes = true;
    o.keys = XoKeyScript::parse("open SceneSecond; open Nothing; quit", error);
    // The store is asked first, so replaceScene is not called for a layout that does not exist.
    // The false result is what makes the host trace the step as one that cannot be opened.
    o.openScreen = [](const std::string& layout) {
        return XoLayoutStore::getInstance().hasLayout(layout) && replaceScene(layout, false) != nullptr;
    };
    auto host = makeHost(o);
    h.showLayout("SceneFirst");
    // A switch that works ends the frame's steps, while the failed one passes straight on to quit.
    // The count only keeps a script that never quits from looping for ever.
    for (int i = 0; i < 3 && !XoDirector::getInstance().isEnded(); ++i) h.frame();
    EXPECT_EQ(
        (std::vector<std::string>{"scene SceneFirst", "scene SceneSecond", "keys: open Nothing: cannot be opened"}),
        trace);
    EXPECT_TRUE(XoDirector::getInstance().isEnded());
}

TEST_F(HostFixture, TheHostLeavesWithItsHook) {
    XoHost::Options o;
    o.traceScenes = true;
    // The host is made and destroyed at once. A frame hook left behind would call into a dead
    // object in the frame below, or at least add a trace line.
    makeHost(o).reset();
    h.showLayout("SceneFirst");
    h.frame();
    EXPECT_TRUE(trace.empty());
}

TEST(AppHostTap, TapsAndAwaitsTheShownElementOfThatNameAndTagAndReportsOneNotShown) {
    RecordedClient client;
    // The three buttons share a name and differ by tag. Tag 2 is bound to onTouch so that the
    // recorded call tells which one was hit. Tag 3 is not hidden itself; only its container is, so
    // the search has to take the parents' visibility into account.
    client.show(R"(<Element Type="XoUIFrame" Name="TestScreen" ObjectName="TTestScreen">
  <Element Type="XoUIButton" Name="Row" Tag="1" PushFunctionName="onPress" RelativePosition="0.2,0.5" RelativeSize="0.1,0.1"/>
  <Element Type="XoUIButton" Name="Row" Tag="2" PushFunctionName="onTouch" RelativePosition="0.5,0.5" RelativeSize="0.1,0.1"/>
  <Element Type="XoUIContainer" Name="Hidden" Visible="False" RelativeSize="1,1">
    <Element Type="XoUIButton" Name="Row" Tag="3" PushFunctionName="onPress" RelativePosition="0.8,0.5" RelativeSize="0.1,0.1"/>
  </Element>
</Element>)");
    XoNullRenderer renderer;
    XoHostInput input{XoHostKeys::Mode::SetTopBox};
    std::vector<std::string> trace;
    std::string error;
    XoHost::Options o;
    // Plain Row means the last shown match, which is tag 2 because tag 3 is hidden. Of the waits,
    // Row:2 and !Row:3 hold at once, while Row:3 and !Row each run to their limit of 1 s.
    o.keys = XoKeyScript::parse(
        "tap Row:1; tap Row; tap Row:3; tap Nothing; until Row:2 1; until Row:3 1; until !Row:3 1;"
        "until !Row 1; quit",
        error);
    // Checked before the options are moved into the host; without a script no quit would come and
    // the loop would run out.
    ASSERT_TRUE(o.keys) << error;
    XoHost host(std::move(o), &renderer, input);
    host.setTraceSink([&](const std::string& l) { trace.push_back(l); });
    // The two waits that time out take about two seconds together, so three seconds of frames
    // leave room for the taps.
    for (int i = 0; i < 3 * 60 && !XoDirector::getInstance().isEnded(); ++i) client.h.frame();
    EXPECT_EQ((Calls{"press Row", "touch Row"}), client.calls()) << "the tag's button, then the last one shown";
    EXPECT_EQ((std::vector<std::string>{"keys: tap Row:3: not shown", "keys: tap Nothing: not shown",
                                        "keys: until Row:3 1: not there at the limit",
                                        "keys: until !Row 1: not there at the limit"}),
              trace)
        << "a hidden element is neither tapped nor waited for";
    EXPECT_TRUE(XoDirector::getInstance().isEnded());
}
