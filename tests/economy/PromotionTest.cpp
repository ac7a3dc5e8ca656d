// The promotion pop-up over the running screen: picture and jump kinds, each
// jump target by interface id, the advert kind, switching promotions off, and
// a second push a second after the first.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/screen/TKeyOwners.h"
#include "economy/TPayContainer.h"
#include "economy/TSceneNewShop.h"
#include "economy/TSceneVIP.h"
#include "platform/services/XoAdvertising.h"
#include "platform/services/XoAnalyticsGA.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TSceneAchievement.h"
#include "settings/TSceneQuestionUpload.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
// Builds a promotion in which the kind, the jump target and the picture vary; the other fields are
// fixed. The advert test reads the code "AD9" back from the stored promotion.
TMessage::PURCHASE_SendTipMessage promotion(int tipType, int interfaceId, const std::string& icon = "pay/offer.png") {
    return TMessage::PURCHASE_SendTipMessage{.tipType = tipType,
                                             .message = "限时礼包",
                                             .icon = icon,
                                             .interfaceId = interfaceId,
                                             .billId = 1,
                                             .priceId = 2,
                                             .shopItemId = 3,
                                             .shopItemName = "金币包",
                                             .shopItemIcon = "shop/3.png",
                                             .adCode = "AD9"};
}

class Promotion : public LoginFixture {
protected:
    // Logs in first and then moves to a plain screen, so that a jump shows up as a change from
    // "SceneSample". The chat channel request is ignored because it has no part in these checks.
    void SetUp() override {
        loginToRole(RoleLogin());
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        home();
    }
    // Also used between jumps: replacing the screen removes the overlays on it, the emptied pop-up
    // root and the stored promotion, so each case starts afresh.
    void home() {
        replaceScene("SceneSample", false);
        h.frame();
        ASSERT_EQ("SceneSample", running());
    }
    void pushPromotion(int tipType, int interfaceId, const std::string& icon = "pay/offer.png") {
        push(promotion(tipType, interfaceId, icon));
        h.frame();
    }
    // Counts every "payCont" in the running frame's tree instead of looking up one by name, so two
    // stacked pop-ups would give 2 where a lookup would just succeed.
    int popUps() const {
        int n = 0;
        // A std::function, because the lambda has to call itself by name for the children; it
        // captures itself by reference and is used only within this method.
        std::function<void(XoUIElement*)> walk = [&](XoUIElement* e) {
            n += e->getName() == "payCont";
            for (const auto& c : e->getChildren()) walk(c.get());
        };
        walk(h.runningFrame());
        return n;
    }
    TPayContainer& pay() { return TPayContainer::getInstance(); }
    // Joins a jump promotion whose target opens over the running screen at
    // z-order 10; the target's root, or none.
    XoUIElement* jumpToOverlay(int interfaceId, const char* layout) {
        pushPromotion(TPayContainer::TIP_JUMP, interfaceId);
        pay().onActionBtnClick();
        h.frame();
        EXPECT_EQ(0, popUps());
        EXPECT_EQ("SceneSample", running());
        XoUIElement* root = h.find(layout);
        if (!root) return nullptr;
        EXPECT_EQ(h.runningFrame(), root->getParent());
        EXPECT_EQ(10, root->getZOrder());
        return root;
    }
};
}  // namespace

// The promotion names the shop as its target although its kind is a picture. If the kind were
// ignored, the action would open the shop, so the missing shop layout shows that the kind decides.
TEST_F(Promotion, APicturePromotionShowsThePictureWithoutButtonsAndOkDoesNothing) {
    pushPromotion(TPayContainer::TIP_PICTURE, Chat_Channel_Shop);
    ASSERT_EQ(1, popUps());
    EXPECT_EQ("pay/offer.png", h.find("payPic")->getFile());
    EXPECT_FALSE(visible("actionButton"));
    EXPECT_FALSE(visible("cancelButton"));
    // At 12 the pop-up lies above the overlays that jumps open at z-order 10.
    EXPECT_EQ(12, h.find(TPayContainer::kLayoutName)->getZOrder());
    // Called directly, since the button is hidden: the handler itself has to do nothing for a
    // picture.
    pay().onActionBtnClick();
    h.frame();
    EXPECT_EQ(1, popUps());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    pay().onCloseBtnClick();
    EXPECT_EQ(0, popUps());
    EXPECT_NE(nullptr, h.find(TPayContainer::kLayoutName)) << "the emptied root stays until the screen changes";
    // It leaves with the screen, and the stored promotion with it.
    home();
    EXPECT_EQ(nullptr, pay().m_Root);
    EXPECT_FALSE(pay().m_tTableInfo);
}

