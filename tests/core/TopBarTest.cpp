// The top bars: the refresh from the player record on the topmost bar, the
// membership look, the buttons and the mute toggle; the older bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/TConfig.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/topbar/TLayerTopInfoStyle1.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "net/TNetManager.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoDrawList.h"
#include "platform/ui/XoUIEditBox.h"
#include "testkit/ScriptedServer.h"
#include "tests/core/MsgTestSupport.h"

namespace {
// An owner object as the screens are: an object with its root element.
struct OwnerScreen : XoObject {
    OwnerScreen() : XoObject("OwnerScreen") {}
    // Not owned, and null until a test sets it. While it is null createLayer refuses to make a
    // bar; once set, the bar becomes a child of this element.
    XoUIElement* m_Root = nullptr;
};
}  // namespace

// Fixture for both bars. The bars, the player record and the settings are reached through
// singletons, so a test changes the record directly and then advances the harness clock to let the
// bar notice. Elements are looked up by their layout names.
class TopBar : public MsgScreenTest {
protected:
    // GoogleTest builds a new fixture for every test, so these record values are written again
    // before each body runs. The expected texts and numbers in the tests follow from them.
    TopBar() {
        auto& p = TGlobal::getInstance().m_tPlayer;
        p.playerName = "Ann";
        p.playerTitle = "Sage";
        p.playerLevel = 7;
        // 300 of 1200 is a quarter, hence the 25 percent expected on the progress bar.
        p.exp = 300;
        p.upgraDeexp = 1200;
        p.playerTickets = 45;
        // Four digits: this bar shows them plainly, the older one as "1,234", and the layout check
        // multiplies the digit count by the digit width.
        p.playerGold = 1234;
        p.playerHeadIcon = 12;
        p.playerSex = 1;
        // Targets for the buttons. SceneLogin is there as well, so that a return leading to the
        // login screen could be told from one leading to the island.
        for (const char* name : {"ScenePersonalPack", "SceneIsland", "SceneLogin"}) addScreen(name);
        // A bare container filling its parent is enough: tests either look it up by name or hang a
        // second bar on it.
        XoLayoutStore::getInstance().addLayout(
            "SceneVIP", "<Element Type=\"XoUIContainer\" Name=\"SceneVIP\" RelativeSize=\"1,1\"/>");
    }
    // One bar object serves every open bar; each createLayer call adds another root element to it.
    TLayerTopInfoStyle2& bar() { return TLayerTopInfoStyle2::getInstance(); }
    TGlobal::Player& player() { return TGlobal::getInstance().m_tPlayer; }
    static XoUIElement* in(XoUIElement* b, const char* name) { return b->getChildElement(name); }
    // A failed cast becomes "(none)", so an unexpected element type shows up as a failed
    // comparison and not as a null dereference.
    static std::string label(XoUIElement* b, const char* name) {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(in(b, name));
        return l ? l->getText() : "(none)";
    }
    // The ticket and gold digits are atlas font labels, a different type from the text labels, and
    // need their own cast.
    static std::string atlas(XoUIElement* b, const char* name) {
        auto* l = XoUIElement::castTo<XoUILabelAtlasFont>(in(b, name));
        return l ? l->getText() : "(none)";
    }
    XoUIElementPtr open(bool playerInfo = true, bool back = false) {
        auto b = bar().createLayer(h.runningFrame(), playerInfo, back);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(b);
        return b;
    }
    // Call it before the touches that are to be counted: it puts a sound file in place, starts the
    // audio manager and then empties the list of recorded calls.
    void withClickSound() {
        auto p = std::filesystem::path(XoSettings::current().writableDir) / TAudioManager::kClickSound;
        // The folder has to exist first, since opening an output stream does not create
        // directories.
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before Init runs.
        std::ofstream(p) << "sound";
        TAudioManager::getInstance().Init(true, true);
        // Drops whatever Init itself recorded, so that clicks() starts from zero.
        XoAudioEngine::getInstance().recording()->clearCalls();
    }
    // Counts all click sounds since the recording was last cleared, so the number keeps growing
    // within a test.
    int clicks() {
        int n = 0;
        for (auto& c : XoAudioEngine::getInstance().recording()->calls())
            n += c.find("playEffect sound/clickbutton.mp3") != std::string::npos;
        return n;
    }
};

