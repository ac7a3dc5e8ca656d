/*
 * Shows the result of a match from the data in tGameOver and leads on to the next screen.
 * createLayer fills the layout through init, which also plans the start of the experience bar one
 * second later; from then on the schedule set up in onEnter moves the shared bar object a step per
 * tick. Buttons and keys end in the host's callbacks or in a scene change chosen by m_battleMode.
 * The singleton outlives its panels, so onEnter resets the state of a showing and onExit drops
 * what the host lent.
 */
#include "match/TLayerRewardPanel.h"

#include <cmath>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/popup/TUILevelUp.h"
#include "economy/TSceneNewShop.h"
#include "mail/TLayerShareWeibo.h"
#include "match/TLayerCountDetail.h"
#include "match/TMatchActions.h"
#include "match/TSceneQuestion.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "modes/TSceneRoom.h"
#include "platform/base/XoRandom.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TUITeachPanel.h"

namespace {
XoUIElement* child(XoUIElement* root, const char* name) { return getChildElementByName(root, std::string(name)); }
void removeChild(XoUIElement* root, const char* name) {
    if (XoUIElement* e = child(root, name)) e->removeFromParentAndCleanup();
}
// The one-player matches' buttons take the place of the duel's (hidden until then).
void useSingleButtons(XoUIElement* panel) {
    // Removed, not just hidden: buttonGroup looks for button1v1 first and falls back to
    // buttonSingle when it is gone.
    removeChild(panel, "button1v1");
    if (XoUIElement* single = child(panel, "buttonSingle")) single->setVisible(true);
}
int ownSeat() {
    auto id = TGlobal::getInstance().m_tPlayer.playerId;
    // Without an own player id the seat is -1; init and its share button test for a seat below 0.
    return id ? tMakePairOk().getBattleIndexFromPlayerId(*id) : -1;
}
}  // namespace

// ---- experience bar ----

void THandleUpdateExpBar::init(int curExp, int upExp, int nextUpExp, double showTime, int expBonus, XoUIElement* label,
                               XoUIProgress* progressBar, Fn levelUpFn, Fn doneFn) {
    // Returns before any field is touched, so a missing label or bar starts no new run.
    if (!label || !progressBar) return;
    // The bar object is shared and can outlive the panel, so it holds the elements weakly;
    // updateExp does nothing once either is gone.
    m_tLabel = label->weak_from_this();
    m_tProgress = progressBar->weak_from_this();
    m_iExpCur = curExp, m_iExpUp = upExp, m_iExpUpNext = nextUpExp, m_iExpBonus = expBonus;
    // The bonus is spread over the frames of showTime. At an interval of 1/60 s, 3 s are 180
    // frames, and a bonus of 90 gives a step of 0.5; the fields are doubles so that such fractions
    // add up. With no frames the whole bonus comes in one step.
    const double frames = showTime / XoDirector::getInstance().getAnimationInterval();
    m_iExpStep = frames > 0 ? expBonus / frames : expBonus;
    m_iExpAdded = 0;
    m_iExpShowed = curExp;
    m_iExpShowedNext = upExp;
    m_bDone = false;
    m_fLevelUpCallBack = std::move(levelUpFn);
    m_fUpdateDoneCallBack = std::move(doneFn);
}

// Moves the bar by one fixed step per call, whatever time has passed. A bonus of 0 ends the run on
// the first call, which still writes the label and the bar once.
void THandleUpdateExpBar::updateExp() {
    auto label = m_tLabel.lock();
    auto bar = m_tProgress.lock();
    if (!label || !bar || m_bDone) return;
    m_iExpAdded += m_iExpStep;
    // The run is marked done before the last step is drawn; there is no return here, so that step
    // still reaches the label. The done callback therefore comes before the final text.
    if (m_iExpAdded >= m_iExpBonus) {
        m_bDone = true;
        if (m_fUpdateDoneCallBack) m_fUpdateDoneCallBack();
    }
    m_iExpShowed += m_iExpStep;
    // At 95 of 100 with a step of 10 and 200 as the next threshold, 105 becomes 5 of 200. One call
    // crosses at most one threshold, and later crossings in the same run use m_iExpUpNext again.
    // Without a bonus, or with a threshold of 0, no level-up is reported.
    if (m_iExpBonus > 0 && m_iExpShowedNext > 0 && m_iExpShowed >= m_iExpShowedNext) {
        // What lies beyond the threshold counts towards the next level.
        m_iExpShowed -= m_iExpShowedNext;
        m_iExpShowedNext = m_iExpUpNext;
        if (m_fLevelUpCallBack) m_fLevelUpCallBack();
    }
    // Rounded down for display only: 5.5 of 200 reads "5/200", while the bar uses the fraction.
    setMatchLabelText(label.get(), std::to_string((long long)std::floor(m_iExpShowed)) + "/" +
                                       std::to_string((long long)m_iExpShowedNext));
    auto* progress = XoUIElement::castTo<XoUIProgress>(bar.get());
    // A threshold of 0 would divide by zero, so the bar is shown empty.
    if (progress) progress->setPercentage(m_iExpShowedNext > 0 ? m_iExpShowed / m_iExpShowedNext * 100 : 0);
}