// Runs the jump for each id in the table and checks one of three outcomes: an overlay on the same
// screen, a switch to another screen, or just the pop-up closing. Ids without a target, such as
// 99, belong to the last group.
TEST_F(Promotion, EachJumpOpensItsTarget) {
    // At most one of overlay and scene is set in a row. A zOrder left at 0 means the order is not
    // checked, as for the shop and the VIP overlay.
    struct Case {
        int id;
        const char* overlay;  // an element over the same screen, or
        const char* scene;    // the screen switched to; neither: the pop-up only closes
        int zOrder = 0;
    } cases[] = {
        {Chat_Channel_Shop, TSceneNewShop::kLayoutName, nullptr},
        {Chat_Channel_VIP, "SceneVIP", nullptr},
        {Chat_Channel_Achievement, TSceneAchievement::kLayoutName, nullptr, 10},
        {Chat_Channel_UpLoad, TSceneQuestionUpload::kLayoutName, nullptr, 10},
        {Chat_Channel_CompleteInfo, "SceneCompleteInfo", nullptr, 10},
        {Chat_Channel_Island, nullptr, "SceneIsland"},
        {Chat_Channel_1V1, nullptr, "SceneActivityMode"},
        {Chat_Channel_WorldKing, nullptr, "SceneHallZhanShen"},
        {Chat_Channel_SubjectPackage, nullptr, "ScenePointAnswer"},
        {Chat_Channel_Rangking, nullptr, "SceneRanking"},
        {Chat_Channel_Mail, nullptr, "SceneEmail"},
        {Chat_Channel_Frind, nullptr, "ScenePallowFriend"},
        {Chat_Channel_Mission, nullptr, "SceneMission"},
        {Chat_Channel_Gift, nullptr, "SceneGift"},
        {Chat_Channel_Lottery, nullptr, "SceneLottery"},
        {Chat_Channel_Active, nullptr, "SceneLiveness"},
        {Chat_Channel_PackageBag, nullptr, "ScenePersonalPack"},
        {Chat_Channel_Group, nullptr, nullptr},
        {Chat_Channel_News, nullptr, nullptr},
        {Chat_Channel_Skill, nullptr, nullptr},
        {Chat_Channel_illustratedHandbook, nullptr, nullptr},
        {Chat_Channel_Room, nullptr, nullptr},
        {Chat_Channel_Battle, nullptr, nullptr},
        {99, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Adds the interface id to any failure message inside the loop, which tells the cases
        // apart.
        SCOPED_TRACE(c.id);
        ASSERT_NO_FATAL_FAILURE(home());
        pushPromotion(TPayContainer::TIP_JUMP, c.id);
        ASSERT_EQ(1, popUps());
        XoUIElement* join = h.find("actionButton");
        EXPECT_TRUE(join->isVisible());
        // A jump promotion shows its join button at relative x 0.5, the middle, with the join
        // picture on it.
        EXPECT_DOUBLE_EQ(0.5, join->getRelativePosition().x);
        EXPECT_EQ("ui/pay/butt_join.png", h.find("tableBtnPic1")->getFile());
        pay().onActionBtnClick();
        // Two frames are run, because this loop also covers switches to another screen;
        // jumpToOverlay gets by with one for its overlays.
        h.frame();
        h.frame();
        EXPECT_EQ(0, popUps());
        if (c.overlay) {
            EXPECT_EQ("SceneSample", running());
            XoUIElement* o = h.find(c.overlay);
            ASSERT_NE(nullptr, o);
            if (c.zOrder) {
                EXPECT_EQ(c.zOrder, o->getZOrder());
            }
        } else if (c.scene) {
            EXPECT_EQ(c.scene, running());
        } else {
            // Neither target is set: the pop-up has closed and the screen must be the one it was
            // shown on.
            EXPECT_EQ("SceneSample", running());
        }
        // The shop also keeps who opened it, which must be the pay container.
        if (c.id == Chat_Channel_Shop) {
            EXPECT_EQ(&pay(), TSceneNewShop::getInstance().m_Sender);
        }
    }
}

// Beyond the overlay itself, this checks what the titles screen was handed: its root, the pay
// container as sender and no callback. It then asks for the list of its first category, and
// loading shows while that is unanswered.
TEST_F(Promotion, TheTitlesJumpOpensTheTitlesScreenOverTheSameScreen) {
    XoUIElement* titles = jumpToOverlay(Chat_Channel_Achievement, TSceneAchievement::kLayoutName);
    ASSERT_NE(nullptr, titles);
    TSceneAchievement& screen = TSceneAchievement::getInstance();
    EXPECT_EQ(titles, screen.m_Root);
    EXPECT_EQ(&pay(), screen.m_sender);
    EXPECT_FALSE(screen.m_callbackFunc) << "no callback";
    auto ask = server.expect(TProtocol::MAIN_TITLE, TProtocol::TITLE_GetTitleList);
    ASSERT_TRUE(ask) << server.lastError();
    EXPECT_EQ(TSceneAchievement::COMPREHENSIVE, read<TMessage::TITLE_GetTitleList>(*ask).category);
    EXPECT_TRUE(loadingShown());
}

// Goes on after the jump to use the upload from start to end, which shows that a form opened this
// way gets its types, sends a question and closes itself without leaving the screen under it.
TEST_F(Promotion, TheQuestionUploadJumpOpensAWorkingUploadOverTheSameScreen) {
    XoUIElement* upload = jumpToOverlay(Chat_Channel_UpLoad, TSceneQuestionUpload::kLayoutName);
    ASSERT_NE(nullptr, upload);
    EXPECT_EQ(upload, TSceneQuestionUpload::getInstance().m_Root);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_GetSubjectType)) << server.lastError();
    XoVectorInt ids;
    // Ids and names are parallel lists: 11 goes with "历史" and 22 with "地理".
    ids.push(11), ids.push(22);
    XoVectorString names;
    names.push("历史"), names.push("地理");
    push(TMessage::SUBJECT_GetSubjectTypeOk{.typeIds = ids, .typeNames = names, .tipMsg = "每题审核后入库"});
    // The types have arrived, so loading ends, the commit button takes touches and the menu has
    // one cell for each of the 2 types.
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(h.find("commit_button")->isTouchEnabled());
    EXPECT_EQ(2, h.findAs<XoUITableContainer>("drop_down_menu")->getCellCount());
    // A question written here reaches the server, and the stored answer closes the upload.
    TSceneQuestionUpload& form = TSceneQuestionUpload::getInstance();
    // Cell 1 is the second type, so the saved question must carry typeId 22, the id and not the
    // cell's index.
    form.OnTypeSelect(h.findAs<XoUITableContainer>("drop_down_menu")->getCellElement(1));
    const char* texts[] = {"长城有多长？", "两万多公里", "一千公里", "五百公里", "一百公里"};
    // texts[i] goes into kBoxes[i]: box 0 takes the question, which is why the sent subject is
    // compared with texts[0], and the other four take the answers.
    for (size_t i = 0; i < 5; ++i) {
        auto* box = h.findAs<XoUIEditBox>(TSceneQuestionUpload::kBoxes[i]);
        box->setText(texts[i]);
        box->finishEditing();
    }
    h.frame();
    form.OnCommitClick(nullptr);
    h.frame();
    auto sent = server.expect(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo);
    ASSERT_TRUE(sent) << server.lastError();
    const auto saveSubjectInfo = read<TMessage::SUBJECT_SaveSubjectInfo>(*sent);
    EXPECT_EQ(texts[0], saveSubjectInfo.subject);
    EXPECT_EQ(22, saveSubjectInfo.typeId);
    push(TMessage::SUBJECT_SaveSubjectInfoOk{});
    EXPECT_EQ(nullptr, h.find(TSceneQuestionUpload::kLayoutName));
    EXPECT_EQ("SceneSample", running());
}