// The experience alone picks the form for both numbers: below 10000 both are written out, as in
// "9999/12000", and from 10000 on both are in thousands, even a small threshold, as in "250k/9k".
// One decimal is kept by cutting off, not rounding, so 12399 gives "12.3k", and a zero decimal is
// dropped.
TEST_F(TopBar, ExperienceText) {
    struct Case {
        int exp, threshold;
        const char* text;
    } cases[] = {{9999, 12000, "9999/12000"}, {0, 0, "0/0"},
                 {300, 1200, "300/1200"},     {10000, 20000, "10k/20k"},
                 {12345, 20000, "12.3k/20k"}, {12399, 25550, "12.3k/25.5k"},
                 {250000, 9000, "250k/9k"}};
    for (auto& c : cases) EXPECT_EQ(TLayerTopInfoStyle2::expText(c.exp, c.threshold), c.text) << c.exp;
}

// 300 / 1200 gives 25, and anything past the threshold is held at 100: 5000 of 1200 would
// otherwise be over 416. A zero threshold has no percentage, which avoids the division.
TEST_F(TopBar, ExperiencePercentage) {
    struct Case {
        int exp, threshold;
        std::optional<double> percent;
    } cases[] = {{300, 1200, 25.0}, {0, 50, 0.0}, {1200, 1200, 100.0}, {5000, 1200, 100.0}, {10, 0, std::nullopt}};
    for (auto& c : cases) EXPECT_EQ(TLayerTopInfoStyle2::expPercentage(c.exp, c.threshold), c.percent) << c.exp;
}

TEST_F(TopBar, OpeningDrawsEveryGroup) {
    auto b = open();
    EXPECT_EQ(bar().m_Root, b.get());
    // The index is one more than the number of open bars: 1 with none, 2 here, 3 when a second bar
    // lies on top.
    EXPECT_EQ(bar().m_index, 2);
    EXPECT_TRUE(bar().m_touchEnable);
    EXPECT_EQ(label(b.get(), "QmLabelName"), "Ann");
    EXPECT_EQ(XoUIElement::castTo<XoUILabelTTF>(in(b.get(), "QmLabelName"))->getFontColor(), (XoColor{39, 246, 1}));
    EXPECT_EQ(label(b.get(), "QmLabelTitle"), "[Sage]");
    EXPECT_EQ(label(b.get(), "UILabelLevel"), "Lv.7");
    EXPECT_EQ(label(b.get(), "UILabelExp"), "300/1200");
    EXPECT_DOUBLE_EQ(XoUIElement::castTo<XoUIProgress>(in(b.get(), "UIProgressExp"))->getPercentage(), 25);
    EXPECT_EQ(atlas(b.get(), "labelAtlasDiamond"), "45");
    EXPECT_EQ(atlas(b.get(), "labelAtlasGold"), "1234");
    EXPECT_EQ(in(b.get(), "QmImagePlayerBg")->getFile(), "ui/player/player_girl_bg.png");
    EXPECT_EQ(in(b.get(), "QmImagePlayerHead")->getFile(), "headIcon/headIcon12.png");
    EXPECT_EQ(in(b.get(), "QmImagePlayerHead_sel")->getFile(), "headIcon/headIcon12.png");
    // The text depends on the clock, so only its length is compared; a time such as "09:05" has
    // five characters.
    EXPECT_EQ(label(b.get(), "llabelTime").size(), 5u);
    EXPECT_FALSE(in(b.get(), "imgSoundStatus")->isVisible());
    EXPECT_FALSE(in(b.get(), "QmButtonReturn")->isVisible());
    EXPECT_TRUE(in(b.get(), "QmContainerPlayerInfo")->isVisible());
    // The title follows the name; the "+" marks follow the digits.
    auto* name = XoUIElement::castTo<XoUILabelTTF>(in(b.get(), "QmLabelName"));
    // The title starts where the measured name ends, so a longer name pushes it along.
    EXPECT_DOUBLE_EQ(in(b.get(), "QmLabelTitle")->getPosition().x,
                     name->getPosition().x + name->getLabelContentSize().width);
    XoUIElement* digits = in(b.get(), "labelAtlasGold");
    // Four digits of 16 units each make 64. The mark then stands half of that, 32, plus the icon's
    // width beyond the digits' position.
    double w = 4 * 16;
    EXPECT_DOUBLE_EQ(in(b.get(), "QmLabelAtlasGold")->getPosition().x,
                     digits->getPosition().x + w / 2 + in(b.get(), "QmImageIconGold")->getContentSize().width);
    // The background grows with the digits: 64 / 36 * 0.07 + 0.22 is about 0.344 of the parent's
    // width.
    EXPECT_DOUBLE_EQ(in(b.get(), "QmImageGoldBg")->getRelativeSize().width, w / 36 * 0.07 + 0.22);
}

