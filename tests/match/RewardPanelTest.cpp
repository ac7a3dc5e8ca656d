// The settlement panel and its detail layer: the filling by mode and result,
// the title animation, the voices, the experience bar across a level, leave
// and again, and the detail rows from the statistics push.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TSceneNewShop.h"
#include "mail/TLayerShareWeibo.h"
#include "match/TLayerCountDetail.h"
#include "match/TLayerRewardPanel.h"
#include "match/TProtocolProcessorSceneQuestion.h"
#include "match/tGameOver.h"
#include "modes/TSceneRoom.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TUITeachPanel.h"
#include "tests/match/MatchTestSupport.h"

using namespace matchtest;
using logintest::running;

namespace {
TLayerRewardPanel& panel() { return TLayerRewardPanel::getInstance(); }

// Opens the settlement panel over a plain screen from the same pushes a match would bring. A
// pairing sets the mode and the seats, a game-over push fills the result record, and the panel
// then reads those records, so the pushes have to come first. The panel, the records and the
// switches are singletons that outlive a test, so a test that changes one for its own purpose puts
// it back.
class RewardPanel : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        TAudioManager::getInstance().Init(false, true);
        // The match processor fills the result records.
        TProtocolProcessorSceneQuestion::getInstance().regQuestionProtocal();
        // A bare frame is enough for a screen that a leave may lead to: the tests look at the
        // running screen's name and not at its contents.
        for (const char* name : {"SceneActivityMode", "SceneHallZhanShen", "ScenePointAnswer"})
            XoLayoutStore::getInstance().addLayout(
                name, std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\" RelativeSize=\"1,1\"/>");
        replaceScene("SceneSample", false);
        h.frame();
    }
    // The panel after a match of that mode with that result, on the running frame.
    XoUIElement* open(int mode, bool won, GameOverPush over = GameOverPush()) {
        // The pairing comes first, because it says which mode was played and who sat where.
        PairResult p;
        p.battleMode = mode;
        pair(p);
        // The two ids are overwritten from the won argument. A caller's own record therefore
        // serves for the other fields, such as experience or share texts.
        over.winPlayerId = won ? kMe : kRival;
        over.lostPlayerId = won ? kRival : kMe;
        // The result has to be in the records before createLayer() reads them.
        push(over.record());
        XoUIElementPtr layer = panel().createLayer(mode, nullptr, [this] { ++agains; });
        if (!layer) return nullptr;
        h.runningFrame()->addChild(layer);
        // The title is a separate step after the layer has joined the frame; without it the panel
        // has no title animation to look up.
        panel().addTitleAni(layer.get(), mode);
        h.frame();
        // The running frame keeps the layer alive, so the plain pointer is good until that screen
        // is replaced.
        return layer.get();
    }
    std::string title(XoUIElement* p) {
        XoUIElement* reward = p->getChildElement("reward");
        // The title animation is the last child of the reward element. The check for no children
        // has to come first, since back() on an empty vector is undefined.
        if (!reward || reward->getChildren().empty()) return "(none)";
        auto* a = XoUIElement::castTo<XoArmature>(reward->getChildren().back().get());
        return a ? a->getArmatureName() : "(none)";
    }
    // Whether the sound was asked for (the files are host resources, so the
    // recording back end reports each as missing by its path).
    bool asked(const std::string& file) const { return h.effectsAsked("music/newsound/" + file) > 0; }
    int agains = 0;
};

TEST_F(RewardPanel, ALostDuelShowsTheFailureLookTheHintAndTheLoseVoices) {
    // Each draw gives its lower bound, which makes the choice among the voices repeatable: here
    // the dropOut4 file.
    XoRandom::getInstance().setSource([](int lo, int) { return lo; });
    XoUIElement* p = open(TGlobal::BATTLE_MODE_CRAZED, false);
    ASSERT_TRUE(p);
    EXPECT_EQ("ui/reward/reward_failure_bg.png", h.find("BG")->getFile());
    EXPECT_FALSE(visible("star"));
    EXPECT_TRUE(visible("hint"));
    EXPECT_EQ("学习技能或购买道具可以提升战斗力！", label("hintString"));
    EXPECT_EQ("text_tzsb", title(p));
    EXPECT_TRUE(visible("list1v1"));
    // find() gives null when the element is not there at all, whereas visible() would also be
    // false for one that is merely hidden.
    EXPECT_FALSE(h.find("buttonSingle"));
    EXPECT_EQ("4", label("numAnswer"));
    EXPECT_EQ("120", label("numGold"));
    EXPECT_EQ("快乐答题王 LV5", label("playerNameLevel"));
    EXPECT_TRUE(asked("dropOut4.mp3"));
    EXPECT_TRUE(asked("se_balance_lose.mp3"));
}