// Cutting the links is enough to stop a run, since updateExp returns when it cannot lock them. The
// numbers and callbacks stay until the next init.
void THandleUpdateExpBar::clear() {
    m_tLabel.reset();
    m_tProgress.reset();
}

// ---- the panel ----

XO_REGISTER_GLOBAL(TLayerRewardPanel);

TLayerRewardPanel::TLayerRewardPanel() : TScreen("TLayerRewardPanel") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onAgain);
    XO_BIND(onLeave);
    XO_BIND(onShowDetail);
    XO_BIND(onShare);
    XO_BIND(onGoToHint);
    XO_BIND(onAniFinish);
}

// Both ids must be known: if either is missing, the match counts as lost for the pictures, the
// title and the sounds.
bool TLayerRewardPanel::won() const {
    const auto& me = TGlobal::getInstance().m_tPlayer.playerId;
    const auto& winner = tGameOver().winPlayerId;
    return me && winner && *me == *winner;
}

XoUIElementPtr TLayerRewardPanel::createLayer(int battleMode, XoObject* sender, AgainFn again) {
    XoUIElementPtr panel = createRootElement(kLayoutName);
    if (!panel) return nullptr;
    m_Root = panel.get();
    // onEnter does not set the mode, yet playSound reads it there, so it must be in place before
    // the panel is entered.
    m_battleMode = battleMode;
    init(panel.get(), battleMode);
    m_cbSender = sender;
    m_cbAgain = std::move(again);
    return panel;
}

XoUIElement* TLayerRewardPanel::addTo(XoUIElement* host, int z, int battleMode, XoObject* sender, AgainFn again) {
    if (!host) return nullptr;
    XoUIElementPtr panel = createLayer(battleMode, sender, std::move(again));
    if (!panel) return nullptr;
    host->addChild(panel, z);
    addTitleAni(panel.get(), battleMode);
    return panel.get();
}