TEST_F(TopBar, RefreshesOnceASecondFromThePlayerRecord) {
    auto b = open();
    // The record is changed behind the bar's back; nothing tells the bar, which has to find out at
    // its next refresh.
    player().playerGold = 99;
    player().exp = 600;
    player().playerLevel = 8;
    // Still short of one second, so the old digits must stand.
    h.advance(0.9);
    EXPECT_EQ(atlas(b.get(), "labelAtlasGold"), "1234");
    // Brings the total to 1.05 seconds, just past the refresh. The small surplus keeps the check
    // off the exact boundary.
    h.advance(0.15);
    EXPECT_EQ(atlas(b.get(), "labelAtlasGold"), "99");
    EXPECT_EQ(label(b.get(), "UILabelExp"), "600/1200");
    EXPECT_DOUBLE_EQ(XoUIElement::castTo<XoUIProgress>(in(b.get(), "UIProgressExp"))->getPercentage(), 50);
    EXPECT_EQ(label(b.get(), "UILabelLevel"), "Lv.8");
}

// The elements are altered directly while the player record stays as it was. A refresh that
// compares the record with what it last drew finds no difference and leaves the marks standing;
// one that redraws everything wipes them out.
TEST_F(TopBar, UnchangedValuesAreNotDrawnAgain) {
    auto b = open();
    // Marks that a redraw would overwrite.
    XoUIElement::castTo<XoUILabelTTF>(in(b.get(), "QmLabelName"))->setText("mark");
    XoUIElement::castTo<XoUILabelTTF>(in(b.get(), "UILabelLevel"))->setText("mark");
    XoUIElement::castTo<XoUILabelAtlasFont>(in(b.get(), "labelAtlasGold"))->setText("mark");
    // The record still stands for 25 percent, so a redraw would be seen at once.
    XoUIElement::castTo<XoUIProgress>(in(b.get(), "UIProgressExp"))->setPercentage(3);
    in(b.get(), "QmImagePlayerBg")->setFile("mark");
    in(b.get(), "QmImagePlayerHead")->setFile("mark");
    XoUIElement::castTo<XoUILabelTTF>(in(b.get(), "UILabelExp"))->setText("mark");
    XoUIElement::castTo<XoUILabelTTF>(in(b.get(), "llabelTime"))->setText("mark");
    // Sound is not muted, so a refresh that handles this mark hides it again.
    in(b.get(), "imgSoundStatus")->setVisible(true);
    h.advance(1.05);
    EXPECT_EQ(label(b.get(), "QmLabelName"), "mark");
    EXPECT_EQ(label(b.get(), "UILabelLevel"), "mark");
    EXPECT_EQ(atlas(b.get(), "labelAtlasGold"), "mark");
    EXPECT_DOUBLE_EQ(XoUIElement::castTo<XoUIProgress>(in(b.get(), "UIProgressExp"))->getPercentage(), 3);
    EXPECT_EQ(in(b.get(), "QmImagePlayerBg")->getFile(), "mark");
    EXPECT_EQ(in(b.get(), "QmImagePlayerHead")->getFile(), "mark");
    // Drawn at every refresh: the mute mark, the experience text and the clock.
    EXPECT_EQ(label(b.get(), "UILabelExp"), "300/1200");
    EXPECT_NE(label(b.get(), "llabelTime"), "mark");
    EXPECT_FALSE(in(b.get(), "imgSoundStatus")->isVisible());
}