TEST_F(RewardPanel, AWonStageMatchHasNoDetailButtonAndAGodVoice) {
    // Each draw now gives its upper bound, which selects the god5 voice.
    XoRandom::getInstance().setSource([](int, int hi) { return hi; });
    XoUIElement* p = open(TGlobal::BATTLE_MODE_PACKAGE, true);
    ASSERT_TRUE(p);
    EXPECT_FALSE(h.find("detail"));
    EXPECT_FALSE(h.find("button1v1"));
    EXPECT_TRUE(visible("buttonSingle"));  // in the duel's place, hidden until a one-player match
    EXPECT_TRUE(visible("listSingle"));
    EXPECT_FALSE(visible("hint"));
    EXPECT_EQ("text_cgcg", title(p));
    EXPECT_TRUE(asked("god5.mp3"));
    EXPECT_TRUE(asked("se_balance_win.mp3"));
}

// The programme's panel shows the player who sat in the last match his own
// card and numbers, as the stage panel does; again does nothing without a
// function.
TEST_F(RewardPanel, AProgrammePanelShowsTheSeatedPlayersCardAndAgainDoesNothingWithoutAFunction) {
    PairResult pr;
    pr.battleMode = TGlobal::BATTLE_MODE_HEGEMONY;
    pair(pr);
    push(GameOverPush{.winPlayerId = kRival, .lostPlayerId = kMe}.record());
    // The panel is built by hand because open() would pass a function for again.
    XoUIElementPtr layer = panel().createLayer(TGlobal::BATTLE_MODE_HEGEMONY, nullptr, nullptr);
    ASSERT_TRUE(layer);
    h.runningFrame()->addChild(layer);
    panel().addTitleAni(layer.get(), TGlobal::BATTLE_MODE_HEGEMONY);
    h.frame();
    EXPECT_EQ("text_gxzs", title(layer.get()));
    EXPECT_FALSE(visible("list1v1"));
    EXPECT_TRUE(visible("listSingle"));
    EXPECT_EQ("4", label("numAnswer"));
    EXPECT_EQ("120", label("numGold"));
    EXPECT_EQ("快乐答题王 LV5", label("playerNameLevel"));
    EXPECT_TRUE(visible("headIcon"));
    EXPECT_FALSE(visible("hint")) << "no loss hint in the programme";
    EXPECT_TRUE(asked("se_balance_lose.mp3"));
    // Without a number or extension the text covers the whole family of voices, not one file.
    EXPECT_FALSE(asked("god"));
    EXPECT_FALSE(asked("dropOut"));
    // The result's tutorial goes over the stage room, when it is shown.
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    teach.m_hasRun = std::map<int, bool>{};  // progress loaded, as the debug panel loads it
    TSceneRoom::getInstance().m_Root = h.runningFrame();
    // The tutorial does not come with the panel but a moment later, so the clock has to move on
    // before it can be looked for.
    h.advance(0.4);
    // The root belongs to this test's frame, and the singleton must not keep a pointer to it.
    TSceneRoom::getInstance().m_Root = nullptr;
    ASSERT_NE(nullptr, teach.m_Root);
    EXPECT_EQ(TUITeachPanel::BeatLoseB, teach.m_type);
    EXPECT_EQ(h.runningFrame(), teach.m_Root->getParent());
    // The tutorial hangs on the running frame above the panel, so it is closed before the leave
    // button is touched.
    teach.closeTeach();
    h.frame();
    ASSERT_TRUE(h.touch("leave"));
    h.frame();
    EXPECT_EQ("SceneHallZhanShen", running());
}