TEST_F(Promotion, AnAdvertAsksForAnInterstitialAndReportsItOnce) {
    std::vector<std::string> lines;
    XoGameAnalytics::getInstance().setRecorder([&](const std::string& l) { lines.push_back(l); });
    XoGameAnalytics::onStart("0123456789", "8001");
    // Drops whatever starting the analytics wrote, so that the single line expected below is the
    // advert's own event.
    lines.clear();
    // The counter lives in a singleton, so the test compares with its value before the push and
    // not with a fixed number.
    const int before = XoAdvertising::getInstance().interstitialsAsked();
    pushPromotion(TPayContainer::TIP_ADVERT, 0);
    EXPECT_EQ(0, popUps());
    EXPECT_EQ(before + 1, XoAdvertising::getInstance().interstitialsAsked());
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("event\tadDialog"));
    // An advert is stored like the other kinds even though no pop-up is made for it.
    EXPECT_EQ("AD9", pay().m_tTableInfo->m_sAdCode);
}

// Switching off does more than closing: the root is gone at once, where onCloseBtnClick leaves it
// emptied until the screen changes. A push while switched off still updates the stored promotion,
// as the new picture name shows.
TEST_F(Promotion, SwitchedOffThePopUpGoesAndLaterPushesAreOnlyStored) {
    pushPromotion(TPayContainer::TIP_JUMP, Chat_Channel_Shop);
    ASSERT_EQ(1, popUps());
    pay().SetPayContainerFlag(false);
    EXPECT_EQ(0, popUps());
    EXPECT_EQ(nullptr, pay().m_Root);
    pushPromotion(TPayContainer::TIP_PICTURE, Chat_Channel_Shop, "pay/later.png");
    EXPECT_EQ(0, popUps());
    EXPECT_EQ("pay/later.png", pay().m_tTableInfo->m_sIcon);
    // Switching on again changes nothing on screen by itself; it takes a fresh push to bring up a
    // pop-up.
    pay().SetPayContainerFlag(true);
    h.frame();
    EXPECT_EQ(0, popUps()) << "a stored promotion is not shown afterwards";
    pushPromotion(TPayContainer::TIP_PICTURE, Chat_Channel_Shop);
    EXPECT_EQ(1, popUps());
}