TEST_F(TopBar, MembershipLook) {
    struct Case {
        bool vip;
        int level;
        // The module switch for membership. The member look needs both this and the player's own
        // membership; either one alone gives the other look.
        bool vipOpen;
        bool memberLook;
        const char* picture;
        XoColor nameColor;
    } cases[] = {
        {true, 1, true, true, "ui/vip/vip-ico1.png", {209, 7, 23}},  // level 1 keeps the layout's picture
        {true, 3, true, true, "ui/vip/vip-ico3.png", {209, 7, 23}},
        {true, 3, false, false, "ui/vip/vip-ico1.png", {39, 246, 1}},  // switch off: the non-member look
        {false, 3, true, false, "ui/vip/vip-ico1.png", {39, 246, 1}},
    };
    for (auto& c : cases) {
        // The record and the switch are set before the bar opens, because the checks follow
        // straight after opening with no refresh in between.
        player().playerIsVip = c.vip;
        player().playerVipLevel = c.level;
        TModuleSwitchs::getInstance().vipOpen = c.vipOpen;
        auto b = open();
        XoUIElement* e = b.get();
        // The group as a whole follows the switch only, so a player who is no member still sees
        // it, with the upgrade pictures in it.
        EXPECT_EQ(in(e, "QmContainerVip")->isVisible(), c.vipOpen) << c.vip << c.level << c.vipOpen;
        for (const char* n : {"QmContainerVipBg", "QmArmatureVipLevelAction", "QmArmatureVipLevelAction_sel",
                              "QmImageVipLevel", "QmImageVipLevel_sel"})
            EXPECT_EQ(in(e, n)->isVisible(), c.memberLook) << n;
        // These are the counterpart of the elements above: exactly one of the two sets is switched
        // on.
        for (const char* n : {"QmImageVipUp", "QmImageVipUp_sel", "QmImageVipUpIcon"})
            EXPECT_EQ(in(e, n)->isVisible(), !c.memberLook) << n;
        // The level counts only in the member look. A level of 3 without membership, or with the
        // switch off, leaves the picture of level 1.
        EXPECT_EQ(in(e, "QmImageVipLevel")->getFile(), c.picture);
        EXPECT_EQ(in(e, "QmImageVipLevel_sel")->getFile(), c.picture);
        EXPECT_EQ(XoUIElement::castTo<XoUILabelTTF>(in(e, "QmLabelName"))->getFontColor(), c.nameColor);
        // Closes the bar before the next row opens its own; otherwise the bars would pile up and
        // the index would not be back at 1 after the loop.
        b->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(bar().m_Root, nullptr);
    EXPECT_EQ(bar().m_index, 1);
}

// The name itself stays "Ann", so comparing names is not enough: a change of membership alone must
// also trigger the redraw, since it changes the colour.
TEST_F(TopBar, BecomingAMemberRedrawsTheName) {
    auto b = open();
    player().playerIsVip = true;
    player().playerVipLevel = 2;
    h.advance(1.05);
    EXPECT_EQ(XoUIElement::castTo<XoUILabelTTF>(in(b.get(), "QmLabelName"))->getFontColor(), (XoColor{209, 7, 23}));
    EXPECT_EQ(in(b.get(), "QmImageVipLevel")->getFile(), "ui/vip/vip-ico2.png");
    EXPECT_TRUE(in(b.get(), "QmImageVipLevel")->isVisible());
}

TEST_F(TopBar, TheRefreshWorksOnTheTopmostBar) {
    auto lower = open();
    // A pop-up over the screen with a bar of its own.
    auto popup = createRootElement("SceneVIP");
    // The order value of 100 places the pop-up above the screen's own content.
    h.runningFrame()->addChild(popup, 100);
    auto upper = bar().createLayer(popup);
    ASSERT_TRUE(upper);
    EXPECT_EQ(bar().m_Root, upper.get());
    EXPECT_EQ(bar().m_index, 3);
    player().playerGold = 5;
    // One refresh reaches the topmost bar only; the lower one keeps its old digits while it is
    // covered.
    h.advance(1.05);
    EXPECT_EQ(atlas(upper.get(), "labelAtlasGold"), "5");
    EXPECT_EQ(atlas(lower.get(), "labelAtlasGold"), "1234");
    // Closing the upper one brings the lower back as the one refreshed.
    popup->removeFromParentAndCleanup(true);
    // Removing the pop-up takes its bar along, and that removal alone must make the singleton
    // point to the lower bar again.
    EXPECT_EQ(bar().m_Root, lower.get());
    EXPECT_EQ(bar().m_index, 2);
    // The gold has not changed since the upper bar drew it, yet the lower bar still has to catch
    // up. A last drawn value carried over from the upper bar would make this refresh skip it.
    h.advance(1.05);
    EXPECT_EQ(atlas(lower.get(), "labelAtlasGold"), "5");
}

TEST_F(TopBar, ACoveredBarClosingFirstLeavesTheTopmostOne) {
    auto lower = open();
    auto popup = createRootElement("SceneVIP");
    h.runningFrame()->addChild(popup, 100);
    auto upper = bar().createLayer(popup);
    // The bar going away is not the current one, so the root must stay with the upper bar while
    // the count drops by one.
    lower->removeFromParentAndCleanup(true);
    EXPECT_EQ(bar().m_Root, upper.get());
    EXPECT_EQ(bar().m_index, 2);
    player().playerGold = 6;
    h.advance(1.05);
    EXPECT_EQ(atlas(upper.get(), "labelAtlasGold"), "6");
    // A screen change closes every bar.
    replaceScene("SceneTwo", false);
    // The scene change is carried out by a frame; only then are the old screen and its bars gone.
    h.frame();
    EXPECT_EQ(bar().m_Root, nullptr);
    EXPECT_EQ(bar().m_index, 1);
}

TEST_F(TopBar, WithoutThePlayerGroupTheRightGroupStartsAtTheLeftEdge) {
    auto b = open(false, true);
    EXPECT_FALSE(in(b.get(), "QmContainerPlayerInfo")->isVisible());
    EXPECT_TRUE(in(b.get(), "QmButtonReturn")->isVisible());
    XoUIElement* right = in(b.get(), "QmContainerRight");
    double width = right->getContentSize().width;
    // The position refers to the group's middle, so half its width puts the left edge at zero. A
    // group 400 wide in a window 1000 wide would get 0.2, with its middle at 200.
    EXPECT_DOUBLE_EQ(right->getRelativePosition().x, width / 2 / XoDirector::getInstance().getWinSize().width);
    // Checks the same in world coordinates, with a tolerance for the rounding that the conversion
    // adds up.
    EXPECT_NEAR(right->convertToWorldSpace({0, 0}).x, 0, 1e-6);
}

// With and without the player group, the bar's parts lie side by side: the
// moved right-hand group does not run under the membership group.
TEST_F(TopBar, ThePartsOfTheBarLieSideBySide) {
    for (bool playerInfo : {true, false}) {
        SCOPED_TRACE(playerInfo ? "with the player group" : "without the player group");
        auto b = open(playerInfo, true);
        std::vector<std::string> parts = {"QmTainerDiamond", "QmTainerGold",   "QmButtonSound",
                                          "llabelTime",      "QmButtonReturn", "XoUIButton_LayerTopInfoStyle2_VipUp"};
        // Listed only when shown, because box() demands that a part be visible.
        if (playerInfo) parts.push_back("QmContainerPlayerInfo");
        // The parts have different parents, so both corners are converted to world space before
        // they can be compared. The size is taken from the converted corners and therefore
        // includes any scaling on the way.
        auto box = [&](const std::string& name) {
            XoUIElement* e = in(b.get(), name.c_str());
            // The lambda returns a value and cannot use ASSERT, so it goes on after a failure; the
            // null checks below keep it from dereferencing a missing part.
            EXPECT_TRUE(e && e->isVisible()) << name;
            XoSize s = e ? e->getContentSize() : XoSize{};
            XoPoint lo = e ? e->convertToWorldSpace({0, 0}) : XoPoint{},
                    hi = e ? e->convertToWorldSpace({s.width, s.height}) : XoPoint{};
            return XoRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        };
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                XoRect both = box(parts[i]).intersect(box(parts[j]));
                // Only an overlap of more than one unit in both directions counts, so parts that
                // touch or share a rounded edge pass.
                EXPECT_FALSE(both.w > 1 && both.h > 1) << parts[i] << " and " << parts[j] << " overlap";
            }
        b->removeFromParentAndCleanup();
        h.frame();
    }
}