// A spectator of the programme's last match (no seat in it) sees no empty
// player card, no bar without numbers and no numbers.
TEST_F(RewardPanel, AProgrammeSpectatorSeesNoEmptyCard) {
    PairResult pr;
    pr.battleMode = TGlobal::BATTLE_MODE_HEGEMONY;
    // Neither seat holds kMe, which makes this client a spectator. open() cannot serve here, since
    // it names kMe as winner or loser.
    pr.playerId = {kRival, kRival + 1};
    pair(pr);
    push(GameOverPush{.winPlayerId = kRival, .lostPlayerId = kRival + 1}.record());
    XoUIElementPtr layer = panel().createLayer(TGlobal::BATTLE_MODE_HEGEMONY, nullptr, nullptr);
    ASSERT_TRUE(layer);
    h.runningFrame()->addChild(layer);
    h.frame();
    for (const char* name : {"listSingle", "list1v1", "headIcon", "headIconBG", "sign", "playerNameLevel",
                             "playerTitle", "progressExp", "progressNumExp"})
        EXPECT_FALSE(visible(name)) << name;
}

TEST_F(RewardPanel, TitlesByModeAndResult) {
    // Mode 2 has one title for both results, and modes 0, 4, 5 and 7 have an empty name, meaning
    // no title. The table calls titleName() directly, so no panel or match is needed.
    struct Case {
        int mode;
        bool won;
        const char* name;
    } cases[] = {{1, false, "text_tzsb"}, {1, true, "text_tzcg"}, {2, false, "text_gxzs"}, {2, true, "text_gxzs"},
                 {3, false, "text_cgsb"}, {3, true, "text_cgcg"}, {4, true, ""},           {5, false, ""},
                 {6, false, "text_tzsb"}, {6, true, "text_tzcg"}, {7, true, ""},           {0, true, ""}};
    for (const auto& c : cases) EXPECT_EQ(c.name, TLayerRewardPanel::titleName(c.mode, c.won)) << c.mode << c.won;
}

// A bonus across a level: the bar keeps what lies beyond the threshold and
// goes on against the next one; the level-up pop-up comes once.
TEST_F(RewardPanel, TheExperienceBarKeepsTheRemainderAtALevelUp) {
    GameOverPush over;
    // The lists hold one value per seat, the player's own first. 450 + 120 = 570 passes the
    // threshold of 500, so 70 remain and count against the next threshold, 700.
    over.curExp = {450, 0}, over.upgradeExp = {500, 0}, over.nextUpgradeExp = {700, 0}, over.expBonus = {120, 0};
    ASSERT_TRUE(open(TGlobal::BATTLE_MODE_CRAZED, true, over));
    h.advance(0.5);
    EXPECT_EQ("", label("progressNumExp"));  // the bar starts one second after the panel
    // The first 0.6 s bring the total to 1.1 s, just past the bar's start; the other 3.1 s let it
    // fill to the end.
    h.advance(0.6 + 3.1);
    EXPECT_TRUE(panel().m_bLevelUpShowed);
    const std::string text = label("progressNumExp");
    // The bar moves in steps, so its last value may round to 70 or 71.
    EXPECT_TRUE(text == "70/700" || text == "71/700") << text;
    auto* bar = h.findAs<XoUIProgress>("progressExp");
    ASSERT_TRUE(bar);
    // 70 of 700 is 10 percent. The tolerance also admits 71, which gives 10.14.
    EXPECT_NEAR(70.0 / 700 * 100, bar->getPercentage(), 0.2);
}

TEST_F(RewardPanel, ABonusOfZeroShowsTheExperienceBeforeTheMatch) {
    GameOverPush over;
    over.curExp = {300, 0}, over.upgradeExp = {500, 0}, over.expBonus = {0, 0};
    ASSERT_TRUE(open(TGlobal::BATTLE_MODE_CRAZED, true, over));
    // Two seconds lie past the bar's start at one second, so the text is filled in although there
    // is nothing to add.
    h.advance(2.0);
    EXPECT_EQ("300/500", label("progressNumExp"));
    EXPECT_FALSE(panel().m_bLevelUpShowed);
}

TEST_F(RewardPanel, AgainCallsTheHostsFunctionAndLeaveGoesToTheModesScreen) {
    ASSERT_TRUE(open(TGlobal::BATTLE_MODE_CRAZED, true));
    ASSERT_TRUE(h.touch("again"));
    EXPECT_EQ(1, agains);
    // Again left the panel open, so leave can still be touched; what becomes of the panel is up to
    // the host's function.
    ASSERT_TRUE(h.touch("leave"));
    h.frame();
    EXPECT_EQ("SceneActivityMode", running());
}