void TLayerRewardPanel::init(XoUIElement* panel, int battleMode) {
    // list names the group of numbers to show. It stays null for a mode not handled below and for
    // hegemony without an own seat; the player card is then hidden and the bar is never started.
    const char* list = nullptr;
    bool hint = false;
    switch (battleMode) {
        case TGlobal::BATTLE_MODE_CRAZED:
        case TGlobal::BATTLE_MODE_MEET:
            list = "list1v1", hint = true;
            removeChild(panel, "buttonSingle");
            break;
        case TGlobal::BATTLE_MODE_HEGEMONY:
            // The player who sat in the last match sees his own card and numbers.
            if (ownSeat() >= 0) list = "listSingle";
            useSingleButtons(panel);
            break;
        case TGlobal::BATTLE_MODE_PACKAGE:
            list = "listSingle", hint = true;
            useSingleButtons(panel);
            removeChild(panel, "detail");
            break;
        default: break;
    }
    const bool lost = !won();
    if (lost && hint) {
        if (XoUIElement* h = child(panel, "hint")) h->setVisible(true);
        if (auto* text = getChildLabelTTFByName(panel, std::string("hintString")))
            text->setText(TClientText::Msg_QuesHint);
    }
    // Hidden without a seat, because onShare looks up the share text by seat.
    if (XoUIElement* share = child(panel, "share"))
        if (ownSeat() < 0 || !TModuleSwitchs::getInstance().weiboShareOpen) share->setVisible(false);
    // In hegemony a loss keeps the background and the star of the layout.
    if (lost && battleMode != TGlobal::BATTLE_MODE_HEGEMONY) {
        if (XoUIElement* bg = child(panel, "BG")) bg->setFile("ui/reward/reward_failure_bg.png");
        if (XoUIElement* star = child(panel, "star")) star->setVisible(false);
    }
    if (!list) {
        // No seat shown: no empty player card and no bar without numbers.
        for (const char* name :
             {"headIconBG", "headIcon", "sign", "playerNameLevel", "playerTitle", "progressNumExp", "progressExp"})
            if (XoUIElement* e = child(panel, name)) e->setVisible(false);
        return;
    }
    if (XoUIElement* l = child(panel, list)) l->setVisible(true);
    const TGameOver& over = tGameOver();
    const int seat = ownSeat();
    // A seat without an entry reads as 0, so the labels always get a number.
    auto number = [&](const TGameOver::Ints& v) { return std::to_string(seatEntry(v, seat).value_or(0)); };
    setMatchLabelText(child(panel, "numAnswer"), number(over.answerCount));
    setMatchLabelText(child(panel, "numGold"), number(over.goldBonus));
    setMatchLabelText(child(panel, "numExp"), number(over.expBonus));
    if (XoUIElement* head = child(panel, "headIcon"))
        head->setFile(TToolFunction::getIcon(0, seatEntry(over.playerHeadIcon, seat)).value_or(""));
    setMatchLabelText(child(panel, "playerNameLevel"),
                      seatEntry(over.playerName, seat).value_or("") + " LV" + number(over.playerLevel));
    setMatchLabelText(child(panel, "playerTitle"), seatEntry(over.playerTitle, seat).value_or(""));
    // Value 1 swaps in the girl frame and sign; anything else, a missing entry included, keeps the
    // pictures of the layout.
    if (seatEntry(over.playerSex, seat).value_or(0) == 1) {
        if (XoUIElement* bg = child(panel, "headIconBG")) bg->setFile("ui/player/player_frame/frame_girl_bg.png");
        if (XoUIElement* sign = child(panel, "sign")) sign->setFile("ui/player/player_frame/frame_girl_ico.png");
    }
    // The action runs on the panel, but startUpdateExp finds the label and the bar through m_Root.
    auto delay = XoUIActionDelayTime::create(1.0);
    delay->setFinishFunction(this, &TLayerRewardPanel::startUpdateExp);
    panel->runUIAction(delay);
}

void TLayerRewardPanel::startUpdateExp() {
    const TGameOver& over = tGameOver();
    const int seat = ownSeat();
    // Missing entries become 0: without a threshold the bar stays empty and no level-up comes,
    // without a bonus it is drawn once and stops. The callback captures the singleton, not the
    // panel element.
    THandleUpdateExpBar::getInstance().init(
        seatEntry(over.curExp, seat).value_or(0), seatEntry(over.upgradeExp, seat).value_or(0),
        seatEntry(over.nextUpgradeExp, seat).value_or(0), THandleUpdateExpBar::SHOW_REWARD_EXP_TIME,
        seatEntry(over.expBonus, seat).value_or(0), child(m_Root, "progressNumExp"),
        XoUIElement::castTo<XoUIProgress>(child(m_Root, "progressExp")), [this] { levelUp(); }, nullptr);
}

std::string TLayerRewardPanel::titleName(int battleMode, bool won) {
    static const char* const kNames[12] = {"text_tzsb", "text_tzcg", "text_gxzs", "text_gxzs",
                                           "text_cgsb", "text_cgcg", "",          "",
                                           "",          "",          "text_tzsb", "text_tzcg"};
    // The table holds two names per mode, the loss first: mode 1 gives 1 when lost and 2 when won,
    // mode 6 gives 11 and 12. The range check catches the rest, such as mode 0 with -1 and 0 or
    // mode 7 with 13 and 14.
    const int n = battleMode * 2 - (won ? 0 : 1);
    return n >= 1 && n <= 12 ? kNames[n - 1] : "";
}

void TLayerRewardPanel::addTitleAni(XoUIElement* panel, int battleMode) {
    if (!panel) return;
    XoUIElement* reward = child(panel, "reward");
    if (!reward) return;
    auto title = XoArmature::create(titleName(battleMode, won()));
    title->setRelativePosition(0.24, 0.03);
    reward->addChild(title, 100);
    title->playAnimationById(0);
}

void TLayerRewardPanel::onEnter(XoUIElement* root) {
    m_Root = root;
    // The step of the bar was worked out per animation interval, so the bar takes its planned time
    // only if this schedule ticks once per frame.
    root->enableSchedule(this, &TLayerRewardPanel::scheduleTime, 0);
    // Ids left from an earlier panel must not reach stopEffects. playSound sets the first one anew
    // just below; the second stays -1 until a level-up.
    balanceSoundEffectId = -1;
    levelSoundEffectId = -1;
    m_bLevelUpShowed = false;
    playSound();
    TAudioManager::getInstance().stopBackgroundMusic();
}