TEST_F(TopBar, NoOwnerNoBar) {
    EXPECT_EQ(bar().createLayer(nullptr), nullptr);
    OwnerScreen owner;  // an owner object without a root yet
    EXPECT_EQ(bar().createLayer(&owner), nullptr);
    // The same owner now succeeds, and the bar hangs on the owner's root.
    owner.m_Root = h.runningFrame();
    auto b = bar().createLayer(&owner);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getParent(), h.runningFrame());
}

TEST_F(TopBar, ButtonsAndTheTouchLock) {
    withClickSound();
    ScriptedServer server(h);
    ASSERT_TRUE(server.connectClient()) << server.lastError();
    auto b = open();
    // Locked: the click sound and nothing else.
    bar().changeTouchEnable();
    // changeTouchEnable flips the flag, so the same call further down unlocks the bar again.
    EXPECT_FALSE(bar().m_touchEnable);
    ASSERT_TRUE(h.touch(TLayerTopInfoStyle2::kPlayerButton));
    EXPECT_EQ(clicks(), 1);
    // Read before any frame runs, while a requested scene change would still be pending.
    EXPECT_FALSE(XoDirector::getInstance().hasPendingScene());
    ASSERT_TRUE(h.touch("QmButtonSound"));
    EXPECT_FALSE(TGlobal::getInstance().m_tSoundSet.m_bIsMute);
    // Unlocked: the membership button opens the membership screen for a member only.
    bar().changeTouchEnable();
    // The touch itself is accepted for everybody; whether the screen opens depends on the record
    // at that moment.
    ASSERT_TRUE(h.touch(TLayerTopInfoStyle2::kVipButton));
    EXPECT_EQ(h.find("SceneVIP"), nullptr);
    player().playerIsVip = true;
    ASSERT_TRUE(h.touch(TLayerTopInfoStyle2::kVipButton));
    // No frame is needed here, as the membership screen opens over the current one, unlike the
    // personal centre below.
    EXPECT_NE(h.find("SceneVIP"), nullptr);
    // Four touches have been made since the recording was cleared, and three of them gave a click.
    EXPECT_EQ(clicks(), 3);
    // The personal centre.
    ASSERT_TRUE(h.touch(TLayerTopInfoStyle2::kPlayerButton));
    // The scene change requested by the touch takes effect in this frame.
    h.frame();
    EXPECT_EQ(screen(), "ScenePersonalPack");
}