TEST_F(RewardPanel, TheDetailLayerListsGoldAndExperienceRowsPerPlayer) {
    GameOverStat stat;
    // The statistics are pushed before the detail button is touched, because the rows are filled
    // when the detail layer is made.
    stat.numbers[3] = {-5, 20};  // gold member bonus: a loss for the first player
    push(stat.record());
    ASSERT_TRUE(open(TGlobal::BATTLE_MODE_CRAZED, true));
    ASSERT_TRUE(h.touch("detail"));
    h.frame();
    XoUIElement* layer = h.find("countDetailContainer");
    ASSERT_TRUE(layer);
    // The hidden template row has the same name as its copies, so visibility tells them apart. Two
    // players with a gold row and an experience row each make four.
    std::vector<XoUIElement*> rows;
    for (const auto& c : layer->getChildren())
        if (c->getName() == "rewardDetailRow" && c->isVisible()) rows.push_back(c.get());
    ASSERT_EQ(4u, rows.size());
    // Rows count from 1 here, and a cell's tag is its column number.
    auto cell = [&](int row, int tag) {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(rows[(size_t)row - 1]->getChildByTag(tag));
        return l ? l->getText() : "(none)";
    };
    EXPECT_EQ("1", cell(1, 1));
    EXPECT_EQ("快乐答题王", cell(1, 2));
    EXPECT_EQ("50", cell(1, 5));
    EXPECT_EQ("-5", cell(1, 6));
    EXPECT_EQ("+20", cell(1, 7));
    EXPECT_EQ("120", cell(1, 10));
    // An experience row leaves the first column empty, as the gold row above it already shows the
    // value.
    EXPECT_EQ("", cell(2, 1));
    EXPECT_EQ("30", cell(2, 5));
    EXPECT_EQ("+5", cell(2, 6));
    EXPECT_EQ("60", cell(2, 10));
    auto* money = XoUIElement::castTo<XoUILabelTTF>(rows[1]->getChildElement("money"));
    EXPECT_EQ("经验", money->getText());
    auto* red = XoUIElement::castTo<XoUILabelTTF>(rows[0]->getChildByTag(6));
    // A negative gold cell is drawn in red and keeps its minus sign, while gains get a plus.
    EXPECT_EQ((XoColor{255, 0, 0}), red->getFontColor());
    ASSERT_TRUE(h.touch("detailReturn"));
    h.frame();
    EXPECT_FALSE(h.find("countDetailContainer"));
}

TEST_F(RewardPanel, AGoldCellOfZeroIsNeitherRedNorSigned) {
    GameOverStat stat;
    stat.numbers[3] = {0, 20};
    push(stat.record());
    ASSERT_TRUE(open(TGlobal::BATTLE_MODE_CRAZED, true));
    XoUIElementPtr layer = TLayerCountDetail::getInstance().createLayer();
    ASSERT_TRUE(layer);
    XoUIElement* row = nullptr;
    for (const auto& c : layer->getChildren())
        if (c->getName() == "rewardDetailRow" && c->isVisible()) {
            row = c.get();
            break;
        }
    ASSERT_TRUE(row);
    auto* zero = XoUIElement::castTo<XoUILabelTTF>(row->getChildByTag(6));
    // Column 1 serves as the colour to compare with, so the test does not depend on what the
    // layout's normal colour is.
    auto* plain = XoUIElement::castTo<XoUILabelTTF>(row->getChildByTag(1));
    ASSERT_TRUE(zero && plain);
    EXPECT_EQ("0", zero->getText());
    EXPECT_EQ(plain->getFontColor(), zero->getFontColor()) << "only a loss is red";
}

TEST(CountDetailColumns, GoldRowsReadTheirColumnAndExperienceRowsSixFurther) {
    struct Case {
        int row, column;
        // No value means the cell has no statistic behind it. In experience rows, columns 5 to 10
        // map to 11 to 16: row 2, column 5 gives 5 + 6 = 11, while column 11 would give 17, past
        // the last one.
        std::optional<int> mapped;
    };
    for (const Case& c :
         {Case{1, 1, 1}, Case{1, 9, 9}, Case{1, 16, 16}, Case{1, 17, std::nullopt}, Case{2, 4, std::nullopt},
          Case{2, 5, 11}, Case{4, 7, 13}, Case{2, 10, 16}, Case{2, 11, std::nullopt}})
        EXPECT_EQ(c.mapped, TLayerCountDetail::detailColumn(c.row, c.column)) << c.row << "," << c.column;
}