// Hegemony has a voice for a win only, while the other modes have one for either result. The
// balance sound always follows, and its id is kept for stopEffects.
void TLayerRewardPanel::playSound() {
    TAudioManager& audio = TAudioManager::getInstance();
    XoRandom& random = XoRandom::getInstance();
    const bool w = won();
    if (m_battleMode == TGlobal::BATTLE_MODE_HEGEMONY) {
        if (w) audio.playEffectManSound("god" + std::to_string(random.next(0, 3)) + ".mp3");
    } else if (w) {
        audio.playEffectManSound("god" + std::to_string(random.next(4, 5)) + ".mp3");
    } else {
        audio.playEffectManSound("dropOut" + std::to_string(random.next(4, 12)) + ".mp3");
    }
    balanceSoundEffectId =
        audio.playEffectManSound(w ? TAudioResource::se_balance_win : TAudioResource::se_balance_lose);
}

void TLayerRewardPanel::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    if (root == m_Root) m_Root = nullptr;
    // A callback left in the singleton could run, or keep its captures alive, after the panel has
    // gone.
    m_cbSender = nullptr;
    m_cbAgain = nullptr;
    m_keyHost = {};
    m_walk.reset();
    THandleUpdateExpBar::getInstance().clear();
}

void TLayerRewardPanel::scheduleTime(XoUIElement*, double) { THandleUpdateExpBar::getInstance().updateExp(); }

void TLayerRewardPanel::levelUp() {
    // The bar may cross several thresholds in one run, but the pop-up and its sound come once per
    // showing.
    if (m_bLevelUpShowed) return;
    TUILevelUp::getInstance().createLevelUp(TUILevelUp::LEVEL_UP);
    levelSoundEffectId = TAudioManager::getInstance().playEffectManSound(TAudioResource::se_balance_levelUp);
    m_bLevelUpShowed = true;
}

void TLayerRewardPanel::stopEffects() {
    TAudioManager::getInstance().stopEffectMusic(balanceSoundEffectId);
    TAudioManager::getInstance().stopEffectMusic(levelSoundEffectId);
}

// ---- keys ----

XoUIElement* TLayerRewardPanel::buttonGroup() const {
    // In the modes init handles, one of the two groups has been removed, so this finds the one in
    // use. In other modes both remain and button1v1 is taken.
    XoUIElement* group = child(m_Root, "button1v1");
    return group ? group : child(m_Root, "buttonSingle");
}

void TLayerRewardPanel::takeKeysWith(KeyHost host) {
    if (!m_Root) return;
    // onExit clears the host, so it has to be handed over again for each new panel.
    m_keyHost = std::move(host);
    takeKeys(m_Root);
}

void TLayerRewardPanel::focusButton(const std::string& name) {
    // Goes through focusControl, so the button looks and the host's focused callback follow as
    // they do for the arrow keys.
    if (XoUIElement* b = getChildElementByName(buttonGroup(), name)) focusControl(b);
}

void TLayerRewardPanel::focusControl(XoUIElement* control) {
    m_walk.focus(control);
    std::optional<std::string> selected;
    XoUIElement* group = buttonGroup();
    // Both buttons are set on each move, so the one that loses the focus returns to its normal
    // look. If the focus lies on some other control, selected stays empty and the host is told
    // that too.
    for (const char* name : {"again", "leave"}) {
        auto* b = XoUIElement::castTo<XoUIButton>(getChildElementByName(group, std::string(name)));
        if (!b) continue;
        const bool on = b == control;
        b->setButtonStatus(on ? XoUIButton::STATUS_SELECTED : XoUIButton::STATUS_NORMAL);
        if (on) selected = name;
    }
    if (m_keyHost.focused) m_keyHost.focused(selected);
}

void TLayerRewardPanel::leaveByKey() {
    // A copy, because leave may take the panel down, and onExit then clears m_keyHost while the
    // function is still running.
    if (auto leave = m_keyHost.leave) return leave();
    onLeave(nullptr);
}