TEST_F(TopBar, PressFeedback) {
    auto b = open();
    XoUIElement* button = in(b.get(), TLayerTopInfoStyle2::kPlayerButton);
    // Called directly, so the feedback is tested without the action that a touch would set off.
    // The button grows at once and is back at its normal size within 0.12 seconds.
    bar().onButtonAction(button);
    EXPECT_DOUBLE_EQ(button->getScale(), 1.2);
    h.advance(0.12);
    EXPECT_DOUBLE_EQ(button->getScale(), 1.0);
}

TEST_F(TopBar, ReturnGoesToTheIslandWithoutTheCheck) {
    // The second argument shows the return button, which is hidden by default.
    auto b = open(true, true);
    ASSERT_TRUE(h.touch("QmButtonReturn"));
    h.frame();
    EXPECT_EQ(screen(), "SceneIsland");  // not connected, and still no login screen
}

// One touch has to reach four places: the setting, the audio manager, the mark on the bar and the
// saved file. The mark changes at once, without waiting for the refresh.
TEST_F(TopBar, MuteToggleFlipsAppliesAndSaves) {
    auto b = open();
    ASSERT_TRUE(h.touch("QmButtonSound"));
    EXPECT_TRUE(TGlobal::getInstance().m_tSoundSet.m_bIsMute);
    EXPECT_TRUE(TAudioManager::getInstance().isMute());
    EXPECT_TRUE(in(b.get(), "imgSoundStatus")->isVisible());
    // Read back from the file, because the setting in memory would look the same even if nothing
    // had been saved.
    auto saved =
        TGlobal::SoundSet::fromTable(TToolFunction::readFileToTable(TConfig::getInstance().m_sSaveFileSoundSet));
    EXPECT_TRUE(saved.m_bIsMute);
    ASSERT_TRUE(h.touch("QmButtonSound"));
    EXPECT_FALSE(in(b.get(), "imgSoundStatus")->isVisible());
}