TEST_F(RewardPanel, EmptyStatisticsShowOnlyTheLayerWithItsTemplateHidden) {
    TGameOverStateDetail::getInstance().clear();
    XoUIElementPtr layer = TLayerCountDetail::getInstance().createLayer();
    ASSERT_TRUE(layer);
    XoUIElement* tmpl = layer->getChildElement("rewardDetailRow");
    ASSERT_TRUE(tmpl);
    EXPECT_FALSE(tmpl->isVisible());
    int rows = 0;
    // Hidden rows count too, so a total of 1 is the template alone, with no copies made from it.
    for (const auto& c : layer->getChildren()) rows += c->getName() == "rewardDetailRow";
    EXPECT_EQ(1, rows);
}

TEST_F(RewardPanel, ShareTakesAScreenShotAndOffersTheOwnSeatsTextAndIsHiddenWithTheSwitchOff) {
    std::vector<std::pair<std::string, double>> shots;
    // Stands in for the real screen shot and records the path and scale. It refers to a local
    // vector, so it has to be taken out again before the test ends.
    XoUISystem::getInstance().setScreenShotFunction([&shots](const std::string& path, double scale) {
        shots.emplace_back(path, scale);
        return true;
    });
    struct Case {
        const char* what;
        std::vector<std::string> shareContent;
        bool opens;
    } cases[] = {{"a text for my seat", {"我赢了！", "下次再来"}, true}, {"no text for my seat", {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shots.clear();
        GameOverPush over;
        over.shareContent = c.shareContent;
        XoUIElement* p = open(TGlobal::BATTLE_MODE_CRAZED, true, over);
        ASSERT_TRUE(p);
        ASSERT_TRUE(h.touch("share"));
        h.frame();
        // Fatal on failure, because the lines below read the first entry.
        ASSERT_EQ(1u, shots.size());
        EXPECT_EQ(0.8, shots[0].second);
        // rfind() with position 0 can match at the very start only, which makes this a test for
        // the prefix.
        EXPECT_EQ(0u, shots[0].first.rfind("screenShot/", 0)) << shots[0].first;
        EXPECT_EQ(".jpg", shots[0].first.substr(shots[0].first.size() - 4));
        // The picture is taken in both cases, but the share layer opens only when there is a text
        // for the player's seat.
        EXPECT_EQ(c.opens, h.find("LayerShareWeibo") != nullptr);
        if (c.opens) {
            EXPECT_EQ("我赢了！", TLayerShareWeibo::getInstance().m_Content.value_or(""));
            EXPECT_EQ(shots[0].first, TLayerShareWeibo::getInstance().m_sLocalSreenShot.value_or(""));
        }
        // Replacing the screen drops the panel and the share layer, so the next case cannot find
        // those of this one.
        replaceScene("SceneSample", false);
        h.frame();
    }
    XoUISystem::getInstance().setScreenShotFunction(nullptr);
    TModuleSwitchs::getInstance().weiboShareOpen = false;
    open(TGlobal::BATTLE_MODE_CRAZED, true);
    EXPECT_FALSE(visible("share"));
    // The switch is global and would otherwise stay off for later tests.
    TModuleSwitchs::getInstance().weiboShareOpen = true;
}

TEST_F(RewardPanel, TheLossShortcutsOpenTheSkillBookAndTheShop) {
    ASSERT_TRUE(open(TGlobal::BATTLE_MODE_CRAZED, false));
    ASSERT_TRUE(visible("hint"));
    ASSERT_TRUE(h.touch("hintShop"));
    h.frame();
    XoUIElement* shop = h.find(TSceneNewShop::kLayoutName);
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(nullptr, TSceneNewShop::getInstance().m_Sender);
    EXPECT_EQ("SceneSample", running()) << "the shop opens over the screen";
    // Closed again, with the loading box of its list request.
    shop->removeFromParentAndCleanup(true);
    // The shop's list request put up a loading box, which is ended before the next button is
    // touched.
    TMsgManager::getInstance().endLoadding();
    h.frame();
    ASSERT_TRUE(h.touch("hintSkill"));
    h.frame();
    h.frame();
    EXPECT_EQ("ScenePersonalPack", running());
    // The pack screen is opened on the skill menu, not merely opened.
    EXPECT_EQ(TScenePersonalPack::MENU_SKILL, TScenePersonalPack::getInstance().m_chooseMenuIndex);
}
}  // namespace