// The two pushes differ in kind, target and picture, so anything left over from the first would
// show: a count of 2, the first picture, or the shop opening on OK.
TEST_F(Promotion, ASecondPushASecondLaterReplacesTheOpenPopUp) {
    pushPromotion(TPayContainer::TIP_JUMP, Chat_Channel_Shop, "pay/first.png");
    ASSERT_EQ(1, popUps());
    h.advance(1);
    pushPromotion(TPayContainer::TIP_PICTURE, Chat_Channel_Gift, "pay/second.png");
    ASSERT_EQ(1, popUps()) << "only the newer pop-up is on screen";
    EXPECT_EQ("pay/second.png", h.find("payPic")->getFile());
    EXPECT_EQ(TPayContainer::TIP_PICTURE, pay().m_tTableInfo->m_nTipType) << "the newer promotion is kept";
    // OK acts on the newer one (a picture: nothing); back closes it, and nothing is left behind it.
    pay().onActionBtnClick();
    h.frame();
    EXPECT_EQ("SceneSample", running());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    pay().onCloseBtnClick();
    EXPECT_EQ(0, popUps());
}

// The pop-up takes the keys while it is shown: a jump promotion's ring starts
// on its join button and the arrows reach its close button, whose OK closes
// it; closed, it is hidden and the keys are the screen's again.
TEST_F(Promotion, AJumpPromotionTakesTheKeysItsRingWalksJoinAndCloseAndClosedItGivesThemBack) {
    pushPromotion(TPayContainer::TIP_JUMP, Chat_Channel_Shop);
    XoUIElement* root = h.find(TPayContainer::kLayoutName);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root, TKeyOwners::top());
    expectRingOn(h, "actionButton", 1);
    // One step to the right moves the ring from join to close; OK then acts on the button under
    // the ring, so the pop-up closes and no jump happens.
    h.keyArrow(KEY_RIGHT);
    h.frame();
    expectRingOn(h, "payClose", 1);
    h.keyOk();
    h.frame();
    EXPECT_EQ(0, popUps());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName)) << "the close button, not the join";
    EXPECT_FALSE(root->isVisible()) << "its emptied root stays, hidden";
    // The root remains in the tree after closing, so it has to give up the keys explicitly visible
    // here: another owner, or none, must be on top.
    EXPECT_NE(root, TKeyOwners::top()) << "the keys are the screen's again";
    EXPECT_EQ("SceneSample", running());
}