void TLayerRewardPanel::onKey(int key) {
    if (!m_Root) return;
    XoUIElement* now = m_walk.focused(m_Root);
    XoUIElement* group = buttonGroup();
    // The parent is compared as well, so a control elsewhere on the panel that is named "again" or
    // "leave" is simply pressed.
    const bool inGroup = now && group && now->getParent() == group;
    if (key == KEY_EXIT) return leaveByKey();
    if (key == KEY_OK) {
        // The keys do not stop the voices: again and leave go straight to the host's steps.
        if (inGroup && now->getName() == "again") {
            if (AgainFn again = m_cbAgain) again();
            return;
        }
        if (!now || (inGroup && now->getName() == "leave")) return leaveByKey();
        TFocusWalk::press(now);
        return;
    }
    // With no focus yet, up and down do nothing. If no target is found, the focus stays where it
    // is and the host hears nothing.
    XoUIElement* to = nullptr;
    if (now)
        to = TFocusWalk::next(TFocusWalk::controls(m_Root), now, key);
    else if (key == KEY_LEFT || key == KEY_RIGHT)
        to = getChildElementByName(group, std::string(key == KEY_LEFT ? "again" : "leave"));
    if (to) focusControl(to);
}

void TLayerRewardPanel::onAgain(XoUIElement*) {
    // Stopped before the callback: a new panel could store its own ids, and those would then be
    // stopped instead.
    stopEffects();
    // A copy: again may replace the screen and with it this panel.
    if (AgainFn again = m_cbAgain) again();
}

void TLayerRewardPanel::onLeave(XoUIElement*) {
    stopEffects();
    // The way out depends on the mode the panel was built for; any mode not listed stops the
    // sounds and stays on this screen.
    switch (m_battleMode) {
        case TGlobal::BATTLE_MODE_HEGEMONY: replaceScene("SceneHallZhanShen"); break;
        case TGlobal::BATTLE_MODE_CRAZED: replaceScene("SceneActivityMode"); break;
        case TGlobal::BATTLE_MODE_PACKAGE: replaceScene("ScenePointAnswer"); break;
        case TGlobal::BATTLE_MODE_MEET: replaceScene("SceneIsland"); break;
        default: break;
    }
}

void TLayerRewardPanel::onShowDetail(XoUIElement*) {
    if (!m_Root) return;
    // Built anew for each press, so it shows the statistics of that moment. It becomes a child of
    // the panel and would go with it.
    if (XoUIElementPtr detail = TLayerCountDetail::getInstance().createLayer()) m_Root->addChild(detail, 100);
}

void TLayerRewardPanel::onShare(XoUIElement*) {
    // Taken before the pop-up opens, so the pop-up is not in the picture.
    std::optional<std::string> picture = TLayerShareWeibo::takeScreenShot();
    if (auto text = seatEntry(tGameOver().shareContent, ownSeat()))
        TLayerShareWeibo::getInstance().shareWeiboInterfaceFunction(*text, picture);
}

void TLayerRewardPanel::onGoToHint(XoUIElement* button) {
    stopEffects();
    // No button gives tag 0, which matches neither shortcut.
    const int tag = button ? button->getTag() : 0;
    if (tag == kHintSkillBook) TScenePersonalPack::getInstance().replacePackWithSkill();
    if (tag == kHintShop) TSceneNewShop::getInstance().createNewShopContainer(nullptr);
}

void TLayerRewardPanel::onAniFinish(XoUIElement*) {
    const bool w = won();
    XoObject* owner = nullptr;
    XoUIElement* ownerRoot = nullptr;
    int type = 0;
    // The teaching panel needs the screen that shows the match: TSceneRoom for hegemony,
    // TSceneQuestion for the crazed and package modes, which differ in their types. The meet mode
    // falls to the default and offers nothing.
    switch (m_battleMode) {
        case TGlobal::BATTLE_MODE_CRAZED:
        case TGlobal::BATTLE_MODE_PACKAGE: {
            const bool duel = m_battleMode == TGlobal::BATTLE_MODE_CRAZED;
            owner = &TSceneQuestion::getInstance();
            ownerRoot = TSceneQuestion::getInstance().m_Root;
            type = duel ? (w ? TUITeachPanel::BeatWin : TUITeachPanel::BeatLose)
                        : (w ? TUITeachPanel::BeatWinA : TUITeachPanel::BeatLoseA);
            break;
        }
        case TGlobal::BATTLE_MODE_HEGEMONY:
            owner = &TSceneRoom::getInstance();
            ownerRoot = TSceneRoom::getInstance().m_Root;
            type = w ? TUITeachPanel::BeatWinB : TUITeachPanel::BeatLoseB;
            break;
        default: return;
    }
    // Only over its owner's screen: on the loading screen nothing is offered.
    if (!ownerRoot) return;
    TElementOwner target(ownerRoot);
    target.object = owner;
    TUITeachPanel::getInstance().createTeachPanel(target, type);
}