TEST_F(TopBar, TheVipIconHops) {
    auto b = open();
    XoUIElement* icon = in(b.get(), "QmImageVipUpIcon");
    // Taken before any time passes, so it is the resting position.
    XoPoint home = icon->getPosition();
    h.advance(1.0 / 3);  // half a hop: at its height
    // A whole hop lasts two thirds of a second and peaks at 15 units halfway. The tolerance allows
    // for the steps in which the clock advances.
    EXPECT_NEAR(icon->getPosition().y - home.y, 15, 0.5);
    h.advance(1.0 / 3);
    EXPECT_NEAR(icon->getPosition().y, home.y, 0.5);
}

// The older bar differs in grouping the digits with commas, in having a title picture and in
// reporting its close button to a callback.
TEST_F(TopBar, OlderBar) {
    auto& old = TLayerTopInfoStyle1::getInstance();
    OwnerScreen owner;
    owner.m_Root = h.runningFrame();
    std::vector<XoObject*> closed;
    player().playerTickets = 1234567;
    // Muted before the bar is made, so that the mark has to be right from the first drawing on.
    TGlobal::getInstance().m_tSoundSet.m_bIsMute = true;
    auto b = old.createLayer(
        &owner, [&](XoObject* o) { closed.push_back(o); }, std::string("ui/title/shop.png"));
    ASSERT_TRUE(b);
    EXPECT_EQ(old.m_Root, b.get());
    EXPECT_EQ(in(b.get(), "imgTitle")->getFile(), "ui/title/shop.png");
    EXPECT_TRUE(in(b.get(), "imgTitle")->isVisible());
    EXPECT_EQ(atlas(b.get(), "labelAtlasDiamond"), "1,234,567");
    EXPECT_EQ(atlas(b.get(), "labelAtlasGold"), "1,234");
    EXPECT_TRUE(in(b.get(), "imgSoundStatus")->isVisible());
    EXPECT_EQ(label(b.get(), "llabelTime").size(), 5u);
    // The record is changed only after opening, so this bar too must pick it up at a refresh
    // within about a second.
    player().playerGold = 7;
    h.advance(1.05);
    EXPECT_EQ(atlas(b.get(), "labelAtlasGold"), "7");
    // An empty name hides the title picture, as does passing none at creation further down.
    old.setTitleImage(std::string());
    EXPECT_FALSE(in(b.get(), "imgTitle")->isVisible());
    ASSERT_TRUE(h.touch("btnSound"));
    EXPECT_FALSE(TGlobal::getInstance().m_tSoundSet.m_bIsMute);
    EXPECT_FALSE(in(b.get(), "imgSoundStatus")->isVisible());
    ASSERT_TRUE(h.touch("btnClose"));
    // The callback receives the owner object itself. It only records the call here; the test
    // removes the bar on its own afterwards.
    EXPECT_EQ(closed, std::vector<XoObject*>{&owner});
    b->removeFromParentAndCleanup(true);
    EXPECT_EQ(old.m_Root, nullptr);
    // The singleton outlives the bar, so closing must drop the callback and the sender: both lead
    // to locals of this test.
    EXPECT_FALSE(old.m_cbClose);
    EXPECT_EQ(old.m_cbSender, nullptr);
    // An element as owner: no close call without an owner object.
    auto plain = old.createLayer(
        h.runningFrame(), [&](XoObject* o) { closed.push_back(o); }, std::nullopt);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(in(plain.get(), "imgTitle")->isVisible());
    // Called directly, since the sender is null for a bar opened on a plain element. The count
    // stays at 1 from the earlier close.
    old.onClickBack(nullptr);
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(old.createLayer(nullptr, nullptr, std::nullopt), nullptr);
}
